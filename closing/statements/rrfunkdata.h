#pragma once
// CRRFunkData: the income statement divided by function, a fixed list of 25 rows over base-account intervals,
// built afresh for each use (dialog, print, check, look-up) from the open closing's CRRFunkStore, which keeps the
// user's additions and row texts. Costs booked by nature on base accounts 7000-7899 fall in no row: the user
// distributes them by the additions.
//
// Signs are an argument of the model, never program state: account signs (debit positive) for the specification
// dialog and the closing check, report signs (income positive) for prints, the annual report and key figures, so
// that each gives the same answer whatever ran before it.

#include <cstdint>
#include <memory>
#include <vector>

#include "closing/document/data/rrfunkstore.h"
#include "framework/print/printdatartf.h"
#include "framework/values/num.h"
#include "platform/base/cstring.h"

class CKontoHanterare;
class CSieFile;

enum class RrFunkSigns { kAccount, kReport };

// Columns of a row: the text, this year, this year's addition, last year, last year's addition.
enum RrFunkColumn : int { kRrFunkText, kRrFunkThisYear, kRrFunkAdditionThisYear, kRrFunkPrevYear,
                          kRrFunkAdditionPrevYear };

// Mode flag of the calculation and the print: the statement embedded in the annual report (the report's unit,
// whole units, the rounding difference on the administration costs).
inline constexpr int kRrFunkReportMode = 4;

// The row ids of the statement lie in 2000000001-2000000100.
bool IsFunkRrRowId(int64_t rowId);

// One row. A blank or heading row is the base; a sum row keeps running sums in A and B; a Rad row loads the
// balances of its intervals and has totals as printed; an input row adds the user's additions.
class CCellContent {
 public:
  CCellContent(int32_t rowId, int32_t rowNumber, CString* text) : rowId(rowId), rowNumber(rowNumber), text(text) {}
  virtual ~CCellContent() = default;
  CCellContent(const CCellContent&) = delete;
  CCellContent& operator=(const CCellContent&) = delete;

  virtual CString GetCellText(int column, bool report) const;
  virtual bool IsColumnEditable(int) const { return false; }
  virtual void ClearAmounts(bool) {}
  virtual void AddAmounts(const CNum&, const CNum&, bool) {}
  virtual void AddToRunningSum(CNum2&, CNum2&, bool, RrFunkSigns) {}
  virtual void ComputeTotals(bool) {}
  virtual bool SetCellText(int column, const CString& value);
  virtual bool IsSumRow() const { return false; }
  virtual bool HasContent() const { return text != nullptr; }
  virtual bool WriteTemplateLine(CSieFile& file) const;
  virtual void RoundTotals() {}
  virtual CString GetTotalText(bool) const { return CString(); }

  CString GetText() const { return text ? *text : CString(); }

  std::vector<uint32_t> accounts;
  int32_t rowId = 0;
  int32_t rowNumber = -2;
  CString* text = nullptr;  // the store's, or none for a blank row
  CNum2 balance;            // A: this year's balance, or a sum row's running sum
  CNum2 balancePrev;        // B
};

class CCellContentSumma : public CCellContent {
 public:
  using CCellContent::CCellContent;
  CString GetCellText(int column, bool report) const override;
  bool IsColumnEditable(int column) const override { return column == kRrFunkText; }
  void AddToRunningSum(CNum2& sum, CNum2& sumPrev, bool, RrFunkSigns) override;
  bool IsSumRow() const override { return true; }
  bool HasContent() const override { return true; }
  bool WriteTemplateLine(CSieFile& file) const override;
  CString GetTotalText(bool previousYear) const override;
};

class CCellContentRad : public CCellContent {
 public:
  CCellContentRad(int32_t rowId, int32_t rowNumber, CString* text, const char* intervals);
  CString GetCellText(int column, bool report) const override;
  bool IsColumnEditable(int column) const override { return column == kRrFunkText; }
  void ClearAmounts(bool totals) override;
  void AddAmounts(const CNum& thisYear, const CNum& prevYear, bool totals) override;
  void AddToRunningSum(CNum2& sum, CNum2& sumPrev, bool totals, RrFunkSigns signs) override;
  void ComputeTotals(bool report) override;
  bool SetCellText(int column, const CString& value) override;
  bool HasContent() const override { return true; }
  bool WriteTemplateLine(CSieFile& file) const override;
  void RoundTotals() override;
  CString GetTotalText(bool previousYear) const override;

