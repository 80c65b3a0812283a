#pragma once
// What the calendar-year payroll-tax forms 117 (2010) and 122 (2011) do alike: the header repeated on page 2, no
// account of their own, the year values refreshed only for a calendar year (or dates that cannot be used), the
// share of the year up to a full dissolution, the account checks, the ITP breakdown, base A, the taxes that
// cannot go below zero and the closing transactions of a tax against its accounts.

#include <span>
#include <vector>

#include "closing/appendices/payroll/blk117common.h"
#include "closing/appendices/socialfees/forapages.h"
#include "closing/appendices/taxforms/blk074.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/kit/blkhelpers.h"

class CCalendarPayrollTaxForm : public CBlkData2, public ITaxComputationSource {
  DECLARE_DYNAMIC(CCalendarPayrollTaxForm)

 public:
  int SetFieldText(int fieldId, const char* text, int flag) override;
  void UpdateHeader() override;
  void OnFieldFocus(int fieldId) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(CNum(0)); }
  void SetAppendixNumber(const char* text) override;
  bool UsesAccountField() override;
  void UpdateStatusText() override;

  CBlkNum0E& Amount(int id) { return fields_.Amount(id); }

  virtual void SetUpYearValues() = 0;
  // The rates the form takes from the rate file for the year, through SetRate with keepStoredRates_.
  virtual void PresetYearRates(int year) = 0;
  virtual void ComputeYearFractions() = 0;
  virtual void ClearYearValues() = 0;
  void RefreshYearValues();
  void UpdatePageTwoHeader();

 protected:
  // The record's fields before and after the page-2 header copy, and the form's account fields.
  CCalendarPayrollTaxForm(int formType, std::span<const pay117::CFieldSpec> before,
                          std::span<const pay117::CFieldSpec> after, std::span<const int> accounts);

  // The fiscal year when the year values are to be set: none without a closing or in a locked one (whose empty
  // rates the table lacks are remembered as missing), none after emptying them for dates that cannot be used,
  // none for a year over two calendar years.
  bool YearToSetUp(pay117::CFiscalYear& year);
  // The same for the share of the year, which is emptied for dates that cannot be used.
  bool YearToShare(pay117::CFiscalYear& year, std::span<const int> shareIds);
  // 1150: 85 % of the share of the year up to the dissolution date in 1160, cut to two decimals.
  void ComputeProvisionShare(const pay117::CFiscalYear& year);
  // A full recalculation checks every account that holds a number; an edited account field is checked.
  void CheckAccounts(int group, int fieldId);
  // The ITP breakdown up to its sum 1460, with the TGL amount 1360 and the two risk-premium rates (1390 and
  // 1420 as the form shows them); a row at a rate the rate file lacked is no figure, and so is the sum.
  void ComputeItpBase(const CNum& sppRate, const CNum& sppBaseRate);
  // Base A without the lines the form adds of its own.
  CNum0 SumOfBaseA();
  // 1240 and 1270 at the rate 1230, not below zero; no figure for a base while the rate file lacked the rate.
  void ComputeTaxes();
  // The year values of the ids emptied on purpose, not for want of a rate.
  void EmptyYearValues(std::span<const int> ids);
  // The tax of a base at the rate 1230 cut to whole kronor, no figure while the rate file lacked the rate.
  CNum0 PayrollTaxOf(const CNum0& base);
  // A tax brings its credit account to the form's amount against its debit account; the count of lines.
  int ProposeTax(std::vector<CKontoBelopp>& lines, int amountId, int creditId, int debitId);
  // A negative total base is next year's deduction; then every field of the record but the kept ones is emptied.
  void ClearForNewYear(std::span<const int> kept);

  static constexpr int kPayrollTaxRateId = 1230;
  static constexpr int kProvisionYieldRateId = 1140;  // the yield rate of the pension provision
  pay117::CFieldTable fields_;
  CPageHeaderCopy pageTwoHeader_;
  CPresetRates presetRates_;
  bool keepStoredRates_ = false;

 private:
  std::vector<pay117::CFieldSpec> record_;
  std::span<const int> accounts_;
};
