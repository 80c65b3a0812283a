/*
 * Computes and keeps in step the pages of an asset depreciation form. Derived forms supply the
 * field ids and the columns that open, and use ClampYear and FinishRow for a row before SumPages
 * totals the pages. Sums travel forward through the first row of each later page, so the last page
 * holds the form's totals, while accounts are read from the first page. Proposals, the closing
 * check and the totals given to form 016 rely on that split. The free functions at the end turn
 * register texts, dates and factors into the numbers rows need.
 */
#include "closing/appendices/assets/assetplanform.h"

#include <cctype>

#include "closing/appendices/assets/blk016.h"
#include "closing/assetimport/importvalues.h"
#include "closing/checks/appendixchecks.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/blkhelpers.h"

// Run-time type information without dynamic creation, since OpenedColumns is pure virtual and the
// class cannot be instantiated itself.
IMPLEMENT_DYNAMIC(CAssetPlanForm, CLockedRowForm)

namespace {

constexpr char kUnlockText[] = "Lås upp alla fält";
constexpr int kAssetRowAmountMax = 99999999;

CNum0 Zero() { return CNum0(0); }

// The arrays have room for 28 rows, but a form may use fewer; summing goes through this view so
// that the unused tail stays out.
std::span<const CBlkNum0E> Rows(const std::array<CBlkNum0E, kAssetPlanMaxRows>& column, int rows) {
  return std::span<const CBlkNum0E>(column.data(), size_t(rows));
}

}  // namespace

// The depreciable column and its sum take their ids from the constructor, since these differ
// between the forms; the other ids are common to the family.
void CAssetPlanPage::BindShared(int page) {
  BindOne(page, text, kPlanText, kBlkText, 50);
  BindOne(page, assetAccount, kPlanAssetAccount, kBlkLong, 9999);
  BindOne(page, accumulatedAccount, kPlanAccumulatedAccount, kBlkLong, 9999);
  BindOne(page, depreciationAccount, kPlanDepreciationAccount, kBlkLong, 9999);
  BindOne(page, unlock, kPlanUnlock, kBlkCheck, 1);
  BindOne(page, unlockLabel, kPlanUnlockLabel, kBlkText, 50);
  BindLock(page);
  BindRows(page, cost, kPlanCost, kBlkNum0, kAssetRowAmountMax);
  BindRows(page, depreciable, depreciableBase, kBlkNum0, kAssetRowAmountMax);
  BindRows(page, before, kPlanBefore, kBlkNum0, kAssetRowAmountMax);
  BindRows(page, year, kPlanYear, kBlkNum0, kAssetRowAmountMax);
  BindRows(page, accumulated, kPlanAccumulated, kBlkNum0, kAssetRowAmountMax);
  BindRows(page, book, kPlanBook, kBlkNum0, kAssetRowAmountMax);
  BindOne(page, costSum, kPlanCostSum, kBlkNum0, kAssetRowAmountMax);
  BindOne(page, depreciableSum, depreciableSumId, kBlkNum0, kAssetRowAmountMax);
  BindOne(page, beforeSum, kPlanBeforeSum, kBlkNum0, kAssetRowAmountMax);
  BindOne(page, yearSum, kPlanYearSum, kBlkNum0, kAssetRowAmountMax);
  BindOne(page, accumulatedSum, kPlanAccumulatedSum, kBlkNum0, kAssetRowAmountMax);
  BindOne(page, bookSum, kPlanBookSum, kBlkNum0, kAssetRowAmountMax);
  lock = CNum0(0);
}

// Row 0 of a later page is a carried row, not an asset. With 500 as the first page's cost sum and
// new rows of 200 and 300, the second page sums to 1000. The previous page must be a
// CAssetPlanPage, as the cast is unchecked.
void CAssetPlanPage::CarryForwardFrom(CBlkVariabler& previous) {
  const auto& from = static_cast<CAssetPlanPage&>(previous);
  cost[0] = from.costSum;
  depreciable[0] = from.depreciableSum;
  before[0] = from.beforeSum;
  year[0] = from.yearSum;
  accumulated[0] = from.accumulatedSum;
  book[0] = from.bookSum;
}

