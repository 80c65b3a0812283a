#pragma once
// CBlk024: form 024, the valuation of one stock account at year end. Up to 14 stock groups, typed or taken from a
// linked item list (023) or project (009), each with its acquisition, fair and lowest value; two lines add and two
// deduct. The main rule values the stock at the lowest value, the alternative rule at the acquisition value less an
// obsolescence percentage in whole kronor; the lower of the two, a tie going to the main rule, is the form's total.
// CBlk024Gml: the old variant without the lowest-value column, its deduction in öre, listing the old item list.
// Both propose booking the stock account to what every appendix on it says.

#include <array>
#include <cstdint>
#include <vector>

#include "closing/appendices/computing/blk009.h"
#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlk024Type = 37;
inline constexpr int kBlk024GmlType = 88;
inline constexpr int kBlk024Rows = 14;
// The forms that fill a row: a project calculation, the item lists new and old.
inline constexpr int kBlk024ProjectChild = kBlk009Type;
inline constexpr int kBlk024ListChild = 36;
inline constexpr int kBlk024GmlListChild = 87;

enum Blk024Field : int32_t {
  kBlk024Basis = 1000,
  kBlk024Description = 1010,  // + row, as every row column
  kBlk024Reference = 1110,
  kBlk024Acquisition = 1210,
  kBlk024Fair = 1310,
  kBlk024Lowest = 1350,
  kBlk024AcquisitionSubtotal = 1410,
  kBlk024FairSubtotal = 1420,
  kBlk024LowestSubtotal = 1425,
  kBlk024AcquisitionTotal = 1550,
  kBlk024FairTotal = 1560,
  kBlk024LowestTotal = 1562,
  kBlk024GmlFairCopy = 1570,
  kBlk024GmlAcquisitionCopy = 1580,
  kBlk024Percent = 1590,
  kBlk024Obsolescence = 1600,
  kBlk024AlternativeValue = 1610,
  kBlk024StockValue = 1620,
  kBlk024MainRuleValue = 10000,
  kBlk024AlternativeBase = 10001,
  kBlk024RuleText = 10002,
  kBlk024LowerValue = 10003,
};

// One addition or deduction line: its text and its three amounts (the old form has no lowest value).
struct CStockAdjustment {
  CBlkString text;
  CBlkNum2E acquisition, fair, lowest;
};

// What both valuations keep: the list, its subtotals, the adjustments, the totals and the rules.
class CStockValuation : public CBlkData2 {
  DECLARE_DYNAMIC(CStockValuation)

 public:
  CStockValuation(int formType, bool withLowest);

  void OnRowsInsertedDeleted(int row, int deleted) override;
  int OnButton(int /*fieldId*/) override { return 1; }
  bool AcceptChild(int childType, int childIndex, int childUid) override;
  void OnChildChanged(int childType, int childIndex, int arg) override;
  void ClearChildRow(int childType, int column, int row) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  CNum2 GetTotal(int32_t /*account*/) override { return stockValue; }

  CBlkString basis;
  std::array<CBlkString, kBlk024Rows> description, reference;
  std::array<CBlkNum2E, kBlk024Rows> acquisition, fair, lowest;
  CBlkNum2E acquisitionSubtotal, fairSubtotal, lowestSubtotal;
  // Two additions, then two deductions.
  std::array<CStockAdjustment, 4> adjustments;
  CBlkNum2E acquisitionTotal, fairTotal, lowestTotal;
  CBlkNum2E mainRuleValue, alternativeBase, percent, alternativeValue, lowerValue, stockValue;
  CBlkString ruleText;

 protected:
  // Validates the header account when asked; marks a free row typed into by the user taken.
  void CheckAccountAndRow(int group, int fieldId);
  // The whole calculation after a change of the field; a child's row does not take a row.
  virtual void Recalculate(int fieldId) = 0;
  // The child's amounts into its row, after its heading and number.
  virtual void FillChildAmounts(int childType, int childIndex, int row) = 0;
  virtual bool IsListChild(int childType) const = 0;
  // Sum of the column's adjustments: the two additions less the two deductions.
  static CNum2 Adjusted(const CNum& subtotal, CBlkNum2E CStockAdjustment::*column,
                        const std::array<CStockAdjustment, 4>& lines);
  // Every text and amount empty; the percentage stays.
  void ClearAll();

 private:
  void FillChildRow(int childType, int childIndex, int row);
};

class CBlk024 : public CStockValuation {
  DECLARE_DYNCREATE(CBlk024)

 public:
  CBlk024();
  const int32_t* GetRowTables() override;
  void Calculate(int group, int fieldId) override;
  void AddLinkedAccounts(CCheckList& findings) override;
  void ClearValues() override;

  // The id of the first empty acquisition value beside a fair value, rows before adjustments; 0 when none.
  int FirstMissingAcquisition() const;

  CBlkNum0E obsolescence;

 protected:
  void Recalculate(int fieldId) override;
  void FillChildAmounts(int childType, int childIndex, int row) override;
  bool IsListChild(int childType) const override { return childType == kBlk024ListChild; }
};

class CBlk024Gml : public CStockValuation {
  DECLARE_DYNCREATE(CBlk024Gml)

 public:
  CBlk024Gml();
  const int32_t* GetRowTables() override;
  void Calculate(int group, int fieldId) override;
  void ClearValues() override;

  CBlkNum2E obsolescence, acquisitionCopy, fairCopy;

 protected:
  void Recalculate(int fieldId) override;
  void FillChildAmounts(int childType, int childIndex, int row) override;
  bool IsListChild(int childType) const override { return childType == kBlk024GmlListChild; }
};
