/*
 * Links the chart of accounts to the base accounts of the mapping table. It flattens the chart
 * into dialog rows, settles which chart type the closing uses, finds accounts that still lack a
 * base account and fills in proposals for them. Chart type and mapping table come from the current
 * mapping closing; without one, nothing is detected, reported or proposed. Searching for gaps and
 * proposing also require a known chart type.
 */
#include "closing/accounts/chart/chartmapping.h"

#include "closing/accounts/chart/accountnumbers.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingclosing.h"
#include "framework/values/format.h"

namespace {

bool IsKnownChartType(int32_t type) { return type >= kChartTypeBas95 && type <= kChartTypeNe2007; }

IMappingClosing* ClosingOfKnownChart() {
  IMappingClosing* closing = GetMappingClosing();
  return closing && IsKnownChartType(closing->GetChartType()) ? closing : nullptr;
}

// Main accounts 1000 to 1099 with "Kassa" or "Bank" in the name: 1010 divided by 100 and
// multiplied again gives 1000, while 1910 gives 1900 and fails. The division drops the last two
// digits.
bool IsCashOrBankAccount(const CKonto& account) {
  if (GetMainAccountNumber(account.number) / 100 * 100 != 1000) return false;
  return account.name.Find("Kassa") >= 0 || account.name.Find("Bank") >= 0;
}

bool IsNonZero(const CNum2& amount) { return !amount.IsNull() && amount.GetRaw() != 0; }

}  // namespace

void FillMappingRows(const CKontoHanterare& chart, std::vector<CKontoplanKontoInfo>& rows, int32_t account,
                     int& located) {
  rows.clear();
  located = -1;
  for (int i = 0; i < chart.GetAccountCount(); ++i) {
    const CKonto& konto = *chart.GetAccountAt(i);
    // Taken before the row is added, so it is the index of the account's first row, not of its
    // credit row. It stays -1 if the account is not in the chart.
    if (konto.number == account) located = int(rows.size());
    CKontoplanKontoInfo row;
    row.account = konto.number;
    row.name = konto.name;
    row.baseAccount = konto.baseAccount;
    row.fieldCode1 = konto.fieldCode1;
    row.fieldCode2 = konto.fieldCode2;
    row.creditBaseAccount = konto.creditBaseAccount;
    row.creditFieldCode1 = konto.creditFieldCode1;
    row.creditFieldCode2 = konto.creditFieldCode2;
    // A balance that is present but zero counts here, unlike in HasUnmappedAccountsWithBalance.
    row.hasBalance = !konto.GetBalance().IsNull() || !konto.GetPreviousYearBalance().IsNull();
    row.split = konto.creditBaseAccount > 0;
    rows.push_back(row);
    if (!row.split) continue;
    // An account with a credit base account gets a second row directly after the first: the first
    // has split set, the copy has creditRow set instead.
    row.creditRow = true;
    row.split = false;
    rows.push_back(row);
  }
}

void FillMappingRowsAll(const CKontoHanterare& chart, std::vector<CKontoplanKontoInfo>& rows) {
  int located = -1;
  FillMappingRows(chart, rows, 0, located);
}

std::vector<CString> GetBaseAccountLines(const CKopplingsTabell* table) {
  std::vector<CString> lines;
  CKopplingsKontoInfo record;
  for (int i = 0; table && table->GetBaseAccountAt(i, &record); ++i)
    lines.push_back(Format("%d %s", record.number, record.name.c_str()));
  return lines;
}

// True when the chart type fits the accounts. A cash or bank account in 1000 to 1099 marks an old
// chart: under a newer type this contradicts, so the type is reset to none and the answer is
// false; under other types it becomes BAS 95 and the answer is true.
bool DetectChartMode(const CKontoHanterare& chart) {
  IMappingClosing* closing = GetMappingClosing();
  if (!closing) return false;
  const int32_t mode = closing->GetChartType();
  bool oldChart = mode == kChartTypeBas95;
  for (int i = 0; !oldChart && i < chart.GetAccountCount(); ++i) oldChart = IsCashOrBankAccount(*chart.GetAccountAt(i));
  const bool newerChart = mode == kChartTypeEuBas || mode == kChartTypeNe2007;
  if (!oldChart) return newerChart;
  closing->SetChartType(newerChart ? kChartTypeNone : kChartTypeBas95);
  return !newerChart;
}

bool HasUnmappedAccountsWithBalance(const CKontoHanterare& chart) {
  if (!ClosingOfKnownChart()) return false;
  for (int i = 0; i < chart.GetAccountCount(); ++i) {
    const CKonto& account = *chart.GetAccountAt(i);
    if (account.baseAccount == 0 && (IsNonZero(account.bookedBalance) || IsNonZero(account.previousYearBalance)))
      return true;
  }
  return false;
}

bool ProposeMissingMappings(CKontoHanterare& chart) {
  IMappingClosing* closing = ClosingOfKnownChart();
  if (!closing) return false;
  CKopplingsTabell& table = closing->GetMappingTable();
  std::vector<int32_t> unmapped;
  for (int i = 0; i < chart.GetAccountCount(); ++i)
    if (chart.GetAccountAt(i)->baseAccount == 0) unmapped.push_back(chart.GetAccountAt(i)->number);
  // Proposals are loaded once for all unmapped accounts, before the lookups below.
  table.LoadKopplaKonto(unmapped);
  bool allMapped = true;
  for (int i = 0; i < chart.GetAccountCount(); ++i) {
    CKonto& account = *chart.GetAccountAt(i);
    if (account.baseAccount != 0) continue;
    int32_t code1 = 0;
    int32_t code2 = 0;
    CString name;
    const int32_t base = table.FindProposedMapping(account.number, code1, code2, name);
    if (base > 0) {
      account.baseAccount = base;
      // A proposed code of 0 leaves the account's existing code in place.
      if (code1 != 0) account.fieldCode1 = code1;
      if (code2 != 0) account.fieldCode2 = code2;
    } else if (!NeedsNoMapping(account.number)) {
      allMapped = false;
    }
  }
  return allMapped;
}
