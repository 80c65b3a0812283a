#pragma once
// CBlk013Gml: the old list of accrued wages, kept so that older closings open: up to 35 rows of cost account, name,
// period and amount, summed into the accrued wages that the liability account of the header should hold. When that
// account differs from the ledger, its proposal also books each cost account of the rows on the opposite side.

#include <array>
#include <span>

#include "closing/appendices/computing/computingform.h"

inline constexpr int kBlk013GmlType = 83;
inline constexpr int kBlk013GmlRows = 35;

enum Blk013GmlField : int32_t {
  kBlk013GmlAccount = 1000,  // + row
  kBlk013GmlName = 1100,
  kBlk013GmlPeriod = 1200,
  kBlk013GmlAmount = 1300,
  kBlk013GmlTotal = 1400,  // "SUMMA UPPLUPNA LÖNER"
};

// One account's total of the rows, while a proposal is made; account 0 is a free entry.
struct BlkAccountTotal {
  int32_t account = 0;
  CNum0 amount = EmptyAmount();

 private:
  static CNum0 EmptyAmount() {
    CNum0 empty;
    empty.SetNull();
    return empty;
  }
};

// Adds the amount to the entry of the account, or takes the first free entry for it: 1 when a free entry was taken,
// 0 when an entry held the account already or no entry was left.
int AddToAccountTotals(std::span<BlkAccountTotal> entries, int32_t account, const CNum& amount);

class CBlk013Gml : public CComputingForm {
  DECLARE_DYNCREATE(CBlk013Gml)

 public:
  CBlk013Gml();
  void Calculate(int group, int fieldId) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(total_); }
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  void OnFieldFocus(int fieldId) override;
  void ClearValues() override;
  const int32_t* GetRowTables() override;
  void OnRowsInsertedDeleted(int /*row*/, int /*deleted*/) override { Calculate(0, 0); }

 private:
  std::array<CBlkLongE, kBlk013GmlRows> accounts_;
  std::array<CBlkString, kBlk013GmlRows> names_, periods_;
  std::array<CBlkNum0E, kBlk013GmlRows> amounts_;
  CBlkNum0E total_;
};
