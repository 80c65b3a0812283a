/*
 * Measures and paints column titles, leaving room for a sort bitmap where IsSortHeader holds.
 * CalcSize and Draw use the same test, bitmap and gap, so a column sized by the one has the room
 * that the other takes. MeasureGridTitle does the text part and also serves the grid's text cells.
 */
#include "framework/gridcells/pgridheader.h"

#include <algorithm>

#include "platform/appfw/dc.h"
#include "platform/appfw/gdiobj.h"
#include "framework/lists/gridbitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/grid/gridwnd.h"
#include "platform/ui/window.h"

namespace {

constexpr int kSortGap = 13;   // room beside the sort bitmap
constexpr int kSortShift = 11;  // the bitmap's distance right of the title

CGridBitmap LoadSortBitmap(int direction) {
  return CGridBitmap(direction == -1 ? kSortDescendingBitmap : kSortAscendingBitmap);
}

int LineHeight(CDC& dc) {
  TEXTMETRICA metrics{};
  dc.GetTextMetrics(&metrics);
  return int(metrics.tmHeight + metrics.tmExternalLeading + 1);
}

}  // namespace

int GridTitleMargin() { return std::max(GetSystemMetrics(SM_CXFRAME) / 2, 3); }

CSize MeasureGridTitle(CDC& dc, const char* title, bool wrap) {
  const CString text(title ? title : "");
  const int margin = GridTitleMargin();
  // A missing or empty title still gets the width of the font's widest character and one line, so
  // its column does not shrink to the margins.
  if (text.IsEmpty()) {
    TEXTMETRICA metrics{};
    dc.GetTextMetrics(&metrics);
    return CSize(int(metrics.tmMaxCharWidth) + 2 * margin, LineHeight(dc));
  }
  int widest = 0, lines = 0;
  // The <= lets a final line break count as one more, empty line. For "ab\ncd" the pieces start at
  // 0 and 3, then start becomes 6, past the length of 5, and two lines are counted.
  for (int start = 0; start <= text.GetLength();) {
    int end = wrap ? text.Find('\n', start) : -1;
    if (end < 0) end = text.GetLength();
    widest = std::max(widest, int(dc.GetTextExtent(text.Mid(start, end - start)).cx));
    ++lines;
    start = end + 1;
  }
  return CSize(widest + 2 * margin, LineHeight(dc) * lines);
}

// The width grows by just 1 at the end because MeasureGridTitle has already included both side
// margins; the height still needs its margins.
CSize CPGridHeader::CalcSize(CDC& dc, int row, int col, const CGridCellStyle& style, int) {
  CSize size(0, 0);
  {
    CSelectFont font(dc, Grid()->GetStyleFont(style.font));
    size = MeasureGridTitle(dc, style.value, style.wrapText);
  }
  if (IsSortHeader(row, col)) size.cx += LoadSortBitmap(sortDirection).Width() + kSortGap;
  // The kit's text margins and grid line come on top of the title.
  return CSize(size.cx + 1, size.cy + 2 * kGridTextMarginY + 1);
}

void CPGridHeader::Draw(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style) {
  CSelectFont font(dc, Grid()->GetStyleFont(style.font));
  CRect text = GridTextRect(rect);
  if (IsMarked(row, col)) text.OffsetRect(1, 1);
  UINT format = DT_NOPREFIX | UINT(style.horzAlign & 3) | (style.wrapText ? DT_WORDBREAK : DT_SINGLELINE);
  CString title = style.value;
  CGridBitmap sort;
  if (IsSortHeader(row, col)) {
    sort = LoadSortBitmap(sortDirection);
    if (!style.wrapText && !noEllipsis) format |= DT_END_ELLIPSIS;
    // The max keeps the rectangle from turning inside out in a column narrower than the bitmap and
    // its gap.
    text.right = std::max(int(text.left), int(rect.right) - sort.Width() - kSortGap);
  }
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc.SetTextColor(style.textColor);
  CRect drawn = text;
  // This call draws nothing; it only finds where the title ends, in a copy, so that the real
  // drawing keeps its full rectangle.
  dc.DrawText(title, &drawn, format | DT_CALCRECT);
  dc.DrawText(title, &text, format);
  dc.SetTextColor(oldColor);
  dc.SetBkMode(oldMode);
  if (sort.IsLoaded()) {
    // A title that is too long counts as ending at text.right. With rect.right 100 and a bitmap 8
    // wide that is 79, so the bitmap starts at 90 and ends 2 pixels before the edge.
    const int x = std::min(int(drawn.right), int(text.right)) + kSortShift;
    sort.DrawTransparent(dc.m_hDC, x, rect.top + (rect.Height() - sort.Height()) / 2);
  }
  CGridHeaderCell::DrawFrame(dc, rect, row, col, style);
}
