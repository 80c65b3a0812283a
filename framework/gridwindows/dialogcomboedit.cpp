// The edit part of the dialog combo: keys, characters and focus, and the opening of the drop-down.

#include "framework/controls/ctrlmessages.h"
#include "framework/controls/opendropdown.h"
#include "framework/gridwindows/combodialog.h"
#include "framework/gridwindows/combodialogdata.h"
#include "framework/gridwindows/datecontroldata.h"
#include "framework/gridwindows/dialogcombo.h"
#include "framework/gridwindows/kalenderdialog.h"
#include "framework/gridwindows/pgrid.h"
#include "framework/lists/plistheader.h"
#include "framework/text/strutil.h"
#include "framework/values/tokens.h"
#include "platform/appfw/gdiobj.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/input.h"
#include "platform/ui/styles.h"

namespace {

// AttachWindow gets one of these two sets, chosen by dateMode_. They share bit 0x400 and differ in
// the low three bits.
constexpr int kDateEditFlags = 0x406;
constexpr int kTextEditFlags = 0x401;

bool DialogcomboeditIsDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Whether the window is a drop-down or lies inside one.
bool IsInsideDropDown(HWND window) {
  // GetParent yields the owner for a popup, so the walk also passes from an owned popup up to the
  // drop-down that owns it. FromHandlePermanent gives null for a window the program has no lasting
  // object for, and the walk then just goes on.
  for (HWND step = window; step; step = ::GetParent(step))
    if (dynamic_cast<CPBaseComboDialog*>(CWnd::FromHandlePermanent(step))) return true;
  return false;
}

// Sets a flag for the life of the object and puts the old value back.
class CFlagScope {
 public:
  // Scopes may be nested: if the flag is already true, an inner scope puts back true and only the
  // outermost one clears it. The flag must outlive the scope, which holds a reference to it.
  CFlagScope(bool& flag, bool value) : flag_(flag), old_(flag) { flag_ = value; }
  ~CFlagScope() { flag_ = old_; }
  CFlagScope(const CFlagScope&) = delete;
  CFlagScope& operator=(const CFlagScope&) = delete;

 private:
  bool& flag_;
  bool old_;
};

}  // namespace

CPDialogComboEdit::~CPDialogComboEdit() = default;

// Under EnterNavigation a single-line edit is created with ES_MULTILINE too, so that bit alone
// proves nothing and all three must be set. A single-line edit has 0x84 of these styles; masked
// with 0x1044 that leaves 0x04, so the answer is false.
bool CPDialogComboEdit::WantsEnterKey() const {
  if (!m_hWnd) return false;
  const DWORD style = GetStyle();
  if (CPEditOptions::EnterNavigation) {
    const DWORD all = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    return (style & all) == all;
  }
  return (style & ES_MULTILINE) != 0;
}

// OpenDropDown registers the drop-down before it calls SetFocus, so the answer is already false
// during that focus change.
bool CPDialogComboEdit::SelectsAllOnFocus() const { return GetOpenDropDown() == nullptr; }

// The fields are stored before the check for a null combo, so they are set even when this returns
// false. The edit becomes a child of the combo's window, which must exist by then; data is kept as
// a plain pointer.
bool CPDialogComboEdit::Create(CPDialogCombo* combo, int editId, const RECT& rect, CObject* data) {
  combo_ = combo;
  editId_ = editId;
  data_ = data;
  keyText_.Empty();
  anchor_ = CRect();
  if (!combo) return false;
  CFont* font = combo->GetOwnerFont();
  const HFONT fontHandle = font && font->m_hObject ? HFONT(font->m_hObject) : HFONT(GetStockObject(SYSTEM_FONT));
  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  if (combo->IsMultiLine()) style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
  else style |= ES_AUTOHSCROLL | (CPEditOptions::EnterNavigation ? ES_MULTILINE : 0);
  CString text;
  auto* date = DYNAMIC_DOWNCAST(CPDateControlData, data);
  dateMode_ = date != nullptr;
  // A grid cell gets its text from the cell style in Init, so only a combo outside a grid is tied
  // to the date data and shows its date here.
  if (date && !combo->IsGridCell()) {
    date->SetCombo(combo);
    CPDate shown;
    int state = -1;
    date->GetSelectedDate(shown, state);
    text = shown.GetText(2, '-');
  }
  const HWND window = ::CreateWindowEx(0, "EDIT", text, style, rect.left, rect.top, rect.right - rect.left,
                                       rect.bottom - rect.top, combo->m_hWnd,
                                       reinterpret_cast<HMENU>(intptr_t(editId)), nullptr, nullptr);
  if (!window) return false;
  CFlagScope setting(settingText_, true);  // showing the first text is no typing
  AttachWindow(window, dateMode_ ? kDateEditFlags : kTextEditFlags);
  SendMessage(WM_SETFONT, WPARAM(fontHandle), TRUE);
  return true;
}

