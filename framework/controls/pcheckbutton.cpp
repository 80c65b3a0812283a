#include "framework/controls/pcheckbutton.h"

#include "framework/controls/ctrlmessages.h"
#include "framework/controls/pbuttoncaption.h"
#include "platform/ui/window.h"

IMPLEMENT_DYNAMIC(CPCheckButton, CButton)

BEGIN_MESSAGE_MAP(CPCheckButton, CButton)
  ON_MESSAGE(PWM_CTRL_COMMAND, OnCtrlCommand)
  ON_MESSAGE(PWM_VALIDATE, OnValidate)
  ON_MESSAGE(WM_SETFOCUS, OnSetFocusMessage)
  ON_MESSAGE(WM_KILLFOCUS, OnKillFocusMessage)
  ON_MESSAGE(WM_DESTROY, OnDestroyMessage)
  ON_MESSAGE(WM_NCDESTROY, OnNcDestroyMessage)
  ON_MESSAGE(WM_PAINT, OnPaintMessage)
END_MESSAGE_MAP()

BOOL CPCheckButton::Attach(CWnd* dialog, int controlId) {
  if (!m_hWnd && !SubclassDlgItem(UINT(controlId), dialog)) return FALSE;
  if (IsFrameworkDialogClass(dialog)) Register(dialog, controlId);
  CButton::SetCheck(checkState_);
  const UINT kind = GetButtonStyle() & BS_TYPEMASK;
  UINT plain = kind;
  if (kind == BS_AUTOCHECKBOX) plain = BS_CHECKBOX;
  else if (kind == BS_AUTO3STATE) plain = BS_3STATE;
  if (plain != kind) SetButtonStyle((GetButtonStyle() & ~BS_TYPEMASK) | plain, FALSE);
  return TRUE;
}

void CPCheckButton::GetValueText(CString& text) const { text.Format("%d", checkState_); }

void CPCheckButton::LoadFromConnector() { SetCheck(GetConnectorInt(modeWord_)); }

void CPCheckButton::SaveToConnector() { SetConnectorInt(UpdateFromWindow()); }

void CPCheckButton::SetCheck(int state) {
  checkState_ = state;
  changeFlags_ &= ~kChangedSinceSet;
  if (m_hWnd) CButton::SetCheck(state);
}

int CPCheckButton::UpdateFromWindow() {
  if (m_hWnd) checkState_ = GetCheck();
  return checkState_;
}

bool CPCheckButton::SetChangedFlag(bool on) { return SetChangedBit(changeFlags_, on); }

int CPCheckButton::NextState() const {
  const int current = GetCheck();
  if ((GetButtonStyle() & BS_TYPEMASK) == BS_3STATE) return (current + 1) % 3;
  return current ? 0 : 1;
}

LRESULT CPCheckButton::OnCtrlCommand(WPARAM wParam, LPARAM) {
  if (!IsButtonClick(wParam)) return 1;
  if (modeWord_ != kModeEditable) return -1;
  const HWND self = m_hWnd;
  const HWND parent = ::GetParent(self);
  if (!SendToParentCtrl(self, PWM_QUERY_CHANGE, 0)) {
    // The query may have closed the dialog.
    if (parent && ::IsWindow(parent) && ::IsWindow(self)) SendToParentCtrl(self, PWM_CHANGE_REFUSED, 0);
    return -1;
  }
  checkState_ = NextState();
  CButton::SetCheck(checkState_);
  changeFlags_ = kUserChange;
  SaveToConnector();
  NotifyParentCtrl(self, PWM_CHANGED);
  NotifyParentCtrl(self, PWM_COMMITTED);
  return 1;
}

LRESULT CPCheckButton::OnSetFocusMessage(WPARAM, LPARAM) {
  const LRESULT result = Default();
  if (m_hWnd) SendToParentCtrl(m_hWnd, PWM_SETFOCUS, kButtonFocusGained);
  return result;
}

LRESULT CPCheckButton::OnKillFocusMessage(WPARAM, LPARAM) {
  const LRESULT result = Default();
  if (m_hWnd) SendToParentCtrl(m_hWnd, PWM_KILLFOCUS, kButtonFocusLost);
  return result;
}

LRESULT CPCheckButton::OnDestroyMessage(WPARAM, LPARAM) {
  checkState_ = GetCheck();
  return Default();
}

LRESULT CPCheckButton::OnNcDestroyMessage(WPARAM, LPARAM) {
  OnHoverNcDestroy();
  return Default();
}

LRESULT CPCheckButton::OnPaintMessage(WPARAM, LPARAM) {
  const LRESULT result = Default();
  RepaintReadableCaption(m_hWnd, GetDlgCtrlID());
  return result;
}
