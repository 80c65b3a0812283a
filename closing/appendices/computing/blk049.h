#pragma once
// CBlk013440 (049): the wage cost of the period reconciled two ways, from the wage and holiday-pay liabilities and
// the wages paid by the monthly returns, and from up to 15 cost accounts of the ledger; its last field is the
// difference. Each field names in its calculation group the first step of a cascade of sums that ends in the
// difference. It books nothing and adds nothing to the closing check.

#include <array>

#include "closing/appendices/computing/computingform.h"

inline constexpr int kBlk049Type = 20;
inline constexpr int kBlk049Rows = 15;

enum Blk049Field : int32_t {
  kBlk049OpeningWages = 1000,   // "IB Löneskuld"
  kBlk049OpeningHoliday = 1010,  // "IB semesterlöneskuld"
  kBlk049Opening = 1020,
  kBlk049Paid1 = 1030,  // first line: amount - amount = 1050
  kBlk049Less1 = 1040,
  kBlk049Net1 = 1050,
  kBlk049Paid2 = 1060,
  kBlk049Less2 = 1070,
  kBlk049Net2 = 1080,
  kBlk049Paid = 1090,
  kBlk049ClosingWages = 1100,
  kBlk049ClosingHoliday = 1110,
  kBlk049Closing = 1120,
  kBlk049PeriodCost = 1130,  // "Periodens kostnad"
  kBlk049Account = 1140,     // + row
  kBlk049Name = 1240,
  kBlk049Amount = 1340,
  kBlk049AccountsSum = 1440,  // "Summa löner och ersättningar"
  kBlk049Small = 1450,        // less: wages below 1000,00
  kBlk049CostSide = 1460,
  kBlk049Difference = 1470,  // "Diff"
};

class CBlk013440 : public CComputingForm {
  DECLARE_DYNCREATE(CBlk013440)

 public:
  CBlk013440();
  void Calculate(int group, int fieldId) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& /*lines*/) override { return 0; }
  void OnFieldFocus(int fieldId) override;
  const int32_t* GetRowTables() override;
  void OnRowsInsertedDeleted(int /*row*/, int /*deleted*/) override { Calculate(0, 0); }

 private:
  // One step of the cascade: computes the group's field and answers the next group, 0 at the end.
  int CascadeStep(int group);
  CBlkNum2E& Field(int32_t id);

  std::array<CBlkNum2E, 14> liabilitySide_;  // 1000 to 1130, by tens
  std::array<CBlkLongE, kBlk049Rows> accounts_;
  std::array<CBlkString, kBlk049Rows> names_;
  std::array<CBlkNum2E, kBlk049Rows> amounts_;
  CBlkNum2E accountsSum_, small_, costSide_, difference_;
};
