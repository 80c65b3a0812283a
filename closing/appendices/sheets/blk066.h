#pragma once
// CBlk066: the tax withheld from pay as booked against the tax paid in, month by month over the fiscal year, with
// the difference per month and the three sums. The months follow the fiscal year's first month at every header
// update; the differences and sums change only when an amount of the first two columns is typed.

#include <array>

#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlk066Type = 77;

class CBlk066 : public CBlkData2 {
  DECLARE_DYNCREATE(CBlk066)

 public:
  static constexpr int kMonths = 12;
  enum : int {
    kMonth = 1000,
    kBooked = 1100,
    kPaid = 1200,
    kDifference = 1300,
    kPaymentDay = 1400,
    kComment = 1500,
    kBookedSum = 1610,
    kPaidSum = 1620,
    kDifferenceSum = 1630,
    kReconciled = 1640,
  };

  CBlk066();

  void UpdateHeader() override;
  void OnFieldFocus(int /*fieldId*/) override {}
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& /*lines*/) override { return 0; }
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  bool UsesAccountField() override { return false; }
  void ClearValues() override;

 private:
  using Column = std::array<CBlkNum0E, kMonths>;
  void SetMonthNames();

  std::array<CBlkString, kMonths> month_, comment_;
  Column booked_, paid_, difference_;
  std::array<CBlkDate, kMonths> paymentDay_;
  CBlkNum0E bookedSum_, paidSum_, differenceSum_;
  CBlkString reconciled_;
};