// Neither the shown text nor dateMode_ changes here: Create alone sets the mode, and ShowDataDate
// has to be called to show the new data's date.
void CPDialogComboEdit::SetData(CObject* data) {
  data_ = data;
  if (auto* date = DYNAMIC_DOWNCAST(CPDateControlData, data)) date->SetCombo(combo_);
}

// Closes whichever combo dialog is open, even one that belongs to another edit, and returns false
// if there was none. IsOwnDropDownOpen is the test for this edit's own.
bool CPDialogComboEdit::CancelDropDown() {
  CPBaseComboDialog* open = GetOpenComboDialog();
  if (!open) return false;
  open->Close(false, false);
  return true;
}

void CPDialogComboEdit::ShowDataDate() {
  auto* date = DYNAMIC_DOWNCAST(CPDateControlData, data_);
  if (!date) return;
  CPDate shown;
  int state = -1;
  date->GetSelectedDate(shown, state);
  WriteTextQuietly(shown.GetText(2, '-'));
}

void CPDialogComboEdit::CommitDate() {
  auto* date = DYNAMIC_DOWNCAST(CPDateControlData, data_);
  if (!dateMode_ || !date || !m_hWnd) return;
  CString text;
  GetWindowText(text);
  CPDate parsed;
  parsed.Parse(text);
  // Text that is no date (30 February) leaves the date as it was; leaving the field shows it again. Only an
  // emptied field gives its value up.
  if (!parsed.IsValid() && !text.IsEmpty()) return;
  CPDate current;
  int state = -1;
  date->GetSelectedDate(current, state);
  // Leaving a field with an unchanged date stops here, so the selection is not cleared and set
  // again on every loss of focus.
  if (parsed == current && state == -1) return;
  date->ClearSelection();
  date->SelectDate(parsed, false);
}

// Changes only the stored key, not the text in the window. A null text counts as empty.
void CPDialogComboEdit::SetKeyTextQuietly(const char* text) {
  CFlagScope setting(settingText_, true);
  keyText_ = text ? text : "";
}

// The edit control sends EN_CHANGE while SetText runs. With the flag set, the grid combo can tell
// this from typing and does not mark its cell as modified.
void CPDialogComboEdit::WriteTextQuietly(const char* text) {
  CFlagScope setting(settingText_, true);
  SetText(text);
}

// Data of the combo dialog kind formats the row itself; otherwise the combo does, which in a grid
// asks the model first. Without either, out stays as it was.
void CPDialogComboEdit::FormatChosenRow(CString& out, const char* rowText) {
  if (auto* data = DYNAMIC_DOWNCAST(CPComboDialogData, data_)) return data->FormatText(out, rowText);
  if (combo_) combo_->FormatText(out, combo_->GetId(), rowText);
}

// In screen coordinates. The rectangle stays empty when the combo has no window.
CRect CPDialogComboEdit::ComboWindowRect() const {
  CRect rect;
  if (combo_ && combo_->m_hWnd) combo_->GetWindowRect(&rect);
  return rect;
}

bool CPDialogComboEdit::IsOwnDropDownOpen() const {
  CPBaseComboDialog* open = GetOpenComboDialog();
  return open && open->GetEdit() == this;
}

// --- opening ---

namespace {

// The kind of data decides: combo dialog data makes its own drop-down, date data gets a calendar,
// and anything else, null included, a plain list dialog. The result may be null when the data
// makes none. The combo must not be null.
CPBaseComboDialog* MakeDropDown(CPDialogCombo* combo, CObject* data) {
  if (auto* comboData = DYNAMIC_DOWNCAST(CPComboDialogData, data)) {
    CPComboDialog* dropDown = comboData->CreateDropDown();
    if (dropDown) dropDown->SetData(comboData);
    return dropDown;
  }
  if (auto* date = DYNAMIC_DOWNCAST(CPDateControlData, data)) {
    auto* calendar = new CPKalenderDialog(combo->GetOwnerWindow());
    calendar->SetData(date);
    return calendar;
  }
  return new CPComboDialog(combo->GetOwnerWindow(), nullptr);
}

}  // namespace

