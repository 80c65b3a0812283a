#pragma once
// A top-level window's show state beyond shown and hidden: minimised (on the taskbar, still WS_VISIBLE, its
// rectangle and its maximised state kept for its return) or not. ShowWindow's minimise commands and the kinds of
// WM_SIZE that tell a window about them.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_FORCEMINIMIZE = 11;

constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// True while the window is minimised; IsZoomed is false meanwhile, even for a window that restores maximised.
BOOL IsIconic(HWND hwnd);
