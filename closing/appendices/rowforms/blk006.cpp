/*
 * Computes a list of invoices over several pages with net, VAT, rounding and gross amounts, and
 * takes rows from an import. Calculate runs from the edited page to the last, since totals flow
 * forward through row 0 of the later pages; it carries, splits the edited row, adds roundings and
 * sums. For an import, AddInvoiceRow writes single rows without summing, and MarkImportedPages
 * brings notes, carried rows and totals up to date. The import lock is stored on the pages, with
 * page 0 deciding; ConfirmEdit asks before an edit breaks it and then clears it on the whole form.
 */
#include "closing/appendices/rowforms/blk006.h"

#include "closing/forms/kit/appendixquestions.h"
#include "closing/forms/kit/blkhelpers.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/format.h"

IMPLEMENT_DYNCREATE(CBlk006, CRowForm)

namespace {

constexpr char kImportedEditQuestion[] =
    "Innehållet på bilagan är importerad från Zelko Vendra/Mivox. Om du ändrar i något fält på bilagan kommer denna "
    "inte längre att stämma överens med Zelko Vendra/Mivox. Vill du fortsätta?";
constexpr int kCancelAnswer = 2;

// An invalid amount does not count as zero, so AddRoundings still works out its row.
bool IsZeroOrEmpty(const CNum& amount) { return amount.IsValid() && amount.GetRaw() == 0; }

}  // namespace

void CBlk006Variabler::BindFields(int page) {
  CBlkVariabler::BindFields(page);
  BindColumn<CBlkString>(page, customer, kBlk006Customer, kBlkText, 50);
  BindColumn<CBlkString>(page, invoice, kBlk006Invoice, kBlkText, 50);
  BindColumn<CBlkDate>(page, invoiceDate, kBlk006InvoiceDate, kBlkDate, 0);
  BindColumn<CBlkDate>(page, dueDate, kBlk006DueDate, kBlkDate, 0);
  BindColumn<CBlkNum2E>(page, net, kBlk006Net, kBlkNum2, 99999999);
  BindColumn<CBlkNum2E>(page, vat, kBlk006Vat, kBlkNum2, 99999999);
  BindColumn<CBlkNum2E>(page, rounding, kBlk006Rounding, kBlkNum2, 99999999);
  BindColumn<CBlkNum2E>(page, gross, kBlk006Gross, kBlkNum2, 99999999);
  BindOne(page, netTotal, kBlk006NetTotal, kBlkNum2, 99999999);
  BindOne(page, vatTotal, kBlk006VatTotal, kBlkNum2, 99999999);
  BindOne(page, roundingTotal, kBlk006RoundingTotal, kBlkNum2, 99999999);
  BindOne(page, grossTotal, kBlk006GrossTotal, kBlkNum2, 99999999);
  BindOne(page, label, kBlk006Label, kBlkText, 50);
  BindOne(page, importLock, kBlk006ImportLock, kBlkNum0, 1);
  BindOne(page, importNote, kBlk006ImportNote, kBlkText, 50);
  pageTextField = &label;
}

void CBlk006Variabler::LockHeaderFields(int page) {
  CBlkVariabler::LockHeaderFields(page);
  LockCarriedRow(page,
                 {kBlk006Customer, kBlk006Invoice, kBlk006InvoiceDate, kBlk006DueDate, kBlk006Net, kBlk006Vat,
                  kBlk006Rounding, kBlk006Gross},
                 &customer[0]);
}

void CBlk006Variabler::CarryForwardFrom(CBlkVariabler& previous) {
  const auto& before = static_cast<CBlk006Variabler&>(previous);
  net[0] = before.netTotal;
  vat[0] = before.vatTotal;
  rounding[0] = before.roundingTotal;
  gross[0] = before.grossTotal;
}

void CBlk006Variabler::ClearHeader(int page) {
  CBlkVariabler::ClearHeader(page);
  for (int row = 0; row < kRowFormRows; ++row) {
    // The customer text of row 0 stays on later pages, where that row is the carried one; its
    // amounts go like the rest.
    if (page == 0 || row > 0) customer[row].Empty();
    invoice[row].Empty();
    invoiceDate[row].SetText("");
    dueDate[row].SetText("");
    for (CBlkNum2E* amount : {&net[row], &vat[row], &rounding[row], &gross[row]}) amount->SetNull();
  }
  for (CBlkNum2E* total : {&netTotal, &vatTotal, &roundingTotal, &grossTotal}) total->SetNull();
}

