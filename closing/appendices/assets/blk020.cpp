/*
 * Works out the lowest tax residual value of assets by two rules and passes the chosen one to the
 * parent form. The main rule takes a percentage of the remaining value; the complementary rule
 * adds up a residual for each acquisition year. UpdateRates derives the percentages from the
 * length of the fiscal period and then runs Calculate, which ends in ChooseAlternative. While the
 * import lock is set, the rates and the year rows keep their imported figures. ClearValues moves
 * the year rows one step back for a new year.
 */
#include "closing/appendices/assets/blk020.h"

#include <limits>

#include "closing/assetimport/importvalues.h"
#include "closing/checks/appendixchecks.h"
#include "closing/document/data/closingsections.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/engine/cachefilerecords.h"
#include "closing/forms/engine/recordio.h"
#include "closing/forms/kit/appendixquestions.h"
#include "closing/forms/kit/blkdata2multi.h"
#include "closing/forms/kit/blkhelpers.h"
#include "framework/dialogs/pmessagebox.h"

IMPLEMENT_DYNCREATE(CBlk020, CBlkData2)

namespace {

constexpr char kLockNoticeText[] = "Bilagan är uppdaterad från Zelko Tessmo";
constexpr char kImportedEditQuestion[] =
    "Innehållet på bilagan är importerad från Zelko Tessmo. Om du ändrar i något fält på bilagan kommer denna inte "
    "längre att stämma överens med Zelko Tessmo. Vill du fortsätta?";
constexpr int kCancelAnswer = 2;
// The unlimited percentages were added to the record after this file version.
constexpr int32_t kLastVersionWithoutRates = 67;
constexpr int kAmountMax = 99999999;

// The imported fields that stay open to edits while the form is locked and are computed otherwise.
constexpr int kImportedFields[] = {CBlk020::kMainRate, 1100, 1150, 1200, 1250, 1300};

CNum2 Whole(int units) { return CNum2(CNum(units)); }

CPDate DateOf(int year, int month, int day) { return CPDate(year, month, day); }

// Days from one date to the other, both included; 0 when a date is missing.
int DaysBetween(const CPDate& from, const CPDate& to) {
  if (!from.IsValid() || !to.IsValid()) return 0;
  return to.GetJulianDay() - from.GetJulianDay() + 1;
}

// days / year length to six decimals, then to two.
CNum2 YearShare(int days, int yearDays) {
  CNum2 share;
  CNum::DivideNum(CNum(days), CNum(yearDays), share, false);
  // The share is used with two decimals only: 184 days of 365 give 0.50.
  share.AssignRounded(share, false, 2);
  return share;
}

// Imported amounts use a point as decimal separator, whatever the form shows. An empty text is not
// parsed.
CNum ParseImported(const CString& text) {
  CNum2 amount;
  if (!text.IsEmpty()) amount.SetText(text, '.', 0);
  return amount;
}

CNum2 NotBelowZero(const CNum& value) { return value < CNum() ? CNum2(CNum(0)) : CNum2(value); }

CNum2 Absolute(const CNum& value) { return value < CNum() ? CNum2(-CNum2(value)) : CNum2(value); }

// The percentage of an amount, rounded half away from zero to whole kronor.
CNum0 PercentOf(const CNum& amount, const CNum& percent) {
  CNum0 result;
  // 70 percent of 12345 is 8641.5 and becomes 8642.
  result.SetDouble(amount.ToDouble() * percent.ToDouble() / 100.0, false, 0);
  // The product is computed from plain doubles, which carry no validity, so an invalid operand has
  // to be passed on by hand.
  if (!amount.IsValid() || !percent.IsValid()) result.SetInvalid();
  return result;
}

}  // namespace

// Gives 366 only when a 29 February lies inside the period, so March to December of a leap year
// still counts with 365. Missing dates also give 365.
int YearDaysOfPeriod(const CPDate& from, const CPDate& to) {
  if (!from.IsValid() || !to.IsValid()) return 365;
  for (int year = from.GetYear(); year <= to.GetYear(); ++year) {
    const CPDate leapDay(year, 2, 29);
    // In a year without a leap day the constructed date is invalid, which is how such years are
    // passed over.
    if (!leapDay.IsValid()) continue;
    if (leapDay.GetJulianDay() >= from.GetJulianDay() && leapDay.GetJulianDay() <= to.GetJulianDay()) return 366;
  }
  return 365;
}

