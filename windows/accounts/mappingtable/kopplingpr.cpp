/*
 * Prints the mapping table straight from the chart, not from the dialog's rows, one account after
 * another in the chart's order. Print sets a gap between account classes, then writes a line per
 * account and a second one when there is a credit base account. OnNewPageEx writes the heading,
 * whose column positions are repeated in Print's rows and must be changed together with them.
 */
#include "windows/accounts/mappingtable/kopplingpr.h"

#include "closing/accounts/chart/accountnumbers.h"
#include "closing/accounts/chart/fieldcodetables.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/kopplingstabell.h"
#include "framework/print/printcolumns.h"
#include "framework/values/format.h"
#include "windows/accounts/mappingtable/kopplingsgriddata.h"

namespace {

// "%d", followed by the base account's name when the base chart has it.
CString BaseAccountLabel(int32_t base) {
  CString label = Format("%d", base);
  CKopplingsKontoInfo record;
  const CKopplingsTabell* table = GetClosingMappingTable();
  if (table && table->FindBaseAccount(base, &record)) label += " " + record.name;
  return label;
}

CString KopplingprCodeText(int32_t code) {
  CString text;
  GetFieldCodeText(text, code);
  return text;
}

}  // namespace

void SpaceAccountClass(CPrintData& list, int accountClass, int& previousClass) {
  if (accountClass == previousClass) return;
  // previousClass follows every change, also to a class without a gap. Classes 1, 1, 2, 4 give one
  // gap, before 2; a list that begins with class 2 starts with a gap, one that begins with class 1
  // doesn't.
  if (accountClass == 2 || accountClass == 3 || accountClass == 9 || (accountClass == 1 && previousClass != -1)) {
    list.LineFeed(100);
    list.NeedsNewPage(6);
  }
  previousClass = accountClass;
}

int CKopplingPr::OnNewPageEx(uint32_t, int pageIndex) {
  BeginHeading("Kopplingstabell", pageIndex);
  PrintRight(100, "Utgående", 1);
  PrintValue(0, "Konto", 0);
  PrintValue(41, "Baskonto", 0);
  PrintRight(82, "Fältkod 1", 0);
  PrintRight(90, "Fältkod 2", 0);
  PrintRight(100, "saldo", 0);
  EndHeading();
  return 1;
}

int CKopplingPr::Print(uint32_t) {
  StartBody();
  CKontoHanterare& chart = GetKontoHanterare();
  int previousClass = -1;
  for (int i = 0; i < chart.GetAccountCount(); ++i) {
    const CKonto& account = *chart.GetAccountAt(i);
    // Whole-number division: main account 2440 gives class 2, and numbers below 1000 give class 0.
    SpaceAccountClass(*this, GetMainAccountNumber(account.number) / 1000, previousClass);
    const bool hasCredit = account.creditBaseAccount != 0;
    // "Debet" and "Kredit" have a column of their own between the name and the base account.
    CPrintColumnRow(*this)
        .Left(NumberAndName(account), 0, 34)
        .Right(hasCredit ? "Debet" : "", 35, 40)
        .Left(BaseAccountLabel(account.baseAccount), 41, 77)
        .Right(KopplingprCodeText(account.fieldCode1), 78, 82)
        .Right(KopplingprCodeText(account.fieldCode2), 83, 90)
        .Right(AmountText(account.GetBalance()), 91, 100)
        .Print();
    LineFeed(100);
    if (!hasCredit) continue;
    // Number, name and balance are left out, since they belong to the account as a whole and stand
    // on the "Debet" line.
    CPrintColumnRow(*this)
        .Right("Kredit", 35, 40)
        .Left(BaseAccountLabel(account.creditBaseAccount), 41, 77)
        .Right(KopplingprCodeText(account.creditFieldCode1), 78, 82)
        .Right(KopplingprCodeText(account.creditFieldCode2), 83, 90)
        .Print();
    LineFeed(100);
  }
  NewPage();
  return 1;
}
