/*
 * Computes the charges due on wages and similar bases and compares their total with the header
 * account. A row's account number brings in the account's name and balance, the balance times the
 * row's rate gives a fee, and Calculate carries the fees through the sums down to one rounded
 * total. The closing proposal and the closing check then set the ledger against the appendix side.
 * Row lookups go through lists of column base ids, so a field id alone tells which row has changed
 * or gained focus.
 */
#include "closing/appendices/payables/blk033.h"

#include "closing/accounts/chart/accountnumbers.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/checks/appendixchecks.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/blkhelpers.h"
#include "closing/forms/tree/appendixtotals.h"

IMPLEMENT_DYNCREATE(CBlk033, CBlkData2)

namespace {

constexpr int32_t kMax = 99999999;
// Balance-sheet accounts up to this main number show their balance turned.
constexpr int32_t kLastBalanceSheetMain = 2999;
// The name column is left out here because no amount depends on it; the focus lists below include
// it, so that the cursor in a name also finds its row.
constexpr int kWageBases[] = {kBlk033WageAccount, kBlk033WageBasis, kBlk033WageRate, kBlk033WageFee};
constexpr int kAfaBases[] = {kBlk033AfaAccount, kBlk033AfaBasis, kBlk033AfaRate, kBlk033AfaFee};
constexpr int kWageFocusBases[] = {kBlk033WageAccount, kBlk033WageName, kBlk033WageBasis, kBlk033WageRate,
                                   kBlk033WageFee};
constexpr int kAfaFocusBases[] = {kBlk033AfaAccount, kBlk033AfaName, kBlk033AfaBasis, kBlk033AfaRate,
                                  kBlk033AfaFee};

// Rows get consecutive ids: row 2 of a column is bound to base + 2, which is the layout RowIn and
// Calculate count on when they turn an id back into a row.
template <class Value, size_t Rows>
void BindRows(CBlkData* form, std::array<Value, Rows>& column, int32_t base, int32_t typeCode, int32_t maximum) {
  for (size_t row = 0; row < Rows; ++row) column[row].Bind(form, base + int32_t(row), 0, typeCode, maximum);
}

template <size_t Rows>
CNum2 SumOf(const std::array<CBlkNum2E, Rows>& column) {
  CNum2 sum;
  BlkSumColumn(sum, column);
  return sum;
}

}  // namespace

CBlk033::CBlk033() {
  SetFormType(kBlk033Type);
  month_.Bind(this, kBlk033Month, 0, kBlkText, 10);
  declared_.Bind(this, kBlk033Declared, 0, kBlkNum2, kMax);
  correctionText1_.Bind(this, kBlk033CorrectionText1, 0, kBlkText, 20);
  correction1_.Bind(this, kBlk033Correction1, 0, kBlkNum2, kMax);
  correctionText2_.Bind(this, kBlk033CorrectionText2, 0, kBlkText, 20);
  correction2_.Bind(this, kBlk033Correction2, 0, kBlkNum2, kMax);
  BindRows(this, wages_.account, kBlk033WageAccount, kBlkLong, 9999);
  BindRows(this, wages_.name, kBlk033WageName, kBlkText, 20);
  BindRows(this, wages_.basis, kBlk033WageBasis, kBlkNum2, kMax);
  BindRows(this, wages_.rate, kBlk033WageRate, kBlkNum2, kMax);
  BindRows(this, wages_.fee, kBlk033WageFee, kBlkNum2, kMax);
  wageSum_.Bind(this, kBlk033WageSum, 0, kBlkNum2, kMax);
  contributions_.Bind(this, kBlk033Contributions, 0, kBlkNum2, kMax);
  BindRows(this, afa_.account, kBlk033AfaAccount, kBlkLong, 9999);
  BindRows(this, afa_.name, kBlk033AfaName, kBlkText, 50);
  BindRows(this, afa_.basis, kBlk033AfaBasis, kBlkNum2, kMax);
  BindRows(this, afa_.rate, kBlk033AfaRate, kBlkNum2, kMax);
  BindRows(this, afa_.fee, kBlk033AfaFee, kBlkNum2, kMax);
  afaSum_.Bind(this, kBlk033AfaSum, 0, kBlkNum2, kMax);
  afaAdvance_.Bind(this, kBlk033AfaAdvance, 0, kBlkNum2, kMax);
  afaDebt_.Bind(this, kBlk033AfaDebt, 0, kBlkNum2, kMax);
  afaDebtRight_.Bind(this, kBlk033AfaDebtRight, 0, kBlkNum2, kMax);
  afaAndContributions_.Bind(this, kBlk033AfaAndContributions, 0, kBlkNum2, kMax);
  tglPremium_.Bind(this, kBlk033TglPremium, 0, kBlkNum2, kMax);
  employees_.Bind(this, kBlk033Employees, 0, kBlkNum2, kMax);
  tgl_.Bind(this, kBlk033Tgl, 0, kBlkNum2, kMax);
  // The total is a kBlkNum0 field fed by kBlkNum2 amounts, so Calculate rounds into a CNum0 before
  // storing it.
  total_.Bind(this, kBlk033Total, 0, kBlkNum0, kMax);
}

