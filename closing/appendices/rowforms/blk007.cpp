/*
 * Lists invoices with their gross amounts over several pages and keeps a running total. A page's
 * total is carried into row 0 of the next page and summed there with that page's rows, so the last
 * total covers the whole list. Calculate therefore starts at the edited page and goes forward.
 */
#include "closing/appendices/rowforms/blk007.h"

#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNCREATE(CBlk007, CRowForm)

void CBlk007Variabler::BindFields(int page) {
  CBlkVariabler::BindFields(page);
  BindColumn<CBlkString>(page, customer, kBlk007Customer, kBlkText, 50);
  BindColumn<CBlkString>(page, invoice, kBlk007Invoice, kBlkText, 20);
  BindColumn<CBlkDate>(page, invoiceDate, kBlk007InvoiceDate, kBlkDate, 0);
  BindColumn<CBlkDate>(page, dueDate, kBlk007DueDate, kBlkDate, 0);
  BindColumn<CBlkNum2E>(page, gross, kBlk007Gross, kBlkNum2, 99999999);
  BindOne(page, total, kBlk007Total, kBlkNum2, 99999999);
  BindOne(page, label, kBlk007Label, kBlkText, 50);
  pageTextField = &label;
}

void CBlk007Variabler::LockHeaderFields(int page) {
  CBlkVariabler::LockHeaderFields(page);
  LockCarriedRow(page, {kBlk007Customer, kBlk007Invoice, kBlk007InvoiceDate, kBlk007DueDate, kBlk007Gross},
                 &customer[0]);
}

void CBlk007Variabler::CarryForwardFrom(CBlkVariabler& previous) {
  gross[0] = static_cast<CBlk007Variabler&>(previous).total;
}

void CBlk007Variabler::ClearHeader(int page) {
  CBlkVariabler::ClearHeader(page);
  for (int row = 0; row < kRowFormRows; ++row) {
    // Row 0 of a later page is the carried row and keeps its customer text, though its amount is
    // emptied.
    if (page == 0 || row > 0) customer[row].Empty();
    invoice[row].Empty();
    invoiceDate[row].SetText("");
    dueDate[row].SetText("");
    gross[row].SetNull();
  }
  total.SetNull();
}

const int32_t* CBlk007::GetRowTables() {
  return RowGroupOverPages(rowTable_, GetPageCount(), kBlk007Customer, kBlk007Gross + kRowFormRows - 1, 5,
                           kBlk007Gross);
}

void CBlk007::Calculate(int group, int fieldId) {
  if (FirstPageId(fieldId) == kFieldAccount || IsFullRecalculation(group, fieldId)) CheckAccountField(kFieldAccount);
  // Earlier pages do not depend on the edited one, so they are skipped; the carry must precede the
  // sum.
  for (int n = PageOf(fieldId); n < GetPageCount(); ++n) {
    CarryForwardPage(n);
    BlkSumColumn(Page(n).total, Page(n).gross);
  }
}
