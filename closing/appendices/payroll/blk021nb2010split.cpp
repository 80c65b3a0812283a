/*
 * Holds a payroll-tax form's fields in one map per kind and carries out the steps the broken-year
 * forms share. RefreshFromFiscalYear drives them: the closing's dates become a CNbYear, from which
 * the derived form writes periods, month counts and rates, then its year fractions, and last
 * computes the form. That order matters because Calculate reads the rates and fractions the
 * earlier steps left in the fields. PresetRate notes missing rates in presetRates_, and
 * AtPresetRate, KeepNoFigure and GroupLifePremium consult those notes before an amount stands as a
 * figure.
 */
#include "closing/appendices/payroll/blk021nb2010split.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/appendices/payroll/blk117common.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/document/data/closingsections.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/blkdata.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/blkhelpers.h"
#include "closing/forms/kit/kontobelopp.h"
#include "closing/appendices/taxforms/taxformtypes.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "framework/values/format.h"

namespace {

// operator[] creates the field at its first binding, so the Bind methods also decide which ids
// exist; the accessors use at(), which throws for an id that was never bound.
template <class Map, class Bind>
void NbBindEach(Map& fields, std::initializer_list<int> ids, Bind bind) {
  for (const int id : ids) bind(fields[id], id);
}

}  // namespace

void CNbFields::BindTexts(CBlkData& form, std::initializer_list<int> ids, int maximum) {
  NbBindEach(texts_, ids, [&](CBlkString& f, int id) { f.Bind(&form, id, 0, kBlkText, maximum); });
}
void CNbFields::BindAmounts(CBlkData& form, std::initializer_list<int> ids) {
  NbBindEach(amounts_, ids, [&](CBlkNum0E& f, int id) { f.Bind(&form, id, 0, kBlkNum0, 99999999); });
}
void CNbFields::BindPercents(CBlkData& form, std::initializer_list<int> ids) {
  NbBindEach(percents_, ids, [&](CBlkNum2E& f, int id) { f.Bind(&form, id, 0, kBlkNum2, 99999999); });
}
void CNbFields::BindRates3(CBlkData& form, std::initializer_list<int> ids) {
  NbBindEach(rates3_, ids, [&](CBlkNum3E& f, int id) { f.Bind(&form, id, 0, kBlkNum3, 99999999); });
}
void CNbFields::BindRates4(CBlkData& form, std::initializer_list<int> ids) {
  NbBindEach(rates4_, ids, [&](CBlkNum4E& f, int id) { f.Bind(&form, id, 0, kBlkNum4, 99999999); });
}
void CNbFields::BindDates(CBlkData& form, std::initializer_list<int> ids) {
  NbBindEach(dates_, ids, [&](CBlkDate& f, int id) { f.Bind(&form, id, 0, kBlkDate, 99999999); });
}
void CNbFields::BindCounts(CBlkData& form, std::initializer_list<int> ids) {
  NbBindEach(counts_, ids, [&](CBlkIntE& f, int id) { f.Bind(&form, id, 0, kBlkInt, 100); });
}
void CNbFields::BindAccounts(CBlkData& form, std::initializer_list<int> ids) {
  NbBindEach(accounts_, ids, [&](CBlkLongE& f, int id) { f.Bind(&form, id, 0, kBlkLong, 9999); });
}

// The id is looked up in the three rate maps; an id bound in none of them changes no field but is
// still noted. While stored rates are kept, a field that holds a rate is neither overwritten nor
// noted.
void CNbFields::PresetRate(int id, const CNum& rate) {
  if (keepStoredRates_) {
    if (RateField(id).IsNull()) presetRates_.Preset(id, rate);
    return;
  }
  if (const auto percent = percents_.find(id); percent != percents_.end()) percent->second.Assign(rate);
  if (const auto rate3 = rates3_.find(id); rate3 != rates3_.end()) rate3->second.Assign(rate);
  if (const auto rate4 = rates4_.find(id); rate4 != rates4_.end()) rate4->second.Assign(rate);
  presetRates_.Preset(id, rate);
}

