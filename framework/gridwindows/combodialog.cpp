// The drop-down base and the list drop-down of template 902.

#include "framework/gridwindows/combodialog.h"

#include <algorithm>

#include "framework/controls/ctrlmessages.h"
#include "framework/gridwindows/combodialogdata.h"
#include "framework/gridwindows/dialogcombo.h"
#include "framework/lists/listcolumn.h"
#include "framework/gridwindows/pgrid.h"
#include "framework/lists/plistheader.h"
#include "framework/values/tokens.h"
#include "platform/appfw/waitcursor.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/rect.h"
#include "platform/ui/screen.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/styles.h"

namespace {

// Set by EndOfLife just before the object is deleted. Code still running further up the stack
// tests it instead of a member, which would be freed memory by then. It is shared by every
// drop-down, so the constructor and NotifyOwner clear it before relying on it.
bool droppedDownDestroyed = false;
// Stops a nested Close, for instance from the focus change that destroying the window causes. It
// lives outside the object because Close resets it after DestroyWindow may already have deleted
// the dialog.
bool closeRunning = false;
// Keeps CommitCurrentRow from running inside itself when a selection change or an owner's handler
// leads back to it. Being outside the object, it can be reset even if the dialog was deleted
// meanwhile.
bool commitRunning = false;

// The info text, button and check box have no WS_VISIBLE; PrepareParts shows and places those the
// combo asks for, so their positions here matter only for left edge and size.
const DialogItemTemplate kItems[] = {
    {WC_LISTBOX, "", kComboListId, 0, 7, 223, 82,
     WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT},
    {WC_STATIC, "Namn\tSign", kComboHeaderId, 0, 0, 67, 8, WS_VISIBLE},
    {WC_STATIC, "", kComboInfoTextId, 4, 93, 216, 36, 0},
    {WC_BUTTON, "Ny ...", kComboNewButtonId, 5, 138, 56, 14, WS_TABSTOP},
    {WC_BUTTON, "Fäll ut automatiskt", kComboAutoCheckId, 5, 160, 119, 10, WS_TABSTOP | BS_AUTOCHECKBOX},
};
const DialogTemplate kTemplate{int(kComboDialogTemplate), WS_POPUP | WS_BORDER | DS_SETFONT, 0, 0, 0, 224, 171, "",
                               "MS Sans Serif", 8, kItems};
const CDialogTemplateRegistration kRegistration("Fjolmar2012", kTemplate);

// A COLORREF keeps blue in its highest colour byte, so this is dark blue.
constexpr COLORREF kHotRowColor = 0x800000;
constexpr int kPartGap = 4;

}  // namespace

// --- base ---

CPBaseComboDialog::CPBaseComboDialog(UINT templateId, CWnd* owner, CObject* data)
    : CPDialog2(templateId, owner), data_(data) {
  droppedDownDestroyed = false;
}

// The open drop-down is cleared only if it is this one, so a newer one that has taken its place
// stays registered.
CPBaseComboDialog::~CPBaseComboDialog() {
  if (GetOpenDropDown() == this) SetOpenDropDown(nullptr);
}

bool CPBaseComboDialog::WasDestroyed() { return droppedDownDestroyed; }

CPDialogCombo* CPBaseComboDialog::GetCombo() const { return edit_ ? edit_->GetCombo() : nullptr; }

// Close refuses to work while active_ is set, so the flag has to go first.
void CPBaseComboDialog::CloseFromOutside() {
  active_ = false;
  Close(false, true);
}

// The window handle is kept beside the pointer because EndOfLife can ask Windows whether a handle
// still names a window, which a pointer cannot tell.
void CPBaseComboDialog::Remember(CPDialogComboEdit* edit, const RECT& anchor) {
  edit_ = edit;
  editWindow_ = edit ? edit->m_hWnd : nullptr;
  anchor_ = anchor;
}

