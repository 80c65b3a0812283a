#include "closing/report/model/equitytable.h"

#include <string>
#include <vector>

#include "closing/report/model/repeval.h"
#include "closing/report/model/reporttable.h"
#include "closing/statements/brrrmallnodeinfo.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "framework/values/num.h"

namespace {

constexpr const char kEquityTuple[] = "ForandringEgetKapital";

// An element's name without its prefix and without the leading "-" that negates the fact.
CString EquityElement(CString token) {
  if (!token.IsEmpty() && token[0] == '-') token = token.Mid(1);
  return token.Mid(token.Find(':') + 1);
}

// The row's element of each column, "#"-separated as the template writes them.
std::vector<CString> EquityElements(const CString& marks) {
  std::vector<CString> names;
  std::string part;
  for (char ch : marks.str()) {
    if (ch != '#') {
      part += ch;
      continue;
    }
    names.push_back(EquityElement(part.c_str()));
    part.clear();
  }
  names.push_back(EquityElement(part.c_str()));
  return names;
}

bool EndsWith(const CString& text, const char* end) {
  const CString tail = end;
  return text.GetLength() >= tail.GetLength() && text.Right(tail.GetLength()).CompareNoCase(tail) == 0;
}

// The rows and columns of the table by their marks; -1 for one it lacks.
struct CEquityLayout {
  int opening = -1;
  int closing = -1;
  int dividend = -1;
  int result = -1;
  int reserveFund = -1;
  int revaluationFund = -1;
  int bound = -1;
  int free = -1;
  int total = -1;
};

void PlaceEquityColumns(const std::vector<CString>& names, CEquityLayout& layout) {
  for (int c = 0; c < int(names.size()); ++c) {
    if (names[size_t(c)].CompareNoCase("BundetEgetKapital") == 0) layout.bound = c;
    if (names[size_t(c)].CompareNoCase("FrittEgetKapital") == 0) layout.free = c;
    if (names[size_t(c)].CompareNoCase("ForandringEgetKapitalTotalt") == 0) layout.total = c;
  }
}

bool FindEquityLayout(const CRepTabell& table, CEquityLayout& layout) {
  if (EquityElement(table.xbrlTuple).CompareNoCase(kEquityTuple) != 0) return false;
  for (int r = 0; r < table.GetRadCount(); ++r) {
    const CRepTabellRad& row = *table.GetRad(r);
    const std::vector<CString> names = EquityElements(row.xbrlTax);
    if (row.xbrlOpening) {
      layout.opening = r;
      PlaceEquityColumns(names, layout);
      continue;
    }
    for (size_t c = 0; c < names.size(); ++c) {
      const CString& name = names[c];
      if (name.CompareNoCase("BundetEgetKapital") == 0 || name.CompareNoCase("FrittEgetKapital") == 0)
        layout.closing = r;
      else if (EndsWith(name, "AretsResultatUtdelning"))
        layout.dividend = r;
      else if (EndsWith(name, "AretsResultatAretsResultat"))
        layout.result = r;
      else if (EndsWith(name, "ReservfondForandringReservfond"))
        layout.reserveFund = r;
      else if (EndsWith(name, "UppskrivningsfondForandringUppskrivningsfond"))
        layout.revaluationFund = r;
    }
  }
  // A table of balances alone (bound equity at the start and the end) has no change to put a difference on.
  return layout.opening >= 0 && layout.closing > layout.opening + 1 && layout.bound >= 0 && layout.free >= 0;
}

// A cell's value as shown; nothing shown (or the zero text) is 0.
CNum6 Shown(const CRepTabell& table, int col, int row) {
  CNum6 value = CNum6(CNum(0));
  const CRepTabellCell* cell = col >= 0 ? table.GetCell(col, row) : nullptr;
  if (!cell) return value;
  CNum6 parsed;
  if (parsed.SetText(EvaluateExpressionText(cell->value), 1, 1) && parsed.IsValid() && parsed.HasValue())
    value = parsed;
  return value;
}

// A cell that the template fills takes the amount, already in the report's unit, as its kind shows it.
void Show(CRepTabell& table, int col, int row, const CNum6& amount) {
  CRepTabellCell* cell = col >= 0 ? table.GetCell(col, row) : nullptr;
  if (!cell || cell->text.IsEmpty()) return;
  cell->value = table.FormatCellValue(amount.GetText(3, 1, 1), col, row, true);
}

bool IsZero(const CNum6& amount) { return amount.GetRaw() == 0; }

// The balance sheet's bound and free equity as it prints them, this year's and last year's, and this year's result
// among them.
struct CPrintedEquity {
  CNum6 bound[2];
  CNum6 free[2];
  CNum6 result;
  bool hasResult = false;
};

bool ReadPrintedEquity(CPrintedEquity& equity) {
  const CBrRrTreeNodePtrList* closingSheet = GetBrTreeList();
  if (!closingSheet) return false;
  // A copy computes, so that the closing's rows keep what they show.
  CBrRrTreeNodePtrList sheet;
  sheet.Assign(*closingSheet);
  if (!sheet.RecalcAll(CBrRrTreeNodePtrList::kRecalcRounded)) return false;
  const CBrRrMallNodeInfo* bound = sheet.FindRowByXbrlId("BundetEgetKapital");
  const CBrRrMallNodeInfo* free = sheet.FindRowByXbrlId("FrittEgetKapital");
  if (!bound || !free) return false;
  const auto amount = [](const CNum2& printed) { return printed.HasValue() ? CNum6(printed) : CNum6(CNum(0)); };
  equity.bound[0] = amount(bound->amount);
  equity.bound[1] = amount(bound->amountPrev);
  equity.free[0] = amount(free->amount);
  equity.free[1] = amount(free->amountPrev);
  if (const CBrRrMallNodeInfo* result = sheet.FindRowByXbrlId("AretsResultatEgetKapital")) {
    equity.result = amount(result->amount);
    equity.hasResult = true;
  }
  return true;
}

// The column's changes as shown, but for the row left out.
CNum6 SumOfChanges(const CRepTabell& table, const CEquityLayout& layout, int col, int leftOut) {
  CNum6 sum = CNum6(CNum(0));
  for (int r = layout.opening + 1; r < layout.closing; ++r)
    if (r != leftOut) sum += Shown(table, col, r);
  return sum;
}

// Bound equity's rounding goes on its change nearest above the closing balance, as a column's sum places it.
void AddUpBoundEquity(CRepTabell& table, const CEquityLayout& layout) {
  const int col = layout.bound;
  const CNum6 difference = Shown(table, col, layout.closing) - Shown(table, col, layout.opening) -
                           SumOfChanges(table, layout, col, -1);
  if (IsZero(difference)) return;
  int holder = -1;
  for (int r = layout.closing - 1; r > layout.opening && holder < 0; --r)
    if (!IsZero(Shown(table, col, r))) holder = r;
  for (int r = layout.closing - 1; r > layout.opening && holder < 0; --r)
    if (!table.GetCellText(col, r).IsEmpty()) holder = r;
  if (holder >= 0) Show(table, col, holder, Shown(table, col, holder) + difference);
}

void ShowFundsInFreeEquity(CRepTabell& table, const CEquityLayout& layout) {
  if (layout.reserveFund >= 0)
    Show(table, layout.free, layout.reserveFund, -Shown(table, layout.bound, layout.reserveFund));
  if (layout.revaluationFund >= 0) {
    const CNum6 change = Shown(table, layout.bound, layout.revaluationFund);
    Show(table, layout.free, layout.revaluationFund, change.GetRaw() < 0 ? CNum6(-change) : CNum6(CNum(0)));
  }
}

// The change left on the dividend row as the accounts give it, rounded once: the template's formula, which takes
// the revaluation fund's change as moved into free equity where free equity shows that fund's row, less a rise of
// that fund, which free equity keeps.
CNum6 LeftByTheAccounts(const CRepTabell& table, const CEquityLayout& layout) {
  CNum6 left = Shown(table, layout.free, layout.dividend);
  if (layout.revaluationFund >= 0 && !table.GetCellText(layout.free, layout.revaluationFund).IsEmpty()) {
    const CNum6 change = Shown(table, layout.bound, layout.revaluationFund);
    if (change.GetRaw() > 0) left = left - change;
  }
  return left;
}

// What is left of free equity's change goes on the dividend row, the dividend as the accounts give it; the column's
// rounding goes, as a column's sum places it, on the change nearest above the end, the year's result last (it
// stands as the statements print it), the dividend only where there is no other.
void AddUpFreeEquity(CRepTabell& table, const CEquityLayout& layout, const CNum6& byTheAccounts) {
  const int col = layout.free;
  if (layout.dividend < 0) return;
  const CNum6 left = Shown(table, col, layout.closing) - Shown(table, col, layout.opening) -
                     SumOfChanges(table, layout, col, layout.dividend);
  const CNum6 rounding = left - byTheAccounts;
  // More than a unit a row is no rounding (a formula kept in an older report): it stays on the dividend row.
  const CNum6 most = CNum6(CNum(layout.closing - layout.opening + 1));
  if (IsZero(rounding) || rounding.GetRaw() > most.GetRaw() || -rounding.GetRaw() > most.GetRaw()) {
    Show(table, col, layout.dividend, left);
    return;
  }
  Show(table, col, layout.dividend, byTheAccounts);
  for (const bool resultToo : {false, true}) {
    for (int r = layout.closing - 1; r > layout.opening; --r) {
      if (r == layout.dividend || (r == layout.result && !resultToo) || IsZero(Shown(table, col, r))) continue;
      Show(table, col, r, Shown(table, col, r) + rounding);
      return;
    }
  }
  Show(table, col, layout.dividend, left);
}

void ShowRowSums(CRepTabell& table, const CEquityLayout& layout) {
  if (layout.total < 0) return;
  for (int r = layout.opening; r <= layout.closing; ++r)
    Show(table, layout.total, r, Shown(table, layout.bound, r) + Shown(table, layout.free, r));
}

}  // namespace

void ShowEquityChanges(CRepTabell& table) {
  CEquityLayout layout;
  if (!FindEquityLayout(table, layout)) return;
  const CNum6 byTheAccounts = LeftByTheAccounts(table, layout);
  CPrintedEquity printed;
  if (ReadPrintedEquity(printed)) {
    Show(table, layout.bound, layout.opening, printed.bound[1]);
    Show(table, layout.bound, layout.closing, printed.bound[0]);
    Show(table, layout.free, layout.opening, printed.free[1]);
    Show(table, layout.free, layout.closing, printed.free[0]);
    // The year's result as the statements print it, their rows rounded, not the result's exact sum rounded once.
    if (printed.hasResult && layout.result >= 0) Show(table, layout.free, layout.result, printed.result);
  }
  // Free equity takes a fund's change as the accounts give it, before bound equity's rounding lands on a row.
  ShowFundsInFreeEquity(table, layout);
  AddUpBoundEquity(table, layout);
  AddUpFreeEquity(table, layout, byTheAccounts);
  ShowRowSums(table, layout);
}