void CPDialogComboEdit::OpenDropDown(const RECT& anchor) {
  if (!combo_ || !m_hWnd) return;
  GetWindowText(textBeforeDropDown_);
  keyBeforeDropDown_ = keyText_;
  // Only one drop-down can be registered at a time, so an open one, whoever owns it, stops a
  // second from opening.
  if (GetOpenDropDown()) return;
  CPBaseComboDialog* dropDown = MakeDropDown(combo_, data_);
  if (!dropDown) return;
  // Registered before Show, so that OnKillFocus can recognise the drop-down if showing it takes
  // the focus from the edit.
  SetOpenDropDown(dropDown);
  DWORD selStart = 0, selEnd = 0;
  SendMessage(EM_GETSEL, WPARAM(&selStart), LPARAM(&selEnd));
  // While this is set, OnKillFocus neither reports a commit to the owner nor passes the focus loss
  // on to the combo. Every way out below must clear it.
  focusFromDropDown_ = true;
  dropDown->SetOpening(true);
  if (anchor_.IsRectEmpty()) anchor_ = ComboWindowRect();
  // An empty anchor from the caller falls back to the remembered one, which the line above has
  // just filled with the combo's rectangle if it was empty.
  CRect hangFrom = CRect(anchor).IsRectEmpty() ? anchor_ : CRect(anchor);
  // A cell of a grid: the grid's model may move the drop-down for its current cell.
  if (auto* grid = dynamic_cast<CPGrid*>(combo_->GetOwnerWindow())) grid->AdjustDropDownRect(hangFrom);
  if (!dropDown->Show(combo_->GetOwnerWindow(), this, hangFrom)) {
    // A drop-down without a window would stay registered for ever and block every later opening.
    SetOpenDropDown(nullptr);
    focusFromDropDown_ = false;
    if (dropDown->m_hWnd) dropDown->DestroyWindow();
    else delete dropDown;
    return;
  }
  {
    CFlagScope opening(opening_, true);
    // Taking the focus back may touch the changed flag, so it is read before and put back after. A
    // value that was already changed stays changed, and opening alone does not make it so.
    const bool changed = combo_->GetChangedFlag() == 1;
    combo_->SetChangedFlag(false);
    SetFocus();
    combo_->SetChangedFlag(changed);
    // An owned popup stays above its owner, also when the owner is activated again for the edit's focus.
    if (dropDown->m_hWnd)
      ::SetWindowPos(dropDown->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    dropDown->SetOpening(false);
    focusFromDropDown_ = false;
    // Puts back the selection from before the opening, which the focus changes may have altered: a
    // caret after the third character (3, 3) returns there.
    SendMessage(EM_SETSEL, selStart, selEnd);
    SendMessage(EM_SCROLLCARET);
    // A close asked for during the opening is carried out only now, once focus and selection are
    // settled. Otherwise the drop-down stays open but inactive, and typing goes on in the edit.
    if (dropDown->IsCloseRequested()) dropDown->Close(false, false);
    else dropDown->SetActive(false);
  }
}

void CPDialogComboEdit::OpenAtCombo() { OpenDropDown(ComboWindowRect()); }

// Refills the list for the text now in the edit. The data is asked first and the combo only if the
// data did not fill it. A sort order chosen in the header is read before the fill and applied
// again after it, unless the list keeps its own order.
void CPDialogComboEdit::ApplyTypedText(CPComboDialogList* list) {
  if (!combo_ || !combo_->GetOwnerWindow()) return;
  int sortColumn = -1;
  bool descending = false;
  const bool resort = list && list->GetHeader() && !list->KeepsOrder();
  if (list) list->GetSortState(&sortColumn, &descending);
  const CString savedKey = keyText_;
  keyText_.Empty();
  CString text;
  GetWindowText(text);
  bool filled = false;
  if (auto* data = DYNAMIC_DOWNCAST(CPComboDialogData, data_))
    filled = data->FillList(combo_->GetId(), list, text, lastKeyNotTyped_);
  if (!filled) combo_->FillList(combo_->GetId(), list, text, lastKeyNotTyped_);
  if (resort && sortColumn >= 0) list->SortByColumn(sortColumn, descending, true);
  CString after;
  GetWindowText(after);
  // The key was emptied before the fill and returns only if the text is the same, no row is
  // selected and there are rows. With "Ber" still in the edit, three rows and selection -1 it
  // comes back; with no rows it stays empty.
  if (list && StrEqualNoCase(text, after) && list->GetCurSel() < 0 && list->GetCount() > 0) keyText_ = savedKey;
}

// --- keys ---

bool CPDialogComboEdit::IsRefused() { return IsReadOnly() || !QueryMayChange(0); }

void CPDialogComboEdit::NotifyRefused() {
  if (combo_) combo_->SendMessage(PWM_CHANGE_REFUSED, MakeCtrlWParam(0, editId_), LPARAM(m_hWnd));
}

// True when the key is done with; false lets the edit process it.
bool CPDialogComboEdit::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  // Key presses with Ctrl held go straight to the edit control, past the drop-down and the combo.
  if (DialogcomboeditIsDown(VK_CONTROL) || !combo_) return false;
  CPBaseComboDialog* open = IsOwnDropDownOpen() ? GetOpenComboDialog() : nullptr;
  if (open && open->OnEditKeyDown(key, repeat, flags)) return true;
  // Looked up again because the drop-down may have closed while handling the key; the earlier
  // pointer must not be used after that.
  open = IsOwnDropDownOpen() ? GetOpenComboDialog() : nullptr;
  switch (key) {
    case VK_TAB:
    case VK_RETURN:
      if (open) open->Close(true, false);
      // The result is turned round: when the combo reports the key as handled, this returns false
      // and the edit still gets it.
      return !combo_->HandleKey(key, repeat, flags);
    case VK_ESCAPE:
      if (open) {
        open->Close(false, false);
        combo_->SetChangedFlag(true);
      } else {
        combo_->HandleKey(key, repeat, flags);
      }
      return true;
    case VK_LEFT:
    case VK_RIGHT: {
      if (open) return false;
      DWORD start = 0, end = 0;
      SendMessage(EM_GETSEL, WPARAM(&start), LPARAM(&end));
      const DWORD length = DWORD(GetWindowTextLength());
      const bool whole = start == 0 && end >= length;
      // In a six-character text, Left asks the combo with the caret at 0 and Right with it at 6;
      // both ask when 0 to 6 is selected. A caret at 3 just moves within the text.
      const bool atEdge = key == VK_LEFT ? (start == 0 && end == 0) || whole : (start >= length && end >= length) || whole;
      if (atEdge) combo_->HandleKey(key, repeat, flags);
      return false;
    }
    case VK_UP:
      if (IsReadOnly()) return NotifyRefused(), true;
      if (open) return open->SelectPrevious(), true;
      if (combo_->IsMultiLine()) return false;
      // In a grid, Up belongs to the cells first. The drop-down opens only if the combo did not
      // take the key, so QueryMayChange is not asked before that.
      if (combo_->HandleKey(key, repeat, flags)) return false;
      if (QueryMayChange(0)) OpenAtCombo();
      else NotifyRefused();
      return true;
    case VK_DOWN:
      if (IsRefused()) return NotifyRefused(), true;
      if (open) return open->SelectNext(), true;
      if (combo_->IsMultiLine()) return false;
      OpenAtCombo();
      return true;
    default:
      return false;
  }
}

