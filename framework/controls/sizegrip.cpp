#include "framework/controls/sizegrip.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/window.h"

namespace {

void SizegripLine(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

}  // namespace

COLORREF SizeGripShadowColor(COLORREF dialogBack) {
  return dialogBack == RGB(200, 200, 215) ? RGB(170, 170, 215) : GetSysColor(COLOR_BTNSHADOW);
}

void DrawSizeGrip(HDC dc, const RECT& client, COLORREF dialogBack) {
  const int r = client.right, b = client.bottom;
  const HPEN shadow = CreatePen(PS_SOLID, 1, SizeGripShadowColor(dialogBack));
  const HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  const HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  const HPEN previous = SelectObject(dc, shadow);
  for (int i = 0; i < 3; ++i) {
    SelectObject(dc, shadow);
    SizegripLine(dc, r - (4 * i + 3), b, r, b - (4 * i + 3));
    SizegripLine(dc, r - (4 * i + 4), b, r, b - (4 * i + 4));
    SelectObject(dc, white);
    SizegripLine(dc, r - (4 * i + 5), b, r, b - (4 * i + 5));
  }
  SelectObject(dc, black);
  SizegripLine(dc, r - 2, b, r, b - 2);
  SelectObject(dc, previous);
  DeleteObject(shadow);
  DeleteObject(white);
  DeleteObject(black);
}

bool DrawDialogSizeGrip(HWND dialog, HDC dc, COLORREF dialogBack, bool drawSizeGrip) {
  if (!drawSizeGrip || !dc || !(DWORD(GetWindowLong(dialog, GWL_STYLE)) & WS_THICKFRAME)) return false;
  RECT client;
  GetClientRect(dialog, &client);
  DrawSizeGrip(dc, client, dialogBack);
  return true;
}
