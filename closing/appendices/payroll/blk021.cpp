#include "closing/appendices/payroll/blk021.h"

#include <cstdlib>

#include "closing/appendices/payroll/blk117common.h"
#include "closing/appendices/taxforms/formvariants.h"
#include "closing/checks/appendixconsistency.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/document/data/closingsections.h"
#include "closing/forms/engine/printwithoutsignature.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/blkhelpers.h"
#include "closing/forms/kit/kontobelopp.h"
#include "framework/values/format.h"

IMPLEMENT_DYNCREATE(CBlk021, CPayrollSplitForm)

static_assert(kType021 == kTypePayrollTaxGeneral, "the tax computation knows form 021 by its type");

namespace {

// The rate file's keys of the risk premiums, the yield rate, the yield-tax rate, the payroll tax and TGL.
constexpr int k021KeyRiskPremium = 0;
constexpr int k021KeyRiskPremiumOver = 1;
constexpr int k021KeyTgl = 2;
constexpr int k021KeyYield = 3;
constexpr int k021KeyYieldTax = 5;
constexpr int k021KeyPayrollTax = 7;
constexpr double k021Adjustment = 85.0;

// The rates preset from the rate file: the field of each part and the key.
struct C021Rate {
  int firstId, secondId, key;
};
constexpr C021Rate k021Rates[] = {{1112, 1114, k021KeyRiskPremium}, {1132, 1134, k021KeyRiskPremiumOver},
                                  {1282, 1286, k021KeyYield},       {1412, 1416, k021KeyYield},
                                  {1414, 1418, k021KeyYieldTax},    {1362, 1364, k021KeyPayrollTax}};

// Older files kept the head count of a calendar fiscal year in the first TGL row.
constexpr int32_t k021LastVersionHeadCountInFirstRow = 22;
constexpr int32_t k021LastVersionHeadCountByDays = 35;

constexpr int k021AccountFields[] = {500, 550, 1533, 1537};
constexpr int k021FirstYearFields[] = {1000, 1010, 4002, 4008, 1080, 1092, 1100, 1120, 1280, 1360, 1410, 1420, -1};
// Kept by a new year: the accounts, page 2's header and the TGL amount of the second part.
constexpr int k021KeptByNewYear[] = {500, 550, 1533, 1537, 2010, 2020, 2030, 2040, 2050, 2060, 5020, 1340};

// Band 101 of page 133 is never shown; printed without signature the footer band goes too.
constexpr int k021ScreenBands[] = {255, 101, 255, 255, 255, 0};
constexpr int k021PrintBandsNoFooter[] = {127, 255, 127, 101, 255, 127, 255, 127, 255, 0};

int Year021InText(const CBlkString& text) { return text.IsEmpty() ? 0 : std::atoi(text.GetString().c_str()); }

}  // namespace

CBlk021::CBlk021() : CPayrollSplitForm(kType021) {
  BindSharedFields();
  BindFields({
      {EField::kAccount, 9999, {500, 550, 1533, 1537, 2060}},
      {EField::kText, 5, {5039, 5037}},
      {EField::kDecimals, 99999999, {5000, 5020}},
      {EField::kCount, 100, {5010}},
      {EField::kWhole, 99999999, {5030, 1510, 1520, 1530, 1540, 1550, 1560}},
      {EField::kText, 99999999, {2010}},
      {EField::kDate, 99999999, {2020}},
      {EField::kText, 20, {2030}},
      {EField::kText, 50, {2040}},
      {EField::kAccount, 99999999, {2050}},
  });
}

bool CBlk021::ClosingLocked() {
  const CBaseBokfData* closing = GetClosingData();
  return closing && closing->IsLocked(0);
}

const int* CBlk021::GetCollapsedBands(int printer) {
  if (printer && PrintWithoutSignature()) return k021PrintBandsNoFooter;
  return k021ScreenBands;
}

int CBlk021::SetFieldText(int fieldId, const char* text, int flag) {
  const int result = CBlkData2::SetFieldText(fieldId, text, flag);
  if (flag && (IsAppendixHeaderId(fieldId) || fieldId == 70 || fieldId == 80)) UpdatePageHeaders();
  return result;
}

void CBlk021::UpdateHeader() {
  CBlkData2::UpdateHeader();
  RefreshFromFiscalYear();
  UpdatePageHeaders();
}

void CBlk021::OnFieldFocus(int fieldId) {
  for (const int id : k021AccountFields) {
    if (id != fieldId) continue;
    const CBlkLongE& account = Account(id);
    if (!account.IsNull() && account.GetValue() != 0) GetAppendixServices().ShowAccountInTracker(account.GetValue());
  }
}

