// The computation of a report table: every cell's display value by its kind, amounts converted to the amount unit,
// sums over a section, a subtotal or a row, and the rounding difference between a rounded total and the sum of its
// rounded parts moved into one cell, so that every column adds up as printed.
#include "closing/report/model/reptablecalc.h"

#include <utility>

#include "closing/report/model/arfieldexpand.h"
#include "closing/report/model/equitytable.h"
#include "closing/report/model/repeval.h"
#include "closing/report/model/replangdb.h"
#include "closing/report/model/reportregime.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/model/reporttable.h"
#include "closing/report/model/repvisitor.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/kontobuf.h"
#include "closing/statements/statementheading.h"

namespace {

// The disposition rows that an electronically filed K2 report subtracts in column sums.
constexpr const char* kCalcSubtractedElements[] = {"ForslagDispositionIanspraktagandeAvReservfond",
                                                   "ForslagDispositionIanspraktagandeAvUppskrivningsfond"};
// A proposed dividend leaves the funds at the meeting's disposal: what is carried forward is what stands there less
// the dividend, in every regime.
constexpr char kCalcDividendElement[] = "ForslagDispositionUtdelning";

CString CalcTrimmed(const CString& text) {
  CString trimmed = text;
  trimmed.TrimRight();
  return trimmed;
}

bool CalcIsMarker(const CString& text, const char* marker) { return CalcTrimmed(text).CompareNoCase(marker) == 0; }

bool CalcIsSumMarker(const CString& text) { return CalcIsMarker(text, "#SUM#") || CalcIsMarker(text, "#DELSUM#"); }

bool CalcIsTextKind(int kind) { return kind == kRepKindText || kind == kRepKindTalText; }

bool CalcIsAmountKind(int kind) { return kind == kRepKindBelopp || kind == kRepKindBeloppSumma; }

// The element's name without its taxonomy prefix, so that "se-gen-base:X" and "X" name the same row.
bool CalcIsSubtractedRow(const CRepTabellRad& row) {
  const int colon = row.xbrlTax.ReverseFind(':');
  const CString element = colon >= 0 ? row.xbrlTax.Mid(colon + 1) : row.xbrlTax;
  if (element.CompareNoCase(kCalcDividendElement) == 0) return true;
  if (!GetReportRegime().IsElectronicK2()) return false;
  for (const char* name : kCalcSubtractedElements)
    if (element.CompareNoCase(name) == 0) return true;
  return false;
}

// The text with its fields expanded to two decimals: an amount is rounded to the table's unit once, from its
// exact value, as the statements round their rows, and never first to whole kronor.
CString CalcExpandExact(const CRepCalcContext& context, const CString& text) {
  CString main = text;
  CString exact;
  ExpandFieldText(context, main, &exact, false, nullptr);
  return exact;
}

// A text read as a number with the program's characters; false for a text that is none.
bool CalcParse(const CString& text, CNum6& value) { return value.SetText(text, 1, 1) && value.IsValid(); }

// The decimals a total of the kind is rounded to; -1 leaves it unrounded.
int CalcTotalDecimals(int kind) {
  switch (kind) {
    case kRepKindBelopp:
    case kRepKindBeloppSumma:
    case kRepKindTal0: return 0;
    case kRepKindTal1: return 1;
    case kRepKindTal2: return 2;
    default: return -1;
  }
}

CString CalcRoundedText(const CNum6& value, int decimals) {
  if (decimals < 0) return value.GetText(3, 1, 1);
  CNum rounded;
  rounded.AssignRounded(value, false, decimals);
  CString text = rounded.GetText(1, 1, 1);
  // The six decimals of the number type are cut back to the ones rounded to.
  const int drop = CNum::kDecimals - decimals + (decimals == 0 ? 1 : 0);
  return text.Left(text.GetLength() - drop);
}

// The running sums of SumColumn and SumRow: the exact values and the values as shown.
struct CCalcSums {
  CNum6 exact;
  CNum6 shown;

