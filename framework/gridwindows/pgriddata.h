#pragma once
// CPGridData: the model behind every grid window. The grid (CPGrid) owns no data: it asks the model for counts,
// texts, styles, colours, widths and decisions, and tells it what the user did. Rows and columns here are data
// coordinates (row 0 is the first data row); the grid adds 1 for its title row and column. Every operation has
// a default, except the counts and the cell text. Being a print document the model also prints and exports
// itself (pgriddataprint.cpp); its column widths live in pgriddatawidths.cpp.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/lists/rowshading.h"
#include "framework/print/printdata.h"
#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/grid/cellstyle.h"

class CPGrid;
class CPClickHereGridData;
class CWnd;
class CPDialog;
class CErrorWarningHandler;
class CPExport;
class CObject;
class CPDateControlData;
struct CPExportSettings;

// One stored column width: pixels, and whether the user set it.
struct CColumnWidth {
  int width = 0;
  uint8_t changed = 0;
};

// The colour of a cell with a validation error.
constexpr COLORREF kMarkedCellColor = RGB(255, 192, 192);
// The grid's row and column for "no cell" (title tips ask with them when no tip is shown).
constexpr int kNoTipRow = 2147483647;
constexpr int kNoTipCol = 2147483647;

// Commands of the grid's right-button menu.
constexpr UINT ID_GRID_RESET_WIDTHS = 504;
constexpr UINT ID_GRID_DELETE_ROW = 505;
constexpr UINT ID_GRID_INSERT_ROW = 506;
constexpr UINT ID_GRID_APPEND_ROW = 507;

// Raised by the application shell while it activates a page view: stretched stored widths (mode 4) then keep
// their reference width.
void SetActivatingPageView(bool activating);
bool IsActivatingPageView();

class CPGridData : public CPrintData {
 public:
  CPGridData();
  ~CPGridData() override;

  // Program-wide settings made once at start-up.
  static void SetShadeAlternateRows(bool shade);
  static bool GetShadeAlternateRows();
  static void SetCentreCheckBoxes(bool centre);

  // Counts and texts.
  virtual int GetRowCount() = 0;
  virtual int GetColCount() = 0;
  virtual CString GetCellText(int row, int col) = 0;
  virtual bool StoreCellText(int row, int col, const char* text);

  // Printing and export.
  int Print(uint32_t option) override;
  virtual int PrintGrid(CWnd* frame, CPExportSettings& settings, CPExport& exporter, int sheet, int sheetCount,
                        const char* sheetName);
  virtual int ExportGrid(CWnd* frame, CPExportSettings& settings);

  // Titles and cells.
  virtual bool HasColumnHeaders();
  virtual CString GetColumnTitle(int col);
  virtual bool IsCellEditable(int row, int col);
  virtual int GetCellType(int row, int col);
  virtual int GetCellMaxLength(int row, int col);
  virtual bool IsVScrollBarAlways();
  virtual bool IsHScrollBarAlways();
  virtual bool GetCellHorzAlign(int row, int col, int& align);
  virtual bool GetCellVertAlign(int row, int col, int& align);
  virtual int GetColumnTitleAlign(int col);
  virtual bool AreTitlesBold();
  virtual bool IsCurrentTitleBold();
  virtual bool WrapsColumnTitles();
  virtual void OnColumnTitleDoubleClick(int col);
  virtual bool HasRowHeaders();
  virtual CString GetRowTitle(int row);
  virtual int GetRowHeaderWidth();
  virtual int GetRowTitleAlign(int row);
  virtual bool IsCellBold(int row, int col);
  virtual bool IsCellItalic(int row, int col);
  virtual bool IsCellWrapped(int row, int col);
  virtual void OnCellContextMenu(int row, int col);
  virtual bool AllowsColumnResize();
  virtual void AddColumnWidthItems(int col);
  virtual void ResetColumnWidths();
  virtual bool OnCellButton(int row, int col, int flag);
  virtual bool ShowsTitleTip(int row, int col);
  virtual CString GetTitleTipText(int row, int col, uint8_t& noTip, uint8_t& keepTip);

  // Column widths (pgriddatawidths.cpp).
  virtual int GetColumnSizing();
  virtual int GetColumnPixelWidth(int col);
  virtual int AllowsColumnTracking();
  virtual int GetColumnWidth(int col);
  virtual int GetColumnMinWidth(int col);
  virtual int GetColumnMaxWidth(int col);
  virtual int GetColumnMinPixels(int gridCol);
  virtual int GetColumnMaxPixels(int gridCol);
  virtual int GetColumnTwips(int col);
  virtual int UsesPlainLayout();
  virtual int AppliesPercentAlways();
  virtual int GetStretchColumn();
  virtual int AllowsDragPastColumns();
  virtual void OnColumnWidthChanged(int col, int width);
  virtual void ApplyColumnWidths();
  virtual void OnColumnResized(int gridCol, int width);
  virtual bool RelayoutsOnSize();
  virtual void StoreColumnWidth(int col, int width);
  virtual bool SavesColumnWidths();
  virtual CString FormatColumnWidths();
  virtual void ParseColumnWidths(const char* text);
  virtual int GetEffectiveColumnWidth(int col);
  virtual bool SaveColumnWidths();
  virtual bool LoadColumnWidths();

