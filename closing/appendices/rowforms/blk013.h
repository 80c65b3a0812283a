#pragma once
// CBlk013: form 013, periodised payments: per row a voucher, a name, a period, a contra account and the amount
// paid, and the part of it that falls on the days up to the closing date, in whole kronor. The header account is
// the periodisation account; the proposal books it and the rows' contra accounts. Three columns of earlier files
// (1000, 1100, 1200) are kept in the record but shown nowhere.

#include "closing/appendices/rowforms/rowform.h"

inline constexpr int kBlk013Type = 14;

enum Blk013Field : int32_t {
  kBlk013Kept1 = 1000,
  kBlk013Kept2 = 1100,
  kBlk013Kept3 = 1200,
  kBlk013Voucher = 1500,
  kBlk013Name = 1600,
  kBlk013From = 1700,
  kBlk013To = 1800,
  kBlk013Contra = 1900,
  kBlk013Paid = 2000,
  kBlk013Periodise = 2100,
  kBlk013Total = 2200,
};

class CBlk013Variabler : public CRowPage {
 public:
  using CRowPage::CRowPage;
  void BindFields(int page) override;
  void LockHeaderFields(int page) override;
  void CarryForwardFrom(CBlkVariabler& previous) override;
  // Every shown row empties; the carried row keeps its name, the kept columns stay.
  void ClearHeader(int page) override;
  const CNum* PageTotal() const override { return &total; }

  CBlkLongE kept1[kRowFormRows];
  CBlkString kept2[kRowFormRows];
  CBlkString kept3[kRowFormRows];
  CBlkString voucher[kRowFormRows];
  CBlkString name[kRowFormRows];
  CBlkDate from[kRowFormRows];
  CBlkDate to[kRowFormRows];
  CBlkLongE contra[kRowFormRows];
  CBlkNum2E paid[kRowFormRows];
  CBlkNum0E periodise[kRowFormRows];
  CBlkNum0E total;
};

class CBlk013 : public CRowForm {
  DECLARE_DYNCREATE(CBlk013)

 public:
  CBlk013() : CRowForm(kBlk013Type) { CreatePages(1); }
  std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CBlk013Variabler>(this); }
  // A row move reports the amount to periodise: the pages are re-summed, and no row is computed again over a typed
  // amount to periodise.
  const int32_t* GetRowTables() override;
  void OnRowsInsertedDeleted(int /*row*/, int /*deleted*/) override { Calculate(0, 0); }
  void OnPagesChanged(bool /*flag*/) override { Calculate(0, kBlk013Paid); }
  void OnFieldFocus(int fieldId) override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;

  CBlk013Variabler& Page(int n) const { return PageAt<CBlk013Variabler>(n); }
};
