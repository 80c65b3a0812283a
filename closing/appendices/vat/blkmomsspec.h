#pragma once
// Form 132, the VAT liability or receivable at the closing date: the VAT of the last two periods as declared, the
// corrections of VAT, and the grand total that the proposal and the closing check compare with the VAT account of
// the header. A company with quarterly VAT ticks a box that empties and locks the left period column. A record of
// up to five payments on the tax account is kept beside.

#include <array>

#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlkMomsSpecType = 132;

class CBlkMomsSpec : public CBlkData2 {
  DECLARE_DYNCREATE(CBlkMomsSpec)

 public:
  enum : int {
    kQuarterly = 1000,
    kLeftPeriod = 1010,
    kRightPeriod = 1020,
    kDeclaredTotal = 1130,
    kGrandTotal = 1300,
  };
  // The computed amounts, in the order the form holds them.
  static constexpr int kComputedIds[] = {1090, 1100, 1200, 1210, 1130, 1110, 1120, 1270, 1500, 1290, 1280, 1300};
  // The left column's amounts, which quarterly VAT empties and locks, and the right column's.
  static constexpr int kLeftIds[] = {1030, 1050, 1070, 1140, 1160, 1180, 1220};
  static constexpr int kRightIds[] = {1040, 1060, 1080, 1150, 1170, 1190, 1230};
  static constexpr int kCorrectionIds[] = {1240, 1250, 1260, 1350, 1400, 1450, 1550};
  // The payment rows: period, date, amount and comment of row r at base + 50 r.
  static constexpr int kPaymentRows = 5;
  static constexpr int kPaymentPeriod = 1310, kPaymentDate = 1320, kPaymentAmount = 1330, kPaymentComment = 1340;

  CBlkMomsSpec();

  void Calculate(int group, int fieldId) override;
  // The VAT account booked to the grand total, a liability (+) as a credit balance and a receivable (-) as a debit
  // balance, whatever the kind of the account.
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  void AddLinkedAccounts(CCheckList& findings) override;
  bool UsesAccountField() override { return true; }
  // A new year empties every entry and clears the box, the left column staying locked until the next full
  // calculation; the status and the prepared-by stamp are renewed as on every form.
  void ClearValues() override;

  // The left column open while the box is clear; locked and emptied while it is set.
  void ApplyQuarterlyMode();

 private:
  CBlkNum0E& Value(int id);
  void AskBeforeQuarterly();

  std::array<CBlkNum0E, std::size(kComputedIds)> computed_;
  CBlkBoolF quarterly_;
  CBlkString leftPeriod_;
  std::array<CBlkNum0E, std::size(kLeftIds)> left_;
  CBlkString rightPeriod_;
  std::array<CBlkNum0E, std::size(kRightIds)> right_;
  std::array<CBlkNum0E, std::size(kCorrectionIds)> corrections_;
  struct Payment {
    CBlkString period;
    CBlkDate date;
    CBlkNum0E amount;
    CBlkString comment;
  };
  std::array<Payment, kPaymentRows> payments_;
};
