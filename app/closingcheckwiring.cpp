#include "app/closingcheckwiring.h"

#include "platform/appfw/winapp.h"
#include "windows/checks/checkdekldlg.h"
#include "windows/checks/checkpages.h"
#include "windows/mainframe/framehooks.h"
#include "windows/printcentre/printcentraldlg.h"

void InstallClosingCheck() {
  InstallClosingCheckPages();
  // Hooks already installed (a test's) stay.
  CMainFrameHooks hooks = GetMainFrameHooks();
  if (!hooks.closingCheckShown) hooks.closingCheckShown = [] { return GetShownClosingCheck() != nullptr; };
  if (!hooks.rerunClosingCheck) hooks.rerunClosingCheck = [] { RefreshShownClosingCheck(); };
  SetMainFrameHooks(std::move(hooks));
  CPrintCentralCheck check;
  check.count = [](int& errors, int& warnings) { CountClosingCheck(errors, warnings); };
  // Going to a finding ends the check with its button's id; the print centre then closes.
  check.show = [] { return RunClosingCheckDialog(AfxGetMainWnd()) == IDC_CD_GOTO; };
  SetPrintCentralCheck(std::move(check));
}
