/*
 * Works out the payroll tax on pension costs for a broken fiscal year, on the form numbered 123.
 * Calculate runs from the back of the form to the front: the workers' premiums, the ITP figures,
 * then the bases, taxes and liability of page 1, and last the liability goes to 074. Periods,
 * rates and the year's fraction follow the closing's dates and must be in the fields before that.
 * The previous declaration item is taken from 119 and the opening liability from the chart. The
 * propose button copies wage sums from 125 or 118 and computes the form again.
 */
#include "closing/appendices/payroll/blk021nb2011.h"


#include "closing/appendices/payroll/blk021nb2010.h"
#include "closing/appendices/socialfees/socialfeetypes.h"
#include "closing/appendices/socialfees/upplupnasocavg2011b.h"
#include "closing/appendices/taxforms/formvariants.h"
#include "closing/appendices/taxforms/taxformtypes.h"
#include "closing/checks/appendixchecks.h"
#include "closing/checks/appendixconsistency.h"
#include "closing/document/data/closingsections.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/blkhelpers.h"
#include "closing/forms/kit/kontobelopp.h"
#include "framework/dialogs/pmessagebox.h"

IMPLEMENT_DYNCREATE(CBlk021NB_2011, CNbPayrollForm)

namespace {

// The two arrays pair by position, so they must be changed together: field 1290, the liability
// account, takes the account mapped to 2514 on a new form.
constexpr int k123AccountIds[] = {1280, 1290, 1310, 1320};
constexpr int32_t k123DefaultBases[] = {7533, 2514, 7532, 2943};
// A file version, not the form number 119: files with a lower one get their periods and rates set
// again when they are loaded.
constexpr int32_t k123CurrentVersion = 119;

// A workers' premium row: wage sum, percentage and premium of the first period, of the second period and of the
// standard computation, and the rate key (none: the percentage is typed).
struct C123PremiumRow {
  // The loops rely on the order within each array: part[0] at the percentage in part[1] goes into
  // part[2], as 3130 at 3150 into 3170.
  int first[3], second[3], standard[3];
  int key;
};
constexpr int k123NoKey = -1;
constexpr C123PremiumRow k123PremiumRows[] = {
    {{3130, 3150, 3170}, {3440, 3450, 3460}, {3140, 3160, 3180}, 17},
    {{3190, 3210, 3230}, {3470, 3480, 3490}, {3200, 3220, 3240}, 18},
    {{3250, 3310, 3370}, {3500, 3530, 3560}, {3260, 3320, 3380}, 19},
    {{3270, 3330, 3390}, {3510, 3540, 3570}, {3280, 3340, 3400}, k123NoKey},
    {{3290, 3350, 3410}, {3520, 3550, 3590}, {3300, 3360, 3420}, 38},
};

// The three-decimal risk-premium rates of page 3: the field, its key, asked by the closing-date year (else the
// start year).
struct C123RiskRate {
  int id, key;
  bool closingYear;
};
constexpr C123RiskRate k123RiskRates[] = {{5190, 0, false}, {5220, 1, false}, {5310, 0, true}, {5340, 1, true}};

// The fields "Föreslå" copies from form 125, own id then 125's.
constexpr std::pair<int, int> k123From125[] = {{3440, 3090}, {3470, 3100}, {3500, 3110}, {3520, 3190},
                                               {3140, 6170}, {3200, 6180}, {3260, 6190}, {3300, 6290}};

// Null means either that the form lacks the id or that the field holds no number; callers then
// skip it.
const CNum* NumberIn123(const CBlkData& form, int fieldId) {
  const CIDOTabEntry* entry = form.FindField(fieldId);
  return entry ? dynamic_cast<const CNum*>(entry->value) : nullptr;
}

CNum0 SumIn123(const CBlkData& form, std::initializer_list<int> ids) {
  CNum0 sum(0);
  for (const int id : ids)
    if (const CNum* value = NumberIn123(form, id)) sum = sum + CNum0(*value);
  return sum;
}

}  // namespace

