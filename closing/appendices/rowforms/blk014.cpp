/*
 * Computes holiday-pay liability row by row and chains the pages through a carried first row. An
 * edit reaches Calculate, which derives the edited row's pay per day and liability, then walks the
 * pages in ascending order so that a page's total is ready before the next page takes it over in
 * CarryForwardFrom. A full recalculation computes no row; it checks the header account and sums
 * the liabilities again.
 */
#include "closing/appendices/rowforms/blk014.h"

#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNCREATE(CBlk014, CRowForm)

void CBlk014Variabler::BindFields(int page) {
  CBlkVariabler::BindFields(page);
  BindColumn<CBlkNum2E>(page, earnedDays, kBlk014EarnedDays, kBlkNum2, 999999999);
  BindColumn<CBlkNum0E>(page, salary, kBlk014Salary, kBlkNum0, 99999999);
  BindColumn<CBlkString>(page, name, kBlk014Name, kBlkText, 50);
  BindColumn<CBlkNum2E>(page, payPerDay, kBlk014PayPerDay, kBlkNum2, 99999999);
  BindOne(page, total, kBlk014Total, kBlkNum0, 99999999);
  BindColumn<CBlkNum0E>(page, liability, kBlk014Liability, kBlkNum0, 99999999);
  BindColumn<CBlkNum2E>(page, percent, kBlk014Percent, kBlkNum2, 99999999);
  BindColumn<CBlkNum2E>(page, savedDays, kBlk014SavedDays, kBlkNum2, 999999999);
  BindOne(page, label, kBlk014Label, kBlkText, 50);
  pageTextField = &label;
}

void CBlk014Variabler::LockHeaderFields(int page) {
  CBlkVariabler::LockHeaderFields(page);
  LockCarriedRow(page,
                 {kBlk014Name, kBlk014Salary, kBlk014SavedDays, kBlk014EarnedDays, kBlk014Percent, kBlk014PayPerDay,
                  kBlk014Liability},
                 &name[0]);
}

void CBlk014Variabler::CarryForwardFrom(CBlkVariabler& previous) {
  liability[0] = static_cast<CBlk014Variabler&>(previous).total;
}

void CBlk014Variabler::ClearHeader(int page) {
  CBlkVariabler::ClearHeader(page);
  for (int row = 0; row < kBlk014Rows; ++row) {
    salary[row].SetNull();
    savedDays[row].SetNull();
    earnedDays[row].SetNull();
    percent[row].SetNull();
    payPerDay[row].SetNull();
    liability[row].SetNull();
  }
  total.SetNull();
}

const int32_t* CBlk014::GetRowTables() {
  // The changed id is the liability's, a column for which Calculate leaves the row's figures alone
  // and just sums.
  return RowGroupOverPages(rowTable_, GetPageCount(), kBlk014Name, kBlk014Liability + kBlk014Rows - 1, 7,
                           kBlk014Liability);
}

void CBlk014::Calculate(int group, int fieldId) {
  const int pageIndex = PageOf(fieldId);
  const int id = FirstPageId(fieldId);
  // Page() dereferences its page without a check, so a missing page must stop here.
  if (!GetPage(pageIndex)) return;
  if (id == kFieldAccount || IsFullRecalculation(group, fieldId)) CheckAccountField(kFieldAccount);
  CBlk014Variabler& page = Page(pageIndex);
  // Columns lie 100 ids apart: 1405 gives (1405 - 1100) % 100 = row 5 and column 1400, the
  // percentage. Names lie below the range and give -1; ids in the gap after row 33, such as 1134,
  // fail the next test.
  const int row = id >= kBlk014Salary && id < kBlk014Liability + kBlk014Rows ? (id - kBlk014Salary) % 100 : -1;
  if (row >= 0 && row < kBlk014Rows) {
    const int column = id - row;
    // A new salary or percentage overwrites a typed pay per day: 30000 at 0.8 percent gives
    // 240.00. An edit of the pay per day itself keeps it.
    if (column == kBlk014Salary || column == kBlk014Percent) {
      // Salary x percentage in double precision, rounded half away from zero to two decimals.
      const CNum& salary = page.salary[row];
      const CNum& percent = page.percent[row];
      if (!salary.IsValid() || !percent.IsValid()) page.payPerDay[row].SetInvalid();
      else page.payPerDay[row] = NumFromDouble<CNum2>(salary.ToDouble() * percent.ToDouble() * 0.01);
    }
    if (column != kBlk014Liability) {
      // (saved + earned days) x pay per day, exact, rounded half away from zero to whole kronor.
      CNum2 days;
      CNum::Add(page.savedDays[row], page.earnedDays[row], days);
      CNum0 liability;
      CNum::MultiplyNum(days, page.payPerDay[row], liability, false);
      // Set by hand after the product, so that an invalid factor shows in the liability instead of
      // a figure.
      if (!days.IsValid() || !page.payPerDay[row].IsValid()) liability.SetInvalid();
      page.liability[row] = liability;
    }
  }
  for (int n = 0; n < GetPageCount(); ++n) {
    CarryForwardPage(n);
    BlkSumColumnWhole(Page(n).total, Page(n).liability);
  }
}

void CBlk014::ClearValues() {
  CRowForm::ClearValues();
  // The salary id of row 0 recomputes that row and sums the pages, without the account check that
  // Calculate(0, 0) would make.
  Calculate(0, kBlk014Salary);
}
