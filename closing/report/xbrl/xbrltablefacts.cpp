#include "closing/report/xbrl/xbrltablefacts.h"

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "closing/document/data/basebokfdata.h"
#include "closing/report/model/arfieldman.h"
#include "closing/report/model/boardsigners.h"
#include "closing/report/model/replangdb.h"
#include "closing/report/model/reporttable.h"
#include "closing/report/model/reptablecalc.h"
#include "closing/report/xbrl/xbrlfacts.h"
#include "closing/settings/styrelsekontakt.h"
#include "framework/values/format.h"
#include "framework/values/num.h"
#include "framework/values/numtext.h"
#include "framework/values/xmlwriter.h"

namespace {

bool TableIsTextKind(int kind) { return kind == kRepKindText || kind == kRepKindTalText; }
bool TableIsAmountKind(int kind) { return kind == kRepKindBelopp || kind == kRepKindBeloppSumma; }

bool TableContainsNoCase(const CString& text, const char* part) {
  CString lower = text;
  lower.MakeLower();
  CString sought = part;
  sought.MakeLower();
  return lower.Find(sought) >= 0;
}

CString TableContext(bool instant, int year) { return Format(instant ? "UB%d" : "RES%d", year); }

// The "#"-separated parts of a text; an empty text gives none.
std::vector<CString> TableTokens(const CString& text, char separator) {
  std::vector<CString> tokens;
  if (text.IsEmpty()) return tokens;
  std::string part;
  for (char ch : text.str()) {
    if (ch == separator) {
      tokens.emplace_back(part.c_str());
      part.clear();
    } else {
      part += ch;
    }
  }
  tokens.emplace_back(part.c_str());
  return tokens;
}

// A row's XBRL marks with a column's own in their place, for tuples whose columns carry the elements.
CRepRowValues TableColumnFlags(const CRepTabellRad& row, const CRepTabellKol& column) {
  CRepRowValues flags = row;
  flags.xbrlInstant = column.xbrlInstant;
  flags.xbrlAndelar = column.xbrlAndelar;
  flags.xbrlProcent = column.xbrlProcent;
  return flags;
}

// The elements that count (persons), filed in the count unit, not in the currency.
bool IsCountElement(const CString& element) {
  static const char* const kCountElements[] = {"MedelantaletAnstallda"};
  const CString name = element.Mid(element.Find(':') + 1);
  for (const char* count : kCountElements)
    if (name.CompareNoCase(count) == 0) return true;
  return false;
}

// The balance-sheet elements of equity: in the table of changes in equity they give the balances at the start
// and at the end of the year, instants like every balance (the taxonomy's period type of each).
bool IsEquityBalanceElement(const CString& element) {
  static const char* const kEquityBalances[] = {
      "EgetKapital",  "BundetEgetKapital", "FrittEgetKapital", "Aktiekapital",      "Reservfond",
      "Uppskrivningsfond", "Overkursfond", "BalanseratResultat", "AretsResultatEgetKapital"};
  const CString name = element.Mid(element.Find(':') + 1);
  for (const char* balance : kEquityBalances)
    if (name.CompareNoCase(balance) == 0) return true;
  return false;
}

constexpr const char* kSignatureNoDeviation = "RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformning";

}  // namespace

// A change in equity filed as a dividend. The taxonomy files a dividend as the positive amount paid out, which
// lowers equity (its example instances file theirs so); the template's token negates the printed change.
bool IsEquityDividendElement(const CString& element) {
  const CString name = element.Mid(element.Find(':') + 1);
  return name.Find("ForandringEgetKapital") == 0 && name.Right(9).CompareNoCase("Utdelning") == 0;
}

int XbrlYearOffset(const CString& yearType) {
  static const char* const kYearTypes[] = {"Aktuellt", "Föregående", "FFöregående",
                                           "FFFöregående", "FFFFöregående"};
  for (int i = 0; i < 5; ++i)
    if (yearType.CompareNoCase(kYearTypes[i]) == 0) return -i;
  return 0;
}

// What one number cell gives: its value text, decimals, unit and year.
struct CXbrlTableFacts::NumberFact {
  CNum6 number;
  CString value;
  CString decimals = "INF";
  CString unit = "valuta";
  int year = 0;
};

