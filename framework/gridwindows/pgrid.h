#pragma once
// CPGrid: the grid window that dialogs place on their templates. It shows one model (CPGridData) and owns no data:
// every count, text, style and decision is asked from the model, every user action that matters is reported to
// it. On top of the grid base it adds keyboard moves that leave the grid for the neighbouring dialog controls at
// its edges and pass over read-only cells or cells the model refuses, title tips, column widths in percent that
// follow the window's size with the widths the user dragged saved per dialog, the right-button menu of the title
// row, one-line wheel scrolling and the search that a typed letter starts.
//
// The kit counts the title row and column as row 0 and column 0; the model counts data cells from 0. Operations
// taking grid coordinates say so.

#include <cstdint>
#include <memory>

#include "framework/lists/listsearchbase.h"
#include "framework/gridcells/pgridbase.h"
#include "framework/lists/ptitletip.h"

class CPGridData;
class CErrorWarningHandler;
class CFont;

class CPGrid : public CPGridBase, public CListSearchBase {
 public:
  CPGrid();
  ~CPGrid() override;

  // Makes grid and model point at each other, takes over the dialog's control, sets the kit up from the model
  // and loads the saved column widths; false without a model or when the control cannot be taken over.
  virtual bool AttachData(CWnd* owner, int controlId, CPGridData* model, CErrorWarningHandler* handler);
  CPGridData* GetData() const { return data_; }
  // Forgets the model, and the model forgets the grid, so that whichever of the two goes first leaves the other
  // pointing at nothing.
  void DetachData();

  // The current cell in data coordinates; true when it lies inside the model's counts.
  using CGridWnd::GetCurrentCell;
  bool GetCurrentCell(int& row, int& col);
  bool HasCurrentCell();
  // A drop-down cell's drop-down is about to open under rect (screen): the model may change the rectangle for
  // the current cell.
  void AdjustDropDownRect(RECT& rect);
  // A move of the user's making (the dialog hears of it and scrolls it into view).
  bool SetCurrentCell(int row, int col);
  // A move of the program: no notification, no scrolling of the dialog.
  bool SetCurrentCellProgrammatic(int row, int col);
  // The current-cell move of the kit, in grid coordinates with the kit's flags.
  bool SetCurrentCellFlags(int gridRow, int gridCol, UINT flags);
  BOOL SetCurrentCell(int gridRow, int gridCol, UINT flags) override;
  // Stores the current cell's edit.
  bool CommitCurrentCell();
  void StoreCurrentEdit() { StoreCurrentCell(); }
  // Scrolls the cell (grid coordinates, -1 the current one) into view in an oversized dialog.
  void EnsureCellVisible(int gridRow, int gridCol);
  // The font of the title tip of a cell (grid coordinates), answered to WM_GETFONT.
  void CreateCellFont(int gridRow, int gridCol);
  // The width of data column col as a share of the client width.
  int GetColumnPercent(int col);
  int GetTotalRowsHeight();
  void FitRows() { UpdateRowHeights(); }
  // The share the layout gives a column: the stored share in mode 2 when widths are stored.
  int GetColumnPercentFromModel(int col);

  // CListSearchBase: the search popup's questions.
  void SaveState() override {}
  void RestoreState() override {}
  void SearchText(int column, const CString& text) override;

