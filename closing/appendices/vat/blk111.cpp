#include "closing/appendices/vat/blk111.h"

#include "closing/appendices/vat/fiscalyear.h"

IMPLEMENT_DYNCREATE(CBlk111, CBlkData2Multi)

namespace blk111_rows {

constexpr int kMonthAmountMaximum = 99999999;

// The month-column ids of the amount rows; they follow no single pattern.
constexpr int kAmountIds[kBlk111AmountRows][6] = {
    {1110, 1120, 1130, 1140, 1150, 1160}, {1230, 1760, 1970, 2180, 2740, 2890},  // 0 turnover, 1 margin scheme
    {1240, 1770, 1980, 2190, 2750, 2900}, {1250, 1780, 1990, 2200, 2760, 2910},  // 2, 3 EU purchases
    {1260, 1790, 2000, 2210, 2770, 2920}, {1270, 1800, 2010, 2220, 2780, 2930},  // 4 reverse charge, 5 EU sales
    {1280, 1810, 2020, 2230, 2790, 2940}, {1290, 1820, 2030, 2240, 2800, 2950},  // 6 exports, 7 exempt
    {1300, 1830, 2040, 2250, 2810, 2960}, {1310, 1840, 2050, 2260, 2820, 2970},  // 8-10 output VAT on sales
    {1320, 1850, 2060, 2270, 2830, 2980}, {1330, 1860, 2070, 2280, 2840, 2990},  // 11-13 output VAT on purchases
    {1340, 1870, 2080, 2290, 2850, 3000}, {1350, 1880, 2090, 2300, 2860, 3010},
    {1360, 1890, 2100, 2310, 2870, 3020}, {1180, 1900, 2110, 2320, 2880, 3030},  // 14 input VAT, 15 to pay
    {1390, 1930, 2140, 2350, 2700, 3060}, {1400, 1940, 2150, 2360, 2710, 3070},  // paid, remaining difference
    {1430, 2390, 2450, 2510, 2560, 2620}, {1440, 2400, 2460, 2520, 2570, 2630},  // booked turnover, difference
    {1450, 2410, 2470, 2530, 2580, 2640}, {3160, 2420, 2480, 1460, 2590, 2650},  // booked EU purchases, difference
    {1470, 2430, 2490, 2540, 2600, 2660}, {1480, 2440, 2500, 2550, 2610, 2670},  // EC report, difference
};
// The Summa field of each amount row (an index into the Summa fields).
constexpr int kSummaOfRow[kBlk111AmountRows] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                12, 13, 14, 15, 18, 19, 22, 23, 24, 25, 26, 27};
constexpr int kPaidOnIds[6] = {1370, 1910, 2120, 2330, 2680, 3040};
constexpr int kPaidVoucherIds[6] = {1380, 1920, 2130, 2340, 2690, 3050};
constexpr int kSettledOnIds[6] = {1410, 1950, 2160, 2370, 2720, 3080};
constexpr int kSettledVoucherIds[6] = {1420, 1960, 2170, 2380, 2730, 3090};
constexpr int kNoteIds[4] = {1190, 1200, 1210, 1220};

enum Row : int {
  kVatToPay = 15,
  kPaid = 16,
  kRemaining = 17,
  kBookedTurnover = 18,
  kTurnoverDifference = 19,
  kBookedEuPurchases = 20,
  kEuPurchaseDifference = 21,
  kEcReport = 22,
  kEcDifference = 23,
};

// The computed rows: target = the plus rows - the minus row (-1: none).
struct CRowSum {
  int target;
  std::initializer_list<int> plus;
  int minus;
};
const CRowSum kRowSums[] = {
    {kVatToPay, {8, 9, 10, 11, 12, 13}, 14},
    {kRemaining, {kVatToPay, kPaid}, -1},
    {kTurnoverDifference, {0, 5, 6, 7}, kBookedTurnover},
    {kEuPurchaseDifference, {2}, kBookedEuPurchases},
    {kEcDifference, {5}, kEcReport},
};

}  // namespace blk111_rows

using namespace blk111_rows;  // NOLINT: the file's own tables

int Blk111AmountId(int row, int column) { return kAmountIds[row][column]; }

int Blk111SummaId(int index) { return index == 0 ? 1170 : 1490 + 10 * (index - 1); }

CBlk111& CBlk111Variabler::Form() const { return static_cast<CBlk111&>(*GetOwner()); }

