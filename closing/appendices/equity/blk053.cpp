/*
 * Runs two separate calculations in one form: a movement table of five equity columns with totals,
 * and a member list where contributions are turned into percentages. Calculate sends a field to
 * the half it belongs to. An account field, or the call (0, 0), first fetches opening values from
 * last year's balances and then sums the table; a changed amount just sums it; a contribution goes
 * to ShareOut. The table is driven by id lists, with Amount mapping an id to its place in
 * amounts_.
 */
#include "closing/appendices/equity/blk053.h"

#include <cmath>

#include "closing/appendices/equity/fieldsums.h"
#include "closing/checks/appendixchecks.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNCREATE(CBlk053, CBlkData2)

namespace {

// Account and opening value of a column share an index in these two lists: account 1020 opens in
// field 1080.
constexpr int kAccountIds[] = {1000, 1010, 1020, 1030, 1040};
constexpr int kOpeningIds[] = {1060, 1070, 1080, 1090, 1100};
constexpr int kFirstAmount = 1060;
// Every amount of the movement table, the dividend row's closed first three among them.
constexpr int kTableIds[] = {1060, 1070, 1080, 1090, 1100, 1110, 1120, 1125, 1130, 1140, 1145, 1150, 1160, 1170,
                             1180, 1190, 1195, 1200, 1210, 1215, 1220, 1230, 1235, 1240, 1250, 1255, 1260, 1265,
                             1270, 1280, 1290, 1300, 1310, 1320, 1330, 1340};
// The changes that the table sums after: openings, contribution changes, disposition, dividend, result.
constexpr int kChangeIds[] = {1060, 1070, 1080, 1090, 1100, 1120, 1125, 1130, 1140, 1145, 1160, 1170, 1180,
                              1190, 1195, 1230, 1235, 1250, 1255, 1260, 1265, 1270};
// Emptied by the new year: the opening, contribution, disposition, dividend and result rows with their totals.
constexpr int kClearedIds[] = {1060, 1070, 1080, 1090, 1100, 1110, 1120, 1125, 1130, 1140, 1145, 1150, 1160,
                               1170, 1180, 1190, 1195, 1200, 1230, 1235, 1240, 1250, 1255, 1260, 1265, 1270, 1280};

// The order matters for the last entry, which adds the five column sums 1290 to 1330 and would
// otherwise read their old values. The entries between are the row totals.
constexpr CFieldSum kTableSums[] = {
    {1290, {1060, 1120, 1160, 1250}},       {1300, {1070, 1125, 1170, 1255}},
    {1310, {1080, 1130, 1180, 1260}},       {1320, {1090, 1140, 1190, 1230, 1265}},
    {1330, {1100, 1145, 1195, 1235, 1270}}, {1110, {1060, 1070, 1080, 1090, 1100}},
    {1150, {1120, 1125, 1130, 1140, 1145}}, {1200, {1160, 1170, 1180, 1190, 1195}},
    {1240, {1230, 1235}},                   {1280, {1250, 1255, 1260, 1265, 1270}},
    {1340, {1290, 1300, 1310, 1320, 1330}},
};

template <size_t N>
bool IsOneOf(int id, const int (&ids)[N]) {
  for (const int candidate : ids)
    if (candidate == id) return true;
  return false;
}

}  // namespace

CBlk053::CBlk053() {
  SetFormType(kBlk053Type);
  for (size_t i = 0; i < accounts_.size(); ++i) accounts_[i].Bind(this, kAccountIds[i], 0, kBlkLong, 9999);
  // An amount gets its field through this list alone, so an id used in kTableSums or kClearedIds
  // must be in kTableIds too.
  for (const int id : kTableIds) Amount(id).Bind(this, id, 0, kBlkNum2, 99999999);
  for (int i = 0; i < kBlk053Members; ++i) {
    names_[size_t(i)].Bind(this, kMemberName + i, 0, kBlkText, 99999999);
    contributions_[size_t(i)].Bind(this, kContribution + i, 0, kBlkNum2, 99999999);
    shares_[size_t(i)].Bind(this, kShare + i, 0, kBlkNum2, 99999999);
  }
  contributionTotal_.Bind(this, kContributionTotal, 0, kBlkNum2, 99999999);
  shareTotal_.Bind(this, kShareTotal, 0, kBlkNum2, 99999999);
  // The dividend row's first three amounts are bound and stored but closed.
  for (const int closed : {1210, 1215, 1220}) EnableField(closed, false);
}

// Id 1125 gives index 13 and 1340 gives 56, the last. The index is not checked, so callers must
// stay within 1060 to 1340.
CBlkNum2E& CBlk053::Amount(int id) { return amounts_[size_t((id - kFirstAmount) / 5)]; }

const int32_t* CBlk053::GetRowTables() {
  // The rows span ids 1350 to 1409, with three columns: name, contribution and share.
  static const int32_t tables[] = {kMemberName, kShare + kBlk053Members - 1, 3, kContribution, 0, 0, 0, 0, 0, 0, 0, 0};
  return tables;
}

void CBlk053::OnFieldFocus(int fieldId) {
  for (size_t i = 0; i < accounts_.size(); ++i)
    if (fieldId == kAccountIds[i]) GetAppendixServices().ShowAccountInTracker(accounts_[i].GetValue());
}

void CBlk053::TakeOpeningValue(int column) {
  // The check runs first, so the balance is looked up for the account as it stands afterwards.
  CheckAccountField(kAccountIds[column]);
  Amount(kOpeningIds[column]) = GetAccountBalancePrevYear(accounts_[size_t(column)].GetValue());
}

void CBlk053::Calculate(int group, int fieldId) {
  bool sum = false;
  for (int column = 0; column < 5; ++column)
    if ((group == 0 && fieldId == 0) || fieldId == kAccountIds[column]) {
      TakeOpeningValue(column);
      sum = true;
    }
  if (sum || IsOneOf(fieldId, kChangeIds)) SumTable();
  // The call (0, 0) never gets here, so filling the form leaves the stored shares as they are.
  if (fieldId >= kContribution && fieldId < kContribution + kBlk053Members) ShareOut();
}

void CBlk053::SumTable() {
  ApplyFieldSums(kTableSums, [this](int id) -> CBlkNum2E& { return Amount(id); });
}

// One changed contribution moves the total and with it the others' percentages, so the whole
// column is worked out again.
void CBlk053::ShareOut() {
  BlkSumColumn(contributionTotal_, contributions_);
  const double total = contributionTotal_.ToDouble();
  for (size_t i = 0; i < contributions_.size(); ++i) {
    // Shares of a total of 0 are left empty: the division has no answer.
    if (contributions_[i].IsNull() || total == 0) {
      shares_[i].SetNull();
      continue;
    }
    CNum2 share;
    share = contributions_[i].ToDouble() / total * 100;  // rounded half away from zero to two decimals
    shares_[i] = share;
  }
  // Adds the rounded shares, so the total can miss 100: three equal contributions give 33.33 each
  // and 99.99 together.
  BlkSumColumn(shareTotal_, shares_);
}

void CBlk053::ClearValues() {
  CBlkData2::ClearValues();
  // Emptying must precede Calculate, which fetches the opening values again and sums the table.
  // The column sums 1290 to 1340 are not in the list because SumTable overwrites them.
  for (const int id : kClearedIds) Amount(id).SetNull();
  Calculate(0, 0);
}

void CBlk053::AddLinkedAccounts(CCheckList& findings) { CheckAppendixAgainstLedger(findings, this); }
