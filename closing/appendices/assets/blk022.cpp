/*
 * Computes the year's tax depreciation of single assets row by row, from a depreciable amount, the
 * days held and a yearly percentage. A variant, set from the creation code or read back from the
 * record, decides the default percentage, the cap on the depreciable amount and whether that
 * amount is typed. Calculate receives a changed field, enters ComputeRow at that column's step and
 * then sums the pages. Page 0 holds the percentage and the unlock box, which CopyRateToPages must
 * hand on before rows of other pages are computed.
 */
#include "closing/appendices/assets/blk022.h"

#include <cstdlib>
#include <limits>

#include "closing/appendices/assets/blk020.h"
#include "closing/assetimport/importvalues.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/engine/cachefilerecords.h"
#include "closing/forms/engine/recordio.h"
#include "framework/values/format.h"

IMPLEMENT_DYNCREATE(CBlk022, CAssetPlanForm)

namespace {

constexpr char kVariantNoteText[] = "Ny bilaga finns under Skapa ny bilaga. För mer information välj F1.";
// The variant note is stored from this file version on.
constexpr int32_t kFirstVersionWithNote = 41;

struct CVariantInfo {
  char letter;
  Blk022Variant variant;
  int rate;
  int share;
  bool typedDepreciable;
  int helpIndex;
};

// D stands first because InfoOf falls back to the first entry, so a new order would change what a
// form without a variant gets.
constexpr CVariantInfo kVariants[] = {
    {'D', kVariantD, 0, 100, false, 4}, {'A', kVariantA, 5, 75, false, 1}, {'B', kVariantB, 5, 75, false, 2},
    {'C', kVariantC, 0, 100, true, 3},  {'E', kVariantE, 10, 100, true, 5}, {'F', kVariantF, 5, 100, true, 6},
};

const CVariantInfo& InfoOf(Blk022Variant variant) {
  for (const CVariantInfo& info : kVariants)
    if (info.variant == variant) return info;
  return kVariants[0];
}

// A date of the record as the engine stores dates: YYYYMMDD, empty for none.
CString StoredDateText(const CPDate& date) {
  return date.HasValue() ? Format("%04d%02d%02d", date.GetYear(), date.GetMonth(), date.GetDay()) : CString();
}

// Takes exactly eight characters: 20240229 splits into 2024, 2 and 29. Another length or an
// impossible date gives an empty date.
CPDateEx DateOfStoredText(const CString& text) {
  if (text.GetLength() != 8) return CPDateEx();
  const int number = atoi(text);
  const CPDate date(number / 10000, number / 100 % 100, number % 100);
  return date.IsValid() ? CPDateEx(date) : CPDateEx();
}

// The base class, the lock of the carried row and the lookup of a changed field all work from this
// list, so a column left out would not start a row computation.
constexpr std::initializer_list<int32_t> kRowColumns = {kPlanDate, kPlanCost, kBlk022Depreciable, kPlanBefore,
                                                         kPlanYear, kPlanAccumulated, kPlanBook};

}  // namespace

void CBlk022Variabler::BindFields(int page) {
  CBlkVariabler::BindFields(page);
  BindShared(page);
  BindColumn<CBlkDate>(page, std::span<CBlkDate>(date), kPlanDate, kBlkDate, 99999999);
  BindOne(page, rate, kPlanRate, kBlkNum2, 99999999);
  BindOne(page, note, kBlk022Note, kBlkText, 200);
}

// Page 0 is left open. On later pages the first row is carried over and the header fields are
// copies, so both are closed to typing.
void CBlk022Variabler::LockHeaderFields(int page) {
  if (page <= 0) return;
  CBlkVariabler::LockHeaderFields(page);
  LockCarriedRow(page, kRowColumns, nullptr);
  for (const int32_t id : std::initializer_list<int32_t>{kPlanRate, kPlanAssetAccount, kPlanAccumulatedAccount,
                                                        kPlanDepreciationAccount, kImportLockField, kPlanUnlock})
    GetOwner()->EnableField(page * kPageIdStep + id, false);
}

// The variant is still none here; a share of 100 lets the whole acquisition value be depreciated
// until a code or record says otherwise.
CBlk022::CBlk022() : CAssetPlanForm(kBlk022Type, kBlk022Rows, kRowColumns, 1676, 7, kPlanYear) {
  share_ = CNum2(CNum(100));
  CreatePages(1);
}

