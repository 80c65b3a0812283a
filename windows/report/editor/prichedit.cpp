// The annual-report editor's text pane.

#include "windows/report/editor/prichedit.h"

#include <utility>

#include "framework/controls/ctrlmessages.h"
#include "framework/controls/editinput.h"
#include "framework/controls/rbuttonmenu.h"
#include "platform/ui/input.h"
#include "windows/report/editor/richtextadapter.h"

namespace {

// One question at a time: a dialog that answers by changing the pane would otherwise ask again inside the answer.
bool askingMayChange = false;

// GetKeyState sets the high bit while the key is down; the low bit only tells a toggled state such
// as Caps Lock, so the value is masked.
bool IsPaneKeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

IMPLEMENT_DYNAMIC(CPRichEditCtrl, CRichEditCtrl)

BEGIN_MESSAGE_MAP(CPRichEditCtrl, CRichEditCtrl)
  ON_MESSAGE(WM_CHAR, OnCharMessage)
  ON_MESSAGE(WM_KEYDOWN, OnKeyDownMessage)
  ON_MESSAGE(WM_CUT, OnChangingCommand)
  ON_MESSAGE(WM_PASTE, OnChangingCommand)
  ON_MESSAGE(WM_UNDO, OnChangingCommand)
  ON_MESSAGE(EM_UNDO, OnChangingCommand)
  ON_MESSAGE(WM_CLEAR, OnChangingCommand)
  ON_MESSAGE(WM_RBUTTONDOWN, OnRButtonDownMessage)
  ON_MESSAGE(WM_CONTEXTMENU, OnContextMenuMessage)
  ON_MESSAGE(WM_SETFOCUS, OnSetFocusMessage)
  ON_MESSAGE(WM_KILLFOCUS, OnKillFocusMessage)
  ON_MESSAGE(PWM_CTRL_COMMAND, OnCtrlCommand)
END_MESSAGE_MAP()

BOOL CPRichEditCtrl::Attach(CWnd* dialog, int controlId) {
  // A pane that already has its window is not subclassed again, so a repeated call simply
  // succeeds.
  if (!m_hWnd && !SubclassDlgItem(UINT(controlId), dialog)) return FALSE;
  return TRUE;
}

void CPRichEditCtrl::ApplyLockState() { SetReadOnly(IsAnnualReportLocked()); }

// The pane's own state is checked first, so a read-only pane never puts the question; otherwise
// the dialog's answer decides, and zero refuses.
bool CPRichEditCtrl::MayChange() {
  if (!IsWritable() || (GetStyle() & ES_READONLY)) return false;
  // The guard is shared by the panes, so a change tried in another pane while one is asking is
  // refused as well.
  if (askingMayChange) return false;
  askingMayChange = true;
  CHARRANGE selection;
  GetSel(selection);
  const LRESULT answer = SendToParentCtrl(m_hWnd, PWM_QUERY_CHANGE, 0);
  // The dialog may move the selection or close the pane while it answers. The selection is put
  // back so that the change hits the text the user had chosen.
  if (::IsWindow(m_hWnd)) SetSel(selection.cpMin, selection.cpMax);
  askingMayChange = false;
  return answer != 0;
}

void CPRichEditCtrl::RefuseChange() { NotifyParentCtrl(m_hWnd, PWM_CHANGE_REFUSED); }

LRESULT CPRichEditCtrl::OnCharMessage(WPARAM wParam, LPARAM) {
  ApplyLockState();
  const UINT ch = UINT(BYTE(wParam));
  const EditKeyState keys{IsPaneKeyDown(VK_CONTROL), IsPaneKeyDown(VK_SHIFT), CanUndo() != FALSE};
  const int keyClass = ClassifyEditKey(keys, false, ch, false);
  // The key-down's answer is taken out once, before any return, so it cannot serve a later
  // character.
  const KeyAnswer keyAnswer = std::exchange(keyAnswer_, KeyAnswer::None);
  if (keyClass == kKeyNone || keyClass == kKeyCopy) return Default();
  // The key-down has already told the dialog of this refusal; a second notification would repeat
  // it.
  if (keyAnswer == KeyAnswer::Refused) return 0;
  const bool mayChange = keyAnswer == KeyAnswer::Allowed || MayChange();
  if (mayChange && IsEditCharAllowed(flags_, "", ch, keys)) return Default();
  // Reached both when the dialog said no and when the flags reject the character. Only a zero
  // answer, meaning the dialog did not take it either, is reported as refused.
  if (SendToParentCtrl(m_hWnd, PWM_REQUEST, int(ch)) == 0) RefuseChange();
  return 0;
}

LRESULT CPRichEditCtrl::OnKeyDownMessage(WPARAM wParam, LPARAM) {
  const UINT key = UINT(wParam);
  const EditKeyState keys{IsPaneKeyDown(VK_CONTROL), IsPaneKeyDown(VK_SHIFT), CanUndo() != FALSE};
  const int keyClass = ClassifyEditKey(keys, true, key, false);
  // Backspace and Delete are named so that they are asked about whatever class they are given.
  const bool changing = key == VK_BACK || key == VK_DELETE || keyClass == kKeyChanging || keyClass == kKeyEditing;
  // Delete makes no character that would use up its answer, so each key-down starts by dropping
  // the previous one.
  keyAnswer_ = KeyAnswer::None;
  if (!changing) return Default();
  if (!MayChange()) {
    keyAnswer_ = KeyAnswer::Refused;
    RefuseChange();
    return 0;
  }
  keyAnswer_ = KeyAnswer::Allowed;
  return Default();
}

// Cut, paste, undo and clear: only with the dialog's permission. Copy is never asked.
LRESULT CPRichEditCtrl::OnChangingCommand(WPARAM, LPARAM) {
  if (!MayChange()) {
    RefuseChange();
    return 0;
  }
  return Default();
}

BOOL CPRichEditCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(DWORD(wParam));
  static const struct {
    UINT command;
    UINT message;
  } kEditCommands[] = {
      {ID_EDIT_CUT, WM_CUT}, {ID_EDIT_COPY, WM_COPY}, {ID_EDIT_PASTE, WM_PASTE},
      {ID_EDIT_UNDO, WM_UNDO}, {ID_EDIT_CLEAR, WM_CLEAR},
  };
  // Menu and accelerator commands carry no window in lParam; a child control's notification does,
  // and its id must not be taken for an edit command.
  if (lParam == 0)
    for (const auto& command : kEditCommands)
      if (command.command == id) {
        // Sent as a message so that cut, paste, undo and clear pass OnChangingCommand and its
        // question, while copy goes straight to the control.
        SendMessage(command.message);
        return TRUE;
      }
  return CRichEditCtrl::OnCommand(wParam, lParam);
}

