#include "framework/controls/ctrlmessages.h"

#include "platform/ui/message.h"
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
