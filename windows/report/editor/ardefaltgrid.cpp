#include "windows/report/editor/ardefaltgrid.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "closing/report/editordata/arctrl.h"
#include "framework/controls/ctrlmessages.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/dialogs/pdialog2.h"
#include "framework/gridwindows/pgridcombo2.h"
#include "framework/values/tokens.h"
#include "platform/appfw/gdiobj.h"
#include "platform/ui/controls.h"
#include "platform/ui/styles.h"

namespace {

constexpr int kDefAltComboEditInset = 1;
constexpr int kDefAltYearWidth = 100;
constexpr int kDefAltKindWidth = 120;
constexpr int kDefAltWidthWidth = 70;
// The three fixed columns, their borders and the row-header column's hidden line.
constexpr int kDefAltFixedWidths = 291;
constexpr int kDefAltExtraRowHeight = 6;
constexpr const char* kDefAltColumnTitles[] = {"Kolumnrubrik", "År", "Typ", "Bredd(%)"};
constexpr const char* kDefAltInsertItem = "&Skjut in rad ...\tCtrl+Ins";
constexpr const char* kDefAltDeleteItem = "&Ta bort rad ...\tCtrl+Del";

}  // namespace

CGridDialogComboAr::CGridDialogComboAr(CArGrid* grid, int controlId)
    : CGridDialogCombo(grid, controlId, kDefAltComboEditInset), argrid_(grid) {}

CGridDialogComboAr::~CGridDialogComboAr() = default;

void CGridDialogComboAr::Register(CArGrid* grid, int controlId) {
  grid->RegisterControl(controlId, std::make_unique<CGridDialogComboAr>(grid, controlId));
}

// A chosen row "#name#\ttext" shows its first column.
void CGridDialogComboAr::FormatText(CString& out, int, const char* rowText) { out = GetTokenStr(rowText, 0, "\t"); }

bool CGridDialogComboAr::HandleKey(UINT key, UINT repeat, UINT flags) {
  if (key != VK_TAB) return false;
  return argrid_ && argrid_->ProcessKeys(this, WM_KEYDOWN, key, repeat, flags) == TRUE;
}

void CGridDialogComboAr::Refresh() {
  CGridDialogCombo::Refresh();
  SetText(CellStyle().value);
  SetModify(FALSE);
}

bool CGridDialogComboAr::MayChangeCell() {
  return argrid_ && !argrid_->IsReadOnly() && argrid_->SendToDialog(PWM_QUERY_CHANGE) != 0;
}

LRESULT CGridDialogComboAr::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Typing makes the control active, so that the cell stores what was typed.
  if (message == WM_COMMAND && GetEdit() && reinterpret_cast<HWND>(lParam) == GetEdit()->m_hWnd &&
      HIWORD(DWORD(wParam)) == EN_CHANGE && !GetEdit()->IsSettingText())
    SetActive(TRUE);
  return CGridDialogCombo::WindowProc(message, wParam, lParam);
}

CArDefAltGrid::CArDefAltGrid(const std::vector<CArColumnPart>* columns, CPDialog2* dialog, int controlId)
    : CArGrid(dialog, controlId) {
  LoadDefinitions(columns);
}

CArDefAltGrid::~CArDefAltGrid() = default;

void CArDefAltGrid::LoadDefinitions(const std::vector<CArColumnPart>* columns) {
  rows_.Load(columns ? *columns : std::vector<CArColumnPart>());
}

void CArDefAltGrid::SetupControls() {
  if (!InitGrid()) return;
  CGridDialogComboAr::Register(this, kArGridHeadingComboCtrl);
  SetDefaultRowHeight(GetDefaultRowHeight() + kDefAltExtraRowHeight);
  CPGridCombo2* kinds = CPGridCombo2::MakeOn(this, nullptr, kArGridKindComboCtrl, true, false);
  CPGridCombo2* years = CPGridCombo2::MakeOn(this, nullptr, kArGridYearComboCtrl, true, false);
  if (kinds && kinds->m_hWnd)
    for (int token = 0; token < 8; ++token) kinds->AddString(GetTokenStr(kArColumnKindNames, token, "\t"));
  if (years && years->m_hWnd)
    for (const char* label : kArColumnYearLabels) years->AddString(label);
  initialised_ = true;
  UpdateScrollbars();
  Redraw();
}

