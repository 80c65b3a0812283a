#pragma once
// CProcGridData: the rows of the rate table dialog. One row per position of the rate table (all 55, though the
// grid shows the first 41), each with the rate's name and one value a year from the newest year down, held as
// fractions with six decimals (0.25 for 25 %). The grid shows and takes percentages; the rows write themselves
// back as the rate file "PROCENT.MAL".

#include <string>
#include <vector>

#include "framework/gridwindows/pgriddata.h"
#include "framework/values/num.h"

class CConstantHandler;

// One position of the rate table: its name and the values of the years, element k for the year (last year - k).
struct CProcRateRow {
  int position = 0;
  CString name;
  std::vector<CNum6> values;
};

class CProcGridData : public CPGridData {
 public:
  // The grid shows the first positions of the table; the others are kept and saved unchanged.
  static constexpr int kShownRows = 41;

  // Reads every position of the table for each year from its first to its last year; clears the changed flag.
  void Fill(CConstantHandler& rates);

  int GetRowCount() override;
  int GetColCount() override;
  CString GetCellText(int row, int col) override;
  bool HasColumnHeaders() override { return true; }
  CString GetColumnTitle(int col) override;
  // A percentage typed into a year cell is stored as its fraction; a text that is no number is refused and the
  // cell keeps its value.
  bool StoreCellText(int row, int col, const char* text) override;
  // Year cells, unless the grid's dialog edits a locked closing.
  bool IsCellEditable(int row, int col) override;
  int GetColumnWidth(int col) override { return col == 0 ? 290 : 50; }
  COLORREF GetReadOnlyCellColor(int, int) override { return kCellColor; }
  COLORREF GetEditableCellColor(int, int) override { return kCellColor; }

  // The rows as the rate file's bytes: per position its "#Text" line, a line per year from the newest down with
  // the value as a fraction of six decimals, and an empty line.
  std::string FormatRateFile() const;

  bool IsChanged() const { return changed_; }
  void ClearChanged() { changed_ = false; }
  const std::vector<CProcRateRow>& GetRows() const { return rows_; }
  int GetFirstYear() const { return firstYear_; }
  int GetLastYear() const { return lastYear_; }

  static constexpr COLORREF kCellColor = RGB(255, 255, 255);

 private:
  // The year column's value of a row; null outside the table.
  CNum6* ValueAt(int row, int col);

  std::vector<CProcRateRow> rows_;
  int firstYear_ = 0;
  int lastYear_ = 0;
  bool changed_ = false;
};

// A percentage text (the program's decimal sign, grouping allowed) as a fraction of six decimals; false for a text
// that is no number.
bool PercentTextToFraction(const char* text, CNum6& fraction);
// A fraction as the percentage text the grid shows: six decimals at most, trailing zeros dropped.
CString FractionToPercentText(const CNum6& fraction);
