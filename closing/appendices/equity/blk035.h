#pragma once
// CBlk035: the equity specification, account by account: share capital (with the number of shares and the quota
// value), reserve fund, revaluation fund, other restricted equity, free funds, retained earnings and the year's
// result, each group summed, then restricted, free and total equity. Every row takes its account's name and
// balance from the chart; a typed amount lasts until the form is filled again when the closing opens or the form
// is cleared. Each row that differs from its account's balance is one proposed closing transaction.

#include <array>

#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlk035Type = 44;
inline constexpr int kBlk035Rows = 19;

class CBlk035 : public CBlkData2 {
  DECLARE_DYNCREATE(CBlk035)

 public:
  // Sum fields.
  enum : int {
    kShareCapitalSum = 1170,
    kReserveFundSum = 1270,
    kRevaluationSum = 1370,
    kOtherRestrictedSum = 1470,
    kFreeFundsSum = 1570,
    kRetainedSum = 1640,
    kResultSum = 1710,
    kRestrictedTotal = 1720,
    kFreeTotal = 1730,
    kEquityTotal = 1740,
  };
  // The account field ids of the rows, in their fixed order.
  static const std::array<int, kBlk035Rows> kAccountIds;

  CBlk035();

  int OnButton(int /*fieldId*/) override { return 1; }
  void OnFieldFocus(int fieldId) override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  void AddLinkedAccounts(CCheckList& findings) override;
  bool UsesAccountField() override { return false; }
  void ClearValues() override;

  // Fills one row from the chart: name and balance; an account missing from the chart is asked for, and a created
  // or chosen one fills the row at once.
  void FillEquityAccountRow(int accountFieldId, int32_t account, CBlkString& name, CNum& amount);

 private:
  void FillRow(int row);

  std::array<CBlkLongE, kBlk035Rows> account_;
  std::array<CBlkString, kBlk035Rows> name_;
  std::array<CBlkNum2E, kBlk035Rows> amount_;
  std::array<CBlkNum0E, 3> shares_;
  std::array<CBlkNum2E, 3> quota_;
  CBlkNum0E sharesSum_;
  CBlkNum2E quotaSum_;
  CBlkNum2E shareCapitalSum_, reserveFundSum_, revaluationSum_, otherRestrictedSum_, freeFundsSum_, retainedSum_,
      resultSum_, restrictedTotal_, freeTotal_, equityTotal_;
};
