#include "closing/appendices/payroll/blk117.h"

#include <algorithm>
#include <array>

#include "closing/checks/appendixchecks.h"
#include "closing/checks/appendixconsistency.h"
#include "closing/forms/kit/blkhelpers.h"
#include "closing/forms/kit/kontobelopp.h"
#include "framework/values/format.h"

IMPLEMENT_DYNCREATE(CBlk021NH_2010, CBlkData2)

using namespace pay117;

namespace {

// Page 223 and the ITP specification of page 224, in the order of the record.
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

constexpr CPageHeaderIds k117PageTwoHeader = {2000, 2010, 2020, 2030, 2040, 2050, 2060, 2070, 2080, 2090, 2100};

constexpr int k117Accounts[] = {1250, 1260, 1280, 1290, 2280, 2290};
// Each account field with the base account its default comes from.
constexpr std::pair<int, int32_t> k117DefaultAccounts[] = {{1250, 7533}, {1260, 2514}, {1280, 7532},
                                                           {1290, 2943}, {2280, 7550}, {2290, 2944}};

// Rate-table keys.
constexpr int k117KeySpp = 0, k117KeySppBase = 1, k117KeyTgl = 2, k117KeyYield = 3, k117KeyYield2 = 5,
              k117KeyYieldTax = 6, k117KeyPayrollTax = 7;

constexpr int k117HeaderIds[] = {10, 20, 30, 40, 50, 60, 110, 30000, 30010};

}  // namespace

CBlk021NH_2010::CBlk021NH_2010() {
  SetFormType(kType117);
  fields_.Bind(*this, k117FirstFields);
  pageTwoHeader_.Bind(*this, k117PageTwoHeader);
  fields_.Bind(*this, k117YieldFields);
  keptDeclarationItem_.SetNull();
  if (!FormIsNew()) return;
  for (const auto& [id, base] : k117DefaultAccounts) SetDefaultAccount(fields_.Account(id), base);
}

int CBlk021NH_2010::SetFieldText(int fieldId, const char* text, int flag) {
  const int result = CBlkData2::SetFieldText(fieldId, text, flag);
  if (flag && std::ranges::find(k117HeaderIds, fieldId) != std::end(k117HeaderIds)) UpdatePageTwoHeader();
  return result;
}

void CBlk021NH_2010::UpdateHeader() {
  CBlkData2::UpdateHeader();
  RefreshYearValues();
  UpdatePageTwoHeader();
}

void CBlk021NH_2010::OnFieldFocus(int fieldId) {
  if (std::ranges::find(k117Accounts, fieldId) != std::end(k117Accounts)) TrackAccount(fields_.AccountNumber(fieldId));
}

void CBlk021NH_2010::SetAppendixNumber(const char* text) {
  CBlkData2::SetAppendixNumber(text);
  UpdatePageTwoHeader();
}

void CBlk021NH_2010::FetchExternalValues() {
  CBlkData2::FetchExternalValues();
  SetUpYearValues();
  RefreshYearValues();
}

// The declaration item against its account (CheckBlk021NHLedger) is the closing check's own check of a 117.
void CBlk021NH_2010::AddLinkedAccounts(CCheckList& findings) {
  CheckAppendixAgainstLedger(findings, this);
  CheckPayrollTaxAppendixYearType(&findings, this);
}

bool CBlk021NH_2010::UsesAccountField() {
  header_.account.SetNull();
  return false;
}

void CBlk021NH_2010::UpdateStatusText() {
  CBlkData2::UpdateStatusText();
  UpdatePageTwoHeader();
}

void CBlk021NH_2010::UpdatePageTwoHeader() { pageTwoHeader_.Fill(header_, 1); }

