#pragma once
// Scrolling a window's contents: its children move by the step and the window is repainted.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

// Moves every child of the window by (dx, dy) and invalidates the client area (with erase). The rectangles are
// accepted for the platform's signature; the whole client area scrolls.
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect);
