#include "app/closingcheckwiring.h"

#include "windows/checks/checkpages.h"
#include "windows/mainframe/framehooks.h"

void InstallClosingCheck() {
  InstallClosingCheckPages();
  // Hooks already installed (a test's) stay.
  CMainFrameHooks hooks = GetMainFrameHooks();
  if (!hooks.closingCheckShown) hooks.closingCheckShown = [] { return GetShownClosingCheck() != nullptr; };
  if (!hooks.rerunClosingCheck) hooks.rerunClosingCheck = [] { RefreshShownClosingCheck(); };
  SetMainFrameHooks(std::move(hooks));
}
