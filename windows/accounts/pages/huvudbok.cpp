/*
 * Prints the general ledger from the chart of accounts and the closing transactions.
 * PrintWithContext first turns the transactions into accounts_, a map from account number to rows,
 * then walks the chart and lets PrintAccount look up the rows of an account in the chosen range.
 * The map must therefore be built before the first account is printed. The order of the accounts
 * comes from the chart, so rows booked on a number the chart lacks are not printed.
 */
#include "windows/accounts/pages/huvudbok.h"

#include <algorithm>

#include "closing/accounts/chart/accountnumbers.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/tree/tablefont.h"
#include "closing/transactions/transhanterare.h"
#include "framework/values/format.h"
#include "framework/values/numtext.h"
#include "windows/accounts/pages/accountpagehelpers.h"

namespace {

// Column edges in percent of the printable width.
constexpr int kNumberAt = 0, kDateAt = 10, kTextAt = 24, kTextEnd = 66, kDebitEnd = 83, kCreditEnd = 100;
// The rules span 69 to 83 and 86 to 100, ending where the amounts end, with a gap between the two
// columns.
constexpr int kDebitRuleFrom = 69, kCreditRuleFrom = 86;
constexpr int kLastAccount = 9999;
constexpr int kKeepDocument = 100;
constexpr int kTablePercent = 90;

int Sign(const CNum2& amount) {
  // An empty or invalid amount counts as 0, so callers can test the sign without checking the
  // amount first.
  if (!amount.IsValid() || !amount.HasValue()) return 0;
  return amount.GetRaw() > 0 ? 1 : amount.GetRaw() < 0 ? -1 : 0;
}

CString DateText(const CPDate& date) { return date.IsValid() ? date.GetText(2, '-') : CString(); }

// The voucher number as the closing's series write it; the bare number without a closing.
CString VoucherText(int number, bool internal) {
  const CBokfData* closing = GetBokfData();
  return closing ? closing->FormatVoucherNumber(number, internal) : Format("%d", number);
}

bool KeepsInternalSeries() {
  const CBokfData* closing = GetBokfData();
  // Without a closing there is no separate series, and the ordinary voucher numbers are used.
  return closing && int(closing->separateClosingSeries) != 0;
}

// The closing's page header: company and page, title and print date, period.
void PrintClosingPageHeader(CPrintData& document, const char* title, int pageIndex) {
  CBokfData* closing = GetBokfData();
  SelectTableFont(document, 100, true, false);
  document.PrintValue(0, closing ? closing->CheckCompanyName() : CString(), 0);
  SelectTableFont(document, 100, false, false);
  // The page index counts from 0, the printed number from 1.
  document.PrintRight(100, Format("Sida: %d", pageIndex + 1), 1);
  document.PrintValue(0, title, 0);
  document.PrintRight(100, "Utskrivet: " + DateText(CPDate::Today()), 1);
  if (closing)
    document.PrintValue(0, "Period: " + DateText(closing->fiscalYearStart) + " - " + DateText(closing->fiscalYearEnd),
                        1);
}

}  // namespace

void CHuvudBok::ChooseRange(const CHuvudBokPrintInfoStruct* options, int32_t& from, int32_t& to) {
  from = 0;
  to = kLastAccount;
  if (!options) return;
  from = options->fromAccount;
  // An end of 0 with a start of 1930 gives 1930 to 1930, and 0 with 0 keeps 0 to 9999. A start of
  // 1940 with an end of 1930 matches neither branch and runs from 1940 to 9999.
  if (options->toAccount != 0 && options->toAccount >= from) to = options->toAccount;
  else if (options->toAccount == 0 && from != 0) to = from;
}

int CHuvudBok::LinesToKeep(int rows) {
  if (rows == 0) return 3;
  // Two rows ask for 8 lines and six rows for 12, the largest result. Seven would make 13 and fall
  // back to 6, so a long account needs room for its beginning alone.
  return 6 + rows > 12 ? 6 : 6 + rows;
}

