/*
 * Passes the kit's questions about counts, texts, styles and colours on to the attached
 * CPGridData2 and turns user actions into calls on it. AttachData links the two and sets the grid
 * up. Title clicks and menu commands enter through WindowProc and end in SortByColumn or
 * RowCommand, while cursor moves run through MoveCurrentCell and SetCurrentCell, which also
 * notifies the parent window. The kit numbers data cells from 1, with the titles at 0, and the
 * model from 0, so mind the shift by one where they meet.
 */
#include "framework/gridwindows/pgrid2.h"

#include <memory>

#include "framework/controls/ctrlmessages.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/lists/listheaderdlg.h"
#include "framework/values/textutil.h"
#include "framework/gridwindows/pgriddata2.h"
#include "platform/grid/gridcontrol.h"
#include "platform/ui/message.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/window.h"

namespace {
constexpr UINT kMoveFlags = kGridMoveStore | kGridMoveScroll;  // the kit's flags 10
}  // namespace

CPGrid2::~CPGrid2() {
  // The model may have been attached to another grid since; its back pointer then belongs to that
  // grid and must stay.
  if (data_ && data_->grid_ == this) data_->grid_ = nullptr;
}

bool CPGrid2::AttachData(CWnd* dialog, int controlId, CPGridData2* data) {
  if (data_ && data_ != data) data_->grid_ = nullptr;
  data_ = data;
  if (data_) data_->grid_ = this;
  if (!Attach(dialog, controlId)) return false;
  LockUpdate(TRUE);
  // Scrolling starts after title row 0 and the model's header rows: with 2 header rows at row 3,
  // with none at row 1.
  SetTopRow(data_ ? data_->GetHeaderRows() + 1 : 1);
  SetLeftCol(data_ ? data_->GetHeaderCols() + 1 : 1);
  // The qualified call bypasses this class's SetCurrentCell, so placing the first cell does not
  // run NotifyCellMoved.
  CGridWnd::SetCurrentCell(1, 1, kGridMoveByProgram);
  ApplySettings();
  LockUpdate(FALSE);
  Redraw();
  return true;
}

// ---- answers of the model

int CPGrid2::GetRowCount() { return data_ ? data_->GetRowCount() : 0; }
// Without a model the answers below describe an empty, plain grid: no columns, empty texts, cell
// type 1, the edit control, lines drawn.
int CPGrid2::GetColCount() { return data_ ? data_->GetColCount() : 0; }
CString CPGrid2::GetCellText(int row, int col) { return data_ ? data_->GetCellText(row, col) : CString(); }
CString CPGrid2::GetColumnTitle(int col) { return data_ ? data_->GetColumnTitle(col) : CString(); }
bool CPGrid2::GetCellHeading(int row, int col, int& flags, CString& text) {
  text.Empty();
  return data_ && data_->GetCellHeading(row, col, flags, text);
}
bool CPGrid2::ShowColumnHeaders() { return data_ && data_->ShowColumnHeaders(); }
bool CPGrid2::IsCellReadOnly(int row, int col) { return data_ && data_->IsCellReadOnly(row, col); }
int CPGrid2::GetCellType(int row, int col) { return data_ ? data_->GetCellType(row, col) : 1; }
bool CPGrid2::IsCellBold(int row, int col) { return data_ && data_->IsCellBold(row, col); }
bool CPGrid2::BoldHeaders() { return data_ && data_->BoldHeaders(); }
bool CPGrid2::IsCellItalic(int row, int col) { return data_ && data_->IsCellItalic(row, col); }
int CPGrid2::GetColumnTitleAlignment(int col) { return data_ ? data_->GetColumnTitleAlignment(col) : 0; }
int CPGrid2::GetCellControl(int row, int col) { return data_ ? data_->GetCellControl(row, col) : kGrid2EditCtrl; }
bool CPGrid2::DisableReadOnlyCells() { return data_ && data_->DisableReadOnlyCells(); }
bool CPGrid2::ShowVerticalLines() { return !data_ || data_->ShowVerticalLines(); }
bool CPGrid2::ShowHorizontalLines() { return !data_ || data_->ShowHorizontalLines(); }
COLORREF CPGrid2::GetReadOnlyCellColor(int row, int col) {
  return data_ ? data_->GetReadOnlyCellColor(row, col) : CBaseGrid3::GetReadOnlyCellColor(row, col);
}
COLORREF CPGrid2::GetCellColor(int row, int col) {
  return data_ ? data_->GetCellColor(row, col) : CBaseGrid3::GetCellColor(row, col);
}
COLORREF CPGrid2::GetGridLineColor() { return data_ ? data_->GetGridLineColor() : CBaseGrid3::GetGridLineColor(); }
COLORREF CPGrid2::GetCellTextColor(int row, int col) { return data_ ? data_->GetCellTextColor(row, col) : 0; }
CString CPGrid2::GetChoiceList(int row, int col) { return data_ ? data_->GetChoiceList(row, col) : CString(); }
bool CPGrid2::AutoRowHeights() { return data_ && data_->AutoRowHeights(); }
bool CPGrid2::SkipReadOnlyCells() { return data_ && data_->SkipReadOnlyCells(); }

