/*
 * Computes the special payroll tax and yield taxes of a broken fiscal year, with each part of the
 * year at its own year's rates. The closing's dates supply the period texts, rates, month counts
 * and year fractions. Calculate then runs the premiums (fields 3xxx), the yield taxes (2xxx) and
 * the bases and taxes (1xxx) in that order, since the bases read the premium totals. The results
 * go to form 074, to the proposed closing transactions and to the tax-return codes. A rate field
 * must be bound under the same kind as the code later reads it.
 */
#include "closing/appendices/payroll/blk021nb2010.h"


#include "closing/appendices/taxforms/formvariants.h"
#include "closing/appendices/taxforms/taxformtypes.h"
#include "closing/checks/appendixchecks.h"
#include "closing/checks/appendixconsistency.h"
#include "closing/document/data/closingsections.h"
#include "closing/forms/kit/blkhelpers.h"
#include "closing/forms/kit/kontobelopp.h"

IMPLEMENT_DYNCREATE(CBlk021NB_2010, CNbPayrollForm)

namespace {

// Three pairs, the debit account first and its credit account second. The default base accounts
// below follow by position, so 1250 gets 7533 and 1260 gets 2514; reorder both lists together.
constexpr int k119AccountIds[] = {1250, 1260, 1280, 1290, 2280, 2290};
// Base accounts of the default accounts of a new form, in the order of the account ids.
constexpr int32_t k119DefaultBases[] = {7533, 2514, 7532, 2943, 7550, 2944};
// Matched by position and not in numeric order: 3070 stands before 3060 and 3090 before 3080, so
// sorting the list would move header values to other fields.
constexpr CPageHeaderIds k119Page2Header = {3000, 3010, 3020, 3030, 3040, 3050, 3070, 3060, 3090, 3080, 3100};
constexpr CPageHeaderIds k119Page3Header = {2000, 2010, 2020, 2030, 2040, 2050, 2060, 2070, 2080, 2090, 2100};
// Files of this version or older kept part of the premium adjustment in a field of its own.
constexpr int32_t k119SplitAdjustmentVersion = 104;
// Files older than this have their period texts and rates written anew when upgraded.
constexpr int32_t k119CurrentVersion = 119;

// The rates that follow the closing's dates: the field, its rate-file key, asked by the closing-date year (else
// the start year), and the four-decimal fields of the standard computation.
struct C119Rate {
  int id, key;
  // fourDecimals is read only when the rates are cleared, to choose between Rate4 and Percent. It
  // must be true for exactly the ids bound with BindRates4.
  bool closingYear, fourDecimals;
};
// The same key can serve both parts of the year. With a fiscal year from July 2010 to June 2011,
// key 17 gives 3135 the rate of 2010 and 3240 that of 2011. Rate 2170 is not listed because
// UpdateYearFractions presets it.
constexpr C119Rate k119Rates[] = {
    {1140, 3, false, false},  {2130, 3, false, false},  {1230, 7, false, false},  {3135, 17, false, false},
    {3160, 18, false, false}, {3190, 19, false, false}, {3240, 17, true, false},  {3270, 18, true, false},
    {3300, 19, true, false},  {3480, 17, true, true},   {3500, 18, true, true},   {3520, 19, true, true},
    {3600, 2, false, false},  {3720, 2, true, false},   {3630, 0, false, false},  {3660, 1, false, false},
    {3740, 0, true, false},   {3760, 1, true, false},   {2200, 3, false, false},  {2230, 6, true, false},
};

}  // namespace

CBlk021NB_2010::CBlk021NB_2010() : CNbPayrollForm(k119AccountIds, k119Page2Header, k119Page3Header) {
  SetFormType(kTypePayrollTax2010Broken);
  // Stays null until ClearValues keeps a declaration item.
  keptDeclarationItem_.SetNull();
  BindFields();
  SetDefaultAccounts(k119DefaultBases);
}

