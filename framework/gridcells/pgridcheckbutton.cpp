/*
 * Paints a check box straight into a grid cell and toggles the cell's value by mouse or space bar.
 * A button press stores the hot area and the pressed state, mouse moves update that state, and the
 * release decides whether to toggle. Toggle then asks for permission, computes the next text and
 * stores it through the grid. The checked and unchecked texts are shared by all check buttons, so
 * drawing and toggling both make sure they are filled first.
 */
#include "framework/gridcells/pgridcheckbutton.h"

#include "framework/controls/colorscheme.h"
#include "framework/controls/ctrlmessages.h"
#include "framework/gridcells/pgridbase.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/gdiobj.h"
#include "platform/gdi/text.h"
#include "platform/grid/gridwnd.h"

namespace {

constexpr int kBoxSize = 12;

CString& SharedChecked() {
  static CString text;
  return text;
}

CString& SharedUnchecked() {
  static CString text;
  return text;
}

}  // namespace

const CString& CPGridCheckButton::CheckedText() { return SharedChecked(); }
const CString& CPGridCheckButton::UncheckedText() { return SharedUnchecked(); }

void CPGridCheckButton::ResetValueTexts() {
  SharedChecked().Empty();
  SharedUnchecked().Empty();
}

void CPGridCheckButton::TakeValueTexts(const CGridCellStyle& style) {
  // Once both texts are set, later styles are ignored until ResetValueTexts empties them. Missing
  // attributes become "1" and "0", so both are filled after the first call.
  if (!SharedChecked().IsEmpty() && !SharedUnchecked().IsEmpty()) return;
  const CString checked = style.GetUserAttribute(kGridAttrCheckedValue);
  const CString unchecked = style.GetUserAttribute(kGridAttrUncheckedValue);
  SharedChecked() = checked.IsEmpty() ? CString("1") : checked;
  SharedUnchecked() = unchecked.IsEmpty() ? CString("0") : unchecked;
}

CString CPGridCheckButton::NextValue(const CString& value, const CString& checked, const CString& unchecked,
                                     bool triState) {
  // With "1" and "0", a tri-state cell goes from "1" to "0" to empty to "1". A text that matches
  // neither value becomes checked.
  if (value == checked) return unchecked;
  if (triState && value == unchecked) return CString();
  return checked;
}

COLORREF CPGridCheckButton::GetCheckColor(int, int) { return UseBlackCheck() ? RGB(0, 0, 0) : RGB(0, 128, 0); }
bool CPGridCheckButton::UseBlackCheck() { return false; }

void CPGridCheckButton::Init(int row, int col, bool byProgram) {
  CGridControl::Init(row, col, byProgram);
  // Drops a press left over from the cell the control served before.
  pressed_ = 0;
  if (!byProgram && (Grid()->Params().activateFlags & kGridActivateOnEnter) && CanStartEditing()) SetActive(TRUE);
}

void CPGridCheckButton::Draw(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style) {
  TakeValueTexts(style);
  const bool current = IsCurrentCell(row, col);
  // Only the exact checked text draws a mark, so unchecked and empty cells both show an empty box.
  const bool checked = style.value == CheckedText();
  if (IsActive() && current) dc.FillSolidRect(&rect, SchemeColor(kColorFocusTint));
  const CRect box = GridCheckBoxRect(rect, style, kBoxSize);
  dc.FillSolidRect(&box, current && pressed_ ? RGB(192, 192, 192) : RGB(255, 255, 255));
  CBrush frame(RGB(192, 192, 192));
  dc.FrameRect(&box, &frame);
  if (!checked) return;
  CPen pen(PS_SOLID, 1, GetCheckColor(row - 1, col - 1));
  CPen* old = dc.SelectObject(&pen);
  // Three copies of the same line, each one pixel lower, make the mark three pixels thick.
  for (int k = 0; k < 3; ++k) {
    dc.MoveTo(box.left + 3, box.top + 5 + k);
    dc.LineTo(box.left + 5, box.top + 7 + k);
    dc.LineTo(box.left + 10, box.top + 2 + k);
  }
  // The pen must leave the device context before it is destroyed at the end of the function.
  dc.SelectObject(old);
}

