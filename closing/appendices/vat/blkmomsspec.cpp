/*
 * Works out the VAT owed or reclaimable from two period columns and a block of corrections, then
 * proposes the entry that brings the header's account to that figure. A recalculation settles the
 * quarterly box before it runs the tables of sums, because the box decides whether the left column
 * counts. The tables name fields by id, and a lookup turns each id into the stored amount. The
 * proposal reads the grand total as last calculated and does not refresh it.
 */
#include "closing/appendices/vat/blkmomsspec.h"

#include <algorithm>

#include "closing/appendices/vat/boxsums.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/checks/appendixchecks.h"
#include "closing/forms/engine/formdocumentlink.h"
#include "closing/forms/kit/appendixheader.h"
#include "closing/forms/kit/kontobelopp.h"
#include "framework/dialogs/pmessagebox.h"

IMPLEMENT_DYNCREATE(CBlkMomsSpec, CBlkData2)

namespace spec_columns {

constexpr int kSpecMaximum = 999999999;
constexpr int kContinue = 1;

// Order within the table matters: 1120 is built from 1100 and 1210, so both must come first. With
// 1100 at 300, 1210 at 50 and 1230 at 20, 1120 becomes 330.
constexpr CBoxSum kRightSums[] = {
    {1100, {1040, 1060, 1080}, 0}, {1210, {1150, 1170, 1190}, 0}, {1120, {1100, 1210}, 1230},
};
constexpr CBoxSum kLeftSums[] = {
    {1090, {1030, 1050, 1070}, 0}, {1200, {1140, 1160, 1180}, 0}, {1110, {1090, 1200}, 1220},
};
// Runs after both columns, since 1130 adds their results 1110 and 1120; an emptied 1110 counts as
// 0. With 1130 at 500, 1270 at 40, 1500 at 10 and 1550 at 20, 1280 and 1290 become 30 and 1300
// becomes 530.
constexpr CBoxSum kTotalSums[] = {
    {1130, {1110, 1120}, 0},       {1270, {1240, 1250, 1260}, 0}, {1500, {1350, 1400, 1450}, 0},
    {1280, {1270, 1500}, 1550},    {1290, {1280}, 0},             {1300, {1130, 1290}, 0},
};

template <size_t N>
int IndexOf(const int (&ids)[N], int id) {
  const auto* at = std::find(std::begin(ids), std::end(ids), id);
  return at == std::end(ids) ? -1 : int(at - std::begin(ids));
}

}  // namespace spec_columns

using namespace spec_columns;  // NOLINT: the file's own tables

CBlkMomsSpec::CBlkMomsSpec() {
  SetFormType(kBlkMomsSpecType);
  for (size_t i = 0; i < computed_.size(); ++i) {
    computed_[i].Bind(this, kComputedIds[i], 0, kBlkNum0, kSpecMaximum);
    EnableField(kComputedIds[i], false);
  }
  quarterly_.Bind(this, kQuarterly, 0, kBlkCheck, 1);
  leftPeriod_.Bind(this, kLeftPeriod, 0, kBlkText, 50);
  for (size_t i = 0; i < left_.size(); ++i) left_[i].Bind(this, kLeftIds[i], 0, kBlkNum0, kSpecMaximum);
  rightPeriod_.Bind(this, kRightPeriod, 0, kBlkText, 50);
  for (size_t i = 0; i < right_.size(); ++i) right_[i].Bind(this, kRightIds[i], 0, kBlkNum0, kSpecMaximum);
  for (size_t i = 0; i < corrections_.size(); ++i)
    corrections_[i].Bind(this, kCorrectionIds[i], 0, kBlkNum0, kSpecMaximum);
  for (int row = 0; row < kPaymentRows; ++row) {
    Payment& payment = payments_[size_t(row)];
    payment.period.Bind(this, kPaymentPeriod + 50 * row, 0, kBlkText, 50);
    payment.date.Bind(this, kPaymentDate + 50 * row, 0, kBlkDate, 99999999);
    payment.amount.Bind(this, kPaymentAmount + 50 * row, 0, kBlkNum0, kSpecMaximum);
    payment.comment.Bind(this, kPaymentComment + 50 * row, 0, kBlkText, 200);
  }
}

