#include "closing/appendices/payroll/payrollpageone.h"

#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/kit/blkhelpers.h"
#include "closing/forms/kit/kontobelopp.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"

namespace {

constexpr int kPageOneAmountMaximum = 99999999;
constexpr int kPageOneAccountMaximum = 9999;
// Rate-file keys of the page: the yield rate, the yield-tax rate and the payroll-tax rate.
constexpr int kPageOneYieldRateKey = 3;
constexpr int kPageOneYieldTaxRateKey = 5;
constexpr int kPageOnePayrollTaxRateKey = 7;
constexpr int kPageOneInsuranceTaxPercent = 27;
// The part of the pension provision's opening balance that the deduction is reckoned on, in per cent.
constexpr double kPageOneDeductedPercent = 85.0;

// A product of the fields' values in whole kronor: taken to millionths, then cut toward zero.
CNum0 PageOneCut(double product) {
  CNum0 whole;
  whole.SetDouble(product, true, 0);
  return whole;
}

// Cut toward zero to whole hundreds of kronor.
CNum0 PageOneHundreds(double product) {
  CNum0 whole = PageOneCut(product);
  whole.Truncate(-2);
  return whole;
}

bool PageOneLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The days from start up to a full dissolution when it lies within the period, else the whole period's.
int PageOneDaysUpTo(const CPDate& start, const CPDate& end, const CPDate& dissolution) {
  const bool within = dissolution.IsValid() && !dissolution.IsNull() && !(dissolution < start) && !(dissolution > end);
  return int(BlkDaysInPeriod(start, within ? dissolution : end).GetValue());
}

// A date copied through its text, so that an empty date empties the copy.
void PageOneCopyDate(const CBlkDate& from, CBlkDate& to) {
  to.SetText(from.IsValid() && !from.IsNull() ? from.GetText() : CString());
}

}  // namespace

void CPayrollPageOne::Bind(CBlkData2& form) {
  form_ = &form;
  const struct {
    CBlkLongE* field;
    int id;
  } accounts[] = {{&yieldBalanceAccount_, kYieldBalanceAccount},
                  {&yieldResultAccount_, kYieldResultAccount},
                  {&payrollBalanceAccount_, kPayrollBalanceAccount},
                  {&payrollResultAccount_, kPayrollResultAccount}};
  for (const auto& account : accounts) account.field->Bind(&form, account.id, 0, kBlkLong, kPageOneAccountMaximum);
  const auto amount = [&form](CBlkNum0E& field, int id, int group = 0) {
    field.Bind(&form, id, group, kBlkNum0, kPageOneAmountMaximum);
  };
  const auto percent = [&form](CBlkNum2E& field, int id) { field.Bind(&form, id, 0, kBlkNum2, kPageOneAmountMaximum); };
  const auto date = [&form](CBlkDate& field, int id) { field.Bind(&form, id, 0, kBlkDate, kPageOneAmountMaximum); };
  amount(workersPremiums_, kWorkersPremiums);
  amount(itpPremiums_, kItpPremiums);
  amount(itpK_, kItpK);
  amount(otherPensionInsurance_, kOtherPensionInsurance);
  amount(foreignInsurance_, kForeignInsurance);
  amount(pensionFoundation_, kPensionFoundation);
  amount(transferredCommitments_, kTransferredCommitments);
  amount(provisionChange_, kProvisionChange);
  date(payrollStart_, kPayrollStart);
  date(payrollDissolution_, kPayrollDissolution);
  amount(payrollOpeningBalance_, kPayrollOpeningBalance);
  percent(payrollYieldRate_, kPayrollYieldRate);
  percent(adjustedPercent_, kAdjustedPercent);
  amount(provisionDeduction_, kProvisionDeduction);
  amount(otherPensions_, kOtherPensions);
  amount(sum_, kSum);
  amount(deductedLoss_, kDeductedLoss);
  amount(taxBase_, kTaxBase);
  amount(taxedBase_, kTaxedBase);
  percent(payrollTaxRate_, kPayrollTaxRate);
  amount(payrollTax_, kPayrollTax);
  amount(lastYearsTax_, kLastYearsTax);
  amount(payrollPrepaid_, kPayrollPrepaid);
  amount(payrollLiability_, kPayrollLiability);
  date(yieldStart_, kYieldStart);
  date(yieldDissolution_, kYieldDissolution);
  amount(yieldOpeningBalance_, kYieldOpeningBalance);
  percent(yieldRate_, kYieldRate);
  percent(yieldTaxRate_, kYieldTaxRate);
  amount(yieldTax_, kYieldTax);
  amount(yieldBase_, kYieldBase);
  amount(yieldAddition_, kYieldAddition);
  amount(yieldPrepaid_, kYieldPrepaid);
  amount(yieldLiability_, kYieldLiability);
  amount(yieldBaseShown_, kYieldBaseShown, kYieldBaseGroup);
  amount(insuranceValue_, kInsuranceValue);
  percent(insuranceRate_, kInsuranceRate);
  amount(insuranceBase_, kInsuranceBase);
  amount(insuranceTaxBase_, kInsuranceTaxBase);
  percent(insuranceTaxRate_, kInsuranceTaxRate);
  amount(insuranceTax_, kInsuranceTax);
}