  // Grid base operations answered by the model.
  bool PassUpDownKeyToGrid(CWnd* sender, UINT key, UINT repeat, UINT flags) override;
  bool PassLeftRightKeyToGrid(CWnd* sender, UINT key, UINT repeat, UINT flags) override;
  void LayoutColumns() override;
  int GetRowCount() override;
  int GetColCount() override;
  void GetCellText(CString& text, int row, int col) override;
  bool StoreCellText(int row, int col, const char* text) override;
  void GetColumnTitle(CString& text, int col) override;
  void GetRowTitle(CString& text, int row) override;
  void GetCornerText(CString& text) override;
  bool ShowColumnHeaders() override;
  bool ShowRowHeaders() override;
  bool UseThreeDHeaders() override;
  void OnColumnHeaderDoubleClick(int col) override;
  bool CenterCheckBox(int row, int col) override;
  int GetHorizontalAlignment(int row, int col) override;
  int GetVerticalAlignment(int row, int col) override;
  bool IsCellReadOnly(int row, int col) override;
  int GetCellType(int row, int col) override;
  bool IsCellBold(int row, int col) override;
  bool BoldHeaders() override;
  bool BoldCurrentHeader() override;
  bool IsCellItalic(int row, int col) override;
  bool WrapColumnTitles() override;
  int GetColumnTitleAlignment(int col) override;
  int GetRowTitleAlignment(int row) override;
  int GetCornerAlignment() override;
  int GetCellControl(int row, int col) override;
  int GetHeaderControl(int row, int col) override;
  bool SkipReadOnlyCells() override;
  bool SkipReadOnlyCell(int row, int col) override;
  bool ShowVerticalLines() override;
  bool ShowHorizontalLines() override;
  COLORREF GetReadOnlyCellColor(int row, int col) override;
  COLORREF GetCellColor(int row, int col) override;
  COLORREF GetGridLineColor() override;
  COLORREF GetHeaderColor() override;
  COLORREF GetColumnHeaderColor(int col) override;
  COLORREF GetRowHeaderColor(int row) override;
  COLORREF GetCellTextColor(int row, int col) override;
  COLORREF GetColumnTitleTextColor(int col) override;
  bool KeepVerticalScrollBar() override;
  bool KeepHorizontalScrollBar() override;
  bool HideVerticalScrollBar() override;
  bool HideHorizontalScrollBar() override;
  bool GetCellHeading(int row, int col, int& flags, CString& text) override;
  int GetDropDownWidth(int row, int col) override;
  void GetChoiceList(CString& text, int row, int col) override;
  bool AutoRowHeights() override;
  int SuppressRowHeights() override;
  void CustomizeCellStyle(CGridCellStyle& style, int row, int col) override;
  int GetActivateCellFlags() override;
  void AddCellMenuItems(int row, int col) override;
  bool FilterCellChar(int row, int col, const RECT& rect, UINT ch) override;
  bool OnCellButton(int row, int col, int ch) override;
  int GetLastHeightColumn() override;
  void OnEditCellClicked(int gridRow, int gridCol) override;

  // The right-button menu's items for a cell, or for a column title (row -1).
  void OnContextMenu(int row, int col);
  // A typed character on a cell (grid coordinates) starts the column search when the model allows it.
  bool OnSearchChar(int gridRow, int gridCol, const RECT& cellRect, UINT ch);

  // Kit hooks.
  BOOL ProcessKeys(CWnd* sender, UINT message, UINT key, UINT repeat, UINT flags) override;
  BOOL MoveCurrentCell(int direction, int count = 1) override;
  int GetRowHeight(int row) override;
  BOOL GetCoveredCells(int row, int col, CGridRange& range) override;
  int ClampTrackedWidth(int col, int width) override;
  void OnTrackColWidthEnd(int col, int width) override;
  BOOL OnLButtonDblClkRowCol(int row, int col, UINT flags, CPoint point) override;
  BOOL OnRButtonClickedRowCol(int row, int col, UINT flags, CPoint point) override;
  BOOL CanActivateControl(int row, int col) override;
  void OnModifyCell(int row, int col) override;

  // The program-wide flag raised while the program itself moves a current cell (the cell editors read it).
  static bool IsMoveByProgram();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnGridPaint(CDC& dc) override;

 private:
  struct LastClick {
    int row = -2;
    int col = 2;
    DWORD tick = DWORD(-1);
  };
  void LayoutMode0();
  int LayoutWidth();
  bool KeyMove(int direction);
  bool OnGridLeftPress(UINT flags, CPoint point);
  void OnTitleClick(int col);
  void OnTitleTipMouse(UINT flags, CPoint point);
  void NoTitleTip();
  void OnWheel(short delta);
  LPARAM ClampTrackedPoint(LPARAM lParam);
  void BeforeRowScroll();
  void ShowKeyboardMenu();
  // The model's answer to a typed character on the current cell; a pending edit is not asked about, since the
  // model judges the cell by its stored text.
  bool IsTypedCharRefused(UINT ch);
  // Hands a refused Enter to the owner window as its default button; true when the key is taken care of.
  bool PressOwnersDefaultButton();
  bool CancelOwnersDialog();
  LRESULT OnCommandMessage(UINT id);
  // Opens the column search popup at a screen point with the column's title and the first character; false when
  // it cannot be opened.
  virtual bool OpenSearchPopup(CPoint at, const CString& title, UINT firstChar, int col);

  CPTitleTip titleTip_;
  std::unique_ptr<CFont> cellFont_;
  CPGridData* data_ = nullptr;
  LastClick lastClick_;
  uint8_t keyMoveActive_ = 0;
  int keyMoveDirection_ = -1;
  UINT rememberedKey_ = 0;
  int dragStartWidth_ = -1;
};
