/*
 * Connects the kit's grid to a table described by virtual operations. Attach takes the window,
 * creates the cell controls and applies the settings. After that the kit pulls each cell through
 * GetStyleRowCol and hands edits back through StoreStyleRowCol, which passes them to StoreCellText
 * and informs the owner. No cell text is kept here, and kit rows and columns become data
 * coordinates by subtracting one.
 */
#include "framework/gridwindows/basegrid3.h"

#include <memory>

#include "framework/controls/ctrlmessages.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/gridcells/pgridcheckbutton.h"
#include "framework/gridwindows/pgridedit2.h"
#include "framework/gridwindows/pgridcombo2.h"
#include "platform/grid/editcell.h"

bool CBaseGrid3::Attach(CWnd* dialog, int controlId) {
  AttachToDialog(dialog, controlId);
  columnTracking = 1;
  controlsCreated_ = false;
  edit_ = nullptr;
  combo_ = listCombo_ = nullptr;
  checkBox_ = nullptr;
  // An existing window is kept as it is. On failure no controls are made and controlsCreated_
  // stays false, so ApplySettings does nothing.
  if (!m_hWnd && !SubclassGrid(UINT(controlId), dialog)) return false;
  CreateCellControls();
  controlsCreated_ = true;
  ApplySettings();
  return true;
}

void CBaseGrid3::CreateCellControls() {
  auto edit = std::make_unique<CPGridEdit2>(this);
  edit->CreateCell(kGrid2EditCtrl);
  // The plain pointer is taken before the move, which empties the unique_ptr and gives the control
  // away.
  edit_ = edit.get();
  RegisterControl(kGrid2EditCtrl, std::move(edit));
  combo_ = CPGridCombo2::MakeOn(this, this, kGrid2ComboCtrl, false, true);
  auto checkBox = std::make_unique<CPGridCheckButton>(this);
  checkBox_ = checkBox.get();
  RegisterControl(kGrid2CheckBoxCtrl, std::move(checkBox));
  listCombo_ = CPGridCombo2::MakeOn(this, this, kGrid2ComboListCtrl, true, false);
}

void CBaseGrid3::ApplySettings() {
  if (!controlsCreated_) return;
  LockUpdate(TRUE);
  CGridParams& params = Params();
  params.activateFlags = GetActivateCellFlags();
  params.autoColumnLetters = false;
  params.autoRowNumbers = false;
  // A nonzero value leaves the kit's tracking mode as it stands.
  if (columnTracking == 0) params.colTracking = kGridTrackNone;
  params.background = 0xFFFFFF;
  params.gridLineColor = GetGridLineColor();
  // The font has to be set before LayoutColumns and UpdateRowHeights, which fit sizes to the text.
  SetupFonts();
  params.vScrollMode = KeepVerticalScrollBar() ? kGridScrollAlways : kGridScrollWhenNeeded;
  // Hiding wins over keeping when a derived grid answers true to both.
  params.hScrollMode = HideHorizontalScrollBar() ? kGridScrollNone
                       : KeepHorizontalScrollBar() ? kGridScrollAlways
                                                   : kGridScrollWhenNeeded;
  HideCols(0, 0, !ShowRowHeaders());
  HideRows(0, 0, !ShowColumnHeaders());
  LayoutColumns();
  if (m_hWnd) UpdateRowHeights();
  LockUpdate(FALSE);
  Redraw();
}

void CBaseGrid3::LayoutColumns() {
  const int cols = GetColCount();
  if (cols < 1) return;
  LockUpdate(TRUE);
  ResizeColWidthsToFit(CGridRange{0, ShowRowHeaders() ? 0 : 1, GetRowCount(), cols});
  CRect client;
  GetClientRect(&client);
  int others = 0;
  for (int col = 2; col <= cols; ++col) others += GetColWidth(col);
  // The first column takes the room that the others leave: a client width of 400 with 250 in the
  // others gives 149. It is widened from 100 to 149 but stays at 180 if its text needs that.
  const int first = client.Width() - others - 1;
  if (GetColWidth(1) < first) SetColWidth(1, 1, first);
  LockUpdate(FALSE);
  Redraw();
}

int CBaseGrid3::GetCellTypeFlags(int row, int col) {
  // Joins the type with one of two flags: type 1 gives 1025 when writable and 2049 when read-only.
  return (IsCellReadOnly(row, col) ? 2048 : 1024) | GetCellType(row, col);
}

