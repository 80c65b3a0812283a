#pragma once
// Form 131, the correction of a filed VAT return: each box of one period as reported and as it must be reported;
// the VAT boxes show the difference, which sums into box 49 and is compared with the correction VAT paid or
// refunded. The boxes of turnover and purchases are recorded only. No account link, nothing handed on.

#include <array>

#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlkMomsRettelseType = 131;

class CBlkMomsRettelse : public CBlkData2 {
  DECLARE_DYNCREATE(CBlkMomsRettelse)

 public:
  enum : int {
    kPeriod = 1000,
    kPaidOn = 1630,
    kPaid = 1640,
    kRemaining = 1650,
    kComment = 1660,
  };
  // The computed fields, in the order the form holds them.
  static constexpr int kComputedIds[] = {1610, 1622, 1625, 1620, 1650, 1180, 1200, 1190, 1400,
                                         1420, 1410, 1110, 1140, 1170, 1330, 1360, 1380};
  // The entered amounts of the boxes, reported then to report, in the order of the boxes.
  static constexpr int kEnteredIds[] = {1010, 1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1100, 1120, 1130,
                                        1150, 1160, 1210, 1220, 1230, 1240, 1250, 1260, 1270, 1280, 1290, 1300,
                                        1310, 1320, 1340, 1350, 1370, 1390, 1430, 1440, 1450, 1460, 1470, 1480,
                                        1490, 1500, 1510, 1520, 1530, 1540, 1550, 1560, 1570, 1580, 1590, 1600};

  CBlkMomsRettelse();

  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& /*lines*/) override { return 0; }
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  void AddLinkedAccounts(CCheckList& /*findings*/) override {}
  bool UsesAccountField() override { return false; }
  // A new year empties the boxes, the payment and the comment and keeps the period text; the computed fields
  // follow at the next calculation. The status and the prepared-by stamp are renewed as on every form.
  void ClearValues() override;

 private:
  CBlkNum0E& Value(int id);

  std::array<CBlkNum0E, std::size(kComputedIds)> computed_;
  CBlkString period_;
  std::array<CBlkNum0E, std::size(kEnteredIds)> entered_;
  CBlkDate paidOn_;
  CBlkNum0E paid_;
  CBlkString comment_;
};