void CAssetPlanPage::ClearHeader(int page) {
  CBlkVariabler::ClearHeader(page);
  for (int row = 0; row < rows; ++row) {
    // The accumulation already includes the closed year: 200 before and 100 for the year gave 300,
    // which becomes the new opening figure. The year is emptied afterwards, so that the 100 is not
    // counted twice.
    before[size_t(row)] = accumulated[size_t(row)];
    year[size_t(row)].SetNull();
  }
}

CAssetPlanForm::CAssetPlanForm(int formType, int rows, std::initializer_list<int32_t> columns, int32_t rowGroupLast,
                               int32_t rowGroupColumns, int32_t rowGroupChanged)
    : CLockedRowForm(formType, rows, columns, {kPlanText, kPlanCost}),
      rowGroupLast_(rowGroupLast),
      rowGroupColumns_(rowGroupColumns),
      rowGroupChanged_(rowGroupChanged) {
  // A full year is assumed until CopyFiscalYear or RestoreFiscalYear sets the real day count.
  fiscalDays_ = 365;
}

void CAssetPlanForm::UpdateHeader() {
  CLockedRowForm::UpdateHeader();
  CopyFiscalYear();
}

void CAssetPlanForm::CopyFiscalYear() {
  const CBaseBokfData* closing = GetClosingData();
  // Without closing data both dates become empty, and the day count is then taken from those empty
  // dates.
  fiscalStart_ = closing ? CPDateEx(static_cast<const CPDate&>(closing->fiscalYearStart)) : CPDateEx();
  fiscalEnd_ = closing ? CPDateEx(static_cast<const CPDate&>(closing->periodEnd)) : CPDateEx();
  fiscalDays_ = BlkDaysInPeriod(fiscalStart_, fiscalEnd_);
  Calculate(0, kPlanRate);
}

void CAssetPlanForm::RestoreFiscalYear(const CPDateEx& start, const CPDateEx& end, int days) {
  fiscalStart_ = start;
  fiscalEnd_ = end;
  // A stored count of zero or less is replaced by 365, so the restored year always has a positive
  // length.
  fiscalDays_ = days > 0 ? days : 365;
}

void CAssetPlanForm::SetImportLocked(bool locked) {
  CLockedRowForm::SetImportLocked(locked);
  UpdateRowLocks();
}

bool CAssetPlanForm::AddPage(bool ask) {
  const bool added = CLockedRowForm::AddPage(ask);
  // With no page there is nothing to lock or compute. With pages, locks and sums are refreshed
  // even when the base class added none, and its answer is still the one returned.
  if (GetPageCount() == 0) return false;
  UpdateRowLocks();
  Calculate(0, 0);
  return added;
}

void CAssetPlanForm::OnFieldFocus(int fieldId) {
  if (GetPageCount() == 0) return;
  const CAssetPlanPage& first = PlanPage(0);
  const CBlkLongE* account = nullptr;
  // The field id is brought back to its first-page counterpart, so focus on a later page's copy
  // shows the same account.
  switch (FirstPageId(fieldId)) {
    case kPlanAssetAccount: account = &first.assetAccount; break;
    case kPlanAccumulatedAccount: account = &first.accumulatedAccount; break;
    case kPlanDepreciationAccount: account = &first.depreciationAccount; break;
    default: return;
  }
  if (account->GetValue() != 0) GetAppendixServices().ShowAccountInTracker(account->GetValue());
}

const int32_t* CAssetPlanForm::GetRowTables() {
  return RowGroupOverPages(rowTable_, GetPageCount(), kPlanDate, rowGroupLast_, rowGroupColumns_, rowGroupChanged_);
}

