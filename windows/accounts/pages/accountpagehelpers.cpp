/*
 * Holds the helpers the account pages share for amounts, typed numbers, the two account dialogs
 * and the search list. Both dialog functions follow the same course: refuse when the closing is
 * locked, run the dialog on the chart's rows, write the entered texts back as numbers, then
 * broadcast to the page views. The chart is untouched until the dialog has been accepted, so
 * cancelling needs no undo.
 */
#include "windows/accounts/pages/accountpagehelpers.h"

#include <cstdlib>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/tree/closingservices.h"
#include "framework/gridwindows/combodialog.h"
#include "framework/shell/dialogview.h"
#include "framework/text/wildcard.h"
#include "framework/values/format.h"
#include "framework/values/intvalue.h"
#include "framework/values/numtext.h"
#include "windows/accounts/dialogs/accountdialogs.h"
#include "windows/accounts/pages/accountpageservices.h"

CString GroupedAmount(const CNum2& amount) { return amount.GetText(kStyleGrouped, 1, 1); }

// The order matters: the raw number is read only after the amount is known to be valid and to hold
// a value.
bool DiffersFromZero(const CNum2& amount) { return amount.IsValid() && amount.HasValue() && amount.GetRaw() != 0; }

CNum2 ZeroAmount() {
  CNum2 zero;
  zero.SetRaw(0, false, 2);
  return zero;
}

int32_t IntegerOf(const char* text) {
  CInt value;
  if (!text || !*text || !value.SetText(text)) return 0;
  return int(value);
}

namespace {

bool IsClosingLocked() {
  // With no closing open nothing counts as locked.
  const CBokfData* closing = GetBokfData();
  return closing && closing->IsLocked(0);
}

int32_t LeadingNumber(const CString& text) { return IntegerOf(LeadingDigits(text)); }

}  // namespace

int32_t RunNewAccountDialog(CWnd* parent, const CString& proposedNumber) {
  if (IsClosingLocked()) return 0;
  CKontoplanKontoInfo start;
  // An empty proposal gives 0, since atol answers 0 for a text without digits.
  start.account = int32_t(std::atol(proposedNumber));
  CAccountDialogFields fields;
  if (!RunAccountDialogForList(ChartAccountRows(), start, false, fields, parent)) return 0;
  CKontoHanterare& chart = GetKontoHanterare();
  const int32_t number = IntegerOf(fields.number);
  CKonto* account = chart.FindOrAddAccount(number);
  if (!account) return 0;
  account->name = fields.name;
  account->fieldCode1 = IntegerOf(fields.fieldCode1);
  account->fieldCode2 = IntegerOf(fields.fieldCode2);
  account->baseAccount = LeadingNumber(fields.baseAccount);
  account->creditBaseAccount = LeadingNumber(fields.creditBaseAccount);
  // Sorting waits until the fields are written, and the account pointer is not used afterwards, so
  // nothing here depends on whether sorting moves the accounts. The broadcast then finds the chart
  // in its final order.
  chart.SortAccounts();
  GetPageViewTable().Broadcast(nullptr, 0, 0);
  return number;
}

bool RunChangeAccountDialog(CWnd* parent, CKonto& account) {
  if (IsClosingLocked()) return false;
  CAccountDialogFields fields;
  if (!RunAccountDialogForList(ChartAccountRows(), AccountRowOf(account), true, fields, parent)) return false;
  // The number is changed through the chart handler, while the other fields are assigned directly
  // to the account.
  GetKontoHanterare().RenumberAccount(account, IntegerOf(fields.number));
  account.name = fields.name;
  account.fieldCode1 = IntegerOf(fields.fieldCode1);
  account.fieldCode2 = IntegerOf(fields.fieldCode2);
  account.baseAccount = IntegerOf(fields.baseAccount);
  account.creditFieldCode1 = IntegerOf(fields.creditFieldCode1);
  account.creditFieldCode2 = IntegerOf(fields.creditFieldCode2);
  account.creditBaseAccount = LeadingNumber(fields.creditBaseAccount);
  GetPageViewTable().Broadcast(nullptr, 0, 0);
  return true;
}

bool HasChartAmounts(const CKonto& account) {
  return DiffersFromZero(account.bookedBalance) || DiffersFromZero(account.previousYearBalance) ||
         DiffersFromZero(account.budget);
}

void FillAccountSearchList(CPComboDialogList* list, const char* typedText, bool allEntries,
                           const std::function<bool(const CKonto&)>& listed) {
  if (!list) return;
  list->ResetContent();
  const CString startsWith = CString(typedText ? typedText : "") + "*";
  // A null or empty text filters nothing, just as when all entries are asked for. The caller's
  // listed test still applies in both cases, and it must hold a callable, because calling an empty
  // std::function throws.
  const bool filters = !allEntries && typedText && *typedText;
  CKontoHanterare& chart = GetKontoHanterare();
  for (int i = 0; i < chart.GetAccountCount(); ++i) {
    const CKonto* account = chart.GetAccountAt(i);
    if (!account || !listed(*account)) continue;
    const CString number = Format("%d", account->number);
    // An account is dropped when both its name and its number fail: typing "19" keeps 1930 by its
    // number, and also an account whose name begins with "19".
    if (filters && !MatchWildcard(account->name, startsWith, false) && !MatchWildcard(number, startsWith, false))
      continue;
    list->AddStringWithNumber(number + "\t" + account->name, account->number);
  }
  if (list->GetCount() > 0) list->SetSelectedIndex(0);
}
