/*
 * Turns builder calls into text of the report language, appended in the order the calls arrive,
 * except that a help text may be held back. A construct goes out as its keyword, its fixed strings
 * and then its attributes, which are skipped when unset; quoting and escaping happen inside
 * WriteString and WriteText. Two pairs of fields carry state between calls: one delays a row's
 * line end until its cells are written, the other keeps a help text until a body text can take it.
 * AddCell therefore belongs directly after its AddRow.
 */
#include "closing/report/model/repsaver.h"

namespace {

const char kSaverLineEnd[] = "\r\n";

// Doubles each run of backslashes before a quote or at the end, and escapes the quote: the reader halves such runs.
std::string SaverEscapeString(const std::string& value) {
  std::string out;
  out.reserve(value.size() + 8);
  size_t run = 0;
  for (char c : value) {
    if (c == '\\') {
      ++run;
      continue;
    }
    out.append(c == '"' ? run * 2 : run, '\\');
    run = 0;
    if (c == '"') out += '\\';
    out += c;
  }
  out.append(run * 2, '\\');
  return out;
}

// An end marker inside the text gets a backslash before it, which the reader keeps as text; a text ending in a
// backslash gets a blank, which the reader trims, so that the backslash does not escape the real end marker.
std::string SaverEscapeText(const std::string& text, const std::string& marker) {
  std::string out;
  size_t from = 0;
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
    out.append(text, from, at - from);
    out += '\\';
    // The next copy starts at the marker itself, not after it, so the marker's own characters
    // follow the added backslash; the search goes on one character later and so does not find the
    // same marker again.
    from = at;
  }
  out.append(text, from, std::string::npos);
  if (!out.empty() && out.back() == '\\') out += ' ';
  return out;
}

}  // namespace

void CReportSaver::NewLines(int n) {
  for (int i = 0; i < n; ++i) out_ += kSaverLineEnd;
}

void CReportSaver::WriteKeyword(int id, bool endOfLine) {
  // Pays the line end that AddRow left owing. Keywords inside a cell must not trigger it, or the
  // row would break in the middle of its cells.
  if (lineBreakPending_ && !insideCell_) {
    out_ += kSaverLineEnd;
    lineBreakPending_ = false;
  }
  out_ += '\\';
  out_ += words_.Spelling(id).str();
  out_ += endOfLine ? kSaverLineEnd : " ";
}

void CReportSaver::WriteString(const CString& value, bool endOfLine) {
  out_ += '"';
  out_ += SaverEscapeString(value.str());
  out_ += '"';
  out_ += endOfLine ? kSaverLineEnd : " ";
}

void CReportSaver::WriteText(int id, const CString& text) {
  WriteKeyword(id, true);
  // Built once and used both for escaping and for closing, so that what is escaped in the text is
  // exactly what ends it. It is appended directly because WriteKeyword would add a blank or line
  // end of its own.
  const std::string marker = "\\" + words_.Spelling(kRepTextSlut).str();
  out_ += SaverEscapeText(text.str(), marker);
  out_ += marker;
  out_ += kSaverLineEnd;
}

void CReportSaver::WriteNumberAttr(int id, int n) {
  // -1 stands for unset and writes nothing; 0 is a value and is written as "0".
  if (n == -1) return;
  WriteKeyword(id, false);
  CString number;
  number.Format("%d", n);
  WriteString(number, false);
}

void CReportSaver::WriteFlagAttr(int id, int v) {
  // Values other than 1, such as 0 or -1, leave no trace in the file.
  if (v == 1) WriteKeyword(id, false);
}

void CReportSaver::WriteYesNoAttr(int id, int v) {
  // Three states: -1 is left out, 0 becomes "Nej" and other values become "Ja", so an explicit no
  // stays distinct from unset.
  if (v == -1) return;
  WriteKeyword(id, false);
  WriteString(v ? "Ja" : "Nej", false);
}

void CReportSaver::WriteStringAttr(int id, const CString& s) {
  if (s.IsEmpty()) return;
  WriteKeyword(id, false);
  WriteString(s, false);
}

// AddRow passes false for underline, so a row line carries no underline keyword whatever its
// format holds.
void CReportSaver::WriteFormat(const CRepTextFormat& format, bool underline) {
  WriteStringAttr(kRepTypsnitt, format.fontName);
  WriteNumberAttr(kRepStorlek, format.fontSize);
  WriteYesNoAttr(kRepFet, format.bold);
  WriteYesNoAttr(kRepKursiv, format.italic);
  if (underline) WriteFlagAttr(kRepUnderstruken, format.underline);
  WriteStringAttr(kRepTTextPlacering, format.textPlacement);
}

void CReportSaver::SetFormatVersion(const CString& version) {
  WriteKeyword(kRepFormatVersion, false);
  WriteString(version, true);
}

void CReportSaver::SetFileKind(int kind, const CString& customerNo, const CString& closingName) {
  if (kind == kRepTemplateFile) {
    WriteKeyword(kRepMallFil, true);
  } else if (kind == kRepDataFile) {
    // The customer number and closing name go out for a data file only; a template ignores them,
    // and another kind writes nothing at all.
    WriteKeyword(kRepDataFil, false);
    WriteString(customerNo, false);
    WriteString(closingName, true);
  }
}

