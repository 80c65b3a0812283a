#pragma once
// CBlk002: form 002, the account roll-forward: per row a text, the opening balance, the year's increase or
// decrease and the closing balance. A row shows its net change in one of the two change columns only. The carried
// row of a later page holds the previous page's totals as they are: netting it would lose the increases and
// decreases that the earlier pages add up to.
// CBlk002B: form 002B, the same list with the opening and the closing balance only, which it does not compute.

#include "closing/appendices/rowforms/rowform.h"

inline constexpr int kBlk002Type = 3;
inline constexpr int kBlk002BType = 63;

enum Blk002Field : int32_t {
  kBlk002Text = 1000,
  kBlk002Opening = 1100,
  kBlk002Increase = 1200,
  kBlk002Decrease = 1300,
  kBlk002Closing = 1400,
  kBlk002OpeningTotal = 1050,
  kBlk002IncreaseTotal = 1060,
  kBlk002DecreaseTotal = 1070,
  kBlk002ClosingTotal = 1080,
  kBlk002Label = 1090,
};

class CBlk002Variabler : public CRowPage {
 public:
  using CRowPage::CRowPage;
  void BindFields(int page) override;
  void LockHeaderFields(int page) override;
  void CarryForwardFrom(CBlkVariabler& previous) override;
  // The roll-forward into the new year: every opening takes its closing balance, the changes go.
  void ClearHeader(int page) override;
  const CNum* PageTotal() const override { return &closingTotal; }

  CBlkString text[kRowFormRows];
  CBlkNum2E opening[kRowFormRows];
  CBlkNum2E increase[kRowFormRows];
  CBlkNum2E decrease[kRowFormRows];
  CBlkNum2E closing[kRowFormRows];
  CBlkNum2E openingTotal;
  CBlkNum2E increaseTotal;
  CBlkNum2E decreaseTotal;
  CBlkNum2E closingTotal;
  CBlkString label;
};

class CBlk002 : public CRowForm {
  DECLARE_DYNCREATE(CBlk002)

 public:
  CBlk002() : CRowForm(kBlk002Type) { CreatePages(1); }
  std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CBlk002Variabler>(this); }
  const int32_t* GetRowTables() override;
  void Calculate(int group, int fieldId) override;

  CBlk002Variabler& Page(int n) const { return PageAt<CBlk002Variabler>(n); }

 protected:
  explicit CBlk002(int formType) : CRowForm(formType) {}

 private:
  void CalculatePage(int page, int fieldId);
};

class CBlk002bVariabler : public CBlk002Variabler {
 public:
  using CBlk002Variabler::CBlk002Variabler;
  void BindFields(int page) override;
  void LockHeaderFields(int page) override;
  void ClearHeader(int page) override;
};

class CBlk002B : public CBlk002 {
  DECLARE_DYNCREATE(CBlk002B)

 public:
  CBlk002B() : CBlk002(kBlk002BType) { CreatePages(1); }
  std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CBlk002bVariabler>(this); }
  const int32_t* GetRowTables() override;
  void Calculate(int group, int fieldId) override;
};
