#pragma once
// Drawing bitmaps with a transparent colour, stretched or not, and a pie that shows a fraction.

#include "platform/gdi/gdidefs.h"

// Draws the bitmap selected into source (from its origin) at (x, y) in destination, leaving the destination
// as it was where the bitmap has the transparent colour. Width and height are device units of the source. A
// transparent colour of 0 copies the bitmap unchanged, black included.
void DrawTransparentBitmap(HDC destination, int x, int y, int width, int height, HDC source, COLORREF transparent);
// The same, the bitmap of widthSource x heightSource stretched to width x height.
void DrawTransparentBitmapStretched(HDC destination, int x, int y, int width, int height, HDC source,
                                    int widthSource, int heightSource, COLORREF transparent);
// Stretches a part of the source to the destination with transparency; nothing is drawn when a work context or
// bitmap cannot be made.
void StretchTransparentBitmap(HDC destination, int x, int y, int width, int height, HDC source, int xSource,
                              int ySource, int widthSource, int heightSource, COLORREF transparent);

// A disc outline in the rectangle (made square with an odd side) with the part for fraction (0 to 1) filled in
// colour, clockwise from twelve o'clock.
void DrawFractionPie(HDC hdc, RECT rect, double fraction, COLORREF color);

// A palette from the colour table of a bitmap of 1, 4 or 8 bits; none (and a count of 0) for more bits.
HPALETTE CreateDibPalette(const BITMAPINFO* info, int* colorCount);