const CNum& CNbFields::RateField(int id) const {
  static const CNum kNone = [] {
    CNum none;
    none.SetNull();
    return none;
  }();
  if (const auto percent = percents_.find(id); percent != percents_.end()) return percent->second;
  if (const auto rate3 = rates3_.find(id); rate3 != rates3_.end()) return rate3->second;
  if (const auto rate4 = rates4_.find(id); rate4 != rates4_.end()) return rate4->second;
  return kNone;
}

CNum0 CNbFields::AtPresetRate(CNum0 product, int baseId, int rateId, const CNum& rate) {
  return pay117::AtPresetRate(product, Amount(baseId), presetRates_, rateId, rate);
}

// For an amount already stored in its field: it is read, tested against base and rate and written
// back, so the product must be assigned first.
void CNbFields::KeepNoFigure(int amountId, const CNum& base, int rateId) {
  Amount(amountId) = pay117::AtPresetRate(Amount(amountId), base, presetRates_, rateId, RateField(rateId));
}

// An empty employee or month count reads as 0 and makes the product 0. The multiplication uses the
// raw number of the rate, not a double: 25.00 × 20 employees × 4 months gives 2 000. The number of
// employees serves as the base in the test for a missing rate.
CNum0 CNbFields::GroupLifePremium(int employeesId, int monthsId, int rateId) {
  const int employees = CountValue(employeesId);
  CNum0 premium;
  premium.SetRaw(Percent(rateId).GetRaw() * employees * CountValue(monthsId), true, 0);
  return pay117::AtPresetRate(premium, CNum0(employees), presetRates_, rateId, Percent(rateId));
}

void CNbFields::SetPartMonths(int firstId, int secondId, const CNbYear& year) {
  Count(firstId) = NbFirstPartMonths(year);
  if (const int months = NbSecondPartMonths(year); months > 0)
    Count(secondId) = months;
  else
    Count(secondId).SetNull();
}

// Goes through the eight field maps, so a field that a form binds outside CNbFields is not
// reached, and the notes in presetRates_ stay.
void CNbFields::EmptyAllBut(std::initializer_list<int> kept) {
  const auto keeps = [&](int id) {
    for (const int k : kept)
      if (k == id) return true;
    return false;
  };
  for (auto& [id, f] : texts_)
    if (!keeps(id)) f.Empty();
  for (auto& [id, f] : amounts_)
    if (!keeps(id)) f.SetNull();
  for (auto& [id, f] : percents_)
    if (!keeps(id)) f.SetNull();
  for (auto& [id, f] : rates3_)
    if (!keeps(id)) f.SetNull();
  for (auto& [id, f] : rates4_)
    if (!keeps(id)) f.SetNull();
  for (auto& [id, f] : dates_)
    if (!keeps(id)) f = "";
  for (auto& [id, f] : counts_)
    if (!keeps(id)) f.SetNull();
  for (auto& [id, f] : accounts_)
    if (!keeps(id)) f.SetNull();
}

CNbYear NbCurrentYear() {
  CNbYear year;
  const CBaseBokfData* closing = GetClosingData();
  if (!closing) return year;
  // open is set before the dates are looked at, which lets callers tell a missing closing (leave
  // the form alone) from unusable dates (empty the periods).
  year.open = true;
  year.start = static_cast<const CPDate&>(closing->fiscalYearStart);
  year.end = static_cast<const CPDate&>(closing->fiscalYearEnd);
  year.closing = static_cast<const CPDate&>(closing->periodEnd);
  // A start equal to the closing date is valid; the fiscal-year end takes no part in the test.
  year.valid = year.start.HasValue() && year.closing.HasValue() && !(year.start > year.closing);
  return year;
}

bool NbClosingLocked() {
  const CBaseBokfData* closing = GetClosingData();
  return closing && closing->IsLocked(0);
}

bool NbFormIsNew() { return loadingFileVersion == -1; }

bool NbIsPartnership() { return int(GetCurrentCompanyData().customerType) == kCustomerTypePartnership; }

CString NbPeriodText(const CPDate& from, const CPDate& to) {
  if (!from.HasValue()) return CString();
  if (!to.HasValue()) return from.GetText(2, '-');
  return from.GetText(2, '-') + " - " + to.GetText(2, '-');
}

