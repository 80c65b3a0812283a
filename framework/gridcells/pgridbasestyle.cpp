// The grid base's answers to the kit's style hooks: every cell's style composed from the grid operations, and a
// cell's new value stored through StoreCellText with the dialog told of the change.

#include "framework/controls/ctrlmessages.h"
#include "framework/gridcells/pgridbase.h"

namespace {

constexpr COLORREF kHeaderBorderColor = RGB(184, 184, 184);
constexpr int kBold = 700;
constexpr int kNormal = 400;

}  // namespace

// Row 0 and column 0 hold the headers, so data hooks take indices one lower: grid cell (3, 2) is
// asked for as (2, 1). FALSE is returned for a header that is switched off, before its text is
// composed.
BOOL CPGridBase::GetStyleRowCol(int row, int col, CGridCellStyle& style, int mode) {
  if (mode == kGridStyleChanges) return TRUE;
  if (row == 0 || col == 0) {
    if (!UseThreeDHeaders()) {
      style.threeDHeader = false;
      style.borderColor = kHeaderBorderColor;
      // Flat headers leave out their outer edge: the top for row 0, the left for column 0. The
      // corner counts as row 0.
      style.borders = row == 0 ? kGridBorderLeft | kGridBorderRight | kGridBorderBottom
                               : kGridBorderTop | kGridBorderBottom | kGridBorderRight;
    }
    if (row == 0 && col == 0 && !ShowColumnHeaders() && ShowRowHeaders()) return FALSE;
    if (row == 0 && col > 0 && !ShowColumnHeaders()) return FALSE;
    if (col == 0 && row > 0 && !ShowRowHeaders()) return FALSE;
    ComposeHeaderStyle(row, col, style);
    return TRUE;
  }
  ComposeDataStyle(row, col, style);
  return TRUE;
}

void CPGridBase::ComposeHeaderStyle(int row, int col, CGridCellStyle& style) {
  int curRow = 0, curCol = 0;
  const bool hasCurrent = GetCurrentCell(&curRow, &curCol);
  if (row == 0 && col == 0) {
    GetCornerText(style.value);
    style.horzAlign = GetCornerAlignment();
    style.font.weight = BoldHeaders() ? kBold : kNormal;
    style.interior = GetHeaderColor();
    return;
  }
  if (row == 0) {
    GetColumnTitle(style.value, col - 1);
    style.horzAlign = GetColumnTitleAlignment(col - 1);
    // hasCurrent guards the comparison because curCol means nothing without a current cell. With
    // the current cell at (4, 2), BoldCurrentHeader() makes the titles of column 2 and row 4 bold.
    const bool bold = BoldHeaders() || (hasCurrent && curCol == col && BoldCurrentHeader());
    style.font.weight = bold ? kBold : kNormal;
    // -1 stands for the header's own axis: (-1, 2) is the title of the third data column, (2, -1)
    // that of the third data row.
    style.controlId = GetHeaderControl(-1, col - 1);
    style.interior = GetColumnHeaderColor(col - 1);
    style.textColor = GetColumnTitleTextColor(col - 1);
    style.wrapText = WrapColumnTitles();
    return;
  }
  GetRowTitle(style.value, row - 1);
  style.horzAlign = GetRowTitleAlignment(row - 1);
  const bool bold = BoldHeaders() || (hasCurrent && curRow == row && BoldCurrentHeader());
  style.font.weight = bold ? kBold : kNormal;
  style.controlId = GetHeaderControl(row - 1, -1);
  style.interior = GetRowHeaderColor(row - 1);
}

void CPGridBase::ComposeDataStyle(int row, int col, CGridCellStyle& style) {
  const int r = row - 1, c = col - 1;
  GetCellText(style.value, r, c);
  style.horzAlign = GetHorizontalAlignment(r, c);
  style.vertAlign = GetVerticalAlignment(r, c);
  const bool bold = IsCellBold(r, c), italic = IsCellItalic(r, c);
  // A plain cell keeps the font it came with. An italic cell that is not bold gets the normal
  // weight set explicitly.
  if (bold || italic) {
    style.font.weight = bold ? kBold : kNormal;
    style.font.italic = italic;
  }
  style.controlId = GetCellControl(r, c);
  // Choice lists are only built for the current cell.
  if ((style.controlId == kGridComboCtrl || style.controlId == kGridComboListCtrl) && IsCurrentCell(row, col))
    GetChoiceList(style.choiceList, r, c);
  if (IsCellReadOnly(r, c) || IsReadOnly()) {
    style.readOnly = true;
    // Only read-only cells can be disabled here. The top rows are grid rows 1 and 2, which are
    // data rows 0 and 1.
    if ((SkipReadOnlyTopRows() && (row == 1 || row == 2)) || SkipReadOnlyCell(r, c)) style.enabled = false;
  }
  // The line settings belong to the grid's parameters, not to this cell's style, and are written
  // again for each data cell composed.
  Params().verticalLines = ShowVerticalLines();
  Params().horizontalLines = ShowHorizontalLines();
  // The colour depends on style.readOnly, so it must follow the read-only test above.
  style.interior = style.readOnly ? GetReadOnlyCellColor(r, c) : GetCellColor(r, c);
  style.textColor = GetCellTextColor(r, c);
  // Runs last so that it sees the finished style and can override any of it.
  CustomizeCellStyle(style, r, c);
}

BOOL CPGridBase::StoreStyleRowCol(int row, int col, const CGridCellStyle& style, int mode, bool baseStyle) {
  if (mode == kGridStyleRemove || row == 0 || col == 0 || baseStyle) return FALSE;
  // A value that StoreCellText turns down still returns TRUE, but without messages or
  // OnCellStored. TRUE therefore does not prove that the value was stored.
  if (!StoreCellText(row - 1, col - 1, style.value)) return TRUE;
  SendToOwner(PWM_CHANGED, 0x300);
  SendToOwner(PWM_COMMITTED, 0x300);
  OnCellStored(row, col);
  return TRUE;
}

void CPGridBase::OnModifyCell(int, int) {
  // SendMessage waits for the parent to handle the change. Without a parent window nothing is
  // reported.
  if (parent_ && parent_->m_hWnd)
    parent_->SendMessage(PWM_CHANGED, WPARAM(controlId_), LPARAM(reinterpret_cast<intptr_t>(m_hWnd)));
}
