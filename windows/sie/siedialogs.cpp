#include "windows/sie/siedialogs.h"

#include <cstdlib>

#include "closing/sie/importsiekonto.h"
#include "windows/accounts/dialogs/accountdialogs.h"
#include "windows/accounts/dialogs/updatechangedkontodlg.h"
#include "windows/sie/sieimportedaccounts.h"

namespace {

bool& SieDialogsInstalled() {
  static bool installed = false;
  return installed;
}

bool RunSieChangedAccounts(CImportSIEKonto& import, const std::vector<int32_t>& rows,
                           const std::vector<uint32_t>& flags, bool withPreviousYear) {
  CSieImportedAccounts records(import);
  CUpdateChangedKontoDlg dialog(records, rows, flags, withPreviousYear);
  // A cancelled dialog, or a check the user interrupted, puts the chart back as it was.
  return dialog.DoModal() == IDOK;
}

int RunSieCreateAccount(const CSieNewAccount& account, CString& createdNumber) {
  CCreateAccountPreset preset;
  preset.number.Format("%d", account.number);
  preset.name = account.name;
  preset.baseAccount = account.baseAccount;
  preset.fieldCode1 = std::atoi(account.fieldCode1);
  preset.fieldCode2 = std::atoi(account.fieldCode2);
  preset.changed = true;
  preset.showApproveAll = true;
  int32_t result = IDCANCEL;
  CreateAccountInChart(preset, &createdNumber, nullptr, &result);
  return result == kResultApproveAll ? kSieApproveAll : result;
}

}  // namespace

void InstallSieDialogs() {
  SieDialogsInstalled() = true;
  SetSieChangedAccountsRunner(RunSieChangedAccounts);
  SetSieCreateAccountDialog(RunSieCreateAccount);
}

void RemoveSieDialogs() {
  if (!SieDialogsInstalled()) return;
  SieDialogsInstalled() = false;
  SetSieChangedAccountsRunner({});
  SetSieCreateAccountDialog({});
}
