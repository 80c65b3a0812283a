#include "framework/gridwindows/headededitcell.h"

#include "framework/gridwindows/basegrid3.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/gdiobj.h"
#include "platform/gdi/text.h"
#include "platform/gdi/units.h"

namespace {

constexpr int kHeadingBand = 10;           // pixels from the cell's top
constexpr COLORREF kCornerMarkColor = RGB(0, 0, 255);

void DrawHeading(CDC& dc, const CRect& rect, const CString& text, const CGridCellStyle& style) {
  CFont font;
  font.CreateFont(-MulDiv(7, dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0,
                  FF_SWISS, "Arial");
  CFont* old = dc.SelectObject(&font);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldText = dc.SetTextColor(style.textColor);
  const COLORREF oldBack = dc.SetBkColor(style.interior);
  CRect band(rect.left, rect.top, rect.right, rect.top + kHeadingBand);
  dc.DrawText(text, &band, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
  dc.SetBkColor(oldBack);
  dc.SetTextColor(oldText);
  dc.SetBkMode(oldMode);
  dc.SelectObject(old);
}

// A triangle of four rows 4, 3, 2 and 1 pixels long hanging from the top edge; right: against the right edge, left
// of the grid line.
void DrawCornerMark(CDC& dc, const CRect& rect, bool right) {
  CPen pen(PS_SOLID, 1, kCornerMarkColor);
  CPen* old = dc.SelectObject(&pen);
  for (int i = 0; i < 4; ++i) {
    const int length = 4 - i, y = rect.top + i;
    const int from = right ? rect.right - 1 - length : rect.left;
    dc.MoveTo(from, y);
    dc.LineTo(from + length, y);
  }
  dc.SelectObject(old);
}

}  // namespace

CHeadedEditCell::CHeadedEditCell(CBaseGrid3* grid) : CGridEditCell(grid), grid3_(grid) {}

void CHeadedEditCell::Draw(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style) {
  CGridEditCell::Draw(dc, rect, row, col, style);
  if (row < 1 || col < 1 || !grid3_) return;
  int flags = 0;
  CString heading;
  if (grid3_->GetCellHeading(row - 1, col - 1, flags, heading) && !heading.IsEmpty())
    DrawHeading(dc, rect, heading, style);
  bool topRight = false, topLeft = false;
  if (!grid3_->GetCellCornerMarks(row - 1, col - 1, topRight, topLeft)) return;
  if (topRight) DrawCornerMark(dc, rect, true);
  if (topLeft && col == 1) DrawCornerMark(dc, rect, false);
}
