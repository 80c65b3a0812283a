// The second family's grid model as a print document and as the source of exports: its column titles and rows
// as table lines of the print job, the cell-by-cell export through CPExport, and a plain tab-separated text file.

#include <algorithm>
#include <vector>

#include "framework/gridwindows/pexport.h"
#include "framework/gridwindows/pgrid2.h"
#include "framework/gridwindows/pgriddata2.h"
#include "framework/gridwindows/printcolumnedges.h"
#include "framework/print/lineprint.h"
#include "framework/text/textres.h"
#include "framework/values/numtext.h"
#include "platform/base/cfile.h"
#include "platform/gdi/units.h"
#include "platform/appfw/winapp.h"

namespace {

constexpr const char* kData2TableFace = "Arial";
constexpr int kData2TableSize = 7;
constexpr int kData2NoFrame = 5;  // a frame side drawn with no line
constexpr int kData2FrameLine = 0;
// Passed to IsCellBold in place of a column to ask about the row as a whole, so a model's override
// must cope with this negative column.
constexpr int kData2WholeRow = -99;
constexpr UINT IDS_DATA2_XLS_FILTER = 927;
constexpr UINT IDS_DATA2_TXT_FILTER = 929;

PrintColumnEdges Data2ColumnEdges(CPGridData2& model) {
  return ColumnEdgesInPercent(model.GetColCount(), model.GetStretchColumn(),
                              [&](int col) { return model.GetColumnPercent(col); });
}

// Left for a text cell, right for any other type, unless the model says otherwise.
int Data2Alignment(CPGridData2& model, int row, int col) {
  int align = 0;
  if (model.GetHorizontalAlignment(row, col, align)) return align;
  return model.GetCellType(row, col) == 1 ? 0 : 2;
}

// Measuring and printing both take their text through here, so the lines counted are those of the
// text that is printed.
CString Data2PrintText(const CString& text) { return text.IsEmpty() ? CString(" ") : text; }

// A frame side of a printed cell: a line where the cell's style has a border on that side.
int Data2FrameSide(const CGridCellStyle& style, UINT side) { return (style.borders & side) ? kData2FrameLine : kData2NoFrame; }

// The application's wait cursor while an export runs, when there is an application.
class CData2WaitCursor {
 public:
  // The destructor ends the cursor on each way out of an export, early returns included. The
  // application is kept from the start, so that begin and end reach the same object.
  CData2WaitCursor() : app_(AfxGetApp()) {
    if (app_) app_->BeginWaitCursor();
  }
  ~CData2WaitCursor() {
    if (app_) app_->EndWaitCursor();
  }
  // A copy would end the wait cursor a second time.
  CData2WaitCursor(const CData2WaitCursor&) = delete;
  CData2WaitCursor& operator=(const CData2WaitCursor&) = delete;

 private:
  CWinApp* app_;
};

}  // namespace

// Printing.

void CPGridData2::PrintColumnHeaders(bool underlined) {
  const int cols = GetColCount();
  // A table without rows prints no titles either.
  if (GetRowCount() <= 0 || cols <= 0) return;
  CLinePrint* lines = GetLinePrint();
  const PrintColumnEdges edges = Data2ColumnEdges(*this);
  const bool bold = BoldHeaders();
  SetFont(kData2TableFace, 0x20, kData2TableSize, bold, false, false);
  // Stays 1 when there is no print job to measure with.
  int titleLines = 1;
  for (int col = 0; col < cols && lines; ++col)
    titleLines = std::max(titleLines, lines->CountWrappedLines(Data2PrintText(GetColumnTitle(col)), kData2TableFace,
                                                               kData2TableSize, edges.left[size_t(col)],
                                                               edges.right[size_t(col)], bold, false, false, 0));
  if (titleLines > 1) NeedsNewPage(titleLines);
  // Applies to the left, top and right sides; the bottom is a line in both modes.
  const int sides = underlined ? kData2NoFrame : kData2FrameLine;
  for (int col = 0; col < cols; ++col)
    PrintCell(edges.left[size_t(col)], edges.right[size_t(col)], sides, sides, sides, kData2FrameLine,
              UINT(GetColumnTitleAlignment(col)), Data2PrintText(GetColumnTitle(col)), kNoFill, titleLines, true);
  // The titles share one line, so the feed comes once, after the last of them.
  LineFeed(100);
}