// Alt with Up or Down works as a switch: it closes an open combo dialog, with the same arguments
// as Enter, or opens one.
bool CPDialogComboEdit::OnSysKeyDown(UINT key) {
  if (key != VK_UP && key != VK_DOWN) return false;
  if (IsRefused()) {
    NotifyRefused();
    return true;
  }
  if (CPBaseComboDialog* open = GetOpenComboDialog()) open->Close(true, false);
  else OpenAtCombo();
  return true;
}

// True when the character is done with.
bool CPDialogComboEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
  if (CPBaseComboDialog* open = IsOwnDropDownOpen() ? GetOpenComboDialog() : nullptr)
    if (open->OnEditChar(ch, repeat, flags)) return true;
  // Backspace (0x08) counts as typing since it edits the text, while another control character
  // such as 0x03 does not. ApplyTypedText hands the flag to the list's filler.
  lastKeyNotTyped_ = ch < 0x20 && ch != VK_BACK;
  // These characters are swallowed before the edit control sees them: a space in a date, and Enter
  // where the edit is not meant to take line breaks.
  if ((dateMode_ && DialogcomboeditIsDown(VK_SPACE)) || (DialogcomboeditIsDown(VK_RETURN) && !WantsEnterKey())) {
    lastKeyNotTyped_ = true;
    return true;
  }
  if (!GetOpenDropDown()) anchor_ = ComboWindowRect();
  {
    const bool wasTyping = combo_ && combo_->IsTyping();
    if (combo_) combo_->SetTyping(true);
    // The edit control sends its change notice inside this call, so the typing state must be set
    // before it and put back after. The key data is packed again with the repeat count in the low
    // word and the flags in the high word.
    CPEdit::WindowProc(WM_CHAR, ch, LPARAM(repeat) | (LPARAM(flags) << 16));
    if (combo_) combo_->SetTyping(wasTyping);
  }
  lastKeyNotTyped_ = true;
  return true;
}