// A fiscal year over two calendar years keeps whatever the form holds: the closing check names the right form.
void CBlk021NH_2010::SetUpYearValues() {
  const CFiscalYear year = ReadFiscalYear();
  if (!year.hasClosing || ClosingLocked()) return;
  if (!year.Usable()) {
    ClearYearValues();
    return;
  }
  if (!year.WithinOneYear()) return;
  const int y = year.Y();
  SetRate(fields_.Rate(1140), k117KeyYield, y);
  SetRate(fields_.Rate(1230), k117KeyPayrollTax, y);
  SetDate(fields_.Date(1120), year.start);
  fields_.Int(1325) = y;
  fields_.Int(1450) = y;
  fields_.Text(1000).AssignString(CalendarYearText(y));
  fields_.Text(1010).AssignString(CalendarYearText(y));
  fields_.Int(1350) = 12;
  SetRate(fields_.Rate(1360), k117KeyTgl, y);
  SetRate(fields_.Rate(1390), k117KeySpp, y);
  SetRate(fields_.Rate(1420), k117KeySppBase, y);
  SetRate(fields_.Rate(2130), k117KeyYield, y);
  SetDate(fields_.Date(2110), year.start);
  SetRate(fields_.Rate(2200), k117KeyYield, y);
  SetRate(fields_.Rate(2230), k117KeyYieldTax, y);
}

void CBlk021NH_2010::ClearYearValues() {
  static constexpr int kIds[] = {1140, 2130, 1230, 1325, 1450, 1350, 1360, 1390, 1420, 1120, 2110};
  fields_.Empty(kIds);
}

void CBlk021NH_2010::ComputeYearFractions() {
  const CFiscalYear year = ReadFiscalYear();
  if (!year.hasClosing) return;
  if (!year.Usable()) {
    ClearYearFractions();
    return;
  }
  if (!year.WithinOneYear()) return;
  CNum2 share;
  share.SetDouble(85.0 * double(year.DaysUpTo(fields_.Date(1160))) / double(CalendarYearLength(year)), true, 2);
  fields_.Rate(1150) = share;
  yieldYearFraction_ = YieldFractionOf(year, fields_.Date(2140));
  CNum2 rate = GetRatePercent2(k117KeyYield2, year.Y());
  rate.Truncate(2);
  fields_.Rate(2170) = rate;
}

// The fraction is not stored: a loaded form has it again before its first computation.
void CBlk021NH_2010::AfterLoad(int arg) {
  const CFiscalYear year = ReadFiscalYear();
  if (year.Usable() && year.WithinOneYear()) yieldYearFraction_ = YieldFractionOf(year, fields_.Date(2140));
  CBlkData2::AfterLoad(arg);
}

void CBlk021NH_2010::ClearYearFractions() {
  fields_.Rate(1150).SetNull();
  fields_.Rate(2170).SetNull();
}

void CBlk021NH_2010::RefreshYearValues() {
  const CFiscalYear year = ReadFiscalYear();
  if (year.Usable() && !year.IsCalendarYear()) return;
  SetUpYearValues();
  ComputeYearFractions();
  Calculate(0, 0);
}

void CBlk021NH_2010::ComputeItpSpecification() {
  CBlkNum0E& tgl = Amount(1370);
  tgl = TruncatedKronor(double(int(fields_.Int(1340)) * int(fields_.Int(1350))) * fields_.Rate(1360).ToDouble());
  Amount(1400) = TruncatedKronor(Amount(1380).ToDouble() * fields_.Rate(1390).ToDouble() * 0.01);
  Amount(1430) = TruncatedKronor(Amount(1410).ToDouble() * fields_.Rate(1420).ToDouble() * 0.01);
  Amount(1460) = Amount(1330) - Amount(1370) - Amount(1400) - Amount(1430) + Amount(1440);
  Amount(1050) = Amount(1460);
}

void CBlk021NH_2010::ComputeYieldTaxes() {
  Amount(2150) = CutToHundreds(TruncatedKronor(Amount(2120).ToDouble() * fields_.Rate(2130).ToDouble() * 0.01 *
                                               yieldYearFraction_));
  Amount(2160) = Amount(2150);
  Amount(2180) = TruncatedKronor(Amount(2160).ToDouble() * fields_.Rate(2170).ToDouble() * 0.01);
  Amount(2270) = Amount(2250) - Amount(2260) + Amount(2240);
  Amount(2300) = Amount(2180) + Amount(2270);
}

