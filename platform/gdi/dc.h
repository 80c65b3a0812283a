#pragma once
// Device contexts and their state: creation, selection of objects, colours and modes, mapping modes (window and
// viewport origins and extents), clipping, save and restore, device capabilities.

#include "platform/gdi/gdidefs.h"

// A memory context compatible with hdc (or with the screen for null): it starts with a 1 x 1 monochrome bitmap
// selected, and draws on the bitmap selected into it.
HDC CreateCompatibleDC(HDC hdc);
// "DISPLAY" gives an information context of the screen; other drivers (printers) are not known here and give null.
HDC CreateDCA(const char* driver, const char* device, const char* output, const void* initData);
HDC CreateICA(const char* driver, const char* device, const char* output, const void* initData);
BOOL DeleteDC(HDC hdc);
// A context that draws on an area of a bitmap, as window contexts draw on their top-level window's picture: device
// point (0, 0) lies at (originX, originY) on the bitmap, and nothing is drawn outside width x height. The bitmap
// stays the caller's and must outlive the context.
HDC CreateBitmapAreaDC(HBITMAP bitmap, int originX, int originY, int width, int height);

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
HPEN SelectObject(HDC hdc, HPEN pen);
HBRUSH SelectObject(HDC hdc, HBRUSH brush);
HFONT SelectObject(HDC hdc, HFONT font);
HBITMAP SelectObject(HDC hdc, HBITMAP bitmap);
int SelectObject(HDC hdc, HRGN region);  // as SelectClipRgn; answers the region kind
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);  // OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_PAL
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC hdc);

int SaveDC(HDC hdc);                  // the new depth, 0 on failure
BOOL RestoreDC(HDC hdc, int savedDC);  // a depth, or -n for n levels back
int GetDeviceCaps(HDC hdc, int index);

COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
int SetROP2(HDC hdc, int mode);
int GetROP2(HDC hdc);
int SetPolyFillMode(HDC hdc, int mode);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
int SetArcDirection(HDC hdc, int direction);
int GetArcDirection(HDC hdc);
BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* old);
COLORREF GetNearestColor(HDC hdc, COLORREF color);

int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* old);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old);
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, POINT* old);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* old);
BOOL SetWindowExtEx(HDC hdc, int cx, int cy, SIZE* old);    // only in MM_ISOTROPIC and MM_ANISOTROPIC
BOOL SetViewportExtEx(HDC hdc, int cx, int cy, SIZE* old);  // only in MM_ISOTROPIC and MM_ANISOTROPIC
BOOL GetWindowOrgEx(HDC hdc, POINT* point);
BOOL GetViewportOrgEx(HDC hdc, POINT* point);
BOOL GetWindowExtEx(HDC hdc, SIZE* size);
BOOL GetViewportExtEx(HDC hdc, SIZE* size);
BOOL LPtoDP(HDC hdc, POINT* points, int count);
BOOL DPtoLP(HDC hdc, POINT* points, int count);

BOOL MoveToEx(HDC hdc, int x, int y, POINT* old);
BOOL GetCurrentPositionEx(HDC hdc, POINT* point);

// Clipping. Regions are in device units, rectangles in logical units.
int SelectClipRgn(HDC hdc, HRGN region);  // null removes the clip
int ExtSelectClipRgn(HDC hdc, HRGN region, int mode);
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC hdc, int dx, int dy);
int GetClipBox(HDC hdc, RECT* rect);  // logical units
int GetClipRgn(HDC hdc, HRGN region);  // 1 with a clip, 0 without, -1 on error
BOOL PtVisible(HDC hdc, int x, int y);
BOOL RectVisible(HDC hdc, const RECT* rect);
