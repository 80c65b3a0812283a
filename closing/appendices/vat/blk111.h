#pragma once
// Form 111, the VAT turnover reconciliation: month by month over the fiscal year, what the VAT returns reported
// against what was paid, what was booked as turnover and EU acquisitions and what the EC report said. Six months a
// page with a running "Summa" column: two pages for a year of up to twelve months, three for a longer one. Every
// figure is typed; the form computes the VAT to pay, the difference after payment and the three reconciliation
// differences. No ledger, no proposal, no total handed on.

#include <array>

#include "closing/appendices/vat/monthpage.h"
#include "closing/forms/kit/blkdata2multi.h"

inline constexpr int kBlk111Type = 102;

// The rows of a page that hold an amount per month, in the order the form keeps them: the sixteen return rows,
// the payment and its remaining difference, and the six reconciliation rows.
inline constexpr int kBlk111AmountRows = 24;
inline constexpr int kBlk111SummaFields = 28;

class CBlk111;

class CBlk111Variabler : public CMonthPage {
 public:
  using CMonthPage::CMonthPage;

  void BindFields(int page) override;
  // Every value of the page empties, titles and notes too.
  void ClearHeader(int page) override;
  // Values stay; the page count follows the fiscal year and the six month titles are written anew.
  void ClearPage(int page) override;
  // The page's computed rows, then its Summa column: the previous page's Summa (a running total) and this page's
  // months.
  void CalculatePage(int page);

  std::array<CBlkString, 6> titles;
  std::array<std::array<CBlkNum0E, 6>, kBlk111AmountRows> amounts;
  std::array<CBlkNum0E, kBlk111SummaFields> summa;
  std::array<CBlkDate, 6> paidOn;
  std::array<CBlkString, 6> paidVoucher;
  std::array<CBlkDate, 6> settledOn;
  std::array<CBlkString, 6> settledVoucher;
  std::array<CBlkString, 4> notes;

 private:
  CBlk111& Form() const;
};

class CBlk111 : public CBlkData2Multi {
  DECLARE_DYNCREATE(CBlk111)

 public:
  enum : int {
    kFirstTitle = 3100,  // the six titles at 3100, 3110, ... 3150
  };

  CBlk111();

  const int* GetPageTemplate() override;
  std::unique_ptr<CBlkVariabler> CreatePage() override;
  void UpdateHeader() override;
  void FetchExternalValues() override { RefreshColumnTitles(); }
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& /*lines*/) override { return 0; }
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  bool UsesAccountField() override { return false; }
  bool CanChangePages() override { return false; }

  // Every page's titles, the page count following the fiscal year on the way.
  void RefreshColumnTitles();
  // Two pages for a fiscal year of up to twelve months, three for a longer one; only with both dates set.
  void FitPagesToFiscalYear();

  CBlk111Variabler& Page(int n) const { return static_cast<CBlk111Variabler&>(*GetPage(n)); }
};

// The first-page id of a month column (0 to 5) of an amount row, and of a Summa field.
int Blk111AmountId(int row, int column);
int Blk111SummaId(int index);
