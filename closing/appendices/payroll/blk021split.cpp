/*
 * Provides the shared fields and calculations for payroll-tax forms whose fiscal year may be split
 * at a year end. BindFields puts the fields into maps by kind, and the calculations read and write
 * them by number through helpers such as Value, Raw and SetTableProduct. UpdatePeriods divides the
 * year into two parts and counts their days, and those counts decide which rows are taxed.
 * CalculateAmfRows must run before CalculateBase, which adds its sum 1040. A result whose rate is
 * missing is marked invalid, and KeepInvalid passes that mark on to the totals.
 */
#include "closing/appendices/payroll/blk021split.h"

#include <cmath>

#include "closing/document/data/basebokfdata.h"
#include "closing/document/file/blockvalues.h"
#include "closing/forms/kit/blkhelpers.h"
#include "framework/values/format.h"

IMPLEMENT_DYNAMIC(CPayrollSplitForm, CBlkData2)

namespace {

constexpr int k021SplitPercentDecimals = 2;

// A date without a value gives an empty text, which FormatPeriodText relies on to leave out the
// dash.
CString Split021DateText(const CPDateEx& date) { return date.HasValue() ? date.GetText(2, '-') : CString(); }

// Both end dates count as inside the period. March 2008 to February 2009 holds no leap day
// although 2008 is a leap year.
bool Split021ContainsLeapDay(const CPDate& start, const CPDate& end) {
  if (!start.HasValue() || !end.HasValue()) return false;
  for (int year = start.GetYear(); year <= end.GetYear(); ++year) {
    // The date is built for leap years alone, since 29 February does not exist in the others.
    if (!CPDate::IsLeapYear(year)) continue;
    const CPDate leapDay(year, 2, 29);
    if (start <= leapDay && leapDay <= end) return true;
  }
  return false;
}

}  // namespace

CPayrollSplitForm::CPayrollSplitForm(int formType) { SetFormType(formType); }

void CPayrollSplitForm::BindFields(std::initializer_list<CFieldSpec> specs) {
  for (const CFieldSpec& spec : specs) {
    for (const int id : spec.ids) {
      // The group follows from the field number: the AMF amounts, their taxes and 1420 belong to
      // kAmfGroup, 1440 has a group of its own, and other fields get 0.
      const int group = (id == 1000 || id == 1005 || id == 1009 || id == 1010 || id == 1020 || id == 1030 ||
                         id == 4002 || id == 4008 || id == 1420)
                            ? kAmfGroup
                            : (id == 1440 ? kSecondDaysGroup : 0);
      switch (spec.kind) {
        // Indexing the map creates the entry, so a number becomes known to the form by being
        // bound. Value and Empty search with find and create nothing.
        case EField::kText: texts_[id].Bind(this, id, group, kBlkText, spec.maximum); break;
        case EField::kCount: counts_[id].Bind(this, id, group, kBlkInt, spec.maximum); break;
        case EField::kAccount: accounts_[id].Bind(this, id, group, kBlkLong, spec.maximum); break;
        case EField::kDate: dates_[id].Bind(this, id, group, kBlkDate, spec.maximum); break;
        case EField::kWhole: wholes_[id].Bind(this, id, group, kBlkNum0, spec.maximum); break;
        case EField::kDecimals: decimals_[id].Bind(this, id, group, kBlkNum2, spec.maximum); break;
      }
    }
  }
}

