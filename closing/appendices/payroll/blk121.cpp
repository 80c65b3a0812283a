/*
 * Computes the yield tax on pension provisions and foreign capital insurance for a fiscal year
 * that may span two calendar years. Refreshing sets rates and dates from the closing, then the
 * share of the year, and then recalculates. Each calculation first aligns the credit and header
 * accounts, runs the shared yield-tax steps, forms the total and pushes it to the tax computation
 * form. The same total feeds the proposed closing transaction.
 */
#include "closing/appendices/payroll/blk121.h"

#include "closing/checks/appendixchecks.h"
#include "closing/document/data/closingfileversion.h"
#include "closing/document/data/closingsections.h"
#include "closing/forms/kit/blkhelpers.h"
#include "closing/forms/kit/kontobelopp.h"

IMPLEMENT_DYNCREATE(CBlk121, CBlkData2)

using namespace pay117;

namespace {

// Fields are bound in this sequence, which is the order of the record, so it is not a list to sort
// by id.
constexpr CFieldSpec k121Fields[] = {
    {2190, kBlkNum0}, {2110, kBlkDate}, {2130, kBlkNum2}, {2150, kBlkNum0}, {2160, kBlkNum0, 2180},
    {2170, kBlkNum2}, {2180, kBlkNum0}, {2240, kBlkNum0}, {2245, kBlkNum0}, {2210, kBlkNum0},
    {2200, kBlkNum2}, {2230, kBlkNum2}, {2270, kBlkNum0}, {2295, kBlkNum0}, {2120, kBlkNum0},
    {2140, kBlkDate}, {2220, kBlkNum0}, {2250, kBlkNum0}, {2260, kBlkNum0}, {2280, kBlkLong},
    {2290, kBlkLong}};

constexpr int k121HeaderAccount = 60;
constexpr int k121Debit = 2280, k121Credit = 2290;
constexpr int k121KeyYield = 3, k121KeyYield2 = 5, k121KeyYieldTax = 6;

// The fiscal year has a 29 February in one of the two ways a year over two calendar years can hold one.
long k121YearLength(const CFiscalYear& year) {
  const bool startHolds = year.start.GetMonth() <= 2 && CPDate::IsLeapYear(year.Y());
  // A year from 1 July 2023 to 30 June 2024 contains 29 February 2024 and gives 366. One ending on
  // 28 February 2024 stops short of it and gives 365.
  const bool endHolds = year.E() > year.Y() && CPDate::IsLeapYear(year.E()) && !(year.end < CPDate(year.E(), 2, 29));
  return startHolds || endHolds ? 366 : 365;
}

// The share can exceed 1 for an extended year: 1 July 2023 to 31 December 2024 is 550 days, and
// 550 / 366 is about 1.503.
double k121FractionOf(const CFiscalYear& year, const CPDate& dissolution) {
  return double(year.DaysUpTo(dissolution)) / double(k121YearLength(year));
}

}  // namespace

CBlk121::CBlk121() {
  SetFormType(kType121);
  fields_.Bind(*this, k121Fields);
  // A form read from a file keeps its stored accounts; defaults are proposed just for a new one.
  if (!FormIsNew()) return;
  SetDefaultAccount(fields_.Account(k121Credit), 2944);
  SetDefaultAccount(fields_.Account(k121Debit), 7550);
  header_.account = fields_.Account(k121Credit);
}

void CBlk121::UpdateHeader() {
  CBlkData2::UpdateHeader();
  RefreshYearValues();
}

// The fraction is not stored: a loaded form has it again before its first computation.
void CBlk121::AfterLoad(int arg) {
  const CFiscalYear year = ReadFiscalYear();
  if (year.Usable()) yieldYearFraction_ = k121FractionOf(year, fields_.Date(2140));
  CBlkData2::AfterLoad(arg);
}

void CBlk121::OnFieldFocus(int fieldId) {
  if (fieldId == k121Debit || fieldId == k121Credit) TrackAccount(fields_.AccountNumber(fieldId));
}

void CBlk121::FetchExternalValues() {
  CBlkData2::FetchExternalValues();
  SetUpYearValues();
  RefreshYearValues();
}

void CBlk121::AddLinkedAccounts(CCheckList& findings) { CheckAppendixAgainstLedger(findings, this); }

void CBlk121::UpgradeOldData() {
  // The lower bound leaves out a new form, whose version is -1; a file already at the current
  // version needs no new year values.
  if (loadingFileVersion >= 0 && loadingFileVersion < GetCurrentFileVersion()) SetUpYearValues();
}

void CBlk121::SetUpYearValues() {
  const CFiscalYear year = ReadFiscalYear();
  if (!year.hasClosing) return;
  // A locked closing keeps its rates; an empty one the rate file lacks is remembered as missing.
  const bool locked = ClosingLocked();
  if (!year.Usable()) {
    if (!locked) ClearYearValues();
    return;
  }
  SetRate(presetRates_, fields_.Rate(2130), k121KeyYield, year.Y(), locked);
  SetRate(presetRates_, fields_.Rate(2200), k121KeyYield, year.Y(), locked);
  // The tax rate follows the year in which the fiscal year ends, while the two yield rates above
  // follow the year in which it starts. For July 2023 to June 2024 that means 2024 and 2023.
  SetRate(presetRates_, fields_.Rate(2230), k121KeyYieldTax, year.E(), locked);
  if (!locked) SetDate(fields_.Date(2110), year.start);
}

