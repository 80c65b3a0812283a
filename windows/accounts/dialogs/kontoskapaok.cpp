// The create dialog's OK: the checks in their order, each leaving the dialog open on the offending control, then
// the store into the chart (outside list mode) and the refresh of what shows the account.

#include <cstdlib>

#include "closing/accounts/chart/accountnumbers.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/forms/tree/blk000.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/format.h"
#include "windows/accounts/dialogs/baseaccountplacement.h"
#include "windows/accounts/dialogs/kontoskapadlg.h"

namespace {

// Answers are numbered by the button's place in the "&Ja;&Nej" text, starting at 1, so reordering
// the buttons means changing these too.
constexpr int kAnswerYes = 1;
constexpr int kAnswerNo = 2;
constexpr int kLongestNumberText = 6;
constexpr int kLongestName = 50;
constexpr int32_t kShortestMappedNumber = 1000;

// An account in 1000-2999 needs a base account there, one in 3000-8999 a base account there; others are free.
bool IsBaseAccountClassConsistent(int32_t number, int32_t baseAccount) {
  // The main account decides the class: for main account 2440 a base account 2999 passes and 3010
  // doesn't. A missing base account, 0, fails for main accounts 1000-8999, and one outside that
  // range accepts anything.
  const int32_t main = GetMainAccountNumber(number);
  if (main >= 1000 && main <= 2999) return baseAccount >= 1000 && baseAccount <= 2999;
  if (main >= 3000 && main <= 8999) return baseAccount >= 3000 && baseAccount <= 8999;
  return true;
}

// Only 0-999 may go without a base account; a negative number needs one like a full account
// number.
bool NeedsBaseAccount(int32_t number) { return number >= kShortestMappedNumber || number < 0; }

}  // namespace

// Nothing changed: a change dialog ends as OK without storing; a create dialog answers as Cancel, since no account
// was made that a caller could take the number of.
void CKontoSkapaDlg::CloseOK() {
  if (!changed) {
    EndDialog(createMode_ ? IDCANCEL : IDOK);
    return;
  }
  const CString text = numberEdit.GetText();
  const int32_t number = std::atoi(text);
  // An empty number skips this question, although it reads as 0, and gets its own message from
  // CheckBeforeStore.
  if (!text.IsEmpty() && number < kShortestMappedNumber && !AskShortNumber()) {
    GotoControl(IDC_KSK_NUMBER);
    return;
  }
  if (!CheckBeforeStore(number)) return;
  // The row is filled before the store because StoreInChart takes the mapping from it; in list
  // mode it is the whole result.
  FillEnteredRow(number);
  if (!listMode) StoreInChart(number);
  RefreshAfterOK(number);
  EndDialog(IDOK);
}

bool CKontoSkapaDlg::AskShortNumber() {
  return PMessageBoxQuestion(
             "Zelko Fjolmar hanterar endast fyr-, fem- och sexställiga konton. Om du lägger upp ett konto med färre "
             "tecken kommer detta inte att tas med i din Balans- och Resultaträkning.\n\nVill du fortsätta att lägga "
             "upp kontot?",
             "&Ja;&Nej", kAnswerNo) == kAnswerYes;
}

void CKontoSkapaDlg::Refuse(int focusId, int32_t number) {
  GotoControl(focusId);
  RefreshAfterOK(number);
}

// Returning false makes CloseOK leave the dialog open. The order matters: the number is settled
// before the mapping is judged, and placing base accounts comes last, so the user isn't asked to
// place one for an account that another check would stop.
bool CKontoSkapaDlg::CheckBeforeStore(int32_t number) {
  const CString text = numberEdit.GetText();
  if (text.IsEmpty()) {
    PMessageBoxWarning("Kontonummer saknas.", "OK");
    Refuse(IDC_KSK_NUMBER, number);
    return false;
  }
  if (text.GetLength() > kLongestNumberText) {
    PMessageBoxWarning(Format("Felaktigt kontonummer. Max %d tecken.", kLongestNumberText), "OK");
    Refuse(IDC_KSK_NUMBER, number);
    return false;
  }
  // The chart's answer counts only outside list mode; in list mode a new number is compared with
  // the caller's list instead.
  const bool exists = GetKontoHanterare().AccountExists(number);
  if (createMode_ && ((!listMode && exists) || (listMode && NumberInCallerList(number)))) {
    PMessageBoxWarning(Format("Kontot '%s' fanns redan.", text), "OK");
    Refuse(IDC_KSK_NUMBER, number);
    return false;
  }
  // The account being changed has left the chart. Going on would create it anew through
  // FindOrAddAccount, so the save stops here with a refresh.
  if (!createMode_ && !listMode && !exists) {
    RefreshAfterOK(number);
    return false;
  }
  if (nameEdit.GetText().IsEmpty() &&
      PMessageBoxQuestion("Kontot saknar benämning\nFortsätt ändå?", "&Ja;&Nej", kAnswerYes) != kAnswerYes) {
    Refuse(IDC_KSK_NAME, number);
    return false;
  }
  const bool credit = IsCreditChecked();
  // Numbers below 1000 pass without a base account, but a checked credit mapping needs a credit
  // base account whatever the number: 850 with the check set is stopped below.
  if (NeedsBaseAccount(number) && ValidBaseAccount(false) == 0) {
    PMessageBoxWarning("Baskonto saknas.", "OK");
    Refuse(IDC_KSK_BASE, number);
    return false;
  }
  if (credit && ValidBaseAccount(true) == 0) {
    PMessageBoxWarning("Baskonto vid kreditsaldo saknas.", "OK");
    Refuse(IDC_KSK_CREDIT_BASE, number);
    return false;
  }
  // A base account of the wrong class is only questioned, and the user may keep it; a missing one
  // was refused above.
  if (!IsBaseAccountClassConsistent(number, ValidBaseAccount(false)) &&
      PMessageBoxQuestion("Kontot är felkopplat\nFortsätt ändå?", "&Ja;&Nej") != kAnswerYes) {
    Refuse(IDC_KSK_BASE, number);
    return false;
  }
  if (credit && !IsBaseAccountClassConsistent(number, ValidBaseAccount(true)) &&
      PMessageBoxQuestion("Kontot är felkopplat för kreditsaldo\nFortsätt ändå?", "&Ja;&Nej") != kAnswerYes) {
    Refuse(IDC_KSK_CREDIT_BASE, number);
    return false;
  }
  // A name of 50 characters passes and one of 51 is stopped.
  if (nameEdit.GetText().GetLength() > kLongestName) {
    PMessageBoxWarning(
        Format("Kan inte spara konto %d p.g.a. för långt kontonamn (max %d tecken)", number, kLongestName), "OK");
    GotoControl(IDC_KSK_NAME);
    return false;
  }
  if (!PlaceBaseAccounts()) {
    RefreshAfterOK(number);
    return false;
  }
  return true;
}

