#include "closing/appendices/payroll/blk021gml.h"

#include <cmath>
#include <memory>

#include "closing/checks/ccheck.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/forms/engine/printwithoutsignature.h"
#include "framework/values/format.h"

IMPLEMENT_DYNCREATE(CBlk021Gml, CPayrollSplitForm)

namespace {

// Keys 0 to 8, each for 1996, 1997, 1998 and 1999: the AMF rates, the risk premiums on the wage sum and on wage
// parts over 7.5 base amounts, the yield rate of the adjustment, the adjustment, the yield rate and rate of the
// yield tax, and the special payroll tax.
constexpr CConstantHandlerGAMMAL::CRecord kGmlRates[] = {
    {0, 1996, 0.039},  {0, 1997, 0.0388}, {0, 1998, 0.039},  {0, 1999, 0.039},
    {1, 1996, 0.0},    {1, 1997, 0.024},  {1, 1998, 0.024},  {1, 1999, 0.024},
    {2, 1996, 0.0021}, {2, 1997, 0.0027}, {2, 1998, 0.0027}, {2, 1999, 0.0018},
    {3, 1996, 0.0033}, {3, 1997, 0.0041}, {3, 1998, 0.0041}, {3, 1999, 0.0026},
    {4, 1996, 0.1016}, {4, 1997, 0.079},  {4, 1998, 0.0647}, {4, 1999, 0.0498},
    {5, 1996, 0.0},    {5, 1997, 0.85},   {5, 1998, 0.85},   {5, 1999, 0.85},
    {6, 1996, 0.1016}, {6, 1997, 0.079},  {6, 1998, 0.0647}, {6, 1999, 0.0498},
    {7, 1996, 0.0},    {7, 1997, 0.15},   {7, 1998, 0.15},   {7, 1999, 0.15},
    {8, 1996, 0.2139}, {8, 1997, 0.2242}, {8, 1998, 0.2426}, {8, 1999, 0.2426},
};
constexpr int kGmlRateCount = int(sizeof kGmlRates / sizeof kGmlRates[0]);

// The keys by the form's own words, as the closing check names a rate the table lacks.
constexpr const char* kGmlKeyNames[] = {"AMF premier", "AMF lönedelar över 7,5 basbelopp",
                                        "Riskpremie lönesumma", "Riskpremie lönedelar över 7,5 basbelopp",
                                        "Avkastningsränta jämkning", "Jämkning", "Avkastningsränta",
                                        "Avkastningsskatt", "Särskild löneskatt"};
constexpr int kGmlKeyCount = int(sizeof kGmlKeyNames / sizeof kGmlKeyNames[0]);
constexpr int kGmlMissingRateCheckId = 49;

constexpr double kGmlYieldTax = 15.0;
constexpr double kGmlAdjustment = 85.0;
constexpr int kGmlTglChangeYear = 1999;

// Band 101 of page 188 is never shown; printed without signature the footer band goes too.
constexpr int kGmlScreenBands[] = {255, 101, 255, 0};
constexpr int kGmlPrintBandsNoFooter[] = {127, 255, 127, 101, 255, 0};

}  // namespace

void CConstantHandlerGAMMAL::Fill(const CRecord* records, int count) {
  for (int i = 0; i < count; ++i) records_.push_back(&records[i]);
  filled_ = true;
}

std::optional<double> CConstantHandlerGAMMAL::GetRate(int key, int year) const {
  for (const CRecord* record : records_)
    if (record->key == key && record->year == year) return std::round(record->rate * 10000.0) / 10000.0;
  return std::nullopt;
}

CConstantHandlerGAMMAL& GetOldPayrollRates() {
  static CConstantHandlerGAMMAL table;
  if (!table.IsFilled()) table.Fill(kGmlRates, kGmlRateCount);
  return table;
}

CBlk021Gml::CBlk021Gml() : CPayrollSplitForm(kType021Gml) {
  BindSharedFields();
  UpdateYearsAndRates();
  SetDefaultPeriodTexts();
  firstPartDays_ = 365;
  secondPartDays_ = 365;
}

CNum2 CBlk021Gml::TableRate(int key, int year) {
  CNum2 percent;
  percent.SetNull();
  if (const std::optional<double> rate = GetOldPayrollRates().GetRate(key, year))
    percent.SetDouble(*rate * 100.0, false, 2);
  return percent;
}

void CBlk021Gml::PresetTableRate(int id, int key, int year) {
  const CNum2 rate = TableRate(key, year);
  PresetRate(id, rate);
  if (rate.IsNull()) missingRates_.push_back({id, key, year});
}

const int* CBlk021Gml::GetCollapsedBands(int printer) {
  if (printer && PrintWithoutSignature()) return kGmlPrintBandsNoFooter;
  return kGmlScreenBands;
}