// The fields of both forms: the AMF rows, the SPP premiums with one TGL row, the other commitments, the
// adjustment, the tax base, the tax per part and the yield tax.
void CPayrollSplitForm::BindSharedFields() {
  BindFields({
      {EField::kText, 5, {4010, 4020, 4030, 4040}},
      {EField::kText, 20, {1002, 4000, 1004, 1003}},
      {EField::kWhole, 99999999, {1000, 4002, 1020, 1005, 1010, 4008, 1030, 1009, 1040}},
      {EField::kDecimals, 20, {1006, 4004, 1008, 1007}},
      {EField::kText, 20, {1032}},
      {EField::kWhole, 99999999, {1050}},
      {EField::kDecimals, 99999999, {1080}},
      {EField::kCount, 100, {1092}},
      {EField::kDecimals, 99999999, {1094}},
      {EField::kWhole, 99999999, {1090}},
      {EField::kText, 5, {4050, 4060, 4070, 4080}},
      {EField::kText, 20, {1034, 1036}},
      {EField::kWhole, 99999999, {1100, 1120, 1140, 1160}},
      {EField::kDecimals, 99999999, {1112, 1132, 1114, 1134}},
      {EField::kWhole, 99999999, {1110, 1130, 1150, 1170, 1180}},
      {EField::kText, 20, {1038}},
      {EField::kWhole, 99999999, {1190, 1200, 1210, 1220, 1230, 1240, 1250, 1260}},
      {EField::kText, 20, {1042}},
      {EField::kWhole, 99999999, {1270}},
      {EField::kText, 5, {4090, 4100}},
      {EField::kWhole, 99999999, {1280, 1300}},
      {EField::kDecimals, 99999999, {1282, 1286, 1284, 1288}},
      {EField::kWhole, 99999999, {1290, 1310, 1320, 1330, 1340, 1350, 1352}},
      {EField::kText, 5, {4110, 4120}},
      {EField::kWhole, 99999999, {1360, 1380}},
      {EField::kDecimals, 99999999, {1362, 1364}},
      {EField::kWhole, 99999999, {1370, 1390, 1400}},
      {EField::kText, 5, {4130, 4140}},
      {EField::kWhole, 99999999, {1410, 1430}},
      {EField::kDecimals, 99999999, {1412, 1416, 1414, 1418}},
      {EField::kCount, 100, {1420, 1440}},
      {EField::kWhole, 99999999, {1450, 1460}},
  });
}

double CPayrollSplitForm::Value(int id) {
  // A field without a value counts as 0, and so does a text, date, account or unbound number.
  // Callers that must tell a missing figure from 0 have to test the field itself.
  if (const auto whole = wholes_.find(id); whole != wholes_.end())
    return whole->second.HasValue() ? whole->second.ToDouble() : 0.0;
  if (const auto decimals = decimals_.find(id); decimals != decimals_.end())
    return decimals->second.HasValue() ? decimals->second.ToDouble() : 0.0;
  if (const auto count = counts_.find(id); count != counts_.end())
    return count->second.HasValue() ? double(int(count->second)) : 0.0;
  return 0.0;
}

int64_t CPayrollSplitForm::Raw(int id) {
  // Amounts are summed in the number type's raw units, which keeps the totals in integer
  // arithmetic. SetWhole expects the same units, not kronor.
  const CBlkNum0E& whole = Whole(id);
  return whole.HasValue() ? whole.GetRaw() : 0;
}

void CPayrollSplitForm::SetWhole(int id, int64_t raw) {
  CNum0 value;
  value.SetRaw(raw, false, 0);
  Whole(id) = value;
}

void CPayrollSplitForm::SetProduct(int id, double product, bool truncate) {
  CNum0 value;
  // The flag chooses between cutting and rounding to whole kronor: 1234.7 becomes 1234 when
  // truncated and 1235 otherwise.
  value.SetDouble(product, truncate, 0);
  Whole(id) = value;
}

void CPayrollSplitForm::SetTableProduct(int id, int baseId, int rateId, bool truncate) {
  // The rate is a percentage: a base of 50000 at 31.42 gives 15710.
  SetProduct(id, Value(baseId) * Value(rateId) * 0.01, truncate);
  const CBlkNum0E& base = Whole(baseId);
  // Value reads a missing rate as 0, which would look like a real tax of 0, so the result is
  // marked invalid after it is written.
  if (!base.IsValid() || presetRates_.Missing(base, rateId, Decimals(rateId))) Whole(id).SetInvalid();
}