CSize CPGridCheckButton::CalcSize(CDC& dc, int, int, const CGridCellStyle& style, int) {
  CSize size(kBoxSize, kBoxSize);
  // The choice list serves as the caption here. A caption 40 pixels wide gives 18 + 40 + 7 = 65
  // pixels, and a bare box 12 + 7 = 19.
  if (!style.choiceList.IsEmpty()) {
    CSelectFont font(dc, Grid()->GetStyleFont(style.font));
    TEXTMETRICA metrics{};
    dc.GetTextMetrics(&metrics);
    size.cy = std::max(kBoxSize, int(metrics.tmHeight + metrics.tmInternalLeading));
    size.cx = 18 + dc.GetTextExtent(style.choiceList).cx;
  }
  return CSize(size.cx + 6 + 1, size.cy + 6 + 1);
}

// The box widened by 7 pixels either side and extended below by its height and 5 pixels.
CRect CPGridCheckButton::HotArea(int row, int col) {
  const CRect box = GridCheckBoxRect(Grid()->GetCellRect(row, col), Grid()->ComposeStyle(row, col), kBoxSize);
  // A 12-pixel box at (20, 10) gives an area from 13 to 39 across and from 10 to 39 down.
  return CRect(box.left - 7, box.top, box.right + 7, box.bottom + box.Height() + 5);
}

BOOL CPGridCheckButton::OnCellLButtonDown(int row, int col, UINT, CPoint point) {
  // Kept for the mouse moves that follow, which test against this area without composing the style
  // again.
  hotArea_ = HotArea(row, col);
  if (!hotArea_.PtInRect(point)) return FALSE;
  pressed_ = 1;
  Grid()->InvalidateCell(row, col);
  return TRUE;
}

BOOL CPGridCheckButton::OnCellMouseMove(int row, int col, UINT flags, CPoint point) {
  if (!(flags & MK_LBUTTON)) return FALSE;
  const int32_t inside = hotArea_.PtInRect(point) ? 1 : 0;
  // Repaints only when the pointer crosses the edge of the hot area. Dragging out shows the box
  // released, and dragging back shows it pressed again.
  if (inside != pressed_) {
    pressed_ = inside;
    Grid()->InvalidateCell(row, col);
  }
  return TRUE;
}

BOOL CPGridCheckButton::OnCellLButtonUp(int row, int col, UINT, CPoint point) {
  // Decided before pressed_ is cleared, since the release counts only if the box was still
  // pressed.
  const bool toggle = pressed_ && HotArea(row, col).PtInRect(point);
  pressed_ = 0;
  Grid()->InvalidateCell(row, col);
  if (toggle) Toggle();
  return toggle;
}

BOOL CPGridCheckButton::OnCellLButtonDblClk(int row, int col, UINT, CPoint point) {
  // The second press of a quick pair arrives as a double click instead of a button down, so it
  // toggles here directly.
  if (!HotArea(row, col).PtInRect(point)) return FALSE;
  Toggle();
  return TRUE;
}

BOOL CPGridCheckButton::OnCellChar(UINT ch, UINT, UINT) {
  if (ch != ' ') return FALSE;
  Toggle();
  return TRUE;
}

bool CPGridCheckButton::Toggle() {
  CGridWnd* grid = Grid();
  if (!grid->m_hWnd || row_ < 1) return false;
  // An answer of 0 refuses the toggle. The style is read only afterwards, so it reflects whatever
  // the handler did to the cell.
  if (!::SendMessage(grid->m_hWnd, PWM_QUERY_CHANGE, MakeCtrlWParam(0, kGridCheckCtrl),
                     LPARAM(reinterpret_cast<intptr_t>(grid->m_hWnd))))
    return false;
  const CGridCellStyle style = CellStyle();
  if (!CanStartEditing() || style.readOnly) return false;
  TakeValueTexts(style);
  grid->StoreValue(row_, col_, NextValue(style.value, CheckedText(), UncheckedText(), style.triState));
  grid->OnModifyCell(row_, col_);
  // The value is already in the grid, so nothing is left to commit from the control.
  modified_ = false;
  grid->InvalidateCell(row_, col_);
  return true;
}