CBlk021NB_2011::CBlk021NB_2011()
    : CNbPayrollForm(k123AccountIds, ForaPageHeaderIds(-2000), ForaPageHeaderIds(0)) {
  SetFormType(kTypePayrollTax2011Broken);
  // Must come before SetDefaultAccounts, which writes to account fields that exist once they are
  // bound.
  BindFields();
  SetDefaultAccounts(k123DefaultBases);
}

void CBlk021NB_2011::BindFields() {
  CNbFields& f = fields_;
  f.BindTexts(*this, {1000, 1010, 3110, 3120, 3430, 3600, 3630, 5110, 5130, 5250});
  f.BindTexts(*this, {4000}, 200);
  f.BindAmounts(*this, {1020, 1030, 1040, 1050, 1060, 1065, 1070, 1080, 1090, 1100, 1110, 1120, 1130, 1150, 1190,
                        1200, 1210, 1220, 1230, 1240, 1250, 1270, 1300, 1330, 1340, 1350, 1360, 1361, 1370, 1375,
                        1380, 1390});
  for (const C123PremiumRow& row : k123PremiumRows)
    for (const int* part : {row.first, row.second, row.standard}) {
      f.BindAmounts(*this, {part[0], part[2]});
      f.BindPercents(*this, {part[1]});
    }
  f.BindAmounts(*this, {3580, 3610, 3620, 3640, 3650});
  f.BindAmounts(*this, {5120, 5170, 5180, 5200, 5210, 5230, 5240, 5290, 5300, 5320, 5330, 5350, 5360, 5370, 5380,
                        5390});
  f.BindPercents(*this, {1160, 1170, 1260, 5160, 5280});
  f.BindRates3(*this, {5190, 5220, 5310, 5340});
  f.BindDates(*this, {1140, 1180});
  f.BindCounts(*this, {5140, 5150, 5260, 5270});
  f.BindAccounts(*this, {1280, 1290, 1310, 1320, 1400, 1401, 1410, 1411});
  paidAtFiling_.Bind(this, kPaidAtFiling, 0, kBlkCheck, 1);
}

int CBlk021NB_2011::OnButton(int fieldId) {
  CBokfData* closing = GetBokfData();
  if (!ConfirmEdit(fieldId, 0) || !closing || !closing->BeginEdit(0)) return 0;
  if (fieldId == kProposeButton) TakeForaValues();
  return 1;
}

void CBlk021NB_2011::AfterLoad(int arg) {
  CBlkData2::AfterLoad(arg);
  fields_.Account(1401) = fields_.Account(1400);
  fields_.Account(1411) = fields_.Account(1410);
  if (loadingFileVersion >= 0 && loadingFileVersion < k123CurrentVersion) UpdatePeriodsAndRates();
}

void CBlk021NB_2011::UpgradeOldData() {
  if (loadingFileVersion >= 0 && loadingFileVersion < k123CurrentVersion) UpdatePeriodsAndRates();
}

// The liability rows before the computation, so that the expected closing balance holds last year's.
void CBlk021NB_2011::FetchExternalValues() {
  UpdatePeriodsAndRates();
  TakePreviousDeclarationItem();
  UpdateLiabilityAccountRows();
  RefreshFromFiscalYear();
}

void CBlk021NB_2011::WritePeriodsAndRates(const CNbYear& year) {
  CNbFields& f = fields_;
  PresetRates(year);
  f.Date(1140) = year.start.GetText(2, '-').c_str();
  // Field 1000 was filled by UpdatePeriodsAndRates just before this call, and 5130 and 5250 below
  // copy fields written a line earlier, so the order must stay.
  f.Text(3110).AssignFrom(f.Text(1000));
  for (const int id : {3600, 3630, 5110}) f.Text(id).AssignString(NbPeriodText(year.start, year.closing));
  f.Text(3120).AssignString(NbFirstPartText(year));
  f.Text(5130).AssignFrom(f.Text(3120));
  f.Text(3430).AssignString(NbSecondPartText(year));
  f.Text(5250).AssignFrom(f.Text(3430));
  f.SetPartMonths(5150, 5270, year);
}