CXbrlTableFacts::CXbrlTableFacts(CRepTabell& table, CPXMLWriter& writer, CXbrlWrittenFacts& written,
                                 uint8_t auditMode, const CRepCalcContext& context, CReportRub* rub)
    : table_(table),
      writer_(writer),
      written_(written),
      auditMode_(auditMode),
      prefix_(XbrlPrefix(auditMode)),
      savedGrouping_(GetThousandSeparator()) {
  // Values without grouping read back as numbers whatever the user's setting.
  SetThousandSeparator(0);
  CalculateAsShown(context, rub, table_);
}

CXbrlTableFacts::~CXbrlTableFacts() { SetThousandSeparator(savedGrouping_); }

bool CXbrlTableFacts::HasPreviousYear() const {
  const CBaseBokfData* closing = GetClosingData();
  return closing && closing->prevFiscalYearStart.HasValue() && closing->prevFiscalYearEnd.HasValue();
}

bool CXbrlTableFacts::RadHasValues(const CRepTabellRad& row) const {
  for (int c = 1; c < row.GetCellCount(); ++c)
    if (!row.GetCell(c)->text.IsEmpty()) return true;
  return false;
}

CString CXbrlTableFacts::FormatXbrlNumber(const CString& text, int col, char decimalChar, char groupChar) const {
  CNum6 number;
  if (!number.SetText(text, '.', 0) || !number.HasValue()) return "0";
  int decimals = -1;
  switch (table_.GetKolKind(col)) {
    case kRepKindBelopp:
    case kRepKindBeloppSumma:
    case kRepKindTal0: decimals = 0; break;
    case kRepKindTal1: decimals = 1; break;
    case kRepKindTal2: decimals = 2; break;
    default: break;
  }
  if (decimals < 0) return number.GetText(kStyleTrimmed, decimalChar, groupChar);
  CNum6 rounded;
  rounded.AssignRounded(number, false, decimals);
  CString out = rounded.GetText(kStylePlain, decimalChar, groupChar);
  // All six decimals are printed by the plain style: keep only those the kind rounds to.
  const int point = out.Find(decimalChar);
  if (point >= 0) out = decimals == 0 ? out.Left(point) : out.Left(point + 1 + decimals);
  return out;
}

// A number cell's fact under the common rules; false when the cell gives none.
bool CXbrlTableFacts::ReadNumberFact(const CRepRowValues& row, int col, int rowIndex, int year, bool negate,
                                     NumberFact& fact) const {
  const CRepTabellCell* cell = table_.GetCell(col, rowIndex);
  if (!cell || row.xbrlTax.IsEmpty()) return false;
  const int kind = table_.GetCellKind(col, rowIndex);
  CString shown = cell->value;
  if (row.xbrlProcent || kind == kRepKindBelopp) shown.Remove('%');
  CNum4 parsed;
  if (!parsed.SetText(shown, 1, GetThousandSeparator()) || !parsed.IsValid()) return false;
  // A zero gives a fact only where the user wrote "0"; an empty cell gives none.
  const bool nonZero = parsed.HasValue() && parsed.GetRaw() != 0;
  if (!nonZero && cell->text != "0") return false;
  CNum6 number = parsed.HasValue() ? CNum6(parsed) : CNum6(CNum(0));
  if (negate) CNum::NegateNum(number, number);
  fact.year = year;
  if (row.xbrlProcent) {
    CNum6 quotient;
    CNum::DivideNum(number, CNum(100), quotient, false);
    CNum4 share;
    share.AssignRounded(quotient, false, 4);
    fact.number = share;
    fact.unit = "procent";
    fact.value = share.GetText(kStyleTrimmed, '.', 0);
    return true;
  }
  if (row.xbrlAndelar) {
    fact.unit = "andelar";
  } else if (IsCountElement(row.xbrlTax)) {
    fact.unit = "antal";
  } else {
    const CBaseBokfData* closing = GetClosingData();
    if (closing && closing->amountUnit == kAmountUnitThousands && TableIsAmountKind(kind)) {
      fact.decimals = "-3";
      number.MultiplyInPlace(CNum(1000));
    }
  }
  fact.number = number;
  fact.value = FormatXbrlNumber(number.GetText(kStylePlain, '.', 0), col, '.', 0);
  return true;
}