CBlk020::CBlk020() {
  SetFormType(kBlk020Type);
  sendToParent_.Bind(this, kSendToParent, 0, 15, 1);
  unused_.Bind(this, kUnused, 0, 15, 1);
  const struct {
    CBlkNum0E* field;
    int id;
  } amounts[] = {{&openingResidual_, kOpeningResidual}, {&acquisitions_, kAcquisitions},
                 {&proceeds_, kProceeds},               {&grants_, kGrants},
                 {&remaining_, kRemaining},             {&mainResidual_, kMainResidual},
                 {&complementaryResidual_, kComplementaryResidual}, {&lowestResidual_, kLowestResidual}};
  for (const auto& amount : amounts) amount.field->Bind(this, amount.id, 0, kBlkNum0, kAmountMax);
  mainRate_.Bind(this, kMainRate, 0, kBlkNum2, kAmountMax);
  for (int k = 0; k < kYears; ++k) {
    const int base = kYearAcquisitions + kYearStep * k;
    yearAcquisitions_[size_t(k)].Bind(this, base, 0, kBlkNum0, kAmountMax);
    yearGrants_[size_t(k)].Bind(this, base + 10, 0, kBlkNum0, kAmountMax);
    yearBasis_[size_t(k)].Bind(this, base + 20, 0, kBlkNum0, kAmountMax);
    yearRate_[size_t(k)].Bind(this, base + 30, 0, kBlkNum2, kAmountMax);
    yearLowest_[size_t(k)].Bind(this, base + 40, 0, kBlkNum0, kAmountMax);
  }
  alternative_.Bind(this, kAlternative, 0, 1, 50);
  lowestResidual_.Bind(this, kLowestResidual, 0, kBlkNum0, kAmountMax);
  importLock_.Bind(this, kImportLock, 0, kBlkNum0, 1);
  lockNotice_.Bind(this, kLockNotice, 0, 1, 50);
  sendToParent_ = 1;
  unused_ = 0;
  importLock_ = CNum(0);
  for (CNum2& rate : unlimited_) rate = CNum2(CNum(0));
  EnableImportedFields(false);
  // Must come last: it needs the lock at zero, since a locked form leaves its rates alone, and it
  // is forced so that a new form gets its year percentages at once.
  UpdateRates(0, 1);
}

bool CBlk020::IsImportLocked() { return importLock_.GetRaw() == CNum::kUnit; }

void CBlk020::SetImportLocked(bool locked) { importLock_ = CNum(locked ? 1 : 0); }

// The argument works both as lock state and as access: a locked form opens these fields, an
// unlocked one closes them because it computes them itself.
void CBlk020::EnableImportedFields(bool locked) {
  for (const int id : kImportedFields) EnableField(id, locked);
}

void CBlk020::UpdateHeader() {
  CBlkData2::UpdateHeader();
  // Without force, the year percentages are renewed only if the fiscal year has changed, while the
  // main rate is always derived again unless the form is locked.
  UpdateRates(0, 0);
}

bool CBlk020::ConfirmEdit(int fieldId, int flags) {
  if (!CBlkData2::ConfirmEdit(fieldId, flags)) return false;
  // Header edits do not touch the imported figures and therefore need no question.
  if (IsHeaderFieldId(fieldId) || !IsImportLocked()) return true;
  if (PMessageBoxQuestion(kImportedEditQuestion, AppendixQuestion::kOkCancel, kCancelAnswer) != AppendixQuestion::kOk)
    return false;
  // The imported fields stay open: the user goes on from the imported values.
  importLock_ = CNum(0);
  // Hides the notice and recomputes the residuals from the imported bases and rates, which are
  // themselves kept.
  Calculate(0, 0);
  return true;
}

