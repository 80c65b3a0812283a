/*
 * Keeps the list of a year's asset purchases over one or more pages and totals their values. Each
 * later page starts with a carried row holding the sum of the page before, so the last page's sum
 * covers the whole form. Calculate carries and sums the pages in order and tells the parent when
 * that last sum changes; the parent 016 then fetches it through GetSubAppendixTotal. Child rows
 * and imported assets only fill cells, and the sums follow at the next Calculate.
 */
#include "closing/appendices/assets/blk017.h"

#include "closing/appendices/assets/blk016.h"
#include "closing/assetimport/importvalues.h"
#include "closing/checks/ccheck.h"
#include "closing/forms/kit/blkhelpers.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/format.h"

IMPLEMENT_DYNCREATE(CBlk017, CLockedRowForm)

namespace {

constexpr int32_t kHeaderAccountField = 60;
constexpr int32_t kDateFindingHelp = 61161;

}  // namespace

void CBlk017Variabler::BindFields(int page) {
  CBlkVariabler::BindFields(page);
  BindColumn<CBlkDate>(page, date, kBlk017Date, kBlkDate, 99999999);
  BindColumn<CBlkString>(page, description, kBlk017Description, kBlkText, 50);
  BindColumn<CBlkString>(page, voucher, kBlk017Voucher, kBlkText, 20);
  BindColumn<CBlkNum0E>(page, count, kBlk017Count, kBlkNum0, 99999999);
  BindColumn<CBlkDate>(page, disposed, kBlk017Disposed, kBlkDate, 99999999);
  BindColumn<CBlkNum2E>(page, value, kBlk017Value, kBlkNum2, 99999999);
  BindOne(page, sum, kBlk017Sum, kBlkNum2, 99999999);
  BindOne(page, pageText, kBlk017PageText, kBlkText, 50);
  BindLock(page);
  pageTextField = &pageText;
}

// From the second page on, row 0 belongs to the carried sum and the import lock follows the first
// page, so neither may be edited there.
void CBlk017Variabler::LockHeaderFields(int page) {
  CBlkVariabler::LockHeaderFields(page);
  if (page <= 0) return;
  LockCarriedRow(page, {kBlk017Date, kBlk017Description, kBlk017Voucher, kBlk017Count, kBlk017Disposed, kBlk017Value},
                 &description[0]);
  GetOwner()->EnableField(page * kPageIdStep + kImportLockField, false);
}

// The carried sum is an ordinary value in row 0, so the column sum includes it: 1000 on the first
// page and 250 in new rows here give 1250.
void CBlk017Variabler::CarryForwardFrom(CBlkVariabler& previous) {
  value[0] = static_cast<CBlk017Variabler&>(previous).sum;
}

void CBlk017Variabler::ClearHeader(int page) {
  CBlkVariabler::ClearHeader(page);
  for (int row = 0; row < kBlk017Rows; ++row) {
    date[row].SetText("");
    // A later page's carried row keeps its "TRANSPORTSUMMA".
    if (page == 0 || row > 0) description[row].Empty();
    voucher[row].Empty();
    count[row].SetNull();
    disposed[row].SetText("");
    value[row].SetNull();
  }
  sum.SetNull();
}

CBlk017::CBlk017()
    : CLockedRowForm(kBlk017Type, kBlk017Rows,
                     {kBlk017Date, kBlk017Description, kBlk017Voucher, kBlk017Count, kBlk017Disposed, kBlk017Value},
                     {kBlk017Description, kBlk017Value}) {
  CreatePages(1);
  OnPagesChanged(false);
}

const int32_t* CBlk017::GetRowTables() {
  return RowGroupOverPages(rowTable_, GetPageCount(), kBlk017Date, kBlk017Value + kBlk017Rows - 1, 6, kBlk017Value);
}

