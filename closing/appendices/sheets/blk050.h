#pragma once
// CBlk050: the cash count and the bank statements set beside the ledger accounts, in four sections. Everything is
// typed; the account numbers are plain numbers, and the "Differens" fields are never filled.

#include <array>

#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlk050Type = 64;

class CBlk050 : public CBlkData2 {
  DECLARE_DYNCREATE(CBlk050)

 public:
  // The read-only differences of the four sections.
  static constexpr int kDifferenceIds[] = {1070, 1150, 1280, 1410};

  CBlk050();

  int OnButton(int /*fieldId*/) override { return 1; }
  void OnFieldFocus(int /*fieldId*/) override {}
  void Calculate(int /*group*/, int /*fieldId*/) override {}
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& /*lines*/) override { return 0; }
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }

 private:
  std::array<CBlkNum2E, 18> amounts_;
  std::array<CBlkIntE, 8> accounts_;
  std::array<CBlkString, 16> texts_;
};