void CPayrollSplitForm::SetTglDeduction(int id, int monthsId, int employeesId, int rateId) {
  // The employees are a decimals field, so 12 months * 2.5 employees * 48.50 gives 1455. The rate
  // is an amount, not a percentage.
  SetProduct(id, Value(monthsId) * Value(employeesId) * Value(rateId), false);
  if (presetRates_.Missing(Decimals(employeesId), rateId, Decimals(rateId))) Whole(id).SetInvalid();
}

void CPayrollSplitForm::PresetRate(int id, const CNum2& rate) {
  presetRates_.Fill(Decimals(id), rate);
}

void CPayrollSplitForm::ClearRate(int id) {
  Decimals(id).SetNull();
  // The note of a missing rate is dropped together with the field's value, so that it does not
  // outlive the rate.
  presetRates_.Forget(id);
}

void CPayrollSplitForm::KeepInvalid(int id, std::initializer_list<int> sources) {
  // Raw yields a number even for a source without a figure, so a sum cannot show the gap by
  // itself. Call this after the total is written, since writing assigns a new value to it.
  for (const int source : sources)
    if (!Whole(source).IsValid()) Whole(id).SetInvalid();
}

void CPayrollSplitForm::SetPercent(int id, double percent, bool truncate) {
  CNum2 value;
  value.SetDouble(percent, truncate, k021SplitPercentDecimals);
  Decimals(id) = value;
}

void CPayrollSplitForm::Empty(int id) {
  // The number is looked up in each of the six maps, so callers need not know its kind. Notes in
  // presetRates_ stay; ClearRate removes those.
  if (const auto whole = wholes_.find(id); whole != wholes_.end()) whole->second.SetNull();
  if (const auto decimals = decimals_.find(id); decimals != decimals_.end()) decimals->second.SetNull();
  if (const auto count = counts_.find(id); count != counts_.end()) count->second.SetNull();
  if (const auto text = texts_.find(id); text != texts_.end()) text->second.AssignText("");
  if (const auto account = accounts_.find(id); account != accounts_.end()) account->second.SetNull();
  if (const auto date = dates_.find(id); date != dates_.end()) date->second.SetText("");
}

CPDate CPayrollSplitForm::FiscalYearStart() {
  const CBaseBokfData* closing = GetClosingData();
  return closing ? CPDate(closing->fiscalYearStart) : CPDate();
}

CPDate CPayrollSplitForm::ClosingDate() {
  const CBaseBokfData* closing = GetClosingData();
  // The end is the closing's period end, not its fiscal year end, and the parts, days and months
  // are measured up to it.
  return closing ? CPDate(closing->periodEnd) : CPDate();
}

CPayrollSplitForm::CYears CPayrollSplitForm::Years() {
  const CPDate start = FiscalYearStart(), end = ClosingDate();
  CYears years;
  years.first = start.HasValue() ? start.GetYear() : 0;
  years.second = end.HasValue() ? end.GetYear() : 0;
  years.broken = years.first != years.second;
  // An unbroken year still gets two different years: 2008 alone gives 2007 and 2008. A year from
  // July 2007 to June 2008 gives the same pair, but with broken set.
  if (!years.broken) years.first = years.second - 1;
  return years;
}

// The leap day must fall inside the period: a year ending 30 June 2008 has 366 days, one ending 31
// January 2008 has 365.
int CPayrollSplitForm::YearLength() { return Split021ContainsLeapDay(FiscalYearStart(), ClosingDate()) ? 366 : 365; }

int CPayrollSplitForm::FiscalYearMonths() {
  const CPDate start = FiscalYearStart(), end = ClosingDate();
  if (!start.HasValue() || !end.HasValue()) return 0;
  // Days are ignored, so a month that has begun counts in full. July 2007 to June 2008 gives 12 +
  // 6 - 7 + 1 = 12.
  return (end.GetYear() - start.GetYear()) * 12 + end.GetMonth() - start.GetMonth() + 1;
}

