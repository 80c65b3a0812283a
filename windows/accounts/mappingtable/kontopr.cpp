/*
 * Prints the account list in one pass over the chart, in chart order. Print opens the body and
 * writes a row for each account that passes the filter, while OnNewPageEx supplies the column
 * titles on every new page.
 */
#include "windows/accounts/mappingtable/kontopr.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "framework/print/printcolumns.h"
#include "framework/values/format.h"
#include "windows/accounts/mappingtable/kopplingpr.h"

namespace {

const char* StatusText(int32_t status) {
  if (status == kKontoStatusFinished) return "Klar";
  if (status == kKontoStatusChanged) return "Ändrad";
  return "";
}

// An invalid or null amount counts as zero, so the filter treats such a balance as no balance.
bool IsNonZero(const CNum2& amount) { return amount.IsValid() && !amount.IsNull() && amount.GetRaw() != 0; }

}  // namespace

int CKontoPr::OnNewPageEx(uint32_t, int pageIndex) {
  BeginHeading("Kontolista", pageIndex);
  PrintValue(0, "Konto", 0);
  PrintValue(6, "Benämning", 0);
  // The right edges 40, 53, 66, 79, 92 and 100 are those of the row columns in Print; change both
  // together or the titles leave their figures.
  PrintRight(40, "Saldobalans", 0);
  PrintRight(53, "Debet", 0);
  PrintRight(66, "Kredit", 0);
  PrintRight(79, "Utg saldo", 0);
  PrintRight(92, "Fg år", 0);
  PrintRight(100, "Klar", 0);
  EndHeading();
  return 1;
}

int CKontoPr::Print(uint32_t onlyUsed) {
  SetOrientation(2);
  StartBody();
  CKontoHanterare& chart = GetKontoHanterare();
  const ITransactionSums* sums = GetTransactionSums();
  int previousClass = -1;
  for (int i = 0; i < chart.GetAccountCount(); ++i) {
    const CKonto& account = *chart.GetAccountAt(i);
    // Once a class 0 has been met the spacing stops for the rest of the list.
    if (previousClass != 0) SpaceAccountClass(*this, account.number / 1000, previousClass);
    const CNum2 balance = account.GetBalance();
    // An account goes only when both years lack a balance. A booked 500 that the closing
    // transactions bring to 0 is left out if last year is empty too.
    if (onlyUsed && !IsNonZero(balance) && !IsNonZero(account.previousYearBalance)) continue;
    CNum2 debit = CKonto::EmptyAmount();
    CNum2 credit = CKonto::EmptyAmount();
    // Without transaction sums both amounts keep the empty value they were given above.
    if (sums) sums->SumForAccount(account.number, debit, credit);
    // Each text inside its own column: a long name wraps below itself instead of running under the balance.
    CPrintColumnRow(*this)
        .Left(Format("%d", account.number), 0, 5)
        .Left(account.name, 6, 27)
        .Right(AmountText(account.GetBookedBalance()), 28, 40)
        .Right(AmountText(debit), 41, 53)
        .Right(AmountText(credit), 54, 66)
        .Right(AmountText(balance), 67, 79)
        .Right(AmountText(account.GetPreviousYearBalance()), 80, 92)
        .Right(StatusText(account.status), 93, 100)
        .Print();
    LineFeed(100);
  }
  const CNum2 result = chart.GetIncomeStatementTotal();
  // The line about the unbooked result is left out when the income statement total is zero.
  if (IsNonZero(result)) {
    LineFeed(100);
    SelectListFont();
    PrintValue(0, Format("Obokat resultat %s kr", AmountText(result).c_str()), 1);
  }
  NewPage();
  return 1;
}