CString CArDefAltGrid::GetColumnTitle(int col) {
  return col >= 0 && col < int(std::size(kDefAltColumnTitles)) ? CString(kDefAltColumnTitles[col]) : CString();
}

int CArDefAltGrid::GetCellControlId(int, int col) {
  switch (col) {
    case CArDefAltRows::kColumnHeading: return kArGridHeadingComboCtrl;
    case CArDefAltRows::kColumnYear: return kArGridYearComboCtrl;
    case CArDefAltRows::kColumnKind: return kArGridKindComboCtrl;
    default: return kArGridEditCtrl;
  }
}

void CArDefAltGrid::LayoutColumns() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  const BOOL wasLocked = LockUpdate(TRUE);
  SetColWidth(2, 2, kDefAltYearWidth);
  SetColWidth(3, 3, kDefAltKindWidth);
  SetColWidth(4, 4, kDefAltWidthWidth);
  SetColWidth(1, 1, std::max(client.Width() - kDefAltFixedWidths, 20));
  LockUpdate(wasLocked);
  Redraw();
}

int CArDefAltGrid::SetColumnCount(int count) {
  const int result = rows_.SetColumnCount(count);
  int row = 0, col = 0;
  GetCurrentCell(&row, &col);
  if (col == 1 && result > 0) {
    if (CGridControl* control = GetCurrentCellControl()) control->Refresh();
  }
  UpdateScrollbars();
  if (row > result) SetCurrentCell(result, std::max(col, 1), kGridMoveByProgram);
  Redraw();
  if (m_hWnd) Invalidate();
  return result;
}

void CArDefAltGrid::OnInsertRow() {
  int row = 0, col = 0;
  GetCurrentCell(&row, &col);
  rows_.InsertRow(row > 0 ? row - 1 : rows_.GetActiveCount());
  AfterRowCountChange(row);
}

void CArDefAltGrid::OnDeleteRow() {
  int row = 0, col = 0;
  GetCurrentCell(&row, &col);
  if (!rows_.DeleteRow(row > 0 ? row - 1 : rows_.GetActiveCount() - 1)) return;
  AfterRowCountChange(std::max(row - 1, 1));
}

void CArDefAltGrid::AfterRowCountChange(int currentRow) {
  if (!m_hWnd) return;
  int row = 0, col = 0;
  GetCurrentCell(&row, &col);
  UpdateScrollbars();
  if (currentRow > 0 && rows_.GetActiveCount() > 0)
    SetCurrentCell(std::min(currentRow, rows_.GetActiveCount()), std::max(col, 1), kGridMoveByProgram);
  // The current cell may stay where it was while another column moved into its row: its control shows the new one.
  if (CGridControl* control = GetCurrentCellControl()) control->Refresh();
  Redraw();
  Invalidate();
  // The dialog's column count follows the rows.
  if (CWnd* dialog = GetParent()) {
    if (dialog->GetDlgItem(IDC_ARDEFALT_COLUMN_COUNT)) {
      CString count;
      count.Format("%d", rows_.GetActiveCount());
      dialog->SetDlgItemText(IDC_ARDEFALT_COLUMN_COUNT, count);
    }
  }
}

void CArDefAltGrid::AddRowMenuItems() {
  CRButtonMenu* menu = CRButtonMenu::Current();
  if (!menu) return;
  menu->AddItem(kDefAltInsertItem, ID_ARDEFALT_INSERT_ROW, true, this);
  menu->AddItem(kDefAltDeleteItem, ID_ARDEFALT_DELETE_ROW, true, this);
}

BOOL CArDefAltGrid::OnRButtonClickedRowCol(int, int, UINT, CPoint point) {
  if (!CRButtonMenu::Begin(this, point.x, point.y)) return FALSE;
  AddRowMenuItems();
  CRButtonMenu::Current()->Track();
  return TRUE;
}

LRESULT CArDefAltGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == PWM_COLLECT_MENU) {
    AddRowMenuItems();
    return 0;
  }
  if (message == WM_COMMAND && lParam == 0) {
    switch (LOWORD(DWORD(wParam))) {
      case ID_ARDEFALT_INSERT_ROW: OnInsertRow(); return 0;
      case ID_ARDEFALT_DELETE_ROW: OnDeleteRow(); return 0;
      default: break;
    }
  }
  return CArGrid::WindowProc(message, wParam, lParam);
}
