/*
 * Reconciles the ledger of an account with its statement. One class does the work for three forms,
 * and a constant shape gives each its field ids, row signs and place in the parent's listing.
 * Calculate fetches the ledger when the account changes or everything is recalculated, then
 * Reconcile derives the balance and the difference, and a changed balance is reported to the
 * parent. The sub-appendix getters hand the balance and the label to form type 72 only, under the
 * column named in the shape.
 */
#include "closing/appendices/computing/reconciliations.h"

#include "closing/accounts/chart/accountnumbers.h"
#include "closing/accounts/chart/kontohanterare.h"

IMPLEMENT_DYNAMIC(CBankReconciliation, CComputingForm)
IMPLEMENT_DYNCREATE(CBlk013410, CBankReconciliation)
IMPLEMENT_DYNCREATE(CBlk013413, CBankReconciliation)
IMPLEMENT_DYNCREATE(CBlk013416, CBankReconciliation)

namespace {

// PlusGiro withdrawals (-), PlusGiro deposits (+), customer withdrawals (+), customer deposits (-).
constexpr CReconciliationRow kBlk048Rows[] = {
    {1020, 1030, -1}, {1040, 1050, -1}, {1060, 1070, -1}, {1080, 1090, 1}, {1100, 1110, 1}, {1120, 1130, 1},
    {1140, 1150, 1},  {1160, 1170, 1},  {1180, 1190, 1},  {1200, 1210, -1}, {1220, 1230, -1}, {1240, 1250, -1},
};
// Uncashed cheques (-), bank withdrawals (-), bank deposits (+), customer withdrawals (+), customer deposits (-).
constexpr CReconciliationRow kBlk047Rows[] = {
    {1020, 1030, -1}, {1040, 1050, -1}, {1060, 1070, -1}, {1080, 1090, -1}, {1100, 1110, -1},
    {1120, 1130, -1}, {1140, 1150, 1},  {1160, 1170, 1},  {1180, 1190, 1},  {1200, 1210, 1},
    {1220, 1230, 1},  {1240, 1250, 1},  {1260, 1270, -1}, {1280, 1290, -1}, {1300, 1310, -1},
};
// Bank withdrawals (-), bank deposits (+), customer withdrawals (+), customer deposits (-), five rows each.
constexpr CReconciliationRow kBlk046Rows[] = {
    {1020, 1030, -1}, {1040, 1050, -1}, {1060, 1070, -1}, {1071, 1072, -1}, {1073, 1074, -1},
    {1080, 1090, 1},  {1100, 1110, 1},  {1120, 1130, 1},  {1121, 1131, 1},  {1122, 1132, 1},
    {1140, 1150, 1},  {1160, 1170, 1},  {1180, 1190, 1},  {1181, 1191, 1},  {1182, 1192, 1},
    {1200, 1210, -1}, {1220, 1230, -1}, {1240, 1250, -1}, {1241, 1251, -1}, {1242, 1252, -1},
};

constexpr CReconciliationShape kBlk048Shape = {
    kBlk048Type, kBlk048Rows, kReconBalance, kReconDifference, kReconCorrection, 0, false, kBlk048In061};
// The first three rows bind to chequeNumbers_, which holds exactly three; a larger count would
// index past it. The flag after it makes Calculate read the ledger straight from the chart.
constexpr CReconciliationShape kBlk047Shape = {
    kBlk047Type, kBlk047Rows, kBlk047Balance, kBlk047Difference, kBlk047Correction, 3, true, kBlk047In061};
// The last value 0 sends both sub-appendix getters to the base class and keeps a new appendix
// number from being reported. The twenty rows fill texts_ and amounts_ to the end, so another row
// needs larger arrays.
constexpr CReconciliationShape kBlk046Shape = {
    kBlk046Type, kBlk046Rows, kReconBalance, kReconDifference, kReconCorrection, 0, false, 0};

}  // namespace

// The shape is held by reference and must outlive the form, which the constants above do. It is
// read again on each calculation, not just while binding.
CBankReconciliation::CBankReconciliation(const CReconciliationShape& shape) : shape_(shape) {
  SetFormType(shape.type);
  constexpr int32_t kMax = 99999999;
  ledger_.Bind(this, kReconLedger, 0, kBlkNum2, kMax);
  statement_.Bind(this, kReconStatement, 0, kBlkNum2, kMax);
  for (size_t i = 0; i < shape.rows.size(); ++i) {
    const CReconciliationRow& row = shape.rows[i];
    // The row index is shared by texts_, chequeNumbers_ and amounts_, so the text slots of the
    // cheque rows stay unbound.
    if (int(i) < shape.chequeRows)
      chequeNumbers_[i].Bind(this, row.textId, 0, kBlkLong, kMax);
    else
      texts_[i].Bind(this, row.textId, 0, kBlkText, 50);
    amounts_[i].Bind(this, row.amountId, 0, kBlkNum2, kMax);
  }
  balance_.Bind(this, shape.balanceId, 0, kBlkNum2, kMax);
  difference_.Bind(this, shape.differenceId, 0, kBlkNum2, kMax);
  correction_.Bind(this, shape.correctionId, 0, kBlkText, 50);
}

