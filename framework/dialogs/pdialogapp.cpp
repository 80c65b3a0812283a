#include "framework/dialogs/pdialogapp.h"

namespace {
AppHelpFunction appHelp = nullptr;
}  // namespace

AppHelpFunction SetAppHelpFunction(AppHelpFunction help) {
  const AppHelpFunction previous = appHelp;
  appHelp = help;
  return previous;
}

void CallAppHelp(UINT command, DWORD data) {
  if (appHelp) appHelp(command, data);
}
