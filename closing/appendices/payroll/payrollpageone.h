#pragma once
// The first page of the special payroll tax forms of the first generation, which the calendar-year and the
// broken-year forms print alike: the base of the payroll tax on pension costs (the premiums carried from the
// form's second page, the pension costs typed, less a deduction on the pension provision's opening balance), the
// payroll tax and its liability, the yield tax on the pension provision and on a foreign endowment insurance, and
// their liability. The part binds its fields into the form and computes them step by step; the form decides the
// period, which steps an edit runs, and when the year values are fetched.

#include <vector>

#include "closing/appendices/payroll/payrollsru.h"
#include "closing/forms/engine/blkfields.h"
#include "closing/forms/kit/blkhelpers.h"
#include "platform/base/cstring.h"

class CBlkData2;
class CPDate;
struct CKontoBelopp;

class CPayrollPageOne {
 public:
  enum Field : int {
    kYieldBalanceAccount = 1000,
    kYieldResultAccount = 1001,
    kPayrollBalanceAccount = 1002,
    kPayrollResultAccount = 1003,
    kWorkersPremiums = 1004,  // carried from the second page's workers' breakdown
    kItpPremiums = 1005,      // carried from the second page's ITP breakdown
    kItpK = 1006,
    kOtherPensionInsurance = 1007,
    kForeignInsurance = 1008,
    kPensionFoundation = 1009,
    kTransferredCommitments = 1010,
    kProvisionChange = 1011,
    kPayrollStart = 1012,
    kPayrollDissolution = 1013,
    kPayrollOpeningBalance = 1014,
    kPayrollYieldRate = 1015,
    kAdjustedPercent = 1016,
    kProvisionDeduction = 1017,
    kOtherPensions = 1018,
    kSum = 1019,
    kDeductedLoss = 1020,
    kTaxBase = 1021,
    kTaxedBase = 1022,
    kPayrollTaxRate = 1023,
    kPayrollTax = 1024,
    kLastYearsTax = 1025,
    kPayrollPrepaid = 1026,
    kPayrollLiability = 1027,
    kYieldStart = 1028,
    kYieldDissolution = 1029,
    kYieldOpeningBalance = 1030,
    kYieldRate = 1031,
    kYieldTaxRate = 1032,
    kYieldTax = 1033,
    kYieldBase = 1034,
    kYieldAddition = 1035,
    kYieldPrepaid = 1036,
    kYieldLiability = 1037,
    kYieldBaseShown = 26000,
    kInsuranceValue = 26010,
    kInsuranceRate = 12234,
    kInsuranceBase = 26030,
    kInsuranceTaxBase = 26040,
    kInsuranceTaxRate = 26050,
    kInsuranceTax = 26060,
  };
  // The group of the shown yield-tax base: its edit recomputes the liability alone.
  static constexpr int kYieldBaseGroup = 1033;

  // Binds the page's fields in the order of the form's record.
  void Bind(CBlkData2& form);

  // The rates of the start date's calendar year and the start dates; the fixed 27 % of the endowment insurance.
  void SetUpYearValues(const CPDate& start);
  // The rates of the year that the page holds empty, the yield-tax rate with them: a broken fiscal year computes no
  // fraction, and one over two calendar years fetches nothing else (see CPresetRates::TakeIntoEmpty).
  void KeepYearRates(int year, bool fill);
  // Empties the rates and start dates that SetUpYearValues fills, but the endowment insurance's two rates.
  void ClearYearValues();
  // The adjusted 85 % and the yield-tax year fraction for the period from start to end, each up to its full
  // dissolution date when that lies within the period, and the yield-tax rate of the start's year. Invalid dates
  // or a start after the end empty the percentages and keep the fraction.
  void ComputeYearFractions(const CPDate& start, const CPDate& end);
  void ClearYearFractions();
  double YieldFraction() const { return yieldFraction_; }

  // The computation's steps, in the order a form runs them.
  // The account fields: all on a full calculation (group and id 0), else the edited one.
  void CheckAccounts(int group, int fieldId);
  // An edited dissolution date is copied to the other one; true when it was one of them, and the fractions are
  // then to be computed again.
  bool MirrorDissolutionDate(int fieldId);
  void ComputeForeignInsurance(int fieldId);
  // The two breakdown totals of the second page into rows 1 and 2.
  void SetCarriedPremiums(const CNum& workers, const CNum& itp);
  // The payroll tax and its liability; an edited opening balance is copied to the other one first.
  void ComputePayrollTax(int fieldId);
  void ComputeYieldTax();
  void ComputeYieldLiability();

  // The payroll-tax liability and then the yield-tax liability against their accounts.
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) const;
  // The payroll-tax base, the yield-tax base and the endowment insurance's base with their codes: those of a
  // trading partnership for company type 3, else those of a company.
  void GetSruBalances(int& count, std::vector<CString>& codes, std::vector<CNum2>& amounts) const;
  // An account field getting the focus shows its account in the account trace; false for another field.
  bool ShowAccountOnFocus(int fieldId) const;
  // A new year: a negative base becomes next year's deduction; every amount, date and rate of the page goes but
  // the accounts.
  void ClearValues();
  // A closing file of version 67 or lower did not store the shown yield-tax base.
  void TakeYieldBaseOfOldFile();

  const CNum0& TaxBase() const { return taxBase_; }
  const CNum0& PayrollLiability() const { return payrollLiability_; }
  const CNum0& YieldLiability() const { return yieldLiability_; }

 private:
  // The product of a base and a rate: no figure for a base that is none itself, or whose rate the rate file lacked
  // and the user has not typed, rather than a tax of 0.
  CNum0 TableProduct(CNum0 product, const CNum& base, const CBlkNum2E& rate) const;

  CBlkData2* form_ = nullptr;
  CBlkLongE yieldBalanceAccount_, yieldResultAccount_, payrollBalanceAccount_, payrollResultAccount_;
  CBlkNum0E workersPremiums_, itpPremiums_, itpK_, otherPensionInsurance_, foreignInsurance_, pensionFoundation_,
      transferredCommitments_, provisionChange_;
  CBlkDate payrollStart_, payrollDissolution_;
  CBlkNum0E payrollOpeningBalance_;
  CBlkNum2E payrollYieldRate_, adjustedPercent_;
  CBlkNum0E provisionDeduction_, otherPensions_, sum_, deductedLoss_, taxBase_, taxedBase_;
  CBlkNum2E payrollTaxRate_;
  CBlkNum0E payrollTax_, lastYearsTax_, payrollPrepaid_, payrollLiability_;
  CBlkDate yieldStart_, yieldDissolution_;
  CBlkNum0E yieldOpeningBalance_;
  CBlkNum2E yieldRate_, yieldTaxRate_;
  CBlkNum0E yieldTax_, yieldBase_, yieldAddition_, yieldPrepaid_, yieldLiability_, yieldBaseShown_, insuranceValue_;
  CBlkNum2E insuranceRate_;
  CBlkNum0E insuranceBase_, insuranceTaxBase_;
  CBlkNum2E insuranceTaxRate_;
  CBlkNum0E insuranceTax_;
  // Not stored: the share of a year up to a full dissolution, by which the yield-tax base is scaled. A whole
  // year until the period's dates have been looked at.
  double yieldFraction_ = 1.0;
  CPresetRates presetRates_;
};
