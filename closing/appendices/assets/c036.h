#pragma once
// C036: the reversal of the special equalisation reserve of the 1993 and 1994 assessments. From the reserve at
// both assessments and the tax deficit of 1993 it derives a tax-free and a taxable part, the least reversal at each
// assessment from 1995 to 2001 (each year's reversal pre-filled with it and open to typing), and sums what has been
// reversed by the closing's assessment year and what remains. It gives no total and proposes nothing.

#include <array>

#include "closing/forms/kit/blkdata2.h"

inline constexpr int kC036Type = 45;

class C036 : public CBlkData2 {
  DECLARE_DYNCREATE(C036)

 public:
  static constexpr int kYears = 7;  // the assessments 1995 to 2001
  enum : int {
    kReserve1993 = 1010,
    kReserve1994 = 1020,
    kDeficit1993 = 1030,
    kBasis = 1040,
    kTaxFreePart = 1050,
    kTaxablePart = 1060,
    kFirstMinimum = 1070,
    kTaxFreeReversed = 1140,
    kFirstReversal = 1150,
    kRemainingTotal = 1220,
    kSummaryTaxFree = 1230,
    kFirstSummaryReversed = 1240,
    kSumReversed = 1310,
    kFirstSummaryRemaining = 1320,
  };

  C036();

  void UpdateHeader() override;
  int OnButton(int /*fieldId*/) override { return 1; }
  void Calculate(int group, int fieldId) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  void AddLinkedAccounts(CCheckList& findings) override;

 private:
  CBlkNum0E& Field(int id);
  void SetMinimumsAndReversals(int fieldId, int64_t unit);
  void Summarise();

  // Every amount of the form, by id from 1010 to 1380 in steps of 10.
  std::array<CBlkNum0E, 38> amounts_;
};