bool CXbrlTableFacts::WriteNumberFact(const CString& element, const NumberFact& fact, bool instant) {
  const CString context = TableContext(instant, fact.year);
  if (!written_.IsPrefixDeclared(element) || !written_.IsContextDeclared(context) ||
      !written_.IsUnitDeclared(fact.unit))
    return false;
  if (duplicateCheck_) {
    // The start tag the fact would have in the annual report, sought in what is written; the audit report holds
    // no such prefix, so there every fact is written.
    CString tag = Format("se-gen-base:%s decimals='%s' contextRef='%s' unitRef='%s'>",
                         element.Mid(element.Find(':') + 1).c_str(), fact.decimals.c_str(), context.c_str(),
                         fact.unit.c_str());
    tag.MakeLower();
    CString document = writer_;
    document.MakeLower();
    if (document.Find(tag) >= 0) return false;
  }
  writer_.WriteElementWith3Attributes(element, "decimals", "contextRef", "unitRef", fact.decimals, context,
                                      fact.unit, fact.value);
  return true;
}

bool CXbrlTableFacts::WriteTextFact(const CString& element, const CString& context, const CString& value) {
  if (!written_.IsPrefixDeclared(element) || !written_.IsContextDeclared(context)) return false;
  writer_.WriteElementWithAttribute(element, "contextRef", context, value);
  return true;
}

void CXbrlTableFacts::WriteXbrlFacts() {
  duplicateCheck_ = true;
  for (int r = 0; r < table_.GetRadCount(); ++r) {
    const CRepTabellRad& row = *table_.GetRad(r);
    if (TableContainsNoCase(row.xbrlTax, "abstract")) continue;
    for (int c = 1; c < table_.GetKolCount(); ++c) WriteOrdinaryCell(row, c, r);
  }
  duplicateCheck_ = false;
}

void CXbrlTableFacts::WriteOrdinaryCell(const CRepTabellRad& row, int col, int rowIndex) {
  const int year = XbrlYearOffset(table_.GetKolYearType(col));
  if (year < 0 && !HasPreviousYear()) return;
  const CString element = XbrlElementName(prefix_, row.xbrlTax);
  const CString value = table_.GetCellValue(col, rowIndex);
  const bool noneRow =
      row.xbrlTax.CompareNoCase("StalldaSakerheter") == 0 || row.xbrlTax.CompareNoCase("Ansvarsforbindelser") == 0;
  if (noneRow && value.CompareNoCase("Inga") == 0) {
    WriteTextFact(element, TableContext(false, year), "Inga");
    return;
  }
  if (TableIsTextKind(table_.GetCellKind(col, rowIndex))) {
    if (!row.xbrlTax.IsEmpty() && !row.xbrlText) WriteTextFact(element, TableContext(row.xbrlInstant, year), value);
    return;
  }
  int factYear = year;
  NumberFact fact;
  if (ShiftOpeningYear(row, factYear) && ReadNumberFact(row, col, rowIndex, factYear, row.xbrlSignReversed, fact))
    WriteNumberFact(element, fact, row.xbrlInstant);
}

void CXbrlTableFacts::WriteXbrlCellFact(const CString& element, const CRepRowValues& row, int col, int rowIndex,
                                        bool previousYear, bool negate) {
  if (element.IsEmpty() || TableContainsNoCase(element, "abstract")) return;
  const int year = previousYear ? -1 : 0;
  const CString name = XbrlElementName(prefix_, element);
  if (TableIsTextKind(table_.GetCellKind(col, rowIndex))) {
    WriteTextFact(name, TableContext(row.xbrlInstant, year), table_.GetCellValue(col, rowIndex));
    return;
  }
  // The element of the fact is the one given, not the row's own.
  CRepRowValues named = row;
  named.xbrlTax = element;
  NumberFact fact;
  if (!ReadNumberFact(named, col, rowIndex, year, negate || row.xbrlSignReversed, fact)) return;
  // What is left of free equity's changes beside the kinds the accounts tell is filed as the dividend it is where
  // it takes from equity; a rise there (a fund dissolved into free equity) is no dividend, and is not filed as one.
  if (IsEquityDividendElement(element) && fact.number.HasValue() && fact.number.GetRaw() < 0) return;
  WriteNumberFact(name, fact, row.xbrlInstant);
}

void CXbrlTableFacts::WriteXbrlTupleFacts(bool equity) {
  if (equity)
    WriteXbrlEquityFacts();
  else if (table_.GetKolCount() > 0 && !table_.GetKol(0)->xbrlElementName.IsEmpty())
    WriteXbrlColumnTuples();
  else
    WriteXbrlRowTuples();
}