void CPayrollPageOne::SetUpYearValues(const CPDate& start) {
  const int year = start.GetYear();
  presetRates_.Fill(payrollYieldRate_, GetRatePercent2(kPageOneYieldRateKey, year));
  presetRates_.Fill(yieldRate_, GetRatePercent2(kPageOneYieldRateKey, year));
  presetRates_.Fill(payrollTaxRate_, GetRatePercent2(kPageOnePayrollTaxRateKey, year));
  payrollStart_.SetText(start.GetText());
  yieldStart_.SetText(start.GetText());
  presetRates_.Fill(insuranceRate_, GetRatePercent2(kPageOneYieldRateKey, year));
  insuranceTaxRate_ = CNum(kPageOneInsuranceTaxPercent);
}

void CPayrollPageOne::KeepYearRates(int year, bool fill) {
  presetRates_.TakeIntoEmpty(payrollYieldRate_, kPageOneYieldRateKey, year, fill);
  presetRates_.TakeIntoEmpty(yieldRate_, kPageOneYieldRateKey, year, fill);
  presetRates_.TakeIntoEmpty(payrollTaxRate_, kPageOnePayrollTaxRateKey, year, fill);
  presetRates_.TakeIntoEmpty(insuranceRate_, kPageOneYieldRateKey, year, fill);
  presetRates_.TakeIntoEmpty(yieldTaxRate_, kPageOneYieldTaxRateKey, year, fill);
  if (fill && insuranceTaxRate_.IsNull()) insuranceTaxRate_ = CNum(kPageOneInsuranceTaxPercent);
}

void CPayrollPageOne::ClearYearValues() {
  for (CBlkNum2E* rate : {&payrollYieldRate_, &yieldRate_, &payrollTaxRate_}) {
    rate->SetNull();
    presetRates_.Forget(rate->GetFieldId());
  }
  payrollStart_.SetText("");
  yieldStart_.SetText("");
}

void CPayrollPageOne::ComputeYearFractions(const CPDate& start, const CPDate& end) {
  if (!start.IsValid() || start.IsNull() || !end.IsValid() || end.IsNull() || start > end) {
    ClearYearFractions();
    return;
  }
  // A year holds a leap day when the period starts before it in a leap year, or reaches past it in a later one.
  const int startYear = start.GetYear(), endYear = end.GetYear();
  const bool leapFromStart = start.GetMonth() <= 2 && PageOneLeapYear(startYear);
  const bool leapBeforeEnd = endYear > startYear && PageOneLeapYear(endYear) && !(end < CPDate(endYear, 2, 29));
  const double yearLength = leapFromStart || leapBeforeEnd ? 366.0 : 365.0;
  CNum2 adjusted;
  adjusted.SetDouble(kPageOneDeductedPercent * PageOneDaysUpTo(start, end, payrollDissolution_) / yearLength, true, 2);
  adjustedPercent_ = adjusted;
  yieldFraction_ = PageOneDaysUpTo(start, end, yieldDissolution_) / yearLength;
  presetRates_.Fill(yieldTaxRate_, GetRatePercent2(kPageOneYieldTaxRateKey, startYear));
}

