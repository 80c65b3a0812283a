/*
 * Computes the payroll tax on pension costs and the yield taxes for one calendar year, and hands
 * the results to form 074, the closing transactions and the tax-return pairs. The year values come
 * first: rates, dates and texts are preset, then the shares of the year are derived from the
 * dissolution dates. Calculate reads those fields and reruns the whole chain from the ITP
 * breakdown to both taxes, so they must be current before it. presetRates_ remembers which rates
 * the rate file lacked, so that products depending on them show no figure.
 */
#include "closing/appendices/payroll/blk117.h"

#include "closing/checks/appendixchecks.h"
#include "closing/checks/appendixconsistency.h"
#include "closing/forms/kit/blkhelpers.h"
#include "closing/forms/kit/kontobelopp.h"

IMPLEMENT_DYNCREATE(CBlk021NH_2010, CCalendarPayrollTaxForm)

using namespace pay117;

namespace {

// Page 223 and the ITP breakdown of page 224, in the order of the record.
constexpr CFieldSpec k117FirstFields[] = {
    {1000, kBlkText}, {1010, kBlkText}, {1020, kBlkNum0}, {1030, kBlkNum0}, {1040, kBlkNum0}, {1050, kBlkNum0},
    {1060, kBlkNum0}, {1070, kBlkNum0}, {1080, kBlkNum0}, {1090, kBlkNum0}, {1100, kBlkNum0}, {1110, kBlkNum0},
    {1120, kBlkDate}, {1130, kBlkNum0}, {1140, kBlkNum2}, {1150, kBlkNum2}, {1160, kBlkDate}, {1170, kBlkNum0},
    {1180, kBlkNum0}, {1190, kBlkNum0}, {1200, kBlkNum0}, {1210, kBlkNum0}, {1220, kBlkNum0}, {1230, kBlkNum2},
    {1240, kBlkNum0}, {1250, kBlkLong}, {1260, kBlkLong}, {1270, kBlkNum0}, {1280, kBlkLong}, {1290, kBlkLong},
    {1300, kBlkNum0}, {1310, kBlkNum0}, {1320, kBlkNum0}, {1325, kBlkInt},  {1330, kBlkNum0}, {1340, kBlkInt},
    {1350, kBlkInt},  {1360, kBlkNum2}, {1370, kBlkNum0}, {1380, kBlkNum0}, {1390, kBlkNum2}, {1400, kBlkNum0},
    {1410, kBlkNum0}, {1420, kBlkNum2}, {1430, kBlkNum0}, {1440, kBlkNum0}, {1450, kBlkInt},  {1460, kBlkNum0}};

// The yield taxes of page 224, after its header copy.
constexpr CFieldSpec k117YieldFields[] = {
    {2110, kBlkDate}, {2120, kBlkNum0}, {2130, kBlkNum2}, {2140, kBlkDate}, {2150, kBlkNum0}, {2160, kBlkNum0},
    {2170, kBlkNum2}, {2180, kBlkNum0}, {2190, kBlkNum0}, {2200, kBlkNum2}, {2210, kBlkNum0}, {2220, kBlkNum0},
    {2230, kBlkNum2}, {2240, kBlkNum0}, {2250, kBlkNum0}, {2260, kBlkNum0}, {2270, kBlkNum0}, {2280, kBlkLong},
    {2290, kBlkLong}, {2300, kBlkNum0}};

constexpr int k117Accounts[] = {1250, 1260, 1280, 1290, 2280, 2290};
// The provision's share of 85 % and the yield-tax rate, which go with the share of the year.
constexpr int k117ShareIds[] = {1150, 2170};
// Each account field with the base account its default comes from.
constexpr std::pair<int, int32_t> k117DefaultAccounts[] = {{1250, 7533}, {1260, 2514}, {1280, 7532},
                                                           {1290, 2943}, {2280, 7550}, {2290, 2944}};

// Rate-table keys.
constexpr int k117KeySpp = 0, k117KeySppBase = 1, k117KeyTgl = 2, k117KeyYield = 3, k117KeyYield2 = 5,
              k117KeyYieldTax = 6, k117KeyPayrollTax = 7;

}  // namespace

