/*
 * Computes a two-page payroll-tax and yield-tax appendix for three editions that share one form
 * class and differ by the edition given to the constructor. Page one lives in pageOne_, while page
 * two's wages, rates and premiums are fields of the form itself. Year values come first:
 * SetUpYearValues presets years, ages and rates, ComputeYearFractions gives page one its
 * fractions, and Calculate then runs the chain that carries page two's two sums to page one.
 * presetRates_ links these stages, since the set-up notes rates there and the premium calculations
 * ask it whether a rate is missing.
 */
#include "closing/appendices/payroll/blk021nh.h"

#include <algorithm>

#include "closing/checks/appendixconsistency.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/document/data/closingsections.h"
#include "closing/forms/kit/blkhelpers.h"
#include "framework/values/format.h"

IMPLEMENT_DYNAMIC(C021NHForm, CBlkData2)
IMPLEMENT_DYNCREATE(CBlk021NH, C021NHForm)
IMPLEMENT_DYNCREATE(CBlk021NH_2008, C021NHForm)
IMPLEMENT_DYNCREATE(CBlk021NH_2009, C021NHForm)

namespace {

constexpr int k021NHAmountMaximum = 99999999;
constexpr int k021NHCountMaximum = 100;
constexpr int k021NHTextMaximum = 20;
constexpr int k021NHTitleMaximum = 50;
constexpr int k021NHCaptionMaximum = 9999;
// The last closing-file version that did not store the shown yield-tax base.
constexpr int k021NHLastVersionWithoutShownBase = 67;
constexpr int k021NHMonthsOfYear = 12;
// Rate-file keys of page 2.
enum : int {
  k021NHSickRateKey = 0,
  k021NHSickRateOverKey = 1,
  k021NHTglKey = 2,
  k021NHMiddleAgeKey = 14,
  k021NHYoungestAgeKey = 15,
  k021NHOldestAgeKey = 16,
  k021NHUnderLevelKey = 17,
  k021NHOverLevelKey = 18,
};
// Nothing collapses on the four pages: header, the two body pages, footer.
constexpr int k021NHScreenBands[] = {255, 255, 255, 255};
// Header fields that page two repeats. A flagged SetFieldText on one of these ids copies the
// header to page two at once; for other ids page two waits for the next call of
// UpdatePageTwoHeader.
constexpr int k021NHHeaderIds[] = {10, 20, 30, 40, 50, 60, 110, 30000, 30010};

// Where a calculation group starts the chain of the workers', the ITP, the payroll-tax, the yield-tax and the
// liability steps; each step runs into the next.
enum class E021NHStep { kWorkers, kItp, kPayrollTax, kYieldTax, kLiability };

// Group 0 recomputes the whole chain, while a group without a case of its own runs just the last
// step. Calculate compares the result with <=, so the enumerators must stay in calculation order.
E021NHStep NH021FirstStep(int group) {
  switch (group) {
    case 0:
    case C021NHForm::kWorkersGroup: return E021NHStep::kWorkers;
    case C021NHForm::kItpGroup: return E021NHStep::kItp;
    case CPayrollPageOne::kPayrollLiability: return E021NHStep::kPayrollTax;
    case CPayrollPageOne::kYieldLiability: return E021NHStep::kYieldTax;
    default: return E021NHStep::kLiability;
  }
}

// A product of the fields' values in whole kronor: taken to millionths, then cut toward zero.
CNum0 NH021Cut(double product) {
  CNum0 whole;
  whole.SetDouble(product, true, 0);
  return whole;
}

// A premium of a wage sum at a rate, cut to whole kronor; no figure for a sum whose rate the rate file lacked and
// the user has not typed, rather than a premium of 0 that the page-one payroll tax would take.
CNum0 NH021Premium(const CPresetRates& presets, const CNum& wages, const CBlkNum2E& rate) {
  // Wages of 12345 at a rate of 31.42 give 3878.799, which is cut to 3878 rather than rounded up.
  CNum0 premium = NH021Cut(wages.ToDouble() * rate.ToDouble() * 0.01);
  if (!wages.IsValid() || presets.Missing(wages, rate.GetFieldId(), rate)) premium.SetInvalid();
  return premium;
}


bool NH021ValidDate(const CPDate& date) { return date.IsValid() && !date.IsNull(); }

// The fiscal year's first and last day; false without a closing.
bool NH021FiscalYear(CPDate& start, CPDate& end) {
  // Without a closing both arguments stay as the caller passed them, so a caller that ignores the
  // result must test the dates itself.
  const CBaseBokfData* closing = GetClosingData();
  if (!closing) return false;
  start = closing->fiscalYearStart;
  end = closing->fiscalYearEnd;
  return true;
}

bool NH021ValidPeriod(const CPDate& start, const CPDate& end) {
  // A start equal to the end passes, so a period of a single day is valid.
  return NH021ValidDate(start) && NH021ValidDate(end) && !(start > end);
}

}  // namespace

