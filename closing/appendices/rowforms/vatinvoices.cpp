/*
 * Runs invoice lists whose rows hold party, dates, net, VAT, rounding and gross, with the field
 * ids read from ids_ so that no layout is fixed here. Typed edits pass ConfirmEdit, and Calculate
 * then splits VAT on the edited row, adds roundings and sums from that page on. Imported rows take
 * another path: PlaceInvoiceRow stores them without summing, so FinishInvoiceImport must follow.
 * Page 0 holds the deciding import lock and the other pages copies; editing an imported appendix
 * needs the user's consent, which lifts the lock.
 */
#include "closing/appendices/rowforms/vatinvoices.h"

#include <algorithm>

#include "closing/forms/kit/appendixquestions.h"
#include "closing/forms/kit/blkhelpers.h"
#include "framework/dialogs/pmessagebox.h"

IMPLEMENT_DYNAMIC(CVatInvoiceForm, CRowForm)

namespace {

constexpr char kImportedEditQuestion[] =
    "Innehållet på bilagan är importerad från Zelko Vendra/Mivox. Om du ändrar i något fält på bilagan kommer denna "
    "inte längre att stämma överens med Zelko Vendra/Mivox. Vill du fortsätta?";
constexpr int kCancelAnswer = 2;

// An invalid amount is neither, so AddRoundings does not skip its row.
bool IsZeroOrEmpty(const CNum& amount) { return amount.IsValid() && amount.GetRaw() == 0; }
bool InColumn(int32_t id, int32_t base) { return id >= base && id < base + kRowFormRows; }

}  // namespace

void CVatInvoicePage::BindFields(int page) {
  CBlkVariabler::BindFields(page);
  BindColumn<CBlkString>(page, party, ids_.party, kBlkText, 50);
  BindColumn<CBlkString>(page, invoice, ids_.invoice, kBlkText, ids_.invoiceLength);
  BindColumn<CBlkDate>(page, invoiceDate, ids_.invoiceDate, kBlkDate, ids_.dateMaximum);
  BindColumn<CBlkDate>(page, dueDate, ids_.dueDate, kBlkDate, ids_.dateMaximum);
  BindColumn<CBlkNum2E>(page, net, ids_.net, kBlkNum2, 99999999);
  BindColumn<CBlkNum2E>(page, vat, ids_.vat, kBlkNum2, 99999999);
  BindColumn<CBlkNum2E>(page, rounding, ids_.rounding, kBlkNum2, 99999999);
  BindColumn<CBlkNum2E>(page, gross, ids_.gross, kBlkNum2, 99999999);
  BindOne(page, netTotal, ids_.netTotal, kBlkNum2, 99999999);
  BindOne(page, vatTotal, ids_.vatTotal, kBlkNum2, 99999999);
  BindOne(page, roundingTotal, ids_.roundingTotal, kBlkNum2, 99999999);
  BindOne(page, grossTotal, ids_.grossTotal, kBlkNum2, 99999999);
  BindOne(page, label, ids_.label, kBlkText, 50);
  // The lock is a bound field like the rest, with 1 for an imported appendix; ShowImportNote keeps
  // it out of sight.
  BindOne(page, importLock, ids_.importLock, kBlkNum0, 1);
  BindOne(page, importNote, ids_.importNote, kBlkText, 50);
  pageTextField = &label;
}

void CVatInvoicePage::LockHeaderFields(int page) {
  CBlkVariabler::LockHeaderFields(page);
  LockCarriedRow(page,
                 {ids_.party, ids_.invoice, ids_.invoiceDate, ids_.dueDate, ids_.net, ids_.vat, ids_.rounding,
                  ids_.gross},
                 &party[0]);
}

void CVatInvoicePage::CarryForwardFrom(CBlkVariabler& previous) {
  const auto& before = static_cast<CVatInvoicePage&>(previous);
  net[0] = before.netTotal;
  vat[0] = before.vatTotal;
  rounding[0] = before.roundingTotal;
  gross[0] = before.grossTotal;
}

void CVatInvoicePage::ClearHeader(int page) {
  CBlkVariabler::ClearHeader(page);
  for (int row = 0; row < kRowFormRows; ++row) {
    // On a later page party[0] holds the carried text, which must outlive the clearing.
    if (page == 0 || row > 0) party[row].Empty();
    invoice[row].Empty();
    invoiceDate[row].SetText("");
    dueDate[row].SetText("");
    for (CBlkNum2E* amount : {&net[row], &vat[row], &rounding[row], &gross[row]}) amount->SetNull();
  }
  for (CBlkNum2E* total : {&netTotal, &vatTotal, &roundingTotal, &grossTotal}) total->SetNull();
}

