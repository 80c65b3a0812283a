// The grid model as a print document and as the source of exports: its rows as table lines of the print job,
// its title row, the cell-by-cell export through CPExport, and a plain tab-separated text file.

#include <algorithm>
#include <cstring>
#include <map>

#include "framework/gridwindows/pexport.h"
#include "framework/gridwindows/pgrid.h"
#include "framework/gridwindows/pgriddata.h"
#include "framework/gridwindows/printcolumnedges.h"
#include "framework/print/lineprint.h"
#include "framework/values/numtext.h"
#include "framework/text/textres.h"
#include "platform/base/cfile.h"
#include "platform/ui/window.h"

namespace {

constexpr int kNoFrame = 5;
// Added to the line spacing for each wrapped line after the first.
constexpr int kExtraLineHeight = 110;
// Stands in for a column when IsCellBold is asked about a whole row.
constexpr int kWholeRow = -99;
constexpr UINT IDS_XLS_PATTERN = 926;
constexpr UINT IDS_XLS_FILTER = 927;
constexpr UINT IDS_TXT_PATTERN = 928;
constexpr UINT IDS_TXT_FILTER = 929;

PrintColumnEdges BoundsOf(CPGridData& model) {
  return ColumnEdgesInPercent(model.GetColCount(), model.GetStretchColumn(),
                              [&](int col) { return model.GetEffectiveColumnWidth(col); });
}

bool IsDigitAt(const CString& text, int index) {
  // An index outside the text answers false, so callers may look past either end without a check
  // of their own.
  return index >= 0 && index < text.GetLength() && text[index] >= '0' && text[index] <= '9';
}

// The length of the line break at index: 2 for "\r\n", 1 for "\n", else 0.
int LineBreakAt(const CString& text, int index) {
  // A "\r" without a following "\n" is no break and stays in the text as an ordinary character.
  if (text[index] == '\n') return 1;
  return text[index] == '\r' && index + 1 < text.GetLength() && text[index + 1] == '\n' ? 2 : 0;
}

// Line breaks become single blanks; a period broken after its first date ("2025-01-01-" over "2025-12-31") is
// written on one line as every other period is, "2025-01-01 - 2025-12-31".
CString Flattened(const CString& text) {
  CString flat;
  for (int i = 0; i < text.GetLength(); ++i) {
    const int breakLength = LineBreakAt(text, i);
    if (!breakLength) {
      flat += text[i];
      continue;
    }
    // Both digits are required, so a hyphen broken in plain text is left alone: "well-" over
    // "known" becomes "well- known". For a period the hyphen already copied is taken off and
    // written again with a blank before it; the blank after it comes from the next line.
    if (i >= 2 && text[i - 1] == '-' && IsDigitAt(text, i - 2) && IsDigitAt(text, i + breakLength))
      flat = flat.Left(flat.GetLength() - 1) + " -";
    flat += ' ';
    // Steps over the "\n" of a two-character break; the loop itself passes the first character.
    i += breakLength - 1;
  }
  return flat;
}

}  // namespace

// Printing.

