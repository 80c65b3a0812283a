/*
 * Computes depreciation plans in which each asset row has its own percentage or useful life, in a
 * unit common to the whole form. CUnitPlanForm does the shared work: Calculate settles the unit,
 * sends the change to ComputeRow and sums the pages, while ComputeRow calls the derived form for
 * the date and the year's amount. The form with real dates counts the days an asset was held; the
 * one with dates as text takes the whole fiscal year. The unit is chosen on page 0 and copied to
 * the others, and it must be copied before their rows are computed.
 */
#include "closing/appendices/assets/blk022plan.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/appendices/assets/blk020.h"
#include "closing/appendices/assets/blk040.h"
#include "closing/assetimport/importvalues.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/forms/engine/cachefilerecords.h"
#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNAMIC(CUnitPlanForm, CAssetPlanForm)
IMPLEMENT_DYNCREATE(CBlk022DPlan, CUnitPlanForm)
IMPLEMENT_DYNCREATE(CBlk022Plan, CUnitPlanForm)

namespace {

constexpr int kPlanAmountMax = 99999999;
constexpr int kDateTextLength = 15;
// Older files: the rate was one for the whole first page up to this version; the depreciable amount was left
// empty up to the next.
constexpr int32_t kLastVersionWithPageRate = 36;
constexpr int32_t kLastVersionWithoutDepreciable = 48;

// The unit column's heading, four tab-separated parts (the first empty), by unit.
const char* HeadingText(int32_t unit) {
  switch (unit) {
    case kPlanPercent: return "\tAvskr.\t% per\tår";
    case kPlanMonths: return "\tNyttj.\tperiod\tmån.";
    default: return "\tNyttj.\tperiod\tår";
  }
}

// Percent wins over months, and no box at all reads as years. ApplyUnitChoice leaves exactly one
// box ticked, so after it years is the answer only when years is ticked.
int32_t UnitOfPage(const CUnitPlanPage& page) {
  if (page.percent.GetValue()) return kPlanPercent;
  if (page.months.GetValue()) return kPlanMonths;
  return kPlanYears;
}

// A change in one of these fields makes Calculate go through the rows of all pages instead of a
// single row.
bool IsFormWide(int32_t id) {
  return id == kPlanYears || id == kPlanPercent || id == kPlanMonths || id == kImportLockField || id == kPlanRate;
}

}  // namespace

// --- The unit forms ---

void CUnitPlanPage::BindUnitFields(int page) {
  BindShared(page);
  BindOne(page, years, kPlanYears, kBlkCheck, 1);
  BindOne(page, months, kPlanMonths, kBlkCheck, 1);
  BindOne(page, percent, kPlanPercent, kBlkCheck, 1);
  const int32_t headingIds[] = {kPlanHeading0, kPlanHeading1, kPlanHeading2, kPlanHeading3};
  for (size_t i = 0; i < heading.size(); ++i) BindOne(page, heading[i], headingIds[i], kBlkText, 6);
  BindRows(page, description, kPlanDescription, kBlkText, 20);
  BindRows(page, unit, kPlanUnit, kBlkNum2, kPlanAmountMax);
  BindOne(page, pageText, kPlanPageText, kBlkText, 50);
  // The pointer leads into this same page object, so a bound page must stay where it is; a copy
  // would still point at the old one.
  pageTextField = &pageText;
}

// On later pages the first row comes from the page before and the accounts and unit boxes are
// copies of page 0, so typing is shut off there.
void CUnitPlanPage::LockHeaderFields(int page) {
  if (page <= 0) return;
  CBlkVariabler::LockHeaderFields(page);
  LockCarriedRow(page, {kPlanDate, kPlanDescription, kPlanCost, depreciableBase, kPlanUnit, kPlanBefore, kPlanYear,
                        kPlanAccumulated, kPlanBook},
                 &description[0]);
  for (const int32_t id : std::initializer_list<int32_t>{kPlanAssetAccount, kPlanAccumulatedAccount,
                                                        kPlanDepreciationAccount, kPlanYears, kPlanMonths,
                                                        kPlanPercent, kImportLockField, kPlanUnlock})
    GetOwner()->EnableField(page * kPageIdStep + id, false);
}

