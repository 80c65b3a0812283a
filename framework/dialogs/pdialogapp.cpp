#include "framework/dialogs/pdialogapp.h"

#include "platform/base/hook.h"

namespace {
using InstalledAppHelp = CHook<AppHelpFunction, struct InstalledAppHelpTag>;
}  // namespace

AppHelpFunction SetAppHelpFunction(AppHelpFunction help) { return InstalledAppHelp::Set(help); }

void CallAppHelp(UINT command, DWORD data) {
  if (InstalledAppHelp::Get()) InstalledAppHelp::Get()(command, data);
}