// Answers false when a handler destroyed the drop-down while a message was being sent. The caller
// must then return without touching any member. The second message is not sent after such an end,
// and with no owner window the answer is true.
bool CPBaseComboDialog::NotifyOwner(int code, bool withCommit) {
  CPDialogCombo* combo = GetCombo();
  CWnd* owner = combo ? combo->GetOwnerWindow() : nullptr;
  if (!owner) return true;
  const WPARAM wParam = MakeCtrlWParam(code, combo->GetId());
  // Cleared before sending, so that the end of an earlier drop-down is not taken for the end of
  // this one.
  droppedDownDestroyed = false;
  owner->SendMessage(PWM_CHANGED, wParam, LPARAM(combo->m_hWnd));
  if (droppedDownDestroyed) return false;
  if (withCommit) owner->SendMessage(PWM_COMMITTED, wParam, LPARAM(combo->m_hWnd));
  return !droppedDownDestroyed;
}

void CPBaseComboDialog::EndOfLife() {
  if (edit_ && GetOpenDropDown() == this) SetOpenDropDown(nullptr);
  // Focus goes back to the edit only if this window counted as active and the edit still exists
  // and is enabled. Otherwise the user has moved elsewhere and focus is left alone.
  if (active_ && ::IsWindow(editWindow_) && ::IsWindowEnabled(editWindow_)) ::SetFocus(editWindow_);
  droppedDownDestroyed = true;
}

// Prefers the place below the anchor, aligned with its left edge. With a work area ending at x
// 1000, a width of 200 and an anchor at 900, x becomes 800; a window wider than the area starts at
// its left edge. With the area ending at y 700, an anchor from 630 to 650 and a height of 100,
// only 50 remain below, so y is 630 - 100 = 530.
CPoint CPBaseComboDialog::PlaceAtAnchor(const RECT& work, int width, int height) const {
  int x = anchor_.left;
  if (work.right < x + width) x = work.right - width;
  x = std::max(x, int(work.left));
  const int y = work.bottom - anchor_.bottom < height ? anchor_.top - height : anchor_.bottom;
  return {x, y};
}

LRESULT CPBaseComboDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      // Activation changes while the edit is still opening the drop-down say nothing about the
      // user, so active_ keeps its value.
      if (edit_ && edit_->IsOpening()) return 0;
      // During destruction the deactivation message sets active_ to true, which lets EndOfLife
      // return the focus to the edit.
      active_ = LOWORD(DWORD(wParam)) != WA_INACTIVE || destroying_;
      return 0;
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
      return CWnd::DefWindowProc(message, wParam, lParam);  // a click inside must not close this drop-down
    default:
      break;
  }
  return CPDialog2::WindowProc(message, wParam, lParam);
}

// --- the list ---

void CPComboDialogList::ClearHotRow() {
  if (hotRow_ < 0) return;
  hotRow_ = -1;
  if (m_hWnd) Invalidate(TRUE);
}

// Looks one row beyond the visible count, to take in a row that is cut off at the bottom: with top
// 5 and 8 visible, rows 5 to 13 are tried. An empty list makes last -1, so the loop is skipped and
// the answer is -1.
int CPComboDialogList::RowAtPoint(POINT point, RECT* rect) {
  const int top = GetTopIndex();
  const int last = std::min(top + GetVisibleCount(), GetCount() - 1);
  for (int row = top; row <= last; ++row) {
    RECT item{};
    if (GetItemRect(row, &item) == LB_ERR) continue;
    if (::PtInRect(&item, point)) {
      if (rect) *rect = item;
      return row;
    }
  }
  return -1;
}

// The key is read from the selection the list really has afterwards, not from the index asked for,
// and handed to the combo. Selecting a row in code therefore changes the combo's key as well.
void CPComboDialogList::SetCurSel(int index) {
  CPList::SetCurSel(index);
  if (!ownerDialog_ || !ownerDialog_->GetCombo()) return;
  CString key;
  GetItemDataText(key, GetCurSel());
  ownerDialog_->GetCombo()->SetKeyText(key);
}