int CPGridData::Print(uint32_t) {
  // Each row is measured first and printed second, because the line spacing must hold the height
  // of the tallest cell before any cell of the row is drawn. Spans, texts and wrapping found while
  // measuring are kept per column for the printing. An empty table counts as success.
  const int rows = GetRowCount(), cols = GetColCount();
  if (rows <= 0 || cols <= 0) return 1;
  CLinePrint* lines = GetLinePrint();
  const int lineHeight = int(GetRowHeightPercent() * GetPrintScale());
  // The spacing belongs to the print job; the old value is put back after the last row.
  const int savedSpacing = lines ? lines->SetLineSpacing(lineHeight) : 0;
  const CString face = GetPrintFontName();
  const int size = GetPrintFontSize();
  SetFont(face, 0x20, size, false, false, false);
  const PrintColumnEdges bounds = BoundsOf(*this);
  if (PrintsColumnTitles()) {
    SetFont(face, 0x20, size, false, false, false);
    // Titles printed here are one line high and framed on all sides, unlike the rows, which have
    // no frame.
    for (int col = 0; col < cols; ++col)
      PrintCell(bounds.left[size_t(col)], bounds.right[size_t(col)], 0, 0, 0, 0, 0, GetColumnTitle(col), kNoFill, 1,
                true);
    LineFeed(100);
  }
  std::map<CString, CString> cutTexts;  // cells whose line breaks were turned into blanks, for this run
  for (int row = 0; row < rows; ++row) {
    // Measure: the row is as high as its tallest cell.
    std::vector<CGridRange> spans(static_cast<size_t>(cols));
    std::vector<CString> texts(static_cast<size_t>(cols));
    std::vector<bool> wraps(static_cast<size_t>(cols), true);
    int rowLines = 1;
    for (int col = 0; col < cols; ++col) {
      CGridRange span{row + 1, col + 1, row + 1, col + 1};
      // Set once more when the model reports no covered range, in case it has written to span all
      // the same.
      if (!GetCoveredCells(row + 1, col + 1, span)) span = CGridRange{row + 1, col + 1, row + 1, col + 1};
      spans[size_t(col)] = span;
      texts[size_t(col)] = GetCellText(row, col);
      CGridCellStyle style;
      ApplyCellStyle(style, row, col);
      wraps[size_t(col)] = style.wrapText;
      // Spans count from 1, the edges from 0. With 4 columns, a span from 2 to 6 takes its left
      // edge from index 1 and its right edge from index 3, since a range reaching past the table
      // is cut at the last column.
      const int left = bounds.left[size_t(span.left - 1)], right = bounds.right[size_t(std::min(span.right, cols) - 1)];
      // A cell that does not wrap, has no width or cannot be measured counts as one line.
      if (!style.wrapText || right <= left || !lines) continue;
      const bool bold = IsCellBold(row, col);
      int needed = lines->CountWrappedLines(texts[size_t(col)], face, size, left, right, bold, false, false, 0);
      // A limit of -1 means none. With a limit of 3, a text of five short lines measures 5 and is
      // flattened; if it then fills 2 lines, the row counts 2. The second count is taken as it is,
      // even when it is still above the limit.
      if (printLineLimit_ != -1 && needed > printLineLimit_) {
        CString key;
        key.Format("%d, %d", row, col);
        if (!cutTexts.count(key)) {
          cutTexts[key] = Flattened(texts[size_t(col)]);
        }
        texts[size_t(col)] = cutTexts[key];
        needed = lines->CountWrappedLines(texts[size_t(col)], face, size, left, right, bold, false, false, 0);
      }
      rowLines = std::max(rowLines, needed);
    }
    // A row height of -1 means the row has none of its own and uses the general percentage. At
    // height 100 and scale 1, a row of three lines gets 100 + 2 * 110 = 320; the scale acts on the
    // first line's share only.
    const int height = int((GetRowHeight(row) != -1 ? GetRowHeight(row) : GetRowHeightPercent()) * GetPrintScale());
    if (lines) lines->SetLineSpacing(rowLines == 1 ? height : height + (rowLines - 1) * kExtraLineHeight);
    // The spacing just set already holds the whole row, so room for a single line is asked for.
    if (rowLines > 1) NeedsNewPage(1);
    // Print: a covered range once, from its first column to its last.
    for (int col = 0; col < cols; ++col) {
      const CGridRange& span = spans[size_t(col)];
      // A column whose span begins further left was printed together with the span's first column.
      if (span.left - 1 != col && span.left - 1 < col) continue;
      CString hint;
      if (GetCellHint(row, col, 0, hint) && !hint.IsEmpty()) {
        // The hint goes inside the cell in a small font. The position is put back so that the
        // cell's own text is not shifted by it.
        int x = 0, y = 0, page = 0;
        GetPrintPosition(&x, &y, &page);
        SetFont(face, 0x20, 4, false, false, false);
        SetPrintPosition(x + 25, y + 10, page);
        PrintHere(hint, 0);
        SetPrintPosition(x, y, page);
      }
      // Has to follow the hint, which leaves its small font set.
      SetFont(face, 0x20, size, IsCellBold(row, col), IsCellItalic(row, col), false);
      // A cell that does not wrap prints on one line: its line breaks become blanks, not boxes.
      CString text = wraps[size_t(col)] ? texts[size_t(col)] : Flattened(texts[size_t(col)]);
      // For this control "1" prints as "X" and "0" as nothing, which the next line turns into a
      // blank; the two lines must keep this order.
      if (GetCellControlId(row, col) == 611) text = text == "1" ? "X" : text == "0" ? "" : text;
      if (text.IsEmpty()) text = " ";
      int align = 0;
      // The low five bits of the type hold the class, the higher bits are masked off: 0x21 gives
      // class 1 and aligns left. Classes other than 1 align right unless the model has its own
      // answer.
      if (!GetCellHorzAlign(row, col, align)) align = (GetCellType(row, col) & 0x1F) == 1 ? 0 : 2;
      int vertical = 0;
      // Horizontal and vertical alignment travel in one value, so the model's vertical values must
      // not use the bits of the horizontal ones.
      if (GetCellVertAlign(row, col, vertical)) align |= vertical;
      const int right = bounds.right[size_t(std::min(span.right, cols) - 1)];
      // One line is passed even for a wrapped text, as the line spacing carries the full height of
      // the row.
      PrintCell(bounds.left[size_t(col)], right, kNoFrame, kNoFrame, kNoFrame, kNoFrame, UINT(align), text, kNoFill, 1,
                wraps[size_t(col)]);
    }
    LineFeed(100);
  }
  if (lines) lines->SetLineSpacing(savedSpacing);
  return 1;
}

