/*
 * Lists disposed assets, splits them into sold and scrapped, and works out the gain or loss. The
 * first page owns the four accounts and later pages hold copies; sums are carried from page to
 * page, so the last page has the form's totals. Calculate rebuilds totals_ from nothing through
 * SumPage, lets SetGainOrLoss compare the last page's sums, and tells the parent about changes.
 * GetSubAppendixTotals2 and ProposeClosingTransactions only read what the latest Calculate left
 * behind.
 */
#include "closing/appendices/assets/blk018.h"

#include "closing/appendices/assets/blk016.h"
#include "closing/assetimport/importvalues.h"
#include "closing/checks/appendixchecks.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNCREATE(CBlk018, CLockedRowForm)

namespace {

// The order must match CBlk018Variabler::Accounts, since the same index is used to pair a field id
// with its account. The spare account is in neither list.
constexpr int32_t kAccountFields[] = {kBlk018AssetAccount, kBlk018DepreciationAccount, kBlk018GainAccount,
                                      kBlk018LossAccount};

bool IsAccountField(int32_t id) {
  for (const int32_t field : kAccountFields)
    if (id == field) return true;
  return false;
}

bool SameTotals(const CDisposalTotals& a, const CDisposalTotals& b) {
  return a.soldValues == b.soldValues && a.scrappedValues == b.scrappedValues &&
         a.soldDepreciation == b.soldDepreciation && a.scrappedDepreciation == b.scrappedDepreciation;
}

}  // namespace

// The index must be 0 to 3; it is not checked.
CBlkLongE* CBlk018Variabler::Accounts(int index) {
  CBlkLongE* accounts[] = {&assetAccount, &depreciationAccount, &gainAccount, &lossAccount};
  return accounts[index];
}

void CBlk018Variabler::BindFields(int page) {
  CBlkVariabler::BindFields(page);
  BindOne(page, assetAccount, kBlk018AssetAccount, kBlkLong, 9999);
  BindOne(page, depreciationAccount, kBlk018DepreciationAccount, kBlkLong, 9999);
  BindOne(page, spareAccount, kBlk018SpareAccount, kBlkLong, 9999);
  BindOne(page, gainAccount, kBlk018GainAccount, kBlkLong, 9999);
  BindOne(page, lossAccount, kBlk018LossAccount, kBlkLong, 9999);
  BindLock(page);
  BindColumn<CBlkDate>(page, date, kBlk018Date, kBlkDate, 99999999);
  BindColumn<CBlkString>(page, description, kBlk018Description, kBlkText, 50);
  BindColumn<CBlkDate>(page, acquired, kBlk018Acquired, kBlkDate, 99999999);
  BindColumn<CBlkNum2E>(page, value, kBlk018Value, kBlkNum2, 99999999);
  BindColumn<CBlkNum2E>(page, depreciation, kBlk018Depreciation, kBlkNum2, 99999999);
  BindColumn<CBlkNum2E>(page, price, kBlk018Price, kBlkNum2, 99999999);
  BindOne(page, pageText, kBlk018PageText, kBlkText, 50);
  for (auto [field, id] :
       {std::pair{&valueSum, kBlk018ValueSum}, std::pair{&depreciationSum, kBlk018DepreciationSum},
        std::pair{&priceSum, kBlk018PriceSum}, std::pair{&gain, kBlk018Gain}, std::pair{&loss, kBlk018Loss}})
    BindOne(page, *field, id, kBlkNum2, 99999999);
  pageTextField = &pageText;
}

// On later pages the carried row and the accounts are copies, so edits there would be overwritten
// from the previous or the first page.
void CBlk018Variabler::LockHeaderFields(int page) {
  CBlkVariabler::LockHeaderFields(page);
  if (page <= 0) return;
  LockCarriedRow(page,
                 {kBlk018Date, kBlk018Description, kBlk018Acquired, kBlk018Value, kBlk018Depreciation, kBlk018Price},
                 &description[0]);
  for (const int32_t id : {int32_t(kBlk018AssetAccount), int32_t(kBlk018GainAccount),
                           int32_t(kBlk018DepreciationAccount), int32_t(kBlk018LossAccount), kImportLockField})
    GetOwner()->EnableField(page * kPageIdStep + id, false);
}

// All three sums go into row 0. SumPage uses only the carried price, as it keeps values and
// depreciation in running totals, but the row shows all three.
void CBlk018Variabler::CarryForwardFrom(CBlkVariabler& previous) {
  const auto& before = static_cast<CBlk018Variabler&>(previous);
  value[0] = before.valueSum;
  depreciation[0] = before.depreciationSum;
  price[0] = before.priceSum;
}