// Each row names one element a column, "#"-separated; "!" or nothing: no fact there, a leading "-" negates. A
// balance the balance sheet has filed already is not filed twice.
void CXbrlTableFacts::WriteXbrlEquityFacts() {
  duplicateCheck_ = true;
  for (int r = 0; r < table_.GetRadCount(); ++r) {
    const CRepTabellRad& row = *table_.GetRad(r);
    if (!RadHasValues(row)) continue;
    const std::vector<CString> tokens = TableTokens(row.xbrlTax, '#');
    for (int c = 0; c < table_.GetKolCount() && c < int(tokens.size()); ++c) {
      CString token = tokens[size_t(c)];
      if (token.IsEmpty() || token == "!") continue;
      const bool negate = token[0] == '-';
      if (negate) token = token.Mid(1);
      // The equity at the start (first row), at the year's turn (fourteenth) and at the end are instants, and so are
      // the total of equity and the balances of its parts wherever they stand; an opening row's at the end of the
      // year before.
      const bool opening = row.xbrlOpening != 0;
      const bool total = token.Mid(token.Find(':') + 1).CompareNoCase("ForandringEgetKapitalTotalt") == 0;
      const bool instant = opening || total || IsEquityBalanceElement(token) ||
                           (token.Find("ForandringEgetKapital") == 0 && (r == 0 || r == 13 || token.Find("Utgang") >= 0));
      const CRepTabellCell* cell = table_.GetCell(c, r);
      if (!cell || cell->text.IsEmpty()) continue;
      CRepRowValues flagged = row;
      flagged.xbrlInstant = instant ? 1 : 0;
      if (opening && !HasPreviousYear()) continue;
      WriteXbrlCellFact(token, flagged, c, r, opening, negate);
    }
  }
  duplicateCheck_ = false;
}

// A table of contingent liabilities without any gives no fact: the taxonomy has no element that says "Inga".
void CXbrlTableFacts::WriteXbrlColumnTuples() {
  const CString tuple = XbrlElementName(prefix_, table_.xbrlTuple);
  if (!written_.IsPrefixDeclared(tuple)) return;
  const bool contingent = table_.xbrlTuple.CompareNoCase("OvrigaAnsvarsforbindelserTuple") == 0;
  for (int r = 0; r < table_.GetRadCount(); ++r) {
    const CRepTabellRad& row = *table_.GetRad(r);
    if (!RadHasValues(row)) continue;
    if (contingent) {
      if (table_.GetCellText(0, r).IsEmpty()) continue;
      for (int c = 1; c < table_.GetKolCount(); ++c) {
        const bool previous = c != 1;
        // A tuple of a year the document has no context for would stay empty.
        if (previous && !HasPreviousYear()) continue;
        writer_.StartElement(tuple);
        writer_.EndStartTag();
        WriteXbrlCellFact(table_.GetKol(0)->xbrlElementName, TableColumnFlags(row, *table_.GetKol(0)), 0, r, previous,
                          false);
        WriteXbrlCellFact(table_.GetKol(c)->xbrlElementName, TableColumnFlags(row, *table_.GetKol(c)), c, r, previous,
                          false);
        writer_.EndElement(tuple);
      }
      continue;
    }
    writer_.StartElement(tuple);
    writer_.EndStartTag();
    for (int c = 0; c < table_.GetKolCount(); ++c) {
      if (table_.GetCellText(c, r).IsEmpty()) continue;
      WriteXbrlCellFact(table_.GetKol(c)->xbrlElementName, TableColumnFlags(row, *table_.GetKol(c)), c, r,
                        !XbrlPeriodIsThisYear(table_.xbrlPeriod), false);
    }
    writer_.EndElement(tuple);
  }
}

// The amounts the row tuples wrote, by year (this year, the years before), and the elements of the last text and
// amount, for the total instance of a table whose amount rows are all "Belopp" rows.
struct CXbrlTableFacts::RowTotals {
  CNum6 sum[2];
  bool has[2] = {false, false};
  bool allBelopp = true;
  CString textElement;
  bool textInstant = false;
  CString amountElement;
  bool amountInstant = false;
  CString decimals;
  CString unit;
};

// An opening balance is the closing balance of the year before.
bool CXbrlTableFacts::ShiftOpeningYear(const CRepRowValues& row, int& year) const {
  if (!row.xbrlOpening) return true;
  if (!HasPreviousYear()) return false;
  --year;
  return true;
}

bool CXbrlTableFacts::RowIsNamed(int rowIndex) const {
  const CString& name = table_.GetRad(rowIndex)->xbrlTax;
  return !name.IsEmpty() && !TableContainsNoCase(name, "abstract");
}