// The first part of the year takes the start year's rates, the second part and the standard
// computation the closing year's: from September 2011 to August 2012, 3150 holds the rate of 2011,
// 3450 and 3160 that of 2012. A locked closing runs this method too, so rates must go through
// PresetRate and no other field may be written here.
void CBlk021NB_2011::PresetRates(const CNbYear& year) {
  CNbFields& f = fields_;
  const int ys = year.StartYear(), yc = year.ClosingYear();
  f.PresetRate(1160, GetRatePercent2(3, ys));
  f.PresetRate(1260, GetRatePercent2(7, ys));
  for (const C123PremiumRow& row : k123PremiumRows) {
    if (row.key == k123NoKey) continue;
    f.PresetRate(row.first[1], GetRatePercent2(row.key, ys));
    f.PresetRate(row.second[1], GetRatePercent2(row.key, yc));
    f.PresetRate(row.standard[1], GetRatePercent2(row.key, yc));
  }
  f.PresetRate(5160, GetRatePercent2(2, ys));
  f.PresetRate(5280, GetRatePercent2(2, yc));
  for (const auto& [id, key, closingYear] : k123RiskRates)
    f.PresetRate(id, GetRatePercent3(key, closingYear ? yc : ys));
}

void CBlk021NB_2011::ClearPeriodsAndRates() {
  CNbFields& f = fields_;
  for (const int id : {1160, 1260, 3150, 3210, 3310, 3330, 3350, 3540, 3550, 3160, 3220, 3320, 3360, 3450, 3480,
                       3530, 5160, 5280})
    f.Percent(id).SetNull();
  f.Date(1140) = "";
  for (const int id : {3110, 3600, 3630, 5110, 5130, 3120, 5250, 3430}) f.Text(id).Empty();
  for (const int id : {5150, 5270}) f.Count(id).SetNull();
  for (const auto& rate : k123RiskRates) f.Rate3(rate.id).SetNull();
  f.ForgetPresets();
}

void CBlk021NB_2011::UpdateYearFractions() {
  const CNbYear year = NbCurrentYear();
  if (!year.open) return;
  if (!year.valid) {
    fields_.Percent(1170).SetNull();
    return;
  }
  // 85 percent of the elapsed share of the year, cut to two decimals: 200 of 365 days give 46.57.
  // A period longer than a year gives more than 85, as 550 days over 366 give 127.73.
  const double days = NbDaysUpTo(year, fields_.Date(1180));
  CNum2 adjustment;
  adjustment.SetDouble(days / NbYearLength(year) * 85.0, true, 2);
  fields_.Percent(1170) = adjustment;
}

void CBlk021NB_2011::TakePreviousDeclarationItem() {
  CBokfData* closing = GetBokfData();
  // Exactly one 119 must exist; with none or several there is no single item to take, and the
  // field is emptied.
  auto* previous = closing && closing->GetFormCount(kTypePayrollTax2010Broken) == 1
                       ? dynamic_cast<CBlk021NB_2010*>(closing->GetForm(kTypePayrollTax2010Broken, 0))
                       : nullptr;
  if (!previous) {
    fields_.Amount(kPreviousDeclarationItem).SetNull();
    return;
  }
  // While the new year is made from the old one, 119 has been cleared and only its kept copy holds the item.
  const CNum& item =
      previous->KeptDeclarationItem().IsNull() ? previous->DeclarationItem() : previous->KeptDeclarationItem();
  CNum0 whole;
  whole.AssignRounded(item, false, 0);
  fields_.Amount(kPreviousDeclarationItem) = whole;
}

void CBlk021NB_2011::UpdateLiabilityAccountRows() {
  CNbFields& f = fields_;
  for (const int id : {1400, 1401, 1410, 1411}) f.Account(id) = f.Account(1290);
  const int32_t account = f.AccountNumber(1290);
  if (account == 0) {
    f.Amount(1370).SetNull();
    return;
  }
  CNum0 opening;
  // The chart holds credit balances as negative, so the sign is turned: -45 300.75 becomes an
  // opening liability of 45 300, with the decimals cut off.
  opening.AssignRounded(-NbPreviousYearBalance(account), true, 0);
  f.Amount(1370) = opening;
}

// The rate is passed beside its id because it can lie among the percentages or the three-decimal
// rates. A base of 100 010 at 4.5 percent is 4 500.45, cut to 4 500; a missing base or a rate the
// file lacked gives no figure.
CNum0 CBlk021NB_2011::Premium(int baseId, int rateId, const CNum& percent) {
  return fields_.AtPresetRate(NbCut(fields_.Amount(baseId).ToDouble() * percent.ToDouble() * 0.01), baseId, rateId,
                              percent);
}

