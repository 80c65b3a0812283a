/*
 * Prints the closing's stored transactions as vouchers, in the sorted order of the transaction
 * store. Print and PrintWithContext meet in one loop that filters with IsSelected and hands each
 * voucher to PrintVoucher, which prints its rows through PrintVoucherRow. The page head and the
 * rows take their places from the same column constants and the same dimension table, so titles
 * and values move together. The closing is fetched anew where it is needed and may be null; the
 * helpers then hide the dimensions and fall back to the ordinary number series.
 */
#include "windows/printcentre/verifikationslista.h"

#include <algorithm>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "closing/transactions/trans.h"
#include "closing/transactions/transhanterare.h"
#include "framework/print/printcolumns.h"
#include "framework/values/format.h"
#include "windows/accounts/pages/accountpagehelpers.h"
#include "windows/settings/reportsetup.h"

namespace {

// Column positions in percent of the printable width.
constexpr int kVoucherAt = 0, kDateAt = 10, kAccountAt = 10, kNameAt = 20, kTextAt = 24, kInfoAt = 17;
constexpr int kDebitEnd = 89, kCreditEnd = 100;
// Where a row's debit amount of millions begins: the account name's room ends before it.
constexpr int kAmountsFrom = 72;
constexpr int kApprovalAt = 50, kApprovalDateAt = 75;
constexpr int kKeepVoucherPage = 100, kKeepVoucher = 6;
constexpr int kSelectionInternal = 1, kSelectionExternal = 2;

// The dimension columns in the closing's order of its column switches.
struct CVoucherDimension {
  const char* title;
  int at;
  CString CTransRad::*text;
};
// The index here is also the index into voucherListOptions, so the entries must not be reordered
// by position: Medarb. at 60 stands after Projekt at 67. The count sizes the array; if it grows
// without a new entry here, the extra entry has a null title and a null member pointer.
constexpr CVoucherDimension kVoucherDimensions[CBaseBokfData::kVoucherListOptionCount] = {
    {"Re", 54, &CTransRad::ResEnh},
    {"Projekt", 67, &CTransRad::Proj},
    {"Medarb.", 60, &CTransRad::Medarb},
    {"Sub", 75, &CTransRad::SubKonto},
};

bool IsDimensionShown(int index) {
  const CBokfData* closing = GetBokfData();
  return closing && int(closing->voucherListOptions[index]) != 0;
}

// The first dimension column shown right of the position, or the end given.
int NextShownColumn(int position, int end) {
  // Goes through the whole table because it is not sorted by position. With Re and Medarb. shown,
  // the name column asks from 20 and gets 54, Re gets 60, and Medarb. gets the end it passed, 89.
  int next = end;
  for (int i = 0; i < CBaseBokfData::kVoucherListOptionCount; ++i)
    if (IsDimensionShown(i) && kVoucherDimensions[i].at > position) next = std::min(next, kVoucherDimensions[i].at);
  return next;
}

bool KeepsOwnInternalSeries() {
  const CBokfData* closing = GetBokfData();
  return closing && int(closing->separateClosingSeries) != 0;
}

bool IsInternal(const CTrans& transaction) { return transaction.Status == kTransNotBooked; }

// The stored number whose voucher this is: the internal series' number for an internal transaction when the
// closing keeps that series apart.
int32_t StoredNumber(const CTrans& transaction) {
  return KeepsOwnInternalSeries() && IsInternal(transaction) ? transaction.VerNrBokEj : transaction.VerNrBokas;
}

CString DateText(const CPDate& date) { return date.IsValid() ? date.GetText(2, '-') : CString(); }

}  // namespace

CVerListPrintInfoStruct::CVerListPrintInfoStruct() {
  // Null ends mean no number range to IsSelected, so a fresh selection takes every number.
  internalFrom.SetNull();
  internalTo.SetNull();
  externalFrom.SetNull();
  externalTo.SetNull();
}

int CVerifikationsLista::Print(uint32_t) {
  CVerListPrintInfoStruct all;
  return PrintWithContext(&all);
}

int CVerifikationsLista::OnNewPageEx(uint32_t, int pageIndex) {
  CBokfData* closing = GetBokfData();
  if (closing) closing->PrintPageHeader(false, *this, "Bokföringsorder", pageIndex, 0);
  LineFeed(100);
  PrintValue(kVoucherAt, "Verifikationsdatum: " + (closing ? DateText(closing->fiscalYearEnd) : CString()), 0);
  // A whole line: the column titles stood over the date half a line below it.
  LineFeed(100);
  PrintValue(kVoucherAt, "Vernr", 0);
  PrintValue(kDateAt, "Datum/Konto", 0);
  PrintValue(kTextAt, "Text", 0);
  for (int i = 0; i < CBaseBokfData::kVoucherListOptionCount; ++i) {
    if (IsDimensionShown(i)) PrintValue(kVoucherDimensions[i].at, kVoucherDimensions[i].title, 0);
  }
  PrintRight(kDebitEnd, "Debet", 0);
  PrintRight(kCreditEnd, "Kredit", 0);
  LineFeed(100);
  return 1;
}

int CVerifikationsLista::OnPageFootEx(uint32_t, int) {
  PrintValue(kApprovalAt, "Attest", 0);
  PrintValue(kApprovalDateAt, "Datum", 0);
  return 1;
}