CString CPayrollSplitForm::FormatPeriodText(const CString& from, const CString& to) {
  if (to.IsEmpty()) return from;
  return from + "-" + to;
}

CString CPayrollSplitForm::GetYearBoundaryText(bool second) const {
  const CPDate end = ClosingDate();
  const int year = end.HasValue() ? end.GetYear() : 0;
  // For a closing date in 2008 the second part begins at 20080101 and the first ends at 20071231.
  return second ? Format("%04d0101", year) : Format("%04d1231", year - 1);
}

// A fiscal year inside the closing date's year is all second part; one that starts in an earlier year is split at
// 31 December of its start year, so that a year over three calendar years keeps all its later months together.
void CPayrollSplitForm::UpdatePeriods(const CPDate& start, const CPDate& end) {
  firstPartDays_ = 0;
  // Both counts are reset before the dates are examined, so a form without dates works with the
  // default days.
  secondPartDays_ = DefaultSecondPartDays(end.HasValue() ? end.GetYear() : 0);
  if (!start.HasValue() || !end.HasValue()) {
    SetDefaultPeriodTexts();
  } else {
    const int closingYear = end.GetYear();
    if (start.GetYear() == closingYear && start <= end) {
      // An unsplit year has no first part; with its dates emptied, the first-part texts written
      // below come out empty too.
      firstPartStart_.SetNull();
      firstPartEnd_.SetNull();
      secondPartStart_ = start;
      secondPartEnd_ = end;
      secondPartDays_ = BlkDaysInPeriod(secondPartStart_, secondPartEnd_);
    } else if (start.GetYear() < closingYear && start <= end) {
      const bool adjacent = start.GetYear() == closingYear - 1;
      firstPartStart_ = start;
      secondPartEnd_ = end;
      if (adjacent) {
        firstPartEnd_.Parse(GetYearBoundaryText(false));
        secondPartStart_.Parse(GetYearBoundaryText(true));
      } else {
        // A year from December 2006 to January 2008 is split into December 2006 and the period
        // from 1 January 2007 to the end.
        firstPartEnd_ = CPDate(start.GetYear(), 12, 31);
        secondPartStart_ = CPDate(start.GetYear() + 1, 1, 1);
      }
      firstPartDays_ = BlkDaysInPeriod(firstPartStart_, firstPartEnd_);
      secondPartDays_ = BlkDaysInPeriod(secondPartStart_, secondPartEnd_);
    }
    const CString first = FormatPeriodText(Split021DateText(firstPartStart_), Split021DateText(firstPartEnd_));
    const CString second = FormatPeriodText(Split021DateText(secondPartStart_), Split021DateText(secondPartEnd_));
    const CString whole = FormatPeriodText(start.GetText(2, '-'), end.GetText(2, '-'));
    for (const int id : {1002, 4000, 1034}) Text(id).AssignString(first);
    for (const int id : {1004, 1003, 1036}) Text(id).AssignString(second);
    for (const int id : {1032, 1038}) Text(id).AssignString(whole);
    Text(1042).AssignString(start.GetText(2, '-'));
  }
  WriteYieldDays();
  UpdateYearFractions();
}

void CPayrollSplitForm::RefreshFromFiscalYear() {
  UpdateYearsAndRates();
  UpdatePeriods(FiscalYearStart(), ClosingDate());
  OnPartsRefreshed();
  // Giving the group as the field too makes CalculateAmfRows recompute its four rows instead of
  // one edited row. The periods must be set by then, since they decide which rows have days.
  Calculate(kAmfGroup, kAmfGroup);
}