// The group runs to the last row of the column with the highest ids, so that each row holds all eight fields.
const int32_t* CVatInvoiceForm::GetRowTables() {
  // ids_.party is passed below as the first id of the group, so a layout must give party the
  // lowest base.
  const int32_t last = std::max({ids_.party, ids_.invoice, ids_.invoiceDate, ids_.dueDate, ids_.net, ids_.vat,
                                 ids_.rounding, ids_.gross}) +
                       kRowFormRows - 1;
  return RowGroupOverPages(rowTable_, GetPageCount(), ids_.party, last, 8, ids_.changedAfterMove);
}

// These are the four columns handed to BlkSplitVat in Calculate, and the two lists must agree.
// Rounding is left out because AddRoundings brings it into the gross.
bool CVatInvoiceForm::InSplitColumns(int32_t id) const {
  return InColumn(id, ids_.dueDate) || InColumn(id, ids_.net) || InColumn(id, ids_.vat) || InColumn(id, ids_.gross);
}

void CVatInvoiceForm::Calculate(int group, int fieldId) {
  const int startPage = PageOf(fieldId);
  const int id = FirstPageId(fieldId);
  if (id == kFieldAccount || IsFullRecalculation(group, fieldId)) CheckAccountField(kFieldAccount);
  const bool splits = InSplitColumns(id);
  // Totals are carried forward only, so pages before the edited one cannot change; id 0 starts at
  // page 0.
  for (int n = startPage; n < GetPageCount(); ++n) {
    CVatInvoicePage& page = Page(n);
    ShowImportNote(n);
    CarryForwardPage(n);
    // Only the edited row of the edited page is split; every page from it on sums its columns.
    const int offset = n * kPageIdStep;
    const int bases[] = {offset + ids_.net, offset + ids_.vat, offset + ids_.gross, offset + ids_.dueDate};
    const bool split = splits && BlkSplitVat(*this, fieldId, bases, 4, page.netTotal, page.net, page.vatTotal,
                                             page.vat, page.grossTotal, page.gross);
    // Where no split was made, net and VAT are summed here. An edit outside the split columns, of
    // a rounding for example, sums them again only if the layout sets sumsAlways.
    if (!split && (splits || ids_.sumsAlways)) {
      BlkSumColumn(page.netTotal, page.net);
      BlkSumColumn(page.vatTotal, page.vat);
    }
    // Must run before the gross sum, because it rewrites the gross cells which that sum adds up.
    AddRoundings(n);
    BlkSumColumn(page.grossTotal, page.gross);
    BlkSumColumn(page.roundingTotal, page.rounding);
  }
}

void CVatInvoiceForm::AddRoundings(int n) {
  CVatInvoicePage& page = Page(n);
  // Row 0 of a later page is the carried total and is not rebuilt from its parts. A row whose net,
  // VAT and rounding are all zero or empty keeps a gross typed alone; otherwise 100.00 + 25.00 +
  // 0.50 gives 125.50.
  for (int row = n > 0 ? 1 : 0; row < kRowFormRows; ++row) {
    if (IsZeroOrEmpty(page.rounding[row]) && IsZeroOrEmpty(page.net[row]) && IsZeroOrEmpty(page.vat[row])) continue;
    page.gross[row] = page.net[row] + page.vat[row] + page.rounding[row];
  }
}

void CVatInvoiceForm::ShowImportNote(int n) {
  CVatInvoicePage& page = Page(n);
  const int offset = n * kPageIdStep;
  SetFieldVisible(offset + ids_.importLock, false);
  // Raw values are scaled, so the number 1 is compared as kUnit. Each page is judged by its own
  // copy of the lock.
  const bool imported = page.importLock.GetRaw() == CNum::kUnit;
  if (imported)
    page.importNote.AssignText(kVatInvoiceImportNote);
  else
    page.importNote.Empty();
  SetFieldVisible(offset + ids_.importNote, imported);
}

bool CVatInvoiceForm::ConfirmEdit(int fieldId, int flags) {
  if (!CRowForm::ConfirmEdit(fieldId, flags)) return false;
  // Header fields can be edited without the question and leave the lock in place.
  if (IsHeaderFieldId(fieldId) || !IsInvoiceImportLocked()) return true;
  if (PMessageBoxQuestion(kImportedEditQuestion, AppendixQuestion::kOkCancel, kCancelAnswer) != AppendixQuestion::kOk)
    return false;
  // The lock goes first, so that the full recalculation empties and hides the import note on each
  // page. Later edits then pass without the question.
  SetInvoiceImportLocked(false);
  Calculate(0, 0);
  return true;
}

