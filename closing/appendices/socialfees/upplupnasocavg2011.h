#pragma once
// The Fora form of 2011 for a calendar fiscal year ("124", one a closing): the annual settlement of the year's
// 22 premium rows with what was paid, split into insurance fees and pension premiums (the declaration item), the
// premiums on accrued wages and holiday pay at year end, this year's declaration item and its change against
// last year's (from the one form 116 of the closing, or what it set aside when a new year cleared it). With the
// premiums paid when the return is filed, the pension premiums are settled and accrued with the insurances.

#include <array>
#include <vector>

#include "closing/appendices/socialfees/foraform.h"
#include "closing/appendices/socialfees/forapages.h"

class CBlkUpplupnaSocAvg_2011 : public CForaForm2011 {
  DECLARE_DYNCREATE(CBlkUpplupnaSocAvg_2011)

 public:
  static constexpr int kRows = 22;
  // The fields that the payroll-tax form of 2011 and the closing checks read.
  enum Field : int {
    kWagePeriod = 1000,
    kSettlementPaidAtFiling = 1005,
    kUpdateRates = 1010,
    kPriceBaseAmount = 1870,
    kPriceBaseLimit = 1890,
    kIncomeBaseAmount = 1880,
    kIncomeBaseLimit = 1900,
    kYearCaption = 1920,
    kYearsPremium = 1730,
    kPaidInsurances = 1750,
    kPaidPensions = 1770,
    kSettlement = 1780,
    kInsuranceLiability = 1930,
    kPensionLiability = 1940,
    kInsuranceReceivable = 1950,
    kPensionReceivable = 1960,
    kPensionReceivableCredit = 1860,
    kAccrualPaidAtFiling = 3005,
    kAccrued = 3700,
    kAccruedInsurances = 3970,
    kAccruedPensions = 3720,
    kInsuranceAccrual = 3800,
    kPensionAccrual = 3810,
    kTotalInsurances = 3820,
    kTotalPensions = 3830,
    kTotal = 3840,
    kDeclarationItem = 3750,
    kPreviousDeclarationItem = 3960,
    kDeclarationIncrease = 3770,
    kDeclarationDecrease = 3771,
  };
  // The pension premiums of the settlement (rows 10-12 and 16-19) and of the accrual.
  static constexpr int kSettlementPensions[] = {1550, 1560, 1570, 1610, 1620, 1630, 1640};
  static constexpr int kAccrualPensions[] = {3540, 3550, 3560, 3600, 3610, 3620, 3630};

  CBlkUpplupnaSocAvg_2011();

  int SetFieldText(int fieldId, const char* text, int flag) override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  void ClearValues() override;

  void RefreshRates() override;
  void UpdatePeriodTexts() override;
  void EnableRateFields();
  void UpdateSettlementCaptions();
  void UpdateAccrualCaptions();
  void UpdatePageHeaders() override;

 private:
  void BindFields();
  // Premiums of a page's rows; the insurance and pension sums.
  void ComputePremiums(std::array<CRow, kRows>& rows, CNum0& insurances, CNum0& pensions);
  void CopyAccounts();
  CBlkString& Caption(int id);

  std::array<CRow, kRows> settlementRows_, accrualRows_;
  std::array<CBlkString, 4> settlementLabels_, accrualLabels_;
  CBlkString wagePeriod_, yearCaption_, yearsPremiumText_, paidInsurancesText_, paidPensionsText_;
  CBlkBoolF settlementPaidAtFiling_, updateRates_;
  CBlkNum0E priceBase_, priceBaseLimit_, incomeBase_, incomeBaseLimit_;
  CBlkNum0E yearsPremium_, paidInsurances_, paidPensions_, settlement_;
  CBlkNum0E insuranceLiability_, pensionLiability_, insuranceReceivable_, pensionReceivable_;
  std::array<CAccountRow, 4> settlementAccounts_;
  std::array<CAccountRow, 2> accrualAccounts_;
  std::array<CBlkString, 9> settlementCaptions_;   // 1911-1919
  std::array<CBlkString, 11> accrualCaptions_;     // 4001-4011
  CPageHeaderCopy pageHeader_;
};