void CBlk021NB_2010::BindFields() {
  CNbFields& f = fields_;
  f.BindTexts(*this, {1000, 1010, 3110, 3120, 3220, 3320, 3350, 3550, 3570, 3690, 3800});
  f.BindAmounts(*this, {1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1100, 1110, 1130, 1170, 1180, 1190, 1200,
                        1210, 1220, 1240, 1270, 1300, 1310, 1320});
  f.BindAmounts(*this, {3130, 3140, 3150, 3170, 3180, 3200, 3210, 3230, 3250, 3260, 3280, 3290, 3310, 3315, 3330,
                        3340, 3360, 3370, 3390, 3410, 3430, 3460, 3490, 3510, 3530, 3540, 3560, 3610, 3620, 3640,
                        3650, 3670, 3680, 3730, 3735, 3750, 3755, 3770, 3780, 3790});
  f.BindAmounts(*this, {2120, 2150, 2160, 2180, 2190, 2210, 2220, 2240, 2250, 2260, 2270, 2295});
  f.BindPercents(*this, {1140, 1150, 1230, 3135, 3160, 3190, 3240, 3270, 3300, 3600, 3630, 3660, 3720, 3740, 3760,
                         2130, 2170, 2200, 2230});
  // These three are the rows flagged fourDecimals in k119Rates; reading them through Percent would
  // miss their binding.
  f.BindRates4(*this, {3480, 3500, 3520});
  f.BindDates(*this, {1120, 1160, 2110, 2140});
  f.BindCounts(*this, {3580, 3590, 3700, 3710});
  f.BindAccounts(*this, {1250, 1260, 1280, 1290, 2280, 2290});
}

void CBlk021NB_2010::FetchExternalValues() {
  UpdatePeriodsAndRates();
  RefreshFromFiscalYear();
}

void CBlk021NB_2010::WritePeriodsAndRates(const CNbYear& year) {
  CNbFields& f = fields_;
  f.Date(1120) = year.start.GetText(2, '-').c_str();
  f.Date(2110) = year.start.GetText(2, '-').c_str();
  // Several texts here are copies, so each source is written before its copy: 1000 before 3110,
  // 3120 before 3570 and 3220 before 3690.
  f.Text(3110).AssignFrom(f.Text(1000));
  for (const int id : {3320, 3350, 3550, 3800}) f.Text(id).AssignString(NbPeriodText(year.start, year.closing));
  f.Text(3120).AssignString(NbFirstPartText(year));
  f.Text(3570).AssignFrom(f.Text(3120));
  f.Text(3220).AssignString(NbSecondPartText(year));
  f.Text(3690).AssignFrom(f.Text(3220));
  PresetRates(year);
  // Months of the first and second part of the year, which the group life premiums 3610 and 3730
  // are computed with.
  f.SetPartMonths(3590, 3710, year);
}

void CBlk021NB_2010::PresetRates(const CNbYear& year) {
  for (const C119Rate& rate : k119Rates)
    fields_.PresetRate(rate.id, GetRatePercent2(rate.key, rate.closingYear ? year.ClosingYear() : year.StartYear()));
}

void CBlk021NB_2010::ClearPeriodsAndRates() {
  CNbFields& f = fields_;
  for (const C119Rate& rate : k119Rates) {
    if (rate.fourDecimals)
      f.Rate4(rate.id).SetNull();
    else
      f.Percent(rate.id).SetNull();
  }
  for (const int id : {1120, 2110}) f.Date(id) = "";
  for (const int id : {3110, 3320, 3350, 3550, 3800, 3570, 3120, 3690, 3220}) f.Text(id).Empty();
  for (const int id : {3590, 3710}) f.Count(id).SetNull();
  f.ForgetPresets();
}

// Does nothing without an open closing, and empties both percentages when its dates are unusable.
// Otherwise the 85 % adjustment is scaled by the days up to 1160: 73 days of 365 give 85 × 73 /
// 365 = 17.00 %.
void CBlk021NB_2010::UpdateYearFractions() {
  const CNbYear year = NbCurrentYear();
  if (!year.open) return;
  if (!year.valid) {
    ClearYearFractions();
    return;
  }
  const double length = NbYearLength(year);
  CNum2 adjustment;
  adjustment.SetDouble(85.0 * NbDaysUpTo(year, fields_.Date(1160)) / length, true, 2);
  fields_.Percent(1150) = adjustment;
  // Kept as an unrounded fraction, 0.2 for 73 days of 365, whereas the adjustment above is a
  // percentage of two decimals.
  yieldFraction_ = NbDaysUpTo(year, fields_.Date(2140)) / length;
  CNum2 yieldRate;
  yieldRate.AssignRounded(GetRatePercent2(5, year.StartYear()), true, 2);
  fields_.PresetRate(2170, yieldRate);
}

