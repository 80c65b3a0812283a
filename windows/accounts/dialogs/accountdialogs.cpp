/*
 * Runs the dialogs that choose, create and change accounts, both for the closing's chart and for a
 * list of rows held by the caller. The inner functions fill a dialog, run it modally and pass on
 * what was entered. The chart functions wrap them and refresh the windows after a change, while
 * the list functions only hand the row back and leave the list as it was. CKontoplanKontoInfo is
 * the common row form: AccountRowOf makes it from a chart account, and FillAccountDialogFields
 * turns it into texts.
 */
#include "windows/accounts/dialogs/accountdialogs.h"

#include <cstdlib>

#include "closing/accounts/chart/kontohanterare.h"
#include "framework/shell/dialogview.h"
#include "framework/values/format.h"
#include "platform/appfw/winapp.h"
#include "platform/appfw/wnd.h"
#include "windows/accounts/dialogs/kontoselectdlg.h"
#include "windows/accounts/dialogs/kontoskapadlg.h"

namespace {

// Names compare without regard to case; the codes and the credit mapping exactly.
bool SameMapping(const CKontoplanKontoInfo& a, const CKontoplanKontoInfo& b) {
  return a.account == b.account && a.name.CompareNoCase(b.name) == 0 && a.baseAccount == b.baseAccount &&
         a.fieldCode1 == b.fieldCode1 && a.fieldCode2 == b.fieldCode2 && a.creditBaseAccount == b.creditBaseAccount &&
         a.creditFieldCode1 == b.creditFieldCode1 && a.creditFieldCode2 == b.creditFieldCode2 && a.split == b.split;
}

// Zero and negative values mean "not set" and give an empty text, so no "0" appears in a field.
CString NumberText(int32_t value) { return value > 0 ? Format("%d", value) : CString(); }

// The main window and the open pages show the chart again.
void RefreshAfterChartChange() {
  // The main window may be missing or not yet have a handle; the pages are told in either case.
  if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd) main->Invalidate(FALSE);
  GetPageViewTable().Broadcast(nullptr, 0, 0);
}

}  // namespace

CKontoplanKontoInfo AccountRowOf(const CKonto& account) {
  CKontoplanKontoInfo row;
  row.account = account.number;
  row.name = account.name;
  row.baseAccount = account.baseAccount;
  row.fieldCode1 = account.fieldCode1;
  row.fieldCode2 = account.fieldCode2;
  row.creditBaseAccount = account.creditBaseAccount;
  row.creditFieldCode1 = account.creditFieldCode1;
  row.creditFieldCode2 = account.creditFieldCode2;
  // A chart account counts as split exactly when it has a base account for credit balances.
  row.split = account.creditBaseAccount > 0;
  return row;
}

// Presets the dialog before it opens and returns its answer. `number` and `name` are filled even
// on cancel, so the caller must look at the result before using them; either may be null.
int32_t RunCreateAccountDialog(const CCreateAccountPreset& preset, CString* number, CString* name, CWnd* parent) {
  CKontoSkapaDlg dialog(parent);
  dialog.numberEdit.SetText(preset.number);
  dialog.nameEdit.SetText(preset.name);
  dialog.presetBaseAccount = preset.baseAccount;
  dialog.presetCodes[0] = preset.fieldCode1;
  dialog.presetCodes[1] = preset.fieldCode2;
  dialog.numberLocked = preset.numberLocked;
  dialog.changed = preset.changed;
  dialog.showApproveAll = preset.showApproveAll;
  dialog.noPlacement = preset.noPlacement;
  const int32_t result = int32_t(dialog.DoModal());
  if (number) *number = dialog.numberEdit.GetText();
  if (name) *name = dialog.nameEdit.GetText();
  return result;
}

bool RunChangeAccountDialog(int32_t number, CWnd* parent) {
  CKonto* account = GetKontoHanterare().FindAccount(number);
  if (!account) return false;
  // A copy of the values, since the dialog may change the account itself.
  const CKontoplanKontoInfo before = AccountRowOf(*account);
  CKontoSkapaDlg dialog(before, nullptr, parent);
  dialog.DoModal();
  // Looked up again because the pointer from before the dialog may no longer hold. The result
  // rests on comparing the values, not on the button pressed: OK without a change gives false, as
  // does an account no longer found under this number.
  account = GetKontoHanterare().FindAccount(number);
  return account && !SameMapping(before, AccountRowOf(*account));
}

int32_t RunCreateAccountDialogForList(const std::vector<CKontoplanKontoInfo>& list, CKontoplanKontoInfo& row,
                                      CWnd* parent) {
  CKontoSkapaDlg dialog(&list, parent);
  dialog.listMode = true;
  // Only a positive number is proposed; otherwise the number field is left as the dialog has it.
  if (row.account > 0) dialog.numberEdit.SetText(Format("%d", row.account));
  const int32_t result = int32_t(dialog.DoModal());
  // On cancel the caller's row stays as it was.
  if (result == IDOK) row = dialog.entered;
  return result;
}