// Cuts the text at its tabs: the heading for years becomes an empty part, "Nyttj.", "period" and
// "år". When the tabs run out, start moves to the end of the text, so any remaining part is
// emptied instead of repeating the last one.
void CUnitPlanPage::SetUnitHeadings(int32_t unitBox) {
  const CString text = HeadingText(unitBox);
  int start = 0;
  for (CBlkString& part : heading) {
    const int tab = text.Find('\t', start);
    part.AssignString(tab < 0 ? text.Mid(start) : text.Mid(start, tab - start));
    start = tab < 0 ? text.GetLength() : tab + 1;
  }
}

CUnitPlanForm::CUnitPlanForm(int formType, int32_t depreciableBase)
    : CAssetPlanForm(formType, kUnitPlanRows,
                     {kPlanDate, kPlanCost, depreciableBase, kPlanUnit, kPlanBefore, kPlanYear, kPlanAccumulated,
                      kPlanBook},
                     1677, 9, formType == kBlk022PlanType ? int32_t(kPlanYears) : int32_t(kPlanCost)),
      depreciableBase_(depreciableBase) {}

// A form without pages answers percent, the same unit ApplyUnitChoice falls back to.
int32_t CUnitPlanForm::ChosenUnit() const { return GetPageCountConst() ? UnitOfPage(UnitPage(0)) : kPlanPercent; }

std::initializer_list<int32_t> CUnitPlanForm::OpenedColumns() const {
  static constexpr std::initializer_list<int32_t> kOpened = {kPlanYear, kPlanAccumulated, kPlanBook};
  return kOpened;
}

// Gives the part of the depreciable amount written off in a full year. A percentage of 20, a life
// of 5 years and a life of 60 months all give 0.2. A life of 0 would divide by zero, which is why
// ComputeRow leaves out rows whose unit value is empty or 0.
double CUnitPlanForm::YearlyRate(int32_t unitBox, const CNum& value) {
  const double units = value.ToDouble();
  switch (unitBox) {
    case kPlanPercent: return PercentToFactor<CNum4>(value).ToDouble();
    case kPlanMonths: return (100.0 / (units / 12.0)) / 100.0;
    default: return (100.0 / units) / 100.0;
  }
}

// Expects an id with the page offset already taken off. The fourth field of the cost column gives
// row 3 and sets base to kPlanCost; an id outside the columns gives -1 and leaves base as it was.
int CUnitPlanForm::FindRowColumn(int32_t id, int32_t& base) const {
  for (const int32_t column : std::initializer_list<int32_t>{kPlanDate, kPlanCost, depreciableBase_, kPlanUnit,
                                                            kPlanBefore, kPlanYear, kPlanAccumulated, kPlanBook})
    if (id >= column && id < column + kUnitPlanRows) {
      base = column;
      return id - column;
    }
  return -1;
}

// The box just ticked wins over the one ticked before. If percent was on and years is ticked, the
// first test clears percent and months and the later tests find nothing to do. Calling it with a
// box that is not ticked keeps a valid choice, which lets other methods pass a unit id merely to
// have the form recomputed.
void CUnitPlanForm::ApplyUnitChoice(int32_t box) {
  CUnitPlanPage& first = UnitPage(0);
  if (box == kPlanYears && first.years.GetValue()) {
    first.percent = 0;
    first.months = 0;
  }
  if ((box == kPlanYears || box == kPlanMonths) && first.months.GetValue()) {
    first.percent = 0;
    first.years = 0;
  }
  // Taking the chosen unit away falls back to the percentage.
  if (first.percent.GetValue() || (!first.years.GetValue() && !first.months.GetValue())) {
    first.percent = 1;
    first.years = 0;
    first.months = 0;
  }
  CopyUnitToPages();
}

