#pragma once
// CUnderskrifterGridData: the board members who sign the annual report, two to a row pair: board row k shows in
// column k mod 2 of pair k / 2, its two name fields joined in both rows of the pair, the upper row higher to
// leave room for the signature. Nothing typed is kept.

#include <vector>

#include "framework/gridwindows/pgriddata.h"

class CUnderskrifterGridData : public CPGridData {
 public:
  static constexpr int kSignatureRowHeight = 25;

  // Rows "first\tlast\trole" of the closing's board.
  void SetBoardRows(const std::vector<CString>& rows) { boardRows_ = rows; }
  const std::vector<CString>& GetBoardRows() const { return boardRows_; }
  void SetBackground(COLORREF colour) { background_ = colour; }

  int GetRowCount() override;
  int GetColCount() override { return 2; }
  CString GetCellText(int row, int col) override;
  bool StoreCellText(int, int, const char*) override { return true; }
  bool HasColumnHeaders() override { return false; }
  bool HasRowHeaders() override { return false; }
  bool IsCellEditable(int, int) override { return false; }
  int GetColumnWidth(int) override { return 50; }
  int GetRowHeight(int row) override;
  COLORREF GetReadOnlyCellColor(int, int) override { return background_; }
  COLORREF GetEditableCellColor(int, int) override { return background_; }
  bool ShowsVerticalLines() override { return false; }
  bool IsVScrollBarAlways() override { return false; }
  bool IsHScrollBarAlways() override { return false; }
  bool HidesVScrollBar() override { return true; }
  bool HidesHScrollBar() override { return true; }
  bool ShowsHorizontalLines() override { return false; }

 private:
  std::vector<CString> boardRows_;
  COLORREF background_ = 0xFFFFFF;
};

// The first n tab-separated fields of a board or auditor row, or one field (from 0).
CString SigningField(const CString& row, int field);
CString SigningName(const CString& row);