// Returns the zero-based row of the field within the given columns, or -1 when it lies in none of
// them; the column base that FindColumn also reports is not needed.
int CBlk033::RowIn(int fieldId, const int* bases, int columns, int rows) {
  int row = -1, base = 0;
  return FindColumn(fieldId, &row, &base, bases, columns, rows) ? row : -1;
}

// Any column of a wage or AFA row brings up that row's account. With an empty account, or a field
// outside the rows, the tracker is left as it is.
void CBlk033::OnFieldFocus(int fieldId) {
  int32_t account = 0;
  if (const int row = RowIn(fieldId, kWageFocusBases, 5, kBlk033WageRows); row >= 0)
    account = wages_.account[size_t(row)].GetValue();
  else if (const int afaRow = RowIn(fieldId, kAfaFocusBases, 5, kBlk033AfaRows); afaRow >= 0)
    account = afa_.account[size_t(afaRow)].GetValue();
  if (account != 0) GetAppendixServices().ShowAccountInTracker(account);
}

// Fills name and basis from the account number just entered. An empty or unknown number empties
// the name, so no earlier account's name stays behind. An account with main number 2920 and
// balance -5000 gives the basis 5000, while one with main number 7010 keeps its balance unturned.
void CBlk033::FetchAccountRow(int32_t accountField, CBlkLongE& account, CBlkString& name, CBlkNum2E& basis) {
  CheckAccountField(accountField);
  const int32_t number = account.GetValue();
  const CKonto* found = number != 0 ? GetKontoHanterare().FindAccount(number) : nullptr;
  name.AssignString(found ? found->name : CString());
  const CNum2 balance = GetKontoHanterare().GetBalance(number);
  // A liability's credit balance is the positive basis of its contribution.
  basis = number != 0 && GetMainAccountNumber(number) <= kLastBalanceSheetMain ? -balance : balance;
}

// The rate is a percentage: a basis of 10000 at the rate 31.42 gives 314200 / 100 = 3142. The
// product is held as a CNum4, and the narrowing to CNum2 comes only after the division.
void CBlk033::ComputeFee(const CNum& basis, const CNum& rate, CBlkNum2E& fee) {
  CNum2 exact;
  exact = MultiplyNumTo<CNum4>(basis, rate, false).ToDouble() / 100;
  fee = exact;
}

// The unlinking comes first so that it cannot undo the checks that follow, including the header
// account's check, which Calculate makes right after this call. Rows without an account are
// skipped.
void CBlk033::RecheckRowAccounts() {
  UnlinkAccounts(-1);
  for (const CBlkLongE& account : wages_.account)
    if (account.GetValue() != 0) CheckAccountField(account.GetFieldId());
  for (const CBlkLongE& account : afa_.account)
    if (account.GetValue() != 0) CheckAccountField(account.GetFieldId());
}

