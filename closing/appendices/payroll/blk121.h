#pragma once
// CBlk121 ("121"): the yield tax on pension costs for any fiscal year: on the opening balance of the deductible
// pension provisions, up to a full dissolution, and on foreign capital insurance, the liability after an addition
// and the preliminary F-tax paid, and the closing transaction of the total. Its credit account is also the form's
// header account. The total goes to the tax computation 074 when no form 117 or 119 supplies the yield tax.

#include <vector>

#include "closing/appendices/payroll/blk117common.h"
#include "closing/appendices/taxforms/blk074.h"
#include "closing/forms/kit/blkdata2.h"

class CBlk121 : public CBlkData2, public ITaxComputationSource {
  DECLARE_DYNCREATE(CBlk121)

 public:
  CBlk121();

  void UpdateHeader() override;
  void AfterLoad(int arg) override;
  void OnFieldFocus(int fieldId) override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(CNum(0)); }
  void FetchExternalValues() override;
  void AddLinkedAccounts(CCheckList& findings) override;
  void UpgradeOldData() override;
  void ClearValues() override;

  // The total yield tax into 074's field 5042.
  void SendToTaxComputation(CBlk074& form, bool recalculate) override;
  void SendYieldTaxToTaxForm(int recalculate);
  // The tax-return pairs: the yield-tax base of the pension costs and the base of the capital insurance.
  void GetSruBalances(std::vector<std::pair<CString, CString>>& pairs);

  double YieldYearFraction() const { return yieldYearFraction_; }
  CBlkNum0E& Amount(int id) { return fields_.Amount(id); }

  void SetUpYearValues();
  void ComputeYearFractions();
  void ClearYearFractions();
  void ClearYearValues();
  void RefreshYearValues();

 private:
  void FollowHeaderAccount(int& fieldId);

  pay117::CFieldTable fields_;
  CPresetRates presetRates_;  // the rates above that the rate file lacked when they were preset
  // The share of the year up to a full dissolution; a whole year until the fiscal year has been read.
  double yieldYearFraction_ = 1.0;
};