void CReportSaver::SetK2Report() {
  NewLines(1);
  WriteKeyword(kRepK2Fjolmar, true);
}

void CReportSaver::SetFooter(const CString& text) {
  NewLines(1);
  WriteText(kRepSidFot, text);
}

void CReportSaver::SetPageHeader(const CString& text) {
  NewLines(1);
  WriteText(kRepSidRubrik, text);
}

// The reader takes contents headings only at the end of a cover-page block, so they go in one with an empty label.
void CReportSaver::SetContentsHeadings(const CString& left, const CString& right) {
  NewLines(1);
  WriteKeyword(kRepForsida, false);
  WriteString(CString(), false);
  WriteKeyword(kRepInhText, false);
  WriteString(left, false);
  WriteString(right, true);
}

void CReportSaver::AddHeading(const CRepHeadingValues& heading) {
  helpTextNow_ = true;
  // A help text still held from an earlier construct is dropped here; otherwise the next body
  // text, which belongs to this heading, would take it.
  heldHelpText_.Empty();
  // These line ends come before a row's pending one: a level 1 heading right after a table gets
  // three here and a fourth from WriteKeyword.
  NewLines(heading.level == 1 ? 3 : 2);
  static const int kLevels[] = {kRepRub1, kRepRub2, kRepRub3, kRepRub4};
  // Levels 1 to 4 index the array as 0 to 3; anything outside that range, not just 5, is written
  // as the fifth level.
  WriteKeyword(heading.level >= 1 && heading.level <= 4 ? kLevels[heading.level - 1] : kRepRub5, false);
  WriteString(heading.caption, false);
  CString title = heading.title;
  // Puts a title of several lines on one line: A, CR LF, B becomes A\nB with a literal backslash
  // and n. SaverEscapeString leaves that backslash single, since an n follows it and not a quote
  // or the end.
  title.Replace("\r\n", "\\n");
  WriteString(title, false);
  if (heading.isNote) {
    WriteKeyword(kRepNotDef, false);
    WriteString(heading.noteList, false);
  }
  WriteFormat(heading, true);
  WriteFlagAttr(kRepFF, heading.pageBreak);
  if (heading.level == 1) {
    WriteYesNoAttr(kRepVisaSidHuvud, heading.showPageHeader);
    WriteYesNoAttr(kRepVisaSidNum, heading.showPageNumber);
    WriteYesNoAttr(kRepPaborjaSidNum, heading.restartPageNumbering);
  }
  WriteStringAttr(kRepDocId, heading.docId);
  WriteNumberAttr(kRepKopplingAltIx, heading.mappingAltIndex);
  WriteYesNoAttr(kRepKopplingRadNiva, heading.mappingRowLevel);
  WriteNumberAttr(kRepStatus, heading.status);
  // Obligatory wins: when it is 1, the default flag is not written even if it is set.
  if (heading.k2Obligatory == 1) WriteKeyword(kRepK2Oblig, false);
  else WriteFlagAttr(kRepK2Default, heading.k2Default);
  WriteFlagAttr(kRepK2Locked, heading.k2Locked);
  // The two strings are told apart by position, so when one of them is set the other is written
  // too, as an empty string.
  if (!heading.k2Name.IsEmpty() || !heading.k2Title.IsEmpty()) {
    WriteKeyword(kRepK2Rub, false);
    WriteString(heading.k2Name, false);
    WriteString(heading.k2Title, false);
  }
  NewLines(1);
}

void CReportSaver::AddAlternative(const CRepAltValues& alt) {
  helpTextNow_ = true;
  heldHelpText_.Empty();
  NewLines(1);
  WriteKeyword(alt.starred ? kRepAltStar : kRepAlt, false);
  WriteString(alt.caption, false);
  WriteFlagAttr(kRepXbrlAlt, alt.xbrlAlt);
  WriteFlagAttr(kRepXbrlNoExport, alt.xbrlNoExport);
  WriteFlagAttr(kRepK2Alt, alt.k2Alt);
  WriteFlagAttr(kRepK2NoDefault, alt.k2NoDefault);
  WriteFlagAttr(kRepK2Only, alt.k2Only);
  WriteFlagAttr(kRepInaktiv, alt.inactive);
  WriteNumberAttr(kRepVersionAlt, alt.versionAlt);
  NewLines(1);
}

void CReportSaver::SetHelpText(const CString& text) {
  if (text.IsEmpty()) return;
  if (!helpTextNow_) {
    // A later help text replaces one already held; an empty one returned above and leaves the held
    // text alone.
    heldHelpText_ = text;
    return;
  }
  WriteText(kRepHjalpText, text);
}