void CPGrid2::CustomizeCellStyle(CGridCellStyle& style, int row, int col) {
  if (data_) data_->CustomizeCellStyle(style, row, col);
}

int CPGrid2::GetHorizontalAlignment(int row, int col) {
  int align = 0;
  if (data_ && data_->GetHorizontalAlignment(row, col, align)) return align;
  return CBaseGrid3::GetHorizontalAlignment(row, col);
}

void CPGrid2::StoreCellText(int row, int col, const char* text) {
  if (!data_) return;
  data_->StoreCellText(row, col, text);
  data_->OnCellValueChanged();
}

int CPGrid2::GetTotalRowHeight() {
  if (!data_) return 0;
  int height = 0;
  for (int row = 0; row <= data_->GetRowCount(); ++row) height += CGridWnd::GetRowHeight(row);
  return height;
}

int CPGrid2::GetRowHeight(int row) {
  const int height = CGridWnd::GetRowHeight(row);
  // Only rows still at the default height are scaled; a row with another height keeps it. A
  // default of 20 at 150 percent gives 30.
  if (!data_ || height != GetDefaultRowHeight()) return height;
  return height * data_->GetRowHeightPercent() / 100;
}

BOOL CPGrid2::GetCoveredCells(int row, int col, CGridRange& range) {
  return data_ ? data_->GetCoveredCells(row, col, range) : CBaseGrid3::GetCoveredCells(row, col, range);
}

BOOL CPGrid2::CanActivateControl(int row, int col) { return !data_ || data_->CanActivateCell(row, col); }

// ---- layout

void CPGrid2::LayoutColumns() {
  const int cols = GetColCount();
  if (!data_ || data_->IsFixedColumnLayout() || cols == 0) return CBaseGrid3::LayoutColumns();
  const int stretch = data_->GetStretchColumn();
  int sum = 0;
  for (int col = 0; col < cols; ++col)
    if (col != stretch) sum += data_->GetColumnPercent(col);
  // The stretch column's own percentage is not in the sum. Shares of nothing or of more than 100
  // leave the layout to the base class.
  if (sum < 1 || sum > 100) return CBaseGrid3::LayoutColumns();
  CRect client;
  GetClientRect(&client);
  const int width = client.Width();
  LockUpdate(TRUE);
  // Set to 0 first so that its old width does not enter the sum of used widths below.
  SetColWidth(stretch + 1, stretch + 1, 0);
  for (int col = 0; col < cols; ++col) {
    if (col == stretch) continue;
    int pixels = width * data_->GetColumnPercent(col) / 100;
    pixels = std::max(pixels, data_->GetColumnMinWidth(col));
    pixels = std::min(pixels, data_->GetColumnMaxWidth(col));
    SetColWidth(col + 1, col + 1, pixels);
  }
  int used = 0;
  for (int col = 0; col <= cols; ++col) used += GetColWidth(col);
  SetColWidth(stretch + 1, stretch + 1, std::max(data_->GetColumnMinWidth(stretch), width - used - 1));
  LockUpdate(FALSE);
  Redraw();
}

