#pragma once
// A table of an annual-report alternative: columns, rows and cells. Cells hold their stored text (a literal, an
// expression, a placeholder or a sum marker) and the display value that the table computation fills. Structure
// edits go through the table, which keeps every row at one cell a column and, in a K2 report filed electronically,
// deletes and inserts rows of an XBRL tuple table a whole tuple instance at a time.

#include <cstdint>
#include <memory>
#include <vector>

#include "closing/report/model/repformat.h"
#include "closing/report/model/reportalt.h"

// Column headings and cell values of a file write a line break as "@NyRad"; in memory it is CR LF.
inline CString RepFromLineMarker(CString text) {
  text.Replace("@NyRad", "\r\n");
  return text;
}
inline CString RepToLineMarker(CString text) {
  text.Replace("\r\n", "@NyRad");
  return text;
}

class CRepTabell;
struct CRepCalcContext;

// What a file says of a cell: its text as the user entered it, its looks and marks, its own kind or -1.
struct CRepCellValues : CRepTextFormat {
  CString text;
  int reconcileNote = -1;
  int reconcileNotePrev = -1;
  int roundingCell = -1;
  CString mappingRowRef;
  int kind = -1;
};

class CRepTabellCell : public CRepCellValues {
 public:
  CRepTabellCell() = default;
  explicit CRepTabellCell(const CString& cellText) { text = cellText; }
  explicit CRepTabellCell(const CRepCellValues& values) : CRepCellValues(values) {}
  // The computed value is not copied.
  CRepTabellCell(const CRepTabellCell& other) : CRepCellValues(other) {}
  CRepTabellCell& operator=(const CRepTabellCell&) = delete;

  void SetFormat(CRepTabell& table, const CRepTextFormat& format, int note, int notePrev, int rounding,
                 int cellKind);

  CString value;
};

// What a file says of a column; the heading holds its line breaks as CR LF.
struct CRepColumnValues : CRepTextFormat {
  int kind = 0;
  CString heading;
  int width = 0;
  CString yearType;
  CString xbrlTax;
  uint8_t xbrlInstant = 0;
  uint8_t xbrlAndelar = 0;
  uint8_t xbrlProcent = 0;
  uint8_t xbrlCredit = 0;
  CString xbrlElementName;
};

class CRepTabellKol : public CReportElement, public CRepColumnValues {
 public:
  CRepTabellKol() = default;
  CRepTabellKol(int columnKind, const CString& title, int columnWidth, const CString& year);
  explicit CRepTabellKol(const CRepColumnValues& values);
  CRepTabellKol(const CRepTabellKol& other);

  void SetFormat(CRepTabell& table, const CRepTextFormat& format, int flag);

  int titleFlag = -1;
};

// What a file says of a row.
struct CRepRowValues : CRepRowFormat {
  CString mappingRef;
  CString xbrlTax;
  uint8_t xbrlInstant = 0;
  uint8_t xbrlCredit = 0;
  uint8_t xbrlText = 0;
  uint8_t xbrlProcent = 0;
  uint8_t xbrlAndelar = 0;
  uint8_t xbrlSignReversed = 0;
  uint8_t xbrlOpening = 0;
  uint8_t k2RowsLocked = 0;
};

class CRepTabellRad : public CReportElement, public CRepRowValues {
 public:
  CRepTabellRad() = default;
  explicit CRepTabellRad(int cellCount) { EnsureCells(cellCount); }
  explicit CRepTabellRad(const CRepRowValues& values) : CRepRowValues(values) {}
  CRepTabellRad(const CRepTabellRad& other);

  int GetCellCount() const { return int(cells.size()); }
  CRepTabellCell* GetCell(int i) const;
  // Nothing happens to a missing cell.
  bool SetCellText(int i, const CString& text);
  void EnsureCells(int count);
  // Outside the cells the new one is appended.
  void InsertCell(int i);
  bool DeleteCell(int i);
  bool HasSumCell() const { return HasCellText("#SUM#"); }
  bool HasDelSumCell() const { return HasCellText("#DELSUM#"); }
  // The sum marks not-in-sum and sub-heading are set (1) or not (-1).
  void SetFormat(CRepTabell& table, const CRepRowFormat& format);

  std::vector<std::unique_ptr<CRepTabellCell>> cells;

 private:
  bool HasCellText(const char* marker) const;
};