// Each row takes two passes: the first finds the covered blocks and the tallest cell, the second
// prints with that height, which must be known before the first cell is drawn. An empty table
// counts as success.
int CPGridData2::Print(uint32_t) {
  const int rows = GetRowCount(), cols = GetColCount();
  if (rows <= 0 || cols <= 0) return 1;
  CLinePrint* lines = GetLinePrint();
  // The spacing belongs to the print job, so the old value is kept and put back after the last
  // row. A height of 120 percent with a scale of 0.5 gives 60; fractions are cut off.
  const int savedSpacing = lines ? lines->SetLineSpacing(int(GetRowHeightPercent() * GetPrintLineScale())) : 0;
  const PrintColumnEdges edges = Data2ColumnEdges(*this);
  if (PrintsColumnTitles()) PrintColumnHeaders(true);
  for (int row = 0; row < rows; ++row) {
    if (BreakPageBefore(row)) NewPageBreak();
    // A covered block counts with its whole width, once, from its first column.
    std::vector<int> last(static_cast<size_t>(cols), 0);
    int rowLines = 1;
    for (int col = 0; col < cols; ++col) {
      CGridRange block;
      // The block counts columns from 1, last from 0: in a table of 5 columns, a block at column 1
      // with right 4 gives last 3, and printing goes on at column 4. The clamp keeps last at or
      // after col, without which the printing loop could stand still or run backwards, and inside
      // the edge arrays.
      last[size_t(col)] = GetCoveredCells(row + 1, col + 1, block) ? std::clamp(block.right - 1, col, cols - 1) : col;
      // Comes after last is set, since the printing loop needs it even without a job to measure
      // with.
      if (!lines) continue;
      rowLines = std::max(rowLines, lines->CountWrappedLines(Data2PrintText(GetCellText(row, col)), kData2TableFace,
                                                             kData2TableSize, edges.left[size_t(col)],
                                                             edges.right[size_t(last[size_t(col)])],
                                                             IsCellBold(row, col), false, false, 0));
    }
    if (rowLines > 1) NeedsNewPage(rowLines);
    for (int col = 0; col < cols; col = last[size_t(col)] + 1) {
      // A fresh style for each cell, so that no border carries over from the cell before.
      CGridCellStyle style;
      CustomizeCellStyle(style, row, col);
      int flags = 0;
      CString heading;
      if (GetCellHeading(row, col, flags, heading) && !heading.IsEmpty()) {
        int x = 0, y = 0, page = 0;
        // The heading is drawn inside the cell, slightly in from its corner and two sizes smaller.
        // The position is put back afterwards so that the cell itself prints where it would
        // without a heading.
        GetPrintPosition(&x, &y, &page);
        SetFont(kData2TableFace, 0x20, kData2TableSize - 2, true, false, false);
        SetPrintPosition(x + 25, y + 10, page);
        PrintHere(heading, 0);
        SetPrintPosition(x, y, page);
      }
      // Has to follow the heading, which leaves its own smaller bold font set.
      SetFont(kData2TableFace, 0x20, kData2TableSize, IsCellBold(row, col), IsCellItalic(row, col), false);
      // Each cell gets the row's line count, not its own, so that all cells of the row are equally
      // high.
      PrintCell(edges.left[size_t(col)], edges.right[size_t(last[size_t(col)])], Data2FrameSide(style, kGridBorderLeft),
                Data2FrameSide(style, kGridBorderTop), Data2FrameSide(style, kGridBorderRight),
                Data2FrameSide(style, kGridBorderBottom), UINT(Data2Alignment(*this, row, col)),
                Data2PrintText(GetCellText(row, col)), kNoFill, rowLines, true);
    }
    LineFeed(100);
  }
  if (lines) lines->SetLineSpacing(savedSpacing);
  return 1;
}

// Export.

int CPGridData2::GetColumnWidthTwips(int col) {
  int area = 0;
  if (CPGrid2* grid = GetGrid(); grid && grid->m_hWnd) {
    CRect client;
    grid->GetClientRect(&client);
    area = client.Width();
  }
  if (area <= 0) area = 1000;
  // With a client area 500 pixels wide, 20 percent is 100 pixels, which at 96 dpi gives 100 * 1440
  // / 96 = 1500 twips. A minimum of 130 pixels would win over the 100.
  const int pixels = std::max(MulDiv(area, GetColumnPercent(col), 100), GetColumnMinWidth(col));
  const int dpi = GetScreenDpiX();
  return dpi ? MulDiv(pixels, 1440, dpi) : 0;
}

// Part 0 of 1 is both the first and the last, so this single call opens the file and finishes it.
// Without a name the sheet name stays empty.
int CPGridData2::ExportGrid(CWnd* window, CPExportSettings& settings) {
  CPExport writer;
  return ExportTable(window, settings, writer, 1, 0, nullptr);
}