void CPayrollPageOne::ClearYearFractions() {
  adjustedPercent_.SetNull();
  yieldTaxRate_.SetNull();
  presetRates_.Forget(yieldTaxRate_.GetFieldId());
}

CNum0 CPayrollPageOne::TableProduct(CNum0 product, const CNum& base, const CBlkNum2E& rate) const {
  if (!base.IsValid() || presetRates_.Missing(base, rate.GetFieldId(), rate)) product.SetInvalid();
  return product;
}

void CPayrollPageOne::CheckAccounts(int group, int fieldId) {
  if (group == 0 && fieldId == 0) {
    for (const CBlkLongE* account :
         {&payrollBalanceAccount_, &payrollResultAccount_, &yieldBalanceAccount_, &yieldResultAccount_})
      if (account->GetValue() != 0) form_->CheckAccountField(account->GetFieldId());
  }
  if (fieldId >= kYieldBalanceAccount && fieldId <= kPayrollResultAccount) form_->CheckAccountField(fieldId);
}

bool CPayrollPageOne::MirrorDissolutionDate(int fieldId) {
  if (fieldId == kPayrollDissolution)
    PageOneCopyDate(payrollDissolution_, yieldDissolution_);
  else if (fieldId == kYieldDissolution)
    PageOneCopyDate(yieldDissolution_, payrollDissolution_);
  else
    return false;
  return true;
}

void CPayrollPageOne::ComputeForeignInsurance(int fieldId) {
  insuranceBase_ = TableProduct(
      PageOneHundreds(insuranceValue_.ToDouble() * insuranceRate_.ToDouble() / 100.0), insuranceValue_, insuranceRate_);
  if (fieldId == kInsuranceValue) insuranceTaxBase_ = insuranceBase_;
  insuranceTax_ = PageOneCut(insuranceTaxBase_.ToDouble() * insuranceTaxRate_.ToDouble() / 100.0);
}

void CPayrollPageOne::SetCarriedPremiums(const CNum& workers, const CNum& itp) {
  workersPremiums_ = workers;
  itpPremiums_ = itp;
}

void CPayrollPageOne::ComputePayrollTax(int fieldId) {
  if (fieldId == kPayrollOpeningBalance) yieldOpeningBalance_ = payrollOpeningBalance_;
  if (fieldId == kYieldOpeningBalance) payrollOpeningBalance_ = yieldOpeningBalance_;
  provisionDeduction_ = TableProduct(PageOneCut(payrollOpeningBalance_.ToDouble() *
                                                      payrollYieldRate_.ToDouble() * adjustedPercent_.ToDouble() *
                                                      0.0001),
                                           payrollOpeningBalance_, payrollYieldRate_);
  CNum0 total(0);
  for (const CBlkNum0E* row : {&workersPremiums_, &itpPremiums_, &itpK_, &otherPensionInsurance_, &foreignInsurance_,
                               &pensionFoundation_, &transferredCommitments_, &provisionChange_})
    total = total + *row;
  sum_ = total - provisionDeduction_ + otherPensions_;
  taxBase_ = CNum0(0) + sum_ - deductedLoss_;
  if (!taxBase_.IsValid() || (taxBase_.HasValue() && taxBase_ > CNum0(0)))
    taxedBase_ = taxBase_;
  else
    taxedBase_.SetNull();
  payrollTax_ = TableProduct(PageOneCut(taxedBase_.ToDouble() * payrollTaxRate_.ToDouble() * 0.01),
                                    taxedBase_, payrollTaxRate_);
  payrollLiability_ = CNum0(0) + payrollTax_ + lastYearsTax_ - payrollPrepaid_;
}

