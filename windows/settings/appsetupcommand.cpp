// The program settings command: the settings in force into the dialog, and back after OK.

#include "windows/settings/appsetup.h"

#include "closing/document/file/bokfdata.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/settings.h"
#include "closing/settings/startstate.h"
#include "framework/shell/bokbaseapp.h"
#include "platform/appfw/frame.h"
#include "platform/appfw/statusbar.h"

namespace {

CBokBaseApp* GetBokBaseApp() { return dynamic_cast<CBokBaseApp*>(GetShellApp()); }

// The address in force: the information service's in a standalone start, the start parameters' otherwise.
CString CurrentAccountEmail() {
  return IsStandaloneStart() ? GetTidvyEmail() : CString(GetCurrentCompanyData().userEmail);
}

CAppSetupValues CurrentValues() {
  CAppSetupValues values;
  const CProgramPrintSettings& print = GetProgramPrintSettings();
  values.checkInPrintCentre = print.checkBeforePrint != 0;
  values.checkBeforeLockExport = print.checkBeforeLockExport != 0;
  values.askBeforeChange = print.askBeforeStartModify != 0;
  values.margins[0] = int(print.margins.left);
  values.margins[1] = int(print.margins.top);
  values.margins[2] = int(print.margins.right);
  values.margins[3] = int(print.margins.bottom);
  values.accountEmail = CurrentAccountEmail();
  // Electronic K2 filing prints zero balances as "0" whatever the setting says.
  values.zeroAsDigit = IsElectronicK2Filing();
  if (const CBokBaseApp* app = GetBokBaseApp()) {
    values.showStatusBar = app->statusBarVisible != 0;
    values.zeroAsDigit = values.zeroAsDigit || app->zeroBalanceText == "0";
    values.hideNavigationForReport = app->hideNavigateBarInReport;
  }
  return values;
}

// A changed address forgets the company page chosen for the old one; standalone starts only.
void StoreAccountEmail(const CString& email) {
  if (!IsStandaloneStart()) return;
  if (email.CompareNoCase(GetTidvyEmail()) != 0) SetTidvyCompanyGuid("");
  SetTidvyEmail(email);
}

void StoreValues(const CAppSetupValues& values) {
  CProgramPrintSettings& print = GetProgramPrintSettings();
  print.checkBeforePrint = values.checkInPrintCentre ? 1 : 0;
  print.checkBeforeLockExport = values.checkBeforeLockExport ? 1 : 0;
  print.askBeforeStartModify = values.askBeforeChange ? 1 : 0;
  print.margins = RECT{values.margins[0], values.margins[1], values.margins[2], values.margins[3]};
  StoreAccountEmail(values.accountEmail);
  if (CBokBaseApp* app = GetBokBaseApp()) {
    app->statusBarVisible = values.showStatusBar ? 1 : 0;
    app->zeroBalanceText = values.zeroAsDigit ? "0" : "-";
    app->hideNavigateBarInReport = values.hideNavigationForReport;
  }
}

// The main window's status bar follows the setting in force.
void ShowStatusBarAsSet() {
  CBokBaseApp* app = GetBokBaseApp();
  auto* frame = app ? dynamic_cast<CFrameWnd*>(app->m_pMainWnd) : nullptr;
  if (!frame || !frame->m_hWnd) return;
  if (CWnd* status = frame->GetDlgItem(int(AFX_IDW_STATUS_BAR))) frame->ShowControlBar(status, app->statusBarVisible != 0);
  frame->RecalcLayout();
}

}  // namespace

bool ShowOptionsDialog(CWnd*, int& autosaveMinutes) {
  CAppSetup dialog;
  dialog.values = CurrentValues();
  dialog.SetAutosaveMinutes(autosaveMinutes);
  const bool ok = dialog.DoModal() == IDOK;
  if (ok) {
    StoreValues(dialog.values);
    autosaveMinutes = dialog.GetAutosaveMinutes();
  }
  ShowStatusBarAsSet();
  return ok;
}
