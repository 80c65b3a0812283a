#pragma once
// What the calendar-year payroll-tax forms 117 and 122 and the yield-tax form 121 share: their fields kept by id
// in tables bound in the order of the form's record, the fiscal year as they read it, the share of the year up to
// a full dissolution of the pension provision, the products cut toward zero to whole kronor or hundreds, and the
// tax computation 074 and tax-return codes they hand their figures to.

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "closing/forms/engine/blkfields.h"
#include "closing/forms/kit/blkhelpers.h"
#include "framework/values/date.h"
#include "platform/base/cstring.h"

class CBlk074;
class CBlkData;

namespace pay117 {

// The form types of this part of the room.
inline constexpr int kType117 = 117;
inline constexpr int kType121 = 121;
inline constexpr int kType122 = 122;
inline constexpr int kTypeTaxComputation = 93;

// One field of a form's record: its id and type code (kBlkText, kBlkInt, kBlkLong, kBlkDate, kBlkNum0, kBlkNum2,
// kBlkNum3), and its calculation group.
struct CFieldSpec {
  int id;
  int typeCode;
  int group = 0;
};

// The fields of a form, bound to it in the order given; each kind answers by id.
class CFieldTable {
 public:
  void Bind(CBlkData& form, std::span<const CFieldSpec> fields);

  CBlkNum0E& Amount(int id) { return amounts_[id]; }
  CBlkNum2E& Rate(int id) { return rates_[id]; }
  CBlkNum3E& Rate3(int id) { return rates3_[id]; }
  CBlkDate& Date(int id) { return dates_[id]; }
  CBlkIntE& Int(int id) { return ints_[id]; }
  CBlkLongE& Account(int id) { return accounts_[id]; }
  CBlkString& Text(int id) { return texts_[id]; }
  int32_t AccountNumber(int id) { return accounts_.count(id) ? accounts_[id].GetValue() : 0; }
  // Empties every field of the ids; a date gets an empty text.
  void Empty(std::span<const int> ids);

 private:
  std::map<int, CBlkNum0E> amounts_;
  std::map<int, CBlkNum2E> rates_;
  std::map<int, CBlkNum3E> rates3_;
  std::map<int, CBlkDate> dates_;
  std::map<int, CBlkIntE> ints_;
  std::map<int, CBlkLongE> accounts_;
  std::map<int, CBlkString> texts_;
};

// The closing's fiscal year: Y the calendar year of its first day, E that of its last.
struct CFiscalYear {
  bool hasClosing = false;
  CPDate start, end;
  bool Usable() const;                 // both dates valid, start not after end
  bool WithinOneYear() const { return start.GetYear() == end.GetYear(); }
  bool IsCalendarYear() const;         // 1 January to 31 December of one year
  int Y() const { return start.GetYear(); }
  int E() const { return end.GetYear(); }
  // The days of the year up to a full dissolution on that date, both counted; the whole year when the date is not
  // valid or lies outside the year.
  long DaysUpTo(const CPDate& dissolution) const;
};
CFiscalYear ReadFiscalYear();
// The days of a calendar-year form's year: 366 when it starts in January or February of a leap year.
long CalendarYearLength(const CFiscalYear& year);
// The share of the year up to a full dissolution on the date, for a year of that length.
double YieldFractionOf(const CFiscalYear& year, const CPDate& dissolution);
bool ClosingLocked();
// The form is made by the user, not read from a closing file.
bool FormIsNew();

// The product formed in floating point, set to millionths and cut toward zero to whole kronor.
CNum0 TruncatedKronor(double product);
// Further cut toward zero to whole hundreds (-150 becomes -100).
CNum0 CutToHundreds(const CNum& kronor);
// The rate file's fraction of the key and year as a percentage of two or three decimals, preset so that what is
// computed at a rate the file lacks is no figure (AtPresetRate). With keepStored (a locked closing read back) the
// field stays as it stands, and an empty one is remembered as missing when the file lacks the rate.
void SetRate(CPresetRates& presets, CBlkNum2E& field, int key, int year, bool keepStored = false);
void SetRate3(CPresetRates& presets, CBlkNum3E& field, int key, int year, bool keepStored = false);
// The product of a base and the rate field rateId, or no figure: for a base that is none, and for a base at a rate
// the rate file lacked when it was preset (a rate the user types counts).
CNum0 AtPresetRate(CNum0 product, const CNum& base, const CPresetRates& presets, int rateId, const CNum& rate);
// A date field set through its text form; an invalid date empties it.
void SetDate(CBlkDate& field, const CPDate& date);
// "from - to" of the calendar year.
CString CalendarYearText(int year);
// The one account of the chart mapped to the base account; the field is left as it is otherwise.
void SetDefaultAccount(CBlkLongE& field, int32_t baseAccount);
// The account in the account trace window, without opening it; nothing for account 0.
void TrackAccount(int32_t account);

// The yield taxes of forms 117 and 121: the base of the opening provision (2120 × 2130 × the share of the year,
// cut to hundreds) and its tax at 2170; the base of the foreign capital insurance (2190 × 2200, cut to hundreds),
// which 2220 follows when 2190 is the edited field or 2220 holds no figure, and its tax at 2230. A product at a
// rate the rate file lacked is no figure, and so is every product of it.
void ComputeYieldTaxes(CFieldTable& fields, const CPresetRates& presets, double yearFraction, int editedId);

// The closing's first tax computation form; null when there is none.
CBlk074* TaxComputationForm();
// The company files its tax return as a trading partnership.
bool IsPartnership();

// A form's own tax-return pairs, as the transfer file reads them: code and amount text (empty for an empty amount).
void AppendSruPair(std::vector<std::pair<CString, CString>>& pairs, const char* code, const CNum& amount);

}  // namespace pay117
