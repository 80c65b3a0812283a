/*
 * Keeps a five-column movement table and, below it, nine summary accounts with balances for two
 * years. Changing a column's account fetches a new opening value and also passes the account on to
 * its summary row, which links the two halves. Calculate refreshes the summary on each call, but
 * the year-end values only after an account, opening value or movement has changed. The table's
 * amounts share one array, and Amount turns a field id into its index.
 */
#include "closing/appendices/equity/blk051.h"

#include "closing/appendices/equity/fieldsums.h"
#include "closing/forms/kit/appendixservices.h"

IMPLEMENT_DYNCREATE(CBlk051, CBlkData2)

namespace {

constexpr int kColumnAccountIds[] = {1000, 1010, 1020, 1030, 1040};
// The summary row each column account is copied into.
constexpr int kColumnSummaryRow[] = {0, 1, 2, 3, 4};
// Each row takes three ids: account, balance and last year's balance. The step of 30 is broken
// between 1470 and 1530, where the restricted totals 1510 and 1520 stand.
constexpr int kSummaryAccountIds[] = {1380, 1410, 1440, 1470, 1530, 1560, 1590, 1620, 1650};

// The year-end value of each column: its opening value and the movements of its column.
constexpr CFieldSum kYearEndSums[] = {
    {1330, {1050, 1100, 1110, 1130, 1150}},
    {1340, {1060, 1140, 1160, 1280}},
    {1350, {1070, 1170, 1200, 1220, 1290}},
    {1360, {1080, 1180, 1240, 1300}},
    {1370, {1090, 1190, 1210, 1230, 1250, 1260, 1270, 1310, 1320}},
};

}  // namespace

CBlk051::CBlk051() {
  SetFormType(kBlk051Type);
  for (size_t i = 0; i < columnAccounts_.size(); ++i)
    columnAccounts_[i].Bind(this, kColumnAccountIds[i], 0, kBlkLong, 9999);
  // The 33 fields run without a gap from 1050 to 1370, so the issue percent at 1120 (index 7) and
  // the five year-end values are bound here too.
  for (size_t i = 0; i < amounts_.size(); ++i)
    amounts_[i].Bind(this, kFirstMovement + 10 * int(i), 0, kBlkNum2, 99999999);
  for (size_t i = 0; i < summaryAccounts_.size(); ++i) {
    summaryAccounts_[i].Bind(this, kSummaryAccountIds[i], 0, kBlkLong, 9999);
    summaryBalances_[i].Bind(this, kSummaryAccountIds[i] + 10, 0, kBlkNum2, 99999999);
    summaryPrevious_[i].Bind(this, kSummaryAccountIds[i] + 20, 0, kBlkNum2, 99999999);
  }
  restricted_.Bind(this, 1510, 0, kBlkNum2, 99999999);
  restrictedPrevious_.Bind(this, 1520, 0, kBlkNum2, 99999999);
  free_.Bind(this, 1690, 0, kBlkNum2, 99999999);
  freePrevious_.Bind(this, 1700, 0, kBlkNum2, 99999999);
  total_.Bind(this, 1720, 0, kBlkNum2, 99999999);
  totalPrevious_.Bind(this, 1730, 0, kBlkNum2, 99999999);
}

void CBlk051::OnFieldFocus(int fieldId) {
  for (size_t i = 0; i < columnAccounts_.size(); ++i)
    if (fieldId == kColumnAccountIds[i]) GetAppendixServices().ShowAccountInTracker(columnAccounts_[i].GetValue());
  // The year's result (the last summary row) is shown nowhere.
  for (size_t i = 0; i + 1 < summaryAccounts_.size(); ++i)
    if (fieldId == kSummaryAccountIds[i]) GetAppendixServices().ShowAccountInTracker(summaryAccounts_[i].GetValue());
}

void CBlk051::TakeOpeningValue(int column) {
  CheckAccountField(kColumnAccountIds[column]);
  // The first five amounts are the opening values, so the column number is also the index: column
  // 3 writes field 1080. The account is read after the check, as the field then stands.
  amounts_[size_t(column)] = GetAccountBalancePrevYear(columnAccounts_[size_t(column)].GetValue());
}

void CBlk051::Calculate(int group, int fieldId) {
  bool sumYearEnd = false;
  if (group == 0 && fieldId == 0) {
    for (int column = 0; column < 5; ++column) TakeOpeningValue(column);
    sumYearEnd = true;
  }
  for (int column = 0; column < 5; ++column) {
    if (fieldId != kColumnAccountIds[column]) continue;
    TakeOpeningValue(column);
    // Done for an edited account only; the call (0, 0) leaves the summary accounts as they are. It
    // has to precede SumSummary, which looks up balances by these numbers.
    summaryAccounts_[size_t(kColumnSummaryRow[column])].SetValue(columnAccounts_[size_t(column)].GetValue());
    sumYearEnd = true;
  }
  // The issue percent lies inside the id range but is a term in no year-end sum.
  const bool movement = fieldId >= kFirstMovement && fieldId <= kLastMovement && fieldId != kIssuePercent;
  SumSummary();
  if (sumYearEnd || movement) SumYearEnd();
}

void CBlk051::SumSummary() {
  for (size_t i = 0; i < summaryAccounts_.size(); ++i) {
    // Balances are fetched anew on each call, so a value typed over one of them does not last.
    CheckAccountField(kSummaryAccountIds[i]);
    const int32_t account = summaryAccounts_[i].GetValue();
    summaryBalances_[i] = GetAccountBalance(account);
    summaryPrevious_[i] = GetAccountBalancePrevYear(account);
  }
  const auto& now = summaryBalances_;
  const auto& before = summaryPrevious_;
  // Rows 0 to 3 are restricted and 4 to 8 free; the fifth column's account is copied to row 4 and
  // so counts as free.
  restricted_ = now[0] + now[1] + now[2] + now[3];
  restrictedPrevious_ = before[0] + before[1] + before[2] + before[3];
  free_ = now[4] + now[5] + now[6] + now[7] + now[8];
  freePrevious_ = before[4] + before[5] + before[6] + before[7] + before[8];
  total_ = restricted_ + free_;
  totalPrevious_ = restrictedPrevious_ + freePrevious_;
}

void CBlk051::SumYearEnd() {
  ApplyFieldSums(kYearEndSums, [this](int id) -> CBlkNum2E& { return Amount(id); });
}

void CBlk051::ClearValues() {
  CBlkData2::ClearValues();
  Calculate(0, 0);
}
