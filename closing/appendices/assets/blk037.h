#pragma once
// CBlk037: the largest allocation to a tax allocation reserve for one assessment year, from the year's profit
// before tax and allocation with the non-deductible costs added and the non-taxable income deducted, at the
// percentage of the assessment year; and the allocation actually made, the form's total, which its header account
// is compared with.

#include <array>

#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlk037Type = 46;

class CBlk037 : public CBlkData2 {
  DECLARE_DYNCREATE(CBlk037)

 public:
  static constexpr int kCostRows = 11;
  static constexpr int kIncomeRows = 4;
  enum : int {
    kAssessmentYear = 1000,
    kProfit = 1010,
    kFirstCostAccount = 1020,
    kFirstCostName = 1120,
    kFirstCostAmount = 1220,
    kCostSum = 1320,
    kFirstIncomeAccount = 1330,  // then 1360, 1390, 1420; name +10, amount +20
    kIncomeStep = 30,
    kIncomeSum = 1450,
    kAdjustedProfit = 1460,
    kBasis = 1470,
    kMostAllocation = 1480,
    kAllocation = 1490,
    kPercent = 1611,
  };

  CBlk037();

  // The percentage proposed for an assessment year (four digits) and a company type (kCustomerType...).
  static int AllocationShare(int assessmentYear, int companyType);

  void OnRowsInsertedDeleted(int /*row*/, int /*deleted*/) override { Calculate(0, 0); }
  const int32_t* GetRowTables() override;
  void OnFieldFocus(int fieldId) override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  CNum2 GetTotal(int32_t account) override;
  void AddLinkedAccounts(CCheckList& findings) override;
  bool UsesAccountField() override { return false; }
  void ClearValues() override;

 private:
  void RelinkAccounts();
  void FillIncomeRow(int row);
  void SumIncome();
  void ComputeAdjustedProfit();
  void ComputeMost();

  CBlkIntE year_, percent_;
  CBlkNum0E profit_, costSum_, incomeSum_, adjustedProfit_, basis_, mostAllocation_, allocation_;
  std::array<CBlkLongE, kCostRows> costAccounts_;
  std::array<CBlkString, kCostRows> costNames_;
  std::array<CBlkNum0E, kCostRows> costAmounts_;
  std::array<CBlkLongE, kIncomeRows> incomeAccounts_;
  std::array<CBlkString, kIncomeRows> incomeNames_;
  std::array<CBlkNum0E, kIncomeRows> incomeAmounts_;
};
