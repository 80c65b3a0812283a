/*
 * Rolls an asset group's acquisition values and accumulated depreciation forward from the year's
 * opening to its closing, with the book value as the difference. Opening figures come from last
 * year's ledger balances, or for depreciation from a plan form; purchases, sales and scrapping
 * come from child forms through OnChildChanged. Both routes end in Calculate, which derives the
 * leaving, closing and book amounts. The closing check and the proposed transactions use the
 * accounts and the derived amounts.
 */
#include "closing/appendices/assets/blk016.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/checks/appendixchecks.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNCREATE(CBlk016, CBlkData2)

namespace {

// The child forms and the fields of 016 they fill.
constexpr int kPurchasesType = 30;
constexpr int kSalesType = 31;
// Any of these child forms can supply the opening and planned depreciation.
constexpr int kPlanTypes[] = {35, 62, 90};

}  // namespace

CBlk016::CBlk016() {
  SetFormType(kBlk016Type);
  const struct {
    CBlkLongE* field;
    int id;
  } accounts[] = {{&assetAccount_, kAssetAccount}, {&depreciationAccount_, kDepreciationAccount},
                  {&spareAccount1_, kSpareAccount1}, {&costAccount_, kCostAccount},
                  {&spareAccount2_, kSpareAccount2}};
  // The field addresses are handed over together with the form itself, so the bound members must
  // live as long as the form, which they do as its own fields.
  for (const auto& account : accounts) account.field->Bind(this, account.id, 0, kBlkLong, 9999);
  const struct {
    CBlkNum2E* field;
    int id;
  } amounts[] = {{&openingValues_, kOpeningValues},
                 {&purchases_, kPurchases},
                 {&soldValues_, kSoldValues},
                 {&scrappedValues_, kScrappedValues},
                 {&valuesLeaving_, kValuesLeaving},
                 {&closingValues_, kClosingValues},
                 {&openingDepreciation_, kOpeningDepreciation},
                 {&soldDepreciation_, kSoldDepreciation},
                 {&scrappedDepreciation_, kScrappedDepreciation},
                 {&depreciationLeaving_, kDepreciationLeaving},
                 {&plannedDepreciation_, kPlannedDepreciation},
                 {&closingDepreciation_, kClosingDepreciation},
                 {&bookValue_, kBookValue}};
  for (const auto& amount : amounts) amount.field->Bind(this, amount.id, 0, kBlkNum2, 99999999);
}

void CBlk016::OnFieldFocus(int fieldId) {
  const struct {
    int id;
    const CBlkLongE* field;
  } accounts[] = {{kAssetAccount, &assetAccount_}, {kDepreciationAccount, &depreciationAccount_},
                  {kSpareAccount1, &spareAccount1_}, {kCostAccount, &costAccount_},
                  {kSpareAccount2, &spareAccount2_}};
  for (const auto& account : accounts)
    if (account.id == fieldId) GetAppendixServices().ShowAccountInTracker(account.field->GetValue());
}

// A sales form delivers its totals in pairs, sold and scrapped, once for the values and once for
// the depreciation. A child type not listed here fetches nothing but still leads to a
// recalculation.
void CBlk016::OnChildChanged(int childType, int childIndex, int /*arg*/) {
  if (childType == kPurchasesType) {
    GetChildTotal(childType, childIndex, purchases_, kPurchases);
  } else if (childType == kSalesType) {
    GetChildTotals2(childType, childIndex, soldValues_, scrappedValues_, kSoldValues);
    GetChildTotals2(childType, childIndex, soldDepreciation_, scrappedDepreciation_, kSoldDepreciation);
  } else {
    for (const int planType : kPlanTypes) {
      if (childType != planType) continue;
      GetChildTotal(childType, childIndex, openingDepreciation_, kOpeningDepreciation);
      GetChildTotal(childType, childIndex, plannedDepreciation_, kPlannedDepreciation);
    }
  }
  Calculate(0, 0);
}

