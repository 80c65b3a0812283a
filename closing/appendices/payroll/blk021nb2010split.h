#pragma once
// What the broken-year payroll-tax forms of 2010 and 2011 (119 and 123) share: their fields held by id and kind,
// the form base with the header copied onto pages 2 and 3, the account fields and the hand-over to the tax
// computation, the split of the fiscal year at the turn of the calendar year with its period texts and month
// counts, the length of the year and the days up to a full dissolution, the amounts cut or rounded from a product,
// and the closing's dates, lock and company type as these forms ask for them.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <vector>

#include "closing/appendices/socialfees/forapages.h"
#include "closing/appendices/taxforms/blk074.h"
#include "closing/forms/engine/blkfields.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/kit/blkhelpers.h"
#include "framework/values/date.h"
#include "platform/base/cstring.h"

class CBlkData;

struct CNbYear;

// The fields of a form by id. Maps keep their nodes in place, so a bound field never moves.
class CNbFields {
 public:
  void BindTexts(CBlkData& form, std::initializer_list<int> ids, int maximum = 50);
  void BindAmounts(CBlkData& form, std::initializer_list<int> ids);
  void BindPercents(CBlkData& form, std::initializer_list<int> ids);
  void BindRates3(CBlkData& form, std::initializer_list<int> ids);
  void BindRates4(CBlkData& form, std::initializer_list<int> ids);
  void BindDates(CBlkData& form, std::initializer_list<int> ids);
  void BindCounts(CBlkData& form, std::initializer_list<int> ids);
  void BindAccounts(CBlkData& form, std::initializer_list<int> ids);

  CBlkString& Text(int id) { return texts_.at(id); }
  CBlkNum0E& Amount(int id) { return amounts_.at(id); }
  CBlkNum2E& Percent(int id) { return percents_.at(id); }
  CBlkNum3E& Rate3(int id) { return rates3_.at(id); }
  CBlkNum4E& Rate4(int id) { return rates4_.at(id); }
  CBlkDate& Date(int id) { return dates_.at(id); }
  CBlkIntE& Count(int id) { return counts_.at(id); }
  CBlkLongE& Account(int id) { return accounts_.at(id); }
  // The account number, 0 when the field is empty.
  int32_t AccountNumber(int id) { return accounts_.at(id).IsNull() ? 0 : int32_t(accounts_.at(id).GetValue()); }
  int CountValue(int id) { return counts_.at(id).IsNull() ? 0 : int(counts_.at(id)); }

  // The months of each part of the year into two count fields, the second empty when the part has none.
  void SetPartMonths(int firstId, int secondId, const CNbYear& year);
  // Every field emptied but the ids kept.
  void EmptyAllBut(std::initializer_list<int> kept);

  // A rate field (percent, three or four decimals) preset from the rate file: an empty one is remembered as one
  // the file lacked, so that a base at it is no figure until the user types a rate.
  void PresetRate(int id, const CNum& rate);
  // While set, PresetRate leaves each rate field as it stands (a locked closing) and only remembers an empty one
  // the rate file lacks as missing, so that what is computed with it stays no figure.
  void KeepStoredRates(bool keep) { keepStoredRates_ = keep; }
  void ForgetPresets() { presetRates_.Clear(); }
  // The product of the amount baseId at the rate rateId, or no figure for a base that is none or a rate the file
  // lacked (pay117::AtPresetRate).
  CNum0 AtPresetRate(CNum0 product, int baseId, int rateId, const CNum& rate);
  // The amount is no figure when its base is none, or is there at a preset rate the rate file lacked.
  void KeepNoFigure(int amountId, const CNum& base, int rateId);
  void KeepNoFigure(int amountId, int baseId, int rateId) { KeepNoFigure(amountId, Amount(baseId), rateId); }
  // The group life premium: the amount per employee and month × employees × months, rounded; no figure for
  // employees whose amount the rate file lacked.
  CNum0 GroupLifePremium(int employeesId, int monthsId, int rateId);

 private:
  std::map<int, CBlkString> texts_;
  std::map<int, CBlkNum0E> amounts_;
  std::map<int, CBlkNum2E> percents_;
  std::map<int, CBlkNum3E> rates3_;
  std::map<int, CBlkNum4E> rates4_;
  std::map<int, CBlkDate> dates_;
  std::map<int, CBlkIntE> counts_;
  std::map<int, CBlkLongE> accounts_;
  CPresetRates presetRates_;
  bool keepStoredRates_ = false;

  // The rate field of any of the three rate kinds; an empty number for an id that is none of them.
  const CNum& RateField(int id) const;
};

