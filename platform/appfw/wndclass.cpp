#include "platform/appfw/wndclass.h"

#include "platform/ui/window.h"

bool EnsureWindowClass(const char* className) {
  WNDCLASS existing;
  if (GetClassInfo(nullptr, className, &existing)) return true;
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = className;
  return RegisterClass(&wc) != 0;
}
