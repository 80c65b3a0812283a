#pragma once
// CBlk017: form 017, the purchases of the year of one fixed-asset account (the
// header account): per row the acquisition date, description, voucher number,
// number of items, date of sale or scrapping and acquisition value, 35 rows a
// page. The sum of the acquisition values is the year's purchases that the
// roll-forward 016 above it takes into "Årets inköp". Rows are typed, filled by
// a linked project calculation or imported from the asset register, which locks
// them (importlockform.h). Dates outside the fiscal year are warned about and
// reported by the closing check.

#include "closing/appendices/assets/importlockform.h"

inline constexpr int kBlk017Type = 30;
inline constexpr int kBlk017Rows = 35;

enum Blk017Field : int32_t {
  kBlk017Date = 1000,
  kBlk017Description = 1100,
  kBlk017Voucher = 1200,
  kBlk017Count = 1300,
  kBlk017Disposed = 1400,
  kBlk017Value = 1500,
  kBlk017Sum = 1600,
  kBlk017PageText = 15000,
};

class CBlk017Variabler : public CLockedRowPage {
 public:
  using CLockedRowPage::CLockedRowPage;
  void BindFields(int page) override;
  void LockHeaderFields(int page) override;
  void CarryForwardFrom(CBlkVariabler& previous) override;
  void ClearHeader(int page) override;
  const CNum* PageTotal() const override { return &sum; }

  CBlkDate date[kBlk017Rows];
  CBlkString description[kBlk017Rows];
  CBlkString voucher[kBlk017Rows];
  CBlkNum0E count[kBlk017Rows];
  CBlkDate disposed[kBlk017Rows];
  CBlkNum2E value[kBlk017Rows];
  CBlkNum2E sum;
  CBlkString pageText;
};

class CBlk017 : public CLockedRowForm {
  DECLARE_DYNCREATE(CBlk017)

 public:
  CBlk017();
  std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CBlk017Variabler>(this); }
  const int32_t* GetRowTables() override;
  void Calculate(int group, int fieldId) override;
  void ClearChildRow(int childType, int column, int row) override;
  void GetSubAppendixTotal(int askingType, int column, CNum& amount) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& /*lines*/) override { return 0; }
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  void AddLinkedAccounts(CCheckList& findings) override;

  CBlk017Variabler& Page(int n) const { return PageAt<CBlk017Variabler>(n); }

 protected:
  void FillChildRow(int page, int row, const CString& text, const CNum& total) override;
  void PlaceImportedAsset(int page, int row, const CImportValues& asset) override;

 private:
  void WarnOfDateOutsideYear(int fieldId);

  std::vector<int32_t> rowTable_;
};