bool CXbrlTableFacts::RowCellHasValue(int col, int rowIndex) const {
  const CRepTabellCell* cell = table_.GetCell(col, rowIndex);
  if (!cell) return false;
  if (TableIsTextKind(table_.GetCellKind(col, rowIndex))) return col > 0 && !cell->value.IsEmpty();
  CNum4 number;
  if (!number.SetText(cell->value, 1, GetThousandSeparator()) || !number.IsValid()) return false;
  return (number.HasValue() && number.GetRaw() != 0) || cell->text == "0";
}

void CXbrlTableFacts::RowTupleYears(int first, int end, bool& current, bool& previous) const {
  current = previous = false;
  for (int r = first; r < end; ++r) {
    if (!RowIsNamed(r)) continue;
    for (int c = 0; c < table_.GetKolCount(); ++c) {
      const int year = XbrlYearOffset(table_.GetKolYearType(c));
      if (year == 0 && RowCellHasValue(c, r)) current = true;
      if (year == -1 && RowCellHasValue(c, r)) previous = true;
    }
  }
}

// An instance runs from a named row over the following ones until an element name repeats.
void CXbrlTableFacts::WriteXbrlRowTuples() {
  const CString tuple = XbrlElementName(prefix_, table_.xbrlTuple);
  if (!written_.IsPrefixDeclared(tuple)) return;
  RowTotals totals;
  const int count = table_.GetRadCount();
  int r = 0;
  while (r < count) {
    if (!RowIsNamed(r)) {
      ++r;
      continue;
    }
    const int first = r;
    std::set<std::string> names;
    for (; r < count; ++r) {
      if (!RowIsNamed(r)) continue;
      CString lower = table_.GetRad(r)->xbrlTax;
      lower.MakeLower();
      if (!names.insert(lower.str()).second) break;
    }
    bool current = false, previous = false;
    RowTupleYears(first, r, current, previous);
    if (current) WriteRowTupleInstance(tuple, first, r, false, totals);
    if (previous) WriteRowTupleInstance(tuple, first, r, true, totals);
  }
  WriteRowTupleTotals(tuple, totals);
}

void CXbrlTableFacts::WriteRowTupleInstance(const CString& tuple, int first, int end, bool previousPass,
                                            RowTotals& totals) {
  writer_.StartElement(tuple);
  writer_.EndStartTag();
  for (int r = first; r < end; ++r) {
    if (!RowIsNamed(r)) continue;
    const CRepTabellRad& row = *table_.GetRad(r);
    const CString element = XbrlElementName(prefix_, row.xbrlTax);
    for (int c = 0; c < table_.GetKolCount(); ++c) {
      const int year = XbrlYearOffset(table_.GetKolYearType(c));
      // The label column and the older years belong to both passes, this year and last year to their own.
      const bool bothPasses = c == 0 || year <= -2;
      if (!bothPasses && year != (previousPass ? -1 : 0)) continue;
      if (year <= -2 && !HasPreviousYear()) continue;
      if (TableIsTextKind(table_.GetCellKind(c, r))) {
        if (row.xbrlText ? c != 0 : c == 0) continue;
        if (WriteTextFact(element, TableContext(row.xbrlInstant, previousPass ? -1 : 0), table_.GetCellValue(c, r))) {
          totals.textElement = element;
          totals.textInstant = row.xbrlInstant != 0;
        }
        continue;
      }
      int factYear = year;
      NumberFact fact;
      if (!ShiftOpeningYear(row, factYear) || !ReadNumberFact(row, c, r, factYear, row.xbrlSignReversed, fact) ||
          !WriteNumberFact(element, fact, row.xbrlInstant))
        continue;
      const int slot = year == 0 ? 0 : 1;
      totals.sum[slot].AddInPlace(fact.number);
      totals.has[slot] = true;
      totals.amountElement = element;
      totals.amountInstant = row.xbrlInstant != 0;
      totals.decimals = fact.decimals;
      totals.unit = fact.unit;
      CString label = table_.GetCellValue(0, r);
      if (label.Trim().CompareNoCase("Belopp") != 0) totals.allBelopp = false;
    }
  }
  writer_.EndElement(tuple);
}

void CXbrlTableFacts::WriteRowTupleTotals(const CString& tuple, const RowTotals& totals) {
  if (!totals.allBelopp || totals.amountElement.IsEmpty()) return;
  for (int slot = 0; slot < 2; ++slot) {
    if (!totals.has[slot]) continue;
    const int year = slot == 0 ? 0 : -1;
    writer_.StartElement(tuple);
    writer_.EndStartTag();
    if (!totals.textElement.IsEmpty()) WriteTextFact(totals.textElement, TableContext(totals.textInstant, year), "");
    NumberFact fact;
    fact.year = year;
    fact.decimals = totals.decimals;
    fact.unit = totals.unit;
    fact.value = totals.sum[slot].GetText(kStyleTrimmed, '.', 0);
    WriteNumberFact(totals.amountElement, fact, totals.amountInstant);
    writer_.EndElement(tuple);
  }
}

