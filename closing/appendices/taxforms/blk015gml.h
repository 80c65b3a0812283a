#pragma once
// CBlk015Gml: the old variant of the tax cost against the tax paid, kept so that closings made with it open (the
// engine reads their records of type 28 from files of version 22 and older as this form). The same chain as 015
// in two-decimal amounts, but the profit is typed, the non-deductible costs are a table of nine accounts and the
// non-taxable income four accounts made non-negative, and the loss deduction is a plain field that no other form
// shares.

#include <array>

#include "closing/appendices/taxforms/taxformtypes.h"
#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlk015GmlRows = 9;

class CBlk015Gml : public CBlkData2 {
  DECLARE_DYNCREATE(CBlk015Gml)

 public:
  enum Field : int {
    kAssessedTax = 1010,
    kTaxPaid = 1020,
    kProfit = 1050,
    kCostAccount = 1060,  // + row
    kCostName = 1160,
    kCostAmount = 1260,
    kCostSum = 1360,
    kIncomeSum = 1490,
    kLossDeduction = 1500,
    kTaxRate = 1510,
    kTaxBase = 1520,
    kYearsTax = 1530,
    kPrepaidAccount = 1461,
    kPrepaidTotal = 1540,
    kTotal = 1560,
  };

  CBlk015Gml();

  void Calculate(int group, int fieldId) override;
  CNum2 GetTotal(int32_t account) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  void OnFieldFocus(int fieldId) override;
  void ClearValues() override;
  const int32_t* GetRowTables() override;
  void OnRowsInsertedDeleted(int /*row*/, int /*deleted*/) override { Calculate(0, 0); }

 private:
  struct CIncomeRow {
    CBlkLongE account;
    CBlkString name;
    CBlkNum2E amount;
  };
  void FillCostRow(int row);
  void FillIncomeRow(CIncomeRow& row);
  void FillPrepaidRow();
  void SumCosts();
  void SumIncome();
  int IncomeRowOf(int fieldId) const;

  CBlkIntE assessmentYear_, secondAssessmentYear_;
  CBlkNum2E assessedTax_, taxPaid_, unusedBalance_, profit_;
  std::array<CBlkLongE, kBlk015GmlRows> costAccounts_;
  std::array<CBlkString, kBlk015GmlRows> costNames_;
  std::array<CBlkNum2E, kBlk015GmlRows> costAmounts_;
  CBlkNum2E costSum_;
  std::array<CIncomeRow, 4> incomeRows_;  // 1370, 1400, 1430, 1460
  CBlkNum2E incomeSum_, lossDeduction_, taxRate_;
  CBlkNum0E taxBase_;
  CBlkNum2E yearsTax_;
  CIncomeRow prepaid_;  // 1461
  std::array<CBlkNum2E, 9> products_;  // 1471, 1473, 1475, 1481, ... 1495
  CBlkNum2E prepaidTotal_, total_;
  // Registered and stored, never shown or computed.
  std::array<CIncomeRow, 2> unusedRows_;  // 1464, 1467
};
