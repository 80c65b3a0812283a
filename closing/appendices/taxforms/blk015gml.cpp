/*
 * Computes the year's tax and what remains of it after preliminary tax, with the profit entered on
 * the form and the adjustments taken from ledger accounts. Calculate is the centre: it refreshes
 * only the rows that the changed field belongs to, then always runs the chain from the income sum
 * over the taxable amount, tax base and tax to the total. GetTotal hands that total on, and
 * ProposeClosingTransactions compares the ledger with the appendix totals of the header account.
 */
#include "closing/appendices/taxforms/blk015gml.h"

#include <cstdlib>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/appendices/taxforms/taxrules.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/blkhelpers.h"
#include "closing/forms/tree/appendixtotals.h"

IMPLEMENT_DYNCREATE(CBlk015Gml, CBlkData2)

namespace {

constexpr int kMaximum = 99999999;
// Each id starts a row: the name lies 10 above it and the amount 20 above, so the first row is
// 1370, 1380 and 1390.
constexpr int kIncomeAccountIds[] = {1370, 1400, 1430, 1460};
// Groups of three, two factors and their product: 1471 times 1473 gives 1475. Calculate steps
// through them by three, so the order matters.
constexpr int kGmlProductIds[] = {1471, 1473, 1475, 1481, 1483, 1485, 1491, 1493, 1495};
constexpr int kTableColumns[] = {CBlk015Gml::kCostAccount, CBlk015Gml::kCostName, CBlk015Gml::kCostAmount};

template <size_t N>
bool IsOneOf(int id, const int (&ids)[N]) {
  for (const int candidate : ids)
    if (candidate == id) return true;
  return false;
}

// The fields that change the preliminary tax paid.
constexpr int kPrepaidInputs[] = {1461, 1463, 1471, 1473, 1475, 1481, 1483, 1485, 1491, 1493, 1495};

}  // namespace

CBlk015Gml::CBlk015Gml() {
  SetFormType(kTypeBlk015Gml);
  assessmentYear_.Bind(this, 1000, 0, kBlkInt, 2099);
  assessedTax_.Bind(this, kAssessedTax, 0, kBlkNum2, kMaximum);
  taxPaid_.Bind(this, kTaxPaid, 0, kBlkNum2, kMaximum);
  unusedBalance_.Bind(this, 1030, 0, kBlkNum2, kMaximum);
  secondAssessmentYear_.Bind(this, 1040, 0, kBlkInt, 2099);
  profit_.Bind(this, kProfit, 0, kBlkNum2, kMaximum);
  for (int row = 0; row < kBlk015GmlRows; ++row) {
    costAccounts_[size_t(row)].Bind(this, kCostAccount + row, 0, kBlkLong, 9999);
    costNames_[size_t(row)].Bind(this, kCostName + row, 0, kBlkText, 50);
    costAmounts_[size_t(row)].Bind(this, kCostAmount + row, 0, kBlkNum2, kMaximum);
  }
  costSum_.Bind(this, kCostSum, 0, kBlkNum2, kMaximum);
  for (size_t i = 0; i < incomeRows_.size(); ++i) {
    const int id = kIncomeAccountIds[i];
    incomeRows_[i].account.Bind(this, id, 0, kBlkLong, 9999);
    incomeRows_[i].name.Bind(this, id + 10, 0, kBlkText, 50);
    incomeRows_[i].amount.Bind(this, id + 20, 0, kBlkNum2, kMaximum);
  }
  incomeSum_.Bind(this, kIncomeSum, 0, kBlkNum2, kMaximum);
  lossDeduction_.Bind(this, kLossDeduction, 0, kBlkNum2, kMaximum);
  taxRate_.Bind(this, kTaxRate, 0, kBlkNum2, kMaximum);
  taxBase_.Bind(this, kTaxBase, 0, kBlkNum0, kMaximum);
  yearsTax_.Bind(this, kYearsTax, 0, kBlkNum2, kMaximum);
  prepaid_.account.Bind(this, kPrepaidAccount, 0, kBlkLong, 9999);
  prepaid_.name.Bind(this, 1462, 0, kBlkText, 50);
  prepaid_.amount.Bind(this, 1463, 0, kBlkNum2, kMaximum);
  for (size_t i = 0; i < products_.size(); ++i) products_[i].Bind(this, kGmlProductIds[i], 0, kBlkNum2, kMaximum);
  prepaidTotal_.Bind(this, kPrepaidTotal, 0, kBlkNum2, kMaximum);
  total_.Bind(this, kTotal, 0, kBlkNum2, kMaximum);
  for (size_t i = 0; i < unusedRows_.size(); ++i) {
    const int id = 1464 + 3 * int(i);
    unusedRows_[i].account.Bind(this, id, 0, kBlkLong, 9999);
    unusedRows_[i].name.Bind(this, id + 1, 0, kBlkText, 50);
    unusedRows_[i].amount.Bind(this, id + 2, 0, kBlkNum2, kMaximum);
  }
}