BOOL CBaseGrid3::GetStyleRowCol(int row, int col, CGridCellStyle& style, int mode) {
  if (mode == kGridStyleChanges) return TRUE;
  // Tested before column 0, so with titles shown the corner cell asks for the title of column -1;
  // overrides must cope with that.
  if (row == 0) {
    if (!ShowColumnHeaders()) return FALSE;
    style.value = GetColumnTitle(col - 1);
    style.horzAlign = GetColumnTitleAlignment(col - 1);
    style.font.weight = BoldHeaders() ? 700 : 400;
    return TRUE;
  }
  if (col == 0) return FALSE;
  const int r = row - 1, c = col - 1;
  const bool readOnly = IsCellReadOnly(r, c);
  style.value = GetCellText(r, c);
  style.horzAlign = GetHorizontalAlignment(r, c);
  style.vertAlign = GetVerticalAlignment(r, c);
  style.font.weight = IsCellBold(r, c) ? 700 : 400;
  style.font.italic = IsCellItalic(r, c);
  style.controlId = GetCellControl(r, c);
  const bool combo = style.controlId == kGrid2ComboCtrl || style.controlId == kGrid2ComboListCtrl;
  // Just the current cell asks for its choices, which spares the derived grid building lists while
  // other cells are drawn.
  if (combo && IsCurrentCell(row, col)) style.choiceList = GetChoiceList(r, c);
  if (readOnly || IsReadOnly()) {
    style.readOnly = true;
    if (DisableReadOnlyCells()) style.enabled = false;
  }
  // These two settings belong to the whole grid, yet they are refreshed with every data cell asked
  // for.
  Params().verticalLines = ShowVerticalLines();
  Params().horizontalLines = ShowHorizontalLines();
  style.interior = readOnly ? GetReadOnlyCellColor(r, c) : GetCellColor(r, c);
  style.textColor = GetCellTextColor(r, c);
  // Comes last, so a derived grid can overrule anything set above.
  CustomizeCellStyle(style, r, c);
  return TRUE;
}

BOOL CBaseGrid3::StoreStyleRowCol(int row, int col, const CGridCellStyle& style, int mode, bool baseStyle) {
  // Removals, headers and base styles are turned down, and neither the table nor the owner hears
  // of them.
  if (mode == kGridStyleRemove || row == 0 || col == 0 || baseStyle) return FALSE;
  // Stored before the messages, so an owner that reads the table in its handler finds the new
  // text.
  StoreCellText(row - 1, col - 1, style.value);
  if (CWnd* owner = GetOwnerDialog()) {
    owner->SendMessage(PWM_CHANGED, WPARAM(GetControlId()), reinterpret_cast<LPARAM>(m_hWnd));
    owner->SendMessage(PWM_COMMITTED, WPARAM(GetControlId()), reinterpret_cast<LPARAM>(m_hWnd));
  }
  OnCellStored(row, col);
  return TRUE;
}

// Reports an edit still in progress: the owner gets the change notice without the commit notice,
// and nothing is stored yet.
void CBaseGrid3::OnModifyCell(int, int) {
  if (CWnd* owner = GetOwnerDialog())
    owner->SendMessage(PWM_CHANGED, WPARAM(GetControlId()), reinterpret_cast<LPARAM>(m_hWnd));
}

void CBaseGrid3::OnCellStored(int, int) { UpdateRowHeights(); }

int CBaseGrid3::UpdateRowHeights() {
  if (!AutoRowHeights()) return 0;
  LockUpdate(TRUE);
  // Starts at row and column 0, so titles count in the fit as well.
  ResizeRowHeightsToFit(CGridRange{0, 0, GetRowCount(), GetColCount()});
  LockUpdate(FALSE);
  Redraw();
  return 1;
}

int CBaseGrid3::OnCellRightClick(int row, int col, int x, int y) {
  CRButtonMenu* menu = CRButtonMenu::Begin(this, x, y);
  if (!menu) return 1;
  AddCellMenuItems(row, col);
  // Asked after the items are added, so an override can decide by what the menu holds.
  if (ShowCellMenu()) menu->Track();
  return 1;
}

BOOL CBaseGrid3::OnRButtonClickedRowCol(int row, int col, UINT, CPoint point) {
  // A click on a header arrives as -1, which overrides of the menu operations must expect.
  OnCellRightClick(row - 1, col - 1, point.x, point.y);
  return TRUE;
}