void CBlk016::Calculate(int group, int fieldId) {
  // A full recalculation does not fetch the opening balances again, so opening amounts already
  // typed or delivered by a child form survive it.
  const bool full = group == 0 && fieldId == 0;
  // A new account overwrites an opening value typed before it.
  if (fieldId == kAssetAccount) {
    CheckAccountField(kAssetAccount);
    openingValues_ = GetAccountBalancePrevYear(assetAccount_.GetValue());
  }
  if (fieldId == kDepreciationAccount) {
    CheckAccountField(kDepreciationAccount);
    // The sign is turned because accumulated depreciation is a credit balance: -400 in the ledger
    // becomes 400 on the form.
    openingDepreciation_ = -GetAccountBalancePrevYear(depreciationAccount_.GetValue());
  }
  for (const int id : {kSpareAccount1, kCostAccount, kSpareAccount2})
    if (full || fieldId == id) CheckAccountField(id);
  // The order matters, as each line uses results above it. Opening 1000, purchases 200, sold 100
  // and scrapped 50 give 150 leaving and 1050 closing. Opening depreciation 400, 80 leaving and
  // 120 planned give 440, and the book value is 610.
  valuesLeaving_ = soldValues_ + scrappedValues_;
  closingValues_ = (openingValues_ + purchases_) - valuesLeaving_;
  depreciationLeaving_ = soldDepreciation_ + scrappedDepreciation_;
  closingDepreciation_ = (openingDepreciation_ - depreciationLeaving_) + plannedDepreciation_;
  bookValue_ = closingValues_ - closingDepreciation_;
}

// The two spare accounts are left out, so an unknown number there does not hold back the proposal.
bool CBlk016::AllAccountsExist() {
  CKontoHanterare& accounts = GetKontoHanterare();
  return accounts.AccountExists(assetAccount_.GetValue()) && accounts.AccountExists(depreciationAccount_.GetValue()) &&
         accounts.AccountExists(costAccount_.GetValue());
}

int CBlk016::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  // One missing account stops the whole proposal, so a partial set of lines is not offered.
  if (!AllAccountsExist()) return 0;
  // In the order asset account, depreciation account, cost account: the closing values, the accumulated
  // depreciation as the credit balance it is, and the year's planned depreciation.
  return BlkThreeAccountLinesAll(lines, assetAccount_.GetValue(), depreciationAccount_.GetValue(),
                                 costAccount_.GetValue(), closingDepreciation_, closingValues_, plannedDepreciation_);
}

void CBlk016::AddLinkedAccounts(CCheckList& findings) {
  bool allExist = true;
  const struct {
    const CBlkLongE* field;
    int id;
  } accounts[] = {{&assetAccount_, kAssetAccount}, {&depreciationAccount_, kDepreciationAccount},
                  {&costAccount_, kCostAccount}};
  for (const auto& account : accounts)
    allExist = CheckAppendixAccountNumber(findings, this, account.field->GetValue(), account.id) && allExist;
  if (allExist) CheckAppendixAgainstLedger(findings, this);
  // The opening value is compared with last year's balance even when the accounts failed the check
  // above.
  CheckAppendixAgainstLedgerPrevYear(findings, this, GetAccountBalancePrevYear(assetAccount_.GetValue()),
                                     openingValues_, kOpeningValues);
}

void CBlk016::ClearValues() {
  CBlkData2::ClearValues();
  // The openings are fetched here because the full Calculate at the end does not do it. Amounts
  // typed over the ledger balances are thereby replaced.
  openingValues_ = GetAccountBalancePrevYear(assetAccount_.GetValue());
  for (CBlkNum2E* cleared : {&purchases_, &soldValues_, &scrappedValues_, &valuesLeaving_}) cleared->SetNull();
  openingDepreciation_ = -GetAccountBalancePrevYear(depreciationAccount_.GetValue());
  for (CBlkNum2E* cleared : {&soldDepreciation_, &scrappedDepreciation_, &plannedDepreciation_, &depreciationLeaving_})
    cleared->SetNull();
  // Run after the clearing, so that the closing and book amounts are derived from the openings
  // alone.
  Calculate(0, 0);
}