int32_t RunChangeAccountDialogForList(const std::vector<CKontoplanKontoInfo>& list, CKontoplanKontoInfo& row,
                                      CWnd* parent) {
  CKontoSkapaDlg dialog(row, &list, parent);
  dialog.listMode = true;
  const int32_t result = int32_t(dialog.DoModal());
  // OK without a change still returns IDOK but leaves the row untouched.
  if (result == IDOK && dialog.changed) row = dialog.entered;
  return result;
}

bool RunAccountDialogForList(const std::vector<CKontoplanKontoInfo>& list, const CKontoplanKontoInfo& start,
                             bool change, CAccountDialogFields& fields, CWnd* parent) {
  // A working copy: `start` remains as given, and `fields` is filled only after OK.
  CKontoplanKontoInfo row = start;
  const int32_t result = change ? RunChangeAccountDialogForList(list, row, parent)
                                : RunCreateAccountDialogForList(list, row, parent);
  if (result != IDOK) return false;
  FillAccountDialogFields(row, fields);
  return true;
}

void FillAccountDialogFields(const CKontoplanKontoInfo& row, CAccountDialogFields& fields) {
  fields.number = NumberText(row.account);
  fields.name = row.name;
  fields.baseAccount = NumberText(row.baseAccount);
  fields.fieldCode1 = NumberText(row.fieldCode1);
  fields.fieldCode2 = NumberText(row.fieldCode2);
  // Either sign is enough: a row marked split without a credit base account still gives true, with
  // an empty base account text. When neither holds, the credit texts are emptied even if the row
  // has credit codes.
  fields.creditByBalance = row.split || row.creditBaseAccount > 0;
  fields.creditBaseAccount = fields.creditByBalance ? NumberText(row.creditBaseAccount) : CString();
  fields.creditFieldCode1 = fields.creditByBalance ? NumberText(row.creditFieldCode1) : CString();
  fields.creditFieldCode2 = fields.creditByBalance ? NumberText(row.creditFieldCode2) : CString();
}

bool ChooseAccountForList(const std::vector<CKontoplanKontoInfo>& list, CString& accountText, CWnd* parent) {
  // Declared before the dialog, which gets a pointer to it, so the entries outlive the dialog.
  std::vector<CKontoListEntry> entries;
  for (const CKontoplanKontoInfo& row : list)
    if (!row.creditRow) entries.push_back({row.account, row.name});
  CKontoSelectDlg dialog(IDD_KONTO_SELECT_LIST, parent, &entries);
  if (dialog.DoModal() != IDOK) return false;
  accountText = dialog.accountEdit.GetText();
  return true;
}

// Copies the chart in its current order; later changes to the chart do not reach these rows.
std::vector<CKontoplanKontoInfo> ChartAccountRows() {
  const CKontoHanterare& chart = GetKontoHanterare();
  std::vector<CKontoplanKontoInfo> rows;
  for (int i = 0; i < chart.GetAccountCount(); ++i)
    if (const CKonto* account = chart.GetAccountAt(i)) rows.push_back(AccountRowOf(*account));
  return rows;
}

// Unlike RunCreateAccountDialog, this fills `number` and `name` only after OK, while `result` gets
// the answer on cancel too. All three may be null.
bool CreateAccountInChart(const CCreateAccountPreset& preset, CString* number, CString* name, int32_t* result) {
  CString createdNumber, createdName;
  const int32_t answer = RunCreateAccountDialog(preset, &createdNumber, &createdName, AfxGetMainWnd());
  if (result) *result = answer;
  if (answer != IDOK) return false;
  // Sorted before the refresh, so the windows redraw the chart with the new account in its place.
  GetKontoHanterare().SortAccounts();
  RefreshAfterChartChange();
  if (number) *number = createdNumber;
  if (name) *name = createdName;
  return true;
}

// The windows are refreshed only when the mapping really differs.
bool EditAccountInChart(int32_t number) {
  const bool changed = RunChangeAccountDialog(number, AfxGetMainWnd());
  if (changed) RefreshAfterChartChange();
  return changed;
}

bool CreateAccountSimple(const CString& number, const CString& name) {
  CCreateAccountPreset preset;
  preset.number = number;
  preset.name = name;
  preset.changed = true;  // what the caller presets is what the user asked for: OK creates it as it stands
  return CreateAccountInChart(preset, nullptr, nullptr);
}

// Cancel gives nullopt, which the caller can tell from an emptied text confirmed with OK.
std::optional<CString> ChooseAccountForAppendix(const CString& typed) {
  CKontoSelectDlg dialog(IDD_KONTO_SELECT, AfxGetMainWnd());
  dialog.accountEdit.SetText(typed);
  if (dialog.DoModal() != IDOK) return std::nullopt;
  return dialog.accountEdit.GetText();
}

int32_t CreateAccountForAppendix(int32_t number) {
  CCreateAccountPreset preset;
  // Zero means no proposal, so the number field starts empty instead of showing "0".
  if (number != 0) preset.number = Format("%d", number);
  preset.changed = true;
  CString created;
  // 0 stands for cancel; after OK the number is read from the dialog's text, as the user may have
  // changed the proposed one.
  if (!CreateAccountInChart(preset, &created, nullptr)) return 0;
  return std::atoi(created);
}