// Files up to version 22 kept the head count of the second part in the first row, and so did files up to version
// 35 for a fiscal year without a first part.
void CBlk021::AfterLoad(int arg) {
  const bool older = loadingFileVersion >= 0 && loadingFileVersion <= k021LastVersionHeadCountInFirstRow;
  const bool olderCalendarYear = loadingFileVersion > k021LastVersionHeadCountInFirstRow &&
                                 loadingFileVersion <= k021LastVersionHeadCountByDays && !FirstPartHasDays();
  if ((older || olderCalendarYear) && Decimals(5000).IsNull() && !Decimals(1080).IsNull()) {
    Decimals(5000) = Decimals(1080);
    Decimals(1080).SetNull();
  }
  CPayrollSplitForm::AfterLoad(arg);
}

void CBlk021::Calculate(int group, int fieldId) {
  for (const int id : k021AccountFields) {
    const CBlkLongE& account = Account(id);
    const bool holdsAccount = !account.IsNull() && account.GetValue() != 0;
    if ((group == 0 && fieldId == 0 && holdsAccount) || fieldId == id) CheckAccountField(id);
  }
  CalculateAmfRows(group, fieldId);
  SetTglDeduction(5030, 5010, 5000, 5020);
  CalculateBase(fieldId);
  SetWhole(1530, Raw(1400) + Raw(1510) - Raw(1520));
  KeepInvalid(1530, {1400});
  CalculateYieldTax();
  SetWhole(1560, Raw(1450) + Raw(1540) - Raw(1550));
  KeepInvalid(1560, {1450});
  if (CBlk074* form = pay117::TaxComputationForm()) {
    SendToTaxComputation(*form, true);
    SendYieldTaxToTaxComputation(*form, true);
  }
}

void CBlk021::SendToTaxComputation(CBlk074& form, bool recalculate) {
  form.SetPayrollTax(kType021, Whole(1400), recalculate);
}

void CBlk021::SendYieldTaxToTaxComputation(CBlk074& form, bool recalculate) {
  form.SetYieldTax(kType021, Whole(1450), recalculate);
}

// Both taxes are booked against the ledger: proposing again after booking gives nothing.
int CBlk021::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  int count = BlkAddTransactionLines(lines, Account(500).GetValue(), Account(550).GetValue(), Whole(1530));
  if (Whole(1560).HasValue())
    count += BlkAddTransactionLines(lines, Account(1533).GetValue(), Account(1537).GetValue(), Whole(1560));
  return count;
}

void CBlk021::SetAppendixNumber(const char* text) {
  CBlkData2::SetAppendixNumber(text);
  UpdatePageHeaders();
}

void CBlk021::FetchExternalValues() {
  CBlkData2::FetchExternalValues();
  UpdateYearsAndRates();
  SetDefaultPeriodTexts();
  RefreshFromFiscalYear();
}

void CBlk021::AddLinkedAccounts(CCheckList& findings) { CheckPayrollTaxAppendixYearType(&findings, this); }

// The negative base of the year becomes next year's deduction; the accounts stay.
void CBlk021::ClearValues() {
  CBlkData2::ClearValues();
  Whole(1340) = Whole(1352);
  const auto kept = [](int id) {
    for (const int keptId : k021KeptByNewYear)
      if (keptId == id) return true;
    return false;
  };
  for (const auto& [id, field] : GetFields())
    if (!IsAppendixHeaderId(id) && !kept(id)) Empty(id);
}

// The AMF rates are typed: the rate file has no keys for them, and a refresh keeps what the user typed.
void CBlk021::UpdateYearsAndRates() {
  if (!GetClosingData()) return;
  const CPDate start = FiscalYearStart(), end = ClosingDate();
  if (!start.HasValue() || !end.HasValue()) return;
  if (ClosingLocked()) {
    KeepLockedRates();
    return;
  }
  const CYears years = Years();
  const CString first = Format("%d", years.first), second = Format("%d", years.second);
  for (const int id : {4030, 4040, 5037, 4070, 4080, 4100, 4120, 4140}) Text(id).AssignString(second);
  for (const int id : {4010, 4020, 5039, 4050, 4060, 4090, 4110, 4130}) Text(id).AssignString(first);
  if (Count(1092).IsNull()) {
    if (years.broken) {
      Count(1092) = 13 - start.GetMonth();
      if (Count(5010).IsNull()) Count(5010) = (end.GetYear() - start.GetYear() - 1) * 12 + end.GetMonth();
    } else if (Count(5010).IsNull()) {
      Count(5010) = end.GetMonth() - start.GetMonth() + 1;
    }
  }
  if (years.broken && !Text(4050).IsEmpty())
    PresetRate(1094, GetRatePercent2(k021KeyTgl, Year021InText(Text(4050))));
  else
    ClearRate(1094);
  if (!Text(4070).IsEmpty()) PresetRate(5020, GetRatePercent2(k021KeyTgl, Year021InText(Text(4070))));
  for (const C021Rate& rate : k021Rates) {
    if (years.broken)
      PresetRate(rate.firstId, GetRatePercent2(rate.key, years.first));
    else
      ClearRate(rate.firstId);
    PresetRate(rate.secondId, GetRatePercent2(rate.key, years.second));
  }
  if (years.broken)
    SetPercent(1284, k021Adjustment, false);
  else
    Decimals(1284).SetNull();
  SetPercent(1288, k021Adjustment, false);
  UpdateYearFractions();
}