void CPComboDialogList::DrawItemText(const DRAWITEMSTRUCT& item, int column, const RECT& rect) {
  if (hotRow_ < 0 || int(item.itemID) != hotRow_) return CPList::DrawItemText(item, column, rect);
  const HFONT current = HFONT(::GetCurrentObject(item.hDC, OBJ_FONT));
  LOGFONTA look{};
  // Without a readable font the row is drawn plainly.
  if (!current || !::GetObjectA(HGDIOBJ(current), sizeof look, &look)) return CPList::DrawItemText(item, column, rect);
  look.lfUnderline = TRUE;
  const HFONT underlined = ::CreateFontIndirectA(&look);
  // The previous font is kept so it can be selected back before the underlined one is deleted; a
  // GDI font must not be deleted while a device context uses it.
  const HGDIOBJ oldFont = ::SelectObject(item.hDC, HGDIOBJ(underlined));
  const COLORREF oldColor = ::GetTextColor(item.hDC);
  // The selected row keeps its own text colour, which has to stand out against the selection
  // background, and gets only the underline.
  if (hotRow_ != GetCurSel()) ::SetTextColor(item.hDC, kHotRowColor);
  CPList::DrawItemText(item, column, rect);
  ::SetTextColor(item.hDC, oldColor);
  ::SelectObject(item.hDC, oldFont);
  ::DeleteObject(HGDIOBJ(underlined));
}

void CPComboDialogList::OnMouseMove(UINT buttons, POINT point) {
  // The hot row stays put while a left or right button is held, and the list is repainted only
  // when the row changes.
  if (!(buttons & (MK_LBUTTON | MK_RBUTTON))) {
    RECT rect{};
    const int row = RowAtPoint(point, &rect);
    if (row != hotRow_) {
      hotRow_ = row;
      Invalidate(TRUE);
    }
  }
  // With the capture the list still gets the move that leaves it. That move releases the capture
  // and clears the hot row, so no row stays underlined after the mouse has gone.
  if (!::GetCapture()) ::SetCapture(m_hWnd);
  CRect client;
  GetClientRect(&client);
  if (!client.PtInRect(point) && ::GetCapture() == m_hWnd) {
    ::ReleaseCapture();
    ClearHotRow();
  }
}

void CPComboDialogList::OnKillFocus(HWND newWindow) {
  // A null window means that no window of this thread received the focus, as when the user
  // switches to another program. Focus moving to a known window does not close the drop-down here.
  if (!ownerDialog_ || newWindow) return;
  ownerDialog_->SetActive(false);
  ownerDialog_->Close(false, false);
}

LRESULT CPComboDialogList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      // Copied to a local because the base handler can lead to a commit, and an owner reacting to
      // it may destroy the dialog together with this list.
      CPComboDialog* owner = ownerDialog_;
      CPList::WindowProc(message, wParam, lParam);
      if (owner && !CPBaseComboDialog::WasDestroyed()) {
        // The press itself accepts the row. active_ must be cleared first, or Close would refuse.
        owner->SetActive(false);
        owner->Close(true, true);
      }
      return 0;
    }
    // The press has already done the work, so the release is swallowed. Swallowing WM_CHAR keeps
    // the list box from jumping to a row by its first letter.
    case WM_LBUTTONUP:
    case WM_CHAR:
      return 0;
    case WM_MOUSEMOVE: {
      OnMouseMove(UINT(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      break;
    }
    case WM_KILLFOCUS: {
      const LRESULT result = CPList::WindowProc(message, wParam, lParam);
      // Comes after the base handler because it may destroy the list; only the local result is
      // used afterwards.
      OnKillFocus(reinterpret_cast<HWND>(wParam));
      return result;
    }
    default:
      break;
  }
  return CPList::WindowProc(message, wParam, lParam);
}

// --- the list drop-down ---

CPComboDialog::CPComboDialog(CWnd* owner, CObject* data) : CPBaseComboDialog(kComboDialogTemplate, owner, data) {
  OnConstructed();
}

CPComboDialog::CPComboDialog(UINT templateId, CWnd* owner, CObject* data)
    : CPBaseComboDialog(templateId, owner, data) {
  OnConstructed();
}

