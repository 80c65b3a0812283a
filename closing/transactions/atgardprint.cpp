/*
 * Prints one action list and its note. Print puts out the column headings, gives each index to
 * PrintRow, which drops the rows the selection leaves out, and ends with the text from GetNote.
 * OnNewPageEx supplies the title and the rule at the top of a page. The kind set at construction
 * picks the title, the note heading and the source of the note.
 */
#include "closing/transactions/atgardprint.h"

#include "closing/document/data/basebokfdata.h"
#include "closing/statements/statementheading.h"
#include "closing/transactions/atgardhanterare.h"
#include "closing/transactions/atgardpost.h"
#include "framework/print/printcolumns.h"

namespace {

const char* AtgardPrintTitle(int kind) {
  switch (kind) {
    case CResAtgardsPrint::kAnnualReport: return "Åtgärder årsredovisning, Reko";
    case CResAtgardsPrint::kAppendixRows: return "Åtgärder balans- och resultatkonton, Reko";
    default: return "Generella åtgärder, Reko";
  }
}

const char* AtgardPrintNoteHeading(int kind) {
  switch (kind) {
    case CResAtgardsPrint::kAnnualReport: return "Notering till åtgärder årsredovisning, Reko";
    case CResAtgardsPrint::kAppendixRows: return "Notering till hela balans-/resultatposten";
    default: return "Notering till generella åtgärder, Reko";
  }
}

// A date that is not valid gives an empty text, so a done row then shows "Klar" and the signature
// alone.
CString AtgardPrintDate(const CPDate& date) { return date.IsValid() ? date.GetText(2, '-') : CString(); }

}  // namespace

// The kind is not checked here. An unknown one gets the general title, note heading and note,
// since each choice on kind_ ends in the general case.
CResAtgardsPrint::CResAtgardsPrint(int selection, const CAtgardLista& list, int kind)
    : selection_(selection >= kAll && selection <= kDone ? selection : kAll), list_(list), kind_(kind) {}

int CResAtgardsPrint::OnNewPageEx(uint32_t, int pageIndex) {
  // Without a closing the page header and its title are left out, but the feeds and the rule below
  // are still made.
  if (CBaseBokfData* closing = GetClosingData())
    closing->PrintPageHeader(false, *this, AtgardPrintTitle(kind_), pageIndex, 0);
  LineFeed(100);
  LineFeed(100);
  DrawRule(0, 100, 0, 0);
  LineFeed(50);
  return 1;
}

int CResAtgardsPrint::Print(uint32_t) {
  const CStatementFonts fonts = GetStatementFonts();
  BeginBlock(0);
  SetFont(fonts.tableFace, 32, fonts.tableSize, true, false, false);
  PrintValue(0, "Kontroller", 0);
  PrintValue(40, "Status", 0);
  PrintValue(60, "Kommentar", 0);
  PrintValue(80, "Hänvisning", 0);
  LineFeed(100);
  DrawRule(0, 100, 0, 0);
  for (int index = 0; index < list_.GetCount(); ++index) PrintRow(index);
  const CString note = GetNote();
  if (!note.IsEmpty()) {
    LineFeed(100);
    SetFont(fonts.tableFace, 32, fonts.tableSize, true, false, false);
    PrintValue(0, AtgardPrintNoteHeading(kind_), 0);
    LineFeed(100);
    SetFont(fonts.tableFace, 32, fonts.tableSize, false, false, false);
    PrintText(note, "Arial", 10, 0, 100, false, false, false);
  }
  return 1;
}

// A text given by SetNote counts for appendix rows only. For the other kinds a missing closing
// gives an empty note, and Print then leaves out the note heading too.
CString CResAtgardsPrint::GetNote() const {
  if (kind_ == kAppendixRows) return note_;
  const CBaseBokfData* closing = GetClosingData();
  if (!closing) return CString();
  return kind_ == kAnnualReport ? closing->actionCommentText2.GetString() : closing->actionCommentText.GetString();
}

void CResAtgardsPrint::PrintRow(int index) {
  const CAtgardPost* row = list_.GetAt(index);
  if (!row) return;
  const bool done = row->Klar == 1;
  // A Klar other than 1 counts as not done. kAll passes both tests.
  if ((selection_ == kNotDone && done) || (selection_ == kDone && !done)) return;
  const CStatementFonts fonts = GetStatementFonts();
  LineFeed(10);
  // The check in the regular face, what was said of it in italics.
  const auto regular = [&] { SetFont(fonts.tableFace, 32, fonts.tableSize, false, false, false); };
  const auto italic = [&] { SetFont(fonts.tableFace, 32, fonts.tableSize, false, true, false); };
  // The columns begin at 0, 40, 60 and 80, where Print puts their headings, so the two places must
  // change together.
  CPrintColumnRow line(*this);
  line.Left(row->Kontroll, 0, 39, regular);
  if (done) line.Left("Klar " + row->Signatur + " " + AtgardPrintDate(row->Datum), 40, 59, italic);
  if (!row->Kommentar.IsEmpty()) line.Left(row->Kommentar, 60, 79, italic);
  if (!row->Hanvisning.IsEmpty()) line.Left(row->Hanvisning, 80, 100, italic);
  line.Print();
  regular();
  LineFeed(100);
  LineFeed(50);
  DrawRule(0, 100, 0, 0);
}