void CBlk021NB_2010::ClearYearFractions() {
  fields_.Percent(1150).SetNull();
  fields_.Percent(2170).SetNull();
}

// rate × amount × factor in double precision, cut to whole kronor; an empty amount reads 0, a rate the file lacked
// gives no figure.
CNum0 CBlk021NB_2010::Percentage(int rateId, int amountId, double factor) {
  // Read as a two-decimal percentage, so the standard computation's rates 3480, 3500 and 3520
  // cannot pass through here; CalculatePremiums works those out itself.
  const CNum& rate = fields_.Percent(rateId);
  return fields_.AtPresetRate(NbCut(rate.ToDouble() * fields_.Amount(amountId).ToDouble() * factor), amountId, rateId,
                              rate);
}

void CBlk021NB_2010::CalculatePremiums() {
  CNbFields& f = fields_;
  // The first three rows are the part in the start year, the last three the part in the closing
  // year.
  const struct {
    int wage, rate, premium;
  } rows[] = {{3130, 3135, 3140}, {3150, 3160, 3170}, {3180, 3190, 3200},
              {3230, 3240, 3250}, {3260, 3270, 3280}, {3290, 3300, 3310}};
  for (const auto& row : rows) f.Amount(row.premium) = Percentage(row.rate, row.wage);
  f.Amount(3330) = f.Amount(3140) + f.Amount(3170) + f.Amount(3200) + f.Amount(3250) + f.Amount(3280) +
                   f.Amount(3310) + f.Amount(3315);
  f.Amount(3360) = f.Amount(3330) + f.Amount(3340);
  // The standard computation is rounded, not cut.
  f.Amount(3460) = f.Amount(3370) + f.Amount(3390) + f.Amount(3410) + f.Amount(3430);
  // Wages of both parts are pooled here: 3480 and 3520 both apply to the first sum, 3500 to the
  // second. A rate of 1.2346 on 100000 gives 1234.6, stored as 1235 where cutting would give 1234.
  const double under = (f.Amount(3370) + f.Amount(3410)).ToDouble();
  const double over = (f.Amount(3390) + f.Amount(3430)).ToDouble();
  f.Amount(3490) = NbRound(f.Rate4(3480).ToDouble() * under / 100);
  f.Amount(3510) = NbRound(f.Rate4(3500).ToDouble() * over / 100);
  f.Amount(3530) = NbRound(f.Rate4(3520).ToDouble() * under / 100);
  // A missing rate has entered the products above as a plain number, so these calls must come
  // after the products and before the total 3540 adds them up.
  f.KeepNoFigure(3490, f.Amount(3370) + f.Amount(3410), 3480);
  f.KeepNoFigure(3510, f.Amount(3390) + f.Amount(3430), 3500);
  f.KeepNoFigure(3530, f.Amount(3370) + f.Amount(3410), 3520);
  f.Amount(3540) = f.Amount(3490) + f.Amount(3510) + f.Amount(3530);
  // ITP: the group life premium per employee and month, then the risk premiums.
  f.Amount(3610) = f.GroupLifePremium(3580, 3590, 3600);
  f.Amount(3640) = Percentage(3630, 3620);
  f.Amount(3670) = Percentage(3660, 3650);
  f.Amount(3730) = f.GroupLifePremium(3700, 3710, 3720);
  f.Amount(3750) = Percentage(3740, 3735);
  f.Amount(3770) = Percentage(3760, 3755);
  // The ITP premiums less the group life and risk premiums of both parts. 3680 and 3780 are added
  // back, one for each part.
  f.Amount(3790) = f.Amount(3560) - f.Amount(3610) - f.Amount(3640) - f.Amount(3670) + f.Amount(3680) -
                   f.Amount(3730) - f.Amount(3750) - f.Amount(3770) + f.Amount(3780);
}

double CBlk021NB_2010::YieldFraction() {
  // A negative value means the fraction has not been worked out yet. The result is kept for later
  // calls until UpdateYearFractions replaces it; without a valid fiscal year it is 1.0, the full
  // year's yield tax.
  if (yieldFraction_ < 0) {
    const CNbYear year = NbCurrentYear();
    yieldFraction_ = year.valid ? NbDaysUpTo(year, fields_.Date(2140)) / double(NbYearLength(year)) : 1.0;
  }
  return yieldFraction_;
}

