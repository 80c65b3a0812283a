#pragma once
// Form 021Gml, the older edition of the special payroll tax form 021, with which closings of 1996 to 1999 are
// opened, recomputed and printed: one body page, no accounts of its own and no proposals. Its rates come from a
// table held in the program (CConstantHandlerGAMMAL), its yield-tax rate and adjustment are a fixed 15 % and 85 %
// scaled by the days of the fiscal year, and its TGL amount is 56.00 before 1999 and 52.00 from then on. A closing
// of a year the table does not hold (a closing made from one of 1999) gets its rates empty, not 0: what is computed
// with them is no figure until the user types the rate, and the closing check names each one.

#include <optional>
#include <utility>
#include <vector>

#include "closing/appendices/payroll/blk021split.h"

inline constexpr int kType021Gml = 86;

// The rates of the old form by key and year, as fractions (0.2426 is 24.26 %).
class CConstantHandlerGAMMAL {
 public:
  struct CRecord {
    int32_t key;
    int32_t year;
    double rate;
  };

  // Takes the records in table order; the records stay where they are and the table points at them.
  void Fill(const CRecord* records, int count);
  bool IsFilled() const { return filled_; }
  // The first record's rate for the key and year, to four decimals; none when no record matches (the table ends
  // with 1999), which the form shows as a missing rate rather than 0.
  std::optional<double> GetRate(int key, int year) const;

 private:
  std::vector<const CRecord*> records_;
  bool filled_ = false;
};

// The program-wide table, filled with the rates of 1996 to 1999 at the first question.
CConstantHandlerGAMMAL& GetOldPayrollRates();

class CBlk021Gml : public CPayrollSplitForm {
  DECLARE_DYNCREATE(CBlk021Gml)

 public:
  CBlk021Gml();

  const int* GetCollapsedBands(int printer) override;
  void UpdateHeader() override;
  void Calculate(int group, int fieldId) override;
  void ClearValues() override;
  // The closing check: each rate of the table the form asked for and did not find, by its name and year.
  void AddLinkedAccounts(CCheckList& findings) override;

  void UpdateYearsAndRates() override;
  void UpdateYearFractions() override;
  // The yield-tax rate and adjustment of one row from its days (1420, 1440); a typed rate (1414, 1418) empties
  // the days of its row, which no longer apply.
  void UpdateYearFractions(int fieldId);
  void SetDefaultPeriodTexts() override;

 private:
  void UpdateYearFractionsFor(int fieldId) override { UpdateYearFractions(fieldId); }
  void WriteYieldDays() override;
  int DefaultSecondPartDays(int /*closingYear*/) const override { return 365; }
  // The table's rate of the key for the year as a percentage of two decimals; empty when the table lacks it.
  static CNum2 TableRate(int key, int year);
  // The rate field preset with the table's rate; a rate the table lacks is remembered for the closing check.
  void PresetTableRate(int id, int key, int year);

  // The rate field, key and year of every rate the last refresh found missing.
  struct CMissingRate {
    int fieldId, key, year;
  };
  std::vector<CMissingRate> missingRates_;
};