CBlk021NH::CBlk021NH() : C021NHForm(kType021NH, EEdition::kFirst) {}
CBlk021NH_2008::CBlk021NH_2008() : C021NHForm(kType021NH_2008, EEdition::k2008) {}
CBlk021NH_2009::CBlk021NH_2009() : C021NHForm(kType021NH_2009, EEdition::k2009) {}

// The initialiser list sets edition_ before the body runs, because BindPageTwo asks HasAgeGroups
// which fields to bind.
C021NHForm::C021NHForm(int formType, EEdition edition) : edition_(edition) {
  SetFormType(formType);
  pageOne_.Bind(*this);
  BindPageTwo();
}

void C021NHForm::BindPageTwo() {
  // The maximum defaults to the large amount limit; the two balance fields at the end of the
  // binding pass their own.
  const auto amount = [this](CBlkNum0E& field, int id, int group, int maximum = k021NHAmountMaximum) {
    field.Bind(this, id, group, kBlkNum0, maximum);
  };
  const auto percent = [this](CBlkNum2E& field, int id, int group) {
    field.Bind(this, id, group, kBlkNum2, k021NHAmountMaximum);
  };
  const auto count = [this](CBlkIntE& field, int id, int group) {
    field.Bind(this, id, group, kBlkInt, k021NHCountMaximum);
  };
  const auto text = [this](CBlkString& field, int id, int maximum) { field.Bind(this, id, 0, kBlkText, maximum); };
  count(workersYear_, kWorkersYear, kWorkersGroup);
  // The 2009 edition leaves the three ages and the youngest group's wages, rate and premium
  // unbound. The premium calculation and the year set-up therefore ask HasAgeGroups before they
  // use them.
  if (HasAgeGroups()) count(oldestAge_, kOldestAge, kWorkersGroup);
  amount(oldestWages_, kOldestWages, kWorkersGroup);
  amount(middleWages_, kMiddleWages, kWorkersGroup);
  percent(oldestRate_, kOldestRate, kWorkersGroup);
  percent(middleRate_, kMiddleRate, kWorkersGroup);
  if (HasAgeGroups()) {
    amount(youngestWages_, kYoungestWages, kWorkersGroup);
    percent(youngestRate_, kYoungestRate, kWorkersGroup);
  }
  amount(oldestPremium_, kOldestPremium, kWorkersGroup);
  amount(middlePremium_, kMiddlePremium, kWorkersGroup);
  if (HasAgeGroups()) amount(youngestPremium_, kYoungestPremium, kWorkersGroup);
  amount(workersAdjustment_, kWorkersAdjustment, kWorkersGroup);
  amount(workersSum_, kWorkersSum, kWorkersGroup);
  count(itpYear_, kItpYear, kItpGroup);
  amount(bookedItp_, kBookedItp, kItpGroup);
  count(tglEmployees_, kTglEmployees, kItpGroup);
  count(tglMonths_, kTglMonths, kItpGroup);
  percent(tglAmount_, kTglAmount, kItpGroup);
  amount(tglPremium_, kTglPremium, kItpGroup);
  amount(sickWages_, kSickWages, kItpGroup);
  percent(sickRate_, kSickRate, kItpGroup);
  amount(sickPremium_, kSickPremium, kItpGroup);
  amount(sickWagesOver_, kSickWagesOver, kItpGroup);
  percent(sickRateOver_, kSickRateOver, kItpGroup);
  amount(sickPremiumOver_, kSickPremiumOver, kItpGroup);
  amount(itpAdjustment_, kItpAdjustment, kItpGroup);
  amount(itpSum_, kItpSum, kItpGroup);
  text(pageTwoCompany_, kPageTwoCompany, k021NHTextMaximum);
  pageTwoClosingDate_.Bind(this, kPageTwoClosingDate, 0, kBlkDate, k021NHAmountMaximum);
  text(pageTwoAppendixNumber_, kPageTwoAppendixNumber, k021NHTextMaximum);
  text(pageTwoTitle_, kPageTwoTitle, k021NHTitleMaximum);
  pageTwoPage_.Bind(this, kPageTwoPage, 0, kBlkLong, k021NHAmountMaximum);
  pageTwoAccount_.Bind(this, kPageTwoAccount, 0, kBlkLong, k021NHCaptionMaximum);
  if (HasAgeGroups()) {
    count(middleAge_, kMiddleAge, 0);
    count(youngestAge_, kYoungestAge, 0);
  }
  count(workersSumYear_, kWorkersSumYear, kWorkersGroup);
  count(itpSumYear_, kItpSumYear, kItpGroup);
  text(pageTwoBalanceCaption_, kPageTwoBalanceCaption, k021NHCaptionMaximum);
  text(pageTwoPrevBalanceCaption_, kPageTwoPrevBalanceCaption, k021NHCaptionMaximum);
  amount(pageTwoPrevBalance_, kPageTwoPrevBalance, 0, k021NHCaptionMaximum);
  amount(pageTwoBalance_, kPageTwoBalance, 0, k021NHCaptionMaximum);
  text(pageTwoStatus_, kPageTwoStatus, k021NHCaptionMaximum);
}