// The parts of one export must share a writer and come in order from 0 to partCount - 1, as only
// part 0 opens the file. A failing writer call ends the part with 0 at once, and Finish is then
// not reached.
int CPGridData2::ExportTable(CWnd* window, CPExportSettings& settings, CPExport& writer, int partCount, int partIndex,
                             const char* sheetName) {
  CData2WaitCursor wait;
  const CString sheet = sheetName ? ExportSheetName(sheetName) : CString();
  const int rows = GetRowCount(), cols = GetColCount();
  if (partIndex == 0) {
    const bool spreadsheet = settings.exportType == CPExport::kSpreadsheet;
    const bool text = settings.exportType == CPExport::kTextFile;
    // An export type that is neither of the two gets an empty pattern and filter.
    const CString pattern = spreadsheet ? "*.xls" : text ? "*.txt" : "";
    const CString filter = spreadsheet ? LoadResString(IDS_DATA2_XLS_FILTER)
                           : text      ? LoadResString(IDS_DATA2_TXT_FILTER)
                                       : CString();
    if (!writer.Begin(settings.exportType, cols)) return 0;
    if (!writer.ChooseFile(window, settings, settings.alwaysAsk, pattern, filter, settings.title)) return 2;
    if (!writer.Open(settings, 0)) return 0;
  }
  if (!writer.BeginSheet(partCount, partIndex, settings.headingValue, 0, sheet)) return 0;
  for (int col = 0; col < cols; ++col)
    if (!writer.SetColumnWidth(col, GetExportColumnWidth(col))) return 0;
  // FormatRange counts rows and columns from 0: the titles are row 0 and data row r is row r + 1.
  if (!writer.FormatRange(0, 0, 0, cols - 1)) return 0;
  for (int col = 0; col < cols; ++col) {
    if (!writer.WriteCell(GetColumnTitle(col), 1, col > 0) || !writer.FormatHeaderCell(0, col)) return 0;
  }
  if (!writer.EndRow()) return 0;
  // These ranges count from 1 instead: with 10 rows and 4 columns the heading covers row 1,
  // columns 1 to 4, and the subheading's range is rows 2 to 11.
  if (!writer.SetRangeText(settings.heading, settings.headingValue, 1, 1, 1, cols) ||
      !writer.SetRangeText(settings.subHeading, settings.subHeadingValue, 2, 1, rows + 1, cols))
    return 0;
  for (int row = 0; row < rows; ++row) {
    // A row that is bold throughout is formatted in one call, and its cells are then not asked one
    // by one.
    const bool wholeRowBold = IsCellBold(row, kData2WholeRow);
    if (wholeRowBold && !writer.FormatRange(row + 1, 0, row + 1, cols - 1)) return 0;
    for (int col = 0; col < cols; ++col) {
      if (!writer.WriteCell(GetCellText(row, col), GetCellType(row, col), col > 0)) return 0;
      if (!wholeRowBold && IsCellBold(row, col) && !writer.FormatRange(row + 1, col, row + 1, col)) return 0;
    }
    if (!writer.EndRow()) return 0;
  }
  // The last row decides alignment and format for its column. Without rows there is no such row,
  // and rows - 1 would be -1.
  for (int col = 0; col < cols && rows > 0; ++col) {
    if (!writer.SetColumnAlignment(col, rows - 1, Data2Alignment(*this, rows - 1, col)) ||
        !writer.SetColumnFormat(col, rows - 1, GetCellType(rows - 1, col)))
      return 0;
  }
  for (int col = 0; col < cols; ++col)
    if (settings.IsColumnSelected(col) && !writer.FinishColumn(col)) return 0;
  if (!writer.SetPageOption(1, 1) ||
      !writer.SetPageTexts(settings.headerFooter[0] + settings.headerFooter[1],
                           settings.headerFooter[2] + settings.headerFooter[3],
                           settings.headerFooter[4] + settings.headerFooter[5]))
    return 0;
  // The file is offered to the user only once the last part has finished it.
  if (partIndex == partCount - 1) {
    if (!writer.Finish(settings)) return 0;
    OfferExportedFile(settings);
  }
  return 1;
}

// A cell of any type but text holds an amount: written again plainly with two decimals, or as it stands when it
// is no amount, so that nothing typed is lost.
bool CPGridData2::ExportToTextFile(const char* path) {
  CData2WaitCursor wait;
  CFile file;
  // An existing file is replaced. Binary mode leaves the CR LF written below as it is.
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary)) return false;
  const int rows = GetRowCount(), cols = GetColCount();
  // Builds titles and rows alike: textOf gives the text of a column, and a tab goes before each
  // column but the first.
  const auto line = [cols](auto textOf) {
    CString text;
    for (int col = 0; col < cols; ++col) {
      if (col) text += '\t';
      text += textOf(col);
    }
    return text + "\r\n";
  };
  try {
    const CString titles = line([&](int col) { return GetColumnTitle(col); });
    file.Write(titles.c_str(), UINT(titles.GetLength()));
    for (int row = 0; row < rows; ++row) {
      const CString cells = line([&](int col) {
        const CString text = GetCellText(row, col);
        if (text.IsEmpty() || GetCellType(row, col) == 1) return text;
        const CString amount = ExportAmount(text, 2, GetDecimalSeparator());
        return amount == "#" ? text : amount;
      });
      file.Write(cells.c_str(), UINT(cells.GetLength()));
    }
    // Closing stands inside the try, so that a file exception raised there also makes the export
    // answer false.
    file.Close();
  } catch (const CFileException&) {
    return false;
  }
  return true;
}
