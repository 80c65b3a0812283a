#pragma once
// What the payroll-tax forms 021 and 021Gml share: one fiscal year split at the turn of the calendar year into a
// first part (the days before the year that follows the start year) and a second part up to the closing date, each
// part with the rates of its own calendar year; the AMF rows, the SPP premiums less TGL and risk premiums, the
// other pension commitments, the adjustment for the yield on the opening provision, the tax base with its carry of
// a negative base, the tax of the part in whose row the base lies, and the yield tax. Both forms keep the part
// dates and day counts beside their fields in the closing file.

#include <cstdint>
#include <initializer_list>
#include <map>

#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/kit/blkhelpers.h"
#include "framework/values/date.h"
#include "framework/values/intvalue.h"

class CPCacheFile;

class CPayrollSplitForm : public CBlkData2 {
  DECLARE_DYNAMIC(CPayrollSplitForm)

 public:
  // The calculation group of the AMF rows (an edit there recomputes its own row) and of the second part's days.
  static constexpr int kAmfGroup = 1040;
  static constexpr int kSecondDaysGroup = 1418;

  int SaveExtra(CPCacheFile& file) override;
  int LoadExtra(CPCacheFile& file) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(CNum(0)); }

  const CLong& FirstPartDays() const { return firstPartDays_; }
  const CLong& SecondPartDays() const { return secondPartDays_; }
  const CPDateEx& FirstPartStart() const { return firstPartStart_; }
  const CPDateEx& FirstPartEnd() const { return firstPartEnd_; }
  const CPDateEx& SecondPartStart() const { return secondPartStart_; }
  const CPDateEx& SecondPartEnd() const { return secondPartEnd_; }

  virtual void UpdateYearsAndRates() = 0;
  // The yield rates and adjustment percentages scaled by the days of the yield rows.
  virtual void UpdateYearFractions() = 0;
  // The two parts of the fiscal year from its start to the closing date: their dates and days, the period texts,
  // the days of the yield rows and the yield rates scaled by them.
  void UpdatePeriods(const CPDate& start, const CPDate& end);
  virtual void SetDefaultPeriodTexts() = 0;
  void RefreshFromFiscalYear();
  // "YYYY0101" of the closing date's year for the second part, "YYYY1231" of the year before for the first.
  CString GetYearBoundaryText(bool second) const;
  // "from-to", or from alone when to is empty.
  static CString FormatPeriodText(const CString& from, const CString& to);

 protected:
  enum class EField { kText, kCount, kAccount, kDate, kWhole, kDecimals };
  struct CFieldSpec {
    EField kind;
    int maximum;
    std::initializer_list<int> ids;
  };
  explicit CPayrollSplitForm(int formType);
  void BindFields(std::initializer_list<CFieldSpec> specs);
  void BindSharedFields();

  CBlkString& Text(int id) { return texts_[id]; }
  CBlkIntE& Count(int id) { return counts_[id]; }
  CBlkLongE& Account(int id) { return accounts_[id]; }
  CBlkDate& Date(int id) { return dates_[id]; }
  CBlkNum0E& Whole(int id) { return wholes_[id]; }
  CBlkNum2E& Decimals(int id) { return decimals_[id]; }
  // A field's value as the computations read it: an empty or invalid field reads as 0.
  double Value(int id);
  int64_t Raw(int id);
  void SetWhole(int id, int64_t raw);
  void SetProduct(int id, double product, bool truncate);
  // base × rate %: no figure ("#") for a base that is none itself, or whose rate the rate file lacked when it was
  // preset and the user has not typed, so that no total takes it as 0.
  void SetTableProduct(int id, int baseId, int rateId, bool truncate);
  // months × employees × the TGL amount a month, rounded: no figure for employees whose amount the rate file
  // lacked, as SetTableProduct.
  void SetTglDeduction(int id, int monthsId, int employeesId, int rateId);
  // A rate field preset from the rate file: the preset value, and whether the file lacked it.
  void PresetRate(int id, const CNum2& rate);
  // A rate field the form leaves empty on purpose (a part without its year).
  void ClearRate(int id);
  // The whole field is no figure when any of the sources is none.
  void KeepInvalid(int id, std::initializer_list<int> sources);
  void SetPercent(int id, double percent, bool truncate);
  void Empty(int id);
  bool FirstPartHasDays() const { return firstPartDays_.IsValid() && firstPartDays_.GetValue() > 0; }

  // The closing's fiscal-year start and closing date; invalid dates without a closing.
  static CPDate FiscalYearStart();
  static CPDate ClosingDate();
  // The year of the start and of the closing date; a start in the closing date's year counts as the year before.
  struct CYears {
    int first = 0, second = 0;
    bool broken = false;
  };
  static CYears Years();
  // 366 when a 29 February lies in the fiscal year, else 365.
  static int YearLength();
  // The months from the start month to the closing month, both included.
  static int FiscalYearMonths();

  // The shared computation, with the steps the forms do differently left to them.
  void CalculateAmfRows(int group, int fieldId);
  void CalculateBase(int fieldId);
  void CalculateYieldTax();
  // The field of a second TGL deduction that the premiums also lose, 0 when the form has none.
  virtual int SecondTglDeduction() const { return 0; }
  virtual void UpdateYearFractionsFor(int fieldId) = 0;
  // The days of the yield rows after the periods are known.
  virtual void WriteYieldDays() = 0;
  virtual int DefaultSecondPartDays(int closingYear) const = 0;
  // After a refresh has found the parts of the fiscal year.
  virtual void OnPartsRefreshed() {}

  std::map<int, CBlkString> texts_;
  std::map<int, CBlkIntE> counts_;
  std::map<int, CBlkLongE> accounts_;
  std::map<int, CBlkDate> dates_;
  std::map<int, CBlkNum0E> wholes_;
  std::map<int, CBlkNum2E> decimals_;
  CLong firstPartDays_, secondPartDays_;
  CPDateEx firstPartStart_, firstPartEnd_, secondPartStart_, secondPartEnd_;
  CPresetRates presetRates_;
};
