#pragma once
// CPTabGridData: a ready-made grid model for simple tables whose columns a static table describes (title, width in
// percent, editable flag, cell type, longest input, cell control, title alignment). It carries its own grid window,
// so a dialog names the column table and the placeholder control, and a subclass gives the rows and their texts.
// The display columns may be mapped to data columns through an order of their own.

#include <cstdint>
#include <vector>

#include "framework/gridwindows/pgrid.h"
#include "framework/gridwindows/pgriddata.h"

struct CPTabGridColumn {
  const char* title = nullptr;
  int32_t cellType = 1;
  int32_t width = 0;  // percent of the grid's width; 0: the column takes the rest
  uint8_t editable = 1;
  int32_t maxLength = 0;  // 0: the grid-data default
  int32_t controlId = 0;  // 0: the plain text cell
  int32_t titleAlign = 0;
};

class CPTabGridData : public CPGridData {
 public:
  CPTabGridData();
  ~CPTabGridData() override;

  // Takes the column table (owned by the caller); rows are made higher for combo, check-box and date cells.
  int SetColumns(int count, const CPTabGridColumn* columns);
  // SetColumns, then attaches the model's own grid to the dialog's control.
  bool Attach(CWnd* dialog, int controlId, int count, const CPTabGridColumn* columns, CErrorWarningHandler* handler);
  // Attach for a column table whose titles are given as string-table ids, one a column: the model keeps a copy of
  // the table with the texts of those ids as its titles.
  bool AttachWithTitleIds(CWnd* dialog, int controlId, int count, const CPTabGridColumn* columns,
                          const UINT* titleIds, CErrorWarningHandler* handler);
  // The record of a display column; null outside the table.
  const CPTabGridColumn* GetColumnDef(int col);
  CPGrid& GetOwnGrid() { return ownGrid_; }

  virtual void ClearColumnOrder();
  virtual int AddColumnToOrder(int dataCol);
  virtual int MapColumn(int col);
  virtual int UnmapColumn(int dataCol);

  // Moves the current cell to a row in the current column (column 0 without a current cell).
  void SelectRow(int row);
  // The grid's current data row; -1 without one.
  int GetCurrentRow();
  // List mode: a highlighted current row, Tab and Enter stepping only onto cells that cannot be edited.
  void SetListMode(bool on) { listMode_ = on; }

  int GetColCount() override;
  bool HasColumnHeaders() override;
  CString GetColumnTitle(int col) override;
  bool IsCellEditable(int row, int col) override;
  int GetCellType(int row, int col) override;
  int GetCellMaxLength(int row, int col) override;
  bool IsVScrollBarAlways() override;
  bool IsHScrollBarAlways() override;
  int GetColumnTitleAlign(int col) override;
  bool WrapsColumnTitles() override;
  bool HasRowHeaders() override;
  CString GetRowTitle(int row) override;
  int GetRowHeaderWidth() override;
  bool IsCellWrapped(int row, int col) override;
  int GetColumnSizing() override;
  int GetColumnWidth(int col) override;
  int GetStretchColumn() override;
  COLORREF GetBackgroundColor() override;
  int GetRowHeight(int row) override;
  int GetRowHeightPercent() override;
  int AlwaysEditable() override;
  int GetCellControlId(int row, int col) override;
  bool NotifiesRowChange() override;
  bool GetCurrentRowColors(COLORREF& textFocus, COLORREF& readOnlyFocus, COLORREF& editableFocus,
                           COLORREF& textNoFocus, COLORREF& backNoFocus) override;
  int GetCellActivation(int row, int col) override;
  bool CanMoveCurrentCell(UINT key, int fromRow, int fromCol, int toRow, int toCol) override;
  bool OnCellDoubleClick(int row, int col) override;

 private:
  CPGrid ownGrid_;
  std::vector<uint32_t> columnOrder_;
  int32_t columnCount_ = 0;
  const CPTabGridColumn* columns_ = nullptr;
  // The copy that AttachWithTitleIds makes, with the texts its titles point into.
  std::vector<CPTabGridColumn> ownColumns_;
  std::vector<CString> ownTitles_;
  uint8_t orderActive_ = 0;
  int32_t rowHeightPercent_ = 100;
  bool listMode_ = false;
};