int CAssetPlanForm::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  if (GetPageCount() == 0) return 0;
  const CAssetPlanPage& first = PlanPage(0);
  const CAssetPlanPage& last = PlanPage(GetPageCount() - 1);
  // The accounts come from the first page and the amounts from the last, whose sums include the
  // carried rows of the pages before it.
  return BlkThreeAccountLines(lines, first.assetAccount.GetValue(), last.costSum, first.accumulatedAccount.GetValue(),
                              last.accumulatedSum, first.depreciationAccount.GetValue(), last.yearSum);
}

void CAssetPlanForm::ClearValues() {
  CRowForm::ClearValues();
  CopyFiscalYear();
  // Sent unconditionally, because SumPages speaks up only when it sees a total change.
  NotifyParentChanged(false);
}

bool CAssetPlanForm::ComputedColumnsOpen() {
  // The first page decides for the whole form; an unlock box on a later page is not read.
  return GetPageCount() > 0 && (IsImportLocked() || PlanPage(0).unlock.GetValue() != 0);
}

void CAssetPlanForm::CopyAccountsToPages() {
  for (int n = 1; n < GetPageCount(); ++n) {
    PlanPage(n).assetAccount = PlanPage(0).assetAccount;
    PlanPage(n).accumulatedAccount = PlanPage(0).accumulatedAccount;
    PlanPage(n).depreciationAccount = PlanPage(0).depreciationAccount;
  }
}

void CAssetPlanForm::UpdateRowLocks() {
  const bool open = ComputedColumnsOpen();
  for (int n = 0; n < GetPageCount(); ++n) {
    CAssetPlanPage& page = PlanPage(n);
    page.LockHeaderFields(n);
    // Row 0 of a later page is skipped because its figures are carried from the previous page and
    // must not be typed over. Opening column 1350 on the second page thus starts at kPageIdStep +
    // 1351.
    for (int row = n == 0 ? 0 : 1; row < page.rows; ++row)
      for (const int32_t base : OpenedColumns()) EnableField(n * kPageIdStep + base + row, open);
  }
  // Called last, so that a form's own locks can override what was opened above.
  AfterRowLocks();
}

void CAssetPlanForm::ApplyAccountOrLockChange(int fieldId) {
  switch (FirstPageId(fieldId)) {
    case kPlanAssetAccount:
    case kPlanAccumulatedAccount:
    case kPlanDepreciationAccount:
      CheckAccountField(fieldId);
      CopyAccountsToPages();
      break;
    case kImportLockField:
      // The lock is copied to the pages before the row locks are set, so that each page's header
      // is locked by the new value.
      CopyLockToPages();
      UpdateRowLocks();
      break;
    default: break;
  }
}

void CAssetPlanForm::PlaceImportedAmounts(CAssetPlanPage& page, int row, const CImportValues& asset,
                                          int64_t depreciable) {
  const size_t r = size_t(row);
  const bool active = asset.IsActive();
  page.assetAccount.SetValue(asset.GetAccount(kImpAssetAccount));
  page.accumulatedAccount.SetValue(asset.GetAccount(kImpAccumulatedAccount));
  page.depreciationAccount.SetValue(asset.GetAccount(kImpDepreciationAccount));
  // The whole amount is scaled by CNum::kUnit, as SetRaw takes the number in its internal units.
  page.depreciable[r].SetRaw(depreciable * CNum::kUnit, false, 0);
  if (active) {
    SetImportedAmount(page.cost[r], asset.Get(kImpCost));
    SetImportedAmount(page.before[r], asset.Get(kImpOpeningDepreciation));
  }
  SetImportedAmount(page.year[r], asset.Get(kImpYearDepreciation));
  // For an asset no longer in use, the cost, opening depreciation, accumulation and book value of
  // the row are left untouched.
  if (!active) return;
  // The accumulation is added up from the two imported parts, while the book value is taken from
  // the register as it stands.
  page.accumulated[r] = page.year[r] + page.before[r];
  SetImportedAmount(page.book[r], asset.Get(kImpResidual));
}

