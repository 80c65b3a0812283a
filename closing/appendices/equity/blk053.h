#pragma once
// CBlk053: the equity of a co-operative association: a movement table of five columns (paid-in contributions,
// reserve fund, other restricted reserves, retained earnings, the year's result) with a total column, each column
// opening at its account's closing balance of last year; and up to ten members with their paid-in contribution and
// their share of the business in percent.

#include <array>

#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlk053Type = 67;
inline constexpr int kBlk053Members = 10;

class CBlk053 : public CBlkData2 {
  DECLARE_DYNCREATE(CBlk053)

 public:
  enum : int {
    kMemberName = 1350,
    kContribution = 1380,
    kShare = 1400,
    kContributionTotal = 1650,
    kShareTotal = 1660,
  };

  CBlk053();

  const int32_t* GetRowTables() override;
  void OnFieldFocus(int fieldId) override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& /*lines*/) override { return 0; }
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  void ClearValues() override;
  void AddLinkedAccounts(CCheckList& findings) override;
  bool UsesAccountField() override { return false; }

 private:
  CBlkNum2E& Amount(int id);
  void TakeOpeningValue(int column);
  void SumTable();
  void ShareOut();

  std::array<CBlkLongE, 5> accounts_;  // 1000 to 1040
  // The movement table's amounts by id, 1060 to 1340 in steps of 5 (ids the table does not use stay unbound).
  std::array<CBlkNum2E, 57> amounts_;
  std::array<CBlkString, kBlk053Members> names_;
  std::array<CBlkNum2E, kBlk053Members> contributions_;
  std::array<CBlkNum2E, kBlk053Members> shares_;
  CBlkNum2E contributionTotal_, shareTotal_;
};