  // Rows, scroll bars, lines and colours.
  virtual bool FitsRowHeights();
  virtual bool IsRowFitSuspended();
  virtual bool HidesVScrollBar();
  virtual bool HidesHScrollBar();
  virtual int GetFrozenColCount();
  virtual int GetFrozenRowCount();
  virtual bool LocksTopRow();
  virtual bool ShowsVerticalLines();
  virtual bool ShowsHorizontalLines();
  virtual COLORREF GetCellTextColor(int row, int col);
  virtual COLORREF GetColumnTitleTextColor(int col);
  virtual COLORREF GetReadOnlyCellColor(int row, int col);
  virtual COLORREF GetEditableCellColor(int row, int col);
  virtual COLORREF GetGridLineColor();
  virtual COLORREF GetBackgroundColor();
  virtual COLORREF GetColumnTitleColor(int col);
  virtual COLORREF GetRowTitleColor(int row);
  virtual bool Uses3DTitles();
  virtual bool NotifiesRowChange();
  virtual bool GetCurrentRowColors(COLORREF& textFocus, COLORREF& readOnlyFocus, COLORREF& editableFocus,
                                   COLORREF& textNoFocus, COLORREF& backNoFocus);
  virtual bool IsCurrentRow(int row);
  virtual void OnCurrentCellMoved(int oldRow, int oldCol, int newRow, int newCol);
  // The grid has redrawn the rows firstRow..lastRow after the user moved its current cell (the store of the cell
  // left behind has run by then); a model may set the current cell again from here.
  virtual void OnRowsRefreshed(int firstRow, int lastRow);

  // Keyboard moves.
  virtual int SkipsReadOnlyCells();
  virtual bool CanMoveCurrentCell(UINT key, int fromRow, int fromCol, int toRow, int toCol);
  virtual bool MovesOnUpDown(CWnd* edit, UINT key, UINT repeat, UINT flags);
  virtual bool MovesOnLeftRight(CWnd* edit, UINT key, UINT repeat, UINT flags);
  virtual bool OnGridKey(CWnd* window, UINT message, UINT key, UINT repeat, UINT flags);
  // A character typed on the current cell while no edit of it is pending (Enter comes as '\r'), asked before the
  // grid handles the key. False leaves the key to the window the grid sits in: Enter then presses that window's
  // default button instead of storing in the grid, and any other character is dropped.
  virtual bool AcceptsTypedChar(int row, int col, UINT ch);
  virtual bool UsesKitFirstCellMove();

  // Row heights, editing and cell controls.
  virtual int GetRowHeight(int row);
  virtual int GetRowHeightPercent();
  virtual int GetFirstFitRow();
  virtual int GetFitColumnCount();
  virtual int AlwaysEditable();
  virtual int IsCellAlwaysEditable(int row, int col);
  virtual void OnCellChangeQuery(int row, int col);
  virtual int GetCellActivation(int row, int col);
  virtual int GetActivation();
  virtual int GetCellControlId(int row, int col);
  virtual int GetTitleControlId(int row, int col);
  virtual CString GetChoiceList(int row, int col);
  virtual int GetComboMaxDropWidth(int row, int col);
  virtual bool CentresCheckBoxes(int row, int col);
  virtual bool IsCellMarked(int row, int col);
  void SetCheckHandler(CErrorWarningHandler* handler) { checkHandler_ = handler; }
  CPGrid* GetGrid() const { return grid_; }

  // Printing questions.
  virtual bool PrintsColumnTitles();
  virtual CString GetCornerTitle();
  virtual int GetCornerAlign();
  virtual void OnGridActivated(bool activated);
  virtual int QueryCellStore(int flag, int row, int col, int row2, int col2);
  virtual CString GetCellTextCopy(int row, int col);
  virtual bool ClearRowEdited();
  virtual bool GetCellHint(int row, int col, int extra, CString& text);
  virtual bool CanActivateCellControl(int gridRow, int gridCol);
  virtual bool OnColumnTitleClick(int col, int& row);
  virtual CString GetColumnMark(int col);
  // The covered range of a grid cell; false when it is not covered (without a grid: the single cell).
  virtual bool GetCoveredCells(int gridRow, int gridCol, CGridRange& range);
  virtual CGridCellStyle& ApplyCellStyle(CGridCellStyle& style, int row, int col);