CPComboDialog::~CPComboDialog() = default;

// Null when there is no data object or it is of another class, so callers test it before use.
CPComboDialogData* CPComboDialog::ComboData() const { return DYNAMIC_DOWNCAST(CPComboDialogData, data_); }

// When true, the current row, its text and its key come from the data object and list_ is not
// asked.
bool CPComboDialog::RowsFromData() const { return ComboData() && !ComboData()->UsesListBox(); }

CPComboDialogList* CPComboDialog::GetList() {
  if (ComboData() && ComboData()->GetOwnList()) return nullptr;
  return &list_;
}

bool CPComboDialog::Show(CWnd* owner, CPDialogComboEdit* edit, const RECT& anchor) {
  // Must precede creation, since OnInitDialog runs during it and already needs the edit and the
  // anchor.
  Remember(edit, anchor);
  if (CPComboDialogData* data = ComboData()) return data->CreateDropDownWindow(this, owner);
  return Create(kComboDialogTemplate, owner) != FALSE;
}

BOOL CPComboDialog::QueryControlEnable(int id, CInt** extra) {
  if (extra) *extra = nullptr;
  CPDialogCombo* combo = GetCombo();
  if (!combo) return FALSE;
  if (id == kComboNewAreaId || id == kComboNewButtonId) return combo->HasNewButton();
  if (id == kComboInfoAreaId || id == kComboInfoTextId) return combo->HasInfoText();
  if (id == kComboAutoAreaId || id == kComboAutoCheckId) return combo->HasAutoDropDownOption();
  return FALSE;
}