void CBlk021NB_2010::CalculateYieldTaxes(int fieldId) {
  CNbFields& f = fields_;
  const double fraction = YieldFraction();
  // The base is the provision at the yield rate for the days that count: 1000000 at 3.00 % and a
  // fraction of 0.2 gives 6000, cut to kronor before it is brought to hundreds.
  f.Amount(2150) = NbHundreds(NbCut(f.Percent(2130).ToDouble() * f.Amount(2120).ToDouble() * 0.01 * fraction));
  f.KeepNoFigure(2150, 2120, 2130);
  f.Amount(2160) = f.Amount(2150);
  f.Amount(2180) = NbCut(f.Percent(2170).ToDouble() * f.Amount(2160).ToDouble() * 0.01);
  f.KeepNoFigure(2180, 2160, 2170);
  f.Amount(2210) = NbHundreds(NbCut(f.Percent(2200).ToDouble() * f.Amount(2190).ToDouble() / 100));
  f.KeepNoFigure(2210, 2190, 2200);
  // Copied only when 2190 itself is edited, so a figure typed in 2220 survives other
  // recalculations. 2160 above is overwritten each time.
  if (fieldId == 2190) f.Amount(2220) = f.Amount(2210);
  f.Amount(2240) = NbCut(f.Percent(2230).ToDouble() * f.Amount(2220).ToDouble() / 100);
  f.KeepNoFigure(2240, 2220, 2230);
  f.Amount(2270) = f.Amount(2240) + f.Amount(2250) - f.Amount(2260);
  f.Amount(2295) = f.Amount(2180) + f.Amount(2270);
}

void CBlk021NB_2010::CalculateBases() {
  CNbFields& f = fields_;
  // 3360 already includes the liability adjustment 3340, and 1030 takes it out again. With 3330 at
  // 100000 and 3340 at 5000, 1020 is 105000 and 1030 is -5000: base A counts 105000, the total
  // base 100000.
  f.Amount(1020) = f.Amount(3360);
  f.Amount(1030) = -f.Amount(3340);
  f.Amount(1040) = f.Amount(3540);
  f.Amount(1050) = f.Amount(3790);
  // Two percentages are multiplied, hence 0.0001: 3.00 % of 1000000 adjusted by 17.00 % gives
  // 5100.
  f.Amount(1170) = NbCut(f.Percent(1140).ToDouble() * f.Amount(1130).ToDouble() * f.Percent(1150).ToDouble() * 0.0001);
  f.KeepNoFigure(1170, 1130, 1140);
  // Base A leaves out rows 2 and 3, the liability adjustments, which make base B.
  const CNum0 rowsWithoutAdjustments = f.Amount(1020) + f.Amount(1050) + f.Amount(1060) + f.Amount(1070) +
                                       f.Amount(1080) + f.Amount(1090) + f.Amount(1100) + f.Amount(1110) -
                                       f.Amount(1170) + f.Amount(1180) - f.Amount(1190);
  // The total is always base A plus base B, that is 1200 = 1210 + 1220.
  f.Amount(1200) = rowsWithoutAdjustments + f.Amount(1040) + f.Amount(1030);
  f.Amount(1210) = rowsWithoutAdjustments;
  f.Amount(1220) = f.Amount(1040) + f.Amount(1030);
  // A negative base is never taxed; the declaration item's tax (1300) may be negative.
  f.Amount(1240) = NbTaxNotBelowZero(f.Amount(1200), Percentage(1230, 1200));
  f.Amount(1270) = NbTaxNotBelowZero(f.Amount(1210), Percentage(1230, 1210));
  // Both taxes are floored before the subtraction. At 25 %, a total base of 40000 and a base A of
  // -20000 give 10000 - 0 = 10000, while 100000 and 120000 give 25000 - 30000 = -5000.
  f.Amount(1300) = f.Amount(1240) - f.Amount(1270);
  f.Amount(1310) = f.Amount(1300);
  f.Amount(1320) = f.Amount(1310);
}