void CBlk121::ClearYearValues() {
  static constexpr int kIds[] = {2130, 2200, 2230, 2110};
  fields_.Empty(kIds);
  // Forgetting the ids as well keeps an earlier note of a lacking rate from invalidating results
  // once the fields are empty.
  for (const int id : kIds) presetRates_.Forget(id);
}

void CBlk121::ComputeYearFractions() {
  const CFiscalYear year = ReadFiscalYear();
  if (!year.hasClosing) return;
  if (!year.Usable()) {
    ClearYearFractions();
    return;
  }
  yieldYearFraction_ = k121FractionOf(year, fields_.Date(2140));
  CNum2 rate = GetRatePercent2(k121KeyYield2, year.Y());
  rate.Truncate(2);
  presetRates_.Fill(fields_.Rate(2170), rate);
}

void CBlk121::ClearYearFractions() {
  fields_.Rate(2170).SetNull();
  presetRates_.Forget(2170);
}

// Rates and the share of the year must be in place before the calculation, which reads both. The
// arguments 0, 0 ask for a full pass with no edited field.
void CBlk121::RefreshYearValues() {
  SetUpYearValues();
  ComputeYearFractions();
  Calculate(0, 0);
}

// The credit account and the header's account are one: a change of either is the other's, and the header shows
// that account's balances.
void CBlk121::FollowHeaderAccount(int& fieldId) {
  if (fieldId == k121HeaderAccount) {
    CheckAccountField(k121HeaderAccount);
    fields_.Account(k121Credit) = header_.account;
    // The id is passed by reference, so the rest of Calculate treats an edit in the header as an
    // edit of the credit account.
    fieldId = k121Credit;
  }
  if (fieldId != k121Credit) return;
  CheckAccountField(k121Credit);
  header_.account = fields_.Account(k121Credit);
  UpdateHeaderBalances();
  CheckAccountField(k121HeaderAccount);
}

void CBlk121::Calculate(int group, int fieldId) {
  FollowHeaderAccount(fieldId);
  if (group == 0 && fieldId == 0) {
    for (const int id : {k121Debit, k121Credit})
      if (fields_.AccountNumber(id) != 0) CheckAccountField(id);
    // The head's account is linked as the others, so that a refused change of it gives the field its account back.
    if (!header_.account.IsNull() && header_.account.GetValue() != 0) CheckAccountField(k121HeaderAccount);
  }
  if (fieldId == k121Debit || fieldId == k121Credit) CheckAccountField(fieldId);
  // A new dissolution date changes the share of the year, so it is worked out again before the
  // taxes that use it.
  if (fieldId == 2140) ComputeYearFractions();
  ComputeYieldTaxes(fields_, presetRates_, yieldYearFraction_, fieldId);
  Amount(2245) = Amount(2240);
  // Taxes of 3750 and 1200 with an addition of 500 and 2000 already paid leave 3750 + 1200 + 500 -
  // 2000 = 3450.
  Amount(2270) = Amount(2180) + Amount(2240) + Amount(2250) - Amount(2260);
  Amount(2295) = Amount(2270);
  SendYieldTaxToTaxForm(1);
}

// 074 itself decides when it asks; pushed from here the total lands whenever a 074 exists.
void CBlk121::SendYieldTaxToTaxForm(int recalculate) {
  if (CBlk074* form = TaxComputationForm()) SendToTaxComputation(*form, recalculate != 0);
}

void CBlk121::SendToTaxComputation(CBlk074& form, bool recalculate) {
  form.TakeFormValue(CBlk074::kYieldTax, Amount(2295));
  if (recalculate) form.FetchLedgerValues(CBlk074::kAll);
}

int CBlk121::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  // A zero total proposes no lines, and the returned count is then 0.
  if (Amount(2295) == CNum0(0)) return 0;
  return BlkAddTransactionLines(lines, fields_.AccountNumber(k121Credit), fields_.AccountNumber(k121Debit),
                                Amount(2295));
}

void CBlk121::GetSruBalances(std::vector<std::pair<CString, CString>>& pairs) {
  const bool partnership = IsPartnership();
  AppendSruPair(pairs, partnership ? "1.3" : "1.6", Amount(2150));
  AppendSruPair(pairs, partnership ? "1.4" : "1.7", Amount(2210));
}

void CBlk121::ClearValues() {
  CBlkData2::ClearValues();
  std::vector<int> ids;
  // The ids come from the binding table, so a field added there is emptied here too.
  for (const CFieldSpec& field : k121Fields) ids.push_back(field.id);
  fields_.Empty(ids);
}