void CBlk021NB_2011::CalculatePremiums() {
  CNbFields& f = fields_;
  CNum0 periods(0), standard(0);
  for (const C123PremiumRow& row : k123PremiumRows) {
    for (const int* part : {row.first, row.second}) {
      f.Amount(part[2]) = Premium(part[0], part[1], f.Percent(part[1]));
      periods = periods + f.Amount(part[2]);
    }
    f.Amount(row.standard[2]) = Premium(row.standard[0], row.standard[1], f.Percent(row.standard[1]));
    standard = standard + f.Amount(row.standard[2]);
  }
  // 3580 is added to the premiums of both periods, and 3620 on top of that. The standard
  // computation in 3650 stays apart, since CalculateBases chooses which base it enters.
  f.Amount(3610) = periods + f.Amount(3580);
  f.Amount(3640) = f.Amount(3610) + f.Amount(3620);
  f.Amount(3650) = standard;
}

void CBlk021NB_2011::CalculateItp() {
  CNbFields& f = fields_;
  f.Amount(5170) = f.GroupLifePremium(5140, 5150, 5160);
  f.Amount(5290) = f.GroupLifePremium(5260, 5270, 5280);
  f.Amount(5200) = Premium(5180, 5190, f.Rate3(5190));
  f.Amount(5230) = Premium(5210, 5220, f.Rate3(5220));
  f.Amount(5320) = Premium(5300, 5310, f.Rate3(5310));
  f.Amount(5350) = Premium(5330, 5340, f.Rate3(5340));
  f.Amount(5370) = f.Amount(5120) - f.Amount(5170) - f.Amount(5200) - f.Amount(5230) + f.Amount(5240) -
                   f.Amount(5290) - f.Amount(5320) - f.Amount(5350) + f.Amount(5360);
}

void CBlk021NB_2011::CalculateBases() {
  CNbFields& f = fields_;
  f.Amount(1020) = f.Amount(3640);
  // The adjustment in 3620 is part of 1020 and is taken back here, so it shifts an amount between
  // the bases without changing the total: 10 000 adds 10 000 to A and -10 000 to B. 5380 works the
  // same way through 1050 and 1060.
  f.Amount(1030) = -f.Amount(3620);
  // Premiums paid when the return is filed count the standard computation as paid.
  if (paidAtFiling_.GetValue() != 0) {
    // The tick moves 3650 from base B to base A; the sum of the two stays the same.
    f.Amount(1040) = CNum0(0);
    f.Amount(1020) = f.Amount(1020) + f.Amount(3650);
  } else {
    f.Amount(1040) = f.Amount(3650);
  }
  f.Amount(5390) = f.Amount(5370) + f.Amount(5380);
  f.Amount(1060) = -f.Amount(5380);
  f.Amount(1050) = f.Amount(5390);
  // Two percentages are multiplied, hence the 0.0001: 1 000 000 at 2.5 percent and then 85 percent
  // gives 21 250.
  f.Amount(1190) =
      NbCut(f.Amount(1150).ToDouble() * f.Percent(1160).ToDouble() * f.Percent(1170).ToDouble() * 0.0001);
  // The product above did not go through Premium, so the test for a missing rate is made here,
  // before 1240 uses the amount.
  f.KeepNoFigure(1190, 1150, 1160);
  // Base A: every row but the liability and receivable adjustments (rows 2, 3, 5, 8 and 16), which make base B.
  f.Amount(1240) = f.Amount(1020) + f.Amount(1050) + f.Amount(1070) + f.Amount(1065) + f.Amount(1090) +
                   f.Amount(1100) + f.Amount(1110) + f.Amount(1120) + f.Amount(1130) - f.Amount(1190) +
                   f.Amount(1200) - f.Amount(1220);
  f.Amount(1250) = f.Amount(1040) + f.Amount(1030) + f.Amount(1060) + f.Amount(1080) + f.Amount(1210);
  f.Amount(1230) = f.Amount(1240) + f.Amount(1250);
  // The part of the tax that falls on base B is a difference, not B times the rate, as both taxes
  // stop at 0. With A -20 000, B 80 000 and 25 percent, 1270 is 15 000, 1300 is 0 and 1330 is 15
  // 000, not 20 000. A negative B can make 1330 negative.
  f.Amount(1270) = NbTaxNotBelowZero(f.Amount(1230), Premium(1230, 1260, f.Percent(1260)));
  f.Amount(1300) = NbTaxNotBelowZero(f.Amount(1240), Premium(1240, 1260, f.Percent(1260)));
  f.Amount(1330) = f.Amount(1270) - f.Amount(1300);
  f.Amount(1350) = f.Amount(1330);
  f.Amount(1360) = f.Amount(1350) - f.Amount(1340);
  // A decrease of the declaration item is non-taxable income, an increase a non-deductible cost.
  if (f.Amount(1360) < CNum0(0)) {
    // The sign is turned before 1360 is emptied: an item of 12 000 against 15 000 before puts 3
    // 000 in 1361. No change leaves 0 in 1360.
    f.Amount(1361) = -f.Amount(1360);
    f.Amount(1360).SetNull();
  } else {
    f.Amount(1361).SetNull();
  }
  f.Amount(1380) = f.Amount(1300);
  f.Amount(1390) = f.Amount(1370) + f.Amount(1380) + f.Amount(1375);
}