// A range counts only with both its ends; its numbers are voucher numbers, which start at the series' first number.
bool CVerifikationsLista::IsSelected(const CTrans& transaction, const CVerListPrintInfoStruct& selection) {
  const bool internal = IsInternal(transaction);
  if (selection.selection == kSelectionInternal && !internal) return false;
  if (selection.selection == kSelectionExternal && internal) return false;
  if (selection.selection != kSelectionInternal && selection.selection != kSelectionExternal) return true;
  const bool internalRange = selection.selection == kSelectionInternal;
  const CDInt& from = internalRange ? selection.internalFrom : selection.externalFrom;
  const CDInt& to = internalRange ? selection.internalTo : selection.externalTo;
  if (from.IsNull() || to.IsNull()) return true;
  const CBokfData* closing = GetBokfData();
  // Must choose the series the way StoredNumber does, or the range would test another number than
  // the one printed.
  const bool ownSeries = KeepsOwnInternalSeries() && internal;
  // The range is given in printed numbers, while the transaction's number counts from 1. With a
  // first number of 100, a range of 105 to 110 becomes 6 to 11, so a stored 6 is taken and a
  // stored 5 is not. Without a closing the first number is 1 and the range stays as entered.
  int32_t first = 1;
  if (closing) first = int(ownSeries ? closing->firstClosingVoucherNumber : closing->firstVoucherNumber);
  const int32_t number = ownSeries ? transaction.VerNrBokEj : transaction.VerNrBokas;
  return number >= int32_t(from) - first + 1 && number <= int32_t(to) - first + 1;
}

int CVerifikationsLista::PrintWithContext(CPrintInfoStruct* context) {
  const auto* selection = dynamic_cast<const CVerListPrintInfoStruct*>(context);
  // The cast gives null for a null context as well as for another kind of print info, so neither
  // prints anything.
  if (!selection) return 0;
  BeginBlock(0);
  NeedsNewPage(kKeepVoucherPage);
  SetFont(GetTableFontName(), 32, ScaleBodySize(100), false, false, false);
  CTransHanterare& store = GetTransHanterare();
  for (int i = 0; i < store.GetTransCount(); ++i) {
    const CTrans* transaction = store.GetSorted(i);
    if (!transaction || !transaction->Stored || transaction->IsEmpty()) continue;
    if (!IsSelected(*transaction, *selection)) continue;
    PrintVoucher(*transaction, selection->onePerPage != 0);
  }
  NewPage();
  return 1;
}

void CVerifikationsLista::PrintVoucher(const CTrans& transaction, bool onePerPage) {
  NeedsNewPage(onePerPage ? kKeepVoucherPage : kKeepVoucher);
  DrawRule(0, 100, 0, 0);
  LineFeed(100);
  const CBokfData* closing = GetBokfData();
  const int32_t number = StoredNumber(transaction);
  const bool internal = IsInternal(transaction);
  CPrintColumnRow voucher(*this);
  // A cell ends one percent before the next begins: number 0 to 9, date 10 to 23, text 24 to 100.
  // Without a closing the bare stored number is printed.
  voucher.Left(closing ? closing->FormatVoucherNumber(number, internal) : Format("%d", number), kVoucherAt, kDateAt - 1);
  voucher.Left(DateText(transaction.Datum), kDateAt, kTextAt - 1).Left(transaction.Text, kTextAt, 100);
  voucher.Print();
  LineFeed(100);
  const CString face = GetTableFontName();
  const int size = ScaleBodySize(100);
  for (const CTransRad& row : transaction.Rows) PrintVoucherRow(row, face, size);
  if (!transaction.Kommentar.IsEmpty()) {
    LineFeed(100);
    PrintText(transaction.Kommentar, face, size, 0, 100, false, false, false);
  }
  LineFeed(100);
}

// The row's account, its name wrapped before the first dimension shown or the amounts, the dimensions, the amounts;
// its information text in italics on lines of its own.
void CVerifikationsLista::PrintVoucherRow(const CTransRad& row, const CString& face, int size) {
  CPrintColumnRow line(*this);
  line.Left(Format("%d", row.Konto), kAccountAt, kNameAt - 1);
  // With no dimension shown the name may run from 20 to 71; with Re shown it wraps at 53. Sub at
  // 75 does not widen it, since the start of the amounts at 72 is the upper limit.
  line.Left(GetKontoHanterare().GetAccountName(row.Konto), kNameAt, NextShownColumn(kNameAt, kAmountsFrom) - 1);
  for (int i = 0; i < CBaseBokfData::kVoucherListOptionCount; ++i) {
    const int at = kVoucherDimensions[i].at;
    if (IsDimensionShown(i)) line.Left(row.*kVoucherDimensions[i].text, at, NextShownColumn(at, kDebitEnd) - 1);
  }
  line.Right(GroupedAmount(row.Debet), kAmountsFrom, kDebitEnd).Right(GroupedAmount(row.Kredit), kDebitEnd, kCreditEnd);
  line.Print();
  if (!row.Info.IsEmpty()) {
    LineFeed(100);
    SetFont(face, 32, size, false, true, false);
    CPrintColumnRow(*this).Left(row.Info, kInfoAt, 100).Print();
    // Puts the upright font back for the rows that follow, which set none before their own first
    // line.
    SetFont(face, 32, size, false, false, false);
  }
  LineFeed(100);
}