// After a row move the due-date column is reported: it splits no row and re-sums all four totals at once.
const int32_t* CBlk006::GetRowTables() {
  // Built anew at each call, because the number of pages it covers can change.
  return RowGroupOverPages(rowTable_, GetPageCount(), kBlk006Customer, kBlk006Gross + kRowFormRows - 1, 8,
                           kBlk006DueDate);
}

void CBlk006::Calculate(int group, int fieldId) {
  const int startPage = PageOf(fieldId);
  const int id = FirstPageId(fieldId);
  if (id == kFieldAccount || IsFullRecalculation(group, fieldId)) CheckAccountField(kFieldAccount);
  const bool splits = id >= kBlk006DueDate && id < kBlk006DueDate + kRowFormRows;
  // A rounding edit is left out: net and VAT stay as they are, and the gross amount follows in
  // AddRoundings.
  const bool inSplitColumns = splits || (id >= kBlk006Net && id < kBlk006Net + kRowFormRows) ||
                              (id >= kBlk006Vat && id < kBlk006Vat + kRowFormRows) ||
                              (id >= kBlk006Gross && id < kBlk006Gross + kRowFormRows);
  for (int n = startPage; n < GetPageCount(); ++n) {
    CBlk006Variabler& page = Page(n);
    ShowImportNote(n);
    CarryForwardPage(n);
    if (inSplitColumns) {
      // Only the edited row of the edited page is split; every page from it on sums its three columns.
      const int offset = n * kPageIdStep;
      const int bases[] = {offset + kBlk006Net, offset + kBlk006Vat, offset + kBlk006Gross, offset + kBlk006DueDate};
      if (!BlkSplitVat(*this, fieldId, bases, 4, page.netTotal, page.net, page.vatTotal, page.vat, page.grossTotal,
                       page.gross)) {
        BlkSumColumn(page.netTotal, page.net);
        BlkSumColumn(page.vatTotal, page.vat);
      }
    }
    AddRoundings(n);
    BlkSumColumn(page.grossTotal, page.gross);
    BlkSumColumn(page.roundingTotal, page.rounding);
  }
}

void CBlk006::AddRoundings(int n) {
  CBlk006Variabler& page = Page(n);
  // Row 0 of a later page holds carried totals and is left alone.
  for (int row = n > 0 ? 1 : 0; row < kRowFormRows; ++row) {
    // With net, VAT and rounding all zero, a gross amount standing alone survives. Otherwise net
    // 100, VAT 25 and rounding -0.50 give 124.50, and repeating this changes nothing because the
    // old gross amount is not used.
    if (IsZeroOrEmpty(page.rounding[row]) && IsZeroOrEmpty(page.net[row]) && IsZeroOrEmpty(page.vat[row])) continue;
    page.gross[row] = page.net[row] + page.vat[row] + page.rounding[row];
  }
}

void CBlk006::ShowImportNote(int n) {
  CBlk006Variabler& page = Page(n);
  const int offset = n * kPageIdStep;
  SetFieldVisible(offset + kBlk006ImportLock, false);
  // The lock counts as set when its raw value is that of 1. Once it is cleared the note's text
  // remains and just the field is hidden.
  const bool imported = page.importLock.GetRaw() == CNum::kUnit;
  if (imported) page.importNote.AssignText(kBlk006ImportNoteText);
  SetFieldVisible(offset + kBlk006ImportNote, imported);
}

// Returning false rejects the edit. Header fields can be changed without the question and without
// losing the lock; a confirmed edit elsewhere unlocks the form, so the next edit is not asked
// about.
bool CBlk006::ConfirmEdit(int fieldId, int flags) {
  if (!CRowForm::ConfirmEdit(fieldId, flags)) return false;
  if (IsHeaderFieldId(fieldId) || !IsInvoiceImportLocked()) return true;
  if (PMessageBoxQuestion(kImportedEditQuestion, AppendixQuestion::kOkCancel, kCancelAnswer) != AppendixQuestion::kOk)
    return false;
  SetInvoiceImportLocked(false);
  // Runs ShowImportNote on the pages, which hides the note now that the lock is gone.
  Calculate(0, 0);
  return true;
}