// The closing's fiscal-year start, fiscal-year end and closing date; valid when a closing is open, start and
// closing date are dates and the start is not after the closing date.
struct CNbYear {
  CPDate start, end, closing;
  bool open = false;
  bool valid = false;
  int StartYear() const { return start.GetYear(); }
  int ClosingYear() const { return closing.GetYear(); }
};
CNbYear NbCurrentYear();
bool NbClosingLocked();
// The form is made by the user, not read from a closing file.
bool NbFormIsNew();
bool NbIsPartnership();

// "from - to", or only from when to is no date; an invalid from gives an empty text.
CString NbPeriodText(const CPDate& from, const CPDate& to);
// The part of the fiscal year in its start year: up to 31 December, or the closing date when that comes first.
CString NbFirstPartText(const CNbYear& year);
// The part from 1 January of the year after the start year to the closing date; empty when the closing date comes
// before that.
CString NbSecondPartText(const CNbYear& year);
// The months of each part: of the start year from the start month, and of the following years up to the closing
// date. A fiscal year within one calendar year has its months in the first part and none in the second (0).
int NbFirstPartMonths(const CNbYear& year);
int NbSecondPartMonths(const CNbYear& year);
// 366 when the fiscal year holds a 29 February in a leap start year from January or February, or in a later leap
// closing year up to the closing date; else 365.
int NbYearLength(const CNbYear& year);
// The days from the start to the closing date, both counted, or to the date when it lies within them.
int NbDaysUpTo(const CNbYear& year, const CPDate& dissolution);

// x taken to millionths, then cut toward zero (or rounded half away from zero) to whole kronor.
CNum0 NbCut(double x);
CNum0 NbRound(double x);
// A whole-kronor amount cut toward zero to whole hundreds.
CNum0 NbHundreds(const CNum& amount);
// 0 when the amount is below 0, else the amount.
CNum0 NbNotBelowZero(const CNum0& amount);
// The tax of a base that is never taxed below zero: 0 for a negative base whatever its rate (even one the rate file
// lacks), else the tax not below zero.
CNum0 NbTaxNotBelowZero(const CNum& base, const CNum0& tax);

// The one account of the chart mapped to the base account; the field is left as it is when there is none or more.
void NbDefaultAccount(CBlkLongE& field, int32_t baseAccount);
// The account's balance at last year's closing, as the chart holds it (credit balances negative).
CNum2 NbPreviousYearBalance(int32_t account);

// A proposal pair: the balance account brought to the amount against the counter account.
struct CNbProposal {
  int balanceAccount, counterAccount, amount;
};

// The base of 119 and 123: the fields by id, the header copied onto pages 2 and 3, the account fields with their
// defaults of a new form, and the whole recalculation from the closing's dates.
class CNbPayrollForm : public CBlkData2, public ITaxComputationSource {
  DECLARE_DYNAMIC(CNbPayrollForm)

 public:
  int SetFieldText(int fieldId, const char* text, int flag) override;
  void UpdateHeader() override;
  void OnFieldFocus(int fieldId) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(CNum(0)); }
  void SetAppendixNumber(const char* text) override;
  bool UsesAccountField() override;
  void UpdateStatusText() override;

  // The fiscal year and the period up to the closing date, then the form's period texts, month counts and rates;
  // nothing without a closing or in a locked one, and all of them emptied for dates that make no period.
  void UpdatePeriodsAndRates();
  virtual void ClearPeriodsAndRates() = 0;
  virtual void UpdateYearFractions() = 0;
  // Periods, rates and fractions from the closing's dates, then the whole form computed.
  void RefreshFromFiscalYear();
  void UpdatePageHeaders();

 protected:
  CNbPayrollForm(std::span<const int> accountIds, const CPageHeaderIds& page2, const CPageHeaderIds& page3);
  // The account fields, bound by the form, take the one account mapped to their base accounts on a new form.
  void SetDefaultAccounts(std::span<const int32_t> baseAccounts);
  // Each account field that holds an account on a full computation, or the one edited, checked against the chart.
  void CheckAccounts(int group, int fieldId);
  // The pairs whose amount is valid and not 0, each brought to its amount against the booked balance.
  int ProposePairs(std::vector<CKontoBelopp>& lines, std::span<const CNbProposal> pairs);
  virtual void WritePeriodsAndRates(const CNbYear& year) = 0;
  // The rates the form takes from the rate file for the year, each through CNbFields::PresetRate.
  virtual void PresetRates(const CNbYear& year) = 0;
  // For the new year: a negative total base becomes the amount deducted as last year's, else that is emptied.
  void CarryNegativeBase(int totalBaseId, int carriedId);
  // The closing's tax computation (074), null without one.
  static CBlk074* TaxComputation();

  CNbFields fields_;

 private:
  std::span<const int> accountIds_;
  CPageHeaderIds page2Ids_, page3Ids_;
  CPageHeaderCopy page2Header_, page3Header_;
};