// Reads the part between the first and second dot and looks only at its first letter, in either
// case: "x.b.1" gives B. No dot, an empty part or an unknown letter gives D. The variant must be
// set before the three calls at the end, which all read it.
void CBlk022::SetVariantCode(int /*code*/, const char* text) {
  const CString code(text ? text : "");
  const int dot = code.Find('.');
  const CString letter = dot < 0 ? CString() : code.Mid(dot + 1);
  const int next = letter.Find('.');
  const CString part = next < 0 ? letter : letter.Left(next);
  variant_ = kVariantD;
  if (!part.IsEmpty()) {
    const char first = char(toupper(static_cast<unsigned char>(part[0])));
    for (const CVariantInfo& info : kVariants)
      if (info.letter == first) variant_ = info.variant;
  }
  SetVariantDefaults();
  SetVariantNote();
  EnableDepreciableColumn();
}

// The share is set even when there is no page yet. Calculate then spreads the new percentage to
// the other pages and recomputes the rows.
void CBlk022::SetVariantDefaults() {
  const CVariantInfo& info = InfoOf(variant_);
  share_ = CNum2(CNum(info.share));
  if (GetPageCount() == 0) return;
  Page(0).rate = CNum2(CNum(info.rate));
  Calculate(0, kPlanRate);
}

void CBlk022::SetVariantNote() {
  if (GetPageCount() == 0) return;
  Page(0).note.AssignText(variant_ == kVariantD ? kVariantNoteText : "");
}

// On pages after the first the loop starts at row 1, so the carried row stays locked even in
// variants with a typed amount.
void CBlk022::EnableDepreciableColumn() {
  const bool typed = variant_ != kVariantNone && InfoOf(variant_).typedDepreciable;
  for (int n = 0; n < GetPageCount(); ++n)
    for (int row = n == 0 ? 0 : 1; row < kBlk022Rows; ++row)
      EnableField(n * kPageIdStep + kBlk022Depreciable + row, typed);
}

// The list is static because a returned initializer_list does not keep its elements alive; a local
// one would dangle.
std::initializer_list<int32_t> CBlk022::OpenedColumns() const {
  static constexpr std::initializer_list<int32_t> kOpened = {kPlanAccumulated, kPlanBook, kBlk022Depreciable};
  return kOpened;
}

const int32_t* CBlk022::GetRowTables() {
  if (variant_ == kVariantNone) return RowGroupOverPages(rowTable_, GetPageCount(), kPlanDate, 1576, 6, kPlanYear);
  return CAssetPlanForm::GetRowTables();
}

// Each variant has its own block of 100 help ids: B adds 200, and a form without a variant adds
// 400 as D does.
int CBlk022::GetHelpContextId(int controlId) {
  return CAssetPlanForm::GetHelpContextId(controlId) + 100 * InfoOf(variant_).helpIndex;
}

CString CBlk022::GetFormCode() {
  const CString code = CAssetPlanForm::GetFormCode();
  if (variant_ < kVariantD || variant_ > kVariantF) return code;
  return code + Format(".%c", InfoOf(variant_).letter);
}

// LoadExtra reads these values back in the same order: variant, share, days, start and end. A
// change here must be made there too.
int CBlk022::SaveExtra(CPCacheFile& file) {
  if (!CAssetPlanForm::SaveExtra(file)) return 0;
  CCacheFileRecords records(file);
  records.WriteInt32(variant_);
  const CString texts[] = {share_.GetText(0, '.', 0), Format("%d", int(FiscalYearDays().GetValue())),
                           StoredDateText(FiscalYearStart()), StoredDateText(FiscalYearEnd())};
  for (const CString& text : texts)
    if (!BlkWriteString(records, text)) return 0;
  return 1;
}

int CBlk022::LoadExtra(CPCacheFile& file) {
  int read = CAssetPlanForm::LoadExtra(file);
  CCacheFileRecords records(file);
  // Reading is bounded by the end of the loading record, so that a shorter record does not draw on
  // what follows it. Without an owner there is no such bound.
  const uint64_t end = GetOwner() ? GetOwner()->GetLoadingRecordEnd() : std::numeric_limits<uint64_t>::max();
  CBoundedSource source(records, end);
  int32_t variant = 0;
  if (source.ReadInt32(variant) && variant >= kVariantNone && variant <= kVariantF) {
    variant_ = Blk022Variant(variant);
    // The variant has to be in place first, since the note depends on it.
    if (LoadingRecordVersion() < kFirstVersionWithNote) SetVariantNote();
    CString share, days, start, finish;
    if (BlkReadString(source, share) && BlkReadString(source, days) && BlkReadString(source, start) &&
        BlkReadString(source, finish)) {
      CNum2 value;
      // A share that is empty or cannot be read leaves the present share unchanged.
      if (value.SetText(share, '.', 0) && value.HasValue()) share_ = value;
      RestoreFiscalYear(DateOfStoredText(start), DateOfStoredText(finish), atoi(days));
    } else {
      read = 0;
    }
  } else {
    read = 0;
  }
  EnableDepreciableColumn();
  UpdateRowLocks();
  return read;
}

