/*
 * Lists invoices with their gross amounts over one or more pages, each page's total opening the
 * next. Calculate runs from the changed page to the last, carrying the previous total into row 0
 * before it sums the page, so the last page's total covers the whole form.
 */
#include "closing/appendices/payables/blk032.h"

#include "closing/checks/appendixchecks.h"
#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNCREATE(CBlk032, CRowForm)

void CBlk032Variabler::BindFields(int page) {
  CBlkVariabler::BindFields(page);
  BindColumn<CBlkString>(page, supplier, kBlk032Supplier, kBlkText, 50);
  BindColumn<CBlkString>(page, invoice, kBlk032Invoice, kBlkText, 20);
  BindColumn<CBlkDate>(page, paymentDay, kBlk032PaymentDay, kBlkDate, 99999999);
  BindColumn<CBlkNum2E>(page, gross, kBlk032Gross, kBlkNum2, 99999999);
  BindOne(page, label, kBlk032Label, kBlkText, 50);
  BindOne(page, total, kBlk032Total, kBlkNum2, 99999999);
  pageTextField = &label;
}

void CBlk032Variabler::LockHeaderFields(int page) {
  CBlkVariabler::LockHeaderFields(page);
  LockCarriedRow(page, {kBlk032Supplier, kBlk032Invoice, kBlk032PaymentDay, kBlk032Gross}, &supplier[0]);
}

// The cast relies on every page coming from CBlk032::CreatePage, and the previous page's total
// must be up to date before this runs.
void CBlk032Variabler::CarryForwardFrom(CBlkVariabler& previous) {
  gross[0] = static_cast<CBlk032Variabler&>(previous).total;
}

void CBlk032Variabler::ClearHeader(int page) {
  CBlkVariabler::ClearHeader(page);
  for (int row = 0; row < kRowFormRows; ++row) {
    if (page == 0 || row > 0) supplier[row].Empty();
    invoice[row].Empty();
    paymentDay[row].SetText("");
    gross[row].SetNull();
  }
  total.SetNull();
}

// The group runs to the last payment day, the column with the highest ids, so that each row holds all four fields.
const int32_t* CBlk032::GetRowTables() {
  return RowGroupOverPages(rowTable_, GetPageCount(), kBlk032Supplier, kBlk032PaymentDay + kRowFormRows - 1, 4,
                           kBlk032Gross);
}

void CBlk032::Calculate(int group, int fieldId) {
  const int id = FirstPageId(fieldId);
  if (id == kFieldAccount || IsFullRecalculation(group, fieldId)) CheckAccountField(kFieldAccount);
  // Ascending order matters, since page n takes over the total just computed for page n - 1: a
  // first page of 500 followed by 200 in new rows gives the second page 700. Pages before the
  // changed one do not depend on it and are left alone.
  for (int n = PageOf(fieldId); n < GetPageCount(); ++n) {
    CarryForwardPage(n);
    BlkSumColumn(Page(n).total, Page(n).gross);
  }
}

void CBlk032::AddLinkedAccounts(CCheckList& findings) {
  CheckAppendixAccountAndLedger(findings, this, GetHeaderAccountNumber(), kFieldAccount);
}
