#pragma once
// CBlk021NH_2011 ("122"): the special payroll tax on pension costs for a closing whose fiscal year is a calendar
// year, under the rules of 2011. Page 233 builds the base from seventeen lines, the Fora lines 1 to 3 fetched from
// the accrued-fee form of the year ("Föreslå"), splits it into base A (the income tax return) and base B (the year's
// declaration item), derives the change of the declaration item against last year's and rolls the tax account
// forward from its opening balance; page 234 specifies the ITP fee. The closing tax liability goes to the tax
// computation 074; two closing transactions are proposed. A closing holds at most one form 122.

#include <utility>
#include <vector>

#include "closing/appendices/payroll/blk117base.h"

class CBlk021NH_2011 : public CCalendarPayrollTaxForm {
  DECLARE_DYNCREATE(CBlk021NH_2011)

 public:
  static constexpr int kProposeButton = 990;

  CBlk021NH_2011();

  int OnButton(int fieldId) override;
  void AfterLoad(int arg) override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  void FetchExternalValues() override;
  void AddLinkedAccounts(CCheckList& findings) override;
  void ClearValues() override;

  // The closing tax liability (1520) into 074's payroll tax.
  void SendToTaxComputation(CBlk074& form, bool recalculate) override;
  void SendPayrollTaxToTaxForm(int recalculate);
  // The tax-return pair: base A under its code by company type and sign.
  void GetSruBalances(std::vector<std::pair<CString, CString>>& pairs);

  void SetUpYearValues() override;
  void PresetYearRates(int year) override;
  void ComputeYearFractions() override;
  void ClearYearValues() override;
  void ClearYearFractions();
  void FetchPreviousDeclarationItem();
  void FetchTaxAccountBalance();
  void FetchAccruedFeeValues();

 private:
  bool TakeFrom124();
  bool TakeFrom116();
  void CopyAccountItems();
};