void CAssetPlanForm::CheckAccountsOfPage(int page) {
  const CAssetPlanPage& p = PlanPage(page);
  const std::pair<const CBlkLongE*, int32_t> accounts[] = {{&p.assetAccount, kPlanAssetAccount},
                                                           {&p.accumulatedAccount, kPlanAccumulatedAccount},
                                                           {&p.depreciationAccount, kPlanDepreciationAccount}};
  for (const auto& [account, id] : accounts)
    if (account->GetValue() != 0) CheckAccountField(page * kPageIdStep + id);
}

void CAssetPlanForm::ShowLockOrUnlock(int page) {
  ShowLockNotice(page);
  CAssetPlanPage& p = PlanPage(page);
  // The lock counts only when it has a value and that value is 1; an empty lock shows the unlock
  // box.
  const bool locked = p.lock.HasValue() && p.lock.ToInt() == 1;
  const int offset = page * kPageIdStep;
  SetFieldVisible(offset + kPlanUnlockLabel, !locked);
  SetFieldVisible(offset + kPlanUnlock, !locked);
  // A later page shows the first page's box without taking it.
  if (page > 0 && !locked) EnableField(offset + kPlanUnlock, false);
  if (locked)
    p.unlockLabel.Empty();
  else
    p.unlockLabel.AssignText(kUnlockText);
}

// With 1000 depreciable and 900 before the year, a year's depreciation of 200 is cut to 100. With
// 1100 before, the rest is -100 and the year becomes 0. The amount before the year is itself left
// unchanged.
void CAssetPlanForm::ClampYear(CAssetPlanPage& page, int row) {
  const size_t r = size_t(row);
  if (page.year[r] < Zero()) page.year[r] = Zero();
  if (page.before[r] + page.year[r] > page.depreciable[r]) {
    const CNum0 rest = page.depreciable[r] - page.before[r];
    page.year[r] = rest < Zero() ? Zero() : rest;
  }
}

void CAssetPlanForm::FinishRow(CAssetPlanPage& page, int row, int32_t from) {
  const size_t r = size_t(row);
  // When the change came from the book value field, the accumulation is taken as it stands instead
  // of being rebuilt from its parts.
  if (from != kPlanBook) {
    if (page.before[r].IsNull() && page.year[r].IsNull())
      page.accumulated[r].SetNull();
    else
      page.accumulated[r] = page.before[r] + page.year[r];
  }
  // An unused row stays blank instead of showing a zero book value.
  if (page.cost[r].IsNull() && page.accumulated[r].IsNull()) {
    page.book[r].SetNull();
    return;
  }
  page.book[r] = page.cost[r] - page.accumulated[r];
  // The book value never falls below the part of the acquisition value that may not be depreciated.
  const CNum0 floor = page.cost[r] - page.depreciable[r];
  // With a cost of 1000, 800 depreciable and 900 accumulated, the difference of 100 is raised to
  // the floor of 200.
  if (page.book[r] < floor) page.book[r] = floor;
}

void CAssetPlanForm::SumPages(bool withBook) {
  if (GetPageCount() == 0) return;
  const CAssetPlanPage& last = PlanPage(GetPageCount() - 1);
  // These are copies taken before the loop, whereas last is a reference that sees the new sums, so
  // the comparison below is between old and new.
  const CNum0 before = last.beforeSum, year = last.yearSum, book = last.bookSum;
  for (int n = 0; n < GetPageCount(); ++n) {
    ShowLockOrUnlock(n);
    // The carried row must be in place before this page is summed, and the previous page must be
    // finished by then; hence the page order.
    CarryForwardPage(n);
    CAssetPlanPage& page = PlanPage(n);
    BlkSumColumnWhole(page.costSum, Rows(page.cost, page.rows));
    BlkSumColumnWhole(page.depreciableSum, Rows(page.depreciable, page.rows));
    BlkSumColumnWhole(page.beforeSum, Rows(page.before, page.rows));
    BlkSumColumnWhole(page.yearSum, Rows(page.year, page.rows));
    BlkSumColumnWhole(page.accumulatedSum, Rows(page.accumulated, page.rows));
    BlkSumColumnWhole(page.bookSum, Rows(page.book, page.rows));
  }
  if (last.beforeSum != before || last.yearSum != year || (withBook && last.bookSum != book))
    NotifyParentChanged(false);
}