// The array is static because the caller gets a bare pointer to it. Its range runs from the first
// row's account to the last row's amount.
const int32_t* CBlk015Gml::GetRowTables() {
  static const int32_t tables[] = {kCostAccount, kCostAmount + kBlk015GmlRows - 1, 3, kCostAmount, 0, 0,
                                   0, 0, 0, 0, 0, 0};
  return tables;
}

void CBlk015Gml::FillCostRow(int row) {
  CheckAccountField(kCostAccount + row);
  FillAccountRow(costAccounts_[size_t(row)].GetValue(), costNames_[size_t(row)], costAmounts_[size_t(row)]);
}

// An income shows as a positive deduction, whatever the sign of its account's balance.
void CBlk015Gml::FillIncomeRow(CIncomeRow& row) {
  CheckAccountField(row.account.GetFieldId());
  FillAccountRow(row.account.GetValue(), row.name, row.amount);
  // A balance of -5000 becomes 5000, which Calculate then subtracts from the profit. An empty
  // amount stays empty.
  if (row.amount.HasValue() && row.amount.GetRaw() < 0) row.amount = -row.amount;
}

// The balance keeps the ledger's sign here. Checking the account is left to the caller, which
// Calculate does just before.
void CBlk015Gml::FillPrepaidRow() {
  CKontoHanterare& accounts = GetKontoHanterare();
  const int32_t account = prepaid_.account.GetValue();
  prepaid_.name.AssignString(accounts.GetAccountName(account));
  prepaid_.amount = accounts.GetBalance(account);
}

void CBlk015Gml::SumCosts() { BlkSumColumn(costSum_, costAmounts_); }

void CBlk015Gml::SumIncome() {
  incomeSum_ = incomeRows_[0].amount + incomeRows_[1].amount + incomeRows_[2].amount + incomeRows_[3].amount;
}

// Any of a row's three cells gives its index, 0 to 3; other fields give -1.
int CBlk015Gml::IncomeRowOf(int fieldId) const {
  for (size_t i = 0; i < incomeRows_.size(); ++i)
    if (fieldId == kIncomeAccountIds[i] || fieldId == kIncomeAccountIds[i] + 10 || fieldId == kIncomeAccountIds[i] + 20)
      return int(i);
  return -1;
}

