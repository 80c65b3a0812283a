#pragma once
// CBaseGrid: the base of the small grids that the report editor places in its dialogs. It takes over a grid
// control of its owner dialog, gives the grid the editor's look, keeps the cells' values, builds the column
// headings from a string resource, shares the free width among stretchable columns, moves the current cell
// across row ends and out of the grid with the arrow keys, and lets the owner read and write the current cell
// as window text.

#include <map>
#include <utility>

#include "platform/grid/gridwnd.h"

class CPDialog2;

// grid -> owner dialog (sent): a cell's value was stored; wParam row, lParam column.
constexpr UINT PWM_BASEGRID_STORED = 0x917;
// grid -> owner dialog (posted): a left click on a cell; wParam the grid's control id.
constexpr UINT PWM_BASEGRID_CLICKED = 0x914;

// One column of a derived grid's table; entry n describes grid column n (0: the row-header column).
struct CBaseGridColumn {
  int headingField = -1;  // the tab-separated field of the heading string; -1: no heading
  bool shown = true;
  bool stretch = false;   // takes part in sharing the free width
  int width = -1;         // pixels; -1: from the heading's length
};

struct CBaseGridColumnTable {
  int count = 0;  // -1 counts as 0
  const CBaseGridColumn* columns = nullptr;
};

class CBaseGrid : public CGridWnd {
 public:
  CBaseGrid() = default;
  ~CBaseGrid() override = default;

  // Takes over the owner's grid control, fixes the look, the counts and the header row and column (shown when
  // their count is positive); false when the control cannot be taken over.
  virtual BOOL Attach(CPDialog2* owner, int controlId, int rowCount, int colCount, int headerRows, int headerCols);
  // Headings and widths of the column table's columns from the tab-separated fields of a string; then the
  // columns are fitted. Nothing without a table.
  virtual void SetColumnHeadings(UINT stringId);
  // Shares the client width left over by the visible columns among the stretchable ones, or gives it to the
  // last visible column when none stretches.
  virtual void FitColumns();
  // "MS Sans Serif" 8 points, normal or bold, and rows 13/10 of its text height.
  virtual void SetGridFont(bool normal);
  virtual BOOL IsCellEditable(int row, int col);

  CPDialog2* GetOwnerDialog() const { return owner_; }
  CString GetCellValue(int row, int col) const;

  int QueryRowCount() override { return rowCount; }
  int QueryColCount() override { return colCount; }
  BOOL GetStyleRowCol(int row, int col, CGridCellStyle& style, int mode) override;
  BOOL StoreStyleRowCol(int row, int col, const CGridCellStyle& style, int mode, bool baseStyle) override;
  BOOL MoveCurrentCell(int direction, int count = 1) override;
  BOOL CanActivateControl(int row, int col) override;
  BOOL ProcessKeys(CWnd* sender, UINT message, UINT key, UINT repeat, UINT flags) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  const CBaseGridColumn& ColumnEntry(int col) const;  // a column outside the table reads the first entry
  int TableCount() const;
  // Widths in the kit's units, thousandths of the standard font's average character width.
  int UnitsToPixels(int units);

  const CBaseGridColumnTable* columnTable = nullptr;
  int rowCount = 0;
  int colCount = 0;

 private:
  void LeaveGrid(bool backwards);
  LRESULT SetCurrentText(const char* text);
  LRESULT GetCurrentText(int size, char* buffer);

  CPDialog2* owner_ = nullptr;
  std::map<std::pair<int, int>, CString> values_;
};