int CHuvudBok::OnNewPageEx(uint32_t option, int pageIndex) {
  PrintClosingPageHeader(*this, "Huvudbok", pageIndex);
  SelectTableFont(*this, kTablePercent, false, false);
  LineFeed(100);
  const CBokfData* closing = GetBokfData();
  PrintValue(0, "Verifikationsdatum: " + (closing ? DateText(closing->documentDate) : CString()), 0);
  const CTransHanterare& store = GetTransHanterare();
  int last = 0;
  bool internal = false;
  if (option != 0) {
    last = store.NextTransNumber(-1) - 1;
  } else {
    // The next number less one is the last one used. When the separate series has none (next
    // number 1, last 0), the ordinary series is taken instead, and the internal flag follows so
    // that VoucherText formats the number for the right series. If that gives 0 too, the line is
    // left out.
    last = store.NextSeparateNumber(-1) - 1;
    internal = true;
    if (last == 0) {
      last = store.NextTransNumber(-1) - 1;
      internal = false;
    }
  }
  if (last >= 1) PrintRight(100, "Verifikationer t o m: " + VoucherText(last, internal), 0);
  LineFeed(100);
  LineFeed(50);
  PrintValue(kNumberAt, "Vernr", 0);
  PrintValue(kDateAt, "Datum", 0);
  PrintValue(kTextAt, "Text", 0);
  PrintRight(kDebitEnd, "Debet", 0);
  PrintRight(kCreditEnd, "Kredit", 0);
  LineFeed(100);
  return 1;
}

void CHuvudBok::BuildAccountMap() {
  // Clearing first keeps a second print on the same object from listing the rows twice.
  accounts_.clear();
  const CTransHanterare& store = GetTransHanterare();
  for (int i = 0; i < store.GetTransCount(); ++i) {
    const CTrans* transaction = store.GetAt(i);
    if (!transaction) continue;
    const int internal = transaction->Status == kTransNotBooked ? 1 : 0;
    // The braces fill CHuvudBokRow by position, so this order must follow its fields. Both voucher
    // numbers are kept, and PrintRows picks one. A transaction with two rows on one account gives
    // two entries.
    for (const CTransRad& row : transaction->Rows)
      accounts_[row.Konto].push_back(CHuvudBokRow{DateText(transaction->Datum), transaction->Text, row.Debet,
                                                  row.Kredit, internal, transaction->VerNrBokEj,
                                                  transaction->VerNrBokas});
  }
}

int CHuvudBok::PrintWithContext(CPrintInfoStruct* context) {
  // A null context or one of another type gives null here, which means the full range with
  // internal transactions included.
  const auto* options = dynamic_cast<CHuvudBokPrintInfoStruct*>(context);
  BuildAccountMap();
  int32_t from = 0, to = 0;
  ChooseRange(options, from, to);
  const bool onlyExternal = options && options->onlyExternal != 0;
  NeedsNewPage(kKeepDocument);
  SelectTableFont(*this, kTablePercent, false, false);
  CKontoHanterare& chart = GetKontoHanterare();
  for (int i = 0; i < chart.GetAccountCount(); ++i) {
    const CKonto* account = chart.GetAccountAt(i);
    if (!account || !IsAccountInRange(account->number, from, to)) continue;
    PrintAccount(account->number, account->name, account->bookedBalance, onlyExternal);
  }
  NewPage();
  return 1;
}

void CHuvudBok::PrintBalance(const CNum2& amount) {
  if (Sign(amount) > 0) {
    PrintRight(kDebitEnd, GroupedAmount(amount), 0);
  } else if (Sign(amount) < 0) {
    CNum2 positive;
    // The "Kredit" column itself shows the side, so the amount is negated and printed without its
    // sign.
    CNum::NegateNum(amount, positive);
    PrintRight(kCreditEnd, GroupedAmount(positive), 0);
  }
}

