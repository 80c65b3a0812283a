// The table grid model: answers from the column table, the column order, and the optional list mode.

#include "framework/gridwindows/ptabgriddata.h"

#include <algorithm>

#include "framework/dialogs/pdialog.h"
#include "framework/text/textres.h"

namespace {

// Cell controls the table passes to the grid as they are; 0 is the plain text cell.
bool IsTableControl(int id) { return (id >= 608 && id <= 612) || id == 634; }
// Combo, check-box, drop-down and date cells need higher rows.
bool NeedsHighRows(int id) { return (id >= 609 && id <= 612) || id == 634; }

constexpr COLORREF kListText = RGB(255, 255, 255);
constexpr COLORREF kListBack = RGB(0, 0, 128);
constexpr COLORREF kListBackNoFocus = RGB(192, 192, 192);

}  // namespace

CPTabGridData::CPTabGridData() = default;
CPTabGridData::~CPTabGridData() = default;

// Keeps the pointer, not a copy, so the table must stay alive while the model uses it; a null
// table counts as no columns. The row height is worked out here from the columns displayed at that
// moment, so a later change of order does not alter it.
int CPTabGridData::SetColumns(int count, const CPTabGridColumn* columns) {
  columnCount_ = columns ? count : 0;
  columns_ = columns;
  rowHeightPercent_ = 100;
  // GetColCount and GetCellControlId read columnCount_ and columns_, so both are set before this
  // loop. One column with control 610 is enough to raise the rows to 125 percent; 608 leaves them
  // at 100.
  for (int col = 0; col < GetColCount(); ++col)
    if (NeedsHighRows(GetCellControlId(0, col))) rowHeightPercent_ = 125;
  return 1;
}

bool CPTabGridData::Attach(CWnd* dialog, int controlId, int count, const CPTabGridColumn* columns,
                           CErrorWarningHandler* handler) {
  SetColumns(count, columns);
  return ownGrid_.AttachData(dialog, controlId, this, handler);
}

bool CPTabGridData::AttachWithTitleIds(CWnd* dialog, int controlId, int count, const CPTabGridColumn* columns,
                                      const UINT* titleIds, CErrorWarningHandler* handler) {
  ownTitles_.clear();
  ownColumns_.assign(columns, columns + std::max(count, 0));
  for (int i = 0; i < int(ownColumns_.size()); ++i) ownTitles_.push_back(LoadResString(titleIds[i]));
  // The title pointers are taken in a second pass, after the last push_back, because a growing
  // vector moves its strings.
  for (size_t i = 0; i < ownColumns_.size(); ++i) ownColumns_[i].title = ownTitles_[i].c_str();
  return Attach(dialog, controlId, int(ownColumns_.size()), ownColumns_.data(), handler);
}

const CPTabGridColumn* CPTabGridData::GetColumnDef(int col) {
  // The range test follows the mapping so that it also catches an order entry the table has no
  // column for. With an active order, MapColumn turns an out-of-range col into 0, which yields the
  // first table record, not null.
  const int dataCol = MapColumn(col);
  if (!columns_ || dataCol < 0 || dataCol >= columnCount_) return nullptr;
  return &columns_[dataCol];
}

void CPTabGridData::ClearColumnOrder() {
  orderActive_ = 0;
  columnOrder_.clear();
}

int CPTabGridData::AddColumnToOrder(int dataCol) {
  // The first entry switches from the whole table to the listed columns alone. With five columns,
  // adding 3 and then 1 makes GetColCount 2, MapColumn(0) 3 and UnmapColumn(1) 1. The result is
  // the new display position.
  columnOrder_.push_back(uint32_t(dataCol));
  orderActive_ = 1;
  return int(columnOrder_.size()) - 1;
}

int CPTabGridData::MapColumn(int col) {
  if (!orderActive_) return col;
  if (columnOrder_.empty() || col < 0 || col >= GetColCount()) return 0;
  return int(columnOrder_[size_t(col)]);
}

int CPTabGridData::UnmapColumn(int dataCol) {
  if (!orderActive_) return dataCol;
  // A data column listed twice answers with its first position; one not listed gives -1.
  for (size_t i = 0; i < columnOrder_.size(); ++i)
    if (int(columnOrder_[i]) == dataCol) return int(i);
  return -1;
}

void CPTabGridData::SelectRow(int row) {
  if (row < 0 || row >= GetRowCount()) return;
  int curRow = -1, curCol = -1;
  if (!GetCurrentCell(curRow, curCol)) curCol = 0;
  SetCurrentCell(row, curCol < 0 ? 0 : curCol);
}

int CPTabGridData::GetCurrentRow() {
  int row = -1, col = -1;
  if (!GetGrid() || !GetCurrentCell(row, col) || row < 0) return -1;
  return row;
}

// Answers from the column table.

int CPTabGridData::GetColCount() { return orderActive_ ? int(columnOrder_.size()) : columnCount_; }
bool CPTabGridData::HasColumnHeaders() { return true; }

CString CPTabGridData::GetColumnTitle(int col) {
  const CPTabGridColumn* column = GetColumnDef(col);
  if (!column) return "?";
  return column->title ? column->title : "";
}

bool CPTabGridData::IsCellEditable(int, int col) {
  const CPTabGridColumn* column = GetColumnDef(col);
  return !column || column->editable != 0;
}

