#pragma once
// CBlk102: the monthly table of employer contributions, January to June above and July to December with a
// "Summa" column below, 17 row labels from the string table in both halves. Everything else is typed; the form
// computes nothing, not even its "Summa" column.

#include <array>

#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlk102Type = 50;

class CBlk102 : public CBlkData2 {
  DECLARE_DYNCREATE(CBlk102)

 public:
  static constexpr int kTextRows = 2;
  static constexpr int kAmountRows = 15;
  // Month columns of a half: six in the upper, six and "Summa" in the lower.
  static constexpr int kUpperColumns = 6;
  static constexpr int kLowerColumns = 7;

  CBlk102();

  void Calculate(int /*group*/, int /*fieldId*/) override {}
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& /*lines*/) override { return 0; }
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }

 private:
  // One half: its label column and month columns, text rows at textBase, amount rows at amountBase.
  struct Half {
    std::array<std::array<CBlkString, kTextRows>, kLowerColumns + 1> texts;
    std::array<CBlkString, kAmountRows> amountLabels;
    std::array<std::array<CBlkNum0E, kAmountRows>, kLowerColumns> amounts;
  };
  void BindHalf(Half& half, int textBase, int amountBase, int columns);

  Half upper_, lower_;
};
