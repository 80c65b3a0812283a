#pragma once
// Inside drawing: the look of a scroll bar, shared by the scroll bar control and the scroll bars of windows.

#include "platform/gdi/gdidefs.h"

struct SCROLLINFO;

// Arrow buttons at both ends, the track between them and a raised thumb where the position and page put it.
void PaintScrollBar(HDC dc, const RECT& rect, bool vertical, const SCROLLINFO& info, bool enabled);
// A small solid triangle pointing up, down, left or right (0 to 3), centred in the rectangle.
void PaintArrow(HDC dc, const RECT& rect, int direction, COLORREF color);
