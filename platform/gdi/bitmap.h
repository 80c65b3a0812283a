#pragma once
// Bit-block transfers between contexts with the raster operations, pattern fills, and device-independent
// bitmaps (bottom-up or top-down rows of 1, 4, 8, 24 or 32 bits, padded to 32 bits).

#include "platform/gdi/gdidefs.h"

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop);
// Nearest-pixel stretching (COLORONCOLOR), whatever the stretch mode.
BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                int widthSource, int heightSource, DWORD rop);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);

int StretchDIBits(HDC hdc, int xDest, int yDest, int widthDest, int heightDest, int xSource, int ySource,
                  int widthSource, int heightSource, const void* bits, const BITMAPINFO* info, UINT usage,
                  DWORD rop);
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);
int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage);
// With bits null, fills in the header (width, height, 32 bits, image size); otherwise writes the lines in the
// header's depth (1, 24 or 32 bits) and answers the number of lines written.
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);

// Size in bytes of one row of a device-independent bitmap.
inline DWORD DibRowBytes(LONG width, WORD bitCount) { return DWORD(((width * bitCount + 31) / 32) * 4); }
