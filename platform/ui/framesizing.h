#pragma once
// The frame of a top-level window as the user handles it: the minimise, maximise (or restore) buttons of its
// caption, a double-click on the caption, dragging a sizing border, and the system commands these send. The default
// window procedure hands its non-client messages here first.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

// The system command that sizes the window by mouse; its low four bits name the edge, as WMSZ_LEFT (1) ..
// WMSZ_BOTTOMRIGHT (8).
constexpr WPARAM SC_SIZE = 0xF000;

// True when the message was the frame's to answer; the answer is then in result.
bool HandleFrameMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
