#pragma once
// CBlk040: the accumulated excess (or under) depreciation on equipment. The book value according to plan from the
// ledger's acquisition-value and accumulated-depreciation accounts, less the lowest value allowed for tax (from the
// tax-depreciation forms linked under it, or typed), against the balance of the untaxed-reserve account: what is
// left to allocate or to dissolve. It proposes the chosen allocation or dissolution between its two accounts.

#include <array>

#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlk040Type = 58;

class CBlk040 : public CBlkData2 {
  DECLARE_DYNCREATE(CBlk040)

 public:
  static constexpr int kAccountsPerLine = 10;
  enum : int {
    kReserveAccount = 1000,
    kResultAccount = 1010,
    kFirstAcquisitionAccount = 2000,
    kFirstDepreciationAccount = 3000,
    kAccountStep = 100,
    kAcquisitionSum = 4500,
    kDepreciationSum = 4600,
    kBookValue = 4700,
    kLeftToAllocate = 4900,
    kLowestTaxValue = 5040,
    kBookValueCopy = 5060,
    kMostExcess = 5080,
    kSourceNumber = 10004,
    kChosenAmount = 10005,
  };

  CBlk040();

  void OnFieldFocus(int fieldId) override;
  void OnChildChanged(int childType, int childIndex, int arg) override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  void AddLinkedAccounts(CCheckList& findings) override;
  bool UsesAccountField() override { return false; }
  void ClearValues() override;

  // The sum of what the forms of the type linked under this one give for the column; empty totals are skipped.
  void SumChildrenTotal(int childType, CNum& amount, int column);

 private:
  static CNum2 SumOfBalances(const std::array<CBlkLongE, kAccountsPerLine>& accounts);

  CBlkLongE reserveAccount_, resultAccount_;
  std::array<CBlkLongE, kAccountsPerLine> acquisitionAccounts_, depreciationAccounts_;
  CBlkNum2E acquisitionSum_, depreciationSum_, bookValue_, leftToAllocate_, lowestTaxValue_, bookValueCopy_;
  CBlkNum2E mostExcess_, chosenAmount_;
  CBlkString sourceNumber_;
  std::array<CBlkLongE, 5> unusedAccounts_;
  std::array<CBlkNum2E, 3> unusedAmounts_;
};
