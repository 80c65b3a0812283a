#pragma once
// CBlk001: form 001, the amount list: per row a text and an amount, the page total under "TRANSPORTSUMMA" or, on
// the last page, "SUMMA" as the appendix's total.

#include "closing/appendices/rowforms/rowform.h"

inline constexpr int kBlk001Type = 2;

enum Blk001Field : int32_t { kBlk001Text = 1000, kBlk001Amount = 1100, kBlk001Total = 1200, kBlk001Label = 1300 };

class CBlk001Variabler : public CRowPage {
 public:
  using CRowPage::CRowPage;
  void BindFields(int page) override;
  void LockHeaderFields(int page) override;
  void CarryForwardFrom(CBlkVariabler& previous) override;
  // The amounts go; the texts stay for the next year.
  void ClearHeader(int page) override;
  const CNum* PageTotal() const override { return &total; }

  CBlkString text[kRowFormRows];
  CBlkNum2E amount[kRowFormRows];
  CBlkNum2E total;
  CBlkString label;
};

class CBlk001 : public CRowForm {
  DECLARE_DYNCREATE(CBlk001)

 public:
  CBlk001() : CRowForm(kBlk001Type) { CreatePages(1); }
  std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CBlk001Variabler>(this); }
  const int32_t* GetRowTables() override;
  void Calculate(int group, int fieldId) override;

  CBlk001Variabler& Page(int n) const { return PageAt<CBlk001Variabler>(n); }
};