// A locked closing keeps its rates as they stand. One left empty that the rate file lacks stays missing, so that
// what is computed with it is no figure when the closing is read again, as it was before, rather than 0.
void CBlk021::KeepLockedRates() {
  const CYears years = Years();
  const auto keep = [this](int id, int key, int year) {
    if (Decimals(id).IsNull()) presetRates_.Preset(id, GetRatePercent2(key, year));
  };
  for (const C021Rate& rate : k021Rates) {
    if (years.broken) keep(rate.firstId, rate.key, years.first);
    keep(rate.secondId, rate.key, years.second);
  }
  if (years.broken && !Text(4050).IsEmpty()) keep(1094, k021KeyTgl, Year021InText(Text(4050)));
  if (!Text(4070).IsEmpty()) keep(5020, k021KeyTgl, Year021InText(Text(4070)));
}

// The yield-tax rate and the adjustment of the row that holds the days, scaled by its days over the length of the
// year; the other row gets 0.00.
void CBlk021::UpdateYearFractions() {
  const CYears years = Years();
  const double length = YearLength();
  const bool first = FirstPartHasDays();
  const double f1 = first ? Value(1420) / length : 0.0;
  const double f2 = first ? 0.0 : Value(1440) / length;
  const CNum2 firstRate = GetRatePercent2(k021KeyYieldTax, years.first);
  const CNum2 secondRate = GetRatePercent2(k021KeyYieldTax, years.second);
  SetPercent(1414, firstRate.ToDouble() * f1, true);
  SetPercent(1284, k021Adjustment * f1, true);
  SetPercent(1418, secondRate.ToDouble() * f2, false);
  // The row that holds the days keeps a rate the rate file lacks empty, so that its tax is no figure.
  if (f1 > 0 && firstRate.IsNull()) PresetRate(1414, firstRate);
  if (f2 > 0 && secondRate.IsNull()) PresetRate(1418, secondRate);
  SetPercent(1288, k021Adjustment * f2, true);
}

// The whole fiscal year is taxed in the row of the year in which it began; typed days stand.
void CBlk021::WriteYieldDays() {
  if (FirstPartHasDays()) {
    if (Count(1420).IsNull()) Count(1420) = int(firstPartDays_.GetValue() + secondPartDays_.GetValue());
    return;
  }
  if (Count(1420).IsNull()) Count(1420) = int(firstPartDays_.GetValue());
  if (Count(1440).IsNull()) Count(1440) = int(secondPartDays_.GetValue());
}

int CBlk021::DefaultSecondPartDays(int closingYear) const { return CPDate::IsLeapYear(closingYear) ? 366 : 365; }

void CBlk021::SetDefaultPeriodTexts() {
  for (const int id : {1002, 4000, 1034}) Text(id).AssignText("");
  const CPDate end = ClosingDate();
  const CString text = end.HasValue() ? Format("%04d0101-%04d1231", end.GetYear(), end.GetYear()) : CString();
  for (const int id : {1004, 1003, 1032, 1036, 1038}) Text(id).AssignString(text);
}

void CBlk021::EnableFirstYearFields(bool enable) {
  EnableFields(k021FirstYearFields, enable);
  if (enable) return;
  for (const int* id = k021FirstYearFields; *id != -1; ++id) Empty(*id);
}

void CBlk021::UpdatePageHeaders() {
  Text(2010).AssignString(header_.company.GetString());
  Date(2020).SetText(header_.closingDate.HasValue() ? header_.closingDate.GetText(2, '-').c_str() : "");
  Text(2030).AssignString(header_.appendixNumber.GetString());
  if (!header_.page.HasValue() || int(header_.page) < 0)
    Account(2050).SetNull();
  else
    Account(2050) = int(header_.page) + 1;
  Account(2060) = header_.account;
  Text(2040).AssignString(header_.title.GetString());
}