const int* C021NHForm::GetCollapsedBands(int printer) {
  // Bands from the base class win; the form's own list is used only when that call returns null.
  const int* printed = CBlkData2::GetCollapsedBands(printer);
  return printed ? printed : k021NHScreenBands;
}

int C021NHForm::SetFieldText(int fieldId, const char* text, int flag) {
  // The base class handles the text first, so that the header holds the new value when page two
  // copies it.
  const int result = CBlkData2::SetFieldText(fieldId, text, flag);
  if (flag && std::find(std::begin(k021NHHeaderIds), std::end(k021NHHeaderIds), fieldId) != std::end(k021NHHeaderIds))
    UpdatePageTwoHeader();
  return result;
}

void C021NHForm::UpdateHeader() {
  CBlkData2::UpdateHeader();
  // This may return early for a broken fiscal year, so page two's header is copied by a separate
  // call that runs in either case.
  RefreshYearValues();
  UpdatePageTwoHeader();
}

void C021NHForm::OnFieldFocus(int fieldId) { pageOne_.ShowAccountOnFocus(fieldId); }

// An older file did not store the shown yield-tax base. The yield fraction is not stored: it is taken from the
// stored dissolution date before the recalculation uses it.
void C021NHForm::AfterLoad(int arg) {
  // Version 67 still takes the old base and 68 does not; a negative version skips the step as
  // well.
  if (loadingFileVersion >= 0 && loadingFileVersion <= k021NHLastVersionWithoutShownBase)
    pageOne_.TakeYieldBaseOfOldFile();
  ComputeYearFractions();
  // A rate left empty for want of it in the rate file stays missing when the form is read again, rather than 0.
  CPDate start, end;
  if (NH021FiscalYear(start, end) && NH021ValidPeriod(start, end)) KeepYearRates(start.GetYear(), false);
  // The base class comes last here, after the yield base, the fractions and the rates are in
  // place, whereas the other overrides that call it do so first.
  CBlkData2::AfterLoad(arg);
}