void CPRichEditCtrl::ShowMenu(int x, int y) {
  if (::GetFocus() != m_hWnd) SetFocus();
  // The lock sets the read-only style that is read below, so it must be applied before the items
  // are enabled.
  ApplyLockState();
  CRButtonMenu* menu = CRButtonMenu::Begin(this, x, y);
  if (!menu) return;
  CHARRANGE selection;
  GetSel(selection);
  const bool writable = IsWritable() && !(GetStyle() & ES_READONLY);
  menu->AddEditItems(this, writable, selection.cpMax > selection.cpMin, CanUndo() ? 1 : 0);
  CRButtonMenu::CollectFromParents(this, WPARAM(-1), LPARAM(-1));
  menu->Track();
}

LRESULT CPRichEditCtrl::OnRButtonDownMessage(WPARAM, LPARAM lParam) {
  ShowMenu(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  return 0;
}

LRESULT CPRichEditCtrl::OnContextMenuMessage(WPARAM, LPARAM lParam) {
  // Both coordinates are -1 when the menu is asked for from the keyboard, and it then opens at the
  // pane's corner. Other requests are dropped, since the right-button press has already shown the
  // menu.
  if (GET_X_LPARAM(lParam) == -1 && GET_Y_LPARAM(lParam) == -1) ShowMenu(1, 1);
  return 0;
}

LRESULT CPRichEditCtrl::OnSetFocusMessage(WPARAM, LPARAM) {
  const LRESULT result = Default();
  NotifyParentCtrl(m_hWnd, PWM_SETFOCUS);
  return result;
}

LRESULT CPRichEditCtrl::OnKillFocusMessage(WPARAM, LPARAM) {
  const LRESULT result = Default();
  NotifyParentCtrl(m_hWnd, PWM_KILLFOCUS);
  // The dialog may destroy the pane while handling the focus loss, so the commit is sent only if
  // the window remains.
  if (::IsWindow(m_hWnd)) NotifyParentCtrl(m_hWnd, PWM_COMMITTED);
  return result;
}

// The change notification, reflected by the framework dialog.
LRESULT CPRichEditCtrl::OnCtrlCommand(WPARAM wParam, LPARAM) {
  if (HIWORD(DWORD(wParam)) == EN_CHANGE) NotifyParentCtrl(m_hWnd, PWM_CHANGED);
  return 0;
}