void CBlk021NB_2011::Calculate(int group, int fieldId) {
  CheckAccounts(group, fieldId);
  // 1290 and 1180 decide stored figures, the opening liability 1370 and the percentage 1170, which
  // must be renewed before CalculateBases reads them. Other edits reuse what the last refresh
  // left.
  if (fieldId == 1290) UpdateLiabilityAccountRows();
  if (fieldId == 1180) UpdateYearFractions();
  fields_.Text(4000) = paidAtFiling_.GetValue() != 0 ? "Summa skuld Fora" : "Summa skuld Fora avtalspension, deklarationspost";
  CalculatePremiums();
  CalculateItp();
  CalculateBases();
  PushPayrollTaxToForm074(true);
}

int CBlk021NB_2011::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  // The account in 1290 is brought to the expected liability against 1280, the one in 1320 to the
  // amount in 1330 against 1310.
  static constexpr CNbProposal kPairs[] = {{1290, 1280, kExpectedLiability}, {1320, 1310, 1330}};
  return ProposePairs(lines, kPairs);
}

void CBlk021NB_2011::AddLinkedAccounts(CCheckList& findings) {
  CheckAppendixAgainstLedger(findings, this);
  CheckPayrollTaxAppendixYearType(&findings, this);
  CheckBlk021NB2011Differences(&findings, this);
}

// The typed movement of the year goes with the other typed amounts: kept, it would be counted again in next
// year's expected liability, its tax and its proposal.
void CBlk021NB_2011::ClearValues() {
  CBlkData2::ClearValues();
  CNbFields& f = fields_;
  // Both carried amounts are read before EmptyAllBut runs, while the old year's figures are still
  // there. The other kept ids are written again by Calculate or UpdateLiabilityAccountRows.
  CarryNegativeBase(kTotalBase, kLastYearsNegativeBase);
  f.Amount(kPreviousDeclarationItem) = f.Amount(kDeclarationItem);
  f.EmptyAllBut({kLastYearsNegativeBase, kPreviousDeclarationItem, 1030, 1060, 1370, 1380, 1390, 1400, 1401, 1410,
                 1411, 3410, 3590, 5390, 4000});
}

void CBlk021NB_2011::SendToTaxComputation(CBlk074& form, bool recalculate) {
  form.SetPayrollTax(kTypePayrollTax2011Broken, fields_.Amount(kExpectedLiability), recalculate);
}

void CBlk021NB_2011::PushPayrollTaxToForm074(bool recalculate) {
  if (CBlk074* form = TaxComputation()) SendToTaxComputation(*form, recalculate);
}