void C021NHForm::Calculate(int group, int fieldId) {
  pageOne_.CheckAccounts(group, fieldId);
  // The fractions depend on the dissolution date, so a mirrored change must reach them before the
  // yield tax is computed further down.
  if (pageOne_.MirrorDissolutionDate(fieldId)) ComputeYearFractions();
  pageOne_.ComputeForeignInsurance(fieldId);
  const E021NHStep first = NH021FirstStep(group);
  if (first <= E021NHStep::kWorkers) ComputeWorkers();
  if (first <= E021NHStep::kItp) {
    ComputeItp();
    // Both sums are handed over even when just one was recomputed. A start at the workers' step
    // passes here too, so page one has the new figures before ComputePayrollTax reads them.
    pageOne_.SetCarriedPremiums(workersSum_, itpSum_);
  }
  if (first <= E021NHStep::kPayrollTax) pageOne_.ComputePayrollTax(fieldId);
  if (first <= E021NHStep::kYieldTax) pageOne_.ComputeYieldTax();
  // The liability has no condition because it depends on the earlier steps and is the last in the
  // chain for any group.
  pageOne_.ComputeYieldLiability();
}

void C021NHForm::ComputeWorkers() {
  oldestPremium_ = NH021Premium(presetRates_, oldestWages_, oldestRate_);
  middlePremium_ = NH021Premium(presetRates_, middleWages_, middleRate_);
  CNum0 sum = CNum0(0) + oldestPremium_ + middlePremium_;
  if (HasAgeGroups()) {
    youngestPremium_ = NH021Premium(presetRates_, youngestWages_, youngestRate_);
    sum = sum + youngestPremium_;
  }
  // The adjustment is added with its own sign: premiums of 30000, 12000 and 5000 with an
  // adjustment of -500 give 46500. In the 2009 edition the sum has two premiums.
  workersSum_ = sum + workersAdjustment_;
}

void C021NHForm::ComputeItp() {
  const int employeeMonths = int(tglEmployees_) * int(tglMonths_);
  // tglAmount_ is bound like the percentages but is an amount per employee and month, so there is
  // no factor of 0.01. Five employees for 12 months at 48.50 give 60 * 48.50 = 2910.
  tglPremium_ = NH021Cut(employeeMonths * tglAmount_.ToDouble());
  // The employee months take the place of the wage sum in the same missing-rate test that
  // NH021Premium makes.
  if (presetRates_.Missing(CNum0(employeeMonths), tglAmount_.GetFieldId(), tglAmount_)) tglPremium_.SetInvalid();
  sickPremium_ = NH021Premium(presetRates_, sickWages_, sickRate_);
  sickPremiumOver_ = NH021Premium(presetRates_, sickWagesOver_, sickRateOver_);
  // The premiums are deducted here, unlike in the workers' sum. Booked 100000 less 2910, 4000 and
  // 1500, plus an adjustment of 200, gives 91790.
  itpSum_ = CNum0(0) + bookedItp_ - tglPremium_ - sickPremium_ - sickPremiumOver_ + itpAdjustment_;
}

int C021NHForm::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  return pageOne_.ProposeClosingTransactions(lines);
}

void C021NHForm::SetAppendixNumber(const char* text) {
  CBlkData2::SetAppendixNumber(text);
  UpdatePageTwoHeader();
}

void C021NHForm::FetchExternalValues() {
  CBlkData2::FetchExternalValues();
  // RefreshYearValues returns at once for a valid but broken year. This direct call is what gives
  // such a form its start-year rates.
  SetUpYearValues();
  RefreshYearValues();
}

void C021NHForm::AddLinkedAccounts(CCheckList& findings) { CheckPayrollTaxAppendixYearType(&findings, this); }

bool C021NHForm::UsesAccountField() {
  // The question has a side effect: asking it clears the account in the header.
  header_.account.SetNull();
  return false;
}

void C021NHForm::UpdateStatusText() {
  CBlkData2::UpdateStatusText();
  // In the first edition page two's status text waits for the next header update instead of
  // following at once.
  if (edition_ != EEdition::kFirst) UpdatePageTwoHeader();
}