int CBlk020::SaveExtra(CPCacheFile& file) {
  if (!CBlkData2::SaveExtra(file)) return 0;
  CCacheFileRecords records(file);
  // The rates are written as text in array order, and LoadExtra reads them back the same way.
  // Changing the order or number of elements changes the file format.
  for (const CNum2& rate : unlimited_)
    if (!BlkWriteString(records, rate.GetText(0, '.', 0))) return 0;
  return 1;
}

int CBlk020::LoadExtra(CPCacheFile& file) {
  int read = CBlkData2::LoadExtra(file);
  if (LoadingRecordVersion() > kLastVersionWithoutRates) {
    CCacheFileRecords records(file);
    // Reading is limited to the end of this record, so a short record cannot make the loop take
    // texts from the next one. Without an owner there is no limit.
    const uint64_t end = GetOwner() ? GetOwner()->GetLoadingRecordEnd() : std::numeric_limits<uint64_t>::max();
    CBoundedSource source(records, end);
    for (CNum2& rate : unlimited_) {
      CString text;
      if (!BlkReadString(source, text)) {
        read = 0;
        break;
      }
      CNum2 value;
      // A text that is not a number leaves the rate as it was.
      if (value.SetText(text, '.', 0)) rate = value;
    }
  }
  // Flag 1 keeps the year percentages that belong to the loaded form; only the main rate is
  // derived anew.
  UpdateRates(1, 0);
  EnableImportedFields(IsImportLocked());
  return read;
}

void CBlk020::TakePeriodFromClosing() {
  const CBaseBokfData* closing = GetClosingData();
  periodStart_ = closing ? static_cast<const CPDate&>(closing->fiscalYearStart) : CPDate();
  periodEnd_ = closing ? static_cast<const CPDate&>(closing->periodEnd) : CPDate();
  dayCount_ = BlkDaysInPeriod(periodStart_, periodEnd_);
}

void CBlk020::UpdateRates(int flag, int force) {
  // Returns before Calculate too, so a caller with a locked form gets no recalculation from here.
  if (IsImportLocked()) return;
  TakePeriodFromClosing();
  const int days = int(dayCount_.GetValue());
  CNum2 factor = Whole(1);
  // A period of exactly one year keeps the factor 1 and avoids the rounding of its parts.
  if (periodStart_.IsValid() && periodEnd_.IsValid() && days != YearDaysOfPeriod(periodStart_, periodEnd_)) {
    // Each calendar year the period touches counts with its own share of that year's length.
    factor = Whole(0);
    for (int year = periodStart_.GetYear(); year <= periodEnd_.GetYear(); ++year) {
      const CPDate from = year == periodStart_.GetYear() ? periodStart_ : DateOf(year, 1, 1);
      const CPDate to = year == periodEnd_.GetYear() ? periodEnd_ : DateOf(year, 12, 31);
      // July to December of the following year, without leap days, gives 0.50 + 1.00 = 1.50. The
      // main rate is then 100 - 45 = 55 and the first year percentage 100 - 30 = 70.
      factor = factor + YearShare(DaysBetween(from, to), YearDaysOfPeriod(from, to));
    }
  }
  mainRate_ = NotBelowZero(Whole(100) - Whole(30) * factor);
  const CBokfData* closing = GetBokfData();
  if (flag == 0 && (force || (closing && closing->HasFiscalYearChanged())))
    SetComplementaryRates(Whole(20) * factor);
  Calculate(0, 0);
}

// The first year loses the given percentage and each older year 20 more: 20 gives 80, 60, 40, 20,
// and 30 gives 70, 50, 30, 10. The running rate may fall below zero; unlimited_ keeps it so, while
// the field shows 0.
void CBlk020::SetComplementaryRates(const CNum& percent) {
  CNum2 rate = Whole(100) - CNum2(percent);
  yearRate_[0] = NotBelowZero(rate);
  for (int k = 1; k < kYears; ++k) {
    rate = rate - Whole(20);
    unlimited_[size_t(k - 1)] = rate;
    yearRate_[size_t(k)] = NotBelowZero(rate);
  }
}

