/*
 * Keeps the current dialog's handle in a CHook slot told apart by its tag.
 */
#include "framework/shell/currentdialog.h"

#include "platform/base/hook.h"

namespace {

using Current = CHook<HWND, struct CurrentTag>;

}  // namespace

HWND ExchangeCurrentDialog(HWND window) { return Current::Set(window); }

HWND GetCurrentDialog() { return Current::Get(); }