void CBlk018Variabler::ClearHeader(int page) {
  CBlkVariabler::ClearHeader(page);
  for (int row = 0; row < kBlk018Rows; ++row) {
    date[row].SetText("");
    // A later page's carried row keeps its "TRANSPORTSUMMA".
    if (page == 0 || row > 0) description[row].Empty();
    acquired[row].SetText("");
    value[row].SetNull();
    depreciation[row].SetNull();
    price[row].SetNull();
  }
  for (CBlkNum2E* sum : {&valueSum, &depreciationSum, &priceSum, &gain, &loss}) sum->SetNull();
}

CBlk018::CBlk018()
    : CLockedRowForm(
          kBlk018Type, kBlk018Rows,
          {kBlk018Date, kBlk018Description, kBlk018Acquired, kBlk018Value, kBlk018Depreciation, kBlk018Price},
          {kBlk018Description, kBlk018Value}) {
  CreatePages(1);
  OnPagesChanged(false);
}

const int32_t* CBlk018::GetRowTables() {
  return RowGroupOverPages(rowTable_, GetPageCount(), kBlk018Date, kBlk018Price + kBlk018Rows - 1, 6,
                           kBlk018AssetAccount);
}

void CBlk018::OnFieldFocus(int fieldId) {
  const int32_t id = FirstPageId(fieldId);
  // Focus on an account field of any page shows the first page's account, which is the one that
  // counts.
  for (int i = 0; i < 4; ++i)
    if (id == kAccountFields[i] && GetPageCount() > 0) {
      GetAppendixServices().ShowAccountInTracker(Page(0).Accounts(i)->GetValue());
      return;
    }
  CLockedRowForm::OnFieldFocus(fieldId);
}

void CBlk018::CopyAccountsToPages() {
  for (int n = 1; n < GetPageCount(); ++n)
    for (int i = 0; i < 4; ++i) *Page(n).Accounts(i) = *Page(0).Accounts(i);
}

// A newly added page has no accounts of its own, so they are copied again whenever the pages
// change.
void CBlk018::OnPagesChanged(bool flag) {
  CLockedRowForm::OnPagesChanged(flag);
  CopyAccountsToPages();
}

// Adds the page to the running totals_, so Calculate must empty them first and then take the pages
// in order. The value and depreciation sums are therefore cumulative, while the price sum becomes
// so through the carried row.
void CBlk018::SumPage(int page) {
  CBlk018Variabler& p = Page(page);
  p.priceSum = CNum2();
  for (int row = 0; row < kBlk018Rows; ++row) {
    p.priceSum += p.price[row];
    // Row 0 of a later page carries the sums of the pages before it.
    if (page > 0 && row == 0) continue;
    // The price alone decides: a row sold for 1 is a sale, while a row with price 0 counts as
    // scrapped.
    const bool sold = p.price[row] > CNum2();
    (sold ? totals_.soldValues : totals_.scrappedValues) += p.value[row];
    (sold ? totals_.soldDepreciation : totals_.scrappedDepreciation) += p.depreciation[row];
  }
  p.valueSum = totals_.soldValues + totals_.scrappedValues;
  p.depreciationSum = totals_.soldDepreciation + totals_.scrappedDepreciation;
}

// Sets the sale prices against the book value of everything disposed of. Values of 100000 less
// depreciation of 60000 leave 40000: prices of 50000 give a gain of 10000, prices of 30000 a loss
// of 10000. When they are equal the loss is zero and the gain null, so the two are never both
// filled.
void CBlk018::SetGainOrLoss() {
  CBlk018Variabler& last = Page(GetPageCount() - 1);
  const CNum2 bookValue = CNum2(last.valueSum) - CNum2(last.depreciationSum);
  const CNum2 sales = last.priceSum;
  if (sales > bookValue) {
    last.gain = sales - bookValue;
    last.loss.SetNull();
  } else {
    last.loss = bookValue - sales;
    last.gain.SetNull();
  }
  // The result concerns the whole form, so the earlier pages show the same figures as the last.
  for (int n = 0; n + 1 < GetPageCount(); ++n) {
    Page(n).gain = last.gain;
    Page(n).loss = last.loss;
  }
}

