/*
 * Works in whole kronor: amounts are read as integers, computed and written back as CNum0.
 * Calculate runs in a fixed order: it splits the reserve into its tax-free and taxable parts,
 * SetMinimumsAndReversals then walks the years, and Summarise comes last because it copies the
 * reversals and totals them. The amounts sit in one array addressed by field id, so the steps hand
 * their results on through the form's own fields. UpdateHeader runs the same chain with field 0,
 * which leaves typed reversals as they are.
 */
#include "closing/appendices/assets/c036.h"

#include <cmath>

#include "closing/checks/appendixchecks.h"
#include "closing/document/data/basebokfdata.h"

IMPLEMENT_DYNCREATE(C036, CBlkData2)

namespace {

constexpr int kFirstId = 1010;
constexpr int kIdStep = 10;
constexpr int kMaximum = 999999999;
// The caps of the later assessments as a share of U: (U + U) / 3, then U × 16/30 ... U × 4/30; none in 2001.
constexpr double kCapNumerators[C036::kYears] = {0, 20, 16, 12, 8, 4, 0};

// An invalid amount counts as 0, and the integer division drops a fraction of a krona toward zero.
int64_t Units(const CNum& amount) { return amount.IsValid() ? amount.GetRaw() / CNum::kUnit : 0; }

CNum0 WholeKronor(int64_t units) {
  CNum0 value;
  value.SetRaw(units * CNum::kUnit, false, 0);
  return value;
}

// The decimals dropped toward zero.
int64_t Trunc(double value) { return int64_t(std::trunc(value)); }

// The closing's assessment year: the year of the closing date plus one.
int AssessmentYear() {
  // Gives 0 without a closing or a valid end date; Summarise then leaves the assessments of 1999
  // to 2001 empty.
  const CBaseBokfData* closing = GetClosingData();
  return closing && closing->periodEnd.IsValid() ? closing->periodEnd.GetYear() + 1 : 0;
}

}  // namespace

C036::C036() {
  SetFormType(kC036Type);
  // Slot i gets id 1010 + 10 × i, so slot 37 is 1380; Field relies on this to turn an id back into
  // a slot.
  for (size_t i = 0; i < amounts_.size(); ++i)
    amounts_[i].Bind(this, kFirstId + kIdStep * int(i), 0, kBlkNum0, kMaximum);
}

CBlkNum0E& C036::Field(int id) { return amounts_[size_t((id - kFirstId) / kIdStep)]; }

void C036::UpdateHeader() {
  CBlkData2::UpdateHeader();
  Calculate(0, 0);
}

void C036::Calculate(int group, int fieldId) {
  if (fieldId == kFieldAccount || (group == 0 && fieldId == 0)) CheckAccountField(kFieldAccount);
  const int64_t reserve1993 = Units(Field(kReserve1993)), reserve1994 = Units(Field(kReserve1994));
  const int64_t available = reserve1993 - Units(Field(kDeficit1993));
  Field(kBasis) = WholeKronor(reserve1994);
  // With 20 000 in 1993, no deficit and 30 000 in 1994, U is 20 000, the tax-free part 2 000 and
  // the taxable part 28 000.
  int64_t unit = reserve1994 <= available ? reserve1994 : available;
  if (unit < 0) unit = 0;
  Field(kTaxFreePart) = WholeKronor(Trunc(double(unit) * 0.1));
  Field(kTaxablePart) = WholeKronor(reserve1994 - Units(Field(kTaxFreePart)));
  if (fieldId == kReserve1993 || fieldId == kReserve1994 || fieldId == kDeficit1993)
    Field(kTaxFreeReversed) = Field(kTaxFreePart);
  SetMinimumsAndReversals(fieldId, unit);
  Summarise();
}

// With 30 000 at both assessments and no deficit, the taxable part is 27 000 and the first minimum
// 3 000. The next cap is 20 000, so 24 000 - 20 000 = 4 000 follows, and 4 000 again in each later
// year if the minimums are kept; the last cap of 0 takes what is left.
void C036::SetMinimumsAndReversals(int fieldId, int64_t unit) {
  const int64_t taxable = Units(Field(kTaxablePart));
  const int64_t reserve1994 = Units(Field(kReserve1994));
  // What the 1994 reserve has above U is reversed in full the first year: with 30 000 and U 20 000
  // that is 10 000 + 2 000 = 12 000.
  int64_t first = reserve1994 <= Units(Field(kReserve1993)) - Units(Field(kDeficit1993))
                      ? Trunc(double(unit) * 0.1)
                      : Trunc(double(reserve1994) - double(unit) + double(unit) * 0.1);
  // A taxable part of at most 4 000 kronor is reversed at once.
  if (taxable <= 4000) first = taxable;
  // A change of the inputs, or of an earlier year's reversal, pre-fills the later years with their minimums.
  bool reset = fieldId == kReserve1993 || fieldId == kReserve1994 || fieldId == kDeficit1993 ||
               fieldId == kTaxFreeReversed;
  int64_t reversedBefore = 0;
  for (int k = 0; k < kYears; ++k) {
    int64_t minimum = first;
    if (k > 0) {
      const int64_t left = taxable - reversedBefore;
      const int64_t cap = k == kYears - 1 ? 0
                          : k == 1       ? Trunc((double(unit) + double(unit)) / 3.0)
                                         : Trunc(double(unit) * kCapNumerators[k] / 30.0);
      minimum = left > cap ? left - cap : 0;
    }
    Field(kFirstMinimum + kIdStep * k) = WholeKronor(minimum);
    CBlkNum0E& reversal = Field(kFirstReversal + kIdStep * k);
    if (reset) reversal = WholeKronor(minimum);
    reversedBefore += Units(reversal);
    // Set after the year's own reversal is handled, so the typed amount stands and the years after
    // it are filled anew.
    reset = reset || fieldId == kFirstReversal + kIdStep * k;
  }
}

void C036::Summarise() {
  const int year = AssessmentYear();
  Field(kSummaryTaxFree) = Field(kTaxFreeReversed);
  for (int k = 0; k < kYears; ++k) {
    CBlkNum0E& reversed = Field(kFirstSummaryReversed + kIdStep * k);
    // The assessments of 1999 to 2001 count once the closing's assessment year has reached them.
    if (k >= 4 && year < 1995 + k)
      reversed.SetNull();
    else
      reversed = Field(kFirstReversal + kIdStep * k);
  }
  const int64_t taxable = Units(Field(kTaxablePart));
  int64_t reversedSoFar = 0;
  for (int k = 0; k < kYears; ++k) {
    const CBlkNum0E& reversed = Field(kFirstSummaryReversed + kIdStep * k);
    reversedSoFar += Units(reversed);
    if (k >= 4 && reversed.IsNull()) continue;
    const int64_t left = taxable - reversedSoFar;
    Field(kFirstSummaryRemaining + kIdStep * k) = WholeKronor(left < 0 ? 0 : left);
  }
  int64_t sum = Units(Field(kSummaryTaxFree));
  for (int k = 0; k < kYears; ++k) sum += Units(Field(kFirstSummaryReversed + kIdStep * k));
  Field(kSumReversed) = WholeKronor(sum);
  const int64_t remaining = Units(Field(kBasis)) - sum;
  Field(kRemainingTotal) = WholeKronor(remaining < 0 ? 0 : remaining);
}

void C036::AddLinkedAccounts(CCheckList& findings) {
  CheckAppendixAccountAndLedger(findings, this, GetHeaderAccountNumber(), kFieldAccount);
}