  // One cell: its text expanded is the exact value, its display value the shown one; a cell whose value stands
  // for itself (a sum) gives its display value as both, already in the amount unit.
  void AddCell(const CRepCalcContext& context, const CRepTabellCell& cell, int kind, bool valueItself, bool negate) {
    CString exactText = valueItself ? cell.value : cell.text;
    CString shownText = cell.value;
    if (!valueItself && CalcIsAmountKind(kind)) exactText = CalcExpandExact(context, exactText);
    else if (!valueItself) ExpandFields(context, exactText, false);
    if (!CalcIsTextKind(kind)) {
      exactText = EvaluateExpressionText(exactText);
      shownText = EvaluateExpressionText(shownText);
    }
    CNum6 exactValue;
    CNum6 shownValue;
    const bool exactParsed = CalcParse(exactText, exactValue);
    const bool shownParsed = CalcParse(shownText, shownValue);
    if (negate) {
      CNum::NegateNum(exactValue, exactValue);
      CNum::NegateNum(shownValue, shownValue);
    }
    // An amount counts in whole kronor, as the statements' rows stand, before it goes to the unit: in kronor a
    // table's total then adds its rows as shown, as the balance sheet adds its own (an equity table's closing amount
    // is the balance sheet's); in thousands the total is rounded once and its difference placed on a row.
    if (exactParsed && !valueItself && CalcIsAmountKind(kind)) {
      CNum0 kronor;
      kronor.AssignRounded(exactValue, false, 0);
      exactValue.AssignRounded(kronor, false, CNum::kDecimals);
      exactValue = ConvertToAmountUnit(exactValue);
    }
    if (exactParsed) CNum::Add(exact, exactValue, exact);
    if (shownParsed) CNum::Add(shown, shownValue, shown);
  }

  // The rounded total and the difference to what is shown; true when there is one.
  bool Finish(int kind, CString& total, CString& difference) const {
    total = CalcRoundedText(exact, CalcTotalDecimals(kind));
    CNum6 totalValue;
    CalcParse(total, totalValue);
    CNum6 d;
    CNum::Subtract(totalValue, shown, d);
    difference.Empty();
    if (d.GetRaw() == 0) return false;
    difference = d.GetText(3, 1, 1);
    return true;
  }
};

int& CalcUsesDepth() {
  static int depth = 0;
  return depth;
}

// The trace of a text's expansion, or false while another use test runs.
bool CalcTraceText(const CRepCalcContext& context, const CString& text, std::vector<CARSparaInfo>& trace) {
  if (CalcUsesDepth() > 0) return false;
  ++CalcUsesDepth();
  CString expanded = CalcTrimmed(text);
  ExpandFieldText(context, expanded, nullptr, false, &trace);
  --CalcUsesDepth();
  return true;
}

}  // namespace

// The rows' amounts of both years summed, as the list computes them with the flags; false for a row it lacks.
bool SumNoteRows(const CRepNotDef& note, int flags, CNum6 (&years)[2]) {
  CBrRrTreeNodePtrList balance;
  balance.Assign(*GetBrTreeList());
  if (!balance.RecalcAll(flags)) return false;
  years[0] = years[1] = CNum6(CNum(0));
  for (int i = 0; i < note.GetRefCount(); ++i) {
    const CBrRrMallNodeInfo* row = balance.FindRowById(note.GetRef(i)->id);
    if (!row) return false;
    if (row->amount.HasValue()) years[0] += CNum6(row->amount);
    if (row->amountPrev.HasValue()) years[1] += CNum6(row->amountPrev);
  }
  return true;
}

void ShowNoteRowAmounts(const CRepCalcContext& context, CReportRub& rub, CRepTabell& table) {
  CRepNotDef& note = rub.GetNotDef();
  note.Sync();
  if (!rub.isNote || note.GetRefCount() == 0 || table.GetRadCount() != 1 || !GetBrTreeList()) return;
  // Copies compute, so that the closing's rows keep what they show.
  CNum6 exact[2], shown[2];
  if (!SumNoteRows(note, 0, exact) || !SumNoteRows(note, CBrRrTreeNodePtrList::kRecalcRounded, shown)) return;
  for (int col = 1; col < table.GetKolCount(); ++col) {
    CRepTabellCell* cell = table.GetCell(col, 0);
    if (!cell || !CalcIsAmountKind(table.GetCellKind(col, 0)) || CalcTrimmed(cell->text).IsEmpty()) continue;
    const CString year = table.GetKolYearType(col);
    const bool thisYear = year.CompareNoCase("Aktuellt") == 0 || year.CompareNoCase("A") == 0;
    const bool lastYear = year.CompareNoCase("Föregående") == 0 || year.CompareNoCase("F") == 0;
    if (!thisYear && !lastYear) continue;
    const int y = thisYear ? 0 : 1;
    CNum6 own;
    if (!CalcParse(EvaluateExpressionText(CalcExpandExact(context, cell->text)), own) ||
        CNum2(own).GetRaw() != CNum2(exact[y]).GetRaw())
      continue;
    cell->value = table.FormatCellValue(shown[y].GetText(3, 1, 1), col, 0, true);
  }
}