void CAssetPlanForm::AddAccountFindings(CCheckList& findings, std::initializer_list<int32_t> order) {
  if (GetPageCount() == 0) return;
  const CAssetPlanPage& first = PlanPage(0);
  bool all = true;
  for (const int32_t id : order) {
    const CBlkLongE& account = id == kPlanAssetAccount         ? first.assetAccount
                               : id == kPlanAccumulatedAccount ? first.accumulatedAccount
                                                               : first.depreciationAccount;
    // The check stands before "&& all" so that it runs for each account even after one has failed,
    // and each can add its own finding.
    all = CheckAppendixAccountNumber(findings, this, account.GetValue(), id) && all;
  }
  if (all) CheckAppendixAgainstLedger(findings, this);
}

bool CAssetPlanForm::GiveRollForwardTotal(int askingType, int column, CNum& amount) {
  // Other askers get false and an untouched amount. Form 016 gets true even for a column with no
  // total here, with the amount emptied.
  if (askingType != kBlk016Type || GetPageCount() == 0) return false;
  const CAssetPlanPage& last = PlanPage(GetPageCount() - 1);
  if (column == CBlk016::kOpeningDepreciation)
    amount = last.beforeSum;
  else if (column == CBlk016::kPlannedDepreciation)
    amount = last.yearSum;
  else
    amount.SetNull();
  return true;
}

int64_t ImportedDepreciableBase(const CImportValues& asset) {
  // Opening base plus the year's base, less the write-off: 800 + 200 - 100 gives 900.
  return ImportedWholeNumber(asset.Get(kImpOpeningTaxBase)) + ImportedWholeNumber(asset.Get(kImpYearTaxBase)) -
         ImportedWholeNumber(asset.Get(kImpWriteOffToResidual));
}

// Reading stops at the first character that is not a digit, so " -1250,75" gives -1250 and "12
// 500" gives 12.
int64_t ImportedWholeNumber(const CString& text) {
  const char* c = text;
  while (*c == ' ') ++c;
  const bool negative = *c == '-';
  if (*c == '-' || *c == '+') ++c;
  int64_t value = 0;
  // The limit stops after at most 15 digits, well within int64_t; digits beyond that are dropped.
  for (; std::isdigit(static_cast<unsigned char>(*c)) && value < 100000000000000LL; ++c) value = value * 10 + (*c - '0');
  return negative ? -value : value;
}

int DaysHeldInYear(const CPDate& acquired, const CPDate& start, const CPDate& end) {
  // Without a complete fiscal year a full year of 365 days is assumed, whatever the acquisition
  // date.
  if (!start.HasValue() || !end.HasValue()) return 365;
  CPDate from = start;
  // An asset acquired before the year, or without a date, is counted from the year's start.
  if (acquired.HasValue() && acquired >= start && acquired <= end) from = acquired;
  if (acquired.HasValue() && acquired > end) return 0;
  // Both end days count: acquired 1 December in a year ending 31 December gives 31 days. An end
  // before the start gives 0.
  const int days = end - from + 1;
  return days > 0 ? days : 0;
}

CNum0 TruncatedKronor(double amount) {
  CNum0 result;
  result.SetDouble(amount, true, 0);
  return result;
}
