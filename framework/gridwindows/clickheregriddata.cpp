/*
 * Translates between the rows a grid shows and the rows of the model it wraps. Cell calls go
 * through MapToInnerRow, and a row with no inner counterpart is answered here or by the base
 * class. The mapping depends on adding_, which therefore has to change in step with the inner
 * model's new row. OnCellLeftClick turns it on and begins the row, OnCellModified notes an edit in
 * rowEdited_, and OnCurrentCellMoved reads both to commit or cancel. Parameters named row count
 * from 0, one less than the grid rows passed to SetCurrentCellFlags.
 */
#include "framework/gridwindows/clickheregriddata.h"

#include "framework/controls/ctrlmessages.h"
#include "framework/gridwindows/pgrid.h"

namespace {
constexpr UINT kCellMoveFlags = kGridMoveStore | kGridMoveScroll;
}  // namespace

// The inner model is not deleted here. Its back pointer is cleared only if it still names this
// wrapper, so a wrapper attached later keeps its own link.
CPClickHereGridData::~CPClickHereGridData() {
  if (inner_->rowMapper_ == this) inner_->rowMapper_ = nullptr;
}

// While adding, wrapper row 0 is the new inner row 0 and row 2 is inner row 1; otherwise row 2 is
// inner row 0. Negative rows are shifted by two, so -1 becomes -3 and cannot be mistaken for
// kSeparatorRow or kClickHereRow.
int CPClickHereGridData::MapToInnerRow(int row) const {
  if (row < 0) return row - kClickHereLeadingRows;
  if (row == 0) return adding_ ? 0 : kClickHereRow;
  if (row == 1) return kSeparatorRow;
  return adding_ ? row - 1 : row - kClickHereLeadingRows;
}

// With three inner rows the count is 3 + 2 = 5. Once a new row is begun the inner model counts 4,
// and 4 + 1 gives 5 again, because the new row replaces the click-here row.
int CPClickHereGridData::GetRowCount() { return inner_->GetRowCount() + (adding_ ? 1 : kClickHereLeadingRows); }

CString CPClickHereGridData::GetCellText(int row, int col) {
  const int inner = MapToInnerRow(row);
  CString text;
  if (inner == kClickHereRow && col == 0) GetClickHereText(text);
  if (inner >= 0) text = inner_->GetCellText(inner, col);
  return text;
}

bool CPClickHereGridData::StoreCellText(int row, int col, const char* text) {
  return HasInnerRow(row) && inner_->StoreCellText(MapToInnerRow(row), col, text);
}

bool CPClickHereGridData::IsCellEditable(int row, int col) {
  const int inner = MapToInnerRow(row);
  if (inner == kSeparatorRow || inner == kClickHereRow) return true;
  return inner < 0 || inner_->IsCellEditable(inner, col);
}

int CPClickHereGridData::GetCellType(int row, int col) {
  return HasInnerRow(row) ? inner_->GetCellType(MapToInnerRow(row), col) : 1;
}

void CPClickHereGridData::OnCellContextMenu(int row, int col) {
  if (HasInnerRow(row)) inner_->OnCellContextMenu(MapToInnerRow(row), col);
}

bool CPClickHereGridData::ShowsTitleTip(int row, int col) {
  return HasInnerRow(row) && inner_->ShowsTitleTip(MapToInnerRow(row), col);
}

CString CPClickHereGridData::GetTitleTipText(int row, int col, uint8_t& noTip, uint8_t& keepTip) {
  if (!HasInnerRow(row)) return CPGridData::GetTitleTipText(row, col, noTip, keepTip);
  return inner_->GetTitleTipText(MapToInnerRow(row), col, noTip, keepTip);
}

COLORREF CPClickHereGridData::GetReadOnlyCellColor(int row, int col) {
  if (!HasInnerRow(row)) return CPGridData::GetReadOnlyCellColor(row, col);
  return inner_->GetReadOnlyCellColor(MapToInnerRow(row), col);
}

COLORREF CPClickHereGridData::GetEditableCellColor(int row, int col) {
  if (!HasInnerRow(row)) return CPGridData::GetEditableCellColor(row, col);
  return inner_->GetEditableCellColor(MapToInnerRow(row), col);
}

int CPClickHereGridData::GetCellControlId(int row, int col) {
  return HasInnerRow(row) ? inner_->GetCellControlId(MapToInnerRow(row), col) : kGridEditCtrl;
}

CString CPClickHereGridData::GetChoiceList(int row, int col) {
  return HasInnerRow(row) ? inner_->GetChoiceList(MapToInnerRow(row), col) : CString();
}

CGridCellStyle& CPClickHereGridData::ApplyCellStyle(CGridCellStyle& style, int row, int col) {
  const int inner = MapToInnerRow(row);
  if (inner == kSeparatorRow) style.interior = inner_->GetColumnTitleColor(col);
  return inner >= 0 ? inner_->ApplyCellStyle(style, inner, col) : style;
}

