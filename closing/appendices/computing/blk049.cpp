/*
 * Computes the wage cost from the liabilities and payments, and again from a table of ledger
 * accounts, and carries both into one difference. A table of steps drives the sums: each step
 * writes one field and names the next step, so an edit renews only the fields that depend on it.
 * Edits in the account table are summed first and then join the same chain at the cost side.
 */
#include "closing/appendices/computing/blk049.h"

#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNCREATE(CBlk013440, CComputingForm)

namespace {

// The calculation group of each field of the liability side, 1000 to 1130.
constexpr int kLiabilityGroups[] = {1020, 1020, 1130, 1050, 1050, 1090, 1080, 1080, 1090, 1130, 1120, 1120, 1130, 1470};

// One sum: the first and second terms with their signs, plus an optional third, stored in the
// result field. The next member names the group to run afterwards, and 0 ends the chain.
struct CCascadeStep {
  int group;
  int32_t result;
  int32_t first;
  int firstSign;  // -1 takes the first term negated
  int32_t second;
  int secondSign;
  int32_t third;  // 0 without one
  int next;
};

// Every next is either 0 or higher than its own group, which is what makes the loop in Calculate
// end; keep this when adding a step. An edit of 1030 runs 1050, 1090, 1130 and 1470. With opening
// 100, paid 1200 and closing 150, step 1130 gives -100 + 1200 + 150 = 1250.
constexpr CCascadeStep kCascade[] = {
    {1020, kBlk049Opening, kBlk049OpeningWages, 1, kBlk049OpeningHoliday, 1, 0, 1130},
    {1050, kBlk049Net1, kBlk049Paid1, 1, kBlk049Less1, -1, 0, 1090},
    {1080, kBlk049Net2, kBlk049Paid2, 1, kBlk049Less2, -1, 0, 1090},
    {1090, kBlk049Paid, kBlk049Net1, 1, kBlk049Net2, 1, 0, 1130},
    {1120, kBlk049Closing, kBlk049ClosingWages, 1, kBlk049ClosingHoliday, 1, 0, 1130},
    {1130, kBlk049PeriodCost, kBlk049Opening, -1, kBlk049Paid, 1, kBlk049Closing, 1470},
    {1460, kBlk049CostSide, kBlk049AccountsSum, 1, kBlk049Small, -1, 0, 1470},
    {1470, kBlk049Difference, kBlk049PeriodCost, 1, kBlk049CostSide, 1, 0, 0},
};

constexpr int kTableColumns[] = {kBlk049Account, kBlk049Name, kBlk049Amount};
constexpr int kChangingColumns[] = {kBlk049Account, kBlk049Amount};

}  // namespace

CBlk013440::CBlk013440() {
  SetFormType(kBlk049Type);
  constexpr int32_t kMax = 99999999;
  // A field's group is the step that reads it, not the one that writes it. A typed 1020 therefore
  // starts at 1130 and is not overwritten by its own sum.
  for (size_t i = 0; i < liabilitySide_.size(); ++i)
    liabilitySide_[i].Bind(this, kBlk049OpeningWages + 10 * int32_t(i), kLiabilityGroups[i], kBlkNum2, kMax);
  for (int i = 0; i < kBlk049Rows; ++i) {
    accounts_[size_t(i)].Bind(this, kBlk049Account + i, 0, kBlkLong, 9999);
    names_[size_t(i)].Bind(this, kBlk049Name + i, 0, kBlkText, 50);
    amounts_[size_t(i)].Bind(this, kBlk049Amount + i, 0, kBlkNum2, kMax);
  }
  accountsSum_.Bind(this, kBlk049AccountsSum, 1460, kBlkNum2, kMax);
  small_.Bind(this, kBlk049Small, 1460, kBlkNum2, kMax);
  costSide_.Bind(this, kBlk049CostSide, 1470, kBlkNum2, kMax);
  difference_.Bind(this, kBlk049Difference, 0, kBlkNum2, kMax);
}

CBlkNum2E& CBlk013440::Field(int32_t id) {
  switch (id) {
    case kBlk049AccountsSum: return accountsSum_;
    case kBlk049Small: return small_;
    case kBlk049CostSide: return costSide_;
    case kBlk049Difference: return difference_;
    // Ids from 1000 to 1130 map by tens, so 1090 is element 9. Any other id needs a case of its
    // own, or the index leaves the array.
    default: return liabilitySide_[size_t((id - kBlk049OpeningWages) / 10)];
  }
}

const int32_t* CBlk013440::GetRowTables() {
  static const int32_t table[] = {kBlk049Account, kBlk049Amount + kBlk049Rows - 1, 3, kBlk049Amount, 0, 0,
                                  0,              0,                               0, 0,             0, 0};
  return table;
}

void CBlk013440::OnFieldFocus(int fieldId) {
  const int row = RowInColumns(fieldId, kTableColumns, kBlk049Rows);
  if (row < 0) return;
  const int32_t account = accounts_[size_t(row)].GetValue();
  if (account != 0) GetAppendixServices().ShowAccountInTracker(account);
}

void CBlk013440::Calculate(int group, int fieldId) {
  // A full recalculation only checks the accounts again.
  if (IsFullRecalculation(group, fieldId)) {
    UnlinkAccounts(-1);
    CheckAccountColumn(accounts_);
    return;
  }
  int base = 0;
  const int row = RowInColumns(fieldId, kChangingColumns, kBlk049Rows, &base);
  if (row >= 0) {
    if (base == kBlk049Account) {
      CheckAccountField(fieldId);
      // Receives the row's name and amount to fill in, so it has to run before the column is
      // summed.
      FillAccountRow(accounts_[size_t(row)].GetValue(), names_[size_t(row)], amounts_[size_t(row)]);
    }
    BlkSumColumn(accountsSum_, amounts_);
    // The table columns are bound with group 0, so the start of the cascade is set here.
    group = 1460;
  }
  while (group != 0) group = CascadeStep(group);
}

int CBlk013440::CascadeStep(int group) {
  for (const CCascadeStep& step : kCascade) {
    if (step.group != group) continue;
    const CNum2 first = step.firstSign < 0 ? CNum2(-Field(step.first)) : CNum2(Field(step.first));
    CNum2 result = step.secondSign < 0 ? first - Field(step.second) : first + Field(step.second);
    // Field has no entry for id 0, so a step without a third term must not look it up.
    if (step.third != 0) result = result + Field(step.third);
    Field(step.result) = result;
    return step.next;
  }
  return 0;
}
