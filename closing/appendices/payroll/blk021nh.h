#pragma once
// The special payroll tax and yield tax for a calendar fiscal year, first generation: "021NH" and its editions
// "021NH_2008" and "021NH_2009". Page 1 is the shared first page; page 2 specifies the premiums for workers (by age
// group, from 2009 by wage level) and the ITP premiums less the TGL and sick-pension premiums for the calendar
// year, and carries both totals to page 1. Every year value (rates of the start year, ages, 12 months, start
// dates) is fetched again at each header update of a calendar-year closing; a closing whose fiscal year is broken
// keeps what the form holds and the closing check says that the broken-year form is the one to use. A new form in
// a fiscal year over two calendar years takes the start year's rates alone, so that no row computes with an empty
// rate as if it were 0.

#include <vector>

#include "closing/appendices/payroll/payrollpageone.h"
#include "closing/appendices/payroll/payrollsru.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/kit/blkhelpers.h"

inline constexpr int kType021NH = 94;
inline constexpr int kType021NH_2008 = 107;
inline constexpr int kType021NH_2009 = 112;

class C021NHForm : public CBlkData2, public IPayrollSruSource {
  DECLARE_DYNAMIC(C021NHForm)

 public:
  // The editions differ in their second page and in how they treat a locked closing.
  enum class EEdition { kFirst, k2008, k2009 };
  enum Field : int {
    kWorkersYear = 1050,
    kOldestAge = 24000,
    kOldestWages = 1085,
    kMiddleWages = 1051,
    kOldestRate = 1086,
    kMiddleRate = 1052,
    kYoungestWages = 1053,
    kYoungestRate = 1054,
    kOldestPremium = 1087,
    kMiddlePremium = 1055,
    kYoungestPremium = 1056,
    kWorkersAdjustment = 1057,
    kWorkersSum = 1058,
    kItpYear = 1059,
    kBookedItp = 1060,
    kTglEmployees = 1061,
    kTglMonths = 1062,
    kTglAmount = 1063,
    kTglPremium = 1064,
    kSickWages = 1065,
    kSickRate = 1066,
    kSickPremium = 1067,
    kSickWagesOver = 1068,
    kSickRateOver = 1069,
    kSickPremiumOver = 1070,
    kItpAdjustment = 1071,
    kItpSum = 1072,
    kPageTwoCompany = 1073,
    kPageTwoClosingDate = 1074,
    kPageTwoAppendixNumber = 1075,
    kPageTwoTitle = 1076,
    kPageTwoPage = 1077,
    kPageTwoAccount = 1078,
    kMiddleAge = 1080,
    kYoungestAge = 1081,
    kWorkersSumYear = 1083,
    kItpSumYear = 1084,
    kPageTwoBalanceCaption = 1090,
    kPageTwoPrevBalanceCaption = 1079,
    kPageTwoPrevBalance = 1088,
    kPageTwoBalance = 1089,
    kPageTwoStatus = 1091,
  };
  // The calculation groups of page 2's two breakdowns.
  static constexpr int kWorkersGroup = 1058;
  static constexpr int kItpGroup = 1072;

  const int* GetCollapsedBands(int printer) override;
  int SetFieldText(int fieldId, const char* text, int flag) override;
  void UpdateHeader() override;
  void OnFieldFocus(int fieldId) override;
  void AfterLoad(int arg) override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  void SetAppendixNumber(const char* text) override;
  void FetchExternalValues() override;
  void AddLinkedAccounts(CCheckList& findings) override;
  bool UsesAccountField() override;
  void UpdateStatusText() override;
  void ClearValues() override;
  void GetSruBalances(int& count, std::vector<CString>& codes, std::vector<CNum2>& amounts) const override;

  void SetUpYearValues();
  void ComputeYearFractions();
  void ClearYearValues();
  // The start year's rates into the empty rate fields of both pages (see CPayrollPageOne::KeepYearRates).
  void KeepYearRates(int year, bool fill);
  void RefreshYearValues();
  void UpdatePageTwoHeader();
  double YieldFraction() const { return pageOne_.YieldFraction(); }
  EEdition Edition() const { return edition_; }

 protected:
  C021NHForm(int formType, EEdition edition);

 private:
  bool HasAgeGroups() const { return edition_ != EEdition::k2009; }
  void BindPageTwo();
  void ComputeWorkers();
  void ComputeItp();
  struct CRateField {
    CBlkNum2E* field;
    int key;
  };
  // Page 2's rates with their rate-file keys, by the edition's groups.
  std::vector<CRateField> PageTwoRates();

  EEdition edition_;
  CPayrollPageOne pageOne_;
  CBlkIntE workersYear_, oldestAge_;
  CBlkNum0E oldestWages_, middleWages_;
  CBlkNum2E oldestRate_, middleRate_;
  CBlkNum0E youngestWages_;
  CBlkNum2E youngestRate_;
  CBlkNum0E oldestPremium_, middlePremium_, youngestPremium_, workersAdjustment_, workersSum_;
  CBlkIntE itpYear_;
  CBlkNum0E bookedItp_;
  CBlkIntE tglEmployees_, tglMonths_;
  CBlkNum2E tglAmount_;
  CBlkNum0E tglPremium_, sickWages_;
  CBlkNum2E sickRate_;
  CBlkNum0E sickPremium_, sickWagesOver_;
  CBlkNum2E sickRateOver_;
  CPresetRates presetRates_;  // the rates above that the rate file lacked when they were preset
  CBlkNum0E sickPremiumOver_, itpAdjustment_, itpSum_;
  CBlkString pageTwoCompany_;
  CBlkDate pageTwoClosingDate_;
  CBlkString pageTwoAppendixNumber_, pageTwoTitle_;
  CBlkLongE pageTwoPage_, pageTwoAccount_;
  CBlkIntE middleAge_, youngestAge_, workersSumYear_, itpSumYear_;
  CBlkString pageTwoBalanceCaption_, pageTwoPrevBalanceCaption_;
  CBlkNum0E pageTwoPrevBalance_, pageTwoBalance_;
  CBlkString pageTwoStatus_;
};

class CBlk021NH : public C021NHForm {
  DECLARE_DYNCREATE(CBlk021NH)

 public:
  CBlk021NH();
};

class CBlk021NH_2008 : public C021NHForm {
  DECLARE_DYNCREATE(CBlk021NH_2008)

 public:
  CBlk021NH_2008();
};

class CBlk021NH_2009 : public C021NHForm {
  DECLARE_DYNCREATE(CBlk021NH_2009)

 public:
  CBlk021NH_2009();
};
