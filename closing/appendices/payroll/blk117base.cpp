/*
 * Carries the steps that calendar-year payroll-tax forms share: keeping the header copy on page 2
 * current, refreshing the year values and doing the common arithmetic. RefreshYearValues drives
 * the form's own overrides in a fixed order: set-up, shares of the year, then the full
 * calculation, which uses the helpers here. The helpers depend on each other through the fields:
 * the ITP sum must reach 1050 before SumOfBaseA, and 1200 and 1210 must be written before
 * ComputeTaxes.
 */
#include "closing/appendices/payroll/blk117base.h"

#include <algorithm>

#include "closing/forms/kit/blkhelpers.h"
#include "closing/forms/kit/kontobelopp.h"

IMPLEMENT_DYNAMIC(CCalendarPayrollTaxForm, CBlkData2)

using namespace pay117;

namespace {

constexpr CPageHeaderIds kCalendarPageTwoHeader = {2000, 2010, 2020, 2030, 2040, 2050,
                                                   2060, 2070, 2080, 2090, 2100};
constexpr int kCalendarHeaderIds[] = {10, 20, 30, 40, 50, 60, 110, 30000, 30010};

}  // namespace

// Fields are bound in record order, with the page-2 header between the two lists. accounts_ is
// only a view, so the caller's array must outlive the form; record_ copies both lists but leaves
// out the header, which ClearForNewYear therefore clears separately.
CCalendarPayrollTaxForm::CCalendarPayrollTaxForm(int formType, std::span<const CFieldSpec> before,
                                                 std::span<const CFieldSpec> after, std::span<const int> accounts)
    : accounts_(accounts) {
  SetFormType(formType);
  fields_.Bind(*this, before);
  pageTwoHeader_.Bind(*this, kCalendarPageTwoHeader);
  fields_.Bind(*this, after);
  record_.assign(before.begin(), before.end());
  record_.insert(record_.end(), after.begin(), after.end());
}

int CCalendarPayrollTaxForm::SetFieldText(int fieldId, const char* text, int flag) {
  const int result = CBlkData2::SetFieldText(fieldId, text, flag);
  if (flag && std::ranges::find(kCalendarHeaderIds, fieldId) != std::end(kCalendarHeaderIds)) UpdatePageTwoHeader();
  return result;
}

void CCalendarPayrollTaxForm::UpdateHeader() {
  CBlkData2::UpdateHeader();
  RefreshYearValues();
  UpdatePageTwoHeader();
}

void CCalendarPayrollTaxForm::OnFieldFocus(int fieldId) {
  if (std::ranges::find(accounts_, fieldId) != accounts_.end()) TrackAccount(fields_.AccountNumber(fieldId));
}

void CCalendarPayrollTaxForm::SetAppendixNumber(const char* text) {
  CBlkData2::SetAppendixNumber(text);
  UpdatePageTwoHeader();
}

bool CCalendarPayrollTaxForm::UsesAccountField() {
  header_.account.SetNull();
  return false;
}

void CCalendarPayrollTaxForm::UpdateStatusText() {
  CBlkData2::UpdateStatusText();
  UpdatePageTwoHeader();
}

void CCalendarPayrollTaxForm::UpdatePageTwoHeader() { pageTwoHeader_.Fill(header_, 1); }

// A broken or shortened fiscal year keeps whatever the form holds: the closing check names the right form.
void CCalendarPayrollTaxForm::RefreshYearValues() {
  const CFiscalYear year = ReadFiscalYear();
  // Dates that cannot be used go on past this line, because the steps below must then empty the
  // year values and recalculate without them.
  if (year.Usable() && !year.IsCalendarYear()) return;
  SetUpYearValues();
  ComputeYearFractions();
  Calculate(0, 0);
}

bool CCalendarPayrollTaxForm::YearToSetUp(CFiscalYear& year) {
  year = ReadFiscalYear();
  if (!year.hasClosing) return false;
  if (ClosingLocked()) {
    // The flag is raised only around this one preset: in a locked closing the rates are looked up
    // to note the missing ones, not to replace stored figures.
    keepStoredRates_ = true;
    if (year.Usable() && year.WithinOneYear()) PresetYearRates(year.Y());
    keepStoredRates_ = false;
    return false;
  }
  if (!year.Usable()) {
    ClearYearValues();
    return false;
  }
  return year.WithinOneYear();
}

bool CCalendarPayrollTaxForm::YearToShare(CFiscalYear& year, std::span<const int> shareIds) {
  year = ReadFiscalYear();
  // Unlike in YearToSetUp, a locked closing passes here, so the share of the year is computed for
  // it too.
  if (!year.hasClosing) return false;
  if (!year.Usable()) {
    EmptyYearValues(shareIds);
    return false;
  }
  return year.WithinOneYear();
}

