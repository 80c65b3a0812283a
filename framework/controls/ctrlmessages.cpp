#include "framework/controls/ctrlmessages.h"

#include "framework/controls/ctrlhost.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {
bool commandConsumed = false;
}

LRESULT SendToParentCtrl(HWND control, UINT message, int code) {
  HWND parent = control ? GetParent(control) : nullptr;
  if (!parent) return 0;
  return SendMessage(parent, message, MakeCtrlWParam(code, GetDlgCtrlID(control)), LPARAM(control));
}

LRESULT NotifyParentCtrl(HWND control, UINT message) { return SendToParentCtrl(control, message, 0); }

void SetCommandConsumed(bool consumed) { commandConsumed = consumed; }
bool IsCommandConsumed() { return commandConsumed; }

CtrlCommandOutcome ReflectControlCommand(HWND self, WPARAM wParam, LPARAM lParam) {
  const HWND control = reinterpret_cast<HWND>(lParam);
  const HWND focus = ::GetFocus();
  const DWORD kind = DWORD(::GetWindowLong(control, GWL_STYLE)) & 0xF;
  const bool pushKind = kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_OWNERDRAW;
  if (HasClassNameNoCase(control, "Button", 25) && pushKind && focus && focus != control &&
      HasClassNameNoCase(focus, "Edit")) {
    ::SetFocus(control);
    ::SetFocus(focus);
  }
  SetCommandConsumed(false);
  const LRESULT answer = ::SendMessage(control, PWM_CTRL_COMMAND, wParam, lParam);
  if (answer == -1) return CtrlCommandOutcome::Refused;
  if (IsCommandConsumed() || !::IsWindow(self)) return CtrlCommandOutcome::Taken;
  return CtrlCommandOutcome::Route;
}