// Group 0 with field 0 means a full pass. It checks the accounts again but fetches no income or
// preliminary tax balances: those are read when the account field itself changes, so typed amounts
// survive.
void CBlk015Gml::Calculate(int group, int fieldId) {
  const bool full = group == 0 && fieldId == 0;
  if ((full && !header_.account.IsNull() && header_.account.GetValue() != 0) || fieldId == kFieldAccount)
    CheckAccountField(kFieldAccount);
  if (full) {
    UnlinkAccounts(-1);
    for (int row = 0; row < kBlk015GmlRows; ++row)
      if (costAccounts_[size_t(row)].GetValue() != 0) CheckAccountField(kCostAccount + row);
    for (CIncomeRow& row : incomeRows_)
      if (!row.account.IsNull() && row.account.GetValue() != 0) CheckAccountField(row.account.GetFieldId());
  }
  int row = -1, base = 0;
  if (FindColumn(fieldId, &row, &base, kTableColumns, 3, kBlk015GmlRows)) {
    // Only a new account number refills the row; a typed name or amount is kept and the column
    // just summed again.
    if (base == kCostAccount) FillCostRow(row);
    SumCosts();
  }
  for (CIncomeRow& income : incomeRows_)
    if (fieldId == income.account.GetFieldId()) FillIncomeRow(income);
  if (fieldId == kPrepaidAccount) {
    CheckAccountField(kPrepaidAccount);
    FillPrepaidRow();
  }
  // Each product row follows its own factors only, so that a typed product stays until they change.
  for (size_t first = 0; first < products_.size(); first += 3)
    if (fieldId == kGmlProductIds[first] || fieldId == kGmlProductIds[first + 1])
      products_[first + 2] = MultiplyNumTo<CNum2>(products_[first], products_[first + 1], false);
  // Has to follow the products: a change of 1471 first renews 1475, which is then read here.
  if (IsOneOf(fieldId, kPrepaidInputs))
    prepaidTotal_ = prepaid_.amount + products_[2] + products_[5] + products_[8];
  SumIncome();
  // A profit of 100000 with costs of 5678, incomes of 2000 and no loss deduction gives 103678, and
  // so a tax base of 103670.
  const CNum2 taxable = profit_ + costSum_ - incomeSum_ - lossDeduction_;
  BlkTruncateToTens(taxable, taxBase_);
  CNum2 tax = YearsTax(taxBase_, taxRate_, 2);
  // Validity is tested before the sign, so a tax that could not be computed passes on as it is
  // instead of turning into zero.
  if (tax.IsValid() && tax.GetRaw() < 0) tax = CNum2(CNum(0));  // a loss gives no tax
  yearsTax_ = tax;
  // Positive means tax left to pay: 12000 assessed, 10000 paid, 20000 for the year and 18000
  // preliminary give 4000.
  total_ = assessedTax_ - taxPaid_ + yearsTax_ - prepaidTotal_;
}

CNum2 CBlk015Gml::GetTotal(int32_t /*account*/) { return CNum2(total_); }

int CBlk015Gml::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  const int32_t account = GetHeaderAccountNumber();
  // The sum for the whole account is compared, not this form's total_ alone, since other
  // appendices can have the same account.
  return BlkDiffAgainstLedger(lines, account, SumAppendixTotalsForAccount(account));
}

void CBlk015Gml::OnFieldFocus(int fieldId) {
  int32_t account = 0;
  int row = -1, base = 0;
  if (fieldId == kFieldAccount)
    account = header_.account.GetValue();
  else if (FindColumn(fieldId, &row, &base, kTableColumns, 3, kBlk015GmlRows))
    account = costAccounts_[size_t(row)].GetValue();
  else if (const int income = IncomeRowOf(fieldId); income >= 0)
    account = incomeRows_[size_t(income)].account.GetValue();
  // An account of 0 means an empty row or a field without an account, and the tracker is left as
  // it is.
  if (account != 0) GetAppendixServices().ShowAccountInTracker(account);
}

// The account numbers are not reset here; their rows are read anew from the chart, so the cost and
// income sums hold values again. Tax, rate and total are emptied last and no calculation follows,
// so they stay empty until the next one.
void CBlk015Gml::ClearValues() {
  CBlkData2::ClearValues();
  assessmentYear_.SetNull();
  secondAssessmentYear_.SetNull();
  taxPaid_.SetNull();
  profit_.SetNull();
  // Rows without an account stay empty.
  for (int row = 0; row < kBlk015GmlRows; ++row)
    if (costAccounts_[size_t(row)].GetValue() != 0)
      FillAccountRow(costAccounts_[size_t(row)].GetValue(), costNames_[size_t(row)], costAmounts_[size_t(row)]);
  SumCosts();
  for (CIncomeRow& income : incomeRows_) {
    if (income.account.GetValue() == 0) continue;
    FillAccountRow(income.account.GetValue(), income.name, income.amount);
    // The same turn of sign as in FillIncomeRow, needed because this path fills the row without
    // calling it.
    if (income.amount.HasValue() && income.amount.GetRaw() < 0) income.amount = -income.amount;
  }
  SumIncome();
  if (prepaid_.account.GetValue() != 0) FillPrepaidRow();
  for (CBlkNum2E* amount : {&lossDeduction_, &taxRate_, &prepaidTotal_, &total_, &assessedTax_, &yearsTax_})
    amount->SetNull();
  for (CBlkNum2E& product : products_) product.SetNull();
  taxBase_.SetNull();
}
