// The grid window's keyboard and mouse: keys through the model first, keyboard moves that pass over read-only and
// refused cells and leave the grid at its edges, presses on titles, clicks and double clicks (also a second click
// into an open cell edit), right clicks, border drags within the model's bounds, title tips and the search that
// a typed letter starts.

#include <algorithm>

#include "framework/gridwindows/pgrid.h"
#include "framework/dialogs/pdialog.h"
#include "framework/lists/listheaderdlg.h"
#include "framework/lists/listsearchbase.h"
#include "framework/gridwindows/pgriddata.h"
#include "framework/values/textutil.h"
#include "platform/base/clock.h"
#include "platform/grid/gridcontrol.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/window.h"

namespace {

constexpr int kTipMargin = 2;
constexpr int kDragLineGap = 7;

}  // namespace

// Keys.

BOOL CPGrid::ProcessKeys(CWnd* sender, UINT message, UINT key, UINT repeat, UINT flags) {
  if (message == WM_KEYDOWN && key == VK_RETURN && IsTypedCharRefused('\r')) return PressOwnersDefaultButton();
  if (message == WM_CHAR && sender == this && key >= 32 && IsTypedCharRefused(key)) return TRUE;
  rememberedKey_ = key;
  BOOL handled = TRUE;
  if (!data_ || !data_->OnGridKey(sender, message, key, repeat, flags))
    handled = CPGridBase::ProcessKeys(sender, message, key, repeat, flags);
  rememberedKey_ = 0;
  if (!handled && message == WM_KEYDOWN && key == VK_ESCAPE && sender == this) return CancelOwnersDialog();
  return handled;
}

// As the dialog manager does for a control that does not want Escape, once the grid has no edit to undo: the
// grid's dialog ends as with its cancel button. A page in a view is no dialog to end.
bool CPGrid::CancelOwnersDialog() {
  auto* dialog = dynamic_cast<CPDialog*>(GetOwnerWnd());
  if (!dialog || !dialog->m_hWnd || !dialog->IsTopLevelDialog()) return false;
  dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(reinterpret_cast<intptr_t>(m_hWnd)));
  return true;
}

bool CPGrid::IsTypedCharRefused(UINT ch) {
  int row = 0, col = 0;
  if (!data_ || !GetCurrentCell(row, col)) return false;
  const CGridControl* control = GetCurrentCellControl();
  if (control && control->IsActive() && control->GetModify()) return false;
  return !data_->AcceptsTypedChar(row, col, ch);
}

// As the dialog manager does for a control that does not want Enter: the default button of the grid's dialog, or
// of the dialog it is a page of when it has none itself. Without a default button the key is only swallowed.
bool CPGrid::PressOwnersDefaultButton() {
  CWnd* owner = GetOwnerWnd();
  for (HWND dialog = owner ? owner->m_hWnd : nullptr; dialog; dialog = ::GetParent(dialog)) {
    const LRESULT answer = ::SendMessage(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(DWORD(answer)) != DC_HASDEFID) {
      if (!(::GetWindowLong(dialog, GWL_STYLE) & WS_CHILD)) break;
      continue;
    }
    const int id = LOWORD(DWORD(answer));
    const HWND button = ::GetDlgItem(dialog, id);
    if (button && ::IsWindowEnabled(button))
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(reinterpret_cast<intptr_t>(button)));
    break;
  }
  return true;
}

BOOL CPGrid::MoveCurrentCell(int direction, int count) {
  if (!data_ || count != 1) return CPGridBase::MoveCurrentCell(direction, count);
  const int savedActivation = Params().activateFlags;
  keyMoveActive_ = 1;
  keyMoveDirection_ = direction;
  const bool moved = KeyMove(direction);
  keyMoveActive_ = 0;
  keyMoveDirection_ = -1;
  Params().activateFlags = savedActivation;
  return moved ? TRUE : FALSE;
}