// The loop includes page 0 because its headings must follow the unit too; only the boxes need no
// copying there.
void CUnitPlanForm::CopyUnitToPages() {
  const CUnitPlanPage& first = UnitPage(0);
  for (int n = 0; n < GetPageCount(); ++n) {
    CUnitPlanPage& page = UnitPage(n);
    if (n > 0) {
      page.years = first.years;
      page.months = first.months;
      page.percent = first.percent;
      page.unlock = first.unlock;
    }
    page.SetUnitHeadings(UnitOfPage(first));
  }
}

// A new cost, for instance, enters at step 0 and runs through all steps, while a new accumulated
// amount enters at 4 and leaves the year's amount alone. The unit value, the earlier depreciation
// and the year column all enter at 3, where the year's amount is computed anew.
void CUnitPlanForm::ComputeRow(int page, int row, int32_t from) {
  CUnitPlanPage& p = UnitPage(page);
  const size_t r = size_t(row);
  // The steps of a row in order; a change enters at its column's step and runs on to the book value.
  const int step = from == kPlanCost          ? 0
                   : from == kPlanDate        ? 1
                   : from == depreciableBase_ ? 2
                   : from == kPlanAccumulated ? 4
                   : from == kPlanBook        ? 5
                                              : 3;
  // A new cost overwrites a depreciable amount that was typed lower.
  if (step == 0) p.depreciable[r] = p.cost[r];
  if (step <= 1) OnDateChanged(page, row);
  // The depreciable amount may not exceed the cost: 120000 against a cost of 100000 becomes
  // 100000.
  if (step <= 2 && p.depreciable[r] > p.cost[r]) p.depreciable[r] = p.cost[r];
  // The carried row takes the previous page's sums.
  if (page > 0 && row == 0) return;
  if (step <= 3) {
    // Without a depreciable amount or a unit value the year field is left empty, not set to zero.
    const bool computable = !p.depreciable[r].IsNull() && !p.unit[r].IsNull() && p.unit[r] != CNum2(CNum(0));
    if (computable)
      p.year[r] = ComputeRowDepreciation(page, row);
    else
      p.year[r].SetNull();
    ClampYear(p, row);
  }
  // FinishRow is told which column leads: the book value only when that was the one changed,
  // otherwise the accumulated amount.
  FinishRow(p, row, step <= 4 ? kPlanAccumulated : kPlanBook);
}

// The order matters: the unit and the locks are settled first, then the rows are computed from
// them, and the sums come last because they read the rows.
void CUnitPlanForm::Calculate(int group, int fieldId) {
  MarkTypedRow(fieldId);
  const int page = PageOf(fieldId);
  const int32_t id = FirstPageId(fieldId);
  if (GetPageCount() == 0 || page >= GetPageCount()) return;
  if (group == 0 && id == 0) CheckAccountsOfPage(0);
  ApplyAccountOrLockChange(fieldId);
  if (id == kPlanYears || id == kPlanMonths || id == kPlanPercent) ApplyUnitChoice(id);
  if (id == kPlanUnlock) {
    UpdateRowLocks();
    // Taking the unlock box away recomputes all rows, which replaces typed amounts. Any unit box
    // id would do; this one leads through ApplyUnitChoice and does not reach this branch again.
    if (UnitPage(0).unlock.GetValue() == 0) Calculate(0, kPlanYears);
    // Later pages get the new state of the unlock box here.
    CopyUnitToPages();
  }
  // While the computed columns are open for typing the rows are left as they stand, but the sums
  // are still renewed.
  if (!ComputedColumnsOpen()) {
    if (IsFormWide(id)) {
      // Starting at the date step rather than the cost step keeps depreciable amounts that were
      // typed below the cost.
      for (int n = 0; n < GetPageCount(); ++n)
        for (int row = 0; row < kUnitPlanRows; ++row) ComputeRow(n, row, kPlanDate);
    } else {
      int32_t base = 0;
      const int row = FindRowColumn(id, base);
      if (row >= 0) ComputeRow(page, row, base);
    }
  }
  SumPages(true);
}

