#pragma once
// Screen units and bitmap drawing for the dialog toolkit: layout numbers designed for 96 dots per inch scaled to
// the screen (DpiScaleX, DpiScaleY), the conversions between twips, points, hundredths of an inch, tenths of a
// millimetre and device pixels (ScaleRound rounds halves away from zero), and transparent and stretched bitmaps
// and the fraction pie. The drawing layer holds them; the screen's dots per inch are set at start-up by the
// application support object (SetScreenDpi).

#include "platform/gdi/bitmapdraw.h"
#include "platform/gdi/units.h"

// A bitmap picture of the module (by name, or by id) as a bitmap of the display, with the palette of its colour
// table handed to the caller when asked for (none for pictures of more than 8 bits); null when it is missing.
HBITMAP LoadBitmapWithPalette(HINSTANCE module, const char* name, HPALETTE* palette);
HBITMAP LoadBitmapWithPalette(HINSTANCE module, UINT id, HPALETTE* palette);

// Alignment bits of DrawAlignedBitmap: 0 left, 1 centred, 2 right; 0 top, 4 centred, 8 bottom.
constexpr UINT kAlignHCenter = 0x1;
constexpr UINT kAlignRight = 0x2;
constexpr UINT kAlignVCenter = 0x4;
constexpr UINT kAlignBottom = 0x8;
// Fills the rectangle with the button face and draws the program's bitmap of that id in it by the alignment, the
// transparent colour left out (0: opaque). Answers the bitmap's width, 0 when there is no such bitmap.
int DrawAlignedBitmap(HDC dc, const RECT& rect, UINT bitmapId, UINT alignment, COLORREF transparent);