// With a share of 75, an acquisition value of 200000 gives a cap of 150000.
CNum0 CBlk022::DepreciableCap(const CNum& cost) const {
  CNum0 cap;
  cap.SetDouble(cost.ToDouble() * share_.ToDouble() / 100.0, false, 0);
  return cap;
}

// The divisor is 365 or 366, not the length of the fiscal year. For example 100000 at 5 percent,
// held 100 days of 365, gives 1369.86 and so 1369 kronor. An empty percentage counts as 0.
CNum0 CBlk022::ComputeRowDepreciation(int page, int row) {
  CBlk022Variabler& p = Page(page);
  const int yearDays = YearDaysOfPeriod(FiscalYearStart(), FiscalYearEnd());
  const int held = DaysHeldInYear(p.date[size_t(row)], FiscalYearStart(), FiscalYearEnd());
  const double factor = p.rate.HasValue() ? PercentToFactor<CNum4>(p.rate).ToDouble() : 0.0;
  return TruncatedKronor(p.depreciable[size_t(row)].ToDouble() * (double(held) / yearDays) * factor);
}

// The cases fall through on purpose: a change enters at its own column and runs every later step,
// while the columns before it stand. A typed year amount is therefore kept and only the closing
// step follows.
void CBlk022::ComputeRow(int page, int row, int32_t from) {
  CBlk022Variabler& p = Page(page);
  const size_t r = size_t(row);
  switch (from) {
    case kPlanCost:
      // A new acquisition value replaces the depreciable amount, also one that was typed, with the
      // full cap.
      p.depreciable[r] = DepreciableCap(p.cost[r]);
      [[fallthrough]];
    case kBlk022Depreciable:
      // The cap is applied only when there is an acquisition value, so an amount typed before it
      // is not cut.
      if (!p.cost[r].IsNull() && p.depreciable[r] > DepreciableCap(p.cost[r])) p.depreciable[r] = DepreciableCap(p.cost[r]);
      [[fallthrough]];
    case kPlanBefore:
    case kPlanDate:
      // No depreciable amount gives an empty year field rather than a zero.
      if (p.depreciable[r].IsNull())
        p.year[r].SetNull();
      else
        p.year[r] = ComputeRowDepreciation(page, row);
      ClampYear(p, row);
      [[fallthrough]];
    case kPlanYear:
    case kPlanAccumulated:
      FinishRow(p, row, kPlanAccumulated);
      break;
    case kPlanBook:
      FinishRow(p, row, kPlanBook);
      break;
    default:
      break;
  }
}

void CBlk022::Calculate(int group, int fieldId) {
  const int page = PageOf(fieldId);
  const int32_t id = FirstPageId(fieldId);
  if (page >= GetPageCount()) return;
  if (group == 0 && id == 0) CheckAccountsOfPage(page);
  ApplyAccountOrLockChange(fieldId);
  // Must come before the rows, because ComputeRowDepreciation reads the percentage of the row's
  // own page.
  if (id == kPlanRate) CopyRateToPages();
  if (id == kPlanUnlock) {
    UpdateRowLocks();
    // Taking the unlock box away recomputes the rows, so typed amounts give way to computed ones.
    // The inner call has another field id and does not come back here.
    if (Page(page).unlock.GetValue() == 0) Calculate(0, kPlanRate);
  }
  const CBlk022Variabler& p = Page(page);
  // With an import lock or the unlock box set, the row amounts stand and only the sums below are
  // renewed.
  const bool rowsComputed = (!p.lock.HasValue() || p.lock.ToInt() == 0) && p.unlock.GetValue() == 0;
  if (rowsComputed && id == kPlanRate) {
    // Entering at the depreciable amount rather than the cost keeps a typed amount that is within
    // the cap.
    for (int n = 0; n < GetPageCount(); ++n)
      for (int row = 0; row < kBlk022Rows; ++row) ComputeRow(n, row, kBlk022Depreciable);
  } else if (rowsComputed) {
    int32_t base = 0;
    const int row = RowInColumns(fieldId, page, kRowColumns, &base);
    if (row >= 0 && row < kBlk022Rows) ComputeRow(page, row, base);
  }
  SumPages(false);
}

