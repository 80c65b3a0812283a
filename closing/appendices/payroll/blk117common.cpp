/*
 * Gives the payroll-tax and yield-tax forms their field storage and shared arithmetic. A form
 * binds its fields once and then reaches them by id, while the fiscal year read from the closing
 * yields the day counts and shares of a year. Rates looked up by key and year pass through the
 * form's preset record, which remembers those not found. The yield-tax computation later consults
 * that record, so rates have to be preset before anything is computed from them.
 */
#include "closing/appendices/payroll/blk117common.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/appendices/taxforms/blk074.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/document/data/closingsections.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/blkdata.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/blkhelpers.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "framework/values/format.h"

namespace pay117 {

namespace {

constexpr int kAmountMaximum = 99999999;
constexpr int kTextMaximum = 50;
constexpr int kAccountMaximum = 9999;
constexpr int kIntegerMaximum = 100;

}  // namespace

// The type code decides which map holds the field, so an id must be asked for through the accessor
// of its own kind. The accessors use operator[], and a wrong kind would quietly create an unbound
// field there.
void CFieldTable::Bind(CBlkData& form, std::span<const CFieldSpec> fields) {
  for (const CFieldSpec& field : fields) {
    const int id = field.id, group = field.group;
    switch (field.typeCode) {
      case kBlkText: texts_[id].Bind(&form, id, group, kBlkText, kTextMaximum); break;
      case kBlkInt: ints_[id].Bind(&form, id, group, kBlkInt, kIntegerMaximum); break;
      case kBlkLong: accounts_[id].Bind(&form, id, group, kBlkLong, kAccountMaximum); break;
      case kBlkDate: dates_[id].Bind(&form, id, group, kBlkDate, kAmountMaximum); break;
      case kBlkNum2: rates_[id].Bind(&form, id, group, kBlkNum2, kAmountMaximum); break;
      case kBlkNum3: rates3_[id].Bind(&form, id, group, kBlkNum3, kAmountMaximum); break;
      default: amounts_[id].Bind(&form, id, group, kBlkNum0, kAmountMaximum); break;
    }
  }
}

// Looks ids up with find, not through the accessors, so that no field is created by emptying. An
// id bound in no map is passed over, and one list may mix amounts, rates and dates.
void CFieldTable::Empty(std::span<const int> ids) {
  for (const int id : ids) {
    if (auto it = amounts_.find(id); it != amounts_.end()) it->second.SetNull();
    if (auto it = rates_.find(id); it != rates_.end()) it->second.SetNull();
    if (auto it = rates3_.find(id); it != rates3_.end()) it->second.SetNull();
    if (auto it = dates_.find(id); it != dates_.end()) it->second.SetText("");
    if (auto it = ints_.find(id); it != ints_.end()) it->second.SetNull();
    if (auto it = accounts_.find(id); it != accounts_.end()) it->second.SetNull();
    if (auto it = texts_.find(id); it != texts_.end()) it->second.Empty();
  }
}

bool CFiscalYear::Usable() const { return start.IsValid() && end.IsValid() && !(start > end); }

bool CFiscalYear::IsCalendarYear() const {
  return Usable() && WithinOneYear() && start.GetMonth() == 1 && start.GetDay() == 1 && end.GetMonth() == 12 &&
         end.GetDay() == 31;
}

// For 1 January to 31 December 2023, a dissolution on 31 March gives 31 + 28 + 31 = 90 days. An
// empty date gives 365.
long CFiscalYear::DaysUpTo(const CPDate& dissolution) const {
  const bool inYear = dissolution.IsValid() && dissolution >= start && dissolution <= end;
  return BlkDaysInPeriod(start, inYear ? dissolution : end).GetValue();
}

CFiscalYear ReadFiscalYear() {
  CFiscalYear year;
  const CBaseBokfData* closing = GetClosingData();
  if (!closing) return year;
  year.hasClosing = true;
  year.start = static_cast<const CPDate&>(closing->fiscalYearStart);
  year.end = static_cast<const CPDate&>(closing->fiscalYearEnd);
  return year;
}

long CalendarYearLength(const CFiscalYear& year) {
  return year.start.GetMonth() <= 2 && CPDate::IsLeapYear(year.Y()) ? 366 : 365;
}

// Both counts become double before the division, since whole-number division would give 0 for a
// part year. 90 days of 365 give about 0.2466.
double YieldFractionOf(const CFiscalYear& year, const CPDate& dissolution) {
  return double(year.DaysUpTo(dissolution)) / double(CalendarYearLength(year));
}

bool ClosingLocked() {
  const CBaseBokfData* closing = GetClosingData();
  return closing && closing->IsLocked(0);
}

bool FormIsNew() { return loadingFileVersion == -1; }

CNum0 TruncatedKronor(double product) {
  CNum0 kronor;
  kronor.SetDouble(product, true, 0);
  return kronor;
}

CNum0 CutToHundreds(const CNum& kronor) {
  CNum0 cut(kronor);
  cut.Truncate(-2);
  return cut;
}

namespace {

// Three outcomes: an open closing gets the rate filled in, a stored rate is left alone, and a
// stored but empty field only has its rate noted in the presets.
template <class Field>
void PresetOrKeep(CPresetRates& presets, Field& field, const CNum& rate, bool keepStored) {
  if (!keepStored)
    presets.Fill(field, rate);
  else if (field.IsNull())
    presets.Preset(field.GetFieldId(), rate);
}

}  // namespace

void SetRate(CPresetRates& presets, CBlkNum2E& field, int key, int year, bool keepStored) {
  PresetOrKeep(presets, field, GetRatePercent2(key, year), keepStored);
}
void SetRate3(CPresetRates& presets, CBlkNum3E& field, int key, int year, bool keepStored) {
  PresetOrKeep(presets, field, GetRatePercent3(key, year), keepStored);
}

CNum0 AtPresetRate(CNum0 product, const CNum& base, const CPresetRates& presets, int rateId, const CNum& rate) {
  if (!base.IsValid() || presets.Missing(base, rateId, rate)) product.SetInvalid();
  return product;
}

void SetDate(CBlkDate& field, const CPDate& date) {
  field.SetText(date.IsValid() ? date.GetText(2, '-').c_str() : "");
}

CString CalendarYearText(int year) { return Format("%D - %D", CPDate(year, 1, 1), CPDate(year, 12, 31)); }

void SetDefaultAccount(CBlkLongE& field, int32_t baseAccount) {
  CInt found;
  GetKontoHanterare().SetUniqueAccountForBaseAccount(found, baseAccount);
  if (int(found) != 0) field = int(found);
}

void TrackAccount(int32_t account) {
  if (account != 0) GetAppendixServices().ShowAccountInTracker(account);
}

// The order matters, as each step reads the one before. With 2120 at 123456, 2130 at 2.5 and a
// whole year, the product 3086.4 is cut to 3086 and then 3000 in 2150 and 2160; 2170 at 15 then
// gives 450 in 2180.
void ComputeYieldTaxes(CFieldTable& fields, const CPresetRates& presets, double yearFraction, int editedId) {
  const auto atRate = [&](int baseId, int rateId, double product) {
    return AtPresetRate(TruncatedKronor(product), fields.Amount(baseId), presets, rateId, fields.Rate(rateId));
  };
  const double provision = fields.Amount(2120).ToDouble() * fields.Rate(2130).ToDouble() * 0.01 * yearFraction;
  fields.Amount(2150) = CutToHundreds(atRate(2120, 2130, provision));
  fields.Amount(2160) = fields.Amount(2150);
  fields.Amount(2180) = atRate(2160, 2170, fields.Amount(2160).ToDouble() * fields.Rate(2170).ToDouble() * 0.01);
  // The insurance base is not scaled by the share of the year, unlike the provision above.
  const double insurance = fields.Amount(2190).ToDouble() * fields.Rate(2200).ToDouble() / 100.0;
  fields.Amount(2210) = CutToHundreds(atRate(2190, 2200, insurance));
  // A base that was no figure follows again once the rate is there.
  if (editedId == 2190 || !fields.Amount(2220).IsValid()) fields.Amount(2220) = fields.Amount(2210);
  fields.Amount(2240) = atRate(2220, 2230, fields.Amount(2220).ToDouble() * fields.Rate(2230).ToDouble() / 100.0);
}

// A block of another class also comes back as null, so callers test the pointer before use.
CBlk074* TaxComputationForm() {
  CBokfData* closing = GetBokfData();
  return closing ? dynamic_cast<CBlk074*>(closing->GetBlock(kTypeTaxComputation)) : nullptr;
}

bool IsPartnership() {
  return GetStartState() && int(GetCurrentCompanyData().customerType) == kCustomerTypePartnership;
}

void AppendSruPair(std::vector<std::pair<CString, CString>>& pairs, const char* code, const CNum& amount) {
  // An empty amount still adds its pair, so the code is handed on with an empty text.
  pairs.emplace_back(CString(code), amount.HasValue() ? amount.GetText(0, 1, 0) : CString());
}

}  // namespace pay117