void CUnitPlanForm::AddLinkedAccounts(CCheckList& findings) {
  AddAccountFindings(findings, {kPlanAccumulatedAccount, kPlanAssetAccount, kPlanDepreciationAccount});
}

// The recalculation also restores a valid unit: if no box is ticked after the clearing, percent is
// ticked.
void CUnitPlanForm::ClearValues() {
  CAssetPlanForm::ClearValues();
  Calculate(0, kPlanYears);
}

// Passing the percent box does not switch the form to percent; years or months stays if it is
// ticked. Calculate gives new pages their unit before it computes their rows.
void CUnitPlanForm::OnPagesChanged(bool flag) {
  CAssetPlanForm::OnPagesChanged(flag);
  Calculate(0, kPlanPercent);
  CopyAccountsToPages();
  CopyLockToPages();
  CopyUnitToPages();
}

// Sets the boxes and headings on the asset's own page directly, since ApplyUnitChoice starts from
// page 0. The unlock box is cleared before the row locks are updated so that they follow the new
// state. The order of the fields otherwise follows the row: date, text, life and amounts.
void CUnitPlanForm::PlaceUnitAsset(int page, int row, const CImportValues& asset) {
  CUnitPlanPage& p = UnitPage(page);
  const size_t r = size_t(row);
  // The register gives the useful life in months.
  p.months = 1;
  p.percent = 0;
  p.years = 0;
  p.unlock = 0;
  p.SetUnitHeadings(kPlanMonths);
  UpdateRowLocks();
  PlaceImportedDate(p, row, asset.Get(kImpAcquired));
  p.description[r].AssignString(ImportedAssetText(asset));
  SetImportedAmount(p.unit[r], asset.Get(kImpLifeMonths));
  PlaceImportedAmounts(p, row, asset, ImportedDepreciableBase(asset));
}

// --- 022DPlan ---

void CBlk022DPlanVariabler::BindFields(int page) {
  CBlkVariabler::BindFields(page);
  BindUnitFields(page);
  BindColumn<CBlkDate>(page, std::span<CBlkDate>(date), kPlanDate, kBlkDate, 99999999);
}

CBlk022DPlan::CBlk022DPlan() : CUnitPlanForm(kBlk022DPlanType, kDPlanDepreciable) {
  CreatePages(1);
  CopyFiscalYear();
}

// The locks are set last because they follow values that have just been loaded.
int CBlk022DPlan::LoadExtra(CPCacheFile& file) {
  const int read = CUnitPlanForm::LoadExtra(file);
  CopyFiscalYear();
  UpdateRowLocks();
  return read;
}

// A depreciable amount of 100000 with a life of 60 months, held 100 days of 365, gives 5479.45 and
// so 5479 kronor.
CNum0 CBlk022DPlan::ComputeRowDepreciation(int page, int row) {
  const CBlk022DPlanVariabler& p = Page(page);
  const size_t r = size_t(row);
  const int yearDays = YearDaysOfPeriod(FiscalYearStart(), FiscalYearEnd());
  const int held = DaysHeldInYear(p.date[r], FiscalYearStart(), FiscalYearEnd());
  return TruncatedKronor(p.depreciable[r].ToDouble() * (double(held) / yearDays) *
                         YearlyRate(UnitOfPage(p), p.unit[r]));
}

// The last page is asked because its carried first row brings in the sums of the pages before. A
// question that is not answered clears the amount, so the asker does not keep an old figure.
void CBlk022DPlan::GetSubAppendixTotal(int askingType, int column, CNum& amount) {
  if (askingType == kBlk040Type && column == CBlk040::kLowestTaxValue && GetPageCount() > 0) {
    amount = Page(GetPageCount() - 1).bookSum;
    return;
  }
  if (!GiveRollForwardTotal(askingType, column, amount)) amount.SetNull();
}

