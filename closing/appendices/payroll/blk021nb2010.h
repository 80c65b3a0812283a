#pragma once
// CBlk021NB_2010 ("119"): the special payroll tax on pension costs and the yield tax for a broken fiscal year
// under the rules of 2010. Page 1 sums the tax base and splits it into the base of the income-tax return (A) and
// the base of the year's declaration item (B); page 2 holds the workers' premiums of each calendar part of the
// fiscal year at that year's rates, the standard computation of the accrued liability and the ITP premiums; page
// 3 the yield tax on the pension provision and on foreign capital insurance. The taxes go to the tax computation
// (074), the bases to the tax-return transfer, and the declaration item on to the 2011 form (123) of next year.

#include <cstdint>
#include <vector>

#include "closing/appendices/payroll/blk021nb2010split.h"

class CBlk021NB_2010 : public CNbPayrollForm {
  DECLARE_DYNCREATE(CBlk021NB_2010)

 public:
  enum Field : int {
    kTotalBase = 1200,
    kBaseA = 1210,
    kBaseB = 1220,
    kTaxA = 1270,
    kDeclarationItem = 1310,
    kYieldTax = 2295,
    kYieldBase = 2150,
    kInsuranceBase = 2210,
    kLastYearsNegativeBase = 1190,
    kPremiumAdjustment = 3340,
    kOldPremiumAdjustment = 3210,
  };

  CBlk021NB_2010();

  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  void FetchExternalValues() override;
  void AddLinkedAccounts(CCheckList& findings) override;
  void UpgradeOldData() override;
  void ClearValues() override;

  // ITaxComputationSource: the tax on base A and the yield tax, which 074 takes only from the closing's one 119.
  void SendToTaxComputation(CBlk074& form, bool recalculate) override;
  void SendYieldTaxToTaxComputation(CBlk074& form, bool recalculate) override;
  void PushPayrollTaxToForm074(bool recalculate);
  void PushYieldTaxToForm074(bool recalculate);

  // For the transfer file: base A (its code by its sign), the yield-tax basis and the capital insurance's basis.
  void GetSruBalances(int& count, std::vector<CString>& codes, std::vector<CNum2>& amounts);

  // The year's declaration item, and what ClearValues kept of it for the 2011 form of the new year (not stored).
  const CNum& DeclarationItem() { return fields_.Amount(kDeclarationItem); }
  const CNum0& KeptDeclarationItem() const { return keptDeclarationItem_; }

  void ClearPeriodsAndRates() override;
  void UpdateYearFractions() override;
  void ClearYearFractions();

 private:
  void WritePeriodsAndRates(const CNbYear& year) override;
  void PresetRates(const CNbYear& year) override;
  void BindFields();
  void CalculatePremiums();
  void CalculateYieldTaxes(int fieldId);
  void CalculateBases();
  CNum0 Percentage(int rateId, int amountId, double factor = 0.01);
  double YieldFraction();

  CNum0 keptDeclarationItem_;
  // Not stored: set by UpdateYearFractions, or worked out once when a form read from a file computes before it.
  double yieldFraction_ = -1.0;
};
