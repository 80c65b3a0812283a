/*
 * Sums the typed wage amounts and, for a closing proposal, condenses the rows into one line per
 * cost account. Editing an account looks up its name and editing an amount renews the total; names
 * and periods trigger nothing. The proposal starts with the inherited comparison for the header
 * account, and cost lines follow only if that produced a line, since they take their side from the
 * first one.
 */
#include "closing/appendices/computing/blk013gml.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNCREATE(CBlk013Gml, CComputingForm)

namespace {

constexpr int kAllColumns[] = {kBlk013GmlAccount, kBlk013GmlName, kBlk013GmlPeriod, kBlk013GmlAmount};

}  // namespace

// Used entries must lie at the front without gaps, because the search stops at the first entry
// with account 0. Adding up the return values gives the number of entries in use.
int AddToAccountTotals(std::span<BlkAccountTotal> entries, int32_t account, const CNum& amount) {
  for (BlkAccountTotal& entry : entries) {
    if (entry.account == 0) {
      entry.account = account;
      entry.amount = amount;
      return 1;
    }
    if (entry.account == account) {
      entry.amount = entry.amount + CNum0(amount);
      return 0;
    }
  }
  return 0;
}

CBlk013Gml::CBlk013Gml() {
  SetFormType(kBlk013GmlType);
  for (int i = 0; i < kBlk013GmlRows; ++i) {
    accounts_[size_t(i)].Bind(this, kBlk013GmlAccount + i, 0, kBlkLong, 9999);
    names_[size_t(i)].Bind(this, kBlk013GmlName + i, 0, kBlkText, 50);
    periods_[size_t(i)].Bind(this, kBlk013GmlPeriod + i, 0, kBlkText, 50);
    amounts_[size_t(i)].Bind(this, kBlk013GmlAmount + i, 0, kBlkNum0, 999999999);
  }
  total_.Bind(this, kBlk013GmlTotal, 0, kBlkNum0, 99999999);
}

const int32_t* CBlk013Gml::GetRowTables() {
  static const int32_t table[] = {kBlk013GmlAccount, kBlk013GmlAmount + kBlk013GmlRows - 1, 4, kBlk013GmlAmount, 0, 0,
                                  0,                 0,                                     0, 0,                0, 0};
  return table;
}

void CBlk013Gml::OnFieldFocus(int fieldId) {
  const int row = RowInColumns(fieldId, kAllColumns, kBlk013GmlRows);
  if (row < 0) return;
  const int32_t account = accounts_[size_t(row)].GetValue();
  if (account != 0) GetAppendixServices().ShowAccountInTracker(account);
}

void CBlk013Gml::Calculate(int group, int fieldId) {
  if (IsFullRecalculation(group, fieldId)) {
    UnlinkAccounts(-1);
    CheckAccountColumn(accounts_);
  }
  int base = 0;
  const int changing[] = {kBlk013GmlAccount, kBlk013GmlAmount};
  const int row = RowInColumns(fieldId, changing, kBlk013GmlRows, &base);
  if (row < 0) return;
  if (base == kBlk013GmlAccount) {
    CheckAccountField(fieldId);
    // Only the name: the amount is what the user typed.
    names_[size_t(row)].AssignString(GetKontoHanterare().GetAccountName(accounts_[size_t(row)].GetValue()));
  } else {
    BlkSumColumnWhole(total_, amounts_);
  }
}

int CBlk013Gml::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  // The list may already hold lines from elsewhere, so the position of the first new one is kept
  // for choosing the side.
  const size_t first = lines.size();
  const int n = ProposeAgainstAppendices(lines);
  if (n == 0) return 0;
  std::array<BlkAccountTotal, kBlk013GmlRows> totals;
  int k = 0;
  for (int i = 0; i < kBlk013GmlRows; ++i) {
    const int32_t account = accounts_[size_t(i)].GetValue();
    const CNum0& amount = amounts_[size_t(i)];
    // Account 0 would read as a free entry, so rows outside 1000 to 9999 stay out, as do empty and
    // zero amounts.
    if (account < 1000 || account > 9999 || !amount.HasValue() || amount.GetRaw() == 0) continue;
    // Rows of 7010 with 500, 7210 with 300 and 7010 with 200 leave k at 2, with totals of 700 and
    // 300. There are as many entries as rows, so the table cannot run out.
    k += AddToAccountTotals(totals, account, amount);
  }
  // The cost accounts on the side opposite to the liability's line.
  const int side = lines[first].side == kSideDebit ? kSideCredit : kSideDebit;
  for (int i = 0; i < k; ++i) {
    CKontoBelopp line;
    line.account = totals[size_t(i)].account;
    line.amount = CNum2(totals[size_t(i)].amount);
    line.side = side;
    lines.push_back(line);
  }
  return n + k;
}

void CBlk013Gml::ClearValues() {
  CBlkData2::ClearValues();
  for (int i = 0; i < kBlk013GmlRows; ++i) {
    const int32_t account = accounts_[size_t(i)].GetValue();
    // The account numbers are not emptied here, so each row's name is looked up again from its
    // number.
    names_[size_t(i)].AssignString(GetKontoHanterare().GetAccountName(account));
    periods_[size_t(i)].Empty();
    amounts_[size_t(i)].SetNull();
    if (account != 0) CheckAccountField(kBlk013GmlAccount + i);
  }
  total_.SetNull();
}
