#include "framework/gridwindows/griddialogcombo.h"

#include "framework/controls/ctrlmessages.h"
#include "framework/gridwindows/pgrid.h"
#include "framework/gridwindows/pgriddata.h"
#include "platform/appfw/gdiobj.h"
#include "platform/ui/controls.h"
#include "platform/ui/styles.h"

#include <algorithm>

namespace {
constexpr int kGridButtonWidth = 15;
// What the edit leaves free at the right besides its inset: the button overlaps its last pixels.
constexpr int kGridEditRightGap = 10;
}

CGridDialogCombo::CGridDialogCombo(CPGrid* grid, int controlId, CObject* data)
    : CGridStatic(grid), grid_(grid), controlId_(controlId) {
  SetOwnerAndData(grid, controlId, data);
  CreateCombo(grid, controlId);
}

CGridDialogCombo::CGridDialogCombo(CGridWnd* core, int controlId, int editInset)
    : CGridStatic(core), controlId_(controlId), editInset_(editInset) {
  SetOwnerAndData(core, controlId, nullptr);
  CreateCombo(core, controlId);
}

void CGridDialogCombo::CreateCombo(CGridWnd* core, int controlId) {
  SetButtonWidth(kGridButtonWidth);
  if (!core || !core->m_hWnd) return;
  if (!EnsureDialogComboClass() || !CWnd::CreateEx(0, kDialogComboClass, "", WS_CHILD | WS_TABSTOP, 0, 0, 0, 0, core->m_hWnd,
                      reinterpret_cast<HMENU>(intptr_t(controlId))))
    return;
  CreateEditPart(CRect(editInset_, 1, editInset_, 1));
}

// The edit fills the combo up to the button, inset from the left and by a pixel at top and bottom.
void CGridDialogCombo::PlaceEdit(int width, int height) {
  if (GetEdit() && GetEdit()->m_hWnd)
    GetEdit()->MoveWindow(editInset_, 1, std::max(0, width - editInset_ - kGridEditRightGap), std::max(0, height - 2));
}

CGridDialogCombo::~CGridDialogCombo() = default;

void CGridDialogCombo::RegisterFor(CPGrid* grid) {
  CPGridData* data = grid->GetData();
  CObject* dateData = data ? data->GetDropDownData(-1, -1) : nullptr;
  grid->RegisterControl(kGridDialogComboCtrl, std::make_unique<CGridDialogCombo>(grid, kGridDialogComboCtrl, nullptr));
  grid->RegisterControl(kGridDateComboCtrl, std::make_unique<CGridDialogCombo>(grid, kGridDateComboCtrl, dateData));
  CObject* bigListData = data ? data->GetBigListData() : nullptr;
  grid->RegisterControl(kGridBigListComboCtrl,
                        std::make_unique<CGridDialogCombo>(grid, kGridBigListComboCtrl, bigListData));
}

bool CGridDialogCombo::CurrentCell(int& row, int& col) {
  row = Row() - 1;
  col = Col() - 1;
  return grid_ && grid_->GetData();
}

bool CGridDialogCombo::IsReadOnly() {
  int row = 0, col = 0;
  return CurrentCell(row, col) && grid_->GetData()->IsCellComboReadOnly(controlId_, row, col);
}

CWnd* CGridDialogCombo::ProtocolOwner() { return Grid() ? Grid()->GetParent() : nullptr; }

CFont* CGridDialogCombo::GetOwnerFont() {
  CWnd* parent = ProtocolOwner();
  return parent ? CFont::FromHandle(HFONT(parent->SendMessage(WM_GETFONT))) : nullptr;
}

void CGridDialogCombo::FormatText(CString& out, int id, const char* rowText) {
  int row = 0, col = 0;
  if (CurrentCell(row, col) && grid_->GetData()->FormatCellComboText(controlId_, row, col, rowText, out)) return;
  CPDialogCombo::FormatText(out, id, rowText);
}

void CGridDialogCombo::OnDropDownClosed(bool) {
  int row = 0, col = 0;
  if (CurrentCell(row, col)) grid_->GetData()->OnCellComboClosed(controlId_, row, col);
}

// The keys that move between cells go to the grid; Down stays with the combo.
bool CGridDialogCombo::HandleKey(UINT key, UINT repeat, UINT flags) {
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
      // The edit asks only with its caret at that end of the text: the grid's own rule, which leaves these keys
      // to a cell's editor, does not apply, and the current cell moves.
      return Grid() && Grid()->MoveCurrentCell(key == VK_LEFT ? kGridMoveLeft : kGridMoveRight);
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_UP:
      return Grid() && Grid()->ProcessKeys(this, WM_KEYDOWN, key, repeat, flags) == 1;
    default:
      return false;
  }
}

