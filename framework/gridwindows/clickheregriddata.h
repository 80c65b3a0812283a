#pragma once
// CPClickHereGridData: a model that wraps another and shows the inner rows under two leading rows: a click-here
// row, whose first cell shows the inner model's invitation across the whole row, and a 5-pixel separator. A click
// on the click-here row asks the dialog whether a change may begin; if so, the inner model begins a new row, which
// takes the click-here row's place, and the current cell moves into it. Leaving the new row commits it when one of
// its cells was modified and cancels it otherwise; the click-here row then comes back.

#include "framework/gridwindows/pgriddata.h"

// What a model offers to be wrapped by CPClickHereGridData: the new row it keeps at its row 0 while one is begun.
class CPNewRowGridData : public CPGridData {
 public:
  virtual bool BeginNewRow() = 0;
  virtual void CancelNewRow() = 0;
  // The inner row the committed new row went to.
  virtual int GetCommitRow() = 0;
  virtual void GetClickHereText(CString& text) = 0;
  virtual void EndNewRow() = 0;
  virtual void AfterCommit() = 0;
  virtual int GetNewRowLineCount() { return 1; }
  virtual int GetFirstNewRowColumn() { return 0; }
};

// Wrapper rows that stand for no inner row.
constexpr int kClickHereRow = -2;
constexpr int kSeparatorRow = -1;
constexpr int kSeparatorHeight = 5;
constexpr int kClickHereLeadingRows = 2;

class CPClickHereGridData : public CPGridData {
 public:
  explicit CPClickHereGridData(CPNewRowGridData* inner) : inner_(inner) {}
  ~CPClickHereGridData() override;

  // The inner row a wrapper row stands for, kClickHereRow or kSeparatorRow; negative rows stay negative.
  int MapToInnerRow(int row) const;
  bool IsAdding() const { return adding_; }
  // Turning adding on asks the dialog first (0x91F); a refusal is reported (0x927) and answers false.
  bool SetAdding(bool adding);
  // Gives the inner model the grid, then attaches this wrapper to it.
  bool AttachToGrid(CWnd* parent, int controlId, CPGrid* grid);

  virtual void GetClickHereText(CString& text) { inner_->GetClickHereText(text); }
  virtual int GetNewRowLineCount() { return inner_->GetNewRowLineCount(); }

  int GetRowCount() override;
  int GetColCount() override { return inner_->GetColCount(); }
  CString GetCellText(int row, int col) override;
  bool StoreCellText(int row, int col, const char* text) override;
  bool IsCellEditable(int row, int col) override;
  int GetCellType(int row, int col) override;
  void OnCellContextMenu(int row, int col) override;
  bool ShowsTitleTip(int row, int col) override;
  CString GetTitleTipText(int row, int col, uint8_t& noTip, uint8_t& keepTip) override;
  COLORREF GetReadOnlyCellColor(int row, int col) override;
  COLORREF GetEditableCellColor(int row, int col) override;
  int GetCellControlId(int row, int col) override;
  CString GetChoiceList(int row, int col) override;
  CGridCellStyle& ApplyCellStyle(CGridCellStyle& style, int row, int col) override;
  int GetRowHeight(int row) override;
  int GetFrozenRowCount() override { return kClickHereLeadingRows; }
  bool GetCoveredCells(int gridRow, int gridCol, CGridRange& range) override;
  void OnClickOutsideCells(UINT flags, CPoint& point) override;
  bool ClearRowEdited() override;
  bool OnCellLeftClick(int row, int col, int x, int y) override;
  void OnCurrentCellMoved(int oldRow, int oldCol, int newRow, int newCol) override;
  bool OnCellModified(int row, int col) override;

  // Passed on unchanged.
  bool HasColumnHeaders() override { return inner_->HasColumnHeaders(); }
  CString GetColumnTitle(int col) override { return inner_->GetColumnTitle(col); }
  int GetColumnWidth(int col) override { return inner_->GetColumnWidth(col); }
  int GetColumnSizing() override { return inner_->GetColumnSizing(); }
  int GetColumnTitleAlign(int col) override { return inner_->GetColumnTitleAlign(col); }
  bool HasRowHeaders() override { return inner_->HasRowHeaders(); }
  CString GetRowTitle(int row) override { return inner_->GetRowTitle(row); }
  CString GetCornerTitle() override { return inner_->GetCornerTitle(); }
  bool IsVScrollBarAlways() override { return inner_->IsVScrollBarAlways(); }
  bool IsHScrollBarAlways() override { return inner_->IsHScrollBarAlways(); }
  bool FitsRowHeights() override { return inner_->FitsRowHeights(); }
  COLORREF GetGridLineColor() override { return inner_->GetGridLineColor(); }
  COLORREF GetColumnTitleColor(int col) override { return inner_->GetColumnTitleColor(col); }
  COLORREF GetRowTitleColor(int row) override { return inner_->GetRowTitleColor(row); }
  bool ShowsVerticalLines() override { return inner_->ShowsVerticalLines(); }
  bool ShowsHorizontalLines() override { return inner_->ShowsHorizontalLines(); }
  int SkipsReadOnlyCells() override { return inner_->SkipsReadOnlyCells(); }
  int GetRowHeightPercent() override { return inner_->GetRowHeightPercent(); }
  int GetStretchColumn() override { return inner_->GetStretchColumn(); }

 private:
  bool HasInnerRow(int row) const { return MapToInnerRow(row) >= 0; }
  void RefreshGrid();

  CPNewRowGridData* inner_;
  bool adding_ = false;
};