void CBlk111Variabler::BindFields(int page) {
  CBlkVariabler::BindFields(page);
  for (int column = 0; column < 6; ++column) {
    const size_t c = size_t(column);
    BindOne(page, titles[c], CBlk111::kFirstTitle + 10 * column, kBlkText, 20);
    for (int row = 0; row < kBlk111AmountRows; ++row)
      BindOne(page, amounts[size_t(row)][c], kAmountIds[row][column], kBlkNum0, kMonthAmountMaximum);
    BindOne(page, paidOn[c], kPaidOnIds[column], kBlkDate, kMonthAmountMaximum);
    BindOne(page, paidVoucher[c], kPaidVoucherIds[column], kBlkText, 20);
    BindOne(page, settledOn[c], kSettledOnIds[column], kBlkDate, kMonthAmountMaximum);
    BindOne(page, settledVoucher[c], kSettledVoucherIds[column], kBlkText, 20);
  }
  for (int i = 0; i < kBlk111SummaFields; ++i)
    BindOne(page, summa[size_t(i)], Blk111SummaId(i), kBlkNum0, kMonthAmountMaximum);
  for (int i = 0; i < 4; ++i) BindOne(page, notes[size_t(i)], kNoteIds[i], kBlkText, 50);
}

void CBlk111Variabler::ClearHeader(int page) {
  CBlkVariabler::ClearHeader(page);
  for (auto& title : titles) title.Empty();
  for (auto& row : amounts)
    for (auto& amount : row) amount.SetNull();
  for (auto& amount : summa) amount.SetNull();
  for (auto& date : paidOn) date.Clear();
  for (auto& date : settledOn) date.Clear();
  for (auto& text : paidVoucher) text.Empty();
  for (auto& text : settledVoucher) text.Empty();
  for (auto& text : notes) text.Empty();
}

void CBlk111Variabler::ClearPage(int page) {
  CBlk111& form = Form();
  form.FitPagesToFiscalYear();
  // The count may have dropped below this page, which is then gone with its values.
  if (page >= form.GetPageCount()) return;
  const CBaseBokfData* closing = VatClosing();
  int month = 1;
  int year = CPDate::Today().GetYear();
  if (HasFiscalYear(closing)) {
    const CPDate& first = closing->fiscalYearStart;
    month = page == 2 ? first.GetMonth() : first.GetMonth() + 6 * page;
    year = first.GetYear() + (page == 0 ? 0 : page == 1 || first.GetMonth() == 1 ? 1 : 2);
  } else {
    // Without a fiscal year the titles are those of a calendar year from January of this year.
    month = page == 1 ? 7 : 1;
  }
  CString text;
  for (int column = 0; column < 6; ++column)
    titles[size_t(column)].AssignString(FormatPeriodHeader(text, page, column == 0, month, year));
}

void CBlk111Variabler::CalculatePage(int page) {
  for (int column = 0; column < 6; ++column) {
    const size_t c = size_t(column);
    for (const CRowSum& sum : kRowSums) {
      CNum0 total;  // an empty field counts as 0 and the result is never empty
      for (const int row : sum.plus) CNum::Add(total, amounts[size_t(row)][c], total);
      if (sum.minus >= 0) CNum::Subtract(total, amounts[size_t(sum.minus)][c], total);
      amounts[size_t(sum.target)][c] = total;
    }
  }
  // The Summa fields of the date and voucher rows stay empty.
  for (auto& amount : summa) amount.SetNull();
  const CBlk111Variabler* previous = page > 0 ? &Form().Page(page - 1) : nullptr;
  for (int row = 0; row < kBlk111AmountRows; ++row) {
    const size_t at = size_t(kSummaOfRow[row]);
    CBlkNum0E& total = summa[at];
    if (previous) CNum::Add(total, previous->summa[at], total);
    for (const CBlkNum0E& amount : amounts[size_t(row)]) CNum::Add(total, amount, total);
  }
}

CBlk111::CBlk111() : CBlkData2Multi(kBlk111Type) { CreatePages(MonthsOfFiscalYear() < 13 ? 2 : 3); }

const int* CBlk111::GetPageTemplate() {
  static const int pages[] = {158, 206, 156, -1};
  return pages;
}

std::unique_ptr<CBlkVariabler> CBlk111::CreatePage() { return std::make_unique<CBlk111Variabler>(this); }

void CBlk111::UpdateHeader() {
  CBlkData2Multi::UpdateHeader();
  RefreshColumnTitles();
}

void CBlk111::RefreshColumnTitles() {
  // Pages come and go inside the loop: the count is asked anew each time round.
  for (int page = 0; page < GetPageCount(); ++page) Page(page).ClearPage(page);
}

void CBlk111::FitPagesToFiscalYear() {
  if (!HasFiscalYear(VatClosing())) return;
  const int months = MonthsOfFiscalYear();
  if (months > 12 && GetPageCount() < 3) AddPage(false);
  if (months <= 12 && GetPageCount() > 2) RemoveLastPage(false);
}

void CBlk111::Calculate(int /*group*/, int /*fieldId*/) {
  for (int page = 0; page < GetPageCount(); ++page) Page(page).CalculatePage(page);
}