// Rows of two cells, the element's name and its value; then the board's and the auditors' signatures from the
// closing's board contacts.
void CXbrlTableFacts::WriteXbrlSignatures(const CString& docId) {
  bool noDeviation = false;
  for (int r = 0; r < table_.GetRadCount(); ++r) {
    CString name = table_.GetCellText(0, r);
    name.Trim();
    const CString value = table_.GetCellValue(1, r);
    if (name.IsEmpty()) continue;
    if (name.CompareNoCase(kSignatureNoDeviation) == 0 && value.IsEmpty()) noDeviation = true;
    if (noDeviation && name.CompareNoCase(CString(kSignatureNoDeviation) + "Upplysning") == 0) continue;
    // A field not yet filled in is no fact: an empty date is no date, and the closing check names what is missing.
    if (value.IsEmpty()) continue;
    const CString prefix = name.CompareNoCase("ValtRevisionsbolagsnamn") == 0 ? CString("se-cd-base") : prefix_;
    WriteTextFact(XbrlElementName(prefix, name), "RES0", value);
  }
  WriteSignatureTuples(docId);
}

namespace {

// A contact's tab-separated texts.
std::vector<CString> SignatureFields(const CString& row) { return TableTokens(row, '\t'); }

CString SignatureField(const std::vector<CString>& fields, size_t i) { return i < fields.size() ? fields[i] : CString(); }

}  // namespace

// Everyone who signs the report as it prints their signatures: the board's members and the managing director, each
// with the titles printed under the name where they say more than that of a board member, who signs by default.
void CXbrlTableFacts::WriteBoardSignatureTuples(const CStyrelseKontaktArray& board) {
  const CString tuple = prefix_ + ":UnderskriftArsredovisningForetradareTuple";
  for (int i = 0; i < board.GetCount(); ++i) {
    const CStyrelseKontakt* signer = board.GetAt(i);
    CString titles;
    if (!signer || SignerTitles(*signer, titles) < 0) continue;
    writer_.StartElement(tuple);
    writer_.EndStartTag();
    WriteTextFact(prefix_ + ":UnderskriftArsredovisningForetradareTilltalsnamn", "RES0",
                  signer->GetFirstName().GetString());
    WriteTextFact(prefix_ + ":UnderskriftArsredovisningForetradareEfternamn", "RES0",
                  signer->GetLastName().GetString());
    if (titles != "styrelseledamot") {
      titles.SetAt(0, char(std::toupper(static_cast<unsigned char>(titles[0]))));
      WriteTextFact(prefix_ + ":UnderskriftArsredovisningForetradareForetradarroll", "RES0", titles);
    }
    writer_.EndElement(tuple);
  }
}

void CXbrlTableFacts::WriteSignatureTuples(const CString& docId) {
  const CStyrelseKontaktArray* board = GetArFieldSource().GetBoard();
  std::vector<CString> auditors;
  if (board) board->GetAuditorRows(auditors);
  // The principal auditor is named only among several, and only when the first one signs.
  const bool principal = auditors.size() >= 2 && SignatureField(SignatureFields(auditors[0]), 3) == "1";
  const bool auditReport = docId.CompareNoCase("s4307") == 0;
  const CString auditorTuple = auditReport ? "UnderskriftRevisionsberattelse" : "UnderskriftRevisorspateckning";
  if (!auditReport && board) WriteBoardSignatureTuples(*board);
  for (size_t i = 0; i < auditors.size(); ++i) {
    const std::vector<CString> fields = SignatureFields(auditors[i]);
    const CString tuple = prefix_ + ":" + auditorTuple + "Tuple";
    const CString element = prefix_ + ":" + auditorTuple + "Revisor";
    writer_.StartElement(tuple);
    writer_.EndStartTag();
    WriteTextFact(element + "Tilltalsnamn", "RES0", SignatureField(fields, 0));
    WriteTextFact(element + "Efternamn", "RES0", SignatureField(fields, 1));
    WriteTextFact(element + "Titel", "RES0", SignatureField(fields, 2));
    if (i == 0 && principal) WriteTextFact(element + "Huvudansvarig", "RES0", "1");
    writer_.EndElement(tuple);
  }
}