// The order follows the dependencies, each sum reading the ones above it. With 1000 declared, wage
// fees of 300 and no corrections, the contributions are 1300; AFA fees of 200 less an advance of
// 50 add 150, making 1450; a premium of 25 for 4 employees adds 100, so the total is 1550.
void CBlk033::Calculate(int group, int fieldId) {
  const bool full = group == 0 && fieldId == 0;
  if (full) RecheckRowAccounts();
  if (fieldId == kFieldAccount || full) CheckAccountField(kFieldAccount);
  if (const int row = RowIn(fieldId, kWageBases, 4, kBlk033WageRows); row >= 0) {
    const size_t r = size_t(row);
    // Only a change of the account itself fetches name and basis, so a basis typed by hand
    // survives a later change of the rate.
    if (fieldId == kBlk033WageAccount + row)
      FetchAccountRow(fieldId, wages_.account[r], wages_.name[r], wages_.basis[r]);
    ComputeFee(wages_.basis[r], wages_.rate[r], wages_.fee[r]);
    wageSum_ = SumOf(wages_.fee);
  }
  contributions_ = declared_ + wageSum_ + correction1_ + correction2_;
  if (const int row = RowIn(fieldId, kAfaBases, 4, kBlk033AfaRows); row >= 0) {
    const size_t r = size_t(row);
    if (fieldId == kBlk033AfaAccount + row) FetchAccountRow(fieldId, afa_.account[r], afa_.name[r], afa_.basis[r]);
    ComputeFee(afa_.basis[r], afa_.rate[r], afa_.fee[r]);
  }
  afaSum_ = SumOf(afa_.fee);
  afaDebt_ = afaSum_ - afaAdvance_;
  afaDebtRight_ = afaDebt_;
  afaAndContributions_ = contributions_ + afaDebtRight_;
  tgl_ = MultiplyNumTo<CNum2>(tglPremium_, employees_, false);
  CNum0 total;
  // Rounding is done once, on the final sum, while the amounts leading up to it keep their
  // decimals.
  total.AssignRounded(afaAndContributions_ + tgl_, true, 0);
  total_ = total;
}

// The ledger is measured against the sum of all appendices on the header account, not this form's
// total alone, so forms sharing an account arrive at a joint difference.
int CBlk033::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  const int32_t account = GetHeaderAccountNumber();
  return BlkDiffAgainstLedger(lines, account, SumAppendixTotalsForAccount(account));
}

void CBlk033::AddLinkedAccounts(CCheckList& findings) {
  CheckAppendixAccountAndLedger(findings, this, GetHeaderAccountNumber(), kFieldAccount);
}

// Inputs and rates are emptied before the rows are recalculated, or the new fees and totals would
// be built on the old values. The sums missing from the list need no emptying, as Calculate
// derives them again.
void CBlk033::ClearValues() {
  CBlkData2::ClearValues();
  month_.Empty();
  correctionText1_.Empty();
  correctionText2_.Empty();
  for (CBlkNum2E* amount : {&declared_, &correction1_, &correction2_, &afaAdvance_, &tglPremium_, &employees_,
                            &afaDebtRight_, &tgl_})
    amount->SetNull();
  for (CBlkNum2E& rate : wages_.rate) rate.SetNull();
  for (CBlkNum2E& rate : afa_.rate) rate.SetNull();
  // Passing the id of the account field makes Calculate fetch the row's name and current balance
  // again.
  for (int row = 0; row < kBlk033WageRows; ++row) Calculate(0, kBlk033WageAccount + row);
  for (int row = 0; row < kBlk033AfaRows; ++row) Calculate(0, kBlk033AfaAccount + row);
}
