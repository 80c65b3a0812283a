/*
 * Runs two account lists through one shared recalculation, with the filling of a row, the sum and
 * the relinking left to each list. Typing an account fills its row, links the field and sums the
 * balances. A full recalculation, Calculate(0, 0), only rebuilds the links and the sum, so that
 * balances typed by hand survive it.
 */
#include "closing/appendices/sheets/blk068.h"

#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNAMIC(CAccountListForm, CBlkData2)
IMPLEMENT_DYNCREATE(CBlk068, CAccountListForm)
IMPLEMENT_DYNCREATE(CBlk069, CAccountListForm)

namespace {

// The financial items and taxes, which the whole-kronor list shows turned once more.
bool IsFinancialAccount(int32_t account) { return account >= 8000 && account <= 8999; }

}  // namespace

const int32_t* CAccountListForm::GetRowTables() {
  static const int32_t tables[] = {kAccount, kBalance + kRows - 1, 3, kBalance, 0, 0, 0, 0, 0, 0, 0, 0};
  return tables;
}

void CAccountListForm::BindRows(int nameLength, int accountMaximum) {
  for (int i = 0; i < kRows; ++i) {
    accounts_[size_t(i)].Bind(this, kAccount + i, 0, kBlkLong, accountMaximum);
    names_[size_t(i)].Bind(this, kName + i, 0, kBlkText, nameLength);
  }
}

void CAccountListForm::OnFieldFocus(int fieldId) {
  for (const int base : {kAccount, kName, kBalance}) {
    const int row = fieldId - base;
    // Id 1305 fails for the account and name columns and gives row 5 of the balances.
    if (row < 0 || row >= kRows) continue;
    const int32_t account = accounts_[size_t(row)].GetValue();
    if (account != 0) GetAppendixServices().ShowAccountInTracker(account);
    return;
  }
}

void CAccountListForm::Calculate(int group, int fieldId) {
  if (group == 0 && fieldId == 0) {
    // All links are dropped first and then made again from the rows that hold an account; FillRow
    // is deliberately not called here.
    UnlinkAccounts(-1);
    for (int i = 0; i < kRows; ++i)
      if (accounts_[size_t(i)].GetValue() != 0) CheckAccountField(kAccount + i);
  }
  const int row = fieldId - kAccount;
  if (fieldId != 0 && row >= 0 && row < kRows) {
    FillRow(row);
    if (RelinksEnteredAccount()) UnlinkAccounts(fieldId);
    CheckAccountField(fieldId);
  }
  SumBalances();
}

void CAccountListForm::ClearValues() {
  CBlkData2::ClearValues();
  for (int i = 0; i < kRows; ++i) {
    // Rows that still hold an account after the base class has cleared are fetched again; the
    // others lose their name and balance.
    if (accounts_[size_t(i)].GetValue() != 0) {
      FillRow(i);
      CheckAccountField(kAccount + i);
    } else {
      names_[size_t(i)].Empty();
      Balance(i).SetNull();
    }
  }
  // Relinks every account and sums the refilled balances.
  Calculate(0, 0);
}

CBlk068::CBlk068() {
  SetFormType(kBlk068Type);
  BindRows(100, 9999);
  for (int i = 0; i < kRows; ++i) balances_[size_t(i)].Bind(this, kBalance + i, 0, kBlkNum0, 100000000);
  sum_.Bind(this, kSum, 0, kBlkNum0, 100000000);
}

void CBlk068::FillRow(int row) {
  const int32_t account = accounts_[size_t(row)].GetValue();
  CBlkNum0E& balance = balances_[size_t(row)];
  FillAccountRowConverted(account, names_[size_t(row)], balance);
  // Turns the sign after the fetch, so 500 on account 8400 becomes -500, while account 7999 keeps
  // its sign.
  if (IsFinancialAccount(account)) balance = BlkNegateKeepNull0(balance);
}

void CBlk068::SumBalances() { BlkSumColumnWhole(sum_, balances_); }

CBlk069::CBlk069() {
  SetFormType(kBlk069Type);
  BindRows(30, 10000);
  for (int i = 0; i < kRows; ++i) balances_[size_t(i)].Bind(this, kBalance + i, 0, kBlkNum2, 99999999);
  sum_.Bind(this, kSum, 0, kBlkNum2, 99999999);
}

void CBlk069::FillRow(int row) {
  FillAccountRow(accounts_[size_t(row)].GetValue(), names_[size_t(row)], balances_[size_t(row)]);
}

void CBlk069::SumBalances() { BlkSumColumn(sum_, balances_); }
