#pragma once
// CBlk033: form 033, the employer contributions accrued at the closing date: those declared for the last month
// with two corrections, the contributions on wage liabilities (six account rows times a rate), the AFA
// contributions (ten account rows times a rate, less what was paid in advance) and the TGL premium per employee.
// The account rows take the account's name and balance from the chart, a balance-sheet balance turned so that a
// liability shows as a positive basis. The total in whole kronor is what the header account should hold.

#include <array>

#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlk033Type = 42;
inline constexpr int kBlk033WageRows = 6;
inline constexpr int kBlk033AfaRows = 10;

enum Blk033Field : int32_t {
  kBlk033Month = 1000,
  kBlk033Declared = 1010,
  kBlk033CorrectionText1 = 1011,
  kBlk033Correction1 = 1012,
  kBlk033CorrectionText2 = 1013,
  kBlk033Correction2 = 1014,
  kBlk033WageAccount = 1020,  // + row
  kBlk033WageName = 1030,
  kBlk033WageBasis = 1040,
  kBlk033WageRate = 1050,
  kBlk033WageFee = 1060,
  kBlk033WageSum = 1070,
  kBlk033Contributions = 1080,
  kBlk033AfaAccount = 1120,  // + row
  kBlk033AfaName = 1140,
  kBlk033AfaBasis = 1160,
  kBlk033AfaRate = 1180,
  kBlk033AfaFee = 1200,
  kBlk033AfaDebt = 1490,
  kBlk033AfaDebtRight = 1491,
  kBlk033Tgl = 1230,
  kBlk033AfaAndContributions = 1240,
  kBlk033TglPremium = 1530,
  kBlk033Employees = 1540,
  kBlk033AfaSum = 1559,
  kBlk033AfaAdvance = 1560,
  kBlk033Total = 1580,
};

class CBlk033 : public CBlkData2 {
  DECLARE_DYNCREATE(CBlk033)

 public:
  CBlk033();
  void OnFieldFocus(int fieldId) override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(total_); }
  void AddLinkedAccounts(CCheckList& findings) override;
  // The month, declaration, corrections, rates, advance and TGL go; the account rows stay with fresh balances.
  void ClearValues() override;

 private:
  // The account rows of one table: account, name, basis, rate and contribution columns.
  template <size_t Rows>
  struct Table {
    std::array<CBlkLongE, Rows> account;
    std::array<CBlkString, Rows> name;
    std::array<CBlkNum2E, Rows> basis;
    std::array<CBlkNum2E, Rows> rate;
    std::array<CBlkNum2E, Rows> fee;
  };
  // The row of the id in a table of the column bases, -1 when it lies in none.
  int RowIn(int fieldId, const int* bases, int columns, int rows);
  // The row's account checked and its name and balance fetched; then basis times rate.
  void FetchAccountRow(int32_t accountField, CBlkLongE& account, CBlkString& name, CBlkNum2E& basis);
  static void ComputeFee(const CNum& basis, const CNum& rate, CBlkNum2E& fee);
  void RecheckRowAccounts();

  CBlkString month_;
  CBlkNum2E declared_;
  CBlkString correctionText1_, correctionText2_;
  CBlkNum2E correction1_, correction2_;
  Table<kBlk033WageRows> wages_;
  CBlkNum2E wageSum_, contributions_;
  Table<kBlk033AfaRows> afa_;
  CBlkNum2E afaSum_, afaAdvance_, afaDebt_, afaDebtRight_;
  CBlkNum2E afaAndContributions_;
  CBlkNum2E tglPremium_, employees_, tgl_;
  CBlkNum0E total_;
};
