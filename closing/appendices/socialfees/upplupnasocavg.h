#pragma once
// The first two variants of the accrued contractual social fees ("109" and "109_2"): the year's final AFA,
// SAF-LO and collectively agreed premiums of the calendar year in which the fiscal year starts, less what was
// paid, and the AFA fees accrued on the wages of the closing-date year; their sum 1700 is the appendix total,
// proposed against the ledger between a balance and a result account. "109_2" has one SAF-LO row in place of two.

#include <vector>

#include "closing/forms/kit/blkdata2.h"

class CAfaFeeForm : public CBlkData2 {
  DECLARE_DYNAMIC(CAfaFeeForm)

 public:
  enum Field : int {
    kSafLoUnderWage = 1003,
    kSafLoUnderRate = 1103,
    kSafLoOverWage = 1960,
    kSafLoOverRate = 1970,
    kSafLoOverPremium = 1980,
    kInsurancePremiums = 1300,
    kAgreedFees = 1310,
    kYearsPremium = 1320,
    kPaidPremiums = 1330,
    kToPayOrReceive = 1340,
    kYearsPeriodText = 1350,
    kPaidPeriodText = 1360,
    kWorkersUnder = 1401,
    kWorkersOver = 1402,
    kWorkersAccruedWages = 1403,
    kWorkersHolidayPay = 1404,
    kWorkersUnderRate = 1405,
    kWorkersOverRate = 1406,
    kWorkersFees = 1407,
    kSalariedUnder = 1501,
    kSalariedOver = 1502,
    kSalariedAccruedWages = 1503,
    kSalariedHolidayPay = 1504,
    kSalariedRate = 1505,
    kSalariedOverRate = 1506,
    kSalariedFees = 1507,
    kAfaFees = 1600,
    kAfaPaid = 1610,
    kAfaDebt = 1620,
    kTotal = 1700,
    kBalanceAccount = 1870,
    kResultAccount = 1880,
    kWagesPeriodText = 1920,
    kAccrualPeriodText = 1930,
    kUpdateRates = 1940,
    kAfaPaidPeriodText = 1950,
  };

  void UpdateHeader() override;
  void FetchExternalValues() override { UpdatePeriodTexts(); }
  void OnFieldFocus(int /*fieldId*/) override {}
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(total_); }
  void AddLinkedAccounts(CCheckList& findings) override;
  bool UsesAccountField() override { return false; }
  void ClearValues() override;

  void EnableRateFields();
  void RefreshRates();
  void UpdatePeriodTexts();

 protected:
  // With the row "Avtalspension SAF-LO över 7,5 ibb" (109) or without it (109_2).
  CAfaFeeForm(int formType, bool upperSafLoRow);

 private:
  struct CPremiumRow {
    CBlkNum0E wage, premium;
    CBlkNum4E rate;
  };
  void BindFields();
  // Whether the form has the row of the wage sum.
  bool HasRow(int wageId) const;

  bool upperSafLoRow_;
  CBlkNum0E insurancePremiums_, agreedFees_, yearsPremium_, paidPremiums_, toPayOrReceive_;
  CBlkNum0E workersUnder_, workersOver_, workersAccruedWages_, workersHolidayPay_, workersFees_;
  CBlkNum0E salariedUnder_, salariedOver_, salariedAccruedWages_, salariedHolidayPay_, salariedFees_;
  CBlkNum4E workersUnderRate_, workersOverRate_, salariedRate_, salariedOverRate_;
  CBlkNum0E afaFees_, afaPaid_, afaDebt_, total_;
  CBlkLongE balanceAccount_, resultAccount_;
  CBlkString yearsPeriodText_, paidPeriodText_, wagesPeriodText_, accrualPeriodText_, afaPaidPeriodText_;
  CBlkString ownLabels_[4];
  CBlkBoolF updateRates_;
  CPremiumRow rows_[16];
};

class CBlkUpplupnaSocAvg : public CAfaFeeForm {
  DECLARE_DYNCREATE(CBlkUpplupnaSocAvg)

 public:
  CBlkUpplupnaSocAvg();
};

class CBlkUpplupnaSocAvg_2 : public CAfaFeeForm {
  DECLARE_DYNCREATE(CBlkUpplupnaSocAvg_2)

 public:
  CBlkUpplupnaSocAvg_2();
};