bool CBlk006::IsInvoiceImportLocked() { return GetPageCount() > 0 && Page(0).importLock.GetRaw() == CNum::kUnit; }

void CBlk006::SetInvoiceImportLocked(bool locked) {
  if (GetPageCount() == 0) return;
  Page(0).importLock = CNum(locked ? 1 : 0);
  CopyImportLockToPages();
}

void CBlk006::CopyImportLockToPages() {
  const bool locked = IsInvoiceImportLocked();
  for (int n = 0; n < GetPageCount(); ++n) Page(n).importLock = CNum(locked ? 1 : 0);
}

// True means just that the row was stored below a carried row; kAdded and kNoRoom both come back
// as false.
bool CBlk006::AddInvoiceRow(int row, const char* customer, int32_t invoiceNumber, const CPDate& invoiceDate,
                            const CPDate& dueDate, const CNum& net, const CNum& vat, const CNum& rounding,
                            const CNum& gross) {
  CInvoiceRow invoice;
  invoice.party = customer;
  invoice.number = Format("%d", invoiceNumber);
  invoice.invoiceDate = invoiceDate;
  invoice.dueDate = dueDate;
  invoice.net = CNum2(net);
  invoice.vat = CNum2(vat);
  invoice.rounding = CNum2(rounding);
  invoice.gross = CNum2(gross);
  return AddInvoiceRow(row, invoice) == InvoiceRowResult::kAddedBelowCarriedRow;
}

// The row number counts through the pages: kRowFormRows is row 0 of page 1, which is the carried
// row, so the invoice goes to row 1. The number kRowFormRows + 1 names that same row 1, so after
// kAddedBelowCarriedRow a caller must shift its later rows by one or it overwrites the invoice.
InvoiceRowResult CBlk006::AddInvoiceRow(int row, const CInvoiceRow& invoice) {
  if (row < 0) return InvoiceRowResult::kNoRoom;
  const int pageIndex = row / kRowFormRows;
  int pageRow = row % kRowFormRows;
  if (pageIndex >= kMaxFormPages) return InvoiceRowResult::kNoRoom;
  while (GetPageCount() <= pageIndex)
    if (!AddPage(false)) return InvoiceRowResult::kNoRoom;
  const bool movedOffCarriedRow = pageIndex > 0 && pageRow == 0;
  if (movedOffCarriedRow) pageRow = 1;
  CBlk006Variabler& page = Page(pageIndex);
  page.customer[pageRow].AssignText(invoice.party);
  page.invoice[pageRow].AssignString(invoice.number);
  page.invoiceDate[pageRow].SetText(invoice.invoiceDate.IsValid() ? invoice.invoiceDate.GetText(2, '-') : CString());
  page.dueDate[pageRow].SetText(invoice.dueDate.IsValid() ? invoice.dueDate.GetText(2, '-') : CString());
  page.net[pageRow] = invoice.net;
  page.vat[pageRow] = invoice.vat;
  page.rounding[pageRow] = invoice.rounding;
  page.gross[pageRow] = invoice.gross;
  return movedOffCarriedRow ? InvoiceRowResult::kAddedBelowCarriedRow : InvoiceRowResult::kAdded;
}

// Unlike Calculate, this splits nothing and skips AddRoundings, so imported gross amounts stand
// even where they differ from net, VAT and rounding together. The carry comes before the sums, and
// pages go in order, because the next page carries these totals.
void CBlk006::MarkImportedPages() {
  for (int n = 0; n < GetPageCount(); ++n) {
    CBlk006Variabler& page = Page(n);
    ShowImportNote(n);
    CarryForwardPage(n);
    BlkSumColumn(page.grossTotal, page.gross);
    BlkSumColumn(page.roundingTotal, page.rounding);
    BlkSumColumn(page.vatTotal, page.vat);
    BlkSumColumn(page.netTotal, page.net);
  }
}