// The optional parts under the list: each shown one follows the one above, and the window ends below the last.
void CPComboDialog::PrepareParts(CPDialogCombo* combo) {
  // list_ has no window when the data object filled a list of its own, so the template's list box
  // is measured instead.
  CRect listRect = GetChildRectInParent(list_.m_hWnd ? list_.m_hWnd : ::GetDlgItem(m_hWnd, kComboListId));
  int bottom = listRect.bottom;
  // With a list ending at 100, no info text, a button 20 high and a check box 16 high, the button
  // takes 104 to 124 and the check box 128 to 144. The closing gap then makes bottom 148.
  for (int id : {kComboInfoTextId, kComboNewButtonId, kComboAutoCheckId}) {
    const HWND part = ::GetDlgItem(m_hWnd, id);
    if (!part) continue;
    const bool show = combo && QueryControlEnable(id, nullptr);
    ::ShowWindow(part, show ? SW_SHOW : SW_HIDE);
    if (!show) continue;
    CRect rect = GetChildRectInParent(part);
    if (id == kComboNewButtonId && !combo->newButtonWidth.IsNull()) rect.right = rect.left + int(combo->newButtonWidth);
    rect.OffsetRect(0, bottom + kPartGap - rect.top);
    ::MoveWindow(part, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    bottom = rect.bottom;
  }
  if (bottom != listRect.bottom) bottom += kPartGap;
  CRect window;
  GetWindowRect(&window);
  CRect client;
  GetClientRect(&client);
  // SetWindowPos takes the outer size, so the border is measured and added to the size wanted
  // inside.
  const int frameX = window.Width() - client.Width();
  const int frameY = window.Height() - client.Height();
  SetWindowPos(nullptr, 0, 0, listRect.right + frameX, bottom + 2 + frameY,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!combo) return;
  CString caption;
  combo->GetNewButtonText(caption);
  // An empty caption leaves the template's text on the button.
  if (!caption.IsEmpty()) SetDlgItemText(kComboNewButtonId, caption);
  if (combo->HasInfoText()) {
    combo->GetInfoText(caption);
    SetDlgItemText(kComboInfoTextId, caption);
  }
  if (combo->HasAutoDropDownOption()) {
    autoCheck_.Attach(this, kComboAutoCheckId);
    autoCheck_.SetCheck(combo->IsAutoDropDown() ? 1 : 0);
  }
}

void CPComboDialog::GetWorkArea(RECT& area) {
  MONITORINFO info;
  // The monitor is picked by the anchor's lower right corner, so the drop-down opens on the screen
  // where that corner of the field lies.
  if (GetMonitorInfo(MonitorFromPoint(POINT{anchor_.right, anchor_.bottom}, MONITOR_DEFAULTTONEAREST), &info)) {
    area = info.rcWork;
    return;
  }
  CPBaseComboDialog::GetWorkArea(area);
}

void CPComboDialog::PlaceUnderAnchor() {
  RECT work{};
  GetWorkArea(work);
  CRect rect;
  GetWindowRect(&rect);
  // The window is widened to match the field but never narrowed. Its rectangle is read again
  // because the placement needs the final width.
  if (rect.Width() < anchor_.Width()) {
    SetWindowPos(nullptr, 0, 0, anchor_.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(&rect);
  }
  const CPoint at = PlaceAtAnchor(work, rect.Width(), rect.Height());
  SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPComboDialog::BuildHeader(CPDialogCombo* combo) {
  // A table from the data object goes before the combo's. It is read up to the kColumnDefEnd
  // entry, so it must have one.
  const ColumnDef* table = ComboData() ? ComboData()->GetColumnTable() : nullptr;
  if (!table) table = combo->GetColumnTable();
  CString titles;
  bool anyTitle = false;
  for (int index = 0; table[index].alignment != kColumnDefEnd; ++index) {
    if (!table[index].caption || !*table[index].caption) continue;
    if (index > 0) titles += '\t';
    titles += table[index].caption;
    anyTitle = true;
  }
  CPBaseList* base = ComboData() && ComboData()->GetOwnList() ? ComboData()->GetOwnList() : &list_;
  base->SetHeaderOption(1);
  if (::GetDlgItem(m_hWnd, kComboHeaderId)) {
    // The combo's own header text is used only when no column in the table has a caption.
    if (!anyTitle) combo->GetHeaderText(titles);
    SetDlgItemText(kComboHeaderId, titles);
    base->CreateHeaderInPlaceOf(kComboHeaderId, table, false);
  } else {
    base->CreateHeader(table);
  }
  if (base->GetHeader()) base->ResizeHeaderColumns(-1);
}

void CPComboDialog::ApplyRememberedSort(CPDialogCombo* combo) {
  int column = -1;
  bool descending = false;
  bool known = false;
  CWnd* parent = combo->GetParent();
  // A combo inside a grid serves many cells, so its sort is looked up by grid and current cell; a
  // combo placed directly in a dialog is looked up by its id.
  if (auto* grid = dynamic_cast<CPGrid*>(parent)) {
    int row = -1, col = -1;
    grid->GetCurrentCell(row, col);
    if (auto* dialog = DYNAMIC_DOWNCAST(CPDialog2, grid->GetParent()))
      known = dialog->GetGridComboSort(grid->GetDlgCtrlID(), row, col, &column, &descending);
  } else if (auto* dialog = DYNAMIC_DOWNCAST(CPDialog2, parent)) {
    known = dialog->GetComboSort(combo->GetId(), &column, &descending);
  }
  // Needs the header from BuildHeader, and is skipped when a data object is present or the
  // remembered column no longer exists.
  if (known && !data_ && list_.GetHeader() && list_.GetHeader()->GetColumn(column)) list_.SetSortState(column, descending);
}

BOOL CPComboDialog::OnInitDialog() {
  CPDialog2::OnInitDialog();
  CPDialogCombo* combo = GetCombo();
  if (!ComboData() || !ComboData()->FillOwnList(this)) {
    list_.Attach(this, kComboListId, 0x4600);
    list_.SetOwnerDialog(this);
  }
  // The order matters: the parts settle the size, the size decides the place, and the header and
  // sort are ready before RefreshList fills the rows.
  PrepareParts(combo);
  PlaceUnderAnchor();
  if (combo) {
    BuildHeader(combo);
    ApplyRememberedSort(combo);
  }
  RefreshList();
  // Close sets closeRequested_ when it is called too early to act, and the window is then left
  // hidden. Returning FALSE tells the dialog manager not to set the focus itself.
  if (!closeRequested_) ShowWindow(SW_SHOW);
  return FALSE;
}

void CPComboDialog::RefreshList() {
  if (!edit_) return;
  CWaitCursor wait;  // an owner may take long to fill a big list
  if (ComboData() && ComboData()->GetOwnList()) edit_->ApplyTypedText(nullptr);
  else edit_->ApplyTypedText(&list_);
}

void CPComboDialog::GetCurrentKey(CString& out) {
  // Emptied first, so that no current row gives an empty key.
  out.Empty();
  if (RowsFromData()) {
    const int row = ComboData()->GetCurrentRow();
    if (row >= 0) ComboData()->GetRowKey(out, row);
    return;
  }
  if (list_.m_hWnd) list_.GetItemDataText(out, list_.GetCurSel());
}

// Also drops the hot row when the list box is in use, so asking for the row can cause a repaint.
// The answer is -1 when the list has no window.
int CPComboDialog::CurrentRow() {
  if (RowsFromData()) return ComboData()->GetCurrentRow();
  list_.ClearHotRow();
  return list_.m_hWnd ? list_.GetCurSel() : -1;
}

void CPComboDialog::MoveRow(int step) {
  CPDialogCombo* combo = GetCombo();
  if (!edit_ || !combo) return;
  const bool fromData = RowsFromData();
  const int count = fromData ? ComboData()->GetRowCount() : (list_.m_hWnd ? list_.GetCount() : 0);
  if (count <= 0) return;
  const int current = fromData ? ComboData()->GetCurrentRow() : list_.GetCurSel();
  // With five rows and none current, wrapToLast gives row 4. Without it any step down gives row 0,
  // even a step of 3, which would otherwise land on 2. A step up gives -2, which the clamp turns
  // into 0; from row 3 a step of 10 stops at 4.
  int next = current < 0 && combo->wrapToLast ? count - 1 : current + step;
  if (current < 0 && !combo->wrapToLast && step > 0) next = 0;
  next = std::clamp(next, 0, count - 1);
  if (fromData) ComboData()->SetCurrentRow(next);
  else list_.SetCurSel(next);
  // A list box sends no LBN_SELCHANGE for a selection made in code, so the row is committed here.
  CommitCurrentRow();
}

// Writes the current row's text into the edit and its key into the combo, and only then tells the
// owner, whose handler can thus read the new values. Does nothing when no row is current.
void CPComboDialog::CommitCurrentRow() {
  if (commitRunning) return;
  struct Guard {
    Guard() { commitRunning = true; }
    ~Guard() { commitRunning = false; }
  } guard;
  const int row = CurrentRow();
  if (row < 0 || !edit_) return;
  CString rowText;
  if (RowsFromData()) ComboData()->GetRowText(rowText, row);
  else list_.GetText(row, rowText);
  CPDialogCombo* combo = GetCombo();
  const int column = combo ? combo->GetDisplayColumn(combo->GetId()) : 0;
  CString shown;
  // Column -1 means the edit composes its text from the whole row; any other value picks one
  // tab-separated field.
  if (column == -1) edit_->FormatChosenRow(shown, rowText);
  else shown = GetToken(rowText, column, '\t');
  edit_->WriteTextQuietly(shown);
  if (!combo) return;
  combo->SetChangedFlag(true);
  CString key;
  if (RowsFromData()) ComboData()->GetRowKey(key, row);
  else list_.GetItemDataText(key, row);
  combo->SetKeyText(key);
  // While this is set, Close refuses, so the dialog does not close itself under a running handler.
  // If the owner destroyed it anyway, the flag is not reset, because it went with the object.
  notifying_ = true;
  if (!NotifyOwner(kComboRowCode)) return;
  notifying_ = false;
}

// Answers false when closing is refused. Callers that mean it clear active_ first; a call refused
// only because of opening or notifying is noted in closeRequested_. closeFlag matters only when
// accepting, as OnCancel passes true to the combo itself.
bool CPComboDialog::Close(bool accept, bool closeFlag) {
  if (active_ || opening_ || notifying_) {
    if (!active_) closeRequested_ = true;
    return false;
  }
  if (closeRunning) return true;
  closeRunning = true;
  if (edit_) edit_->ClearAnchor();
  if (accept) AcceptAndClose(closeFlag);
  else OnCancel();
  // The dialog may be deleted by now, so no member may be used from here on.
  closeRunning = false;
  return true;
}

void CPComboDialog::AcceptAndClose(bool closeFlag) {
  // With no current row nothing is committed or reported, but the drop-down still closes.
  if (CurrentRow() >= 0) {
    CommitCurrentRow();
    if (droppedDownDestroyed) return;
    notifying_ = true;
    if (!NotifyOwner(kComboCloseCode)) return;
    notifying_ = false;
  }
  if (CPDialogCombo* combo = GetCombo()) combo->OnDropDownClosed(closeFlag);
  if (m_hWnd) {
    // Set before DestroyWindow so that the deactivation it causes counts as active and the edit
    // gets the focus back.
    destroying_ = true;
    DestroyWindow();
  }
}

void CPComboDialog::OnCancel() {
  // Messages sent below can lead back here; the second call must not notify the owner again.
  if (cancelling_) return;
  cancelling_ = true;
  CPDialogCombo* combo = GetCombo();
  // With nothing selected in the plain list, the combo must not keep the key of an earlier choice.
  if (combo && !data_ && list_.m_hWnd && list_.GetCurSel() < 0) combo->SetKeyText("");
  // PWM_COMMITTED is held back only when the combo is being typed in and asks for that;
  // PWM_CHANGED is sent either way.
  const bool commit = !(combo && combo->IsTyping() && combo->keepCommitOnCancelWhileTyping);
  notifying_ = true;
  const bool alive = NotifyOwner(kComboCloseCode, commit);
  if (!alive) return;  // the owner destroyed the drop-down: nothing of it may be touched
  notifying_ = false;
  if (combo) combo->OnDropDownClosed(true);
  cancelling_ = false;
  if (m_hWnd) {
    destroying_ = true;
    DestroyWindow();
  }
}

void CPComboDialog::OnDestroy() {
  // Covers destruction that did not start in Close, such as the owner window going away.
  destroying_ = true;
  CPDialog2::OnDestroy();
}

LRESULT CPComboDialog::OnCtrlChanged(WPARAM wParam, LPARAM) {
  const int id = LOWORD(DWORD(wParam));
  if (id == kComboListId) CommitCurrentRow();
  if (id == kComboAutoCheckId && GetCombo()) GetCombo()->SetAutoDropDown(autoCheck_.GetCheck() == 1);
  return 0;
}

// The counterpart of ApplyRememberedSort: it reports the new sort under the same grid cell or
// combo id that is used to look it up.
void CPComboDialog::OnHeaderSorted(int column, bool descending) {
  if (ComboData() && ComboData()->GetOwnList()) return;
  CPDialogCombo* combo = GetCombo();
  if (!combo) return;
  if (auto* grid = dynamic_cast<CPGrid*>(combo->GetParent())) {
    int row = -1, col = -1;
    grid->GetCurrentCell(row, col);
    if (auto* dialog = DYNAMIC_DOWNCAST(CPDialog2, grid->GetParent()))
      dialog->OnGridComboSorted(grid->GetDlgCtrlID(), row, col, column, descending);
  } else if (auto* dialog = DYNAMIC_DOWNCAST(CPDialog2, combo->GetParent())) {
    dialog->OnComboSorted(combo->GetId(), column, descending);
  }
}

LRESULT CPComboDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(DWORD(wParam)) == kComboNewButtonId && HIWORD(DWORD(wParam)) == BN_CLICKED) {
        // Fetched before closing, because Close may delete this dialog; afterwards only the local
        // is used.
        CPDialogCombo* combo = GetCombo();
        active_ = false;
        Close(false, false);
        if (combo) combo->OnNewButton();
        return 0;
      }
      break;
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_MOUSEWHEEL: {
      CWnd* target = ComboData() ? ComboData()->GetScrollTarget() : nullptr;
      if (!target) target = &list_;
      if (target->m_hWnd) {
        const bool wheel = message == WM_MOUSEWHEEL;
        // Scroll messages pass on only the low word, the scroll code, and no scroll bar handle,
        // since the sender's bar is not the target's. Wheel messages go on whole.
        target->SendMessage(message, wheel ? wParam : LOWORD(DWORD(wParam)), wheel ? lParam : 0);
      }
      return message == WM_MOUSEWHEEL ? 1 : 0;
    }
    case WM_NOTIFY: {
      const auto* notify = reinterpret_cast<const HeaderSortNotify*>(lParam);
      // The sender and code are checked first, because column and descending exist only in the
      // header's own sort notification.
      if (notify && int(notify->hdr.idFrom) == kComboHeaderId && notify->hdr.code == kHeaderSortCode) {
        OnHeaderSorted(notify->column, notify->descending != 0);
        return 0;
      }
      break;
    }
    default:
      break;
  }
  return CPBaseComboDialog::WindowProc(message, wParam, lParam);
}

