#pragma once
// CBlk032: form 032, the supplier invoices with the gross amount only: per invoice the supplier, the invoice date
// or number as text, the payment day and the gross amount, 35 rows a page with the page total carried forward. Its
// total is what the header account should hold.

#include <vector>

#include "closing/appendices/rowforms/rowform.h"

inline constexpr int kBlk032Type = 41;

enum Blk032Field : int32_t {
  kBlk032Supplier = 1000,
  kBlk032Invoice = 1100,
  kBlk032Gross = 1200,
  kBlk032Label = 1280,
  kBlk032Total = 1300,
  kBlk032PaymentDay = 1400,
};

class CBlk032Variabler : public CRowPage {
 public:
  using CRowPage::CRowPage;
  void BindFields(int page) override;
  void LockHeaderFields(int page) override;
  void CarryForwardFrom(CBlkVariabler& previous) override;
  // The rows and the total empty; a later page's carried row keeps its text.
  void ClearHeader(int page) override;
  const CNum* PageTotal() const override { return &total; }

  CBlkString supplier[kRowFormRows];
  CBlkString invoice[kRowFormRows];
  CBlkDate paymentDay[kRowFormRows];
  CBlkNum2E gross[kRowFormRows];
  CBlkString label;
  CBlkNum2E total;
};

class CBlk032 : public CRowForm {
  DECLARE_DYNCREATE(CBlk032)

 public:
  CBlk032() : CRowForm(kBlk032Type) { CreatePages(1); }
  std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CBlk032Variabler>(this); }
  const int32_t* GetRowTables() override;
  void Calculate(int group, int fieldId) override;
  void OnPagesChanged(bool /*flag*/) override { Calculate(0, kBlk032Gross); }
  void AddLinkedAccounts(CCheckList& findings) override;

  CBlk032Variabler& Page(int n) const { return PageAt<CBlk032Variabler>(n); }

 private:
  std::vector<int32_t> rowTable_;
};