void CBlk021Gml::UpdateHeader() {
  CBlkData2::UpdateHeader();
  RefreshFromFiscalYear();
}

void CBlk021Gml::Calculate(int group, int fieldId) {
  if ((group == 0 && fieldId == 0 && GetHeaderAccountNumber() != 0) || fieldId == kFieldAccount)
    CheckAccountField(kFieldAccount);
  CalculateAmfRows(group, fieldId);
  CalculateBase(fieldId);
  CalculateYieldTax();
}

// The negative base of the year becomes next year's deduction; everything else goes.
void CBlk021Gml::ClearValues() {
  CBlkData2::ClearValues();
  Whole(1340) = Whole(1352);
  for (const auto& [id, field] : GetFields())
    if (!IsAppendixHeaderId(id) && id != 1340) Empty(id);
}

void CBlk021Gml::AddLinkedAccounts(CCheckList& findings) {
  for (const CMissingRate& missing : missingRates_) {
    const char* name = missing.key >= 0 && missing.key < kGmlKeyCount ? kGmlKeyNames[missing.key] : "";
    findings.AddCheck(std::make_unique<CBilageCheck>(
        kCheckError, kGmlMissingRateCheckId, "\tProcentsats saknas i bilagans tabell.",
        Format("%s %d: Bilagan räknar inte med satsen och lämnar beloppet tomt.", name, missing.year), -1,
        GetFormType(), GetIndex(), missing.fieldId));
  }
}

// The rates are the table's whether or not the closing is locked.
void CBlk021Gml::UpdateYearsAndRates() {
  GetOldPayrollRates();
  if (!GetClosingData()) return;
  const CPDate start = FiscalYearStart(), end = ClosingDate();
  if (!start.HasValue() || !end.HasValue()) return;
  const CYears years = Years();
  const CString first = Format("%d", years.first), second = Format("%d", years.second);
  for (const int id : {4030, 4040, 4070, 4080, 4100, 4120, 4140}) Text(id).AssignString(second);
  for (const int id : {4010, 4020, 4050, 4060, 4090, 4110, 4130}) Text(id).AssignString(first);
  Count(1092) = FiscalYearMonths();
  SetPercent(1094, start.GetYear() < kGmlTglChangeYear ? 56.0 : 52.0, false);
  // The adjustment (key 5) and the yield-tax rate (key 7) are the fixed 85 % and 15 % scaled by the days below.
  const struct {
    int firstId, secondId, key;
  } rates[] = {{1006, 1008, 0}, {4004, 1007, 1}, {1112, 1114, 2}, {1132, 1134, 3},
               {1282, 1286, 4}, {1412, 1416, 6}, {1362, 1364, 8}};
  missingRates_.clear();
  for (const auto& rate : rates) {
    if (years.broken)
      PresetTableRate(rate.firstId, rate.key, years.first);
    else
      ClearRate(rate.firstId);
    PresetTableRate(rate.secondId, rate.key, years.second);
  }
  UpdateYearFractions(1420);
  UpdateYearFractions(1440);
  UpdateYearFractions(1414);
  UpdateYearFractions(1418);
}

void CBlk021Gml::UpdateYearFractions() {
  UpdateYearFractions(1420);
  UpdateYearFractions(1440);
}

// A whole fiscal year gives the full rates, a leap year's 366 days included.
void CBlk021Gml::UpdateYearFractions(int fieldId) {
  const double length = YearLength();
  if (fieldId == 1420 || fieldId == 1440) {
    const double fraction = Value(fieldId) / length;
    SetPercent(fieldId == 1420 ? 1414 : 1418, fraction * kGmlYieldTax, false);
    SetPercent(fieldId == 1420 ? 1284 : 1288, fraction * kGmlAdjustment, false);
  } else if (fieldId == 1414) {
    Count(1420).SetNull();
  } else if (fieldId == 1418) {
    Count(1440).SetNull();
  }
}

void CBlk021Gml::WriteYieldDays() {
  if (FirstPartHasDays()) {
    Count(1420) = int(firstPartDays_.GetValue() + secondPartDays_.GetValue());
    Count(1440) = 0;
  } else {
    Count(1420) = int(firstPartDays_.GetValue());
    Count(1440) = int(secondPartDays_.GetValue());
  }
}

// The year of the closing date in two digits, as "YY0101-YY1231".
void CBlk021Gml::SetDefaultPeriodTexts() {
  for (const int id : {1002, 4000, 1034}) Text(id).AssignText("");
  const CPDate end = ClosingDate();
  const int yy = end.HasValue() ? end.GetYear() % 100 : 0;
  const CString text = end.HasValue() ? Format("%02d0101-%02d1231", yy, yy) : CString();
  for (const int id : {1004, 1003, 1032, 1036, 1038}) Text(id).AssignString(text);
}
