/*
 * Reconciles an account's ledger balance with a sub-ledger balance plus a column of invoice
 * amounts. Typed amounts reach Calculate, which renews the sum and then the difference, while a
 * change of header account first fetches a new balance. The two derived classes share this and
 * supply their own field tables and their own way of emptying the invoice column.
 */
#include "closing/appendices/fixedrows/ledgerforms.h"

#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNAMIC(CLedgerReconciliation, CFixedRowForm)
IMPLEMENT_DYNCREATE(CBlk042, CLedgerReconciliation)
IMPLEMENT_DYNCREATE(CBlk013422, CLedgerReconciliation)

namespace {

using Form = CLedgerReconciliation;

// The two forms differ in the invoice number only: any text in 042, a whole number in 043.
constexpr CFixedColumn kBlk042Fields[] = {
    {Form::kLedger, 1, kBlkNum2, kFixedRowMaximum},     {Form::kSubLedger, 1, kBlkNum2, kFixedRowMaximum},
    {Form::kTicked, kLedgerRows, kBlkCheck, 0},         {Form::kInvoice, kLedgerRows, kBlkText, 99999999},
    {Form::kAmount, kLedgerRows, kBlkNum2, kFixedRowMaximum}, {Form::kSum, 1, kBlkNum2, kFixedRowMaximum},
    {Form::kDifference, 1, kBlkNum2, kFixedRowMaximum}, {Form::kCorrection, 1, kBlkText, 50},
};
constexpr CFixedColumn kBlk043Fields[] = {
    {Form::kLedger, 1, kBlkNum2, kFixedRowMaximum},     {Form::kSubLedger, 1, kBlkNum2, kFixedRowMaximum},
    {Form::kTicked, kLedgerRows, kBlkCheck, 0},         {Form::kInvoice, kLedgerRows, kBlkLong, kFixedRowMaximum},
    {Form::kAmount, kLedgerRows, kBlkNum2, kFixedRowMaximum}, {Form::kSum, 1, kBlkNum2, kFixedRowMaximum},
    {Form::kDifference, 1, kBlkNum2, kFixedRowMaximum}, {Form::kCorrection, 1, kBlkText, 50},
};

}  // namespace

void CLedgerReconciliation::TakeLedgerBalance() {
  CheckAccountField(kFieldAccount);
  Amount(kLedger) = GetAccountBalance(GetHeaderAccountNumber());
}

// Each step switches on the next: a new balance forces the sum, and a new sum forces the
// difference. With a ledger balance of 1000, a sub-ledger balance of 900 and invoices of 60 and
// 30, the sum is 900 + 90 = 990 and the difference 10. A change of the ledger field alone redoes
// only the difference.
void CLedgerReconciliation::Calculate(int group, int fieldId) {
  bool sum = fieldId == kSubLedger || RowIn(fieldId, {kAmount}, kLedgerRows) >= 0;
  bool difference = fieldId == kLedger;
  if (fieldId == kFieldAccount || IsFullRecalculation(group, fieldId)) {
    TakeLedgerBalance();
    sum = true;
  }
  if (sum) {
    BlkSumColumn(Amount(kSum), Amounts(kAmount));
    Amount(kSum) = Amount(kSum) + Amount(kSubLedger);
    difference = true;
  }
  if (difference) Amount(kDifference) = Amount(kLedger) - Amount(kSum);
}

void CLedgerReconciliation::SumColumns() { Calculate(-1, kSubLedger); }

// The ledger balance is fetched anew rather than emptied. Calculate has to come last, or the sum
// and difference would still show the old rows.
void CLedgerReconciliation::ClearValues() {
  CFixedRowForm::ClearValues();
  TakeLedgerBalance();
  Amount(kSubLedger).SetNull();
  for (CBlkBoolF& ticked : Checks(kTicked)) ticked = 0;
  EmptyInvoiceNumbers();
  for (CBlkNum2E& amount : Amounts(kAmount)) amount.SetNull();
  Texts(kCorrection).front().Empty();
  Calculate(-1, kSubLedger);
}

CBlk042::CBlk042() : CLedgerReconciliation(kBlk042Type, kBlk042Fields) {}

void CBlk042::EmptyInvoiceNumbers() {
  for (CBlkString& number : Texts(kInvoice)) number.Empty();
}

// The group spans ids 900 to 1120 + 14 - 1 = 1133, which takes in the three row columns: tick,
// invoice and amount.
CBlk013422::CBlk013422() : CLedgerReconciliation(kBlk043Type, kBlk043Fields, {kTicked, kAmount + kLedgerRows - 1, 3}) {}

void CBlk013422::EmptyInvoiceNumbers() {
  for (CBlkLongE& number : Longs(kInvoice)) number.SetNull();
}
