// Drawing of the grid: the background, every visible cell through its control, grid lines and the frame of the
// current cell. Window controls draw themselves over the current cell while they are active.

#include <set>
#include <utility>

#include "platform/appfw/dc.h"
#include "platform/appfw/gdiobj.h"
#include "platform/grid/gridcontrol.h"
#include "platform/grid/gridwnd.h"

namespace {

// Saves the context's state and clips to a rectangle for the life of the object.
class CClipTo {
 public:
  CClipTo(CDC& dc, const CRect& rect) : dc_(dc), saved_(dc.SaveDC()) { dc.IntersectClipRect(&rect); }
  ~CClipTo() { dc_.RestoreDC(saved_); }
  CClipTo(const CClipTo&) = delete;
  CClipTo& operator=(const CClipTo&) = delete;

 private:
  CDC& dc_;
  int saved_;
};

}  // namespace

void CGridWnd::OnGridPaint(CDC& dc) {
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, params_.background);
  // The visible rows and columns with where each begins, worked out once for the page: a cell's own rectangle
  // would add up the rows above it again.
  std::vector<std::pair<int, int>> rows, cols;
  if (GetRowHeight(0) > 0) rows.push_back({0, 0});
  for (int row = topRow_, y = RowY(topRow_); row <= QueryRowCount() && y < client.bottom; y += GetRowHeight(row++))
    if (GetRowHeight(row) > 0) rows.push_back({row, y});
  if (GetColWidth(0) > 0) cols.push_back({0, 0});
  for (int col = leftCol_, x = ColX(leftCol_); col <= QueryColCount() && x < client.right; x += GetColWidth(col++))
    if (GetColWidth(col) > 0) cols.push_back({col, x});
  std::set<std::pair<int, int>> drawnRanges;
  for (const auto& [row, y] : rows)
    for (const auto& [col, x] : cols) {
      CGridRange covered{row, col, row, col};
      if (GetCoveredCells(row, col, covered) && !drawnRanges.insert({covered.top, covered.left}).second) continue;
      const bool single = covered.top == covered.bottom && covered.left == covered.right;
      const CRect rect = single ? CRect(x, y, x + GetColWidth(col), y + GetRowHeight(row))
                                : GetCellRect(covered.top, covered.left);
      DrawCell(dc, covered.top, covered.left, rect);
    }
}

void CGridWnd::DrawCell(CDC& dc, int row, int col, const CRect& rect) {
  const CGridCellStyle style = ComposeStyle(row, col);
  CClipTo clip(dc, rect);
  dc.FillSolidRect(&rect, style.interior);
  CGridControl* control = GetControl(row, col);
  const bool activeWindow = control && IsCurrentCell(row, col) && control->IsActive() && control->GetWindowHandle();
  if (control && !activeWindow) control->Draw(dc, rect, row, col, style);
  if (row == 0 || col == 0) return;
  DrawGridLines(dc, rect, row, col);
  if (IsCurrentCell(row, col)) {
    CBrush frame(RGB(0, 0, 0));
    const CRect inner(rect.left, rect.top, rect.right - 1, rect.bottom - 1);
    dc.FrameRect(&inner, &frame);
  }
}

void CGridWnd::DrawGridLines(CDC& dc, const CRect& rect, int, int) {
  CPen pen(PS_SOLID, 0, params_.gridLineColor);
  CPen* old = dc.SelectObject(&pen);
  if (params_.verticalLines) dc.MoveTo(rect.right - 1, rect.top), dc.LineTo(rect.right - 1, rect.bottom);
  if (params_.horizontalLines) dc.MoveTo(rect.left, rect.bottom - 1), dc.LineTo(rect.right, rect.bottom - 1);
  dc.SelectObject(old);
}
