#pragma once
// What the account pages share: amounts as the pages show them, their test against zero, whole numbers from
// typed texts, and the account search list of the page views.

#include <cstdint>
#include <functional>

#include "framework/values/num.h"
#include "platform/base/cstring.h"

class CPComboDialogList;
class CWnd;
struct CKonto;

// The grouped style with two decimals; empty for an empty amount.
CString GroupedAmount(const CNum2& amount);
// A valid amount other than 0; an empty or invalid amount never differs.
bool DiffersFromZero(const CNum2& amount);
CNum2 ZeroAmount();
// The whole number of a text; 0 for an empty or unreadable one.
int32_t IntegerOf(const char* text);

// The create-account dialog: refused while the closing is locked; after OK the account with the entered number
// is found or appended and takes the entered name, field codes and base accounts, the chart is sorted and the page
// views hear of the change. The account's number, or 0 when nothing was created. A proposed number (empty: none)
// stands in the dialog's number field at first.
int32_t RunNewAccountDialog(CWnd* parent, const CString& proposedNumber = CString());
// The change-account dialog filled with the account: refused while the closing is locked; after OK the account
// takes the dialog's fields and the page views hear of the change. True after OK.
bool RunChangeAccountDialog(CWnd* parent, CKonto& account);

// The chart's "only used" rule: a booked balance, previous year's balance or budget other than 0.
bool HasChartAmounts(const CKonto& account);

// Fills the search field's list with "number<tab>name" of the accounts that are listed, in chart order, keeping
// those whose name or number starts with the typed text (case ignored, '*' and '?' as wildcards) unless every
// entry is asked for; the first entry is selected.
void FillAccountSearchList(CPComboDialogList* list, const char* typedText, bool allEntries,
                           const std::function<bool(const CKonto&)>& listed);