void CBlk018::Calculate(int group, int fieldId) {
  MarkTypedRow(fieldId);
  if (GetPageCount() == 0) return;
  const int id = FirstPageId(fieldId);
  // On a full recalculation only accounts that are filled in are checked; an edited account field
  // is checked below even when it was emptied.
  if (group % kPageIdStep == 0 && id == 0)
    for (int i = 0; i < 4; ++i)
      if (Page(0).Accounts(i)->GetValue() != 0) CheckAccountField(kAccountFields[i]);
  if (IsAccountField(id)) {
    CheckAccountField(id);
    CopyAccountsToPages();
  }
  if (id == kImportLockField) CopyLockToPages();
  CBlk018Variabler& last = Page(GetPageCount() - 1);
  // The old sums and totals are copied here because last is a reference and the loop overwrites
  // what it refers to.
  const CNum2 valuesBefore = last.valueSum;
  const CNum2 depreciationBefore = last.depreciationSum;
  const CDisposalTotals totalsBefore = totals_;
  totals_ = CDisposalTotals();
  for (int n = 0; n < GetPageCount(); ++n) {
    ShowLockNotice(n);
    CarryForwardPage(n);
    SumPage(n);
  }
  SetGainOrLoss();
  // A row that moves between sale and scrapping changes what 016 shows even
  // when the sums stay.
  if (CNum2(last.valueSum) != valuesBefore || CNum2(last.depreciationSum) != depreciationBefore ||
      !SameTotals(totals_, totalsBefore))
    NotifyParentChanged(false);
}

// The row number runs on through the pages: with 27 rows a page, row 30 is row 3 of the second
// page.
void CBlk018::ClearChildRow(int /*childType*/, int /*column*/, int row) {
  const int page = row / kBlk018Rows;
  const int rowInPage = row % kBlk018Rows;
  if (page >= GetPageCount()) return;
  CBlk018Variabler& p = Page(page);
  p.date[rowInPage].SetText("");
  p.description[rowInPage].Empty();
  p.acquired[rowInPage].SetText("");
  p.value[rowInPage].SetNull();
  p.depreciation[rowInPage].SetNull();
  p.price[rowInPage].SetNull();
  Calculate(0, page * kPageIdStep + kBlk018Value + rowInPage);
}

// One question is answered with a pair, sold in a and scrapped in b, so the parent asks with the
// column of the sold amounts only. Another form type leaves both amounts untouched, whereas an
// unknown column from 016 sets them to null.
void CBlk018::GetSubAppendixTotals2(int askingType, int column, CNum& a, CNum& b) {
  if (askingType != kBlk016Type) return;
  if (column == CBlk016::kSoldValues) {
    a = totals_.soldValues;
    b = totals_.scrappedValues;
  } else if (column == CBlk016::kSoldDepreciation) {
    a = totals_.soldDepreciation;
    b = totals_.scrappedDepreciation;
  } else {
    a.SetNull();
    b.SetNull();
  }
}

int CBlk018::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  if (GetPageCount() == 0) return 0;
  const CBlk018Variabler& first = Page(0);
  const CBlk018Variabler& last = Page(GetPageCount() - 1);
  // Accounts come from the first page and amounts from the last, where the carried sums are
  // complete.
  return BlkFourAccountLines(lines, first.assetAccount.GetValue(), first.depreciationAccount.GetValue(),
                             first.gainAccount.GetValue(), first.lossAccount.GetValue(), last.valueSum,
                             last.depreciationSum, last.gain, last.loss);
}

void CBlk018::AddLinkedAccounts(CCheckList& findings) {
  for (int n = 0; n < GetPageCount(); ++n)
    for (int i = 0; i < 4; ++i)
      CheckAppendixAccountNumber(findings, this, Page(n).Accounts(i)->GetValue(), n * kPageIdStep + kAccountFields[i]);
}

// No price or depreciation comes with a linked row, so without a sale price it counts as scrapped.
void CBlk018::FillChildRow(int page, int row, const CString& text, const CNum& total) {
  Page(page).description[row].AssignString(text);
  Page(page).value[row] = CNum2(total);
}

void CBlk018::PlaceImportedAsset(int page, int row, const CImportValues& asset) {
  CBlk018Variabler& p = Page(page);
  p.assetAccount.SetValue(asset.GetAccount(kImpAssetAccount));
  p.depreciationAccount.SetValue(asset.GetAccount(kImpAccumulatedAccount));
  p.gainAccount.SetValue(asset.GetAccount(kImpGainAccount));
  p.lossAccount.SetValue(asset.GetAccount(kImpLossAccount));
  p.description[row].AssignString(ImportedAssetText(asset));
  SetImportedDate(p.date[row], asset.Get(kImpDisposed));
  SetImportedDate(p.acquired[row], asset.Get(kImpAcquired));
  SetImportedAmount(p.value[row], asset.Get(kImpCost));
  // The register gives the depreciation in two parts, up to the start of the year and during it.
  // The row needs the accumulated amount: 40000 and 5000 become 45000.
  CNum2 opening, year;
  SetImportedAmount(opening, asset.Get(kImpOpeningDepreciation));
  SetImportedAmount(year, asset.Get(kImpYearDepreciation));
  p.depreciation[row] = opening + year;
  SetImportedAmount(p.price[row], asset.Get(kImpSalesPrice));
}