// Each AMF row is taxed only in a part with days: rows 1 and 2 in the first part, rows 3 and 4 in the second.
void CPayrollSplitForm::CalculateAmfRows(int group, int fieldId) {
  struct CRow {
    int amount, rate, tax;
    bool firstPart;
  };
  static constexpr CRow kRows[] = {
      {1000, 1006, 1010, true}, {4002, 4004, 4008, true}, {1020, 1008, 1030, false}, {1005, 1007, 1009, false}};
  // For another group the rows stay as they are and just their sum is renewed.
  if (group == kAmfGroup) {
    for (const CRow& row : kRows) {
      if (fieldId != row.amount && fieldId != kAmfGroup) continue;
      const bool hasDays = row.firstPart ? FirstPartHasDays() : secondPartDays_.GetValue() > 0;
      // A row locked with its part stays as empty as its amount.
      const CIDOTabEntry* entry = FindField(row.tax);
      // In a part without days a locked row is emptied, while a row that is still open shows 0.
      if (!hasDays && entry && entry->state == CIDOTabEntry::kDisabled)
        Empty(row.tax);
      else if (hasDays)
        SetTableProduct(row.tax, row.amount, row.rate, false);
      else
        SetProduct(row.tax, 0.0, false);
    }
  }
  SetWhole(1040, Raw(1010) + Raw(4008) + Raw(1030) + Raw(1009));
  KeepInvalid(1040, {1010, 4008, 1030, 1009});
}

void CPayrollSplitForm::CalculateBase(int fieldId) {
  SetTglDeduction(1090, 1092, 1080, 1094);
  const bool first = FirstPartHasDays();
  const bool second = secondPartDays_.GetValue() > 0;
  const struct {
    int premium, base, rate;
    bool inPart;
  } riskPremiums[] = {{1110, 1100, 1112, first}, {1130, 1120, 1132, first}, {1150, 1140, 1114, second},
                      {1170, 1160, 1134, second}};
  for (const auto& row : riskPremiums) {
    if (row.inPart)
      SetTableProduct(row.premium, row.base, row.rate, false);
    else
      SetProduct(row.premium, 0.0, false);
  }
  int64_t deductions = Raw(1090) + Raw(1110) + Raw(1130) + Raw(1150) + Raw(1170);
  // A result of 0 means that the form has no second TGL row; otherwise it is the number of the
  // field to deduct.
  const int secondTgl = SecondTglDeduction();
  if (secondTgl != 0) deductions += Raw(secondTgl);
  SetWhole(1180, Raw(1050) - deductions);
  KeepInvalid(1180, {1090, 1110, 1130, 1150, 1170});
  if (secondTgl != 0) KeepInvalid(1180, {secondTgl});
  if (fieldId == 1420 || fieldId == 1440 || fieldId == 1414 || fieldId == 1418) UpdateYearFractionsFor(fieldId);
  // The amount moves to the row of the part in use only when 1270 itself is edited, so other
  // recalculations leave 1280 and 1300 as they stand.
  if (fieldId == 1270) {
    SetWhole(first ? 1280 : 1300, Raw(1270));
    SetWhole(first ? 1300 : 1280, 0);
  }
  if (first) {
    // Two percentages apply in turn: 200000 at 3.54 and then 50 gives 7080 and then 3540. The
    // other part's row is set to 0, so it adds nothing to the balance.
    SetProduct(1290, Value(1280) * Value(1282) * 0.01 * Value(1284) * 0.01, false);
    if (presetRates_.Missing(Whole(1280), 1282, Decimals(1282))) Whole(1290).SetInvalid();
    SetWhole(1310, 0);
  } else {
    SetProduct(1310, Value(1300) * Value(1286) * 0.01 * Value(1288) * 0.01, false);
    if (presetRates_.Missing(Whole(1300), 1286, Decimals(1286))) Whole(1310).SetInvalid();
    SetWhole(1290, 0);
  }
  int64_t balance = 0;
  for (const int id : {1040, 1180, 1190, 1200, 1210, 1220, 1230, 1240}) balance += Raw(id);
  for (const int id : {1250, 1260, 1290, 1310, 1320}) balance -= Raw(id);
  SetWhole(1330, balance);
  KeepInvalid(1330, {1040, 1180, 1290, 1310});
  // The result goes to one of two fields. A balance of 10000 less 15000 in 1340 puts 5000 in 1352
  // and empties 1350; a result of exactly 0 goes to 1350.
  const int64_t base = balance - Raw(1340);
  if (!Whole(1330).IsValid()) {  // a deduction without its rate: no base, rather than one too large
    Whole(1350).SetInvalid();
    Empty(1352);
  } else if (base < 0) {
    SetWhole(1352, -base);
    Empty(1350);
  } else {
    SetWhole(1350, base);
    Empty(1352);
  }
  // A split typed into the rows stands through the recalculation its own edit starts.
  if (fieldId != 1360 && fieldId != 1380 && fieldId != 1410 && fieldId != 1430) {
    // A negative result has left 1350 empty, and then neither part has a base to tax.
    if (Whole(1350).IsNull()) {
      Empty(1360);
      Empty(1380);
    } else {
      // The whole base goes to one row, the first part's when that part has days; it is not
      // divided by days here.
      Whole(first ? 1360 : 1380) = Whole(1350);
      Empty(first ? 1380 : 1360);
    }
  }
  if (first) {
    // The tax is cut where the premiums above are rounded: 12345 at 24.26 is 2994.897 and gives
    // 2994.
    SetTableProduct(1370, 1360, 1362, true);
    SetWhole(1390, 0);
  } else {
    SetTableProduct(1390, 1380, 1364, true);
    SetWhole(1370, 0);
  }
  SetWhole(1400, Raw(1370) + Raw(1390));
  KeepInvalid(1400, {1370, 1390});
}

