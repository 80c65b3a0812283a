#pragma once
// CResultatAnalys: the result analysis, an income statement by kind of cost on fixed rows over base-account ranges
// with this year's outcome, the change in per cent, last year's outcome and optionally the budget, in report signs
// (income positive). It loads the open closing's chart and computes its summary rows when it is built.

#include <cstdint>
#include <vector>

#include "framework/print/printdata.h"
#include "framework/values/num.h"
#include "platform/base/cstring.h"

class CResultatAnalys : public CPrintData {
 public:
  static constexpr int kRowCount = 48;

  struct Row {
    CString text;
    int kind = 1;  // 0 an account row, 1 a summary row
    std::vector<uint32_t> accounts;
    CNum0 thisYear;
    CNum0 prevYear;
    CNum0 budget;
    CString changeText;
    bool ratio = false;  // the columns are child 0 as per cent of child 1
    bool ruleAbove = false;
    bool spaceAfter = false;
    std::vector<int> children;  // positions of rows above
  };

  explicit CResultatAnalys(bool withBudget);

  int Print(uint32_t option) override;
  int OnNewPageEx(uint32_t option, int pageIndex) override;

  const Row& GetRow(int pos) const { return rows_[size_t(pos)]; }
  bool WithBudget() const { return withBudget_; }

 private:
  void LoadAccounts();
  void ComputeSummaryRows();
  void PrintRow(int pos, int base);

  std::vector<Row> rows_;
  bool withBudget_ = false;
};

// The amount in the report's unit, rounded half away from zero: in units (1500 kronor in thousands is 2), or kept
// in kronor (2000).
CNum0 RoundToAmountUnit(const CNum& amount, bool inUnits);
// The change from q to p in per cent with one decimal; "*" across zero or from nothing, ">>" and "<<" beyond
// 10000 %, empty when both are zero.
CString FormatChangePercent(const CNum& p, const CNum& q);
// q as per cent of r with two decimals, by the same rules.
CString FormatRatioPercent(const CNum& q, const CNum& r);
// " %" after a number; nothing after an empty text or one of the marks.
CString AppendPercentSign(const CString& text);
