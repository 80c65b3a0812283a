#pragma once
// The bank, securities and bills-receivable members: 003 bank balances, 004 shares, 005 other securities and 011
// bills receivable. Each books the ledger of its header account to the sum of every appendix of that account.

#include "closing/appendices/fixedrows/fixedrowform.h"

inline constexpr int kBlk003Type = 4;
inline constexpr int kBlk004Type = 5;
inline constexpr int kBlk005Type = 6;
inline constexpr int kBlk011Type = 12;
inline constexpr int kBankRows = 35;

// 003: per bank its name, account number, the amount per bank statement and the booked amount. The form shows the
// booked sum but reports the bank-statement sum as its total, so the ledger is booked to the bank statements.
class CBlk003 : public CFixedRowForm {
  DECLARE_DYNCREATE(CBlk003)

 public:
  static constexpr int kBank = 1000, kAccountNumber = 1100, kStatement = 1200, kBooked = 1300, kBookedSum = 1040;
  CBlk003();
  void Calculate(int group, int fieldId) override;
  CNum2 GetTotal(int32_t account) override;
  void ClearValues() override;

 protected:
  void SumColumns() override;
};

// 004: shares with their number, quota value, market price, market value (number times price, whole kronor) and
// book value; the market values and the book values summed. The total is the book values' sum.
class CBlk004 : public CFixedRowForm {
  DECLARE_DYNCREATE(CBlk004)

 public:
  static constexpr int kName = 1000, kNumber = 1100, kQuota = 1200, kPrice = 1300, kMarketValue = 1400,
                       kBookValue = 1500, kMarketSum = 1059, kBookSum = 1060;
  CBlk004();
  void Calculate(int group, int fieldId) override;
  void ClearValues() override;

 protected:
  void SumColumns() override;
};

// 005: other securities with their number, interest rate, nominal value and book value; the book values summed,
// which is the total.
class CBlk005 : public CFixedRowForm {
  DECLARE_DYNCREATE(CBlk005)

 public:
  static constexpr int kName = 1000, kNumber = 1100, kRate = 1200, kNominal = 1300, kBookValue = 1400,
                       kBookSum = 1050;
  CBlk005();
  void Calculate(int group, int fieldId) override;
  void ClearValues() override;

 protected:
  void SumColumns() override;
};

// 011: bills receivable with drawee, due date and the net, VAT and gross amounts, each row split at 25 % VAT from
// the amount typed; the three sums, the gross one being the total. It proposes but has no check of its own.
class CBlk011 : public CFixedRowForm {
  DECLARE_DYNCREATE(CBlk011)

 public:
  static constexpr int kDrawee = 1000, kDueDate = 1100, kNet = 1200, kVat = 1300, kGross = 1400, kNetSum = 1500,
                       kVatSum = 1510, kGrossSum = 1520;
  CBlk011();
  void Calculate(int group, int fieldId) override;
  void ClearValues() override;

 protected:
  void SumColumns() override;
};