void CBlk021NH_2010::Calculate(int group, int fieldId) {
  for (const int id : k117Accounts)
    if ((group == 0 && fieldId == 0 && fields_.AccountNumber(id) != 0) || fieldId == id) CheckAccountField(id);
  // The two dissolution dates and the two opening balances are one value shown on both pages.
  if (fieldId == 1160) SetDate(fields_.Date(2140), fields_.Date(1160));
  if (fieldId == 2140) SetDate(fields_.Date(1160), fields_.Date(2140));
  if (fieldId == 1160 || fieldId == 2140) ComputeYearFractions();
  Amount(2210) = CutToHundreds(TruncatedKronor(Amount(2190).ToDouble() * fields_.Rate(2200).ToDouble() / 100.0));
  if (fieldId == 2190) Amount(2220) = Amount(2210);
  Amount(2240) = TruncatedKronor(Amount(2220).ToDouble() * fields_.Rate(2230).ToDouble() / 100.0);
  ComputeItpSpecification();
  if (fieldId == 1130) Amount(2120) = Amount(1130);
  if (fieldId == 2120) Amount(1130) = Amount(2120);
  Amount(1170) = TruncatedKronor(Amount(1130).ToDouble() * fields_.Rate(1140).ToDouble() *
                                 fields_.Rate(1150).ToDouble() * 0.0001);
  const CNum0 baseA = Amount(1020) + Amount(1050) + Amount(1060) + Amount(1070) + Amount(1080) + Amount(1090) +
                      Amount(1100) + Amount(1110) - Amount(1170) + Amount(1180) - Amount(1190);
  Amount(1220) = Amount(1030) + Amount(1040);
  Amount(1210) = baseA;
  Amount(1200) = baseA + Amount(1220);
  const CNum0 zero(0);
  const double rate = fields_.Rate(1230).ToDouble();
  const CNum0 totalTax = TruncatedKronor(Amount(1200).ToDouble() * rate * 0.01);
  Amount(1240) = totalTax < zero ? zero : totalTax;
  const CNum0 taxA = TruncatedKronor(Amount(1210).ToDouble() * rate * 0.01);
  Amount(1270) = taxA < zero ? zero : taxA;
  Amount(1300) = Amount(1240) - Amount(1270);
  Amount(1310) = Amount(1300);
  Amount(1320) = Amount(1310);
  ComputeYieldTaxes();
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

// Each tax brings its credit account to the form's amount against its debit account.
int CBlk021NH_2010::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  const CNum0 zero(0);
  int count = 0;
  const struct {
    int amount, credit, debit;
  } taxes[] = {{1270, 1260, 1250}, {1300, 1290, 1280}, {2300, 2290, 2280}};
  for (const auto& tax : taxes)
    if (Amount(tax.amount) != zero)
      count += BlkAddTransactionLines(lines, fields_.AccountNumber(tax.credit), fields_.AccountNumber(tax.debit),
                                      Amount(tax.amount));
  return count;
}

void CBlk021NH_2010::GetSruBalances(std::vector<std::pair<CString, CString>>& pairs) {
  const bool partnership = IsPartnership();
  const bool negative = Amount(1210) < CNum0(0);
  AppendSruPair(pairs, partnership ? (negative ? "78" : "71") : (negative ? "1.5" : "1.4"), Amount(1210));
  AppendSruPair(pairs, partnership ? "72" : "1.6", Amount(2150));
  AppendSruPair(pairs, partnership ? "74" : "1.7", Amount(2210));
}

// A negative base is next year's deduction and the declaration item is set aside for next year's form 122,
// before the year's values go; the accounts and the total yield tax stay.
void CBlk021NH_2010::ClearValues() {
  CBlkData2::ClearValues();
  const CNum0 total = Amount(1200);
  if (total < CNum0(0))
    Amount(1190) = -total;
  else
    Amount(1190).SetNull();
  keptDeclarationItem_ = Amount(1310);
  std::vector<int> cleared;
  for (const std::span<const CFieldSpec> table : {std::span<const CFieldSpec>(k117FirstFields), std::span<const CFieldSpec>(k117YieldFields)})
    for (const CFieldSpec& field : table)
      if (field.typeCode != kBlkLong && field.id != 1190 && field.id != 2300) cleared.push_back(field.id);
  fields_.Empty(cleared);
  pageTwoHeader_.Clear();
}