// ---- cursor

BOOL CPGrid2::MoveCurrentCell(int direction, int count) {
  int row = 0, col = 0;
  const bool stepwise = direction >= kGridMoveUp && direction <= kGridMoveRight;
  if (count != 1 || !stepwise || !CGridWnd::GetCurrentCell(&row, &col)) return CBaseGrid3::MoveCurrentCell(direction, count);
  const int rows = QueryRowCount(), cols = QueryColCount();
  // Each pass steps once; a step off the grid wraps to the neighbouring column (Up, Down) or row (Left, Right).
  for (int guard = 0; guard <= (rows + 2) * (cols + 2); ++guard) {
    int toRow = row, toCol = col;
    if (direction == kGridMoveUp) toRow = std::max(row - 1, 0);
    if (direction == kGridMoveLeft) toCol = std::max(col - 1, 0);
    if (direction == kGridMoveDown) toRow = row + 1;
    if (direction == kGridMoveRight) toCol = col + 1;
    if (CanSelectCell(toRow, toCol) && !(toRow == row && toCol == col)) {
      if (SkipReadOnlyCells() && IsCellReadOnly(toRow - 1, toCol - 1)) {
        row = toRow, col = toCol;
        continue;
      }
      return SetCurrentCell(toRow, toCol, kMoveFlags);
    }
    const bool leaveBackwards = (direction == kGridMoveUp && col < GetLeftCol()) ||
                                (direction == kGridMoveLeft && row <= GetTopRow());
    const bool leaveForwards = (direction == kGridMoveDown && col >= cols) || (direction == kGridMoveRight && row >= rows);
    if (leaveBackwards || leaveForwards) {
      LeaveGrid(leaveBackwards);
      return TRUE;
    }
    // Just beyond the edge, so that the next step lands on the first cell of the next column or row.
    if (direction == kGridMoveUp) row = rows + 1, col = col - 1;
    if (direction == kGridMoveDown) row = 0, col = col + 1;
    if (direction == kGridMoveLeft) row = row - 1, col = cols + 1;
    if (direction == kGridMoveRight) row = row + 1, col = 0;
  }
  return FALSE;
}

BOOL CPGrid2::SetCurrentCell(int row, int col, UINT flags) {
  if (!CBaseGrid3::SetCurrentCell(row, col, flags)) return FALSE;
  NotifyCellMoved();
  return TRUE;
}

// Packs the message like a WM_COMMAND notification: code in the high word, control id in the low
// word, window in lParam. Id 1001 (0x3E9) gives 0x092303E9. The mask keeps a negative id out of
// the high word.
void CPGrid2::NotifyCellMoved() {
  const HWND parent = ::GetParent(m_hWnd);
  if (parent)
    ::SendMessage(parent, PWM_SETFOCUS, WPARAM(0x09230000u | (UINT(GetControlId()) & 0xFFFF)),
                  reinterpret_cast<LPARAM>(m_hWnd));
}

// ---- right-button menu and search

int CPGrid2::OnCellRightClick(int row, int col, int x, int y) {
  // While the flag is up ShowCellMenu answers false, so the menu waits until the parents have
  // added their items. A nested call leaves the flag raised for the outer one, which alone shows
  // the menu.
  const bool nested = menuInProgress_;
  menuInProgress_ = true;
  CBaseGrid3::OnCellRightClick(row, col, x, y);
  menuInProgress_ = nested;
  if (nested) return 1;
  CRButtonMenu* menu = GetRightButtonMenu();
  if (!menu) return 1;
  CRButtonMenu::CollectFromParents(this, WPARAM(row), LPARAM(col));
  menu->Track();
  return 1;
}