void CBlk021NB_2011::GetSruBalances(int& count, std::vector<CString>& codes, std::vector<CNum2>& amounts) {
  const CNum0& baseA = fields_.Amount(kBaseA);
  // A base of 0 counts as not negative. The sign and the company type choose the code, while the
  // amount keeps its sign.
  const bool negative = baseA < CNum0(0);
  count = 1;
  codes = {NbIsPartnership() ? (negative ? "1.2" : "1.1") : (negative ? "1.5" : "1.4")};
  amounts = {CNum2(baseA)};
}

void CBlk021NB_2011::TakeForaValues() {
  bool flagA = false, flagB = false;
  GetFormVariantPresence(kTypeUpplupnaSocAvg_2011b, kTypeUpplupnaSocAvg_2010b, flagA, flagB);
  if (flagA && !TakeFrom125()) return;
  if (flagB && !TakeFrom118()) return;
  if (!flagA && !flagB) {
    const CBokfData* closing = GetBokfData();
    const auto holds = [closing](int type) { return closing && closing->GetFormCount(type) > 0; };
    // With neither flag set, the causes are tested in turn: a form of the right kind exists, so
    // there are two; just calendar-year forms exist; or there is none.
    if (holds(kTypeUpplupnaSocAvg_2011b) || holds(kTypeUpplupnaSocAvg_2010b))
      PMessageBoxInfo("Du har två bilagor av Upplupna avtalade soc avgifter (Fora). För att värden ska kunna "
                      "hämtas måste du ta bort en av dem.",
                      "OK");
    else if (holds(kTypeUpplupnaSocAvg_2011) || holds(kTypeUpplupnaSocAvg_2010))
      PMessageBoxInfo("Du har skapat bilagan Upplupna avtalade soc avgifter (Fora) för kalenderår och försöker "
                      "överföra värden till bilagan Särskild löneskatt för brutet år. För att värden ska kunna "
                      "hämtas måste bilagorna ha samma räkenskapsår.",
                      "OK");
    else
      PMessageBoxInfo("Du har inte skapat bilagan Upplupna avtalade soc avgifter (Fora). För att värden ska kunna "
                      "hämtas måste du först skapa bilagan.",
                      "OK");
  }
  Calculate(0, 0);
}

bool CBlk021NB_2011::TakeFrom125() {
  CBokfData* closing = GetBokfData();
  CBlkData* fees = closing ? closing->GetForm(kTypeUpplupnaSocAvg_2011b, 0) : nullptr;
  if (!fees) return false;
  const CIDOTabEntry* box = fees->FindField(CBlkUpplupnaSocAvg_2011b::kAccrualPaidAtFiling);
  if (const auto* ticked = box ? dynamic_cast<const CBlkBool*>(box->value) : nullptr)
    paidAtFiling_ = ticked->GetValue();
  // A field that 125 lacks leaves the own amount as it was. The computation is left to
  // TakeForaValues, after the copying.
  for (const auto& [own, other] : k123From125)
    if (const CNum* value = NumberIn123(*fees, other)) fields_.Amount(own) = *value;
  return true;
}

bool CBlk021NB_2011::TakeFrom118() {
  CBokfData* closing = GetBokfData();
  CBlkData* fees = closing ? closing->GetForm(kTypeUpplupnaSocAvg_2010b, 0) : nullptr;
  if (!fees) return false;
  CNbFields& f = fields_;
  const std::pair<int, int> copies[] = {{3440, k118SecondYearSafLoUnder},
                                        {3470, k118SecondYearSafLoOver},
                                        {3500, k118SecondYearPremiumExemption}};
  for (const auto& [own, other] : copies)
    if (const CNum* value = NumberIn123(*fees, other)) f.Amount(own) = *value;
  // 118 holds wages and holiday pay apart, so they are summed: wages of 80 000 under and 20 000
  // over with holiday pay of 30 000 and 5 000 give 110 000 in 3140, 25 000 in 3200 and 135 000 in
  // 3260. A field not found counts as 0 here, while the copies above keep the old amount.
  f.Amount(3140) = SumIn123(*fees, {k118AccruedWagesUnder, k118HolidayPayUnder});
  f.Amount(3200) = SumIn123(*fees, {k118AccruedWagesOver, k118HolidayPayOver});
  f.Amount(3260) = SumIn123(*fees, {k118AccruedWagesUnder, k118AccruedWagesOver, k118HolidayPayUnder,
                                 k118HolidayPayOver});
  return true;
}