  CString intervals;
  CNum2 total;
  CNum2 totalPrev;

 protected:
  bool WriteHead(CSieFile& file) const;
};

class CCellContentInmatningRad : public CCellContentRad {
 public:
  CCellContentInmatningRad(int32_t rowId, int32_t rowNumber, CString* text, const char* intervals, CNum2* addition,
                           CNum2* additionPrev)
      : CCellContentRad(rowId, rowNumber, text, intervals), addition(addition), additionPrev(additionPrev) {}
  CString GetCellText(int column, bool report) const override;
  bool IsColumnEditable(int column) const override {
    return column == kRrFunkText || column == kRrFunkAdditionThisYear || column == kRrFunkAdditionPrevYear;
  }
  void AddToRunningSum(CNum2& sum, CNum2& sumPrev, bool totals, RrFunkSigns signs) override;
  void ComputeTotals(bool report) override;
  bool SetCellText(int column, const CString& value) override;
  bool WriteTemplateLine(CSieFile& file) const override;

  CNum2* addition;      // the store's
  CNum2* additionPrev;
};

class CRRFunkData : public CPrintDataRTF {
 public:
  static constexpr int kCellCount = 25;
  static constexpr int kAdministrationRow = 5;  // takes the rounding difference of the report calculation

  // Rows bound to the store (the open closing's when none is given, a private default one without a closing).
  explicit CRRFunkData(RrFunkSigns signs, CRRFunkStore* store = nullptr);
  ~CRRFunkData() override;

  RrFunkSigns GetSigns() const { return signs_; }
  int GetRowCount() const { return kCellCount + 1; }
  CCellContent* GetCell(int pos) const;
  int32_t GetRowId(int pos) const;
  bool RowHasContent(int pos) const;
  bool IsSumRow(int pos) const;
  bool IsBlankRow(int pos) const;
  bool IsCellReadOnly(int pos, int column) const;
  CString GetCellText(int pos, int column, bool report) const;
  bool SetCellText(int pos, int column, const CString& value);
  CString GetTotalText(int pos, bool previousYear) const;
  // The first row whose intervals hold the base account; none outside 1000-9999.
  CCellContent* FindRowForAccount(const CString& baseAccount) const;

  // The chart's balances after closing transactions into the rows of their base accounts, in the model's signs.
  void LoadBalances();
  // LoadBalances, then totals and sums; report mode (kRrFunkReportMode) in the report's unit in whole units.
  bool Recalculate(int flags, bool full);
  // Adds the additions of every row to the two values, negated in report signs.
  void SumAdditions(CNum2& thisYear, CNum2& prevYear) const;
  // The row number of a default label, -1 for any other text.
  int LookupRowNumber(const CString& text) const;
  // Column 1 of the first row with the label's row number; empty for a text that is no default label.
  CNum2 GetAmountByRowText(const CString& text) const;
  // The statement as a template text: texts, intervals and additions, no balances. False when the file cannot be
  // created.
  bool WriteTemplateFile(const CString& path) const;

  // Printing (rrfunkprint.cpp): the calculation with the flags, then the rows.
  int Print(uint32_t option) override;
  int OnNewPageEx(uint32_t option, int pageIndex) override;
  void GetPrintPosition(int* x, int* y, int* page) override { CPrintData::GetPrintPosition(x, y, page); }
  void SetPrintPosition(int x, int y, int page) override { CPrintData::SetPrintPosition(x, y, page); }
  void AdvancePosition(int* x, int* y, int* page) override { CPrintData::AdvancePosition(x, y, page); }
  void PrintPeriodHeading(int flags);
  void PrintRows(int flags);
  void RecalcCells();

 private:
  void ComputeRoundingAndResult();
  void CopyTotalsToBalances();
  void PrintRowLabel(const CString& label, bool bold);

  RrFunkSigns signs_;
  std::unique_ptr<CRRFunkStore> ownStore_;
  std::vector<std::unique_ptr<CCellContent>> cells_;
};

// The balances on base accounts 7000-7899 in account signs: what the additions are to distribute. False when the
// chart ends early.
bool GetRrFunkAmountToDistribute(const CKontoHanterare& chart, CNum2& thisYear, CNum2& prevYear);
// The open closing's statement as a template file, for the transfer exports.
bool WriteRrFunkTemplateFile(const CString& path);
