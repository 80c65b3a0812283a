#include "framework/shell/currentdialog.h"

namespace {

HWND& Current() {
  static HWND current = nullptr;
  return current;
}

}  // namespace

HWND ExchangeCurrentDialog(HWND window) {
  const HWND previous = Current();
  Current() = window;
  return previous;
}

HWND GetCurrentDialog() { return Current(); }
