#pragma once
// CPGridData2: the model behind a second-generation grid (CPGrid2). The grid asks it every count, text, style and
// decision in data coordinates (row 0 is the first row under the column titles), except the few kit queries that
// say "kit row" and "kit col" (data + 1). It holds a pointer back to its grid while attached.

#include "framework/print/printdata.h"
#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/grid/cellstyle.h"

class CPGrid2;
class CPExport;
class CWnd;
struct CPExportSettings;

class CPGridData2 : public CPrintData {
 public:
  CPGridData2() = default;
  ~CPGridData2() override;

  virtual int GetRowCount() = 0;
  virtual int GetColCount() = 0;
  virtual CString GetCellText(int row, int col) = 0;
  // True when align holds the cell's alignment (0 left, 1 centred, 2 right).
  virtual bool GetHorizontalAlignment(int row, int col, int& align);
  virtual void StoreCellText(int row, int col, const char* text);
  virtual bool IsCellReadOnly(int row, int col);
  virtual CString GetColumnTitle(int col);
  virtual bool ShowColumnHeaders();
  virtual int GetColumnTitleAlignment(int col);
  virtual int GetCellType(int row, int col);
  virtual bool IsCellBold(int row, int col);
  virtual bool BoldHeaders();
  virtual bool IsCellItalic(int row, int col);
  virtual bool CanActivateCell(int kitRow, int kitCol);
  virtual bool IsFixedColumnLayout();
  virtual int GetColumnPercent(int col);
  virtual int GetColumnMinWidth(int col);
  virtual int GetColumnMaxWidth(int col);
  virtual COLORREF GetReadOnlyCellColor(int row, int col);
  virtual COLORREF GetCellColor(int row, int col);
  virtual COLORREF GetCellTextColor(int row, int col);
  virtual COLORREF GetGridLineColor();
  virtual bool DisableReadOnlyCells();
  virtual int GetStretchColumn();
  // Reorders the rows by the column; sortInfo receives what the model keeps of the order.
  virtual void SortByColumn(int col, int& sortInfo);
  virtual int GetCellControl(int row, int col);
  virtual CString GetChoiceList(int row, int col);
  virtual int GetHeaderCols();
  virtual int GetHeaderRows();
  virtual bool ShowVerticalLines();
  virtual bool ShowHorizontalLines();
  virtual int GetRowHeightPercent();
  virtual void OnCellValueChanged();
  virtual bool AutoRowHeights();
  virtual bool SkipReadOnlyCells();
  virtual bool GetCoveredCells(int kitRow, int kitCol, CGridRange& range);
  virtual void CustomizeCellStyle(CGridCellStyle& style, int row, int col);
  virtual void DeleteRow(int row);
  virtual void InsertRow(int row, int after);
  // The heading of a cell drawn along its top; flags for the printing.
  virtual bool GetCellHeading(int row, int col, int& flags, CString& text);
  // Whether typing in the cell searches its column.
  virtual bool CanSearchColumn(int row, int col);

  // Printing: a title line before the rows, page breaks, and a factor on the row height.
  virtual bool PrintsColumnTitles();
  virtual bool BreakPageBefore(int row);
  virtual double GetPrintLineScale();
  // The table's rows, each as high as its tallest wrapped cell.
  int Print(uint32_t option) override;
  // The column titles as one line, as high as the tallest wrapped title, bold when the titles are; underlined: a
  // line under each title only, else each title framed.
  void PrintColumnHeaders(bool underlined);

  // Export. The width of a column in the exported sheet: by default its width in the grid, in twips.
  virtual int GetExportColumnWidth(int col);
  // One part (partIndex of partCount) of an export through writer: the first part chooses and opens the file, the
  // last finishes it. 1 done, 0 failed, 2 cancelled by the user.
  virtual int ExportTable(CWnd* window, CPExportSettings& settings, CPExport& writer, int partCount, int partIndex,
                          const char* sheetName);
  // The whole table in one part through a writer of its own.
  int ExportGrid(CWnd* window, CPExportSettings& settings);
  // Tab-separated lines ended by CR LF: the titles, then the rows, amounts without grouping and with two decimals.
  bool ExportToTextFile(const char* path);
  // The column's percent of the grid's width (1000 pixels without a grid), at least its minimum, in twips.
  int GetColumnWidthTwips(int col);

  CPGrid2* GetGrid() const { return grid_; }
  // Lets the grid store the current cell's pending input.
  void TransferCurrentCell();
  // Type-to-find over one column (data coordinates): the first row after the current one, wrapping round to end on
  // the current row, whose text without leading white space begins with the search text by the Swedish collation
  // (case and accents aside) becomes the current cell. Answers that cell's text, or empty when none matches.
  CString FindRowByText(const char* search, int col);
  // " (f)" or " (s)" after the title of the column marked as filtered or sorted.
  CString GetColumnMark(int col) const;
  void SetMarkedColumn(int col, bool filter) {
    markedColumn_ = col;
    filter_ = filter ? 1 : 0;
  }

 private:
  friend class CPGrid2;
  CPGrid2* grid_ = nullptr;
  int32_t markedColumn_ = -1;
  int32_t filter_ = 0;
};
