/*
 * Fills nineteen equity rows from the chart of accounts and adds them up in three levels: group
 * sums, restricted and free totals, and total equity. Binding in the constructor ties every member
 * to a field id, and the id helpers let one loop serve all rows. Calculate is the centre: it
 * refills rows through FillRow when their account changes, or all of them on the call (0, 0), and
 * then rewrites the sums from amount_ on each call. The proposals to the ledger read the same
 * account_ and amount_ arrays as they stand.
 */
#include "closing/appendices/equity/blk035.h"

#include <cstdlib>

#include "closing/checks/appendixchecks.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNCREATE(CBlk035, CBlkData2)

const std::array<int, kBlk035Rows> CBlk035::kAccountIds = {1000, 1050, 1100, 1180, 1210, 1240, 1280, 1310, 1340, 1380,
                                                           1410, 1440, 1480, 1510, 1540, 1580, 1610, 1650, 1680};

namespace {

// Name and amount ids of a row follow from its account id, except on the three share-capital rows, where the
// number of shares and the quota value stand between them.
int NameId(int accountId) { return accountId + 10; }
// Row 1100 has its name at 1110, shares at 1120, quota value at 1130 and so its amount at 1140;
// row 1180 has its name at 1190 and its amount at 1200.
int AmountId(int accountId) { return accountId < 1180 ? accountId + 40 : accountId + 20; }
// The calculation group of an account field: its row's amount id, but the third rows of three groups take the
// group of the group's first amount.
int AccountGroup(int accountId) {
  // By the default rule 1240 would give 1260; here it gives 1200, the amount id of row 1180.
  switch (accountId) {
    case 1240: return 1200;
    case 1310: return 1300;
    case 1540: return 1500;
    default: return AmountId(accountId);
  }
}

// Both lists are indexed by row number, so they hold for rows 0 to 2 only.
constexpr int kShareIds[] = {1020, 1070, 1120};
constexpr int kQuotaIds[] = {1030, 1080, 1130};

}  // namespace

CBlk035::CBlk035() {
  SetFormType(kBlk035Type);
  for (int row = 0; row < kBlk035Rows; ++row) {
    const int id = kAccountIds[size_t(row)];
    account_[size_t(row)].Bind(this, id, AccountGroup(id), kBlkLong, 9999);
    name_[size_t(row)].Bind(this, NameId(id), 0, kBlkText, 50);
    amount_[size_t(row)].Bind(this, AmountId(id), 0, kBlkNum2, 99999999);
  }
  for (size_t i = 0; i < 3; ++i) {
    shares_[i].Bind(this, kShareIds[i], 0, kBlkNum0, 99999999);
    quota_[i].Bind(this, kQuotaIds[i], 0, kBlkNum2, 99999999);
  }
  sharesSum_.Bind(this, 1150, 0, kBlkNum0, 99999999);
  quotaSum_.Bind(this, 1160, 0, kBlkNum2, 99999999);
  // The three totals add several groups together and therefore get a maximum one digit longer than
  // the group sums.
  const struct {
    CBlkNum2E* field;
    int id;
    int maximum;
  } sums[] = {{&shareCapitalSum_, kShareCapitalSum, 99999999}, {&reserveFundSum_, kReserveFundSum, 99999999},
              {&revaluationSum_, kRevaluationSum, 99999999},   {&otherRestrictedSum_, kOtherRestrictedSum, 99999999},
              {&freeFundsSum_, kFreeFundsSum, 99999999},       {&retainedSum_, kRetainedSum, 99999999},
              {&resultSum_, kResultSum, 99999999},             {&restrictedTotal_, kRestrictedTotal, 999999999},
              {&freeTotal_, kFreeTotal, 999999999},            {&equityTotal_, kEquityTotal, 999999999}};
  for (const auto& sum : sums) sum.field->Bind(this, sum.id, 0, kBlkNum2, sum.maximum);
}

void CBlk035::OnFieldFocus(int fieldId) {
  for (int row = 0; row < kBlk035Rows; ++row) {
    const int id = kAccountIds[size_t(row)];
    const bool shareRow = row < 3;
    // The shareRow test must come before the two lookups, which have no entry from row 3 on.
    const bool inRow = fieldId == id || fieldId == NameId(id) || fieldId == AmountId(id) ||
                       (shareRow && (fieldId == kShareIds[row] || fieldId == kQuotaIds[row]));
    if (inRow && account_[size_t(row)].GetValue() != 0)
      GetAppendixServices().ShowAccountInTracker(account_[size_t(row)].GetValue());
  }
}

void CBlk035::FillEquityAccountRow(int accountFieldId, int32_t account, CBlkString& name, CNum& amount) {
  FillAccountRow(account, name, amount);
  // Must be noted before CheckAccountField runs: an empty name after the first fill is the sign
  // that the chart lacked the account.
  const bool unknown = name.GetString().IsEmpty();
  CheckAccountField(accountFieldId);
  if (!unknown) return;
  // The parameter still holds the old number, so the one now in the field is read back as text. If
  // it can't be read, the row stays as the first fill left it.
  char text[11] = {};
  if (!GetFieldText(accountFieldId, nullptr, nullptr, text, sizeof text, nullptr)) return;
  FillAccountRow(std::atoi(text), name, amount);
}

void CBlk035::FillRow(int row) {
  FillEquityAccountRow(kAccountIds[size_t(row)], account_[size_t(row)].GetValue(), name_[size_t(row)],
                       amount_[size_t(row)]);
}

void CBlk035::Calculate(int group, int fieldId) {
  // An edited amount matches neither condition, so it is summed below without being overwritten
  // from the chart.
  for (int row = 0; row < kBlk035Rows; ++row)
    if ((group == 0 && fieldId == 0) || fieldId == kAccountIds[size_t(row)]) FillRow(row);
  const auto& a = amount_;
  shareCapitalSum_ = a[0] + a[1] + a[2];
  reserveFundSum_ = a[3] + a[4] + a[5];
  revaluationSum_ = a[6] + a[7] + a[8];
  otherRestrictedSum_ = a[9] + a[10] + a[11];
  // Reads the four group sums just assigned, so it has to follow them; equityTotal_ in turn needs
  // both totals.
  restrictedTotal_ = shareCapitalSum_ + reserveFundSum_ + revaluationSum_ + otherRestrictedSum_;
  freeFundsSum_ = a[12] + a[13] + a[14];
  retainedSum_ = a[15] + a[16];
  resultSum_ = a[17] + a[18];
  freeTotal_ = retainedSum_ + freeFundsSum_ + resultSum_;
  equityTotal_ = freeTotal_ + restrictedTotal_;
}

int CBlk035::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  int count = 0;
  for (int row = 0; row < kBlk035Rows; ++row)
    count += BlkDiffAgainstLedger(lines, account_[size_t(row)].GetValue(), amount_[size_t(row)]);
  return count;
}

void CBlk035::AddLinkedAccounts(CCheckList& findings) { CheckAppendixAgainstLedger(findings, this); }

// The call (0, 0) after the base class's clearing fills the rows again and rewrites the sums, so
// no sum is left over from the old amounts.
void CBlk035::ClearValues() {
  CBlkData2::ClearValues();
  Calculate(0, 0);
}