// Steps from the current cell until the model accepts a cell. The jumps to the first column, the last column and
// the first cell go on to the right (to the left for the last column) when their cell is passed over.
bool CPGrid::KeyMove(int direction) {
  const int rows = GetRowCount(), cols = GetColCount();
  const bool backwards = direction == kGridMoveUp || direction == kGridMoveLeft;
  if (rows == 0 || cols == 0) {
    if (backwards || direction == kGridMoveDown || direction == kGridMoveRight) {
      FocusNeighbour(backwards);
      return false;
    }
  }
  int row = 0, col = 0;
  if (!CGridWnd::GetCurrentCell(&row, &col)) return CGridWnd::MoveCurrentCell(kGridMoveTopLeft) != FALSE;
  const int oldRow = row, oldCol = col;
  int step = direction;
  switch (direction) {
    case kGridMoveFirstCol: col = 0, step = kGridMoveRight; break;
    case kGridMoveLastCol: col = cols + 1, step = kGridMoveLeft; break;
    case kGridMoveTopLeft:
      if (data_->UsesKitFirstCellMove()) step = -1;
      else row = 1, col = 0, step = kGridMoveRight;
      break;
    case kGridMoveUp: case kGridMoveLeft: case kGridMoveDown: case kGridMoveRight: break;
    default: step = -1;
  }
  if (step == -1) {
    const BOOL moved = CGridWnd::MoveCurrentCell(direction);
    data_->OnCurrentCellMoved(oldRow - 1, oldCol - 1, oldRow - 1, oldCol - 1);
    return moved != FALSE;
  }
  for (int guard = (rows + 2) * (cols + 2) + 2; guard > 0; --guard) {
    CGridRange covered;
    if (step == kGridMoveRight && GetCoveredCells(row, col, covered)) col = covered.right;
    switch (step) {
      case kGridMoveUp: if (row > 0) --row; break;
      case kGridMoveLeft: if (col > 0) --col; break;
      case kGridMoveDown: ++row; break;
      default: ++col; break;
    }
    if (CanSelectCell(row, col)) {
      if (data_->SkipsReadOnlyCells() && !data_->IsCellEditable(row - 1, col - 1)) continue;
      if (!data_->CanMoveCurrentCell(rememberedKey_, oldRow - 1, oldCol - 1, row - 1, col - 1)) continue;
      Params().activateFlags = data_->GetCellActivation(row - 1, col - 1);
      return SetCurrentCellFlags(row, col, kGridMoveUser);
    }
    if (step == kGridMoveLeft && row > 1) {
      col = cols + 1, --row;
      continue;
    }
    if (step == kGridMoveRight && row < rows) {
      col = 0, ++row;
      continue;
    }
    if ((step == kGridMoveLeft || step == kGridMoveRight) && GetOwnerWnd()) {
      CGridWnd::MoveCurrentCell(kGridMoveTopLeft);
      FocusNeighbour(step == kGridMoveLeft);
    }
    return false;
  }
  return false;
}

// Mouse presses.

bool CPGrid::OnGridLeftPress(UINT flags, CPoint point) {
  if (!data_) return false;
  int row = 0, col = 0;
  int hit = HitTest(point, &row, &col);
  if (hit == kGridHitColBorder) dragStartWidth_ = GetColWidth(col);
  if (hit == kGridHitCell && (row == 0 || col == 0) && !data_->AcceptsTitleClicks()) hit = kGridHitNone;
  if (hit == kGridHitNone) {
    CPoint moved = point;
    data_->OnClickOutsideCells(flags, moved);
    if (moved == point) return false;
    CPGridBase::WindowProc(WM_LBUTTONDOWN, flags, MAKELPARAM(moved.x, moved.y));
    return true;
  }
  if (hit != kGridHitCell) return false;
  if (row == 0 && col >= 1 && col <= GetColCount()) {
    OnTitleClick(col - 1);
    return true;
  }
  if (row < 1 || col < 1) return false;
  lastClick_ = LastClick{row, col, GetTickCount()};
  Params().activateFlags = data_->GetCellActivation(row - 1, col - 1);
  return data_->OnCellLeftClick(row - 1, col - 1, point.x, point.y);
}

void CPGrid::OnTitleClick(int col) {
  int row = -1, current = -1;
  GetCurrentCell(row, current);
  StoreCurrentCell();
  if (data_->OnColumnTitleClick(col, row)) SetCurrentCell(row, current);
  StoreCurrentCell();
  FitRows();
  Redraw();
}

// A second click into the open edit of the cell clicked last, within the double-click time, is a double click.
void CPGrid::OnEditCellClicked(int gridRow, int gridCol) {
  if (gridRow != lastClick_.row || gridCol != lastClick_.col) return;
  if (DWORD(GetTickCount() - lastClick_.tick) >= GetDoubleClickTime()) return;
  OnLButtonDblClkRowCol(lastClick_.row, lastClick_.col, 0, CPoint(0, 0));
}

BOOL CPGrid::OnLButtonDblClkRowCol(int row, int col, UINT flags, CPoint point) {
  if (data_ && row >= 1 && col >= 1 && data_->OnCellDoubleClick(row - 1, col - 1)) return TRUE;
  return CPGridBase::OnLButtonDblClkRowCol(row, col, flags, point);
}

BOOL CPGrid::OnRButtonClickedRowCol(int row, int col, UINT flags, CPoint point) {
  if (data_ && row == 0 && !data_->AllowsColumnResize()) return TRUE;
  if (data_ && row >= 1 && col >= 1 && data_->OnCellRightClick(row - 1, col - 1, point.x, point.y)) return TRUE;
  return CPGridBase::OnRButtonClickedRowCol(row, col, flags, point);
}