void CGridDialogCombo::Init(int row, int col, bool byProgram) {
  CGridStatic::Init(row, col, byProgram);
  SetActive(FALSE);
  SetText("");
  const CGridCellStyle style = CellStyle();
  SetText(style.value);
  if (GetEdit() && m_hWnd) {
    int dataRow = 0, dataCol = 0;
    CurrentCell(dataRow, dataCol);
    if (grid_ && grid_->GetData()) GetEdit()->SendMessage(EM_LIMITTEXT, WPARAM(std::max(0, grid_->GetData()->GetCellMaxLength(dataRow, dataCol))));
  }
  if (!byProgram && (Grid()->Params().activateFlags & kGridActivateOnEnter) && CanStartEditing()) {
    SetActive(TRUE);
    if (GetEdit() && GetEdit()->m_hWnd) GetEdit()->SetFocus();
  }
  SetModify(FALSE);
}

void CGridDialogCombo::SetActive(BOOL active) {
  CGridStatic::SetActive(active);
  if (active && m_hWnd && Grid() && !IsWindowVisible()) Grid()->UpdateActiveWindow();
}

void CGridDialogCombo::Draw(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style) {
  if (!IsCurrentCell(row, col) || !IsActive() || !m_hWnd) {
    CGridStatic::Draw(dc, rect, row, col, style);
    return;
  }
  CRect client;
  GetClientRect(&client);
  PlaceEdit(client.Width(), client.Height());
}

void CGridDialogCombo::Hide() {
  if (!m_hWnd || !IsWindowVisible()) return;
  const BOOL wasLocked = Grid()->LockUpdate(TRUE);
  MoveWindow(0, 0, 0, 0, FALSE);
  ShowWindow(SW_HIDE);
  Grid()->LockUpdate(wasLocked);
}

BOOL CGridDialogCombo::Store() {
  if (IsReadOnly()) {
    SetText(CellStyle().value);
    SetModify(FALSE);
    return TRUE;
  }
  SetActive(FALSE);
  if (!GetModify()) return TRUE;
  SetModify(FALSE);
  CString text;
  GetText(text);
  const int rows = Grid()->QueryRowCount();
  const BOOL stored = Grid()->StoreValue(row_, col_, text);
  if (Grid()->QueryRowCount() != rows) Grid()->Invalidate();
  return stored;
}

// A click on the current cell whose editor has not started (the cell was made current by the program) starts it:
// the click then reaches the shown combo, not a hidden one.
BOOL CGridDialogCombo::OnCellLButtonDown(int, int, UINT flags, CPoint point) {
  if (!m_hWnd) return FALSE;
  if (!IsActive() && CanStartEditing()) SetActive(TRUE);
  CPoint local = point;
  Grid()->ClientToScreen(&local);
  ScreenToClient(&local);
  SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(local.x, local.y));
  return TRUE;
}

LRESULT CGridDialogCombo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == PWM_QUERY_CHANGE) return MayChangeCell() ? 1 : 0;
  // The key that started editing from the grid is sent to the combo: typed into the edit, it takes the place of the
  // cell's text, as typing over a cell does.
  if (message == WM_CHAR && GetEdit() && GetEdit()->m_hWnd) {
    GetEdit()->SendMessage(EM_SETSEL, 0, -1);
    return GetEdit()->SendMessage(WM_CHAR, wParam, lParam);
  }
  if (message == WM_COMMAND && GetEdit() && reinterpret_cast<HWND>(lParam) == GetEdit()->m_hWnd &&
      HIWORD(DWORD(wParam)) == EN_CHANGE && !GetEdit()->IsSettingText() && !IsReadOnly()) {
    SetModify(TRUE);
    NotifyModified();
  }
  if (message == WM_SIZE) PlaceEdit(int(LOWORD(lParam)), int(HIWORD(lParam)));
  return CPDialogCombo::WindowProc(message, wParam, lParam);
}

// The edit may change the value of an editable cell that the model does not hold read-only.
bool CGridDialogCombo::MayChangeCell() {
  int row = 0, col = 0;
  return CurrentCell(row, col) && !grid_->IsCellReadOnly(row, col) && !IsReadOnly();
}
