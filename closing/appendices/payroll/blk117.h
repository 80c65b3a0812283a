#pragma once
// CBlk021NH_2010 ("117"): the special payroll tax on pension costs and the yield tax on pension provisions and on
// foreign capital insurance, for a closing whose fiscal year is a calendar year, under the rules of 2010. Page 223
// builds the payroll-tax base from the Fora premiums, the ITP fee of page 224, the other pension costs and a share
// of the opening pension provision, and splits it into base A (the income tax return) and base B (the year's
// declaration item); page 224 specifies the ITP fee and computes the two yield taxes. The payroll tax on base A
// and the total yield tax go to the tax computation 074; three closing transactions are proposed.

#include <utility>
#include <vector>

#include "closing/appendices/payroll/blk117base.h"

class CBlk021NH_2010 : public CCalendarPayrollTaxForm {
  DECLARE_DYNCREATE(CBlk021NH_2010)

 public:
  CBlk021NH_2010();

  void AfterLoad(int arg) override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  void FetchExternalValues() override;
  void AddLinkedAccounts(CCheckList& findings) override;
  void ClearValues() override;

  // The tax computation gathers: the payroll tax on base A, and the total yield tax.
  void SendToTaxComputation(CBlk074& form, bool recalculate) override;
  void SendYieldTaxToTaxComputation(CBlk074& form, bool recalculate) override;
  void SendPayrollTaxToTaxForm(int recalculate);
  void SendYieldTaxToTaxForm(int recalculate);

  // The tax-return pairs: base A (its code by sign), the yield-tax base and the capital-insurance base.
  void GetSruBalances(std::vector<std::pair<CString, CString>>& pairs);

  // The declaration item as it stood when a new year cleared the form; never stored.
  const CNum0& KeptDeclarationItem() const { return keptDeclarationItem_; }
  double YieldYearFraction() const { return yieldYearFraction_; }

  void SetUpYearValues() override;
  void PresetYearRates(int year) override;
  void ComputeYearFractions() override;
  void ClearYearValues() override;
  void ClearYearFractions();

 private:
  // The share of the year up to a full dissolution; a whole year until the fiscal year has been read.
  double yieldYearFraction_ = 1.0;
  CNum0 keptDeclarationItem_;
};