// Prints the titles as a line of their own, wrapped, bold when the model says so, and with a line
// below each. It sets and restores the spacing itself, so it does not depend on Print. Without
// rows nothing is printed and the answer is still 1.
int CPGridData::PrintColumnTitles() {
  const int rows = GetRowCount(), cols = GetColCount();
  if (rows <= 0 || cols <= 0) return 1;
  CLinePrint* lines = GetLinePrint();
  const int scaled = int(GetRowHeightPercent() * GetPrintScale());
  const int savedSpacing = lines ? lines->SetLineSpacing(scaled) : 0;
  const PrintColumnEdges bounds = BoundsOf(*this);
  const CString face = GetPrintFontNameCopy();
  const int size = GetPrintFontSizeCopy();
  const bool bold = AreTitlesBold();
  SetFont(face, 0x20, size, bold, false, false);
  int titleLines = 1;
  for (int col = 0; col < cols && lines; ++col)
    titleLines = std::max(titleLines, lines->CountWrappedLines(GetColumnTitle(col), face, size, bounds.left[size_t(col)],
                                                               bounds.right[size_t(col)], bold, false, false, 0));
  if (titleLines > 1 && lines) {
    // Room is asked for at the unscaled height, then the spacing is raised to hold all title lines
    // at once: 3 lines at 100 percent and scale 0.5 give 100 * 2 + 50 = 250. A single line keeps
    // the scaled spacing set above.
    lines->SetLineSpacing(GetRowHeightPercent());
    NeedsNewPage(titleLines);
    lines->SetLineSpacing(GetRowHeightPercent() * (titleLines - 1) + scaled);
  }
  for (int col = 0; col < cols; ++col) {
    const CString title = GetColumnTitle(col);
    PrintCell(bounds.left[size_t(col)], bounds.right[size_t(col)], kNoFrame, kNoFrame, kNoFrame, 0,
              UINT(GetColumnTitleAlign(col) + 8), title.IsEmpty() ? CString(" ") : title, kNoFill, 1, true);
  }
  LineFeed(100);
  if (lines) lines->SetLineSpacing(savedSpacing);
  return 1;
}

// Export.