void CReportSaver::AddBodyText(const CRepTextValues& text) {
  // The attributes follow the text's end marker, and a held help text comes after them, at the end
  // of the construct.
  WriteText(kRepBrodText, text.text);
  WriteStringAttr(kRepTypsnitt, text.fontName);
  WriteStringAttr(kRepXbrlTax, text.xbrlTax);
  WriteFlagAttr(kRepXbrlInstant, text.xbrlInstant);
  WriteNumberAttr(kRepStorlek, text.fontSize);
  WriteYesNoAttr(kRepFet, text.bold);
  WriteYesNoAttr(kRepKursiv, text.italic);
  WriteFlagAttr(kRepUnderstruken, text.underline);
  WriteStringAttr(kRepTTextPlacering, text.textPlacement);
  helpTextNow_ = false;
  if (!heldHelpText_.IsEmpty()) WriteText(kRepHjalpText, heldHelpText_);
  // Emptied once written, so that the following body text does not repeat it.
  heldHelpText_.Empty();
}

void CReportSaver::AddTable(int lines, const CString& tuple, const CString& period) {
  // With lines the keyword ends its line; without them the line stays open for the no-lines
  // keyword, which ends it instead.
  WriteKeyword(kRepTabell, lines != 0);
  if (lines == 0) WriteKeyword(kRepIngenLinje, true);
  WriteStringAttr(kRepXbrlTuple, tuple);
  WriteStringAttr(kRepXbrlPeriod, period);
  helpTextNow_ = false;
}

void CReportSaver::AddColumn(const CRepColumnValues& column) {
  WriteKeyword(kRepKolumn, false);
  // A column of a kind the language has no word for is written as a text column rather than as a file the reader
  // refuses.
  const CRepKeyword* kind = words_.FindColumnKind(column.kind);
  WriteKeyword(kind ? kind->id : kRepText, false);
  WriteString(RepToLineMarker(column.heading), true);
  WriteFormat(column, true);
  // A width of 0 counts as unset here, and -1 is dropped by WriteNumberAttr, so neither reaches
  // the file.
  if (column.width != 0) WriteNumberAttr(kRepKKolumnBredd, column.width);
  WriteStringAttr(kRepXbrlTax, column.xbrlTax);
  WriteFlagAttr(kRepXbrlInstant, column.xbrlInstant);
  WriteFlagAttr(kRepXbrlAndelar, column.xbrlAndelar);
  WriteFlagAttr(kRepXbrlProcent, column.xbrlProcent);
  WriteFlagAttr(kRepXbrlCredit, column.xbrlCredit);
  WriteStringAttr(kRepXbrlKolumnElementName, column.xbrlElementName);
  // A null result means the year type has no letters, and the attribute is left out.
  if (const char* letters = RepLettersOfYearType(column.yearType)) {
    WriteKeyword(kRepArInfo, false);
    WriteString(letters, false);
  }
  NewLines(1);
}

void CReportSaver::AddRow(const CRepRowValues& row) {
  WriteKeyword(kRepRad, false);
  WriteFormat(row, false);
  WriteNumberAttr(kRepRRadAvstand, row.rowSpacing);
  WriteFlagAttr(kRepIngarEjISumma, row.notInSum);
  WriteFlagAttr(kRepDelRubrik, row.subHeading);
  WriteFlagAttr(kRepNySumma, row.newSum);
  WriteStringAttr(kRepKopplingsRef, row.mappingRef);
  WriteStringAttr(kRepXbrlTax, row.xbrlTax);
  WriteFlagAttr(kRepXbrlInstant, row.xbrlInstant);
  WriteFlagAttr(kRepXbrlCredit, row.xbrlCredit);
  WriteFlagAttr(kRepXbrlTeckenVand, row.xbrlSignReversed);
  WriteFlagAttr(kRepXbrlIngaende, row.xbrlOpening);
  WriteFlagAttr(kRepXbrlText, row.xbrlText);
  WriteFlagAttr(kRepXbrlProcent, row.xbrlProcent);
  WriteFlagAttr(kRepXbrlAndelar, row.xbrlAndelar);
  WriteFlagAttr(kRepK2RowsLocked, row.k2RowsLocked);
  // The line end is owed, not written: the cells append to this line, and the first keyword
  // outside a cell writes it before itself.
  lineBreakPending_ = true;
}

void CReportSaver::AddCell(const CRepCellValues& cell) {
  // Keeps this cell's attribute keywords on the row's line. It must be cleared on the way out, or
  // the next row would continue on the same line.
  insideCell_ = true;
  WriteString(RepToLineMarker(cell.text), false);
  WriteFormat(cell, true);
  WriteFlagAttr(kRepStamAvNot, cell.reconcileNote);
  WriteFlagAttr(kRepFgStamAvNot, cell.reconcileNotePrev);
  WriteFlagAttr(kRepCellAvrundDiff, cell.roundingCell);
  WriteStringAttr(kRepKopplingsRadRef, cell.mappingRowRef);
  // A cell kind without a word is simply omitted, with no fallback to text as AddColumn has.
  if (const CRepKeyword* kind = words_.FindColumnKind(cell.kind)) WriteKeyword(kind->id, false);
  insideCell_ = false;
}

void CReportSaver::AddField(const CString& key, const CString& value) {
  WriteKeyword(kRepFaltDef, false);
  WriteString(key, false);
  WriteString(value, true);
}