// The id must stand in one of the four id tables, so an id added to a sum has to be listed in one
// of them too.
CBlkNum0E& CBlkMomsSpec::Value(int id) {
  if (const int i = IndexOf(kComputedIds, id); i >= 0) return computed_[size_t(i)];
  if (const int i = IndexOf(kLeftIds, id); i >= 0) return left_[size_t(i)];
  if (const int i = IndexOf(kRightIds, id); i >= 0) return right_[size_t(i)];
  return corrections_[size_t(IndexOf(kCorrectionIds, id))];
}

void CBlkMomsSpec::ApplyQuarterlyMode() {
  const bool quarterly = quarterly_.GetValue() != 0;
  EnableField(kLeftPeriod, !quarterly);
  for (const int id : kLeftIds) EnableField(id, !quarterly);
  if (quarterly) {
    leftPeriod_.AssignText("");
    for (auto& amount : left_) amount.SetNull();
  }
  if (IFormDocument* document = GetDocument()) document->UpdateAllViews();
}

void CBlkMomsSpec::AskBeforeQuarterly() {
  if (PMessageBoxQuestion("Inmatade värden i vänstra periodkolumnen kommer att tömmas", "&Fortsätt;&Avbryt", 2, 2) ==
      kContinue) {
    ApplyQuarterlyMode();
    return;
  }
  // Refusal leaves the left amounts untouched, and the sums that follow in Calculate count them
  // because the box is clear again.
  quarterly_ = 0;  // redrawn, not calculated again
}

void CBlkMomsSpec::Calculate(int group, int fieldId) {
  const bool full = group == 0 && fieldId == 0;
  if (fieldId == kQuarterly) {
    if (quarterly_.GetValue() != 0)
      AskBeforeQuarterly();
    else
      ApplyQuarterlyMode();
  }
  if (fieldId == kFieldAccount || full) {
    UnlinkAccounts(-1);
    CheckAccountField(kFieldAccount);
  }
  // A full calculation carries out the box's state without asking, which brings the left column's
  // locks back in step after ClearValues.
  if (full) ApplyQuarterlyMode();
  const auto field = [this](int id) -> CBlkNum0E& { return Value(id); };
  if (quarterly_.GetValue() != 0)
    for (const CBoxSum& sum : kLeftSums) Value(sum.target).SetNull();
  else
    ApplyBoxSums(kLeftSums, field);
  ApplyBoxSums(kRightSums, field);
  ApplyBoxSums(kTotalSums, field);
}

int CBlkMomsSpec::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  const int32_t account = GetHeaderAccountNumber();
  if (account == 0 || !GetKontoHanterare().AccountExists(account)) return 0;
  // The balance aimed at is the grand total with its sign turned. With a total of 500 and a
  // balance of -300, the target is -500 and the difference -200, which gives one credit line.
  CNum2 target;
  CNum::Subtract(CNum2(), Value(kGrandTotal), target);
  CNum2 difference;
  CNum::Subtract(target, GetKontoHanterare().GetBalance(account), difference);
  CNum0 whole;
  // Only the test is rounded: a difference that rounds to 0 gives no line, while a proposed line
  // carries the unrounded amount.
  whole.AssignRounded(difference, false, 0);
  if (whole == CNum0()) return 0;
  CKontoBelopp line;
  line.account = CInt(int(account));
  line.amount = difference;
  line.side = difference > CNum2() ? kSideDebit : kSideCredit;
  lines.push_back(line);
  return 1;
}

void CBlkMomsSpec::AddLinkedAccounts(CCheckList& findings) {
  CheckAppendixAccountAndLedger(findings, this, GetHeaderAccountNumber(), kFieldAccount);
}

void CBlkMomsSpec::ClearValues() {
  CBlkData2::ClearValues();
  for (auto& amount : left_) amount.SetNull();
  for (auto& amount : right_) amount.SetNull();
  for (auto& amount : corrections_) amount.SetNull();
  quarterly_ = 0;
  leftPeriod_.Empty();
  rightPeriod_.Empty();
  for (Payment& payment : payments_) {
    payment.period.Empty();
    payment.date.Clear();
    payment.amount.SetNull();
    payment.comment.Empty();
  }
}