void CPDialogComboEdit::OnKillFocus(HWND newWindow) {
  Invalidate();
  // Must come before the notices below, so that the owner finds the typed date already in the data
  // when it hears of the commit.
  CommitDate();
  if (auto* date = DYNAMIC_DOWNCAST(CPDateControlData, data_); dateMode_ && date) {
    CPDate shown;
    int state = -1;
    date->GetSelectedDate(shown, state);
    CString text;
    GetWindowText(text);
    // Text that was refused, or written in another form, is replaced by the date held. If no valid
    // date is held, as after emptying the field, the text stays as it is.
    if (shown.IsValid() && !StrEqualNoCase(shown.GetText(2, '-'), text)) WriteTextQuietly(shown.GetText(2, '-'));
  }
  CPEdit::WindowProc(WM_KILLFOCUS, WPARAM(newWindow), 0);
  if (!combo_) return;
  COpenDropDown* open = GetOpenDropDown();
  // Moving into another top-level window the focus first goes to no window; the window being activated tells
  // where it goes.
  const HWND target = newWindow ? newWindow : ::GetActiveWindow();
  const bool toDropDown = target && ((open && target == open->GetDropDownWindow()) || IsInsideDropDown(target));
  CWnd* owner = combo_->GetOwnerWindow();
  if (!toDropDown && !focusFromDropDown_ && owner)
    owner->SendMessage(PWM_COMMITTED, MakeCtrlWParam(0x200, combo_->GetId()), LPARAM(combo_->m_hWnd));
  if (owner && combo_->m_hWnd) {
    CRect rect = GetChildRectInParent(combo_->m_hWnd);
    rect.InflateRect(5, 5);
    owner->InvalidateRect(&rect, TRUE);
    combo_->Invalidate();
  }
  CPBaseComboDialog* dropDown = GetOpenComboDialog();
  const bool intoCombo = newWindow == combo_->m_hWnd || ::IsChild(combo_->m_hWnd, newWindow);
  // The combo hears of the focus loss only when the focus really leaves it: not during an opening,
  // not while the drop-down is active, and not for a move to the combo's own window or a child of
  // it.
  if (!focusFromDropDown_ && (!dropDown || !dropDown->IsActive()) && !intoCombo)
    combo_->SendMessage(WM_KILLFOCUS, WPARAM(newWindow));
}

LRESULT CPDialogComboEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      // Makes a dialog's keyboard handling leave Tab, Enter, Escape and the arrows to this window,
      // so that OnKeyDown sees them.
      return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      // Delete changes the text without sending a WM_CHAR, so the typing state that OnChar sets
      // for characters is set here instead. In date mode, or with Ctrl held, it takes the usual
      // way through OnKeyDown.
      if (wParam == VK_DELETE && !dateMode_ && !DialogcomboeditIsDown(VK_CONTROL)) {
        lastKeyNotTyped_ = false;
        if (combo_) combo_->SetTyping(true);
        const LRESULT result = CPEdit::WindowProc(message, wParam, lParam);
        if (combo_) combo_->SetTyping(false);
        lastKeyNotTyped_ = true;
        return result;
      }
      if (OnKeyDown(UINT(wParam), LOWORD(lParam), HIWORD(lParam))) return 0;
      break;
    case WM_SYSKEYDOWN:
      if (OnSysKeyDown(UINT(wParam))) return 0;
      break;
    case WM_CHAR:
      OnChar(UINT(wParam), LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_SETFOCUS: {
      const LRESULT result = CPEdit::WindowProc(message, wParam, lParam);
      if (combo_) combo_->SendMessage(WM_SETFOCUS, wParam);
      return result;
    }
    case WM_KILLFOCUS:
      OnKillFocus(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_LBUTTONDOWN: {
      // The edit handles the click first, so the caret is already placed when OpenDropDown saves
      // the selection.
      const LRESULT result = CPEdit::WindowProc(message, wParam, lParam);
      if (combo_ && combo_->openOnClick) OpenDropDown(anchor_);
      return result;
    }
    case WM_MOUSEWHEEL:
      if (!ForwardWheelToDropDown(wParam, lParam) && combo_) combo_->SendMessage(message, wParam, lParam);
      return 1;
    default:
      break;
  }
  return CPEdit::WindowProc(message, wParam, lParam);
}