void CCalendarPayrollTaxForm::ComputeProvisionShare(const CFiscalYear& year) {
  CNum2 share;
  // The result is cut, not rounded: 200 days of 365 give 85 × 200 / 365 = 46.575, stored as 46.57.
  share.SetDouble(85.0 * double(year.DaysUpTo(fields_.Date(1160))) / double(CalendarYearLength(year)), true, 2);
  fields_.Rate(1150) = share;
}

void CCalendarPayrollTaxForm::CheckAccounts(int group, int fieldId) {
  for (const int id : accounts_)
    if ((group == 0 && fieldId == 0 && fields_.AccountNumber(id) != 0) || fieldId == id) CheckAccountField(id);
}

void CCalendarPayrollTaxForm::ComputeItpBase(const CNum& sppRate, const CNum& sppBaseRate) {
  // TGL is an amount per employee and month, so 1370 has no percent factor: 10 employees for 12
  // months at 50 give 6 000. The other two rows are percentages, such as 200 000 at 1.5 % = 3 000,
  // and all three are deducted from 1330.
  const CNum0 employeeMonths(int(fields_.Int(1340)) * int(fields_.Int(1350)));
  const CNum& tgl = fields_.Rate(1360);
  Amount(1370) = AtPresetRate(TruncatedKronor(employeeMonths.ToDouble() * tgl.ToDouble()), employeeMonths,
                              presetRates_, 1360, tgl);
  Amount(1400) = AtPresetRate(TruncatedKronor(Amount(1380).ToDouble() * sppRate.ToDouble() * 0.01), Amount(1380),
                              presetRates_, 1390, sppRate);
  Amount(1430) = AtPresetRate(TruncatedKronor(Amount(1410).ToDouble() * sppBaseRate.ToDouble() * 0.01),
                              Amount(1410), presetRates_, 1420, sppBaseRate);
  Amount(1460) = Amount(1330) - Amount(1370) - Amount(1400) - Amount(1430) + Amount(1440);
}

CNum0 CCalendarPayrollTaxForm::SumOfBaseA() {
  // 1190 holds an earlier negative base as a positive figure, hence the minus. 1050 and 1170 are
  // results of earlier steps and must be current.
  return Amount(1020) + Amount(1050) + Amount(1060) + Amount(1070) + Amount(1080) + Amount(1090) + Amount(1100) +
         Amount(1110) - Amount(1170) + Amount(1180) - Amount(1190);
}

CNum0 CCalendarPayrollTaxForm::PayrollTaxOf(const CNum0& base) {
  const CNum& rate = fields_.Rate(kPayrollTaxRateId);
  return AtPresetRate(TruncatedKronor(base.ToDouble() * rate.ToDouble() * 0.01), base, presetRates_,
                      kPayrollTaxRateId, rate);
}

void CCalendarPayrollTaxForm::EmptyYearValues(std::span<const int> ids) {
  fields_.Empty(ids);
  for (const int id : ids) presetRates_.Forget(id);
}

void CCalendarPayrollTaxForm::ComputeTaxes() {
  // Never below zero: a negative base is taxed 0 whatever the rate.
  const auto taxOf = [this](const CNum0& base) {
    const CNum0 zero(0);
    return base.HasValue() && base < zero ? zero : PayrollTaxOf(base);
  };
  Amount(1240) = taxOf(Amount(1200));
  Amount(1270) = taxOf(Amount(1210));
}

int CCalendarPayrollTaxForm::ProposeTax(std::vector<CKontoBelopp>& lines, int amountId, int creditId, int debitId) {
  if (Amount(amountId) == CNum0(0)) return 0;
  return BlkAddTransactionLines(lines, fields_.AccountNumber(creditId), fields_.AccountNumber(debitId),
                                Amount(amountId));
}

void CCalendarPayrollTaxForm::ClearForNewYear(std::span<const int> kept) {
  // 1200 is itself among the fields emptied below, so it is read first. A total of −12 000 puts 12
  // 000 in 1190, which SumOfBaseA then subtracts; a total of 5 000 empties 1190, so that an old
  // deduction is not used again.
  const CNum0 total = Amount(1200);
  if (total < CNum0(0))
    Amount(1190) = -total;
  else
    Amount(1190).SetNull();
  std::vector<int> cleared;
  for (const CFieldSpec& field : record_)
    if (field.typeCode != kBlkLong && field.id != 1190 && std::ranges::find(kept, field.id) == kept.end())
      cleared.push_back(field.id);
  fields_.Empty(cleared);
  pageTwoHeader_.Clear();
}
