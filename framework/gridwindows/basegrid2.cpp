/*
 * Makes a kit grid behave like one control of a dialog. Keys come through ProcessKeys and cell
 * moves through MoveCurrentCell, which ends in LeaveGrid when a sideways step has no cell left to
 * go to. The owner given to AttachToDialog receives the cancel command, the focus change and the
 * click notice; until it is set, these are left out.
 */
#include "framework/gridwindows/basegrid2.h"

#include "framework/controls/ctrlmessages.h"
#include "platform/grid/gridcontrol.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"

namespace {
constexpr UINT kVkF4 = 0x73;
}  // namespace

// Just notes the two values; the dialog is not owned and must outlive its use here.
void CBaseGrid2::AttachToDialog(CWnd* dialog, int controlId) {
  owner_ = dialog;
  controlId_ = controlId;
}

void CBaseGrid2::SetupFonts() {
  CGridFontInfo font;
  font.faceName = "MS Sans Serif";
  font.pointSize = 8;
  font.weight = 400;
  font.pitchAndFamily = 0x20;  // swiss
  // The hook works on the local font, so its changes have to be made before the copy into the
  // standard style below.
  AdjustFont(font);
  StandardStyle().font = font;
}

BOOL CBaseGrid2::ProcessKeys(CWnd* sender, UINT message, UINT key, UINT repeat, UINT flags) {
  // Escape from a cell control has another sender and takes the plain kit path at the end, so
  // leaving an edit does not close the dialog.
  if (message == WM_KEYDOWN && key == VK_ESCAPE && sender == this) {
    const BOOL handled = CGridWnd::ProcessKeys(sender, message, key, repeat, flags);
    // The dialog may destroy the grid during this call; afterwards only a local is read.
    if (handled && owner_) owner_->SendMessage(WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(m_hWnd));
    return handled;
  }
  if (message == WM_KEYDOWN && key == kVkF4) {
    int row = 0, col = 0;
    CGridControl* control = GetCurrentCellControl();
    if (GetCurrentCell(&row, &col) && control && !control->IsActive() && CanActivateControl(row, col)) {
      control->SetActive(TRUE);
      InvalidateCell(row, col);
    }
    // F4 counts as used even when no control could be activated.
    return TRUE;
  }
  return CGridWnd::ProcessKeys(sender, message, key, repeat, flags);
}

BOOL CBaseGrid2::MoveCurrentCell(int direction, int count) {
  int row = 0, col = 0;
  const bool stepwise = direction >= kGridMoveUp && direction <= kGridMoveRight;
  if (count != 1 || !stepwise || !GetCurrentCell(&row, &col)) return CGridWnd::MoveCurrentCell(direction, count);
  int toRow = row, toCol = col;
  if (direction == kGridMoveUp) toRow = row > 0 ? row - 1 : 0;
  if (direction == kGridMoveLeft) toCol = col > 0 ? col - 1 : 0;
  if (direction == kGridMoveDown) ++toRow;
  if (direction == kGridMoveRight) ++toCol;
  // An allowed target needs no special care. What follows deals with steps into a header or past
  // the last cell.
  if (CanSelectCell(toRow, toCol)) return CGridWnd::MoveCurrentCell(direction, count);
  if (direction == kGridMoveLeft) {
    // From the first column of row 5 this goes to the last column, then up to row 4. If the first
    // move fails, the second is not tried.
    if (row > GetTopRow()) return CGridWnd::MoveCurrentCell(kGridMoveLastCol) && CGridWnd::MoveCurrentCell(kGridMoveUp);
    LeaveGrid(true);
    return TRUE;
  }
  if (direction == kGridMoveRight) {
    if (row < QueryRowCount())
      return CGridWnd::MoveCurrentCell(kGridMoveFirstCol) && CGridWnd::MoveCurrentCell(kGridMoveDown);
    LeaveGrid(false);
    return TRUE;
  }
  return CGridWnd::MoveCurrentCell(direction, count);
}

void CBaseGrid2::LeaveGrid(bool backwards) {
  if (!owner_) return;
  // Done before the focus goes, so the grid is entered at its first cell next time.
  CGridWnd::MoveCurrentCell(kGridMoveTopLeft);
  owner_->SendMessage(WM_NEXTDLGCTL, backwards ? 1 : 0, 0);
}

BOOL CBaseGrid2::OnLButtonClickedRowCol(int, int, UINT, CPoint) {
  if (!owner_) return FALSE;
  // Posted, so the grid finishes with the click before the dialog reacts.
  return ::PostMessage(owner_->GetSafeHwnd(), PWM_GRID2_CLICKED, WPARAM(controlId_), 0);
}

BOOL CBaseGrid2::OnLButtonDblClkRowCol(int row, int col, UINT flags, CPoint point) {
  if (row == 0) return FALSE;  // the column titles take no double click
  return CGridWnd::OnLButtonDblClkRowCol(row, col, flags, point);
}

LRESULT CBaseGrid2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A cell control asks whether its value may change: the dialog decides, and hears of a refusal to beep.
  if (message == PWM_QUERY_CHANGE || message == PWM_CHANGE_REFUSED)
    return ::SendMessage(::GetParent(m_hWnd), message, wParam, 0);
  return CGridWnd::WindowProc(message, wParam, lParam);
}