// Whether a table's period text (XBRLPERIOD) names this year: the number it ends with is 0, as in "0", "PERIOD0",
// "RES0" and "UB0"; a text without one, or ending in another year ("-1", "RES-1"), is a year before.
bool XbrlPeriodIsThisYear(const CString& period);

class CRepTabell : public CRepAltItem {
 public:
  explicit CRepTabell(int ruled = 1) : CRepAltItem(false), lines(ruled) {}
  CRepTabell(const CRepTabell& other);

  void Accept(CRepVisitorBase& visitor);
  int IsModified() override;
  void MarkAttached();
  bool IsEqual(const CRepTabell& other) const;

  int GetRadCount() const { return int(rads.size()); }
  int GetKolCount() const { return int(kols.size()); }
  CRepTabellRad* GetRad(int i) const;
  CRepTabellKol* GetKol(int i) const;
  CRepTabellCell* GetCell(int col, int row) const;
  CString GetCellText(int col, int row) const;
  CString GetCellValue(int col, int row) const;
  int GetKolKind(int i) const;
  // The cell's own kind where it has one, else its column's.
  int GetCellKind(int col, int row) const;
  int GetKolWidth(int i) const;
  int GetKolWidthSum() const;
  CString GetKolHeading(int i) const;
  CString GetKolYearType(int i) const;
  bool SetKolKind(int i, int kind);
  bool SetKolWidth(int i, int width);
  bool IsSumRow(int i) const;
  bool IsDelSumRow(int i) const;
  bool HasTitleColumn() const;
  const CRepRowFormat& GetHeaderFormat() const { return headerFormat; }
  void SetHeaderFormat(const CRepRowFormat& format);

  // Structure and contents (reporttableedit.cpp).
  bool SetCellText(int col, int row, const CString& text);
  bool SetKolYearType(int col, const CString& text);
  bool SetKolHeading(int col, const CString& text);
  bool AddRad(std::unique_ptr<CRepTabellRad> row);
  void AddKol(std::unique_ptr<CRepTabellKol> column);
  // Outside the columns the new one is appended.
  void InsertKol(int position, const CString& heading, int kind, int width, const CString& year);
  bool DeleteKol(int i);
  bool DeleteRad(int row);
  // In a tuple table of an electronically filed K2 report a copy of the pattern's first tuple instance goes in
  // before the instance that holds the row; false when that needs a pattern and none is given.
  bool InsertRad(int row, const CRepTabell* pattern);
  void FitRadsToKols();
  void InsertCellInRads(int position);
  // The rows from the start of the tuple instance that holds the row up to the next instance's start.
  void GetTupleInstance(int row, int& first, int& end) const;

  // The computation of the display values (reptablecalc.cpp). Calculate fills every cell's value: each cell by its
  // kind, amounts in the closing's amount unit, sums with the rounding difference moved into one cell.
  void Calculate(const CRepCalcContext& context);
  // Sum of column col over rows fromRow .. toRow-1; true when the rounded total differs from the sum of the shown
  // values, by difference.
  bool SumColumn(const CRepCalcContext& context, int col, int fromRow, int toRow, CString& total,
                 CString& difference) const;
  // Sum along a row from its second cell; the first holds the row's label.
  bool SumRow(const CRepCalcContext& context, int row, CString& total, CString& difference) const;
  // The cell that takes the rounding difference of the sum at (col, row); null when none does.
  CRepTabellCell* FindRoundingCell(const CRepCalcContext& context, int col, int row) const;
  // A value as the cell's kind shows it; converted says an amount is already in the amount unit.
  CString FormatCellValue(const CString& text, int col, int row, bool converted) const;
  // Some cell text uses one of the named fields (names compared ignoring case) or one of the accounts.
  bool UsesFields(const CRepCalcContext& context, const std::vector<CString>& names) const;
  bool UsesAccounts(const CRepCalcContext& context, const std::vector<int>& accounts) const;

  CRepRowFormat headerFormat;
  CString xbrlTuple;
  CString xbrlPeriod;
  int lines = 1;
  std::vector<std::unique_ptr<CRepTabellRad>> rads;
  std::vector<std::unique_ptr<CRepTabellKol>> kols;

 private:
  bool IsTupleEdit() const;
  void TakeNew(CReportElement& element) const;
};