CBlk021NH_2010::CBlk021NH_2010()
    : CCalendarPayrollTaxForm(kType117, k117FirstFields, k117YieldFields, k117Accounts) {
  keptDeclarationItem_.SetNull();
  // Default accounts are for a new form only; a stored form returns here, so that its own account
  // numbers are not overwritten.
  if (!FormIsNew()) return;
  for (const auto& [id, base] : k117DefaultAccounts) SetDefaultAccount(fields_.Account(id), base);
}

void CBlk021NH_2010::FetchExternalValues() {
  CBlkData2::FetchExternalValues();
  // RefreshYearValues returns at once for a usable year that is not a calendar year, so this
  // separate call is what presets rates, dates and texts for a shortened year within one calendar
  // year.
  SetUpYearValues();
  RefreshYearValues();
}

// The declaration item against its account (CheckBlk021NHLedger) is the closing check's own check of a 117.
void CBlk021NH_2010::AddLinkedAccounts(CCheckList& findings) {
  CheckAppendixAgainstLedger(findings, this);
  CheckPayrollTaxAppendixYearType(&findings, this);
}

void CBlk021NH_2010::SetUpYearValues() {
  CFiscalYear year;
  if (!YearToSetUp(year)) return;
  const int y = year.Y();
  PresetYearRates(y);
  SetDate(fields_.Date(1120), year.start);
  fields_.Int(1325) = y;
  fields_.Int(1450) = y;
  fields_.Text(1000).AssignString(CalendarYearText(y));
  fields_.Text(1010).AssignString(CalendarYearText(y));
  fields_.Int(1350) = 12;
  SetDate(fields_.Date(2110), year.start);
}

void CBlk021NH_2010::PresetYearRates(int y) {
  // One key can feed several fields: 1140, 2130 and 2200 all start from the same yield rate but
  // are separate fields afterwards. YearToSetUp raises keepStoredRates_ for a locked closing, so
  // that stored rates stay.
  const struct {
    int id, key;
  } rates[] = {{kProvisionYieldRateId, k117KeyYield}, {kPayrollTaxRateId, k117KeyPayrollTax}, {1360, k117KeyTgl},
               {1390, k117KeySpp}, {1420, k117KeySppBase}, {2130, k117KeyYield}, {2200, k117KeyYield},
               {2230, k117KeyYieldTax}};
  for (const auto& rate : rates) SetRate(presetRates_, fields_.Rate(rate.id), rate.key, y, keepStoredRates_);
}

void CBlk021NH_2010::ClearYearValues() {
  static constexpr int kIds[] = {1140, 2130, 1230, 1325, 1450, 1350, 1360, 1390, 1420, 1120, 2110};
  EmptyYearValues(kIds);
}

void CBlk021NH_2010::ComputeYearFractions() {
  CFiscalYear year;
  if (!YearToShare(year, k117ShareIds)) return;
  ComputeProvisionShare(year);
  yieldYearFraction_ = YieldFractionOf(year, fields_.Date(2140));
  CNum2 rate = GetRatePercent2(k117KeyYield2, year.Y());
  rate.Truncate(2);
  presetRates_.Fill(fields_.Rate(2170), rate);
}

// The fraction is not stored: a loaded form has it again before its first computation.
void CBlk021NH_2010::AfterLoad(int arg) {
  const CFiscalYear year = ReadFiscalYear();
  if (year.Usable() && year.WithinOneYear()) yieldYearFraction_ = YieldFractionOf(year, fields_.Date(2140));
  CBlkData2::AfterLoad(arg);
}

void CBlk021NH_2010::ClearYearFractions() { EmptyYearValues(k117ShareIds); }