bool CPGrid2::FilterCellChar(int kitRow, int kitCol, const CRect& cell, UINT ch) {
  if (!data_ || !IsListSearchChar(ch) || !data_->CanSearchColumn(kitRow - 1, kitCol - 1)) return false;
  // The popup stands on the grid's top edge, at the cell's left.
  CRect over = cell;
  if (CWnd* parent = GetParent()) ::MapWindowPoints(parent->m_hWnd, m_hWnd, reinterpret_cast<POINT*>(&over), 2);
  CRect client;
  GetClientRect(&client);
  POINT anchor{over.left, client.top};
  ClientToScreen(&anchor);
  auto popup = std::make_unique<CListHeaderDlg>();
  const CString title = StripMnemonics(GetColumnTitle(kitCol - 1));
  if (!popup->Show(GetParent(), this, kitCol - 1, anchor, title, char(ch))) {
    MessageBeep(MB_OK);
    return false;
  }
  popup.release();  // the open popup owns itself
  return true;
}

void CPGrid2::SearchText(int column, const CString& text) {
  if (data_) data_->FindRowByText(text, column);
}

// ---- sorting and commands

void CPGrid2::SortByColumn(int col) {
  if (!data_) return;
  int row = 0, column = 0;
  const bool hadCell = CGridWnd::GetCurrentCell(&row, &column) != FALSE;
  // A pending edit has to reach the model before the rows change places, or it would be stored
  // into another record.
  StoreCurrentCell();
  int sortInfo = 0;
  data_->SortByColumn(col, sortInfo);
  if (hadCell) {
    // The cell's control still shows the old row's value: it takes the cell anew.
    ResetCurrentCell();
    // The position is restored, not the record: a cursor on row 3 is on row 3 again, whatever
    // record the sort put there.
    SetCurrentCell(row, column, kMoveFlags);
  }
  StoreCurrentCell();
  Redraw();
}

void CPGrid2::RowCommand(UINT command) {
  int row = 0, col = 0;
  // Row 0 is the title row and has no record to act on; kit row 3 is the model's row 2.
  if (!data_ || !CGridWnd::GetCurrentCell(&row, &col) || row == 0) return;
  if (command == 505) data_->DeleteRow(row - 1);
  if (command == 506) data_->InsertRow(row - 1, 0);
  if (command == 507) data_->InsertRow(row - 1, 1);
  Redraw();
}

void CPGrid2::OnDeleteRowCommand() { RowCommand(505); }
void CPGrid2::OnInsertRowCommand() { RowCommand(506); }
void CPGrid2::OnInsertRowAfterCommand() { RowCommand(507); }
void CPGrid2::OnPrintCentreCommand() {
  ::SendMessage(::GetParent(m_hWnd), WM_COMMAND, ID_GRID2_PRINT_CENTRE, 0);
}

LRESULT CPGrid2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    int row = 0, col = 0;
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    // Column 0 is the corner and does not sort. A click on a title ends here and is not passed to
    // the base class.
    if (HitTest(point, &row, &col) == kGridHitCell && row == 0 && col > 0) {
      SortByColumn(col - 1);
      return 0;
    }
  }
  // lParam is 0 for menu and accelerator commands; notifications from child controls carry their
  // window there and go on to the base class.
  if (message == WM_COMMAND && lParam == 0) {
    switch (LOWORD(DWORD(wParam))) {
      case 505: OnDeleteRowCommand(); return 0;
      case 506: OnInsertRowCommand(); return 0;
      case 507: OnInsertRowAfterCommand(); return 0;
      case ID_GRID2_PRINT_CENTRE: OnPrintCentreCommand(); return 0;
      default: break;
    }
  }
  const LRESULT result = CBaseGrid3::WindowProc(message, wParam, lParam);
  // Sent after the base class has handled the focus, so the parent hears of entering the grid just
  // as it hears of a cell move.
  if (message == WM_SETFOCUS) NotifyCellMoved();
  return result;
}