void CHuvudBok::PrintAccount(int32_t number, const CString& name, const CNum2& booked, bool onlyExternal) {
  const auto found = accounts_.find(number);
  // The shared empty vector gives the reference something to bind to when the account has no rows,
  // without copying the map's rows.
  static const std::vector<CHuvudBokRow> kNoRows;
  const std::vector<CHuvudBokRow>& rows = found == accounts_.end() ? kNoRows : found->second;
  if (Sign(booked) == 0 && rows.empty()) return;
  NeedsNewPage(LinesToKeep(int(rows.size())));
  DrawRule(0, 100, 1, 0);
  PrintValue(kNumberAt, Format("%d", number), 0);
  PrintValue(kDateAt, name, 1);
  if (rows.empty()) {
    PrintValue(kTextAt, "Saldobalans / utgående saldo", 0);
    PrintBalance(booked);
  } else {
    PrintValue(kTextAt, "Saldobalans", 0);
    PrintBalance(booked);
    LineFeed(100);
    CNum2 debit, credit;
    // The sums start empty rather than at 0, so a side to which nothing is added prints as an
    // empty text.
    debit.SetNull();
    credit.SetNull();
    PrintRows(rows, onlyExternal, debit, credit);
    LineFeed(100);
    PrintValue(kNumberAt, "Summa", 0);
    // The booked balance joins the sum of its own side before the closing balance is taken. With
    // 500 booked and rows of 200 debit and 100 credit, the sums are 700 and 100 and the closing
    // balance is 600 debit. With -500 booked, subtracting it raises credit to 600, debit stays
    // 200, and the closing balance of -400 prints as 400 in "Kredit".
    if (Sign(booked) > 0) CNum::Add(debit, booked, debit);
    if (Sign(booked) < 0) CNum::Subtract(credit, booked, credit);
    DrawRule(kDebitRuleFrom, kDebitEnd, 0, 0);
    DrawRule(kCreditRuleFrom, kCreditEnd, 0, 0);
    LineFeed(20);
    PrintRight(kDebitEnd, GroupedAmount(debit), 0);
    PrintRight(kCreditEnd, GroupedAmount(credit), 0);
    LineFeed(100);
    PrintValue(kNumberAt, "Utgående saldo", 0);
    CNum2 closingBalance;
    CNum::Subtract(debit, credit, closingBalance);
    PrintBalance(closingBalance);
  }
  LineFeed(100);
  LineFeed(100);
}

void CHuvudBok::PrintRows(const std::vector<CHuvudBokRow>& rows, bool onlyExternal, CNum2& debit, CNum2& credit) {
  const bool internalSeries = KeepsInternalSeries();
  for (const CHuvudBokRow& row : rows) {
    // Skipped rows are left out of the sums as well, since debit and credit grow further down in
    // this loop.
    if (onlyExternal && row.internal) continue;
    // The internal number is used only when the closing keeps a separate series and the row is
    // internal; otherwise the ordinary number is printed.
    const int voucher = internalSeries && row.internal ? row.internalNumber : row.number;
    PrintValue(kNumberAt, VoucherText(voucher, row.internal != 0), 0);
    PrintValue(kDateAt, row.date, 0);
    CString text;
    // The text is fitted between 24 and 66 so that it stays clear of the debit column.
    FitText(text, row.text, kTextAt, kTextEnd, 0);
    PrintValue(kTextAt, text, 0);
    if (Sign(row.debit) != 0) {
      PrintRight(kDebitEnd, GroupedAmount(row.debit), 0);
      CNum::Add(debit, row.debit, debit);
    }
    if (Sign(row.credit) != 0) {
      PrintRight(kCreditEnd, GroupedAmount(row.credit), 0);
      CNum::Add(credit, row.credit, credit);
    }
    LineFeed(100);
  }
}