CString NbFirstPartText(const CNbYear& year) {
  const CPDate yearEnd(year.StartYear(), 12, 31);
  return NbPeriodText(year.start, yearEnd < year.closing ? yearEnd : year.closing);
}

CString NbSecondPartText(const CNbYear& year) {
  const CPDate nextYear(year.StartYear() + 1, 1, 1);
  return nextYear > year.closing ? CString() : NbPeriodText(nextYear, year.closing);
}

// Months count whole whatever the day: from September, 13 - 9 = 4 (September to December); from
// January to a closing in June of the same year, 6 - 1 + 1 = 6.
int NbFirstPartMonths(const CNbYear& year) {
  if (year.StartYear() != year.ClosingYear()) return 13 - year.start.GetMonth();
  return year.closing.GetMonth() - year.start.GetMonth() + 1;
}

// Every month from 1 January after the start year, also when the closing spans more than two calendar years.
int NbSecondPartMonths(const CNbYear& year) {
  if (year.StartYear() == year.ClosingYear()) return 0;
  // From a start in 2010 to August 2011 this is 0 × 12 + 8 = 8; to June 2012 it is 1 × 12 + 6 =
  // 18.
  return (year.ClosingYear() - year.StartYear() - 1) * 12 + year.closing.GetMonth();
}

int NbYearLength(const CNbYear& year) {
  const int ys = year.StartYear(), yc = year.ClosingYear();
  if (year.start.GetMonth() <= 2 && IsLeapYear(ys)) return 366;
  // A start on 1 September 2011 gives 366 when the closing date is 31 August 2012, and 365 when it
  // is 31 January 2012, before the leap day.
  if (yc > ys && IsLeapYear(yc) && !(year.closing < CPDate(yc, 2, 29))) return 366;
  return 365;
}

// A dissolution date outside the period is ignored, not moved to the nearest end: the count then
// runs to the closing date.
int NbDaysUpTo(const CNbYear& year, const CPDate& dissolution) {
  const bool within = dissolution.HasValue() && !(dissolution < year.start) && !(dissolution > year.closing);
  return int(BlkDaysInPeriod(year.start, within ? dissolution : year.closing).GetValue());
}

CNum0 NbCut(double x) {
  CNum0 amount;
  amount.SetDouble(x, true, 0);
  return amount;
}

CNum0 NbRound(double x) {
  CNum0 amount;
  amount.SetDouble(x, false, 0);
  return amount;
}

// The -2 puts the cut two digits left of the decimal point: 12 375 becomes 12 300 and -12 375
// becomes -12 300.
CNum0 NbHundreds(const CNum& amount) {
  CNum0 hundreds;
  hundreds.AssignRounded(amount, true, -2);
  return hundreds;
}

CNum0 NbNotBelowZero(const CNum0& amount) { return amount < CNum0(0) ? CNum0(0) : amount; }

CNum0 NbTaxNotBelowZero(const CNum& base, const CNum0& tax) {
  if (base.HasValue() && base.GetRaw() < 0) return CNum0(0);
  return NbNotBelowZero(tax);
}

void NbDefaultAccount(CBlkLongE& field, int32_t baseAccount) {
  CInt found;
  GetKontoHanterare().SetUniqueAccountForBaseAccount(found, baseAccount);
  if (int(found) != 0) field = int(found);
}

CNum2 NbPreviousYearBalance(int32_t account) { return GetKontoHanterare().GetPreviousYearBalance(account); }

IMPLEMENT_DYNAMIC(CNbPayrollForm, CBlkData2)

CNbPayrollForm::CNbPayrollForm(std::span<const int> accountIds, const CPageHeaderIds& page2,
                               const CPageHeaderIds& page3)
    : accountIds_(accountIds), page2Ids_(page2), page3Ids_(page3) {
  // The page headers bind against the form's own copies of the ids, while accountIds_ just refers
  // to the caller's array, which must outlive the form.
  page2Header_.Bind(*this, page2Ids_);
  page3Header_.Bind(*this, page3Ids_);
}