void CBankReconciliation::Calculate(int group, int fieldId) {
  // Copied before Reconcile overwrites the balance; the comparison at the end needs the old
  // figure.
  const CNum2 before = balance_;
  // An edit of any other field keeps the ledger fetched earlier and only redoes the sums.
  if (fieldId == kFieldAccount || IsFullRecalculation(group, fieldId)) {
    CheckAccountField(kFieldAccount);
    const int32_t account = GetHeaderAccountNumber();
    ledger_ = shape_.plainLedgerOnCalculate ? GetKontoHanterare().GetBalance(account) : GetAccountBalance(account);
  }
  Reconcile();
  // The parent hears of a change only when both figures are valid and differ, so an unchanged
  // balance does not set off a recalculation there.
  if (before.IsValid() && balance_.IsValid() && before != balance_) NotifyParentChanged(false);
}

// Starts from the statement and adds or subtracts each row by its sign. In 048, a statement of
// 1000 with a PlusGiro withdrawal of 200 and a customer withdrawal of 50 gives 1000 - 200 + 50 =
// 850; a ledger of 900 then leaves a difference of 50.
void CBankReconciliation::Reconcile() {
  CNum2 balance = statement_;
  for (size_t i = 0; i < shape_.rows.size(); ++i)
    balance = shape_.rows[i].sign > 0 ? balance + amounts_[i] : balance - amounts_[i];
  balance_ = balance;
  difference_ = ledger_ - balance_;
}

CNum2 CBankReconciliation::GetTotal(int32_t /*account*/) { return balance_; }

void CBankReconciliation::GetSubAppendixTotal(int askingType, int column, CNum& amount) {
  if (shape_.listedIn061 == 0) {
    CBlkData2::GetSubAppendixTotal(askingType, column, amount);
    return;
  }
  // Another asking type gets a default amount, but for 061 a column other than the form's own
  // leaves the caller's amount untouched.
  if (askingType != kReconciliationParent061)
    amount = CNum();
  else if (column == shape_.listedIn061)
    amount = balance_;
}

void CBankReconciliation::GetSubAppendixText(int askingType, int column, CString& text) {
  if (shape_.listedIn061 == 0) {
    CBlkData2::GetSubAppendixText(askingType, column, text);
    return;
  }
  if (askingType != kReconciliationParent061)
    text.Empty();
  else if (column == shape_.listedIn061)
    text = ListingLabel();
}

void CBankReconciliation::SetAppendixNumber(const char* text) {
  // The base call comes first because ListingLabel reads the number from the header.
  CBlkData2::SetAppendixNumber(text);
  // 061 shows the new label.
  if (shape_.listedIn061 != 0) NotifyParentChanged(true);
}

void CBankReconciliation::ClearValues() {
  CBlkData2::ClearValues();
  CheckAccountField(kFieldAccount);
  // This fetch is the same for all three shapes; the plain-ledger flag steers Calculate only.
  ledger_ = GetAccountBalance(GetHeaderAccountNumber());
  statement_.SetNull();
  for (CBlkString& text : texts_) text.Empty();
  for (CBlkLongE& number : chequeNumbers_) number.SetNull();
  for (CBlkNum2E& amount : amounts_) amount.SetNull();
  // Runs after the inputs are emptied, so that balance and difference do not keep figures from the
  // old rows.
  Reconcile();
  correction_.Empty();
}

CBlk013410::CBlk013410() : CBankReconciliation(kBlk048Shape) {}

CBlk013413::CBlk013413() : CBankReconciliation(kBlk047Shape) {}

CNum2 CBlk013413::GetTotal(int32_t /*account*/) {
  int32_t account = GetHeaderAccountNumber();
  CKontoHanterare& chart = GetKontoHanterare();
  // A negative chart balance moves the account to its second mapping, if it has one, and an
  // account in 2000-2999 gets the total with its sign turned. With 1930 mapped to 2410 and both
  // ledger and reconciled balance at -500, the total is 500. The chart balance makes the choice,
  // not the reconciled one, and a zero balance keeps the account.
  const int32_t creditMapping = chart.GetBaseAccount(account, 2);
  if (creditMapping != 0 && chart.GetBalance(account) < CNum2()) account = creditMapping;
  return IsAccountInRange(account, 2000, 2999) ? CNum2(-ReconciledBalance()) : ReconciledBalance();
}

CBlk013416::CBlk013416() : CBankReconciliation(kBlk046Shape) {}
