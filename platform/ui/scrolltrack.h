#pragma once
// The mouse on a window's own scroll bars (WS_VSCROLL, WS_HSCROLL): the default window procedure hands a press on
// a bar here, which turns it into the WM_VSCROLL or WM_HSCROLL codes the window scrolls by.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

// Follows a press on the bar that hit names (HTVSCROLL or HTHSCROLL) until the button comes up: an arrow scrolls a
// line and a track click a page, both repeating while held on the same part; the thumb is dragged with
// SB_THUMBTRACK and let go with SB_THUMBPOSITION. SB_ENDSCROLL closes every press.
void TrackWindowScrollBar(HWND hwnd, LRESULT hit, POINT screenPoint);

// The thumb position a drag has reached, which GetScrollInfo reports as nTrackPos while the window scrolls.
void SetScrollTrackPos(HWND hwnd, int bar, int trackPos);