void C021NHForm::GetSruBalances(int& count, std::vector<CString>& codes, std::vector<CNum2>& amounts) const {
  pageOne_.GetSruBalances(count, codes, amounts);
}

void C021NHForm::SetUpYearValues() {
  const CBaseBokfData* closing = GetClosingData();
  // In a locked closing the 2008 and 2009 editions keep the year values they hold, while the first
  // edition fetches them again.
  if (!closing || (edition_ != EEdition::kFirst && closing->IsLocked(0))) return;
  CPDate start, end;
  NH021FiscalYear(start, end);
  if (!NH021ValidPeriod(start, end)) {
    // Without a usable period there is no year to look rates up for, so old values are removed
    // rather than left standing for a wrong year.
    ClearYearValues();
    return;
  }
  // A year over two calendar years fetches the start year's rates alone; a broken year computes no fraction, so
  // its yield-tax rate too comes from what the form holds empty.
  const int year = start.GetYear();
  if (end.GetYear() != year) {
    KeepYearRates(year, true);
    return;
  }
  pageOne_.SetUpYearValues(start);
  for (CBlkIntE* yearField : {&workersYear_, &itpYear_, &workersSumYear_, &itpSumYear_}) *yearField = year;
  if (HasAgeGroups()) {
    // The limit is 22 up to 2001 and 21 from 2002, the same for both fields.
    middleAge_ = year < 2002 ? 22 : 21;
    youngestAge_ = year < 2002 ? 22 : 21;
    // The limit grows by one a year from 2002: 2001 gives 69, 2002 gives 70 and 2008 gives 76.
    // Earlier years are held at 69.
    oldestAge_ = std::max(year - 1932, 69);
  }
  tglMonths_ = k021NHMonthsOfYear;
  for (const CRateField& rate : PageTwoRates()) presetRates_.Fill(*rate.field, GetRatePercent2(rate.key, year));
  // Page two's rates were filled by the loop above, so page one's half of KeepYearRates is called
  // alone.
  pageOne_.KeepYearRates(year, true);
}

std::vector<C021NHForm::CRateField> C021NHForm::PageTwoRates() {
  // The pointers lead to this form's own fields, so the list must not outlive the form.
  std::vector<CRateField> rates = {{&tglAmount_, k021NHTglKey},
                                   {&sickRate_, k021NHSickRateKey},
                                   {&sickRateOver_, k021NHSickRateOverKey}};
  // Without age groups the same two fields hold other rates: oldestRate_ takes the under-level
  // rate and middleRate_ the over-level one, whatever their names say.
  if (HasAgeGroups())
    rates.insert(rates.end(), {{&oldestRate_, k021NHOldestAgeKey},
                               {&middleRate_, k021NHMiddleAgeKey},
                               {&youngestRate_, k021NHYoungestAgeKey}});
  else
    rates.insert(rates.end(), {{&oldestRate_, k021NHUnderLevelKey}, {&middleRate_, k021NHOverLevelKey}});
  return rates;
}

void C021NHForm::KeepYearRates(int year, bool fill) {
  pageOne_.KeepYearRates(year, fill);
  for (const CRateField& rate : PageTwoRates()) presetRates_.TakeIntoEmpty(*rate.field, rate.key, year, fill);
}

void C021NHForm::ClearYearValues() {
  // Wage sums, booked amounts and computed premiums stay; what goes is the years, ages, months and
  // rates that came from the fiscal year.
  pageOne_.ClearYearValues();
  for (CBlkIntE* count : {&workersYear_, &workersSumYear_, &itpYear_, &itpSumYear_, &tglMonths_}) count->SetNull();
  for (CBlkNum2E* rate : {&oldestRate_, &middleRate_, &tglAmount_, &sickRate_, &sickRateOver_}) rate->SetNull();
  // The notes on missing rates go together with the rates they describe.
  presetRates_.Clear();
  if (!HasAgeGroups()) return;
  for (CBlkIntE* age : {&oldestAge_, &middleAge_, &youngestAge_}) age->SetNull();
  youngestRate_.SetNull();
}