void CBlk020::Calculate(int group, int fieldId) {
  if ((group == 0 && fieldId == 0 && GetHeaderAccountNumber() != 0) || fieldId == kFieldAccount)
    CheckAccountField(kFieldAccount);
  if (fieldId == kImportLock) {
    EnableImportedFields(IsImportLocked());
    UpdateRates(1, 0);
  }
  SetFieldVisible(kImportLock, false);
  if (IsImportLocked()) lockNotice_ = kLockNoticeText;
  SetFieldVisible(kLockNotice, IsImportLocked());
  if (fieldId == kAcquisitions) {
    // The first year row mirrors this year's acquisitions. The nested call recalculates as for an
    // edit in the year rows.
    yearAcquisitions_[0] = acquisitions_;
    Calculate(0, kYearGrants);
  }
  if (fieldId == kGrants) {
    yearGrants_[0] = grants_;
    Calculate(0, kYearGrants);
  }
  // Taken after the nested calls, which have already told the parent about their own changes.
  const CNum0 before = lowestResidual_;
  // 100000 + 50000 - 20000 with no grants leaves 130000, and a rate of 70 gives a main residual of
  // 91000. This is computed for a locked form as well.
  remaining_ = NotBelowZero(((openingResidual_ + acquisitions_) - proceeds_) - grants_);
  mainResidual_ = PercentOf(remaining_, mainRate_);
  if (!IsImportLocked()) {
    for (int k = 0; k < kYears; ++k) {
      const int base = kYearAcquisitions + kYearStep * k;
      const size_t row = size_t(k);
      // The basis is renewed only when its own row's acquisitions or grants change, or the lock
      // does; otherwise a basis already in the row stays. The grant is deducted whatever its sign.
      if (fieldId == base || fieldId == base + 10 || fieldId == kImportLock)
        yearBasis_[row] = NotBelowZero(yearAcquisitions_[row] - Absolute(yearGrants_[row]));
      yearLowest_[row] = PercentOf(yearBasis_[row], yearRate_[row]);
    }
  }
  CNum0 sum(CNum(0));
  for (const CBlkNum0E& lowest : yearLowest_) sum = sum + lowest;
  complementaryResidual_ = sum;
  ChooseAlternative();
  // The state is compared as well as the amount, so that the parent also hears of a change such as
  // between null and zero.
  if (lowestResidual_ != before || lowestResidual_.GetState() != before.GetState()) NotifyParentChanged(false);
}

// Without year acquisitions the main rule applies. With them but without any main-rule input the
// complementary rule does. Otherwise the lower residual wins and a tie goes to the main rule:
// 91000 against 85000 gives "2" and 85000.
void CBlk020::ChooseAlternative() {
  bool noYearRows = true;
  for (const CBlkNum0E& acquired : yearAcquisitions_) noYearRows = noYearRows && acquired.IsNull();
  const bool noMainRule =
      openingResidual_.IsNull() && acquisitions_.IsNull() && proceeds_.IsNull() && grants_.IsNull();
  bool mainRule = true;
  if (!noYearRows) mainRule = noMainRule ? false : mainResidual_ <= complementaryResidual_;
  alternative_ = mainRule ? "1" : "2";
  lowestResidual_ = mainRule ? CNum(mainResidual_) : CNum(complementaryResidual_);
}

void CBlk020::GetSubAppendixTotal(int askingType, int column, CNum& amount) {
  if (sendToParent_.GetValue() && askingType == kParentType && column == kParentKey) {
    amount.AssignRounded(lowestResidual_, false, 2);
    return;
  }
  amount.SetNull();
}

void CBlk020::AddLinkedAccounts(CCheckList& findings) { CheckAppendixAgainstLedger(findings, this); }