void CBlk017::Calculate(int group, int fieldId) {
  MarkTypedRow(fieldId);
  const int id = FirstPageId(fieldId);
  if (id == kHeaderAccountField || IsFullRecalculation(group, fieldId)) CheckAccountField(kHeaderAccountField);
  if (GetPageCount() == 0) return;
  if (id == kImportLockField) CopyLockToPages();
  // Copied before the loop rewrites the sums, to be compared with the new total at the end.
  const CNum2 before = Page(GetPageCount() - 1).sum;
  for (int n = 0; n < GetPageCount(); ++n) {
    // The carry must come before the summing, and the pages must run upwards, since page n reads
    // the finished sum of page n - 1.
    CarryForwardPage(n);
    ShowLockNotice(n);
    BlkSumColumn(Page(n).sum, Page(n).value);
  }
  WarnOfDateOutsideYear(fieldId);
  if (CNum2(Page(GetPageCount() - 1).sum) != before) NotifyParentChanged(false);
}

void CBlk017::WarnOfDateOutsideYear(int fieldId) {
  const int row = RowOfField(fieldId);
  const int page = PageOf(fieldId);
  if (row < 0 || page >= GetPageCount()) return;
  // Taking the row off the field id leaves the column's first id: field 1403 is row 3 of column
  // 1400, so the disposal date is tested. Edits in other columns end here.
  const int32_t base = FirstPageId(fieldId) - row;
  if (base != kBlk017Date && base != kBlk017Disposed) return;
  const CPDate& date = base == kBlk017Date ? Page(page).date[row] : Page(page).disposed[row];
  if (!BlkDateInFiscalYear(date))
    PMessageBoxWarning("Felaktigt datum.\n\nDatum ska ligga inom räkenskapsåret/perioden", "OK");
}

// The row number runs on through the pages: with 35 rows a page, row 40 is row 5 of the second
// page. Rows beyond the last page are ignored.
void CBlk017::ClearChildRow(int /*childType*/, int /*column*/, int row) {
  const int page = row / kBlk017Rows;
  const int rowInPage = row % kBlk017Rows;
  if (page >= GetPageCount()) return;
  CBlk017Variabler& p = Page(page);
  p.date[rowInPage].SetText("");
  p.description[rowInPage].Empty();
  p.voucher[rowInPage].Empty();
  p.disposed[rowInPage].SetText("");
  p.count[rowInPage].SetNull();
  p.value[rowInPage].SetNull();
  Calculate(0, page * kPageIdStep + kBlk017Value + rowInPage);
}

// Any other asker or column gets a null amount, as does a form without pages.
void CBlk017::GetSubAppendixTotal(int askingType, int column, CNum& amount) {
  amount.SetNull();
  if (askingType == kBlk016Type && column == CBlk016::kPurchases && GetPageCount() > 0)
    amount = Page(GetPageCount() - 1).sum;
}

void CBlk017::AddLinkedAccounts(CCheckList& findings) {
  const CString number = GetAppendixNumberText();
  for (int n = 0; n < GetPageCount(); ++n)
    for (int row = 0; row < kBlk017Rows; ++row) {
      const struct {
        const CPDate& date;
        int32_t base;
        int32_t second;
      } dates[] = {{Page(n).date[row], kBlk017Date, 0}, {Page(n).disposed[row], kBlk017Disposed, 1}};
      for (const auto& d : dates) {
        if (BlkDateInFiscalYear(d.date)) continue;
        // The field id includes the page offset, so that the finding points at the very cell with
        // the wrong date.
        findings.AddCheck(std::make_unique<CBilageCheck>(
            kCheckError, d.second, number + "\tDatumet måste ligga inom räkenskapsåret/perioden",
            Format("Datumet %D måste ligga inom räkenskapsåret/perioden", d.date), kDateFindingHelp, GetFormType(),
            GetIndex(), n * kPageIdStep + d.base + row));
      }
    }
}

void CBlk017::FillChildRow(int page, int row, const CString& text, const CNum& total) {
  Page(page).description[row].AssignString(text);
  Page(page).value[row] = CNum2(total);
}

void CBlk017::PlaceImportedAsset(int page, int row, const CImportValues& asset) {
  CBlk017Variabler& p = Page(page);
  // The account is one for the whole form, so each placed asset overwrites it and the last one
  // decides.
  header_.account.SetValue(asset.GetAccount(kImpAssetAccount));
  p.description[row].AssignString(ImportedAssetText(asset));
  SetImportedDate(p.date[row], asset.Get(kImpAcquired));
  p.voucher[row].AssignString(asset.Get(kImpVoucher));
  SetImportedAmount(p.value[row], asset.Get(kImpCost));
  SetImportedDate(p.disposed[row], asset.Get(kImpDisposed));
}