void CPayrollPageOne::ComputeYieldTax() {
  yieldBase_ = TableProduct(
      PageOneHundreds(yieldOpeningBalance_.ToDouble() * yieldRate_.ToDouble() * 0.01 * yieldFraction_),
      yieldOpeningBalance_, yieldRate_);
  yieldBaseShown_ = yieldBase_;
  yieldTax_ = TableProduct(PageOneCut(yieldBaseShown_.ToDouble() * yieldTaxRate_.ToDouble() * 0.01),
                                  yieldBaseShown_, yieldTaxRate_);
}

void CPayrollPageOne::ComputeYieldLiability() {
  yieldLiability_ = CNum0(0) + yieldTax_ + yieldAddition_ - yieldPrepaid_ + insuranceTax_;
}

int CPayrollPageOne::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) const {
  int count = BlkAddTransactionLines(lines, payrollBalanceAccount_.GetValue(), payrollResultAccount_.GetValue(),
                                     payrollLiability_);
  count += BlkAddTransactionLines(lines, yieldBalanceAccount_.GetValue(), yieldResultAccount_.GetValue(),
                                  yieldLiability_);
  return count;
}

void CPayrollPageOne::GetSruBalances(int& count, std::vector<CString>& codes, std::vector<CNum2>& amounts) const {
  const bool partnership = int(GetCurrentCompanyData().customerType) == kCustomerTypePartnership;
  const char* const negativeBase = partnership ? "78" : "1.5";
  const char* const base = partnership ? "71" : "1.4";
  count = 3;
  codes.clear();
  codes.emplace_back(taxBase_.HasValue() && taxBase_ < CNum0(0) ? negativeBase : base);
  codes.emplace_back(partnership ? "72" : "1.6");
  codes.emplace_back(partnership ? "74" : "1.7");
  amounts.assign(3, CNum2());
  amounts[0] = taxBase_;
  amounts[1] = yieldBase_;
  amounts[2] = insuranceBase_;
}

bool CPayrollPageOne::ShowAccountOnFocus(int fieldId) const {
  for (const CBlkLongE* account :
       {&yieldBalanceAccount_, &yieldResultAccount_, &payrollBalanceAccount_, &payrollResultAccount_}) {
    if (account->GetFieldId() != fieldId) continue;
    if (account->GetValue() != 0) GetAppendixServices().ShowAccountInTracker(account->GetValue());
    return true;
  }
  return false;
}

void CPayrollPageOne::ClearValues() {
  if (taxBase_.HasValue() && taxBase_ < CNum0(0))
    deductedLoss_ = -taxBase_;
  else
    deductedLoss_.SetNull();
  for (CBlkNum0E* amount :
       {&workersPremiums_, &itpPremiums_, &itpK_, &otherPensionInsurance_, &foreignInsurance_, &pensionFoundation_,
        &transferredCommitments_, &provisionChange_, &payrollOpeningBalance_, &provisionDeduction_, &otherPensions_,
        &sum_, &taxBase_, &taxedBase_, &payrollTax_, &lastYearsTax_, &payrollPrepaid_, &payrollLiability_,
        &yieldOpeningBalance_, &yieldTax_, &yieldBase_, &yieldAddition_, &yieldPrepaid_, &yieldLiability_,
        &yieldBaseShown_, &insuranceValue_, &insuranceBase_, &insuranceTaxBase_, &insuranceTax_})
    amount->SetNull();
  for (CBlkNum2E* rate : {&payrollYieldRate_, &adjustedPercent_, &payrollTaxRate_, &yieldRate_, &yieldTaxRate_,
                          &insuranceRate_, &insuranceTaxRate_})
    rate->SetNull();
  for (CBlkDate* date : {&payrollStart_, &payrollDissolution_, &yieldStart_, &yieldDissolution_}) date->SetText("");
}

void CPayrollPageOne::TakeYieldBaseOfOldFile() { yieldBaseShown_ = yieldBase_; }
