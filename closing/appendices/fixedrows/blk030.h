#pragma once
// CBlk030: the company's loans, each split into its short-term part and its long-term part due within one to five
// years and later than five years. The total is the long-term part, which the ledger of the header account is
// booked to.

#include "closing/appendices/fixedrows/fixedrowform.h"

inline constexpr int kBlk030Type = 39;
inline constexpr int kBlk030Rows = 29;

class CBlk030 : public CFixedRowForm {
  DECLARE_DYNCREATE(CBlk030)

 public:
  static constexpr int kLender = 1000, kLoanNumber = 1100, kShortTerm = 1300, kWithinFive = 1380,
                       kAfterFive = 1415, kRowTotal = 1450;
  static constexpr int kShortTermSum = 1495, kWithinFiveSum = 1497, kAfterFiveSum = 1498, kTotalSum = 1499;
  static constexpr int kShortTermTotal = 1505, kLongTermTotal = 1500, kWithinFiveTotal = 1521,
                       kAfterFiveTotal = 1530;
  // Kept in the closing file from earlier versions; shown by no page.
  static constexpr int kKept1 = 1510, kKept2 = 1520;

  CBlk030();
  void Calculate(int group, int fieldId) override;
  CNum2 GetTotal(int32_t account) override;
  void ClearValues() override;

 protected:
  void SumColumns() override;

 private:
  void SumRows();
};
