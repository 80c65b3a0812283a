#pragma once
// The amount unit of the annual report's tables and what a zero shows as, for the table computation and every
// print that shows report amounts. The unit is the closing's (1 kronor, 1000 thousands, 1000000 millions), its
// second setting while the program-wide amount-unit switch is on.

#include <vector>

#include "framework/values/num.h"
#include "platform/base/cstring.h"

struct CRepCalcContext;
class CReportRub;
class CRepTabell;

int GetAmountUnit();
bool IsAmountUnitKronor();
bool IsAmountUnitThousands();
bool IsAmountUnitMillions();

// The amount in the amount unit: divided to six decimals, then rounded half away from zero to result's decimals.
void ConvertToAmountUnit(const CNum& amount, CNum& result);
inline CNum0 ConvertToAmountUnit(const CNum0& amount) {
  CNum0 result;
  ConvertToAmountUnit(amount, result);
  return result;
}
inline CNum2 ConvertToAmountUnit(const CNum2& amount) {
  CNum2 result;
  ConvertToAmountUnit(amount, result);
  return result;
}
inline CNum6 ConvertToAmountUnit(const CNum6& amount) {
  CNum6 result;
  ConvertToAmountUnit(amount, result);
  return result;
}

// A note's table of one row, when the note explains balance-sheet rows, shows in an amount cell that sums the
// same money as the rows (their amounts in kronor equal) the rows' amounts as the balance sheet shows them in the
// report's unit: a row is the sum of its parts each rounded, and a rounding difference may stand on it, which the
// note's own sum would not repeat. Any other cell, table or note stays as computed.
void ShowNoteRowAmounts(const CRepCalcContext& context, CReportRub& rub, CRepTabell& table);

// A table's values as the report shows them, the one computation behind the print, the filing and the notes'
// export: computed, and, in the note under the heading (null for none), its rows' amounts as above; a table of
// changes in equity as equitytable.h shows it.
void CalculateAsShown(const CRepCalcContext& context, CReportRub* rub, CRepTabell& table);

// What a zero balance shows: "0" in a K2 report filed electronically, else the program's setting (default "-").
CString GetReportZeroBalanceText();

// Whether the text, expanded with tracing, uses one of the named fields (ignoring case) or one of the accounts.
// A call made while another runs answers false: an expansion may come back here through a named field.
bool CellTextUsesFields(const CRepCalcContext& context, const std::vector<CString>& names, const CString& text);
bool CellTextUsesAccounts(const CRepCalcContext& context, const std::vector<int>& accounts, const CString& text);
