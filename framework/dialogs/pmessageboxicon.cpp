#include "framework/dialogs/pmessageboxicon.h"

#include <algorithm>

#include "framework/dialogs/pmessageboxlabels.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"

namespace {

struct IconLook {
  int kind;
  COLORREF fill;
  COLORREF mark;
  const char* glyph;  // null: the stop cross
  bool triangle;
};

constexpr IconLook kLooks[] = {
    {kMessageIconStop, RGB(200, 30, 30), RGB(255, 255, 255), nullptr, false},
    {kMessageIconQuestion, RGB(30, 90, 200), RGB(255, 255, 255), "?", false},
    {kMessageIconExclamation, RGB(250, 200, 20), RGB(0, 0, 0), "!", true},
    {kMessageIconInformation, RGB(30, 90, 200), RGB(255, 255, 255), "i", false},
};

void DrawCross(HDC dc, const RECT& square, COLORREF color) {
  const int inset = (square.right - square.left) * 3 / 10;
  const HPEN pen = CreatePen(PS_SOLID, std::max(2, (square.right - square.left) / 8), color);
  const auto old = SelectObject(dc, pen);
  MoveToEx(dc, square.left + inset, square.top + inset, nullptr);
  LineTo(dc, square.right - inset, square.bottom - inset);
  MoveToEx(dc, square.right - inset, square.top + inset, nullptr);
  LineTo(dc, square.left + inset, square.bottom - inset);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void DrawGlyph(HDC dc, RECT square, const char* glyph, COLORREF color) {
  LOGFONTA font{};
  font.lfHeight = -((square.bottom - square.top) * 2 / 3);
  font.lfWeight = FW_BOLD;
  const HFONT face = CreateFontIndirectA(&font);
  const auto old = SelectObject(dc, face);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  DrawTextA(dc, glyph, -1, &square, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteObject(face);
}

}  // namespace

void DrawMessageBoxIcon(HDC dc, const RECT& rect, int iconKind) {
  const auto look = std::find_if(std::begin(kLooks), std::end(kLooks),
                                 [&](const IconLook& candidate) { return candidate.kind == iconKind; });
  if (look == std::end(kLooks)) return;
  const int side = std::min(rect.right - rect.left, rect.bottom - rect.top);
  const RECT square{rect.left, rect.top, rect.left + side, rect.top + side};
  const HBRUSH brush = CreateSolidBrush(look->fill);
  const auto oldBrush = SelectObject(dc, brush);
  const auto oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  if (look->triangle) {
    const POINT corners[] = {{square.left + side / 2, square.top},
                             {square.right, square.bottom},
                             {square.left, square.bottom}};
    Polygon(dc, corners, 3);
  } else {
    Ellipse(dc, square.left, square.top, square.right, square.bottom);
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  if (look->glyph) {
    RECT glyphRect = square;
    if (look->triangle) glyphRect.top += side / 5;
    DrawGlyph(dc, glyphRect, look->glyph, look->mark);
  } else {
    DrawCross(dc, square, look->mark);
  }
}
