#pragma once
// CArGrid: the grid of the annual-report dialogs. A subclass describes its table through a few virtual operations
// (rows, columns, texts, cell rules, data coordinates from 0); CArGrid turns them into the kit's cell styles, hands
// what the user typed back to the subclass, lays out the columns and tells the owner dialog of every edit. Its edit
// cell, CPArGridGXEditControl, asks the dialog before every change, as the framework's edits do.

#include "framework/shell/basegrid.h"
#include "platform/grid/editcell.h"

class CArGrid;

// Control ids of the cells, named as the string table names them.
inline constexpr int kArGridEditCtrl = 64160;        // "ArGridEdit"
inline constexpr int kArGridHeadingComboCtrl = 63094;  // "GRIDDCAR"
inline constexpr int kArGridYearComboCtrl = 63030;
inline constexpr int kArGridKindComboCtrl = 63040;

// The edit cell of CArGrid.
class CPArGridGXEditControl : public CGridEditCell {
 public:
  explicit CPArGridGXEditControl(CArGrid* grid);

  void Draw(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Asks the dialog; a refusal is told to it.
  bool MayChange();
  LRESULT OnKeyDownMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnCharMessage(WPARAM wParam, LPARAM lParam);
  void RunEditCommand(UINT id);
  void ShowMenu(int x, int y);

  CArGrid* argrid_;
};

class CArGrid : public CBaseGrid {
 public:
  CArGrid(CPDialog2* dialog, int controlId);
  ~CArGrid() override;

  // Takes over the dialog's control, makes the edit cell, sets colours, fonts, headers and column widths.
  bool InitGrid();
  virtual void LayoutColumns();
  virtual int GetDataRowCount() = 0;
  virtual int GetDataColCount() = 0;
  virtual CString GetDataCellText(int row, int col) = 0;
  virtual void StoreDataCellText(int row, int col, const CString& text) = 0;
  virtual CString GetColumnTitle(int /*col*/) { return CString(); }
  virtual bool HasColumnHeaders() { return false; }
  virtual bool HasRowHeaders() { return false; }
  virtual int GetCellAlignment(int /*row*/, int /*col*/) { return 0; }
  virtual bool IsCellReadOnly(int /*row*/, int /*col*/) { return false; }
  virtual bool IsCellBold(int /*row*/, int /*col*/) { return false; }
  virtual bool HasNewRow() { return true; }
  virtual int GetCellControlId(int /*row*/, int /*col*/) { return kArGridEditCtrl; }
  virtual bool DisablesReadOnly() { return false; }
  virtual COLORREF GetReadOnlyColor() { return 0xC0C0C0; }
  virtual COLORREF GetCellColor(int row, int col);
  virtual COLORREF GetGridLineColor() { return 0xC0C0C0; }
  // Corner marks of a data cell; none by default.
  virtual bool GetCornerMarks(int /*row*/, int /*col*/, bool& /*topRight*/, bool& /*topLeft*/) { return false; }
  bool IsEditControl(int id) const { return id == kArGridEditCtrl; }
  // Redraws every cell once the grid is set up.
  void Redraw();

  int GetRowTotal() { return GetDataRowCount() + (HasNewRow() ? 1 : 0); }
  int QueryRowCount() override { return GetRowTotal(); }
  int QueryColCount() override { return GetDataColCount(); }
  BOOL GetStyleRowCol(int row, int col, CGridCellStyle& style, int mode) override;
  BOOL StoreStyleRowCol(int row, int col, const CGridCellStyle& style, int mode, bool baseStyle) override;
  BOOL IsReadOnly() override;
  // Stores the current cell first: leaving the grid from its last cell moves the focus on without a store.
  BOOL MoveCurrentCell(int direction, int count = 1) override;
  // The typed text of a kit cell goes to the subclass; false when it was not taken.
  bool StoreEditedCell(int row, int col, const CString& text);
  // Sends a framework message to the owner dialog with the grid's control id.
  LRESULT SendToDialog(UINT message);
  CPDialog2* GetDialog() const { return dialog_; }
  int GetControlId() const { return controlId_; }
  bool IsInitialised() const { return initialised_; }

 protected:
  bool initialised_ = false;

 private:
  CPDialog2* dialog_;
  int controlId_;
  CPArGridGXEditControl* edit_ = nullptr;
};
