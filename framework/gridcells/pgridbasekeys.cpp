// The grid base's keyboard and mouse: undo and revert, F4 and Escape, moves that leave the grid at its edges for
// the neighbouring dialog controls, paste into the current cell and double clicks.

#include "framework/controls/ctrlmessages.h"
#include "framework/gridcells/pgridbase.h"
#include "platform/grid/gridcontrol.h"
#include "platform/ui/input.h"

namespace {

bool IsCtrlDown() { return (GetKeyState(int(VK_CONTROL)) & 0x8000) != 0; }

}  // namespace

BOOL CPGridBase::Revert() {
  CGridControl* control = GetCurrentCellControl();
  if (!control || !control->IsActive() || !control->GetModify()) return FALSE;
  control->Refresh();
  return TRUE;
}

BOOL CPGridBase::ProcessKeys(CWnd* sender, UINT message, UINT key, UINT repeat, UINT flags) {
  const bool undoKey = (message == WM_SYSKEYDOWN && key == VK_BACK) ||
                       (message == WM_KEYDOWN && key == 'Z' && IsCtrlDown());
  if (undoKey) {
    Revert();
    return TRUE;
  }
  if (message == WM_KEYDOWN && key == VK_F4 && sender == this) {
    CGridControl* control = GetCurrentCellControl();
    int row = 0, col = 0;
    if (control && !control->IsActive() && control->CanStartEditing() && GetCurrentCell(&row, &col)) {
      control->SetActive(TRUE);
      InvalidateCell(row, col);
    }
    return TRUE;
  }
  const BOOL handled = CGridWnd::ProcessKeys(sender, message, key, repeat, flags);
  if (message == WM_KEYDOWN && key == VK_ESCAPE && handled && GetOwnerWnd())
    GetOwnerWnd()->PostMessage(WM_COMMAND, IDCANCEL, LPARAM(reinterpret_cast<intptr_t>(m_hWnd)));
  return handled;
}

// The focus may sit in a cell window inside the grid, so the neighbour is found from the grid itself.
void CPGridBase::FocusNeighbour(bool previous) {
  CWnd* owner = GetOwnerWnd();
  CWnd* next = owner ? owner->GetNextDlgTabItem(this, previous) : nullptr;
  if (next && next != this) owner->SendMessage(WM_NEXTDLGCTL, WPARAM(reinterpret_cast<intptr_t>(next->m_hWnd)), TRUE);
}

// The kit's single steps; at the left and right edges the current cell wraps to the neighbouring row, or the
// focus leaves the grid for the previous or next dialog control.
BOOL CPGridBase::MoveCurrentCell(int direction, int count) {
  if (CGridWnd::MoveCurrentCell(direction, count)) return TRUE;
  int row = 0, col = 0;
  if (count != 1 || !GetCurrentCell(&row, &col)) return FALSE;
  if (direction == kGridMoveLeft) {
    if (row > GetTopRow()) {
      CGridWnd::MoveCurrentCell(kGridMoveLastCol);
      return CGridWnd::MoveCurrentCell(kGridMoveUp);
    }
    if (!GetOwnerWnd()) return FALSE;
    CGridWnd::MoveCurrentCell(kGridMoveTopLeft);
    FocusNeighbour(true);
    return FALSE;
  }
  if (direction == kGridMoveRight) {
    if (row < QueryRowCount()) {
      CGridWnd::MoveCurrentCell(kGridMoveFirstCol);
      return CGridWnd::MoveCurrentCell(kGridMoveDown);
    }
    if (!GetOwnerWnd()) return FALSE;
    CGridWnd::MoveCurrentCell(kGridMoveTopLeft);
    FocusNeighbour(false);
    return FALSE;
  }
  return FALSE;
}

BOOL CPGridBase::PasteText(const char* text) {
  CGridControl* control = GetCurrentCellControl();
  if (control && control->IsActive()) control->Paste(text);
  return TRUE;
}

// A double click on a column title goes to the title's operation; a double click on a cell to which the cell's
// control does not react is reported to the dialog.
BOOL CPGridBase::OnLButtonDblClkRowCol(int row, int col, UINT, CPoint) {
  if (row == 0) {
    OnColumnHeaderDoubleClick(col - 1);
    return TRUE;
  }
  if (GetOwnerWnd()) GetOwnerWnd()->PostMessage(PWM_GRID_DBLCLK, WPARAM(GetControlId()), 0);
  return TRUE;
}
