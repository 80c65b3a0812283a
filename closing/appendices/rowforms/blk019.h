#pragma once
// CBlk019: form 019, periodised items in four variants chosen when the appendix is created (A to D): per row a
// voucher, what the item concerns, a period, a contra account and a total amount, and the part to periodise in
// whole kronor, after the closing date (A, C) or up to it (B, D); A and B book the contra accounts on the credit
// side, C and D on the debit side. Until the appendix tree gives it a variant the form computes nothing. The
// variant is stored after the common record as a 32-bit little-endian number, -1 for none.

#include "closing/appendices/rowforms/rowform.h"

inline constexpr int kBlk019Type = 32;

enum Blk019Field : int32_t {
  kBlk019Voucher = 1000,
  kBlk019Concerns = 1100,
  kBlk019From = 1200,
  kBlk019To = 1300,
  kBlk019Contra = 1400,
  kBlk019Amount = 1500,
  kBlk019Periodise = 1600,
  kBlk019Label = 1700,
  kBlk019Total = 1800,
};

class CBlk019Variabler : public CRowPage {
 public:
  using CRowPage::CRowPage;
  void BindFields(int page) override;
  void LockHeaderFields(int page) override;
  void CarryForwardFrom(CBlkVariabler& previous) override;
  // The amounts, dates and vouchers go; what the items concern and their contra accounts stay for the new year.
  void ClearHeader(int page) override;
  const CNum* PageTotal() const override { return &total; }

  CBlkString voucher[kRowFormRows];
  CBlkString concerns[kRowFormRows];
  CBlkDate from[kRowFormRows];
  CBlkDate to[kRowFormRows];
  CBlkLongE contra[kRowFormRows];
  CBlkNum2E amount[kRowFormRows];
  CBlkNum0E periodise[kRowFormRows];
  CBlkString label;
  CBlkNum0E total;
};

class CBlk019 : public CRowForm {
  DECLARE_DYNCREATE(CBlk019)

 public:
  static constexpr int kNoVariant = -1;

  CBlk019() : CRowForm(kBlk019Type) { CreatePages(1); }
  std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CBlk019Variabler>(this); }
  // A row move reports the amount to periodise: the pages are re-summed, and no row is computed again over a typed
  // amount to periodise.
  const int32_t* GetRowTables() override;
  void OnRowsInsertedDeleted(int /*row*/, int /*deleted*/) override { Calculate(0, 0); }
  void OnFieldFocus(int fieldId) override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  // Only while the variant is unset: the letter after the "." of the appendix's code.
  void SetVariantCode(int code, const char* text) override;
  CString GetFormCode() override;
  int GetHelpContextId(int controlId) override;
  int SaveExtra(CPCacheFile& file) override;
  int LoadExtra(CPCacheFile& file) override;

  int GetVariant() const { return variant_; }
  CBlk019Variabler& Page(int n) const { return PageAt<CBlk019Variabler>(n); }

 private:
  int variant_ = kNoVariant;
};