// The unlock box goes along because Calculate tests it on the page of the changed field.
void CBlk022::CopyRateToPages() {
  for (int n = 1; n < GetPageCount(); ++n) {
    Page(n).rate = Page(0).rate;
    Page(n).unlock = Page(0).unlock;
  }
}

void CBlk022::OnPagesChanged(bool flag) {
  CAssetPlanForm::OnPagesChanged(flag);
  Calculate(0, kPlanRate);
  CopyAccountsToPages();
  CopyLockToPages();
  CopyRateToPages();
}

void CBlk022::GetSubAppendixTotal(int askingType, int column, CNum& amount) {
  GiveRollForwardTotal(askingType, column, amount);
}

void CBlk022::AddLinkedAccounts(CCheckList& findings) {
  AddAccountFindings(findings, {kPlanAssetAccount, kPlanAccumulatedAccount, kPlanDepreciationAccount});
}

void CBlk022::TakeImportRecords(CBlk2Create& group, const CImportTavix& importer, int& position) {
  // Variant D has no list in the register.
  if (variant_ == kVariantD || variant_ == kVariantNone) {
    position = -1;
    return;
  }
  CAssetPlanForm::TakeImportRecords(group, importer, position);
}

// The unlock box is cleared before UpdateRowLocks so that the locks match it. Variants A and B
// take the tax base from the register as their depreciable amount; the others derive it from the
// asset.
void CBlk022::PlaceImportedAsset(int page, int row, const CImportValues& asset) {
  CBlk022Variabler& p = Page(page);
  const size_t r = size_t(row);
  p.unlock = 0;
  UpdateRowLocks();
  SetImportedDate(p.date[r], asset.Get(kImpAcquired));
  const int64_t depreciable = variant_ == kVariantA || variant_ == kVariantB
                                  ? ImportedWholeNumber(asset.Get(kImpTaxBase))
                                  : ImportedDepreciableBase(asset);
  PlaceImportedAmounts(p, row, asset, depreciable);
  // An empty percentage would compute as 0, so the imported year amounts stand only as long as the
  // import lock keeps Calculate from computing the rows.
  p.rate.SetNull();
}

void CBlk022::ClearValues() {
  CAssetPlanForm::ClearValues();
  Calculate(0, kPlanRate);
}

int32_t CBlk022::GetAssetAccount() {
  return GetPageCount() == 0 ? 0 : Page(GetPageCount() - 1).assetAccount.GetValue();
}

// Amounts are added to what the caller passes in, so they should start at zero. For variants A, B
// and C the count is 0 and the codes are left untouched; for the others both codes are given even
// when no date could be compared.
void CBlk022::GetSruAmounts(int& count, std::vector<CString>& codes, std::span<CNum2> amounts) {
  count = 0;
  if (variant_ != kVariantD && variant_ != kVariantE && variant_ != kVariantF) return;
  count = 2;
  const CBaseBokfData* closing = GetClosingData();
  const CPDate start = closing ? static_cast<const CPDate&>(closing->fiscalYearStart) : CPDate();
  const CPDate end = closing ? static_cast<const CPDate&>(closing->periodEnd) : CPDate();
  if (start.HasValue() && end.HasValue() && amounts.size() >= 2) {
    for (int n = 0; n < GetPageCount(); ++n)
      for (int row = 0; row < kBlk022Rows; ++row) {
        // With a fiscal year from 1 January 2023 and a period end of 31 December 2023, an asset of
        // June 2022 goes to the first amount and one of March 2023 to the second. One bought after
        // the period end goes to neither.
        const CBlkDate& date = Page(n).date[size_t(row)];
        if (!date.HasValue()) continue;
        const CNum0& cost = Page(n).cost[size_t(row)];
        if (date < start)
          amounts[0] = amounts[0] + cost;
        else if (date <= end)
          amounts[1] = amounts[1] + cost;
      }
  }
  codes.clear();
  if (variant_ == kVariantD)
    codes = {"720", "721"};
  else
    codes = {"740", "741"};
}