// A base account that no statement row holds is placed by the user first; without templates there is nowhere to
// place it.
bool CKontoSkapaDlg::PlaceBaseAccounts() {
  if (!HasStatementTemplates()) return true;
  const int32_t debit = ValidBaseAccount(false);
  // The user is asked to place the account only when it has no row yet, and declining stops the
  // save before the credit side is looked at.
  if (!noPlacement && debit != 0 && !FindBaseAccountPlacement(debit).found && !PlaceBaseAccount(baseBox_.GetText()))
    return false;
  const int32_t credit = IsCreditChecked() ? ValidBaseAccount(true) : 0;
  // An unchecked credit mapping gives 0 here and passes at once.
  return credit == 0 || FindBaseAccountPlacement(credit).found || PlaceBaseAccount(creditBaseBox_.GetText());
}

void CKontoSkapaDlg::FillEnteredRow(int32_t number) {
  const bool credit = IsCreditChecked();
  // A base account chosen for a number in 0-999 is dropped: 850 gets 0 here and therefore -1 in
  // the row.
  const int32_t debitBase = NeedsBaseAccount(number) ? ValidBaseAccount(false) : 0;
  const int32_t creditBase = credit ? ValidBaseAccount(true) : 0;
  // Starting from a fresh row keeps values of an earlier OK attempt out of this one.
  entered = CKontoplanKontoInfo();
  entered.account = number;
  entered.name = nameEdit.GetText();
  entered.baseAccount = debitBase != 0 ? debitBase : -1;
  entered.fieldCode1 = FieldCodeValue(IDC_KSK_CODE1);
  entered.fieldCode2 = FieldCodeValue(IDC_KSK_CODE2);
  entered.creditBaseAccount = creditBase != 0 ? creditBase : -1;
  entered.creditFieldCode1 = credit ? FieldCodeValue(IDC_KSK_CREDIT_CODE1) : 0;
  entered.creditFieldCode2 = credit ? FieldCodeValue(IDC_KSK_CREDIT_CODE2) : 0;
  entered.split = credit;
}

// A credit mapping that is not checked is dropped: the boxes are emptied before the values are taken.
void CKontoSkapaDlg::StoreInChart(int32_t number) {
  CKontoHanterare& chart = GetKontoHanterare();
  CKonto* account = chart.FindOrAddAccount(number);
  chart.SortAccounts();
  account->name = nameEdit.GetText();
  // The row marks a missing base account with -1, while the chart stores 0 for it; the credit side
  // is converted the same way below.
  account->baseAccount = entered.baseAccount > 0 ? entered.baseAccount : 0;
  account->fieldCode1 = entered.fieldCode1;
  account->fieldCode2 = entered.fieldCode2;
  // Only a new account has its amounts and appendix text blanked; a change leaves the existing
  // ones alone.
  if (createMode_) {
    account->bookedBalance = CKonto::EmptyAmount();
    account->budget = CKonto::EmptyAmount();
    account->previousYearBalance = CKonto::EmptyAmount();
    account->appendixText.Empty();
  }
  account->inStatements = true;
  if (!entered.split) {
    // Keeps the clearing of the boxes from counting as changes by the user.
    CQuietScope quiet(quiet_);
    SelectNoBaseAccount(creditBaseBox_);
    SetFieldCode(IDC_KSK_CREDIT_CODE1, 0);
    SetFieldCode(IDC_KSK_CREDIT_CODE2, 0);
  }
  account->creditBaseAccount = entered.creditBaseAccount > 0 ? entered.creditBaseAccount : 0;
  account->creditFieldCode1 = entered.creditFieldCode1;
  account->creditFieldCode2 = entered.creditFieldCode2;
}

// Runs after a refused check as well as after a store, so it must not assume that the account
// exists. List mode leaves the chart alone and refreshes only the appendix references.
void CKontoSkapaDlg::RefreshAfterOK(int32_t number) {
  if (!listMode) {
    CKontoHanterare& chart = GetKontoHanterare();
    chart.InvalidateTotals();
    chart.OnAccountChanged(number);
    chart.MarkReportForAccount(number);
  }
  RefreshAppendixReferences(-1);
}