void CalculateAsShown(const CRepCalcContext& context, CReportRub* rub, CRepTabell& table) {
  table.Calculate(context);
  if (rub) ShowNoteRowAmounts(context, *rub, table);
  ShowEquityChanges(table);
}

int GetAmountUnit() { return GetReportRegime().amountUnit; }
bool IsAmountUnitKronor() { return GetAmountUnit() == 1; }
bool IsAmountUnitThousands() { return GetAmountUnit() == 1000; }
bool IsAmountUnitMillions() { return GetAmountUnit() == 1000000; }

void ConvertToAmountUnit(const CNum& amount, CNum& result) {
  const int unit = GetAmountUnit();
  if (unit <= 1) {
    result.AssignRounded(amount, false, result.GetDecimals());
    return;
  }
  CNum6 divided;
  CNum::DivideNum(amount, CNum(unit), divided, false);
  if (!amount.IsValid()) divided.SetInvalid();
  if (amount.IsNull()) divided.SetNull();
  result.AssignRounded(divided, false, result.GetDecimals());
}

CString GetReportZeroBalanceText() { return GetReportRegime().IsElectronicK2() ? CString("0") : GetZeroBalanceText(); }

bool CellTextUsesFields(const CRepCalcContext& context, const std::vector<CString>& names, const CString& text) {
  std::vector<CARSparaInfo> trace;
  if (!CalcTraceText(context, text, trace)) return false;
  for (const CARSparaInfo& entry : trace)
    for (const CString& name : names)
      if (entry.texts[kTraceExpression].CompareNoCase(name) == 0) return true;
  return false;
}

bool CellTextUsesAccounts(const CRepCalcContext& context, const std::vector<int>& accounts, const CString& text) {
  std::vector<CARSparaInfo> trace;
  if (!CalcTraceText(context, text, trace)) return false;
  for (const CARSparaInfo& entry : trace) {
    if (!entry.accounts) continue;
    for (const CARSparaKontoInfo& traced : *entry.accounts)
      for (int account : accounts)
        if (traced.account == account) return true;
  }
  return false;
}

CString CRepTabell::FormatCellValue(const CString& input, int col, int row, bool converted) const {
  const int kind = GetCellKind(col, row);
  if (CalcIsTextKind(kind)) return input;
  CString text = EvaluateExpressionText(input);
  if (kind == kRepKindNotRef) {
    if (text.IsEmpty()) return text;
    CRepVisitorGetNotSiffra notes(text);
    notes.VisitCtrl(GetReportCtrl());
    return notes.result;
  }
  CNum6 value;
  if (text.IsEmpty() || !CalcParse(text, value)) return text;
  if (value.GetRaw() == 0) return text.CompareNoCase("0") == 0 ? GetReportZeroBalanceText() : CString("0");
  switch (kind) {
    case kRepKindTal:
    case kRepKindTalSumma: return value.GetText(3, 1, 1);
    case kRepKindBelopp:
    case kRepKindBeloppSumma: {
      CNum0 whole;
      if (converted) whole.AssignRounded(value, false, 0);
      else ConvertToAmountUnit(value, whole);
      return CalcRoundedText(whole, 0);
    }
    case kRepKindTal0:
    case kRepKindTal1:
    case kRepKindTal2: return CalcRoundedText(value, CalcTotalDecimals(kind));
    default: return text;
  }
}

bool CRepTabell::SumColumn(const CRepCalcContext& context, int col, int fromRow, int toRow, CString& total,
                           CString& difference) const {
  CCalcSums sums;
  for (int c = fromRow; c < toRow; ++c) {
    const CRepTabellRad* rad = GetRad(c);
    const CRepTabellCell* cell = rad ? rad->GetCell(col) : nullptr;
    if (!cell || rad->notInSum == 1) continue;
    const CString text = CalcTrimmed(cell->text);
    if (text.IsEmpty() || CalcIsSumMarker(text)) continue;
    // A row sum counts with the value it shows; its marker is no amount.
    sums.AddCell(context, *cell, GetCellKind(col, c), CalcIsMarker(text, "#RADSUM#"), CalcIsSubtractedRow(*rad));
  }
  const int kind = toRow > fromRow ? GetCellKind(col, toRow - 1) : GetKolKind(col);
  return sums.Finish(kind, total, difference);
}

