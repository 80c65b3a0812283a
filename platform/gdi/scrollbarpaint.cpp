#include "platform/gdi/scrollbarpaint.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/controls.h"

namespace {

constexpr int kMinimumThumb = 8;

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
  const int length = vertical ? rect.bottom - rect.top : rect.right - rect.left;
  const int thickness = vertical ? rect.right - rect.left : rect.bottom - rect.top;
  const int button = std::min(thickness, length / 2);
  RECT first = rect, second = rect, track = rect;
  if (vertical) {
    first.bottom = rect.top + button, second.top = rect.bottom - button;
    track.top = first.bottom, track.bottom = second.top;
  } else {
    first.right = rect.left + button, second.left = rect.right - button;
    track.left = first.right, track.right = second.left;
  }
  FillRect(dc, &track, GetSysColorBrush(COLOR_SCROLLBAR));
  ScrollbarpaintPaintButton(dc, first, vertical ? 0 : 2, enabled);
  ScrollbarpaintPaintButton(dc, second, vertical ? 1 : 3, enabled);
  const int range = info.nMax - info.nMin + 1;
  const int trackLength = vertical ? track.bottom - track.top : track.right - track.left;
  if (!enabled || range <= 0 || int(info.nPage) >= range || trackLength < kMinimumThumb) return;
  const int page = std::max(1, int(info.nPage));
  const int thumb = std::max(kMinimumThumb, trackLength * page / range);
  const int scrollable = std::max(1, range - page);
  const int offset = (trackLength - thumb) * std::clamp(info.nPos - info.nMin, 0, scrollable) / scrollable;
  RECT thumbRect = track;
  if (vertical)
    thumbRect.top = track.top + offset, thumbRect.bottom = thumbRect.top + thumb;
  else
    thumbRect.left = track.left + offset, thumbRect.right = thumbRect.left + thumb;
  FillRect(dc, &thumbRect, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &thumbRect, EDGE_RAISED, BF_RECT);
}
