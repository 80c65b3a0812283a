#pragma once
// CBlk016: the roll-forward of one fixed-asset account over the fiscal year: the accumulated acquisition values
// from the start of the year through the purchases, sales and scrapping to the end, the accumulated depreciation
// likewise, and the planned book value at year end. The detail forms of the same asset account link under it and
// fill their rows: purchases (017), sales and scrapping (018) and the planned-depreciation forms (022, 022Plan,
// 022DPlan). It proposes the closing transactions that bring its three accounts in line with it.

#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlk016Type = 29;

class CBlk016 : public CBlkData2 {
  DECLARE_DYNCREATE(CBlk016)

 public:
  // Field ids.
  enum : int {
    kAssetAccount = 1000,
    kDepreciationAccount = 1005,
    kSpareAccount1 = 1010,
    kCostAccount = 1015,
    kSpareAccount2 = 1020,
    kOpeningValues = 1025,
    kPurchases = 1030,
    kSoldValues = 1035,
    kScrappedValues = 1040,
    kValuesLeaving = 1045,
    kClosingValues = 1050,
    kOpeningDepreciation = 1060,
    kSoldDepreciation = 1070,
    kScrappedDepreciation = 1080,
    kDepreciationLeaving = 1090,
    kPlannedDepreciation = 1100,
    kClosingDepreciation = 1110,
    kBookValue = 1120,
  };

  CBlk016();

  int OnButton(int /*fieldId*/) override { return 1; }
  void OnFieldFocus(int fieldId) override;
  void OnChildChanged(int childType, int childIndex, int arg) override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  void AddLinkedAccounts(CCheckList& findings) override;
  bool UsesAccountField() override { return false; }
  void ClearValues() override;

 private:
  bool AllAccountsExist();

  CBlkLongE assetAccount_, depreciationAccount_, spareAccount1_, costAccount_, spareAccount2_;
  CBlkNum2E openingValues_, purchases_, soldValues_, scrappedValues_, valuesLeaving_, closingValues_;
  CBlkNum2E openingDepreciation_, soldDepreciation_, scrappedDepreciation_, depreciationLeaving_;
  CBlkNum2E plannedDepreciation_, closingDepreciation_, bookValue_;
};