void CBlk022DPlan::TakeImportRecords(CBlk2Create& group, const CImportTavix& importer, int& position) {
  if (CBaseBokfData* closing = GetClosingData()) closing->SetModified();
  CUnitPlanForm::TakeImportRecords(group, importer, position);
}

// The cast requires the page to be one of this form's own type, since the shared page class has no
// date column.
void CBlk022DPlan::PlaceImportedDate(CUnitPlanPage& page, int row, const CString& text) {
  SetImportedDate(static_cast<CBlk022DPlanVariabler&>(page).date[size_t(row)], text);
}

// No page, no account and an account without a base account all count as yes; otherwise the base
// account must be 1110, 1111 or 1112.
bool CBlk022DPlan::IsTaxReturnAccount() {
  const int32_t account = GetPageCount() ? Page(0).assetAccount.GetValue() : 0;
  const int32_t base = account == 0 ? 0 : GetKontoHanterare().GetBaseAccount(account, 0);
  return base == 0 || base == 1110 || base == 1111 || base == 1112;
}

// The amounts follow the order of the codes, so the third goes with 725 and the fourth with 724.
// The first two are added to and should start at zero, while the last three are overwritten. For
// another account the count stays 0 and the codes empty, although the acquisition values are still
// added.
void CBlk022DPlan::GetSruAmounts(int& count, std::vector<CString>& codes, std::span<CNum2> amounts) {
  codes.clear();
  count = 0;
  const CBaseBokfData* closing = GetClosingData();
  const CPDate start = closing ? static_cast<const CPDate&>(closing->fiscalYearStart) : CPDate();
  const CPDate end = closing ? static_cast<const CPDate&>(closing->periodEnd) : CPDate();
  if ((!start.HasValue() && end.HasValue()) || amounts.size() < 5 || GetPageCount() == 0) return;
  if (IsTaxReturnAccount()) {
    const CBlk022DPlanVariabler& last = Page(GetPageCount() - 1);
    codes = {"720", "721", "725", "724", "726"};
    amounts[2] = last.beforeSum;
    amounts[3] = last.yearSum;
    amounts[4] = last.bookSum;
    count = 5;
  }
  for (int n = 0; n < GetPageCount(); ++n)
    for (int row = 0; row < kUnitPlanRows; ++row) {
      const CBlkDate& date = Page(n).date[size_t(row)];
      // Undated rows are left out, so a carried row without a date does not count the earlier
      // pages twice.
      if (!date.HasValue()) continue;
      if (start.HasValue() && date < start)
        amounts[0] = amounts[0] + Page(n).cost[size_t(row)];
      else if (end.HasValue() && date <= end)
        amounts[1] = amounts[1] + Page(n).cost[size_t(row)];
    }
}

// --- 022Plan ---

void CBlk022PlanVariabler::BindFields(int page) {
  CBlkVariabler::BindFields(page);
  BindUnitFields(page);
  // The date is plain text here, so something other than a date can be typed and kept.
  BindColumn<CBlkString>(page, std::span<CBlkString>(date), kPlanDate, kBlkText, kDateTextLength);
  BindColumn<CBlkNum0E>(page, std::span<CBlkNum0E>(unused), kPlanUnusedColumn, kBlkNum0, kPlanAmountMax);
  BindOne(page, rate, kPlanRate, kBlkNum2, kPlanAmountMax);
  BindOne(page, unusedSum, kPlanUnusedSum, kBlkNum0, kPlanAmountMax);
}

// One filled field is enough for the row to count as used; the upgrade of older files relies on
// this to leave blank rows blank.
bool CBlk022PlanVariabler::IsRowEmpty(int row) const {
  const size_t r = size_t(row);
  return date[r].IsEmpty() && description[r].IsEmpty() && cost[r].IsNull() && depreciable[r].IsNull() &&
         unit[r].IsNull() && before[r].IsNull() && year[r].IsNull() && accumulated[r].IsNull() && book[r].IsNull();
}

