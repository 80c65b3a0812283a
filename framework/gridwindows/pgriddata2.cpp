/*
 * Supplies the default answers of a grid model, so that this class demands of a concrete model
 * only its row count, column count and cell text. It also keeps the link to an attached grid: a
 * dying model detaches itself, a request to store pending input is passed on, and a text search
 * moves the grid's current cell. The search works in data coordinates while the grid's cursor
 * counts from 1, so positions shift by one at each crossing.
 */
#include "framework/gridwindows/pgriddata2.h"

#include <cstring>

#include "framework/gridwindows/pgrid2.h"
#include "platform/base/collation.h"

CPGridData2::~CPGridData2() {
  // The grid may have been given another model since; it is detached only while it still points
  // here, so that the newer model stays attached.
  if (grid_ && grid_->GetData() == this) grid_->DetachData();
}

bool CPGridData2::GetHorizontalAlignment(int, int, int&) { return false; }
void CPGridData2::StoreCellText(int, int, const char*) {}
bool CPGridData2::IsCellReadOnly(int, int) { return false; }
CString CPGridData2::GetColumnTitle(int) { return CString(); }
bool CPGridData2::ShowColumnHeaders() { return true; }
int CPGridData2::GetColumnTitleAlignment(int) { return 0; }
// Type 1 is text, which by default prints to the left and goes unchanged into the text file; other
// types are treated as amounts.
int CPGridData2::GetCellType(int, int) { return 1; }
bool CPGridData2::IsCellBold(int, int) { return false; }
bool CPGridData2::BoldHeaders() { return false; }
bool CPGridData2::IsCellItalic(int, int) { return false; }
bool CPGridData2::CanActivateCell(int, int) { return true; }
bool CPGridData2::IsFixedColumnLayout() { return false; }
int CPGridData2::GetColumnPercent(int) { return 0; }
int CPGridData2::GetColumnMinWidth(int) { return 0; }
int CPGridData2::GetColumnMaxWidth(int) { return 32767; }
COLORREF CPGridData2::GetReadOnlyCellColor(int, int) { return 0xC0C0C0; }
COLORREF CPGridData2::GetCellColor(int, int) { return 0xFFFFFF; }
COLORREF CPGridData2::GetCellTextColor(int, int) { return 0; }
COLORREF CPGridData2::GetGridLineColor() { return 0xC0C0C0; }
bool CPGridData2::DisableReadOnlyCells() { return false; }
int CPGridData2::GetStretchColumn() { return 0; }
void CPGridData2::SortByColumn(int, int&) {}
int CPGridData2::GetCellControl(int, int) { return kGrid2EditCtrl; }
CString CPGridData2::GetChoiceList(int, int) { return CString(); }
int CPGridData2::GetHeaderCols() { return 0; }
int CPGridData2::GetHeaderRows() { return 0; }
bool CPGridData2::ShowVerticalLines() { return true; }
bool CPGridData2::ShowHorizontalLines() { return true; }
int CPGridData2::GetRowHeightPercent() { return 100; }
void CPGridData2::OnCellValueChanged() {}
bool CPGridData2::AutoRowHeights() { return false; }
bool CPGridData2::SkipReadOnlyCells() { return false; }
bool CPGridData2::GetCoveredCells(int, int, CGridRange&) { return false; }
void CPGridData2::CustomizeCellStyle(CGridCellStyle&, int, int) {}
void CPGridData2::DeleteRow(int) {}
void CPGridData2::InsertRow(int, int) {}
bool CPGridData2::GetCellHeading(int, int, int&, CString&) { return false; }
bool CPGridData2::CanSearchColumn(int, int) { return false; }
bool CPGridData2::PrintsColumnTitles() { return false; }
bool CPGridData2::BreakPageBefore(int) { return false; }
double CPGridData2::GetPrintLineScale() { return 1.0; }
int CPGridData2::GetExportColumnWidth(int col) { return GetColumnWidthTwips(col); }

void CPGridData2::TransferCurrentCell() {
  if (grid_) grid_->StoreCurrentCell();
}

CString CPGridData2::FindRowByText(const char* search, int col) {
  const int length = search ? int(std::strlen(search)) : 0;
  // An empty search text would match the first row tried, so it ends here.
  if (!grid_ || length == 0) return CString();
  const int count = GetRowCount();
  int kitRow = 0, kitCol = 0;
  grid_->CGridWnd::GetCurrentCell(&kitRow, &kitCol);
  const int current = kitRow - 1;
  // The search begins after the current row: with 5 rows and current row 3 the loop visits 4, 0,
  // 1, 2, 3. From the last row, first equals count and the modulo brings it back to 0.
  const int first = current >= 0 && current < count ? current + 1 : 0;
  for (int i = 0; i < count; ++i) {
    const int row = (first + i) % count;
    CString text = GetCellText(row, col);
    text.TrimLeft();
    if (text.GetLength() < length || CollateNoCase(text, length, search, length) != 0) continue;
    grid_->SetCurrentCell(row + 1, col + 1, kGridMoveStore | kGridMoveScroll | kGridMoveByProgram);
    // Read again from the model, since text has lost its leading white space.
    return GetCellText(row, col);
  }
  return CString();
}

CString CPGridData2::GetColumnMark(int col) const {
  if (col != markedColumn_) return CString();
  return filter_ ? " (f)" : " (s)";
}
