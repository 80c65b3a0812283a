// Writing the mapping table into the chart of accounts. Rows and accounts are matched by account number, not by
// walking both lists in step: the chart's order (main account first) puts 19301 before 1931, so a walk that
// compares numbers would take a kept account for a new one. Everything is planned and checked before the first
// account is written, so a refused write-back leaves the chart as it was.

#include <map>
#include <set>

#include "closing/accounts/chart/kontohanterare.h"
#include "windows/accounts/mappingtable/kopplingsgriddata.h"

namespace {

// What one account of the table asks of the chart.
struct CPlannedAccount {
  CKontoplanKontoInfo row;  // the debit row (or a lone row); its credit values count only with a credit row
  bool hasCreditRow = false;
};

int32_t CreditValue(const CPlannedAccount& planned, int32_t value) { return planned.hasCreditRow ? value : 0; }

bool DiffersFrom(const CPlannedAccount& planned, const CKonto& account) {
  const CKontoplanKontoInfo& row = planned.row;
  return row.name.CompareNoCase(account.name) != 0 || row.baseAccount != account.baseAccount ||
         row.fieldCode1 != account.fieldCode1 || row.fieldCode2 != account.fieldCode2 ||
         CreditValue(planned, row.creditBaseAccount) != account.creditBaseAccount ||
         CreditValue(planned, row.creditFieldCode1) != account.creditFieldCode1 ||
         CreditValue(planned, row.creditFieldCode2) != account.creditFieldCode2;
}

void WriteAccount(CKonto& account, const CPlannedAccount& planned, bool isNew) {
  const CKontoplanKontoInfo& row = planned.row;
  account.number = row.account;
  account.name = row.name;
  account.baseAccount = row.baseAccount;
  account.fieldCode1 = row.fieldCode1;
  account.fieldCode2 = row.fieldCode2;
  if (isNew) {
    account.bookedBalance = CKonto::EmptyAmount();
    account.budget = CKonto::EmptyAmount();
    account.previousYearBalance = CKonto::EmptyAmount();
  }
  account.appendixText.Empty();
  account.inStatements = true;
  account.creditBaseAccount = CreditValue(planned, row.creditBaseAccount);
  account.creditFieldCode1 = CreditValue(planned, row.creditFieldCode1);
  account.creditFieldCode2 = CreditValue(planned, row.creditFieldCode2);
}

// The table's accounts in row order; false when an account stands in the table twice.
bool PlanAccounts(const std::vector<CKontoplanKontoInfo>& rows, std::vector<CPlannedAccount>& planned) {
  std::set<int32_t> seen;
  for (size_t i = 0; i < rows.size(); ++i) {
    const CKontoplanKontoInfo& row = rows[i];
    const bool pairedCredit = row.creditRow && i > 0 && rows[i - 1].split && rows[i - 1].account == row.account;
    if (pairedCredit) continue;
    if (!seen.insert(row.account).second) return false;
    planned.push_back({row, row.split || row.creditRow});
  }
  return true;
}

}  // namespace

bool CKopplingsGridData::ApplyToChart() {
  CKontoHanterare& chart = GetKontoHanterare();
  std::vector<CPlannedAccount> planned;
  if (!PlanAccounts(rows_, planned)) return false;

  std::map<int32_t, const CPlannedAccount*> byNumber;
  for (const CPlannedAccount& account : planned) byNumber[account.row.account] = &account;
  std::vector<int32_t> removed;
  for (int i = 0; i < chart.GetAccountCount(); ++i) {
    const int32_t number = chart.GetAccountAt(i)->number;
    if (!byNumber.count(number)) removed.push_back(number);
  }

  for (int32_t number : removed) chart.RemoveAccount(number);
  std::vector<int32_t> changed;
  for (const CPlannedAccount& account : planned) {
    CKonto* existing = chart.FindAccount(account.row.account);
    if (existing && !DiffersFrom(account, *existing)) continue;
    CKonto* record = existing ? existing : chart.FindOrAddAccount(account.row.account);
    WriteAccount(*record, account, existing == nullptr);
    chart.InvalidateTotals();
    chart.OnAccountChanged(account.row.account);
    changed.push_back(account.row.account);
  }
  chart.InvalidateTotals();
  chart.MarkReportForAccounts(changed);
  CPDate today;
  today.SetToday();
  SetLastSavedMappingDate(today);
  chart.SortAccounts();
  return true;
}
