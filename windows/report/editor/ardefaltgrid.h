#pragma once
// CArDefAltGrid: the column definitions of a table document inside the change-document dialog, one grid row a
// column of the table: its heading (a drop-down of preset headings), its year, its kind and its width in per cent.
// The rows live in CArDefAltRows, which keeps the spares of deleted columns and completes the widths; the grid
// shows them and takes what the user types. CGridDialogComboAr is the heading drop-down inside a cell.

#include <vector>

#include "closing/report/editordata/ardefaltrows.h"
#include "framework/gridwindows/griddialogcombo.h"
#include "windows/report/editor/argrid.h"

struct CArColumnPart;

inline constexpr int IDC_ARDEFALT_GRID = 1164;
inline constexpr int IDC_ARDEFALT_COLUMN_COUNT = 9601;
inline constexpr UINT ID_ARDEFALT_DELETE_ROW = 505;
inline constexpr UINT ID_ARDEFALT_INSERT_ROW = 506;

// The drop-down dialog combo of a CArGrid cell. Its list, titles and layout are the owning dialog's questions for
// the control id; a chosen row puts its name (between two # signs) into the cell. Only Tab goes on to the grid.
class CGridDialogComboAr : public CGridDialogCombo {
 public:
  CGridDialogComboAr(CArGrid* grid, int controlId);
  ~CGridDialogComboAr() override;

  static void Register(CArGrid* grid, int controlId);

  bool HandleKey(UINT key, UINT repeat, UINT flags) override;
  void FormatText(CString& out, int id, const char* rowText) override;
  void Refresh() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool MayChangeCell() override;

 private:
  CArGrid* argrid_;
};

class CArDefAltGrid : public CArGrid {
 public:
  // columns: the table's columns as the document has them (null: no rows).
  CArDefAltGrid(const std::vector<CArColumnPart>* columns, CPDialog2* dialog, int controlId = IDC_ARDEFALT_GRID);
  ~CArDefAltGrid() override;

  static CString NameFromType(int kind) { return CArDefAltRows::NameFromType(kind); }
  static int TypeFromName(const CString& name) { return CArDefAltRows::TypeFromName(name); }

  // Once, after the dialog made the grid: the cells, the two combos' lists, the row height.
  void SetupControls();
  // The table's column count (the dialog clamps it first); the new count.
  int SetColumnCount(int count);
  void OnInsertRow();
  void OnDeleteRow();
  void DistributeWidths() { rows_.DistributeWidths(); }
  const CArDefAltRows& GetRows() const { return rows_; }
  const CArDefAltRad& GetActiveRow(int row) const { return rows_.GetRow(row); }

  void LayoutColumns() override;
  int GetDataRowCount() override { return rows_.GetActiveCount(); }
  int GetDataColCount() override { return CArDefAltRows::kColumnCount; }
  CString GetDataCellText(int row, int col) override { return rows_.GetCellText(row, col); }
  void StoreDataCellText(int row, int col, const CString& text) override { rows_.StoreCellText(row, col, text); }
  CString GetColumnTitle(int col) override;
  bool HasColumnHeaders() override { return true; }
  bool HasNewRow() override { return false; }
  int GetCellControlId(int row, int col) override;
  BOOL OnRButtonClickedRowCol(int row, int col, UINT flags, CPoint point) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void LoadDefinitions(const std::vector<CArColumnPart>* columns);
  void AddRowMenuItems();
  // Rows changed in number: the kit's size, the current cell and the dialog's count field.
  void AfterRowCountChange(int currentRow);

  CArDefAltRows rows_;
};