void CPComboDialog::PostNcDestroy() {
  // EndOfLife still reads members, so it runs before the delete. As the object deletes itself
  // here, it must have been created with new.
  EndOfLife();
  CPComboDialogData* data = ComboData();
  if (data) data->OnDropDownDestroyed();
  delete this;
}

namespace {

// The row as the owning combo writes a chosen row into its field; the row itself without a combo.
CString WholeRowText(const CPComboDialogList& list, const CString& row) {
  const CPComboDialog* dialog = list.GetOwnerDialog();
  CPDialogComboEdit* edit = dialog ? dialog->GetEdit() : nullptr;
  if (!edit) return row;
  CString whole;
  edit->FormatChosenRow(whole, row);
  return whole;
}

// Compares without regard to case in three ways: a row shown as "AB - Anna" matches the selection
// "AB - Anna", also "AB Anna", and finally a selection that matches one of its tab fields.
bool RowIsTheSelection(const CPComboDialogList& list, const CString& row, const CString& selection) {
  CString whole = WholeRowText(list, row);
  if (whole.CompareNoCase(selection) == 0) return true;
  whole.Replace(" - ", " ");
  return whole.CompareNoCase(selection) == 0 || MatchesTabField(row, selection);
}

}  // namespace

// Rows and keys are paired by their line number, and a row without a key line gets an empty key.
// Unless allRows is set, only rows with a field matching the selection are added.
void FillComboListFromTexts(CPComboDialogList& list, const char* selection, const char* texts, const char* keyTexts,
                            bool allRows) {
  const CString wanted = selection ? selection : "";
  list.ResetContent();
  CStringArray rows, keys;
  SplitToArray(texts ? texts : "", rows, '\n', false);
  SplitToArray(keyTexts ? keyTexts : "", keys, '\n', true);
  for (int i = 0; i < rows.GetSize(); ++i) {
    if (!allRows && !MatchesTabField(rows[i], wanted)) continue;
    // The index counts all rows, including those filtered out, so each key stays with its own row.
    list.AddStringWithText(rows[i], i < keys.GetSize() ? keys[i].c_str() : "");
  }
  // Sorting comes before the search below, as it can change the row indexes.
  list.Resort();
  if (wanted.IsEmpty()) return;
  // A single row is selected even if it does not match the wanted text. With several rows the
  // first match is taken, and without a match no row is selected here.
  if (list.GetCount() == 1) {
    list.SetCurSel(0);
    return;
  }
  for (int i = 0; i < list.GetCount(); ++i) {
    CString row;
    list.GetItemText(row, i);
    if (!RowIsTheSelection(list, row, wanted)) continue;
    list.SetCurSel(i);
    return;
  }
}