int CPGridData::PrintGrid(CWnd* frame, CPExportSettings& settings, CPExport& exporter, int sheet, int sheetCount,
                          const char* sheetName) {
  // By these tests sheetCount is the position of the sheet counted from 0, and sheet is the total.
  // An export of three passes 3 with 0, 1 and 2 in turn: 0 opens the file, and 2 finishes it
  // because 3 == 2 + 1. The same exporter must serve all the calls.
  const bool firstSheet = sheetCount == 0;
  const bool lastSheet = sheet == sheetCount + 1;
  const CString name = sheetName ? ExportSheetName(sheetName) : CString();
  const int rows = GetRowCount(), cols = GetColCount();
  if (firstSheet) {
    const bool spreadsheet = settings.exportType == CPExport::kSpreadsheet;
    const CString pattern = LoadResString(spreadsheet ? IDS_XLS_PATTERN : IDS_TXT_PATTERN);
    const CString filter = LoadResString(spreadsheet ? IDS_XLS_FILTER : IDS_TXT_FILTER);
    if (!exporter.Begin(settings.exportType, cols)) return 0;
    // A file choice that does not go through answers 2, apart from the 0 of a failure.
    if (!exporter.ChooseFile(frame, settings, settings.alwaysAsk, pattern, filter, settings.title)) return 2;
    if (!exporter.Open(settings, 0)) return 0;
  }
  if (!exporter.BeginSheet(sheet, sheetCount, settings.headingValue, 0, name)) return 0;
  // The results of the layout calls are not looked at; an export is ended by a failure to begin,
  // open, write a cell, end a row or finish.
  for (int col = 0; col < cols; ++col) exporter.SetColumnWidth(col, GetColumnTwips(col));
  exporter.FormatRange(0, 0, 0, cols - 1);
  for (int col = 0; col < cols; ++col) {
    if (!exporter.WriteCell(GetColumnTitle(col), 1, col > 0)) return 0;
    exporter.FormatHeaderCell(0, col);
  }
  if (!exporter.EndRow()) return 0;
  // The title row stands above the data, so data row 0 becomes row 1 of the sheet.
  const int written = 1;
  exporter.SetRangeText(settings.heading, settings.headingValue, 1, 1, 1, cols);
  // Counted from 1, unlike FormatRange: 10 rows cover sheet rows 2 to 11.
  exporter.SetRangeText(settings.subHeading, settings.subHeadingValue, written + 1, 1, rows + written, cols);
  for (int row = 0; row < rows; ++row) {
    const bool wholeRowBold = IsCellBold(row, kWholeRow);
    if (wholeRowBold) exporter.FormatRange(row + written, 0, row + written, cols - 1);
    for (int col = 0; col < cols; ++col) {
      if (!exporter.WriteCell(GetCellText(row, col), GetCellType(row, col), col > 0)) return 0;
      // Skipped in a row that is bold throughout, as that row was formatted in one call above.
      if (!wholeRowBold && IsCellBold(row, col)) exporter.FormatRange(row + written, col, row + written, col);
    }
    if (!exporter.EndRow()) return 0;
  }
  // The last row stands for the whole column in alignment and format; a table without rows has
  // none to ask.
  for (int col = 0; col < cols && rows > 0; ++col) {
    int align = 0;
    if (!GetCellHorzAlign(rows - 1, col, align)) align = (GetCellType(rows - 1, col) & 0x1F) == 1 ? 0 : 2;
    exporter.SetColumnAlignment(col, rows - 1, align);
    exporter.SetColumnFormat(col, rows - 1, GetCellType(rows - 1, col));
  }
  for (int col = 0; col < cols; ++col)
    if (settings.IsColumnSelected(col)) exporter.FinishColumn(col);
  exporter.SetPageOption(1, 1);
  exporter.SetPageTexts(settings.headerFooter[0] + settings.headerFooter[1],
                        settings.headerFooter[2] + settings.headerFooter[3],
                        settings.headerFooter[4] + settings.headerFooter[5]);
  if (lastSheet && !exporter.Finish(settings)) return 0;
  OfferExportedFile(settings);
  return 1;
}

// The values 1 and 0 make this sheet both the first and the last, so one call opens and finishes
// the file. The answer is that of PrintGrid: 1 done, 0 failed, 2 when no file was chosen.
int CPGridData::ExportGrid(CWnd* frame, CPExportSettings& settings) {
  CPExport exporter;
  return PrintGrid(frame, settings, exporter, 1, 0, nullptr);
}

// Amounts of the classes with 0, 2 and 6 decimals are written again as their class formats them.
bool CPGridData::ExportToTextFile(const char* path, bool flatten) {
  CFile file;
  // Binary mode keeps the CR LF at the end of each line as written.
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary)) return false;
  const int rows = GetRowCount(), cols = GetColCount();
  const auto line = [&](auto textOf) {
    CString text;
    for (int col = 0; col < cols; ++col) {
      if (col) text += '\t';
      // A line break inside a cell would split its row over two lines of the file; flatten turns
      // it into a blank, for titles as well as cells.
      text += flatten ? Flattened(textOf(col)) : textOf(col);
    }
    return text + "\r\n";
  };
  try {
    const CString titles = line([&](int col) { return GetColumnTitle(col); });
    file.Write(titles.c_str(), UINT(titles.GetLength()));
    for (int row = 0; row < rows; ++row) {
      const CString cells = line([&](int col) {
        const CString text = GetCellText(row, col);
        // Only the class in the low five bits decides: type 0x2A gives class 10 and so two
        // decimals. Class 8 gets none and 14 gets six; other classes and empty cells keep their
        // text.
        const int type = GetCellType(row, col) & 0x1F;
        if (text.IsEmpty() || (type != 8 && type != 10 && type != 14)) return text;
        return ExportAmount(text, type == 8 ? 0 : type == 10 ? 2 : 6, GetDecimalSeparator());
      });
      file.Write(cells.c_str(), UINT(cells.GetLength()));
    }
    // Inside the try, so that a file exception on closing also answers false.
    file.Close();
  } catch (const CFileException&) {
    return false;
  }
  return true;
}