bool CVatInvoiceForm::IsInvoiceImportLocked() {
  return GetPageCount() > 0 && Page(0).importLock.GetRaw() == CNum::kUnit;
}

void CVatInvoiceForm::SetInvoiceImportLocked(bool locked) {
  if (GetPageCount() == 0) return;
  Page(0).importLock = CNum(locked ? 1 : 0);
  SyncImportLockToPages();
}

// PlaceInvoiceRow does not itself copy the lock to pages it adds. To show the note on all of them,
// this has to run once the last page exists and before ShowImportNote reads the pages' own flags.
void CVatInvoiceForm::SyncImportLockToPages() {
  if (GetPageCount() == 0) return;
  const bool locked = IsInvoiceImportLocked();
  for (int n = 0; n < GetPageCount(); ++n) Page(n).importLock = CNum(locked ? 1 : 0);
}

// True says that the row was moved below a carried row; false covers both an ordinary add and no
// room, which AddInvoiceRow tells apart.
bool CVatInvoiceForm::SetInvoiceRow(int row, const char* party, const char* invoice, const CPDate& invoiceDate,
                                    const CPDate& dueDate, const CNum& net, const CNum& vat, const CNum& rounding,
                                    const CNum& gross) {
  return PlaceInvoiceRow(row, party, invoice, invoiceDate, dueDate, net, vat, rounding, gross) ==
         InvoiceRowResult::kAddedBelowCarriedRow;
}

InvoiceRowResult CVatInvoiceForm::AddInvoiceRow(int row, const CInvoiceRow& invoice) {
  return PlaceInvoiceRow(row, invoice.party.c_str(), invoice.number.c_str(), invoice.invoiceDate, invoice.dueDate,
                         invoice.net, invoice.vat, invoice.rounding, invoice.gross);
}

// row counts from 0 across the pages, 35 to a page. Row 35 falls on the carried row of page 1 and
// is stored in that page's row 1, which is also the place of row 36. After kAddedBelowCarriedRow a
// caller must therefore go on with row 37, or it overwrites the invoice just placed.
InvoiceRowResult CVatInvoiceForm::PlaceInvoiceRow(int row, const char* party, const char* invoice,
                                                  const CPDate& invoiceDate, const CPDate& dueDate, const CNum& net,
                                                  const CNum& vat, const CNum& rounding, const CNum& gross) {
  if (row < 0) return InvoiceRowResult::kNoRoom;
  const int pageIndex = row / kRowFormRows;
  int pageRow = row % kRowFormRows;
  if (pageIndex >= kMaxFormPages) return InvoiceRowResult::kNoRoom;
  // Pages added before a failure stay in the form, though the invoice is not stored.
  while (GetPageCount() <= pageIndex)
    if (!AddPage(false)) return InvoiceRowResult::kNoRoom;
  const bool movedOffCarriedRow = pageIndex > 0 && pageRow == 0;
  if (movedOffCarriedRow) pageRow = 1;
  CVatInvoicePage& page = Page(pageIndex);
  page.party[pageRow].AssignText(party);
  page.invoice[pageRow].AssignText(invoice);
  // An invalid date is stored as empty text.
  page.invoiceDate[pageRow].SetText(invoiceDate.IsValid() ? invoiceDate.GetText(2, '-') : CString());
  page.dueDate[pageRow].SetText(dueDate.IsValid() ? dueDate.GetText(2, '-') : CString());
  page.net[pageRow] = net;
  page.vat[pageRow] = vat;
  page.rounding[pageRow] = rounding;
  // Gross is stored as delivered, without a comparison with net, VAT and rounding.
  page.gross[pageRow] = gross;
  return movedOffCarriedRow ? InvoiceRowResult::kAddedBelowCarriedRow : InvoiceRowResult::kAdded;
}

// Sums without AddRoundings or a VAT split, so imported gross amounts stand as delivered until a
// later Calculate rebuilds them. The ascending order matters, since each carried row needs the
// finished totals of the page before. Net and VAT are summed here whatever sumsAlways says.
void CVatInvoiceForm::FinishInvoiceImport() {
  for (int n = 0; n < GetPageCount(); ++n) {
    CVatInvoicePage& page = Page(n);
    ShowImportNote(n);
    CarryForwardPage(n);
    BlkSumColumn(page.grossTotal, page.gross);
    BlkSumColumn(page.roundingTotal, page.rounding);
    BlkSumColumn(page.vatTotal, page.vat);
    BlkSumColumn(page.netTotal, page.net);
  }
}
