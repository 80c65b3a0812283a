#include "platform/gdi/scrollbarpaint.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/controls.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/rect.h"

namespace {

void ScrollbarpaintPaintButton(HDC dc, RECT rect, int direction, bool enabled) {
  FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
  RECT edge = rect;
  DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
  PaintArrow(dc, rect, direction, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

}  // namespace

void PaintArrow(HDC dc, const RECT& rect, int direction, COLORREF color) {
  const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
  POINT points[3];
  switch (direction) {
    case 0:  // up
      points[0] = {cx - 4, cy + 2}, points[1] = {cx + 4, cy + 2}, points[2] = {cx, cy - 2};
      break;
    case 1:  // down
      points[0] = {cx - 4, cy - 2}, points[1] = {cx + 4, cy - 2}, points[2] = {cx, cy + 2};
      break;
    case 2:  // left
      points[0] = {cx + 2, cy - 4}, points[1] = {cx + 2, cy + 4}, points[2] = {cx - 2, cy};
      break;
    default:  // right
      points[0] = {cx - 2, cy - 4}, points[1] = {cx - 2, cy + 4}, points[2] = {cx + 2, cy};
      break;
  }
  const HBRUSH brush = CreateSolidBrush(color);
  const HBRUSH oldBrush = SelectObject(dc, brush);
  const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Polygon(dc, points, 3);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
}

void PaintScrollBar(HDC dc, const RECT& rect, bool vertical, const SCROLLINFO& info, bool enabled) {
  const CScrollBarParts parts = LayOutScrollBar(rect, vertical, info, enabled);
  FillRect(dc, &parts.track, GetSysColorBrush(COLOR_SCROLLBAR));
  ScrollbarpaintPaintButton(dc, parts.first, vertical ? 0 : 2, enabled);
  ScrollbarpaintPaintButton(dc, parts.second, vertical ? 1 : 3, enabled);
  if (IsRectEmpty(&parts.thumb)) return;
  FillRect(dc, &parts.thumb, GetSysColorBrush(COLOR_BTNFACE));
  RECT edge = parts.thumb;
  DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
}
