#pragma once
// The picture of a page tab: a bitmap of the program drawn 5 pixels inside the tab's left or right edge and
// centred vertically.

#include "platform/base/wintypes.h"
#include "platform/gdi/gdidefs.h"

// Draws nothing when the program has no bitmap of that name.
void DrawTabBitmap(const char* bitmapName, HDC dc, const RECT& rect, bool atLeft);
