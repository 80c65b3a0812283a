// The grid model's defaults, its colours, its questions about the attached grid and the search by prefix.

#include "framework/gridwindows/pgriddata.h"

#include "framework/gridwindows/datecontroldata.h"

#include <algorithm>
#include <cstring>

#include "framework/controls/colorscheme.h"
#include "framework/controls/ctrlmessages.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/dialogs/dialogcolors.h"
#include "framework/dialogs/errorwarning.h"
#include "framework/dialogs/pdialog.h"
#include "framework/gridwindows/clickheregriddata.h"
#include "framework/gridwindows/pgrid.h"
#include "framework/text/frameworkstrings.h"
#include "framework/text/strutil.h"
#include "framework/text/textres.h"
#include "platform/base/resources.h"
#include "platform/gdi/units.h"
#include "platform/grid/gridcontrol.h"
#include "platform/gdi/gdiobjects.h"

namespace {

bool pgriddataShadeAlternateRows = false;
bool centreCheckBoxes = false;
bool insideTextColor = false;  // the text-colour query runs: a nested one answers black

constexpr UINT IDS_RESET_WIDTHS = 604;

// The grid layer's texts: the menu item of the title row and those of the export.
const StringResource kGridStrings[] = {
    {IDS_RESET_WIDTHS, "Återställ kolumnbredder"},
    {926, "*.xls"},
    {927, "xls-filer (*.xls)|*.xls|Alla filer (*.*)|*.*||"},
    {928, "*.txt"},
    {929, "txt-filer (*.txt)|*.txt|Alla filer (*.*)|*.*||"},
    {931, "Utskriften till Excel-fil är klar."},
    {932, "&Öppna;Öppna &mapp;&Stäng"},
};
const CStringTableRegistration kGridStringRegistration("Fjolmar2012", kGridStrings);

// Raises a flag for the life of the object.
class CFlagGuard {
 public:
  explicit CFlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~CFlagGuard() { flag_ = false; }
  CFlagGuard(const CFlagGuard&) = delete;
  CFlagGuard& operator=(const CFlagGuard&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void CPGridData::SetShadeAlternateRows(bool shade) { pgriddataShadeAlternateRows = shade; }
bool CPGridData::GetShadeAlternateRows() { return pgriddataShadeAlternateRows; }
void CPGridData::SetCentreCheckBoxes(bool centre) { centreCheckBoxes = centre; }

CPGridData::CPGridData()
    : alternateShading_(pgriddataShadeAlternateRows ? 1 : 0),
      dropDownDate_(std::make_unique<CPDateControlData>(25, 15, 20, CPDateEx())) {}

CObject* CPGridData::GetDropDownData(int, int) { return dropDownDate_.get(); }
bool CPGridData::FormatCellComboText(int, int, int, const char*, CString& out) {
  out.Empty();
  return false;
}
bool CPGridData::OnCellComboClosed(int, int, int) { return false; }
bool CPGridData::IsCellComboReadOnly(int, int, int) { return false; }

CPGridData::~CPGridData() {
  if (grid_ && grid_->GetData() == this) grid_->DetachData();
}

bool CPGridData::StoreCellText(int, int, const char*) { return true; }

// Titles and cells.

bool CPGridData::HasColumnHeaders() { return false; }
CString CPGridData::GetColumnTitle(int) { return ""; }
bool CPGridData::IsCellEditable(int, int) { return true; }
int CPGridData::GetCellType(int, int) { return 1; }

// The longest input of a cell by the value class its type names.
int CPGridData::GetCellMaxLength(int row, int col) {
  switch (GetCellType(row, col) & 0x1F) {
    case 2: case 4: return 14;
    case 6: return 10;
    case 7: return 8;
    case 8: case 9: case 10: case 11: case 12: case 13: case 14: case 19: return 23;
    case 16: case 17: return 13;
    default: return -1;
  }
}

bool CPGridData::IsVScrollBarAlways() { return true; }
bool CPGridData::IsHScrollBarAlways() { return true; }
bool CPGridData::GetCellHorzAlign(int, int, int&) { return false; }
bool CPGridData::GetCellVertAlign(int, int, int&) { return false; }
int CPGridData::GetColumnTitleAlign(int) { return 0; }
bool CPGridData::AreTitlesBold() { return false; }
bool CPGridData::IsCurrentTitleBold() { return false; }
bool CPGridData::WrapsColumnTitles() { return true; }
void CPGridData::OnColumnTitleDoubleClick(int) {}
bool CPGridData::HasRowHeaders() { return false; }
CString CPGridData::GetRowTitle(int) { return ""; }
int CPGridData::GetRowHeaderWidth() { return 5; }
int CPGridData::GetRowTitleAlign(int) { return 0; }
bool CPGridData::IsCellBold(int, int) { return false; }
bool CPGridData::IsCellItalic(int, int) { return false; }
bool CPGridData::IsCellWrapped(int, int) { return true; }
void CPGridData::OnCellContextMenu(int, int) {}
bool CPGridData::AllowsColumnResize() { return GetColumnSizing() != 0 && GetColumnSizing() != 1; }

void CPGridData::AddColumnWidthItems(int) {
  CRButtonMenu* menu = GetRightButtonMenu();
  if (!menu || !grid_ || !GetOwnerWindow()) return;
  menu->AddSeparator();
  menu->AddItem(LoadResString(IDS_RESET_WIDTHS), ID_GRID_RESET_WIDTHS, HasStoredWidths(), grid_);
}

bool CPGridData::OnCellButton(int, int, int) { return false; }
bool CPGridData::ShowsTitleTip(int, int) { return true; }

CString CPGridData::GetTitleTipText(int row, int col, uint8_t& noTip, uint8_t&) {
  noTip = 0;
  if (row >= kNoTipRow - 100 && col == kNoTipCol) return "";
  return GetCellText(row, col);
}

// Rows, scroll bars and lines.

bool CPGridData::FitsRowHeights() { return false; }
bool CPGridData::IsRowFitSuspended() { return false; }
bool CPGridData::HidesVScrollBar() { return false; }
bool CPGridData::HidesHScrollBar() { return false; }
int CPGridData::GetFrozenColCount() { return 0; }
int CPGridData::GetFrozenRowCount() { return 0; }
bool CPGridData::LocksTopRow() { return false; }
bool CPGridData::ShowsVerticalLines() { return true; }
bool CPGridData::ShowsHorizontalLines() { return true; }

// Colours.

COLORREF CPGridData::GetCellTextColor(int row, int col) {
  if (insideTextColor) return 0;
  CFlagGuard guard(insideTextColor);
  COLORREF textFocus = 0, readOnlyFocus = 0, editableFocus = 0, textNoFocus = 0, backNoFocus = 0;
  if (!GetCurrentRowColors(textFocus, readOnlyFocus, editableFocus, textNoFocus, backNoFocus) || !IsCurrentRow(row))
    return 0;
  if (!grid_ || !grid_->HasFocus()) return textNoFocus;
  int curRow = -1, curCol = -1;
  if (GetMappedCurrentCell(curRow, curCol) && curRow == row && curCol == col) {
    CGridControl* control = grid_->GetCurrentCellControl();
    if (control && control->IsActive() && control->GetModify()) return 0;
  }
  return textFocus;
}

COLORREF CPGridData::GetColumnTitleTextColor(int) { return 0; }

COLORREF CPGridData::GetEditableCellColor(int row, int col) {
  if (IsCellMarked(row, col)) return kMarkedCellColor;
  COLORREF colour = GetSysColor(COLOR_WINDOW);
  COLORREF textFocus = 0, readOnlyFocus = 0, editableFocus = 0, textNoFocus = 0, backNoFocus = 0;
  if (GetCurrentRowColors(textFocus, readOnlyFocus, editableFocus, textNoFocus, backNoFocus) && IsCurrentRow(row))
    return HasGridFocus() ? editableFocus : backNoFocus;
  if (alternateShading_ && (row & 1) && colour == RGB(255, 255, 255)) return kAlternateRowColor;
  return colour;
}

COLORREF CPGridData::GetReadOnlyCellColor(int row, int col) {
  if (IsCellMarked(row, col)) return kMarkedCellColor;
  int curRow = -1, curCol = -1;
  if (HasGridFocus() && GetMappedCurrentCell(curRow, curCol) && curRow == row && curCol == col)
    return GetNearestDisplayColor(SchemeColor(kColorFocusTint));
  COLORREF colour = GetSysColor(COLOR_WINDOW);
  COLORREF textFocus = 0, readOnlyFocus = 0, editableFocus = 0, textNoFocus = 0, backNoFocus = 0;
  if (GetCurrentRowColors(textFocus, readOnlyFocus, editableFocus, textNoFocus, backNoFocus) && IsCurrentRow(row))
    return HasGridFocus() ? readOnlyFocus : backNoFocus;
  if (alternateShading_ && (row & 1) && colour == RGB(255, 255, 255)) return kAlternateRowColor;
  return colour;
}

COLORREF CPGridData::GetGridLineColor() { return RGB(192, 192, 192); }
COLORREF CPGridData::GetBackgroundColor() { return RGB(192, 192, 192); }
COLORREF CPGridData::GetColumnTitleColor(int) { return GetBackgroundColor(); }
COLORREF CPGridData::GetRowTitleColor(int) { return GetBackgroundColor(); }
bool CPGridData::Uses3DTitles() { return true; }
bool CPGridData::NotifiesRowChange() { return false; }
bool CPGridData::GetCurrentRowColors(COLORREF&, COLORREF&, COLORREF&, COLORREF&, COLORREF&) { return false; }

bool CPGridData::IsCurrentRow(int row) { return grid_ && CurrentDataRow() == row; }

bool CPGridData::GetMappedCurrentCell(int& row, int& col) {
  if (!GetCurrentCell(row, col)) return false;
  if (rowMapper_) row = rowMapper_->MapToInnerRow(row);
  return true;
}

int CPGridData::CurrentDataRow() {
  int row = -1, col = -1;
  if (!grid_) return -1;
  grid_->GetCurrentCell(row, col);
  return row;
}

void CPGridData::RedrawRow(int row) {
  for (int col = 0; col <= GetColCount(); ++col) grid_->InvalidateCell(row + 1, col);
}

void CPGridData::OnCurrentCellMoved(int oldRow, int oldCol, int newRow, int) {
  if (!grid_) return;
  COLORREF textFocus = 0, readOnlyFocus = 0, editableFocus = 0, textNoFocus = 0, backNoFocus = 0;
  const bool rowChanged = oldRow != newRow;
  if (GetCurrentRowColors(textFocus, readOnlyFocus, editableFocus, textNoFocus, backNoFocus) && rowChanged) {
    RedrawRow(oldRow);
    RedrawRow(newRow);
  } else {
    grid_->InvalidateCell(oldRow + 1, oldCol + 1);
  }
  if (NotifiesRowChange() && rowChanged) {
    grid_->SendToOwner(PWM_CHANGED, 1);
    grid_->SendToOwner(PWM_COMMITTED, 1);
  }
}

// Keyboard moves.

int CPGridData::SkipsReadOnlyCells() { return 1; }
bool CPGridData::CanMoveCurrentCell(UINT, int, int, int, int) { return true; }
bool CPGridData::MovesOnUpDown(CWnd*, UINT, UINT, UINT) { return false; }
bool CPGridData::MovesOnLeftRight(CWnd*, UINT, UINT, UINT) { return false; }

bool CPGridData::OnGridKey(CWnd*, UINT message, UINT key, UINT, UINT) {
  if (message == WM_KEYDOWN && (key == VK_RETURN || key == VK_TAB)) CommitCurrentCell();
  return false;
}

bool CPGridData::AcceptsTypedChar(int, int, UINT) { return true; }

void CPGridData::OnRowsRefreshed(int, int) {}

bool CPGridData::UsesKitFirstCellMove() { return false; }

// Row heights, editing and cell controls.

int CPGridData::GetRowHeight(int) { return -1; }
int CPGridData::GetRowHeightPercent() { return 100; }
int CPGridData::GetFirstFitRow() { return 0; }
int CPGridData::GetFitColumnCount() { return GetColCount(); }
int CPGridData::AlwaysEditable() { return 0; }
int CPGridData::IsCellAlwaysEditable(int, int) { return AlwaysEditable(); }
void CPGridData::OnCellChangeQuery(int, int) {}
int CPGridData::GetCellActivation(int, int) { return GetActivation(); }
int CPGridData::GetActivation() { return kGridActivateOnEnter; }
int CPGridData::GetCellControlId(int, int) { return 608; }
int CPGridData::GetTitleControlId(int, int) { return 730; }
CString CPGridData::GetChoiceList(int, int) { return ""; }
int CPGridData::GetComboMaxDropWidth(int, int) { return -1; }
bool CPGridData::CentresCheckBoxes(int, int) { return centreCheckBoxes; }

bool CPGridData::IsCellMarked(int row, int col) {
  if (!checkHandler_ || !grid_) return false;
  CString text;
  if (checkHandler_->FindErrorText(grid_->GetControlId(), row, col, text)) return true;
  return checkHandler_->MarksWarnings() && checkHandler_->FindWarningText(grid_->GetControlId(), row, col, text);
}

// Printing questions and hooks.

bool CPGridData::PrintsColumnTitles() { return false; }
CString CPGridData::GetCornerTitle() { return ""; }
int CPGridData::GetCornerAlign() { return 0; }

void CPGridData::OnGridActivated(bool activated) {
  COLORREF textFocus = 0, readOnlyFocus = 0, editableFocus = 0, textNoFocus = 0, backNoFocus = 0;
  if (!grid_) return;
  const int current = CurrentDataRow();
  if (GetCurrentRowColors(textFocus, readOnlyFocus, editableFocus, textNoFocus, backNoFocus) && current >= 0)
    RedrawRow(current);
  if (!activated) return;
  CGridControl* control = grid_->GetCurrentCellControl();
  if (control && control->IsActive()) return;
  int row = 0, col = 0;
  const bool valid = grid_->CGridWnd::GetCurrentCell(&row, &col) != FALSE;
  if (GetCellActivation(row - 1, col - 1) != kGridActivateOnEnter) return;
  row = std::min(std::max(row, 1), GetRowCount());
  col = std::min(std::max(col, 1), GetColCount());
  if (!grid_->SetCurrentCellFlags(row, col, kGridMoveUser)) {
    grid_->CGridWnd::MoveCurrentCell(kGridMoveRight);
    grid_->CGridWnd::GetCurrentCell(&row, &col);
  }
  control = grid_->GetCurrentCellControl();
  if (valid && control && GetCellActivation(row - 1, col - 1) == kGridActivateOnEnter && control->CanStartEditing())
    control->SetActive(TRUE);
}

int CPGridData::QueryCellStore(int, int, int, int, int) { return 0; }
CString CPGridData::GetCellTextCopy(int row, int col) { return GetCellText(row, col); }

bool CPGridData::ClearRowEdited() {
  rowEdited_ = 0;
  return true;
}

bool CPGridData::GetCellHint(int, int, int, CString& text) {
  text.Empty();
  return false;
}

bool CPGridData::CanActivateCellControl(int, int) { return true; }
bool CPGridData::OnColumnTitleClick(int, int&) { return true; }

CString CPGridData::GetColumnMark(int col) {
  if (col != markedColumn_ || col < 0) return "";
  return markIsFilter_ ? " (f)" : " (s)";
}

bool CPGridData::GetCoveredCells(int gridRow, int gridCol, CGridRange& range) {
  if (!grid_) {
    range = CGridRange{gridRow, gridCol, gridRow, gridCol};
    return true;
  }
  return grid_->CGridWnd::GetCoveredCells(gridRow, gridCol, range) != FALSE;
}

CGridCellStyle& CPGridData::ApplyCellStyle(CGridCellStyle& style, int row, int col) {
  const int length = GetCellMaxLength(row, col);
  if (length != -1) style.maxLength = length;
  style.wrapText = IsCellWrapped(row, col);
  return style;
}

// Mouse.

bool CPGridData::OnCellLeftClick(int, int, int, int) { return false; }
bool CPGridData::OnCellDoubleClick(int, int) { return false; }
bool CPGridData::OnCellRightClick(int, int, int, int) { return false; }
bool CPGridData::OnCellRightDoubleClick(int, int) { return false; }
bool CPGridData::OnCellModified(int, int) { return false; }
void CPGridData::OnClickOutsideCells(UINT, CPoint&) {}
bool CPGridData::AcceptsTitleClicks() { return true; }
void CPGridData::DeleteRow(int) {}
void CPGridData::InsertRow(int, bool) {}

// Search.

bool CPGridData::IsColumnSearchable(int, int) { return false; }

// The rows after the current one are tested first, wrapping to row 0, the current row last; leading blanks and
// letter case do not count.
CString CPGridData::FindRowByPrefix(const char* text, int col) {
  if (!grid_ || !text || !*text) return "";
  const int rows = GetRowCount();
  const int length = int(strlen(text));
  int current = 0, currentCol = 0;
  grid_->CGridWnd::GetCurrentCell(&current, &currentCol);
  if (current > rows) current = 0;
  for (int n = 0; n < rows; ++n) {
    const int row = (current + n) % rows;  // current is the kit's row: the data row after the current one
    CString cell = GetCellText(row, col);
    cell.TrimLeft(' ');
    if (cell.GetLength() < length) continue;
    if (CompareNoCase(cell.Left(length), text) != 0) continue;
    grid_->SetCurrentCellFlags(row + 1, col + 1, kGridMoveUser | 0x30);
    return cell;
  }
  return "";
}

// Print fonts.

double CPGridData::GetPrintScale() { return 1.5; }
CString CPGridData::GetPrintFontNameCopy() { return GetPrintFontName(); }
int CPGridData::GetPrintFontSizeCopy() { return GetPrintFontSize(); }
CString CPGridData::GetPrintFontName() { return "Arial"; }
int CPGridData::GetPrintFontSize() { return 7; }

// Through the attached grid.

bool CPGridData::GetCurrentCell(int& row, int& col) {
  row = col = -1;
  return grid_ && grid_->GetCurrentCell(row, col);
}

bool CPGridData::SetCurrentCell(int row, int col) { return grid_ && grid_->SetCurrentCell(row, col); }
bool CPGridData::SetCurrentCellProgrammatic(int row, int col) {
  return grid_ && grid_->SetCurrentCellProgrammatic(row, col);
}
bool CPGridData::CommitCurrentCell() { return !grid_ || grid_->CommitCurrentCell(); }

bool CPGridData::IsCurrentCell(int row, int col) {
  int curRow = -1, curCol = -1;
  return GetCurrentCell(curRow, curCol) && curRow == row && curCol == col;
}

bool CPGridData::IsCurrentRowIndex(int row) {
  int curRow = -1, curCol = -1;
  return GetCurrentCell(curRow, curCol) && curRow == row;
}

bool CPGridData::IsCurrentColumn(int col) {
  int curRow = -1, curCol = -1;
  return GetCurrentCell(curRow, curCol) && curCol == col;
}

bool CPGridData::CanGotoFirstRow() {
  int row = -1, col = -1;
  const bool has = GetCurrentCell(row, col);
  return GetRowCount() > 0 && (!has || row > 0);
}

bool CPGridData::CanGotoLastRow() {
  int row = -1, col = -1;
  const bool has = GetCurrentCell(row, col);
  return GetRowCount() > 0 && (!has || row != GetRowCount() - 1);
}

bool CPGridData::CanGotoNextRow() {
  int row = -1, col = -1;
  return GetCurrentCell(row, col) && row >= 0 && row < GetRowCount() - 1;
}

bool CPGridData::CanGotoPreviousRow() {
  int row = -1, col = -1;
  return GetCurrentCell(row, col) && row > 0 && GetRowCount() > 0;
}

namespace {

int ColumnOrZero(int col) { return col < 0 ? 0 : col; }

}  // namespace

bool CPGridData::GotoFirstRow() {
  if (!grid_ || !CanGotoFirstRow()) return false;
  int row = -1, col = -1;
  GetCurrentCell(row, col);
  SetCurrentCell(0, ColumnOrZero(col));
  return true;
}

bool CPGridData::GotoLastRow() {
  if (!grid_ || !CanGotoLastRow()) return false;
  int row = -1, col = -1;
  GetCurrentCell(row, col);
  SetCurrentCell(GetRowCount() - 1, ColumnOrZero(col));
  return true;
}

bool CPGridData::GotoNextRow() {
  if (!grid_ || !CanGotoNextRow()) return false;
  int row = -1, col = -1;
  GetCurrentCell(row, col);
  SetCurrentCell(row + 1, col);
  return true;
}

bool CPGridData::GotoPreviousRow() {
  if (!grid_ || !CanGotoPreviousRow()) return false;
  int row = -1, col = -1;
  GetCurrentCell(row, col);
  SetCurrentCell(row - 1, col);
  return true;
}

void CPGridData::InvalidateGrid() {
  if (grid_ && grid_->m_hWnd) grid_->Invalidate(FALSE);
}

bool CPGridData::HasGridFocus() { return grid_ && grid_->m_hWnd && grid_->HasFocus(); }

CWnd* CPGridData::GetOwnerWindow() { return grid_ ? grid_->GetOwnerWnd() : nullptr; }

CPDialog* CPGridData::GetOwnerDialog() {
  CWnd* owner = GetOwnerWindow();
  return owner && owner->IsKindOf(RUNTIME_CLASS(CPDialog)) ? static_cast<CPDialog*>(owner) : nullptr;
}

int CPGridData::GetColumnWidthOfWindow(int width) {
  if (!grid_ || !grid_->m_hWnd) return 0;
  CRect outer;
  grid_->GetWindowRect(&outer);
  return outer.Width() > 0 ? MulDiv(width, 100, outer.Width()) : 0;
}