// The yield tax is computed in the row of the first part when it has days, else in the second part's; the base
// goes to the return in whole hundreds, rounded down.
void CPayrollSplitForm::CalculateYieldTax() {
  const bool first = FirstPartHasDays();
  const int debt = first ? 1410 : 1430, rate = first ? 1412 : 1416, taxRate = first ? 1414 : 1418;
  CNum yield;
  // Rounding to six decimals first keeps a product such as 4999.9999999999 from falling to the
  // hundred below.
  yield.SetDouble(Value(debt) * Value(rate) * 0.01, false, 6);
  const int64_t hundred = int64_t(100) * CNum(1).GetRaw();
  const int64_t raw = yield.GetRaw();
  // Integer division cuts toward zero, so negative values need their own formula to go down: 12390
  // becomes 12300 and -250 becomes -300.
  const int64_t base = (raw >= 0 ? raw / hundred : -((-raw + hundred - 1) / hundred)) * hundred;
  SetWhole(1460, base);
  if (presetRates_.Missing(Whole(debt), rate, Decimals(rate))) Whole(1460).SetInvalid();
  // An invalid 1460 makes the tax invalid as well, because SetTableProduct tests its base.
  SetTableProduct(1450, 1460, taxRate, true);
}

int CPayrollSplitForm::SaveExtra(CPCacheFile& file) {
  const int saved = CBlkData2::SaveExtra(file);
  // The order is the file layout: both day counts, both starts, then both ends. LoadExtra must
  // read in the same sequence.
  WriteBlockLong(file, firstPartDays_);
  WriteBlockLong(file, secondPartDays_);
  WriteBlockDate(file, firstPartStart_);
  WriteBlockDate(file, secondPartStart_);
  WriteBlockDate(file, firstPartEnd_);
  WriteBlockDate(file, secondPartEnd_);
  // The result is that of the base class alone and does not reflect the six values written here.
  return saved;
}

int CPayrollSplitForm::LoadExtra(CPCacheFile& file) {
  const int read = CBlkData2::LoadExtra(file);
  ReadBlockLong(file, firstPartDays_);
  ReadBlockLong(file, secondPartDays_);
  ReadBlockDate(file, firstPartStart_);
  ReadBlockDate(file, secondPartStart_);
  ReadBlockDate(file, firstPartEnd_);
  ReadBlockDate(file, secondPartEnd_);
  // The stored days and dates stand after loading; years and rates are renewed, but UpdatePeriods
  // is not called here.
  UpdateYearsAndRates();
  return read;
}
