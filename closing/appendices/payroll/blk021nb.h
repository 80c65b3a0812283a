#pragma once
// The first-generation special payroll tax forms for a broken fiscal year: 021NB and its yearly editions
// 021NB_2008, 021NB_2009 and 021NB_2009_2. Page 1 (shared with the calendar-year forms) takes the base, the payroll
// tax and the yield taxes; page 2 specifies the workers' and ITP premiums for the part of the fiscal year in its
// start year and the part after it, each at its own year's rates. The editions differ in page 2's workers' rows
// and in whether a locked closing keeps the presets. The forms propose the two liabilities against their
// accounts, hand three bases to the tax-return transfer file and warn when used in a calendar-year closing.

#include <cstdint>
#include <vector>

#include "closing/appendices/payroll/blk021nbpagetwo.h"
#include "closing/appendices/payroll/payrollpageone.h"
#include "closing/appendices/payroll/payrollsru.h"
#include "closing/forms/kit/blkdata2.h"

inline constexpr int kType021NB = 95;
inline constexpr int kType021NB_2008 = 108;
inline constexpr int kType021NB_2009 = 113;
inline constexpr int kType021NB_2009_2 = 114;

class CBlk021NBForm : public CBlkData2, public IPayrollSruSource {
  DECLARE_DYNAMIC(CBlk021NBForm)

 public:
  int SetFieldText(int fieldId, const char* text, int flag) override;
  void UpdateHeader() override;
  void OnFieldFocus(int fieldId) override;
  void AfterLoad(int arg) override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(CNum(0)); }
  void SetAppendixNumber(const char* text) override;
  void FetchExternalValues() override { RefreshFromFiscalYear(); }
  void AddLinkedAccounts(CCheckList& findings) override;
  bool UsesAccountField() override;
  void UpdateStatusText() override;
  void ClearValues() override;

  // The payroll-tax base, the yield-tax base and the endowment insurance's base with their tax-return codes.
  void GetSruBalances(int& count, std::vector<CString>& codes, std::vector<CNum2>& amounts) const override {
    pageOne_.GetSruBalances(count, codes, amounts);
  }

  // Presets and fractions from the closing's fiscal-year start and closing date, then the whole form from page 2.
  void RefreshFromFiscalYear();

 protected:
  // How the editions behave beside their page 2.
  struct CBehaviour {
    bool keepsPresetsWhenLocked;  // a locked closing keeps the period texts, age limits, month counts and rates
    bool statusRefreshesPageTwo;  // a new status is copied to page 2's header at once
  };
  CBlk021NBForm(int formType, const C021NBEdition& edition, CBehaviour behaviour);

 private:
  void UpdatePeriodsAndRates();
  void UpdateYearFractions();
  void UpdatePageHeaders() { pageTwo_.FillHeader(header_); }

  CBehaviour behaviour_;
  CPayrollPageOne pageOne_;
  C021NBPageTwo pageTwo_;
};

class CBlk021NB : public CBlk021NBForm {
  DECLARE_DYNCREATE(CBlk021NB)

 public:
  CBlk021NB();
};

class CBlk021NB_2008 : public CBlk021NBForm {
  DECLARE_DYNCREATE(CBlk021NB_2008)

 public:
  CBlk021NB_2008();
};

class CBlk021NB_2009 : public CBlk021NBForm {
  DECLARE_DYNCREATE(CBlk021NB_2009)

 public:
  CBlk021NB_2009();
};

class CBlk021NB_2009_2 : public CBlk021NBForm {
  DECLARE_DYNCREATE(CBlk021NB_2009_2)

 public:
  CBlk021NB_2009_2();
};
