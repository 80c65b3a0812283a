/*
 * Helpers through which controls reach and examine the windows around them: finding the host
 * interface of a dialog, testing window classes, picking a free control id and registering button
 * tool tips. They keep no state of their own.
 */
#include "framework/controls/ctrlhost.h"

#include <algorithm>

#include "platform/appfw/wnd.h"
#include "platform/ui/tooltip.h"
#include "platform/ui/window.h"

CPCtrlHost* CtrlHostOf(CWnd* dialog) { return dynamic_cast<CPCtrlHost*>(dialog); }

// The permanent lookup finds only existing window objects and creates no temporary one; a null
// result passes through the cast as null.
CPCtrlHost* CtrlHostOf(HWND dialog) { return dialog ? CtrlHostOf(CWnd::FromHandlePermanent(dialog)) : nullptr; }

bool HasClassNameNoCase(HWND hwnd, const char* className, int bufferMax) {
  if (!hwnd) return false;
  char name[256] = {};
  ::GetClassName(hwnd, name, std::min(bufferMax, int(sizeof name)));
  return CString(name).CompareNoCase(className) == 0;
}

bool IsFrameworkObjectOf(HWND hwnd, const char* runtimeClassName) {
  const CWnd* wnd = hwnd ? CWnd::FromHandlePermanent(hwnd) : nullptr;
  const CRuntimeClass* runtimeClass = CRuntimeClass::FromName(runtimeClassName);
  return wnd && runtimeClass && wnd->IsKindOf(runtimeClass);
}

int FindFreeControlId(HWND dialog) {
  // The search stops before 0xFFFF, so 65534 is the highest id it can give.
  for (int id = kFirstFreeControlId; id < 0xFFFF; ++id)
    if (!::GetDlgItem(dialog, id)) return id;
  return -1;
}

int AddButtonTools(HWND toolTip, HWND parent) {
  int added = 0;
  if (!toolTip) return added;
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!HasClassNameNoCase(child, "BUTTON", 32) && !HasClassNameNoCase(child, "PTextButton", 32)) continue;
    TOOLINFOA info;
    // The tool is identified by the button's handle, and the tool tip watches the button's mouse
    // messages itself.
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = parent;
    info.uId = uintptr_t(child);
    info.lpszText = LPSTR_TEXTCALLBACK;
    ::SendMessage(toolTip, TTM_ADDTOOLA, 0, LPARAM(reinterpret_cast<intptr_t>(&info)));
    ++added;
  }
  return added;
}
