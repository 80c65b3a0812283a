#pragma once
// CBlk052: the partners' capital accounts of a partnership: one row a partner with the opening balance, deposits
// and withdrawals, own social fees and allocations, the reported result and the closing balance, summed below.
// "Föreslå" fills the rows of up to four partners from the ledger's base accounts 2010-2049 (ten a partner); the
// new year carries each closing balance over as the opening one.

#include <array>

#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlk052Type = 66;
inline constexpr int kBlk052Rows = 20;

class CBlk052 : public CBlkData2 {
  DECLARE_DYNCREATE(CBlk052)

 public:
  enum : int {
    kProposeButton = 990,
    kName = 1000,
    kOpening = 1100,
    kMovements = 1200,
    kFees = 1300,
    kResult = 1400,
    kClosing = 1500,
    kOpeningTotal = 1600,
    kMovementsTotal = 1610,
    kFeesTotal = 1620,
    kResultTotal = 1630,
    kClosingTotal = 1640,
  };

  CBlk052();

  int OnButton(int fieldId) override;
  const int32_t* GetRowTables() override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& /*lines*/) override { return 0; }
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  bool UsesAccountField() override { return false; }
  void ClearValues() override;

 private:
  using Column = std::array<CBlkNum2E, kBlk052Rows>;
  void ProposeFromLedger();
  void SumColumns();

  CBlkNum0E button_;
  std::array<CBlkString, kBlk052Rows> name_;
  Column opening_, movements_, fees_, result_, closing_;
  CBlkNum2E openingTotal_, movementsTotal_, feesTotal_, resultTotal_, closingTotal_;
};
