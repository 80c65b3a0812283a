#pragma once
// CBlk018: form 018, the assets of one fixed-asset account that were sold or
// scrapped during the fiscal year: per row the date of the disposal,
// description, acquisition date, acquisition value, accumulated depreciation
// and sale price, 27 rows a page. A row with a sale price above zero is a sale,
// any other a scrapping. The form computes the gain or loss on disposal, gives
// the roll-forward 016 the acquisition values and the depreciation of the sold
// and of the scrapped assets, and proposes the disposal's closing transaction
// on its four accounts. Rows are typed, filled by a linked project calculation
// or imported from the asset register, which locks them.

#include "closing/appendices/assets/importlockform.h"

inline constexpr int kBlk018Type = 31;
inline constexpr int kBlk018Rows = 27;

enum Blk018Field : int32_t {
  kBlk018AssetAccount = 1000,
  kBlk018DepreciationAccount = 1010,
  kBlk018SpareAccount = 1020,
  kBlk018GainAccount = 1030,
  kBlk018LossAccount = 1040,
  kBlk018Date = 1050,
  kBlk018Description = 1150,
  kBlk018Acquired = 1250,
  kBlk018Value = 1350,
  kBlk018Depreciation = 1450,
  kBlk018Price = 1550,
  kBlk018ValueSum = 1650,
  kBlk018DepreciationSum = 1660,
  kBlk018PriceSum = 1670,
  kBlk018Gain = 1680,
  kBlk018Loss = 1690,
  kBlk018PageText = 15000,
};

class CBlk018Variabler : public CLockedRowPage {
 public:
  using CLockedRowPage::CLockedRowPage;
  void BindFields(int page) override;
  void LockHeaderFields(int page) override;
  void CarryForwardFrom(CBlkVariabler& previous) override;
  void ClearHeader(int page) override;
  const CNum* PageTotal() const override { return &valueSum; }
  // The four accounts that the form reads from the first page, in the order
  // 1000, 1010, 1030, 1040.
  CBlkLongE* Accounts(int index);

  CBlkLongE assetAccount, depreciationAccount, spareAccount, gainAccount, lossAccount;
  CBlkDate date[kBlk018Rows];
  CBlkString description[kBlk018Rows];
  CBlkDate acquired[kBlk018Rows];
  CBlkNum2E value[kBlk018Rows];
  CBlkNum2E depreciation[kBlk018Rows];
  CBlkNum2E price[kBlk018Rows];
  CBlkNum2E valueSum, depreciationSum, priceSum, gain, loss;
  CBlkString pageText;
};

// The acquisition values and accumulated depreciation of the sold and of the
// scrapped assets.
struct CDisposalTotals {
  CNum2 soldValues, scrappedValues, soldDepreciation, scrappedDepreciation;
};

class CBlk018 : public CLockedRowForm {
  DECLARE_DYNCREATE(CBlk018)

 public:
  CBlk018();
  std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CBlk018Variabler>(this); }
  const int32_t* GetRowTables() override;
  void OnFieldFocus(int fieldId) override;
  void Calculate(int group, int fieldId) override;
  void OnPagesChanged(bool flag) override;
  void ClearChildRow(int childType, int column, int row) override;
  void GetSubAppendixTotals2(int askingType, int column, CNum& a, CNum& b) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  void AddLinkedAccounts(CCheckList& findings) override;
  bool UsesAccountField() override { return false; }

  CBlk018Variabler& Page(int n) const { return PageAt<CBlk018Variabler>(n); }
  const CDisposalTotals& Totals() const { return totals_; }

 protected:
  void FillChildRow(int page, int row, const CString& text, const CNum& total) override;
  void PlaceImportedAsset(int page, int row, const CImportValues& asset) override;

 private:
  void CopyAccountsToPages();
  void SumPage(int page);
  void SetGainOrLoss();

  CDisposalTotals totals_;
  std::vector<int32_t> rowTable_;
};