void CBlk021NH_2010::Calculate(int group, int fieldId) {
  CheckAccounts(group, fieldId);
  // The two dissolution dates and the two opening balances are one value shown on both pages.
  if (fieldId == 1160) SetDate(fields_.Date(2140), fields_.Date(1160));
  if (fieldId == 2140) SetDate(fields_.Date(1160), fields_.Date(2140));
  // Both dates must match before this step, since 1150 is computed from 1160 and the yield
  // fraction from 2140. It must also precede 1170, which uses 1150.
  if (fieldId == 1160 || fieldId == 2140) ComputeYearFractions();
  ComputeItpBase(fields_.Rate(1390), fields_.Rate(1420));
  Amount(1050) = Amount(1460);
  // Only the balance the user edited is copied to the other page. A full recalculation has fieldId
  // 0 and copies neither, so it cannot overwrite one with the other.
  if (fieldId == 1130) Amount(2120) = Amount(1130);
  if (fieldId == 2120) Amount(1130) = Amount(2120);
  // Yield rate and provision share are both percentages, hence the factor 0.0001 below: a balance
  // of 1 000 000 at 2.00 % with a share of 85.00 % gives 1 000 000 × 2 × 85 × 0.0001 = 17 000.
  const CNum& yieldRate = fields_.Rate(kProvisionYieldRateId);
  // A pension provision whose yield rate the rate file lacked has no deduction, and base A none either.
  Amount(1170) = AtPresetRate(
      TruncatedKronor(Amount(1130).ToDouble() * yieldRate.ToDouble() * fields_.Rate(1150).ToDouble() * 0.0001),
      Amount(1130), presetRates_, kProvisionYieldRateId, yieldRate);
  const CNum0 baseA = SumOfBaseA();
  Amount(1220) = Amount(1030) + Amount(1040);
  Amount(1210) = baseA;
  Amount(1200) = baseA + Amount(1220);
  ComputeTaxes();
  // 1240 taxes the total base and 1270 base A alone, so the difference is the tax that base B
  // adds. At 25 %, base A of 1 000 and base B of 400 give 350 − 250 = 100. With base A at −400 and
  // base B at 1 000, 1270 is 0 and the whole 150 on the net 600 ends up here.
  Amount(1300) = Amount(1240) - Amount(1270);
  Amount(1310) = Amount(1300);
  Amount(1320) = Amount(1310);
  ComputeYieldTaxes(fields_, presetRates_, yieldYearFraction_, fieldId);
  Amount(2270) = Amount(2250) - Amount(2260) + Amount(2240);
  Amount(2300) = Amount(2180) + Amount(2270);
  // Both taxes go to form 074 on each recalculation, so this comes last, when 1270 and 2300 have
  // their final values.
  SendPayrollTaxToTaxForm(1);
  SendYieldTaxToTaxForm(1);
}

void CBlk021NH_2010::SendPayrollTaxToTaxForm(int recalculate) {
  if (CBlk074* form = TaxComputationForm()) SendToTaxComputation(*form, recalculate != 0);
}

void CBlk021NH_2010::SendYieldTaxToTaxForm(int recalculate) {
  if (CBlk074* form = TaxComputationForm()) SendYieldTaxToTaxComputation(*form, recalculate != 0);
}

void CBlk021NH_2010::SendToTaxComputation(CBlk074& form, bool recalculate) {
  form.SetPayrollTax(kType117, Amount(1270), recalculate);
}

void CBlk021NH_2010::SendYieldTaxToTaxComputation(CBlk074& form, bool recalculate) {
  form.SetYieldTax(kType117, Amount(2300), recalculate);
}

// Each call names the amount, then the credit account, then the debit account; swapping the last
// two would reverse the booking. A tax of zero adds no lines and nothing to the count.
int CBlk021NH_2010::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  int count = ProposeTax(lines, 1270, 1260, 1250);
  count += ProposeTax(lines, 1300, 1290, 1280);
  return count + ProposeTax(lines, 2300, 2290, 2280);
}

void CBlk021NH_2010::GetSruBalances(std::vector<std::pair<CString, CString>>& pairs) {
  const bool partnership = IsPartnership();
  // Only a base below zero takes the negative code: −500 goes under 78 for a partnership and 1.5
  // otherwise, while 0 goes under 71 or 1.4.
  const bool negative = Amount(1210) < CNum0(0);
  AppendSruPair(pairs, partnership ? (negative ? "78" : "71") : (negative ? "1.5" : "1.4"), Amount(1210));
  AppendSruPair(pairs, partnership ? "72" : "1.6", Amount(2150));
  AppendSruPair(pairs, partnership ? "74" : "1.7", Amount(2210));
}

// The declaration item is set aside for next year's form 122 before the year's values go; the accounts and the
// total yield tax stay.
void CBlk021NH_2010::ClearValues() {
  CBlkData2::ClearValues();
  keptDeclarationItem_ = Amount(1310);
  // Account fields need no entry here, since ClearForNewYear passes over every kBlkLong field, and
  // it sets 1190 by itself.
  static constexpr int kKept[] = {2300};
  ClearForNewYear(kKept);
}
