#include "windows/forms/window/blkbutton.h"

#include "closing/forms/engine/blkdata.h"
#include "framework/controls/ctrlmessages.h"
#include "windows/forms/window/blkdocument.h"
#include "windows/forms/window/blkview.h"
#include "windows/forms/window/formwindowmessages.h"

IMPLEMENT_DYNAMIC(CBlkButton, CButton)

BEGIN_MESSAGE_MAP(CBlkButton, CButton)
  ON_MESSAGE(PWM_CTRL_COMMAND, OnCtrlCommand)
  ON_MESSAGE(WM_SETFOCUS, OnSetFocusMessage)
  ON_MESSAGE(WM_CHAR, OnCharMessage)
  ON_MESSAGE(WM_KEYDOWN, OnKeyDownMessage)
END_MESSAGE_MAP()

bool CBlkButton::IsCheckBox() const {
  const UINT kind = GetButtonStyle() & BS_TYPEMASK;
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX;
}

void CBlkButton::ToggleCheck() {
  CWnd* view = GetParent();
  if (!view) return;
  const int id = GetDlgCtrlID();
  if (view->SendMessage(PWM_QUERY_CHANGE, MakeCtrlWParam(0, id), LPARAM(m_hWnd)) == 0) {
    view->SendMessage(PWM_CHANGE_REFUSED, MakeCtrlWParam(0, id), LPARAM(m_hWnd));
    return;
  }
  const bool ticked = GetCheck() == 0;
  SetCheck(ticked ? 1 : 0);
  if (auto* formView = DYNAMIC_DOWNCAST(CBlkView, view))
    if (CBlkDocument* doc = formView->GetBlkDocument(); doc && doc->GetForm())
      doc->GetForm()->OnCheckBoxClicked(id, ticked);
  view->SendMessage(PWM_CHANGED, MakeCtrlWParam(0, id), LPARAM(m_hWnd));
  view->SendMessage(PWM_COMMITTED, MakeCtrlWParam(0, id), LPARAM(m_hWnd));
}

LRESULT CBlkButton::OnCtrlCommand(WPARAM, LPARAM) {
  if (IsCheckBox()) ToggleCheck();
  SetCommandConsumed(true);
  return 1;
}

LRESULT CBlkButton::OnSetFocusMessage(WPARAM, LPARAM) {
  if (CWnd* view = GetParent())
    view->SendMessage(PWM_SETFOCUS, MakeCtrlWParam(int(PWM_SETFOCUS), GetDlgCtrlID()), LPARAM(m_hWnd));
  return Default();
}

LRESULT CBlkButton::OfferToView(UINT message, UINT key) {
  CWnd* view = GetParent();
  if (!DYNAMIC_DOWNCAST(CBlkView, view)) return 0;
  return view->SendMessage(message, MakeCtrlWParam(int(key), GetDlgCtrlID()), LPARAM(m_hWnd));
}

LRESULT CBlkButton::OnCharMessage(WPARAM wParam, LPARAM) {
  const UINT key = UINT(wParam);
  const UINT kind = GetButtonStyle() & BS_TYPEMASK;
  const bool push = kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_OWNERDRAW;
  if (key == '\r' && push) {
    if (CWnd* view = GetParent()) view->SendMessage(WM_COMMAND, MakeCtrlWParam(BN_CLICKED, GetDlgCtrlID()), LPARAM(m_hWnd));
    return 0;
  }
  if (key != ' ' && OfferToView(PWM_TAB_OR_ENTER, key)) return 0;
  return Default();
}

LRESULT CBlkButton::OnKeyDownMessage(WPARAM wParam, LPARAM) {
  if (OfferToView(PWM_NAVIGATION_KEY, UINT(wParam))) return 0;
  return Default();
}
