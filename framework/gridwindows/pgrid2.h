#pragma once
// CPGrid2: a second-family grid that answers its questions from a separate model, CPGridData2. On top of the
// self-describing grid it adds cursor moves that wrap by column for Up and Down and by row for Left and Right,
// passing over read-only cells when the model asks so; sorting by a click on a column title with the current cell
// kept in place; column widths in percent of the grid's width; the row deletion and insertion commands; a search
// by typing in a column that the model lets search; and the right-button menu that the dialog and its parents fill.

#include "framework/gridwindows/basegrid3.h"
#include "framework/lists/listsearchbase.h"

class CPGridData2;

constexpr UINT ID_GRID2_PRINT_CENTRE = 33056;

class CPGrid2 : public CBaseGrid3, public CListSearchBase {
 public:
  CPGrid2() = default;
  ~CPGrid2() override;

  // Grid and model point at each other; takes over the dialog's placeholder the first time.
  bool AttachData(CWnd* dialog, int controlId, CPGridData2* data);
  CPGridData2* GetData() const { return data_; }
  // Forgets the model (it is being destroyed).
  void DetachData() { data_ = nullptr; }

  void LayoutColumns() override;
  int GetRowCount() override;
  int GetColCount() override;
  CString GetCellText(int row, int col) override;
  void StoreCellText(int row, int col, const char* text) override;
  CString GetColumnTitle(int col) override;
  bool ShowColumnHeaders() override;
  int GetHorizontalAlignment(int row, int col) override;
  bool IsCellReadOnly(int row, int col) override;
  int GetCellType(int row, int col) override;
  bool IsCellBold(int row, int col) override;
  bool BoldHeaders() override;
  bool IsCellItalic(int row, int col) override;
  int GetColumnTitleAlignment(int col) override;
  int GetCellControl(int row, int col) override;
  bool DisableReadOnlyCells() override;
  bool ShowVerticalLines() override;
  bool ShowHorizontalLines() override;
  COLORREF GetReadOnlyCellColor(int row, int col) override;
  COLORREF GetCellColor(int row, int col) override;
  COLORREF GetGridLineColor() override;
  COLORREF GetCellTextColor(int row, int col) override;
  bool GetCellHeading(int row, int col, int& flags, CString& text) override;
  CString GetChoiceList(int row, int col) override;
  bool AutoRowHeights() override;
  void CustomizeCellStyle(CGridCellStyle& style, int row, int col) override;
  int OnCellRightClick(int row, int col, int x, int y) override;
  bool ShowCellMenu() override { return !menuInProgress_; }
  // A letter or digit typed into a searchable column opens the search popup over the column with it.
  bool FilterCellChar(int kitRow, int kitCol, const CRect& cell, UINT ch) override;

  // The search popup's questions: the grid keeps no state to restore; a text goes to the model's search.
  void SaveState() override {}
  void RestoreState() override {}
  void SearchText(int column, const CString& text) override;

  virtual bool SkipReadOnlyCells();
  virtual int GetTotalRowHeight();
  virtual void OnDeleteRowCommand();
  virtual void OnInsertRowCommand();
  virtual void OnInsertRowAfterCommand();
  virtual void OnPrintCentreCommand();

  // Sorts by a column (data coordinates) with the current cell kept on the same row and column.
  void SortByColumn(int col);

  BOOL MoveCurrentCell(int direction, int count = 1) override;
  BOOL SetCurrentCell(int row, int col, UINT flags = kGridMoveUser) override;
  BOOL GetCoveredCells(int row, int col, CGridRange& range) override;
  BOOL CanActivateControl(int row, int col) override;
  int GetRowHeight(int row) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void RowCommand(UINT command);
  void NotifyCellMoved();

  CPGridData2* data_ = nullptr;
  bool menuInProgress_ = false;  // the base class adds its items; this class shows the menu with the parents' items
};