void CBlk020::ApplyImportRecord(const CImportTaxValues& summary) {
  header_.title.AssignString(summary.reportName);
  SetTitleText(summary.reportName);
  EnableImportedFields(true);
  if (CBaseBokfData* closing = GetClosingData()) closing->SetModified();
  openingResidual_ = ParseImported(summary.openingResidual);
  acquisitions_ = ParseImported(summary.acquisitions);
  // The form subtracts proceeds and grants as positive amounts, so the imported signs are turned.
  // The year rows below keep their sign, as Calculate uses the absolute value.
  proceeds_ = -CNum2(ParseImported(summary.disposals));
  grants_ = -CNum2(ParseImported(summary.adjustment));
  remaining_ = ParseImported(summary.totalAssets);
  mainRate_ = ParseImported(summary.percent);
  mainResidual_ = ParseImported(summary.residual);
  for (int k = 0; k < kYears; ++k) {
    const CImportTaxYear& year = summary.years[size_t(k)];
    // A year that the import lacks leaves its row unchanged.
    if (!year.present) continue;
    const size_t row = size_t(k);
    yearAcquisitions_[row] = ParseImported(year.acquisitions);
    yearGrants_[row] = ParseImported(year.adjustment);
    yearBasis_[row] = ParseImported(year.base);
    yearRate_[row] = ParseImported(year.percent);
    yearLowest_[row] = ParseImported(year.residual);
  }
  complementaryResidual_ = ParseImported(summary.summedResidual);
  CString rule = summary.lowestResidualRule;
  rule.MakeUpper();
  alternative_ = rule == "HUVUDREGEL" ? "1" : "2";
  lowestResidual_ = ParseImported(summary.lowestResidual);
  // The totals and the choice of rule are computed again from the imported inputs. The year rows
  // stay as read only if the import lock is already set.
  Calculate(0, 0);
  SetModified();
}

// The positions have different meanings under the two rules: the main rule fills the first three,
// the complementary rule the first, the third and the bases of the three preceding years. The
// unused ones are null, not zero.
void CBlk020::GetSruAmounts(std::array<CNum0, 6>& amounts) const {
  if (alternative_.GetString() == "1") {
    amounts = {acquisitions_, proceeds_, grants_, CNum0(), CNum0(), CNum0()};
    for (size_t i = 3; i < 6; ++i) amounts[i].SetNull();
    return;
  }
  amounts = {yearAcquisitions_[0], CNum0(), yearGrants_[0], yearBasis_[1], yearBasis_[2], yearBasis_[3]};
  amounts[1].SetNull();
}

void CBlk020::ClearValues() {
  CBlkData2::ClearValues();
  for (CBlkNum0E* cleared :
       {&openingResidual_, &remaining_, &acquisitions_, &proceeds_, &grants_, &mainResidual_})
    cleared->SetNull();
  // Runs from the oldest row so that no row is overwritten before it is copied; the oldest one
  // drops out. The rates are not moved, since they belong to the age: last year's purchases go
  // from 80 to 60 percent.
  for (int k = kYears - 1; k > 0; --k) {
    const size_t row = size_t(k);
    yearAcquisitions_[row] = yearAcquisitions_[row - 1];
    yearGrants_[row] = yearGrants_[row - 1];
    yearLowest_[row] = yearLowest_[row - 1];
    yearBasis_[row] = yearBasis_[row - 1];
  }
  for (CBlkNum0E* cleared : {&yearAcquisitions_[0], &yearGrants_[0], &yearLowest_[0], &yearBasis_[0]})
    cleared->SetNull();
  CNum0 sum(CNum(0));
  for (const CBlkNum0E& lowest : yearLowest_) sum = sum + lowest;
  complementaryResidual_ = sum;
  Calculate(0, 0);
  alternative_.Empty();
  lowestResidual_.SetNull();
  TakePeriodFromClosing();
  // Here the whole period is measured against 365 days: 366 days round to 1.00 and 549 to 1.50.
  const CNum2 factor = YearShare(int(dayCount_.GetValue()), 365);
  mainRate_ = NotBelowZero(Whole(100) - Whole(30) * factor);
  const CBaseBokfData* closing = GetClosingData();
  const auto sameDay = [](const CPDate& a, const CPDate& b) {
    return a.IsValid() && b.IsValid() && a.GetDay() == b.GetDay() && a.GetMonth() == b.GetMonth();
  };
  // Only day and month are compared. A new year with the same dates as the previous one keeps its
  // year percentages; a changed period, or no closing data, sets them again.
  const bool sameShape = closing && sameDay(periodStart_, closing->prevFiscalYearStart) &&
                         sameDay(periodEnd_, closing->prevPeriodEnd);
  if (!sameShape) SetComplementaryRates(Whole(20) * factor);
  Calculate(0, 0);
  NotifyParentChanged(false);
}
