#pragma once
// The facts of one table of the annual report: ordinary tables (one fact a cell), tuple tables (column elements,
// row elements, the statement of changes in equity) and the signature tables. Each writer calculates the table
// afresh with the program's grouping switched off, so that values read back as plain numbers.

#include <cstdint>

#include "closing/report/model/arfieldexpand.h"
#include "platform/base/cstring.h"

class CNum;
class CPXMLWriter;
class CRepTabell;
class CRepTabellRad;
struct CRepRowValues;
class CReportRub;
class CStyrelseKontaktArray;
class CXbrlWrittenFacts;

// The year offset of a column's year type: 0 this year, -1 .. -4 the years before; 0 for anything else.
int XbrlYearOffset(const CString& yearType);

class CXbrlTableFacts {
 public:
  // The table is computed as the report shows it; rub is the note heading whose table it is, null for none.
  CXbrlTableFacts(CRepTabell& table, CPXMLWriter& writer, CXbrlWrittenFacts& written, uint8_t auditMode,
                  const CRepCalcContext& context, CReportRub* rub = nullptr);
  ~CXbrlTableFacts();
  CXbrlTableFacts(const CXbrlTableFacts&) = delete;
  CXbrlTableFacts& operator=(const CXbrlTableFacts&) = delete;

  void WriteXbrlFacts();
  void WriteXbrlTupleFacts(bool equity);
  void WriteXbrlEquityFacts();
  void WriteXbrlColumnTuples();
  void WriteXbrlRowTuples();
  void WriteXbrlSignatures(const CString& docId);
  // One fact of one cell in this year (previousYear clear) or the year before.
  void WriteXbrlCellFact(const CString& element, const CRepRowValues& row, int col, int rowIndex, bool previousYear,
                         bool negate);
  // The value text of a number of the column: amounts and TAL0 whole, TAL1 and TAL2 to their decimals, other kinds
  // with six decimals less trailing zeros; "0" for a text that is no number.
  CString FormatXbrlNumber(const CString& text, int col, char decimalChar, char groupChar) const;
  bool RadHasValues(const CRepTabellRad& row) const;

 private:
  struct NumberFact;
  struct RowTotals;
  bool RowCellHasValue(int col, int rowIndex) const;
  bool RowIsNamed(int rowIndex) const;
  void RowTupleYears(int first, int end, bool& current, bool& previous) const;
  void WriteRowTupleInstance(const CString& tuple, int first, int end, bool previousPass, RowTotals& totals);
  void WriteRowTupleTotals(const CString& tuple, const RowTotals& totals);
  void WriteSignatureTuples(const CString& docId);
  void WriteBoardSignatureTuples(const CStyrelseKontaktArray& board);
  // The year of an opening balance is the one before; false when there is none.
  bool ShiftOpeningYear(const CRepRowValues& row, int& year) const;
  bool ReadNumberFact(const CRepRowValues& row, int col, int rowIndex, int year, bool negate, NumberFact& fact) const;
  bool WriteNumberFact(const CString& element, const NumberFact& fact, bool instant);
  bool WriteTextFact(const CString& element, const CString& context, const CString& value);
  void WriteOrdinaryCell(const CRepTabellRad& row, int col, int rowIndex);
  bool HasPreviousYear() const;

  CRepTabell& table_;
  CPXMLWriter& writer_;
  CXbrlWrittenFacts& written_;
  const uint8_t auditMode_;
  const CString prefix_;
  const char savedGrouping_;
  bool duplicateCheck_ = false;
};
