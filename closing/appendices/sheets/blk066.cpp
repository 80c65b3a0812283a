/*
 * Ties twelve rows of monthly fields to consecutive ids, one block of ids per column, so that a
 * field id alone tells both column and row. A typed amount goes through Calculate, which updates
 * that row's difference and then all three sums. The month names are written by the form itself,
 * at construction and at each header update.
 */
#include "closing/appendices/sheets/blk066.h"

#include "closing/appendices/sheets/sheetforms.h"
#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNCREATE(CBlk066, CBlkData2)

CBlk066::CBlk066() {
  SetFormType(kBlk066Type);
  for (int i = 0; i < kMonths; ++i) {
    const size_t r = size_t(i);
    month_[r].Bind(this, kMonth + i, 0, kBlkText, 9);
    booked_[r].Bind(this, kBooked + i, 0, kBlkNum0, 99999999);
    paid_[r].Bind(this, kPaid + i, 0, kBlkNum0, 99999999);
    difference_[r].Bind(this, kDifference + i, 0, kBlkNum0, 99999999);
    paymentDay_[r].Bind(this, kPaymentDay + i, 0, kBlkDate, 9999);
    comment_[r].Bind(this, kComment + i, 0, kBlkText, 35);
  }
  bookedSum_.Bind(this, kBookedSum, 0, kBlkNum0, 99999999);
  paidSum_.Bind(this, kPaidSum, 0, kBlkNum0, 99999999);
  differenceSum_.Bind(this, kDifferenceSum, 0, kBlkNum0, 99999999);
  reconciled_.Bind(this, kReconciled, 0, kBlkText, 999);
  SetMonthNames();
}

void CBlk066::SetMonthNames() {
  for (int i = 0; i < kMonths; ++i) month_[size_t(i)].AssignString(FiscalMonthName(i));
}

void CBlk066::UpdateHeader() {
  CBlkData2::UpdateHeader();
  SetMonthNames();
}

void CBlk066::Calculate(int /*group*/, int fieldId) {
  static constexpr int kAmountColumns[] = {kBooked, kPaid};
  int row = 0;
  int base = 0;
  // Id 1203 is row 3 of the paid column; an id outside the two amount columns changes nothing.
  if (!FindColumn(fieldId, &row, &base, kAmountColumns, 2, kMonths)) return;
  const size_t r = size_t(row);
  // Booked 5000 less paid 4800 gives 200. This must come before the sums, which read the
  // difference column.
  difference_[r] = booked_[r] - paid_[r];
  BlkSumColumnWhole(bookedSum_, booked_);
  BlkSumColumnWhole(paidSum_, paid_);
  BlkSumColumnWhole(differenceSum_, difference_);
}

void CBlk066::ClearValues() {
  CBlkData2::ClearValues();
  // The month names are left alone, as they are not typed values.
  for (size_t r = 0; r < size_t(kMonths); ++r) {
    paymentDay_[r] = "";
    for (Column* column : {&booked_, &paid_, &difference_}) (*column)[r].SetNull();
    comment_[r].Empty();
  }
  for (CBlkNum0E* sum : {&bookedSum_, &paidSum_, &differenceSum_}) sum->SetNull();
  reconciled_.Empty();
}