int CPClickHereGridData::GetRowHeight(int row) {
  const int inner = MapToInnerRow(row);
  if (inner == kSeparatorRow) return kSeparatorHeight;
  if (row == 0) {
    if (!GetGrid()) return -1;
    return GetGrid()->GetDefaultRowHeight() * (adding_ ? GetNewRowLineCount() : 1);
  }
  return inner_->GetRowHeight(inner);
}

bool CPClickHereGridData::GetCoveredCells(int gridRow, int gridCol, CGridRange& range) {
  // The click-here row (grid row 1 while not adding) and the separator (grid row 2) span the whole row.
  if ((gridRow == 1 && !adding_) || gridRow == 2) {
    range = CGridRange{gridRow, 1, gridRow, GetColCount()};
    return true;
  }
  range = CGridRange{gridRow, gridCol, gridRow, gridCol};
  return false;
}

// Moves the point just past grid rows 0 and 1, into the separator. With heights 20 and 18 it
// becomes y = 39, and a left click on that row does nothing in OnCellLeftClick.
void CPClickHereGridData::OnClickOutsideCells(UINT, CPoint& point) {
  if (!GetGrid()) return;
  point = CPoint(0, GetGrid()->GetRowHeight(0) + GetGrid()->GetRowHeight(1) + 1);
}

bool CPClickHereGridData::ClearRowEdited() {
  if (adding_) inner_->CancelNewRow();
  return true;
}

bool CPClickHereGridData::SetAdding(bool adding) {
  CPGrid* grid = GetGrid();
  // Only the change from off to on is put to the owner. A refusal leaves adding_ as it was, and
  // without a grid nobody is asked.
  if (adding && !adding_ && grid && !grid->SendToOwner(PWM_QUERY_CHANGE, 0)) {
    grid->SendToOwner(PWM_CHANGE_REFUSED, 0);
    return false;
  }
  const bool ending = adding_ && !adding;
  adding_ = adding;
  if (ending) RefreshGrid();
  return true;
}

void CPClickHereGridData::RefreshGrid() {
  if (!GetGrid()) return;
  InvalidateGrid();
  GetGrid()->FitRows();
}

bool CPClickHereGridData::AttachToGrid(CWnd* parent, int controlId, CPGrid* grid) {
  inner_->SetGridPointer(grid);
  inner_->rowMapper_ = this;
  return grid->AttachData(parent, controlId, this, nullptr);
}

bool CPClickHereGridData::OnCellLeftClick(int row, int, int, int) {
  if (row != 0 || adding_) return false;
  if (!SetAdding(true)) return true;
  // adding_ is already true here, so rows mapped while the inner model begins its row see it at
  // row 0. On failure it is switched back.
  if (!inner_->BeginNewRow()) {
    SetAdding(false);
    inner_->EndNewRow();
    return false;
  }
  inner_->EndNewRow();
  CPGrid* grid = GetGrid();
  if (!grid) return true;
  if (grid->GetOwnerWnd()) grid->SendToOwner(PWM_COMMITTED, 0);
  InvalidateGrid();
  // These are grid coordinates: row 1 is data row 0, the new row. A first new-row column of 0
  // gives firstColumn 1 and a second move; a value of 1 gives 2, where the cell already is.
  grid->SetCurrentCellFlags(1, 2, kCellMoveFlags);
  // A second move onto the same cell would count as leaving the new row unchanged.
  const int firstColumn = inner_->GetFirstNewRowColumn() + 1;
  if (firstColumn != 2) grid->SetCurrentCellFlags(1, firstColumn, kCellMoveFlags);
  return true;
}

void CPClickHereGridData::OnCurrentCellMoved(int oldRow, int oldCol, int newRow, int newCol) {
  CPGridData::OnCurrentCellMoved(oldRow, oldCol, newRow, newCol);
  if (oldRow == 0 && oldCol == 0 && newRow == 0 && newCol == 0) return;
  // A move within row 0 keeps the new row open, but a move reported from a cell to itself counts
  // as leaving.
  const bool leavesNewRow = newRow != 0 || (oldRow == newRow && oldCol == newCol);
  if (!adding_ || !leavesNewRow) return;
  CPGrid* grid = GetGrid();
  if (!rowEdited_) {
    inner_->CancelNewRow();
    inner_->EndNewRow();
    adding_ = false;
    RefreshGrid();
    return;
  }
  // Read while the new row is still open, before SetAdding and EndNewRow end it.
  const int committed = inner_->GetCommitRow();
  SetAdding(false);
  inner_->EndNewRow();
  if (grid) {
    inner_->AfterCommit();
    grid->StoreCurrentEdit();
    RefreshGrid();
    // Committed inner row 3 is wrapper row 5 and grid row 6. adding_ is already false, so a move
    // reported from here cannot commit a second time.
    grid->SetCurrentCellFlags(committed + kClickHereLeadingRows + 1, newCol + 1, kCellMoveFlags);
  }
  rowEdited_ = 0;
}

bool CPClickHereGridData::OnCellModified(int row, int) {
  if (adding_ && row == 0) rowEdited_ = 1;
  return true;
}
