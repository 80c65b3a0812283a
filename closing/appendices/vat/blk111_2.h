#pragma once
// Form 111_2, the VAT return against the EC sales list: box by box of the return's VAT part, for each period of
// the fiscal year, against payments, booked turnover, booked EU acquisitions and the EC sales list. Monthly it has
// the pages of form 111 (six months a page, a running "Summa"), with no title past the year's last month;
// quarterly it has one page whose six titles the user writes. A button on the first page switches between the two.

#include <array>

#include "closing/appendices/vat/monthpage.h"
#include "closing/forms/kit/blkdata2multi.h"

inline constexpr int kBlk111_2Type = 120;
inline constexpr int kBlk111_2Rows = 37;

class CBlk111_2;

class CBlk111_2Variabler : public CMonthPage {
 public:
  using CMonthPage::CMonthPage;

  void BindFields(int page) override;
  // Every amount, date and voucher of the page empties; monthly, the titles too.
  void ClearHeader(int page) override;
  void ClearPage(int page) override { SetColumnTitles(page, false); }
  // The page count follows the period kind and the fiscal year, then the page takes its titles: months, or
  // "Kv " in all six when quarterly and reset.
  void SetColumnTitles(int page, bool reset);
  void CalculatePage(int page);

  std::array<CBlkString, 6> titles;
  // The six columns and the Summa column by row (the date and voucher rows' columns are not amounts).
  std::array<std::array<CBlkNum0E, kBlk111_2Rows>, 7> amounts;
  std::array<CBlkDate, 6> paidOn;
  std::array<CBlkString, 6> paidVoucher;
  CBlkString switchText;

 private:
  CBlk111_2& Form() const;
};

class CBlk111_2 : public CBlkData2Multi {
  DECLARE_DYNCREATE(CBlk111_2)

 public:
  enum : int {
    kFirstTitle = 1010,  // the six titles at 1010, 1020, ... 1060
    kSwitchButton = 5799,
    kSwitchText = 5800,
  };
  static constexpr int kDateRow = 25;
  static constexpr int kVoucherRow = 26;

  CBlk111_2();

  const int* GetPageTemplate() override;
  std::unique_ptr<CBlkVariabler> CreatePage() override;
  void UpdateHeader() override;
  void FetchExternalValues() override { RefreshColumnTitles(); }
  int OnButton(int fieldId) override;
  int SaveExtra(CPCacheFile& file) override;
  int LoadExtra(CPCacheFile& file) override;
  void AfterLoad(int arg) override;
  // The stored count is not restored: the three pages made at construction take the stored fields and the page
  // count settles after loading.
  void SetPageCount(int /*count*/) override {}
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& /*lines*/) override { return 0; }
  // Every body page is printed 10 units higher.
  void AdjustPageMargins(int* offsets, int count) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  bool UsesAccountField() override { return false; }
  bool CanChangePages() override { return false; }

  bool IsQuarterly() const { return quarterly_; }
  // One page when quarterly; monthly two for a fiscal year of up to twelve months, three for a longer one.
  int WantedPageCount() const;
  // Adds or removes pages, without questions, until the form has count pages.
  void EnsurePageCount(int count);
  void SetAllColumnTitles(bool reset);
  void RefreshColumnTitles() { SetAllColumnTitles(false); }
  // The switch between monthly and quarterly periods; false when the user kept the periods as they were.
  bool SwitchPeriods();

  CBlk111_2Variabler& Page(int n) const { return static_cast<CBlk111_2Variabler&>(*GetPage(n)); }

 private:
  bool quarterly_ = false;
};

// The first-page id of a row's column (0 to 5; 6 is the Summa column).
int Blk111_2Id(int row, int column);
// target := the sum of the listed rows of one column, a negative entry -r subtracting row r; the list ends with -1.
void SumPageRows(std::array<CBlkNum0E, kBlk111_2Rows>& column, int target, const int* rows);