bool CRepTabell::SumRow(const CRepCalcContext& context, int row, CString& total, CString& difference) const {
  CCalcSums sums;
  const CRepTabellRad* rad = GetRad(row);
  const int count = rad ? rad->GetCellCount() : 0;
  for (int i = 1; i < count; ++i) {
    const CRepTabellCell* cell = rad->GetCell(i);
    const CString text = CalcTrimmed(cell->text);
    if (text.IsEmpty() || CalcIsMarker(text, "#RADSUM#")) continue;
    // A sum in the row counts with the value it shows.
    sums.AddCell(context, *cell, GetCellKind(i, row), CalcIsSumMarker(text), false);
  }
  return sums.Finish(count > 0 ? GetCellKind(count - 1, row) : GetKolKind(0), total, difference);
}

CRepTabellCell* CRepTabell::FindRoundingCell(const CRepCalcContext& context, int col, int row) const {
  // First a cell marked for it, up to the previous sum; then the nearest cell above whose value is not zero.
  for (int j = row - 1; j >= 0; --j) {
    CRepTabellCell* cell = GetCell(col, j);
    if (!cell) return nullptr;
    if (CalcTrimmed(cell->text).IsEmpty()) continue;
    if (CalcIsSumMarker(cell->text)) break;
    if (cell->roundingCell > 0) return cell;
  }
  for (int j = row - 1; j >= 0; --j) {
    CRepTabellCell* cell = GetCell(col, j);
    if (!cell || CalcIsSumMarker(cell->text)) return nullptr;
    if (CalcTrimmed(cell->text).IsEmpty()) continue;
    CString expanded = cell->text;
    ExpandFields(context, expanded, false);
    if (!expanded.IsEmpty() && expanded != "0") return cell;
  }
  return nullptr;
}

void CRepTabell::Calculate(const CRepCalcContext& context) {
  int section = 0;
  for (int r = 0; r < GetRadCount(); ++r) {
    CRepTabellRad* rad = GetRad(r);
    if (rad->newSum == 1) section = r;
    for (int i = 0; i < GetKolCount(); ++i) {
      CRepTabellCell* cell = rad->GetCell(i);
      if (!cell) continue;
      CString t = CalcTrimmed(cell->text);
      CString difference;
      bool converted = true;
      if (t.IsEmpty()) {
        cell->value.Empty();
        continue;
      }
      if (CalcIsMarker(t, "#SUM#")) {
        SumColumn(context, i, section, r, t, difference);
      } else if (CalcIsMarker(t, "#RADSUM#")) {
        CString rowDifference;
        SumRow(context, r, t, rowDifference);
      } else if (CalcIsMarker(t, "#DELSUM#")) {
        int j = r - 1;
        while (j >= 0 && j >= section && !CalcIsSumMarker(GetCellText(i, j))) --j;
        SumColumn(context, i, j + 1, r, t, difference);
      } else {
        if (CalcIsAmountKind(GetCellKind(i, r))) t = CalcExpandExact(context, t);
        else ExpandFields(context, t, false);
        converted = false;
      }
      t = FormatCellValue(t, i, r, converted);
      if (difference.IsEmpty()) {
        cell->value = t;
        continue;
      }
      CNum6 d;
      CalcParse(difference, d);
      if (CRepTabellCell* holder = FindRoundingCell(context, i, r)) {
        CNum6 v;
        CalcParse(EvaluateExpressionText(holder->value), v);
        CNum::Add(v, d, v);
        holder->value = FormatCellValue(v.GetText(3, 1, 1), i, r, true);
        cell->value = t;
      } else {
        CNum6 v;
        CalcParse(EvaluateExpressionText(t), v);
        CNum::Subtract(v, d, v);
        cell->value = FormatCellValue(v.GetText(3, 1, 1), i, r, true);
      }
    }
  }
}

bool CRepTabell::UsesFields(const CRepCalcContext& context, const std::vector<CString>& names) const {
  for (int row = 0; row < GetRadCount(); ++row)
    for (int col = 0; col < rads[size_t(row)]->GetCellCount(); ++col)
      if (CellTextUsesFields(context, names, GetCellText(col, row))) return true;
  return false;
}

bool CRepTabell::UsesAccounts(const CRepCalcContext& context, const std::vector<int>& accounts) const {
  for (int row = 0; row < GetRadCount(); ++row)
    for (int col = 0; col < rads[size_t(row)]->GetCellCount(); ++col)
      if (CellTextUsesAccounts(context, accounts, GetCellText(col, row))) return true;
  return false;
}
