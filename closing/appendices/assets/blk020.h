#pragma once
// CBlk020: the lowest residual value for tax of the machinery and equipment at the end of the taxation year, by
// the main rule (a percentage of the remaining amount) and by the complementary rule (the acquisitions of the year
// and the four years before, each kept at a falling percentage). The lower of the two goes to its parent, the
// specification of over- and under-depreciation (040). The percentages follow the length of the period. The
// fixed-asset import fills it from the register's tax-depreciation report and locks it; while locked the imported
// percentage and year rows stand as imported.

#include <array>

#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlk020Type = 33;

// 366 when a 29 February lies in the period (both ends included), else 365; 365 when a date is not valid.
int YearDaysOfPeriod(const CPDate& from, const CPDate& to);

class CBlk020 : public CBlkData2 {
  DECLARE_DYNCREATE(CBlk020)

 public:
  static constexpr int kYears = 5;
  static constexpr int kYearStep = 50;
  // Field ids; a year row k has its acquisitions at kYearAcquisitions + 50k and its other columns 10 apart.
  enum : int {
    kSendToParent = 1005,
    kUnused = 1010,
    kOpeningResidual = 1015,
    kAcquisitions = 1020,
    kProceeds = 1025,
    kGrants = 1030,
    kRemaining = 1040,
    kMainResidual = 1050,
    kMainRate = 1052,
    kYearAcquisitions = 1060,
    kYearGrants = 1070,
    kYearBasis = 1080,
    kYearRate = 1090,
    kYearLowest = 1100,
    kComplementaryResidual = 1310,
    kAlternative = 1320,
    kLowestResidual = 1330,
    kImportLock = 2000,
    kLockNotice = 16010,
  };
  static constexpr int kParentType = 58;
  static constexpr int kParentKey = 5040;

  CBlk020();

  void UpdateHeader() override;
  int OnButton(int /*fieldId*/) override { return 1; }
  bool ConfirmEdit(int fieldId, int flags) override;
  int SaveExtra(CPCacheFile& file) override;
  int LoadExtra(CPCacheFile& file) override;
  void Calculate(int group, int fieldId) override;
  void GetSubAppendixTotal(int askingType, int column, CNum& amount) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& /*lines*/) override { return 0; }
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  void AddLinkedAccounts(CCheckList& findings) override;
  void ApplyImportRecord(const CImportTaxValues& summary) override;
  bool IsImportLocked() override;
  void SetImportLocked(bool locked) override;
  void ClearValues() override;

  // The six amounts the tax return takes, in the order of its field codes 758, 759, 760, 762, 748 and 749.
  void GetSruAmounts(std::array<CNum0, 6>& amounts) const;
  // The main rule's percentage from the period; the complementary rule's too when not flag and (force or the
  // fiscal year changed). Nothing while locked.
  void UpdateRates(int flag, int force);
  // The percentage of the taxation year, then 20 less for each earlier year, none below 0.
  void SetComplementaryRates(const CNum& percent);
  // The percentages of the four earlier years before they were raised to 0.
  const std::array<CNum2, 4>& UnlimitedRates() const { return unlimited_; }

 private:
  void EnableImportedFields(bool locked);
  void ChooseAlternative();
  void TakePeriodFromClosing();

  CBlkBoolF sendToParent_, unused_;
  CBlkNum0E openingResidual_, acquisitions_, proceeds_, grants_, remaining_, mainResidual_;
  CBlkNum2E mainRate_;
  std::array<CBlkNum0E, kYears> yearAcquisitions_, yearGrants_, yearBasis_, yearLowest_;
  std::array<CBlkNum2E, kYears> yearRate_;
  CBlkNum0E complementaryResidual_, lowestResidual_, importLock_;
  CBlkString alternative_, lockNotice_;
  std::array<CNum2, 4> unlimited_;
  CPDate periodStart_, periodEnd_;
  CLong dayCount_;
};
