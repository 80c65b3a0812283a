/*
 * Computes in a chain: the wage rows and their adjustments give the wage base, the base gives the
 * year's liability, and the liability with its further items gives the total. Each step reads the
 * fields that the step before it wrote, so Calculate finds the entry point from the changed field
 * and runs the chain from there to its end. The base class holds the chain; the two variants
 * differ in how an account fills its row and in whether months count.
 */
#include "closing/appendices/computing/blk008.h"

#include <algorithm>

#include "closing/accounts/chart/accountnumbers.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNAMIC(CHolidayPayForm, CComputingForm)
IMPLEMENT_DYNCREATE(CBlk008, CHolidayPayForm)
IMPLEMENT_DYNCREATE(CBlk008Gml, CHolidayPayForm)

namespace {

constexpr int kWageColumns[] = {kHolidayPayAccount, kHolidayPayAmount};
constexpr int kFocusColumns[] = {kHolidayPayAccount, kHolidayPayName, kHolidayPayAmount};
constexpr int kMaxMonths = 18;

bool IsIn(int id, std::span<const int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

bool ChangesWageRows(int id) { return IsIn(id, kWageAdditions) || IsIn(id, kWageDeductions); }

bool ChangesTotal(int id) { return IsIn(id, kLiabilityAdditions) || IsIn(id, kLiabilityDeductions); }

}  // namespace

CHolidayPayForm::CHolidayPayForm(bool withMonths) : withMonths_(withMonths) {
  for (int r = 0; r < kHolidayPayRows; ++r) {
    accounts_[size_t(r)].Bind(this, kHolidayPayAccount + r, 0, kBlkLong, 9999);
    names_[size_t(r)].Bind(this, kHolidayPayName + r, 0, kBlkText, 50);
    amounts_[size_t(r)].Bind(this, kHolidayPayAmount + r, 0, kBlkNum0, 999999999);
  }
  for (size_t i = 0; i < itemAmounts_.size(); ++i) {
    // Items 0 to 3 have their texts at 1300 to 1360 and items 4 to 7 at 1420 to 1480, with the
    // amount 10 above the text: item 5 has text 1440 and amount 1450. Item() inverts this, so the
    // two must change together.
    const int textId = int(i) < 4 ? 1300 + 20 * int(i) : 1420 + 20 * (int(i) - 4);
    itemTexts_[i].Bind(this, textId, 0, kBlkText, 50);
    itemAmounts_[i].Bind(this, textId + 10, 0, kBlkNum0, 999999999);
  }
  wages_.Bind(this, kHolidayPayWages, 0, kBlkNum0, 999999999);
  percent_.Bind(this, kHolidayPayPercent, 0, kBlkNum2, 99999999);
  // Left unbound in the old variant, where the calculation does not read it.
  if (withMonths) months_.Bind(this, kHolidayPayMonths, 0, kBlkNum0, 99999999);
  base_.Bind(this, kHolidayPayBase, 0, kBlkNum0, 999999999);
  liability_.Bind(this, kHolidayPayLiability, 0, kBlkNum0, 999999999);
  total_.Bind(this, kHolidayPayTotal, 0, kBlkNum0, 999999999);
}

// The table is static because the caller receives a pointer to it that must stay valid after the
// return.
const int32_t* CHolidayPayForm::GetRowTables() {
  static const int32_t table[] = {kHolidayPayAccount, kHolidayPayAmount + kHolidayPayRows - 1, 3, kHolidayPayAmount,
                                  0, 0, 0, 0, 0, 0, 0, 0};
  return table;
}

void CHolidayPayForm::OnFieldFocus(int fieldId) {
  const int row = RowInColumns(fieldId, kFocusColumns, kHolidayPayRows);
  if (row < 0) return;
  const int32_t account = accounts_[size_t(row)].GetValue();
  if (account != 0) GetAppendixServices().ShowAccountInTracker(account);
}

CNum2 CHolidayPayForm::GetTotal(int32_t /*account*/) { return CNum2(total_); }

// A name field gives -1 here, so editing a name starts no calculation.
int CHolidayPayForm::WageRowOf(int fieldId, bool* isAccount) {
  int base = 0;
  const int row = RowInColumns(fieldId, kWageColumns, kHolidayPayRows, &base);
  *isAccount = row >= 0 && base == kHolidayPayAccount;
  return row;
}

// The wage base is overwritten with the new sum at the end, which replaces a base typed in the old
// variant.
void CHolidayPayForm::SumWages() {
  CNum0 sum;
  BlkSumColumnWhole(sum, amounts_);
  for (const int id : kWageAdditions) sum = sum + Item(id);
  for (const int id : kWageDeductions) sum = sum - Item(id);
  wages_ = sum;
  base_ = wages_;
}

// A base of 200 000 at 12.5 % for 6 months gives 15 000 000, divided by 12 it is 1 250 000, and
// divided by 100 the liability is 12 500. Months outside the range are corrected in the field
// itself, so 20 becomes 18 and a negative number 0.
void CHolidayPayForm::ComputeLiability() {
  CNum0 hundredths;
  if (withMonths_) {
    if (months_ > CNum0(kMaxMonths)) months_ = CNum0(kMaxMonths);
    if (months_ < CNum0(0)) months_ = CNum0(0);
    const CNum6 perYear = MultiplyNumTo<CNum6>(MultiplyNumTo<CNum6>(base_, percent_, false), months_, false);
    hundredths = DivideNumTo<CNum0>(perYear, CNum(12), false);
  } else {
    hundredths = MultiplyNumTo<CNum0>(base_, percent_, false);
  }
  const bool valid = base_.IsValid() && percent_.IsValid() && (!withMonths_ || months_.IsValid());
  liability_ = DivideNumTo<CNum0>(hundredths, CNum(100), false);
  // Marked after the division, since assigning the result would replace the mark. An invalid input
  // thus shows as an invalid liability and not as a figure.
  if (!valid) liability_.SetInvalid();
}

void CHolidayPayForm::SumTotal() {
  CNum0 sum = liability_;
  for (const int id : kLiabilityAdditions) sum = sum + Item(id);
  for (const int id : kLiabilityDeductions) sum = sum - Item(id);
  total_ = sum;
}

void CHolidayPayForm::EmptyItems() {
  for (CBlkString& text : itemTexts_) text.Empty();
  for (CBlkNum0E& amount : itemAmounts_) amount.SetNull();
  for (CBlkNum0E* amount : {&wages_, &base_, &liability_, &total_}) amount->SetNull();
  percent_.SetNull();
  months_.SetNull();
}

// A full recalculation checks the accounts and sums again but does not fetch names or balances
// anew; a row is refilled when its account field changes. In the variant with months, a change of
// the wage base field itself starts nothing.
void CHolidayPayForm::Calculate(int group, int fieldId) {
  const bool full = IsFullRecalculation(group, fieldId);
  bool wageRows = false, liability = false, total = false;
  if (full) {
    UnlinkAccounts(-1);
    CheckAccountColumn(accounts_);
    wageRows = true;
  }
  if (withMonths_ && (full || fieldId == kFieldAccount)) CheckAccountField(kFieldAccount);
  bool isAccount = false;
  const int row = WageRowOf(fieldId, &isAccount);
  if (row >= 0) {
    if (isAccount) TakeWageAccount(row);
    wageRows = true;
  } else if (ChangesWageRows(fieldId)) {
    wageRows = true;
  } else if (fieldId == kHolidayPayPercent || fieldId == (withMonths_ ? kHolidayPayMonths : kHolidayPayBase)) {
    // The old variant's typed wage base counts at once, until the wage rows change again.
    liability = true;
  } else if (ChangesTotal(fieldId)) {
    total = true;
  }
  if (wageRows) SumWages();
  if (wageRows || liability) ComputeLiability();
  if (wageRows || liability || total) SumTotal();
}

// The rows are refilled before the final calculation, so that the wage sum rests on the new
// balances. The percentage and months are emptied with the items.
void CHolidayPayForm::ClearValues() {
  CBlkData2::ClearValues();
  for (int r = 0; r < kHolidayPayRows; ++r) {
    FillWageRow(r);
    if (accounts_[size_t(r)].GetValue() != 0) CheckAccountField(kHolidayPayAccount + r);
  }
  EmptyItems();
  Calculate(0, 0);
}

// 008.

CBlk008::CBlk008() : CHolidayPayForm(true) { SetFormType(kBlk008Type); }

// An account missing from the chart empties the row's name and amount but leaves the typed number
// standing.
void CBlk008::FillWageRow(int row) {
  const int32_t account = accounts_[size_t(row)].GetValue();
  CKontoHanterare& chart = GetKontoHanterare();
  if (account == 0 || !chart.AccountExists(account)) {
    names_[size_t(row)].Empty();
    amounts_[size_t(row)].SetNull();
    return;
  }
  names_[size_t(row)].AssignString(chart.GetAccountName(account));
  CNum0 balance = RoundNum<CNum0>(chart.GetBalance(account));
  // A balance of -50 000 on account 2920 thus becomes 50 000, while one on 7010 keeps its sign.
  if (GetMainAccountNumber(account) < 3000) balance = BlkNegateKeepNull0(balance);
  amounts_[size_t(row)] = balance;
}

void CBlk008::TakeWageAccount(int row) {
  CheckAccountField(kHolidayPayAccount + row);
  FillWageRow(row);
}

void CBlk008::ClearValues() {
  CHolidayPayForm::ClearValues();
  // Each row refreshed from the new closing's chart, and the sums with it.
  for (int id = kHolidayPayAccount; id <= kHolidayPayAmount + kHolidayPayRows - 1; ++id) Calculate(0, id);
}

// 008Gml.

CBlk008Gml::CBlk008Gml() : CHolidayPayForm(false) { SetFormType(kBlk008GmlType); }

// Whether the account exists is not tested here; a number other than 0 goes straight to the
// conversion helper.
void CBlk008Gml::FillWageRow(int row) {
  const int32_t account = accounts_[size_t(row)].GetValue();
  if (account == 0) {
    names_[size_t(row)].Empty();
    amounts_[size_t(row)].SetNull();
    return;
  }
  FillAccountRowConverted(account, names_[size_t(row)], amounts_[size_t(row)]);
}

void CBlk008Gml::TakeWageAccount(int row) {
  FillWageRow(row);
  CheckAccountField(kHolidayPayAccount + row);
}