// Any edit recomputes the whole form; group matters only to the account check. Mirrored fields are
// settled first and form 074 is told last, when the figures are final.
void CBlk021NB_2010::Calculate(int group, int fieldId) {
  CNbFields& f = fields_;
  CheckAccounts(group, fieldId);
  // The two dates are kept equal, so the adjustment and the yield tax count the same days. The
  // fractions must be renewed before the computations below use them.
  if (fieldId == 1160 || fieldId == 2140) {
    f.Date(fieldId == 1160 ? 2140 : 1160) = f.Date(fieldId).GetText(2, '-').c_str();
    UpdateYearFractions();
  }
  // The yield adjustment and the yield tax start from the same amount, so an edit of either field
  // is copied to the other. Any other edit leaves both alone.
  if (fieldId == 1130) f.Amount(2120) = f.Amount(1130);
  if (fieldId == 2120) f.Amount(1130) = f.Amount(2120);
  CalculatePremiums();
  CalculateYieldTaxes(fieldId);
  CalculateBases();
  PushPayrollTaxToForm074(true);
  PushYieldTaxToForm074(true);
}

int CBlk021NB_2010::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  // Each credit account brought to its amount against its debit account.
  static constexpr CNbProposal kPairs[] = {{1260, 1250, kTaxA}, {1290, 1280, 1300}, {2290, 2280, kYieldTax}};
  return ProposePairs(lines, kPairs);
}

// The ledger comparison of 1300 with its account runs from the closing check's own table for this form type.
void CBlk021NB_2010::AddLinkedAccounts(CCheckList& findings) {
  CheckAppendixAgainstLedger(findings, this);
  CheckPayrollTaxAppendixYearType(&findings, this);
}

void CBlk021NB_2010::UpgradeOldData() {
  // A negative version means no file is being loaded, so there is nothing to convert.
  if (loadingFileVersion < 0) return;
  if (loadingFileVersion <= k119SplitAdjustmentVersion) {
    // An adjustment of 3000 with 500 in the old field becomes 3500. The old field is emptied at
    // once, so a repeated call cannot add it twice.
    fields_.Amount(kPremiumAdjustment) = fields_.Amount(kPremiumAdjustment) + fields_.Amount(kOldPremiumAdjustment);
    fields_.Amount(kOldPremiumAdjustment).SetNull();
  }
  if (loadingFileVersion < k119CurrentVersion) UpdatePeriodsAndRates();
}

void CBlk021NB_2010::ClearValues() {
  CBlkData2::ClearValues();
  // A negative base is deducted as next year's row 13.
  CarryNegativeBase(kTotalBase, kLastYearsNegativeBase);
  // The carried base and the declaration item must both be taken before the amounts are emptied
  // below.
  keptDeclarationItem_ = fields_.Amount(kDeclarationItem);
  fields_.EmptyAllBut({kLastYearsNegativeBase, 1030});
}

void CBlk021NB_2010::SendToTaxComputation(CBlk074& form, bool recalculate) {
  // The form type goes along with the amount, telling form 074 which form it comes from.
  form.SetPayrollTax(kTypePayrollTax2010Broken, fields_.Amount(kTaxA), recalculate);
}

void CBlk021NB_2010::SendYieldTaxToTaxComputation(CBlk074& form, bool recalculate) {
  form.SetYieldTax(kTypePayrollTax2010Broken, fields_.Amount(kYieldTax), recalculate);
}

void CBlk021NB_2010::PushPayrollTaxToForm074(bool recalculate) {
  // Without a form 074 to receive it, the tax is not sent anywhere.
  if (CBlk074* form = TaxComputation()) SendToTaxComputation(*form, recalculate);
}

void CBlk021NB_2010::PushYieldTaxToForm074(bool recalculate) {
  if (CBlk074* form = TaxComputation()) SendYieldTaxToTaxComputation(*form, recalculate);
}

void CBlk021NB_2010::GetSruBalances(int& count, std::vector<CString>& codes, std::vector<CNum2>& amounts) {
  static const char* const kPartnership[] = {"78", "71", "72", "74"};
  static const char* const kOthers[] = {"1.5", "1.4", "1.6", "1.7"};
  const char* const* set = NbIsPartnership() ? kPartnership : kOthers;
  const CNum0& baseA = fields_.Amount(kBaseA);
  count = 3;
  // The sign of base A picks its code, and zero counts as positive. A partnership with a base A of
  // -5000 reports 78, 72 and 74, with the amount still negative; other companies would report 1.5,
  // 1.6 and 1.7.
  codes = {set[baseA < CNum0(0) ? 0 : 1], set[2], set[3]};
  amounts = {CNum2(baseA), CNum2(fields_.Amount(kYieldBase)), CNum2(fields_.Amount(kInsuranceBase))};
}
