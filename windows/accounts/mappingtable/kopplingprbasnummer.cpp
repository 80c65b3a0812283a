/*
 * Prints the accounts grouped under the base account their balance goes to, with a sum for each
 * group of more than one. CollectBaseAccountRows gathers the accounts and sorts them by base
 * account; Print relies on that order to see where a group ends. The group's sums and row count
 * are members that Print adds to and PrintSubtotal prints and clears.
 */
#include "windows/accounts/mappingtable/kopplingprbasnummer.h"

#include <algorithm>

#include "closing/accounts/chart/fieldcodetables.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "framework/print/printcolumns.h"
#include "framework/values/format.h"

namespace {

bool IsZero(const CNum2& amount) { return amount.IsNull() || amount.GetRaw() == 0; }

}  // namespace

std::vector<BaseAccountPrintRow> CollectBaseAccountRows() {
  std::vector<BaseAccountPrintRow> rows;
  CKontoHanterare& chart = GetKontoHanterare();
  for (int i = 0; i < chart.GetAccountCount(); ++i) {
    const CKonto& account = *chart.GetAccountAt(i);
    BaseAccountPrintRow row;
    row.balance = account.GetBalance();
    row.previousYear = account.GetPreviousYearBalance();
    // An account is left out only when both years are zero or null.
    if (IsZero(row.balance) && IsZero(row.previousYear)) continue;
    // This year's balance alone decides the side. With base 1630 and credit base 2650, a balance
    // of -500 goes to 2650, but a zero balance stays under 1630 even if last year's was negative.
    const bool creditSide = account.creditBaseAccount != 0 && row.balance.GetRaw() < 0;
    row.baseAccount = creditSide ? account.creditBaseAccount : account.baseAccount;
    row.label = Format("%d %s", account.number, account.name.c_str());
    GetFieldCodeText(row.fieldCodeText, account.fieldCode1);
    // Inserting before the first higher base account keeps accounts with the same base in chart
    // order.
    const auto place = std::find_if(rows.begin(), rows.end(), [&row](const BaseAccountPrintRow& other) {
      return other.baseAccount > row.baseAccount;
    });
    rows.insert(place, row);
  }
  return rows;
}

int CKopplingPrBasNummer::OnNewPageEx(uint32_t, int pageIndex) {
  BeginHeading("Kopplingstabell", pageIndex);
  PrintValue(0, "Baskonto", 0);
  PrintValue(10, "Konto", 0);
  PrintRight(60, "Fältkod", 0);
  PrintRight(80, "Saldo", 0);
  PrintRight(100, "Saldo fg år", 0);
  EndHeading();
  return 1;
}

void CKopplingPrBasNummer::PrintSubtotal() {
  // A single row is its own sum, so only the spacing follows it.
  if (groupRows_ > 1) {
    LineFeed(30);
    DrawRule(62, 80, 0, RGB(0, 0, 0));
    DrawRule(82, 100, 0, RGB(0, 0, 0));
    LineFeed(30);
    PrintRight(80, AmountText(groupBalance_), 0);
    PrintRight(100, AmountText(groupPreviousYear_), 1);
  }
  LineFeed(60);
  groupBalance_ = CNum2(CNum(0));
  groupPreviousYear_ = CNum2(CNum(0));
  groupRows_ = 0;
}

int CKopplingPrBasNummer::Print(uint32_t) {
  const std::vector<BaseAccountPrintRow> rows = CollectBaseAccountRows();
  StartBody();
  groupBalance_ = CNum2(CNum(0));
  groupPreviousYear_ = CNum2(CNum(0));
  groupRows_ = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const BaseAccountPrintRow& row = rows[i];
    const bool newGroup = i == 0 || rows[i - 1].baseAccount != row.baseAccount;
    // Must come before the row is added below, or its amounts would end up in the previous group's
    // sum.
    if (newGroup && i > 0) PrintSubtotal();
    CPrintColumnRow line(*this);
    if (newGroup) line.Left(Format("%d", row.baseAccount), 0, 9);
    line.Left(row.label, 10, 57)
        .Right(row.fieldCodeText, 58, 60)
        .Right(AmountText(row.balance), 61, 80)
        .Right(AmountText(row.previousYear), 81, 100)
        .Print();
    LineFeed(100);
    CNum::Add(groupBalance_, row.balance, groupBalance_);
    CNum::Add(groupPreviousYear_, row.previousYear, groupPreviousYear_);
    ++groupRows_;
  }
  // The loop closes a group only when the next one begins, so the last is closed here.
  if (rows.size() >= 2) PrintSubtotal();
  NewPage();
  return 1;
}
