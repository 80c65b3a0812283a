#pragma once
// CBlk051: the changes in the equity of a limited company: a movement table of five columns (share capital, share
// premium, revaluation, statutory reserve, retained earnings), each opening at its account's closing balance of
// last year, the year's movements typed with their sign and the year-end values summed; below it, the equity
// accounts with this year's and last year's balances and the totals of restricted, free and total equity.

#include <array>

#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlk051Type = 65;

class CBlk051 : public CBlkData2 {
  DECLARE_DYNCREATE(CBlk051)

 public:
  static constexpr int kFirstMovement = 1050;  // opening values and movements, 1050 to 1320
  static constexpr int kLastMovement = 1320;
  static constexpr int kIssuePercent = 1120;
  static constexpr int kFirstYearEnd = 1330;  // 1330 to 1370

  CBlk051();

  void OnFieldFocus(int fieldId) override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& /*lines*/) override { return 0; }
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  void ClearValues() override;

 private:
  CBlkNum2E& Amount(int id) { return amounts_[size_t((id - kFirstMovement) / 10)]; }
  void TakeOpeningValue(int column);
  void SumYearEnd();
  void SumSummary();

  std::array<CBlkLongE, 5> columnAccounts_;          // 1000 to 1040
  std::array<CBlkNum2E, 33> amounts_;                // 1050 to 1370, by tens
  std::array<CBlkLongE, 9> summaryAccounts_;         // 1380, 1410, ... 1650
  std::array<CBlkNum2E, 9> summaryBalances_;         // 1390, 1420, ... 1660
  std::array<CBlkNum2E, 9> summaryPrevious_;         // 1400, 1430, ... 1670
  CBlkNum2E restricted_, restrictedPrevious_, free_, freePrevious_, total_, totalPrevious_;
};
