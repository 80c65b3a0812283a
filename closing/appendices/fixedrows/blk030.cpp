/*
 * Totals the loans by when they fall due and gives the long-term part as the form's total. An
 * edited amount goes through Calculate, which sums its column, then its row, and leaves the rest
 * to SumRows. SumColumns does the same for all three columns after rows were moved. The column
 * sums come first in both paths, because SumRows and GetTotal build on them.
 */
#include "closing/appendices/fixedrows/blk030.h"

#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNCREATE(CBlk030, CFixedRowForm)

namespace {

// The field table below takes these ids by index, so an id added here is not bound until the table
// has a line for it.
constexpr int kAmountIds[] = {CBlk030::kShortTermSum, CBlk030::kWithinFiveSum, CBlk030::kAfterFiveSum,
                              CBlk030::kTotalSum, CBlk030::kShortTermTotal, CBlk030::kLongTermTotal,
                              CBlk030::kWithinFiveTotal, CBlk030::kAfterFiveTotal, CBlk030::kKept1,
                              CBlk030::kKept2};

// The amount columns start as little as 35 ids apart: kWithinFive runs from 1380 to 1408 with 29
// rows. More than 35 rows would run into kAfterFive at 1415.
constexpr CFixedColumn kBlk030Fields[] = {
    {CBlk030::kLender, kBlk030Rows, kBlkText, 50},
    {CBlk030::kLoanNumber, kBlk030Rows, kBlkText, 50},
    {CBlk030::kShortTerm, kBlk030Rows, kBlkNum2, kFixedRowMaximum},
    {CBlk030::kWithinFive, kBlk030Rows, kBlkNum2, kFixedRowMaximum},
    {CBlk030::kAfterFive, kBlk030Rows, kBlkNum2, kFixedRowMaximum},
    {CBlk030::kRowTotal, kBlk030Rows, kBlkNum2, kFixedRowMaximum},
    {kAmountIds[0], 1, kBlkNum2, kFixedRowMaximum},
    {kAmountIds[1], 1, kBlkNum2, kFixedRowMaximum},
    {kAmountIds[2], 1, kBlkNum2, kFixedRowMaximum},
    {kAmountIds[3], 1, kBlkNum2, kFixedRowMaximum},
    {kAmountIds[4], 1, kBlkNum2, kFixedRowMaximum},
    {kAmountIds[5], 1, kBlkNum2, kFixedRowMaximum},
    {kAmountIds[6], 1, kBlkNum2, kFixedRowMaximum},
    {kAmountIds[7], 1, kBlkNum2, kFixedRowMaximum},
    {kAmountIds[8], 1, kBlkNum2, kFixedRowMaximum},
    {kAmountIds[9], 1, kBlkNum2, kFixedRowMaximum},
};

}  // namespace

CBlk030::CBlk030() : CFixedRowForm(kBlk030Type, kBlk030Fields, {kLender, kRowTotal + kBlk030Rows - 1, 6}) {}

void CBlk030::Calculate(int group, int fieldId) {
  CheckHeaderAccount(group, fieldId);
  int32_t base = 0;
  const int row = RowIn(fieldId, {kShortTerm, kWithinFive, kAfterFive}, kBlk030Rows, &base);
  if (row >= 0) {
    // Only the changed column is summed again: the sums of the others stand as they were.
    if (base == kShortTerm) BlkSumColumn(Amount(kShortTermSum), Amounts(kShortTerm));
    if (base == kWithinFive) BlkSumColumn(Amount(kWithinFiveSum), Amounts(kWithinFive));
    if (base == kAfterFive) BlkSumColumn(Amount(kAfterFiveSum), Amounts(kAfterFive));
    const size_t r = size_t(row);
    // Must come before SumRows, which adds up the row totals into kTotalSum.
    Amounts(kRowTotal)[r] = Amounts(kShortTerm)[r] + Amounts(kWithinFive)[r] + Amounts(kAfterFive)[r];
    SumRows();
  }
  // Copied on each call, also when no row amount changed; SumRows does not set this field, so
  // SumColumns copies it too.
  Amount(kWithinFiveTotal) = Amount(kWithinFiveSum);
}

// Needs the three column sums up to date. With sums of 100, 300 and 200 the long-term total is
// 500, and kTotalSum is 600 when the row totals are current.
void CBlk030::SumRows() {
  BlkSumColumn(Amount(kTotalSum), Amounts(kRowTotal));
  Amount(kShortTermTotal) = Amount(kShortTermSum);
  Amount(kLongTermTotal) = Amount(kWithinFiveSum) + Amount(kAfterFiveSum);
  Amount(kAfterFiveTotal) = Amount(kAfterFiveSum);
}

void CBlk030::SumColumns() {
  BlkSumColumn(Amount(kShortTermSum), Amounts(kShortTerm));
  BlkSumColumn(Amount(kWithinFiveSum), Amounts(kWithinFive));
  BlkSumColumn(Amount(kAfterFiveSum), Amounts(kAfterFive));
  SumRows();
  Amount(kWithinFiveTotal) = Amount(kWithinFiveSum);
}

// Adds the column sums themselves instead of reading kLongTermTotal; the short-term part is left
// out.
CNum2 CBlk030::GetTotal(int32_t /*account*/) { return Amount(kWithinFiveSum) + Amount(kAfterFiveSum); }

void CBlk030::ClearValues() {
  CFixedRowForm::ClearValues();
  for (const int base : {kShortTerm, kWithinFive, kAfterFive, kRowTotal})
    for (CBlkNum2E& amount : Amounts(base)) amount.SetNull();
  for (const int id : {kShortTermSum, kWithinFiveSum, kAfterFiveSum, kTotalSum, kShortTermTotal, kLongTermTotal,
                       kWithinFiveTotal, kAfterFiveTotal})
    Amount(id).SetNull();
}