  // Mouse.
  virtual bool OnCellLeftClick(int row, int col, int x, int y);
  virtual bool OnCellDoubleClick(int row, int col);
  virtual bool OnCellRightClick(int row, int col, int x, int y);
  virtual bool OnCellRightDoubleClick(int row, int col);
  virtual bool OnCellModified(int row, int col);

  // Drop-down dialog cells (controls 612, 634, 877), asked before the grid's dialog; false leaves the question
  // to the dialog.
  virtual CObject* GetDropDownData(int row, int col);
  // The data of the big-list drop-down cell (877), asked once when the grid is attached; none by default.
  virtual CObject* GetBigListData() { return nullptr; }
  // Before a drop-down cell opens its drop-down under rect (screen): the model may move or resize it.
  virtual void AdjustDropDownRect(int /*row*/, int /*col*/, RECT& /*rect*/) {}
  virtual bool FormatCellComboText(int controlId, int row, int col, const char* text, CString& out);
  virtual bool OnCellComboClosed(int controlId, int row, int col);
  virtual bool IsCellComboReadOnly(int controlId, int row, int col);
  virtual void OnClickOutsideCells(UINT flags, CPoint& point);
  virtual bool AcceptsTitleClicks();
  virtual void DeleteRow(int row);
  virtual void InsertRow(int row, bool after);

  // Search.
  virtual bool IsColumnSearchable(int row, int col);
  virtual CString FindRowByPrefix(const char* text, int col);

  // Print fonts.
  virtual double GetPrintScale();
  virtual CString GetPrintFontNameCopy();
  virtual int GetPrintFontSizeCopy();
  virtual CString GetPrintFontName();
  virtual int GetPrintFontSize();

  // Through the attached grid; each does nothing useful without one.
  bool GetCurrentCell(int& row, int& col);
  bool SetCurrentCell(int row, int col);
  bool SetCurrentCellProgrammatic(int row, int col);
  bool CommitCurrentCell();
  bool IsCurrentCell(int row, int col);
  bool IsCurrentRowIndex(int row);
  bool IsCurrentColumn(int col);
  bool GotoFirstRow();
  bool GotoLastRow();
  bool GotoNextRow();
  bool GotoPreviousRow();
  void InvalidateGrid();
  bool HasGridFocus();
  CWnd* GetOwnerWindow();
  CPDialog* GetOwnerDialog();
  int GetColumnWidthOfWindow(int width);
  bool ExportToTextFile(const char* path, bool flatten);
  int PrintColumnTitles();

  // Stored widths (pgriddatawidths.cpp).
  void TakeColumnWidths();
  int GetClientWidth();
  int GetStoredPercent(int col);
  bool HasStoredWidths() const { return referenceWidth_ != 0; }
  int GetReferenceWidth() const { return referenceWidth_; }
  const std::vector<CColumnWidth>& GetStoredWidths() const { return widths_; }
  void SetProfileKey(const CString& key) { profileKey_ = key; }
  const CString& GetProfileKey() const { return profileKey_; }

  // Sort or filter mark of a column title.
  void SetMarkedColumn(int col, bool isFilter = true) {
    markedColumn_ = col;
    markIsFilter_ = isFilter ? 1 : 0;
  }
  void SetPrintLineLimit(int lines) { printLineLimit_ = lines; }

 protected:
  // Set by wrapping models when a row was edited.
  uint8_t rowEdited_ = 0;

 private:
  friend class CPGrid;
  friend class CPClickHereGridData;  // gives its wrapped model the grid
  void SetGridPointer(CPGrid* grid) { grid_ = grid; }
  void ForgetColumnWidths();
  int CurrentDataRow();
  // The grid's current cell with its row seen through the row-mapping wrapper, when one wraps this model.
  bool GetMappedCurrentCell(int& row, int& col);
  void RedrawRow(int row);
  void PostWidthsChanged(int wParam, int lParam);
  bool CanGotoFirstRow();
  bool CanGotoLastRow();
  bool CanGotoNextRow();
  bool CanGotoPreviousRow();

  uint8_t alternateShading_;
  std::vector<CColumnWidth> widths_;
  int referenceWidth_ = 0;
  CString profileKey_;
  CErrorWarningHandler* checkHandler_ = nullptr;
  int printLineLimit_ = -1;
  CPGrid* grid_ = nullptr;
  // A wrapping model that puts rows of its own before ours: the grid's current row is in its numbering.
  CPClickHereGridData* rowMapper_ = nullptr;
  int markIsFilter_ = 1;
  int markedColumn_ = -1;
  std::unique_ptr<CPDateControlData> dropDownDate_;  // the calendar data of date cells
};