// Border drags.

int CPGrid::ClampTrackedWidth(int col, int width) {
  width = CPGridBase::ClampTrackedWidth(col, width);
  if (!data_) return width;
  if (data_->GetColumnMinPixels(col) != -1) width = std::max(width, data_->GetColumnMinPixels(col));
  if (data_->GetColumnMaxPixels(col) != -1) width = std::min(width, data_->GetColumnMaxPixels(col));
  if (!data_->AllowsDragPastColumns() && m_hWnd) {
    CRect client;
    GetClientRect(&client);
    const int left = GetCellRect(0, col).left;
    width = std::max(std::min(width, client.right - kDragLineGap - left), Params().smallestColWidth);
  }
  return width;
}

// The model takes the new width while the kit still has the old one, so that a neighbour can give the difference.
void CPGrid::OnTrackColWidthEnd(int col, int width) {
  if (!data_) {
    CPGridBase::OnTrackColWidthEnd(col, width);
    return;
  }
  const BOOL wasLocked = LockUpdate(TRUE);
  if (dragStartWidth_ >= 0) SetColWidth(col, col, dragStartWidth_);
  data_->OnColumnWidthChanged(col - 1, width);
  SetColWidth(col, col, width);
  LockUpdate(wasLocked);
  dragStartWidth_ = -1;
  CPGridBase::OnTrackColWidthEnd(col, width);
  data_->OnColumnResized(col, width);
  data_->ApplyColumnWidths();
}

// Title tips.

void CPGrid::NoTitleTip() {
  uint8_t noTip = 0, keepTip = 0;
  if (data_) data_->GetTitleTipText(kNoTipRow, kNoTipCol, noTip, keepTip);
}

void CPGrid::OnTitleTipMouse(UINT flags, CPoint point) {
  if (!data_ || ::GetCapture() == m_hWnd) return;
  int row = 0, col = 0;
  const bool overCell = HitTest(point, &row, &col) == kGridHitCell && row >= 1 && col >= 1;
  if (overCell && col > GetColCount()) return;
  const UINT buttonsAndKeys = UINT(MK_LBUTTON | MK_RBUTTON | MK_SHIFT | MK_CONTROL);
  const CRect cell = overCell ? GetCellRect(row, col) : CRect();
  CRect hot = cell;
  hot.OffsetRect(kTipMargin, -kTipMargin);
  if ((flags & buttonsAndKeys) || !overCell || (IsCurrentCell(row, col) && !data_->IsCellEditable(row - 1, col - 1)) ||
      GetCellControl(row - 1, col - 1) == kGridCheckCtrl || !data_->ShowsTitleTip(row - 1, col - 1) ||
      !hot.PtInRect(point)) {
    NoTitleTip();
    return;
  }
  CRect tip = cell;
  if (CWnd* parent = GetParent()) {
    CRect parentClient;
    parent->GetClientRect(&parentClient);
    parent->ClientToScreen(&parentClient);
    ScreenToClient(&parentClient);
    tip.right = std::min(tip.right, parentClient.right);
  }
  CreateCellFont(row, col);
  uint8_t noTip = 0, keepTip = 0;
  const CString text = data_->GetTitleTipText(row - 1, col - 1, noTip, keepTip);
  if (!noTip && titleTip_.m_hWnd) titleTip_.Show(tip, text, 0, false);
}

// Search.

bool CPGrid::FilterCellChar(int row, int col, const RECT& rect, UINT ch) {
  if (ch >= 32 && IsTypedCharRefused(ch)) return true;
  return OnSearchChar(row + 1, col + 1, rect, ch);
}

bool CPGrid::OnSearchChar(int gridRow, int gridCol, const RECT& cellRect, UINT ch) {
  if (!data_ || !IsListSearchChar(ch) || !data_->IsColumnSearchable(gridRow - 1, gridCol - 1)) return false;
  CRect at;
  GetClientRect(&at);
  at.left = cellRect.left;
  at.right = cellRect.right;
  ClientToScreen(&at);
  CString title;
  GetColumnTitle(title, gridCol - 1);
  return OpenSearchPopup(at.TopLeft(), StripMnemonics(title), ch, gridCol - 1);
}

bool CPGrid::OpenSearchPopup(CPoint at, const CString& title, UINT firstChar, int col) {
  auto popup = std::make_unique<CListHeaderDlg>();
  if (!popup->Show(GetParent(), this, col, at, title, static_cast<char>(firstChar))) return false;
  popup.release();  // the open popup owns itself
  return true;
}