void C021NHForm::ComputeYearFractions() {
  CPDate start, end;
  if (!NH021FiscalYear(start, end)) return;
  if (!NH021ValidPeriod(start, end)) {
    pageOne_.ClearYearFractions();
    return;
  }
  // A broken year leaves the fractions as they are. A short year inside one calendar year, such as
  // May to December, goes on and gets them computed.
  if (end.GetYear() != start.GetYear()) return;
  pageOne_.ComputeYearFractions(start, end);
}

// A calendar year, or dates that hold no year at all, take the standard values; a broken year keeps the form.
void C021NHForm::RefreshYearValues() {
  CPDate start, end;
  NH021FiscalYear(start, end);
  const bool calendarYear = NH021ValidPeriod(start, end) && start.GetMonth() == 1 && start.GetDay() == 1 &&
                            end.GetMonth() == 12 && end.GetDay() == 31 && start.GetYear() == end.GetYear();
  // A valid short year within one calendar year also counts as broken here and keeps what the form
  // holds.
  if (!calendarYear && NH021ValidPeriod(start, end)) return;
  SetUpYearValues();
  ComputeYearFractions();
  // The workers' group is the first step, so the new rates and fractions, which must be set before
  // this call, work through both pages.
  Calculate(kWorkersGroup, kWorkersYear);
}

void C021NHForm::UpdatePageTwoHeader() {
  pageTwoCompany_.AssignFrom(header_.company);
  pageTwoClosingDate_.SetText(NH021ValidDate(header_.closingDate) ? header_.closingDate.GetText() : CString());
  pageTwoAppendixNumber_.AssignFrom(header_.appendixNumber);
  // Page two is numbered one above page one, so 3 becomes 4. An empty or negative page gives no
  // number.
  if (header_.page.IsNull() || int(header_.page) < 0)
    pageTwoPage_.SetNull();
  else
    pageTwoPage_ = int(header_.page) + 1;
  pageTwoAccount_ = header_.account;
  pageTwoTitle_.AssignFrom(header_.title);
  // Without a closing the two balance captions keep their earlier text.
  if (const CBaseBokfData* closing = GetClosingData()) {
    pageTwoBalanceCaption_.AssignString(Format("Saldo %D", static_cast<const CPDate&>(closing->fiscalYearEnd)));
    pageTwoPrevBalanceCaption_.AssignString(
        Format("Saldo %D", static_cast<const CPDate&>(closing->prevFiscalYearEnd)));
  }
  pageTwoStatus_.AssignFrom(header_.statusText);
}

// A negative payroll-tax base becomes next year's deduction; the accounts, the oldest age limit and the page-2
// captions stay.
void C021NHForm::ClearValues() {
  CBlkData2::ClearValues();
  pageOne_.ClearValues();
  for (CBlkNum0E* amount :
       {&oldestWages_, &middleWages_, &youngestWages_, &oldestPremium_, &middlePremium_, &youngestPremium_,
        &workersAdjustment_, &workersSum_, &bookedItp_, &tglPremium_, &sickWages_, &sickPremium_, &sickWagesOver_,
        &sickPremiumOver_, &itpAdjustment_, &itpSum_})
    amount->SetNull();
  for (CBlkNum2E* rate : {&oldestRate_, &middleRate_, &youngestRate_, &tglAmount_, &sickRate_, &sickRateOver_})
    rate->SetNull();
  for (CBlkIntE* count : {&workersYear_, &itpYear_, &tglEmployees_, &tglMonths_, &middleAge_, &youngestAge_,
                          &workersSumYear_, &itpSumYear_})
    count->SetNull();
  for (CBlkString* text : {&pageTwoCompany_, &pageTwoAppendixNumber_, &pageTwoTitle_}) text->Empty();
  pageTwoClosingDate_.SetText("");
  pageTwoPage_.SetNull();
  pageTwoAccount_.SetNull();
}
