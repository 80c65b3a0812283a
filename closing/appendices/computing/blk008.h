#pragma once
// CBlk008: the holiday-pay liability of the closing, computed from up to ten wage accounts with their balances, plus
// and minus adjustments, a percentage of the wage cost and the months it covers, and further items to the final
// liability. CBlk008Gml is its old variant, kept so that closings made with it open: no months, and its wage base
// can be typed. Both book the liability account of the header; the liability is their total.

#include <array>

#include "closing/appendices/computing/computingform.h"

inline constexpr int kBlk008Type = 9;
inline constexpr int kBlk008GmlType = 85;
inline constexpr int kHolidayPayRows = 10;

enum HolidayPayField : int32_t {
  kHolidayPayAccount = 1000,  // + row
  kHolidayPayName = 1100,
  kHolidayPayAmount = 1200,
  kHolidayPayWages = 1380,       // wages that give holiday pay
  kHolidayPayPercent = 1390,     // of the wage cost
  kHolidayPayMonths = 1395,      // 008 only, 0 to 18
  kHolidayPayBase = 1400,        // wage base
  kHolidayPayLiability = 1410,   // of the year
  kHolidayPayTotal = 1500,       // "SUMMA SEMESTERLÖNESKULD"
};
// The text and amount ids of the additions (+) and deductions (-): before the wage base and after the liability.
inline constexpr int kWageAdditions[] = {1310, 1330};
inline constexpr int kWageDeductions[] = {1350, 1370};
inline constexpr int kLiabilityAdditions[] = {1430, 1450};
inline constexpr int kLiabilityDeductions[] = {1470, 1490};

class CHolidayPayForm : public CComputingForm {
  DECLARE_DYNAMIC(CHolidayPayForm)

 public:
  void OnRowsInsertedDeleted(int /*row*/, int /*deleted*/) override { Calculate(0, 0); }
  const int32_t* GetRowTables() override;
  void OnFieldFocus(int fieldId) override;
  // The total liability.
  CNum2 GetTotal(int32_t account) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override { return ProposeAgainstAppendices(lines); }
  void Calculate(int group, int fieldId) override;
  // The rows refilled from the new closing's chart, the items emptied and everything computed again.
  void ClearValues() override;

 protected:
  explicit CHolidayPayForm(bool withMonths);
  // The row's name and amount from its account; an empty row without one.
  virtual void FillWageRow(int row) = 0;
  // A typed account: checked and its row filled.
  virtual void TakeWageAccount(int row) = 0;
  // The row of an account or amount field, -1 for another id.
  int WageRowOf(int fieldId, bool* isAccount);
  void SumWages();
  // The liability of the year from the wage base and percentage (and months), rounded twice.
  void ComputeLiability();
  void SumTotal();
  // Empties every amount and text but the wage rows.
  void EmptyItems();

  std::array<CBlkLongE, kHolidayPayRows> accounts_;
  std::array<CBlkString, kHolidayPayRows> names_;
  std::array<CBlkNum0E, kHolidayPayRows> amounts_;
  std::array<CBlkString, 8> itemTexts_;   // 1300, 1320, ... 1460, 1480
  std::array<CBlkNum0E, 8> itemAmounts_;  // 1310, 1330, ... 1470, 1490
  CBlkNum0E wages_, base_, liability_, total_;
  CBlkNum2E percent_;
  CBlkNum0E months_;

 private:
  bool withMonths_;
  // 1310 to 1370 are the first four items, 1430 to 1490 the last four.
  CBlkNum0E& Item(int id) { return itemAmounts_[size_t(id < 1400 ? (id - 1310) / 20 : 4 + (id - 1430) / 20)]; }
};

class CBlk008 : public CHolidayPayForm {
  DECLARE_DYNCREATE(CBlk008)

 public:
  CBlk008();
  void AddLinkedAccounts(CCheckList& findings) override { CheckHeaderAccountAndLedger(findings); }
  void ClearValues() override;

 protected:
  // Name and balance from the chart; a balance-sheet account's balance turned, so that a credit shows positive.
  void FillWageRow(int row) override;
  void TakeWageAccount(int row) override;
};

class CBlk008Gml : public CHolidayPayForm {
  DECLARE_DYNCREATE(CBlk008Gml)

 public:
  CBlk008Gml();

 protected:
  // Name and whole-krona balance in the form's sign convention.
  void FillWageRow(int row) override;
  void TakeWageAccount(int row) override;
};