// All rows are checked before any is written: a single unit value already present means the rows
// have their own rates and nothing is changed. Otherwise a page rate of 10 puts 10 in each row
// that is in use.
void CBlk022PlanVariabler::FillRatesFromPageRate() {
  for (int row = 0; row < kUnitPlanRows; ++row)
    if (!unit[size_t(row)].IsNull()) return;
  for (int row = 0; row < kUnitPlanRows; ++row)
    if (!IsRowEmpty(row)) unit[size_t(row)] = rate;
}

CBlk022Plan::CBlk022Plan() : CUnitPlanForm(kBlk022PlanType, kPlanDepreciable) {
  CreatePages(1);
  CopyFiscalYear();
}

int CBlk022Plan::LoadExtra(CPCacheFile& file) {
  const int read = CUnitPlanForm::LoadExtra(file);
  CopyFiscalYear();
  UpdateRowLocks();
  return read;
}

// The rates are filled in first because the recalculation below needs them; a row without a unit
// value would lose its year's amount. Pages with an import lock keep their figures, and so do rows
// that already have a depreciable amount.
void CBlk022Plan::UpgradeOldData() {
  if (GetPageCount() == 0) return;
  const int32_t version = LoadingRecordVersion();
  if (version <= kLastVersionWithPageRate && Page(0).rate != CNum2(CNum(0))) Page(0).FillRatesFromPageRate();
  if (version > kLastVersionWithoutDepreciable) return;
  for (int n = 0; n < GetPageCount(); ++n) {
    CBlk022PlanVariabler& page = Page(n);
    if (page.lock.HasValue() && page.lock.ToInt() != 0) continue;
    for (int row = 0; row < kUnitPlanRows; ++row) {
      const size_t r = size_t(row);
      if (page.IsRowEmpty(row) || !page.depreciable[r].IsNull()) continue;
      // Calculate would copy the cost as well, but not while the computed columns are open, so the
      // amount is set here in any case.
      page.depreciable[r] = page.cost[r];
      Calculate(0, n * kPageIdStep + kPlanCost + row);
    }
  }
}

// The share can exceed 1. A fiscal year of 547 days from January 2023 to June 2024 contains a 29
// February and is divided by 366, so 100000 at 20 percent gives 29890 kronor.
CNum0 CBlk022Plan::ComputeRowDepreciation(int page, int row) {
  const CBlk022PlanVariabler& p = Page(page);
  const size_t r = size_t(row);
  // The whole fiscal year, whenever the asset was bought.
  const double share = double(FiscalYearDays().GetValue()) / YearDaysOfPeriod(FiscalYearStart(), FiscalYearEnd());
  return TruncatedKronor(p.depreciable[r].ToDouble() * share * YearlyRate(UnitOfPage(p), p.unit[r]));
}

// Text that can be read as a date is rewritten in one common form. Other text stays as typed,
// which does not disturb the depreciation because it does not use the date.
void CBlk022Plan::OnDateChanged(int page, int row) {
  CBlkString& text = Page(page).date[size_t(row)];
  CPDate date;
  if (!text.IsEmpty() && date.Parse(text.GetString()) && date.HasValue()) text.AssignString(date.GetText(2, '-'));
}

void CBlk022Plan::GetSubAppendixTotal(int askingType, int column, CNum& amount) {
  GiveRollForwardTotal(askingType, column, amount);
}

// Unlike typed text, an imported value that is not a date is dropped and the field emptied, so no
// old date stays in the row.
void CBlk022Plan::PlaceImportedDate(CUnitPlanPage& page, int row, const CString& text) {
  CPDate date;
  CBlkString& field = static_cast<CBlk022PlanVariabler&>(page).date[size_t(row)];
  if (!text.IsEmpty() && date.Parse(text) && date.HasValue())
    field.AssignString(date.GetText(2, '-'));
  else
    field.Empty();
}
