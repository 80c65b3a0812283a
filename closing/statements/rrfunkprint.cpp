// The print of the income statement divided by function: a print of its own in kronor and report signs, or
// embedded in the annual report (report mode) in the report's unit with note numbers and the zero-balance text.
// Positions are per cent of the print width: labels at 0, note numbers at 60, this year ending at 81 and last year
// at 98, or this year alone at 98 without a previous year.

#include "closing/document/data/basebokfdata.h"
#include "closing/statements/rrfunkdata.h"
#include "closing/statements/statementheading.h"
#include "framework/print/lineprint.h"
#include "framework/shell/bokbaseapp.h"

namespace {

constexpr int kFunkThisYearColumn = 81;
constexpr int kFunkLastYearColumn = 98;
constexpr int kFunkNoteColumn = 60;
constexpr int kFunkLabelWidth = 59;
// An RTF label longer than this is cut in two at a blank.
constexpr int kFunkRtfLabelLength = 50;

bool FunkIsShown(const CNum2& amount) { return amount.HasValue() && amount.GetRaw() != 0; }

CNum2 FunkParseTotal(const CString& text) {
  CNum2 amount;
  if (!text.IsEmpty()) amount.SetText(text, 1, 1);
  return amount;
}

}  // namespace

int CRRFunkData::Print(uint32_t option) {
  Recalculate(int(option), true);
  PrintRows(int(option));
  return 1;
}

int CRRFunkData::OnNewPageEx(uint32_t option, int pageIndex) {
  if (CBaseBokfData* closing = GetClosingData())
    closing->PrintPageHeader(true, *this, option == 1 ? "Resultaträkning" : "Resultatrapport", pageIndex, 0);
  PrintPeriodHeading(int(option));
  return 1;
}

void CRRFunkData::PrintPeriodHeading(int flags) { PrintStatementPeriodHeading(*this, flags, false, CString()); }

// On paper a label that needs more than one line of the label box is printed wrapped in it, and the row's amounts
// stand half a line below its last line; in RTF a long label is split at its last blank within the first 50
// characters.
void CRRFunkData::PrintRowLabel(const CString& label, bool bold) {
  const bool rtfTable = InRtfMode() && GetProgramPrintSettings().rtfTable != 0;
  if (rtfTable && label.GetLength() > kFunkRtfLabelLength && label.FindOneOf("\r\n") < 0) {
    int blank = -1;
    for (int i = 0; i < kFunkRtfLabelLength; ++i)
      if (label[i] == ' ') blank = i;
    if (blank >= 0) {
      PrintValue(0, label.Left(blank), 1);
      PrintValue(0, label.Mid(blank + 1), 0);
      return;
    }
  }
  CLinePrint* lines = GetLinePrint();
  if (InRtfMode() || !lines) {
    PrintValue(0, label, 0);
    return;
  }
  const CStatementFonts fonts = GetStatementFonts();
  const int count = lines->CountWrappedLines(label, fonts.tableFace, fonts.tableSize, 0, kFunkLabelWidth, bold, false,
                                             false, 0);
  if (count < 2) {
    PrintValue(0, label, 0);
    return;
  }
  int x = 0, top = 0, page = 0;
  GetPrintPosition(&x, &top, &page);
  PrintText(label, fonts.tableFace, fonts.tableSize, 0, kFunkLabelWidth, bold, false, false);
  int below = 0, lastPage = 0;
  GetPrintPosition(&x, &below, &lastPage);
  // Back from below the label to its last line: a label broken by a page end is measured by the font's line.
  const int lineHeight = lastPage == page ? (below - top) / count : lines->LineHeight();
  SetPrintPosition(x, below - lineHeight, lastPage);
  LineFeed(50);
}

void CRRFunkData::PrintRows(int flags) {
  const bool report = (flags & kRrFunkReportMode) != 0;
  if (!report) BeginBlock(0);
  const CBaseBokfData* closing = GetClosingData();
  const bool single = !closing || closing->IsPreviousYearMissing();
  const CStatementFonts fonts = GetStatementFonts();
  SetFont(fonts.tableFace, 32, fonts.tableSize, false, false, false);
  const int thisColumn = single ? kFunkLastYearColumn : kFunkThisYearColumn;
  for (int pos = 0; pos < kCellCount; ++pos) {
    const CCellContent* cell = GetCell(pos);
    const CNum2 thisYear = FunkParseTotal(GetTotalText(pos, false));
    const CNum2 prevYear = FunkParseTotal(GetTotalText(pos, true));
    const bool sum = cell->IsSumRow();
    if (sum) {
      if (UsesTotalsEmphasis()) SetFont(fonts.tableFace, 32, fonts.tableSize, true, false, false);
      if (single) {
        PrintCellRtf(86, 98, 0);
      } else {
        PrintCellRtf(68, 81, 0);
        PrintCellRtf(85, 98, 0);
      }
      LineFeed(50);
    }
    if (!sum && !IsBlankRow(pos) && !FunkIsShown(thisYear) && !FunkIsShown(prevYear)) continue;
    SetFont(fonts.tableFace, 32, fonts.tableSize, sum, false, false);
    PrintRowLabel(GetCellText(pos, kRrFunkText, report), sum);
    if (report) {
      const CString notes = FormatNoteNumbers(GetStatementNoteNumbers(cell->rowId), true);
      if (!notes.IsEmpty()) {
        SetFont(fonts.tableFace, 32, fonts.tableSize, false, true, false);
        PrintRight(kFunkNoteColumn, notes, 0);
        SetFont(fonts.tableFace, 32, fonts.tableSize, false, false, false);
      }
    }
    if (sum) SetFont(fonts.tableFace, 32, fonts.tableSize, false, false, false);
    if (!IsBlankRow(pos)) {
      const auto amountText = [&](const CNum2& amount) {
        if (!report) return amount.GetText(1, 1, 1);
        return amount.GetRaw() == 0 ? GetZeroBalanceText() : amount.GetText(3, 1, 1);
      };
      PrintRight(thisColumn, amountText(thisYear), 0);
      if (!single) PrintRight(kFunkLastYearColumn, amountText(prevYear), 0);
    }
    LineFeed(100);
  }
  if (!report) NewPage();
}