// Fields and base accounts pair by position, and the shorter list ends the loop. The form must
// have bound its account fields first, or Account() throws. A form read from a file is left with
// its stored accounts.
void CNbPayrollForm::SetDefaultAccounts(std::span<const int32_t> baseAccounts) {
  if (!NbFormIsNew()) return;
  for (size_t i = 0; i < accountIds_.size() && i < baseAccounts.size(); ++i)
    NbDefaultAccount(fields_.Account(accountIds_[i]), baseAccounts[i]);
}

int CNbPayrollForm::SetFieldText(int fieldId, const char* text, int flag) {
  const int result = CBlkData2::SetFieldText(fieldId, text, flag);
  if (flag && IsAppendixHeaderId(fieldId)) UpdatePageHeaders();
  return result;
}

void CNbPayrollForm::UpdateHeader() {
  CBlkData2::UpdateHeader();
  RefreshFromFiscalYear();
  UpdatePageHeaders();
}

void CNbPayrollForm::OnFieldFocus(int fieldId) {
  for (const int id : accountIds_)
    if (id == fieldId && fields_.AccountNumber(id) != 0)
      GetAppendixServices().ShowAccountInTracker(fields_.AccountNumber(id));
}

void CNbPayrollForm::SetAppendixNumber(const char* text) {
  CBlkData2::SetAppendixNumber(text);
  UpdatePageHeaders();
}

void CNbPayrollForm::UpdateStatusText() {
  CBlkData2::UpdateStatusText();
  UpdatePageHeaders();
}

// Answering the question also empties the header's account.
bool CNbPayrollForm::UsesAccountField() {
  header_.account.SetNull();
  return false;
}

void CNbPayrollForm::UpdatePageHeaders() {
  page2Header_.Fill(header_, 1);
  page3Header_.Fill(header_, 2);
}

void CNbPayrollForm::UpdatePeriodsAndRates() {
  const CNbYear year = NbCurrentYear();
  if (!year.open) return;
  if (NbClosingLocked()) {
    // In a locked closing the stored rates stand, and PresetRates runs just to note the missing
    // ones. The flag must be lowered again before returning, or later presets would leave old
    // rates in the fields.
    fields_.KeepStoredRates(true);
    if (year.valid) PresetRates(year);
    fields_.KeepStoredRates(false);
    return;
  }
  if (!year.valid) {
    ClearPeriodsAndRates();
    return;
  }
  fields_.Text(1000).AssignString(NbPeriodText(year.start, year.end));
  fields_.Text(1010).AssignString(NbPeriodText(year.start, year.closing));
  WritePeriodsAndRates(year);
}

void CNbPayrollForm::RefreshFromFiscalYear() {
  UpdatePeriodsAndRates();
  UpdateYearFractions();
  Calculate(0, 0);
}

// On a full computation (0, 0) empty account fields are skipped, while an account field just
// edited is checked even when it was emptied.
void CNbPayrollForm::CheckAccounts(int group, int fieldId) {
  for (const int id : accountIds_)
    if ((group == 0 && fieldId == 0 && fields_.AccountNumber(id) != 0) || fieldId == id) CheckAccountField(id);
}

int CNbPayrollForm::ProposePairs(std::vector<CKontoBelopp>& lines, std::span<const CNbProposal> pairs) {
  int count = 0;
  for (const CNbProposal& pair : pairs) {
    const CNum0& amount = fields_.Amount(pair.amount);
    if (!amount.HasValue() || amount.GetRaw() == 0) continue;
    count += BlkAddTransactionLines(lines, fields_.AccountNumber(pair.balanceAccount),
                                    fields_.AccountNumber(pair.counterAccount), amount);
  }
  return count;
}

// A total of -12 000 is carried as 12 000; one of 5 000 empties the carried field. The total must
// still be in its field, so this has to run before the form is emptied.
void CNbPayrollForm::CarryNegativeBase(int totalBaseId, int carriedId) {
  const CNum0& total = fields_.Amount(totalBaseId);
  if (total < CNum0(0))
    fields_.Amount(carriedId) = -total;
  else
    fields_.Amount(carriedId).SetNull();
}

CBlk074* CNbPayrollForm::TaxComputation() {
  CBokfData* closing = GetBokfData();
  return closing ? dynamic_cast<CBlk074*>(closing->GetForm(kTypeBlk074, 0)) : nullptr;
}
