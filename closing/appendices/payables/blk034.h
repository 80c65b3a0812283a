#pragma once
// CBlk034: form 034, the loans from banks and credit institutions, one loan a row with lender, loan number, the
// first day of accrued interest, the rate and the debt, 35 rows a page. Each row's interest accrued up to the
// closing date (both days counted, a year of 365 days) is computed in whole kronor when a date, rate or debt
// changes; a typed interest stays until then. The total of the interest is what the header account, an
// accrued-interest account, should hold.

#include <vector>

#include "closing/appendices/rowforms/rowform.h"

inline constexpr int kBlk034Type = 43;

enum Blk034Field : int32_t {
  kBlk034Lender = 1000,
  kBlk034Loan = 1100,
  kBlk034From = 1200,
  kBlk034Rate = 1300,
  kBlk034Debt = 1400,
  kBlk034Interest = 1500,
  kBlk034Total = 1600,
  kBlk034Label = 1610,
};

class CBlk034Variabler : public CRowPage {
 public:
  using CRowPage::CRowPage;
  void BindFields(int page) override;
  void LockHeaderFields(int page) override;
  void CarryForwardFrom(CBlkVariabler& previous) override;
  // Dates, rates, debts and interest empty; the lenders and loan numbers stay for the next year.
  void ClearHeader(int page) override;
  const CNum* PageTotal() const override { return &total; }

  CBlkString lender[kRowFormRows];
  CBlkString loan[kRowFormRows];
  CBlkDate from[kRowFormRows];
  CBlkNum2E rate[kRowFormRows];
  CBlkNum2E debt[kRowFormRows];
  CBlkNum0E interest[kRowFormRows];
  CBlkNum0E total;
  CBlkString label;
};

class CBlk034 : public CRowForm {
  DECLARE_DYNCREATE(CBlk034)

 public:
  CBlk034();
  std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CBlk034Variabler>(this); }
  const int32_t* GetRowTables() override;
  void Calculate(int group, int fieldId) override;
  // The header account once, whatever the number of pages.
  void AddLinkedAccounts(CCheckList& findings) override;
  bool AddPage(bool ask) override;
  void ClearValues() override;

  int RowsPerPage() { return GetPageCount() > 0 ? kRowFormRows : 0; }
  // The row table holds a row for every row of every page; a later page's carried row is never free for a child.
  void ReserveCarryRows();

  CBlk034Variabler& Page(int n) const { return PageAt<CBlk034Variabler>(n); }
};