int CPTabGridData::GetCellType(int, int col) {
  const CPTabGridColumn* column = GetColumnDef(col);
  return column ? column->cellType : 1;
}

int CPTabGridData::GetCellMaxLength(int row, int col) {
  const CPTabGridColumn* column = GetColumnDef(col);
  if (!column) return 0;
  return column->maxLength ? column->maxLength : CPGridData::GetCellMaxLength(row, col);
}

bool CPTabGridData::IsVScrollBarAlways() { return false; }
bool CPTabGridData::IsHScrollBarAlways() { return false; }

int CPTabGridData::GetColumnTitleAlign(int col) {
  const CPTabGridColumn* column = GetColumnDef(col);
  return column ? column->titleAlign : 0;
}

bool CPTabGridData::WrapsColumnTitles() { return false; }
bool CPTabGridData::HasRowHeaders() { return false; }

CString CPTabGridData::GetRowTitle(int row) {
  CString text;
  text.Format("%d", row + 1);
  return text;
}

int CPTabGridData::GetRowHeaderWidth() { return 20; }
bool CPTabGridData::IsCellWrapped(int, int) { return false; }
// In CPGrid::LayoutColumns, mode 4 pulls the last column back to one pixel inside the grid only if
// the columns reach the edge and overrun it by at most 2 pixels. At 400 pixels, shares of 22 and
// 78 percent give 88 and 312, which just fill the grid, so the last becomes 311; a greater overrun
// is kept.
int CPTabGridData::GetColumnSizing() { return 4; }

int CPTabGridData::GetColumnWidth(int col) {
  const CPTabGridColumn* column = GetColumnDef(col);
  return column ? column->width : 1;
}

// The first column of the table whose width is 0 takes the rest, at its display position.
int CPTabGridData::GetStretchColumn() {
  if (!columns_) return 0;
  // The search runs over table columns, while the layout needs a display position, hence
  // UnmapColumn. If the order leaves the column out, the answer is -1, which matches no column in
  // the layout, so none stretches.
  for (int col = 0; col < GetColCount() && col < columnCount_; ++col)
    if (columns_[col].width == 0) return UnmapColumn(col);
  return CPGridData::GetStretchColumn();
}

COLORREF CPTabGridData::GetBackgroundColor() {
  CPDialog* dialog = GetOwnerDialog();
  return dialog ? dialog->GetDisplayBackColor() : RGB(192, 192, 192);
}

int CPTabGridData::GetRowHeight(int row) { return row >= 0 ? -1 : CPGridData::GetRowHeight(row); }
int CPTabGridData::GetRowHeightPercent() { return rowHeightPercent_; }
int CPTabGridData::AlwaysEditable() { return 1; }

int CPTabGridData::GetCellControlId(int row, int col) {
  const CPTabGridColumn* column = GetColumnDef(col);
  if (!column) return 0;
  if (column->controlId == 0) return 608;
  return IsTableControl(column->controlId) ? column->controlId : CPGridData::GetCellControlId(row, col);
}

// List mode.

bool CPTabGridData::NotifiesRowChange() { return listMode_; }

bool CPTabGridData::GetCurrentRowColors(COLORREF& textFocus, COLORREF& readOnlyFocus, COLORREF& editableFocus,
                                        COLORREF& textNoFocus, COLORREF& backNoFocus) {
  if (!listMode_) return CPGridData::GetCurrentRowColors(textFocus, readOnlyFocus, editableFocus, textNoFocus, backNoFocus);
  textFocus = kListText;
  readOnlyFocus = editableFocus = kListBack;
  textNoFocus = 0;
  backNoFocus = kListBackNoFocus;
  return true;
}

int CPTabGridData::GetCellActivation(int row, int col) {
  if (!listMode_) return CPGridData::GetCellActivation(row, col);
  // All three tests together form the condition: rows outside the data and editable cells give 8,
  // read-only cells 4.
  return row < 0 || row >= GetRowCount() || IsCellEditable(row, col) ? 8 : 4;
}

bool CPTabGridData::CanMoveCurrentCell(UINT key, int fromRow, int fromCol, int toRow, int toCol) {
  if (!listMode_) return CPGridData::CanMoveCurrentCell(key, fromRow, fromCol, toRow, toCol);
  // Only Tab and Enter are held back; other keys may move onto editable cells too.
  return (key != '\t' && key != '\r') || !IsCellEditable(toRow, toCol);
}

bool CPTabGridData::OnCellDoubleClick(int row, int col) {
  if (!listMode_ || row < 0 || row >= GetRowCount()) return CPGridData::OnCellDoubleClick(row, col);
  // Commits first, so that the owner's handler runs after the cell's pending input has been dealt
  // with.
  CommitCurrentCell();
  CWnd* owner = GetOwnerWindow();
  CPGrid* grid = GetGrid();
  // WPARAM carries the control id in its low word and 2 in its high word: id 1495 (0x5D7) is sent
  // as 0x205D7. SendMessage returns only after the owner has handled the command.
  if (owner && grid)
    owner->SendMessage(WM_COMMAND, WPARAM(DWORD(grid->GetControlId()) | 0x20000),
                       LPARAM(reinterpret_cast<intptr_t>(grid->m_hWnd)));
  return true;
}
