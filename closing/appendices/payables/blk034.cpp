/*
 * Computes accrued interest on a table of loans that may run over several pages, and adds it up to
 * one total. Calculate walks the pages in order: each page first takes over the total of the page
 * before, then has its interest computed or its column summed, so the last total covers the whole
 * form. The first row of every later page therefore belongs to the carried sum and is kept from
 * ordinary use.
 */
#include "closing/appendices/payables/blk034.h"

#include "closing/checks/appendixchecks.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNCREATE(CBlk034, CRowForm)

void CBlk034Variabler::BindFields(int page) {
  CBlkVariabler::BindFields(page);
  BindColumn<CBlkString>(page, lender, kBlk034Lender, kBlkText, 50);
  BindColumn<CBlkString>(page, loan, kBlk034Loan, kBlkText, 50);
  BindColumn<CBlkDate>(page, from, kBlk034From, kBlkDate, 99999999);
  BindColumn<CBlkNum2E>(page, rate, kBlk034Rate, kBlkNum2, 99999999);
  BindColumn<CBlkNum2E>(page, debt, kBlk034Debt, kBlkNum2, 99999999);
  BindColumn<CBlkNum0E>(page, interest, kBlk034Interest, kBlkNum0, 99999999);
  BindOne(page, total, kBlk034Total, kBlkNum0, 99999999);
  BindOne(page, label, kBlk034Label, kBlkText, 50);
  pageTextField = &label;
}

void CBlk034Variabler::LockHeaderFields(int page) {
  CBlkVariabler::LockHeaderFields(page);
  LockCarriedRow(page, {kBlk034Lender, kBlk034Interest, kBlk034From, kBlk034Loan, kBlk034Rate, kBlk034Debt},
                 &lender[0]);
}

void CBlk034Variabler::CarryForwardFrom(CBlkVariabler& previous) {
  // The carried total sits in the interest column itself, so the ordinary column sum includes it:
  // 300 on the first page and 200 of new interest on the second give 500.
  interest[0] = static_cast<CBlk034Variabler&>(previous).total;
}

void CBlk034Variabler::ClearHeader(int page) {
  CBlkVariabler::ClearHeader(page);
  for (int row = 0; row < kRowFormRows; ++row) {
    from[row].SetText("");
    rate[row].SetNull();
    debt[row].SetNull();
    interest[row].SetNull();
  }
  total.SetNull();
}

CBlk034::CBlk034() : CRowForm(kBlk034Type) {
  CreatePages(1);
  ReserveCarryRows();
}

// One group over the six columns of a page; the engine applies it to every page with that page's ids.
const int32_t* CBlk034::GetRowTables() {
  static const int32_t table[] = {kBlk034Lender, kBlk034Interest + kRowFormRows - 1, 6, kBlk034Rate, 0, 0,
                                  0,             0,                                  0, 0,           0, 0};
  return table;
}

void CBlk034::Calculate(int group, int fieldId) {
  if (GetPageCount() == 0) return;
  const int id = FirstPageId(fieldId);
  const bool full = FirstPageId(group) == 0 && id == 0;
  if (id == kFieldAccount || full) CheckAccountField(kFieldAccount);
  // A change of lender or loan number moves no amount, so then the pages only carry forward.
  const bool sums = id == 0 || RowInColumns(id, 0, {kBlk034From, kBlk034Rate, kBlk034Debt, kBlk034Interest}) >= 0;
  const CBaseBokfData* closing = GetClosingData();
  CPDate closingDate;
  if (closing) closingDate = closing->fiscalYearEnd;
  // All pages are visited, whichever one was edited, because a new total on one page changes the
  // carried row of those after it.
  for (int n = 0; n < GetPageCount(); ++n) {
    CarryForwardPage(n);
    if (!sums) continue;
    CBlk034Variabler& page = Page(n);
    const int offset = n * kPageIdStep;
    const int bases[] = {offset + kBlk034From, offset + kBlk034Rate, offset + kBlk034Debt, offset + kBlk034Interest};
    // The carried row of a later page never gets an interest of its own.
    const bool carriedRow = n > 0 && PageOf(fieldId) == n && id >= kBlk034From && (id - kBlk034From) % 100 == 0;
    // When no row interest is worked out, the column is still summed here.
    if (carriedRow || !BlkInterestByDays(*this, fieldId, bases, closingDate, page.from, page.rate, page.debt,
                                         page.total, page.interest))
      BlkSumColumnWhole(page.total, page.interest);
  }
}

void CBlk034::AddLinkedAccounts(CCheckList& findings) {
  CheckAppendixAccountAndLedger(findings, this, GetHeaderAccountNumber(), kFieldAccount);
}

bool CBlk034::AddPage(bool ask) {
  const bool added = CRowForm::AddPage(ask);
  ReserveCarryRows();
  return added;
}

void CBlk034::ReserveCarryRows() {
  if (GetPageCount() == 0) return;
  GetRowInfo().SetSize(kRowFormRows * GetPageCount(), true);
  // With three pages of 35 rows, rows 35 and 70 are taken; row 0 stays free, since nothing is
  // carried into the first page.
  for (int n = 1; n < GetPageCount(); ++n) GetRowInfo().TakeRow(n * kRowFormRows);
}

void CBlk034::ClearValues() {
  CRowForm::ClearValues();
  NotifyParentChanged(false);
}
