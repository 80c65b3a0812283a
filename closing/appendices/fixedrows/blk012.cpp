/*
 * Keeps the three VAT amounts of each doubtful receivable in step and proposes the write-down as a
 * pair of ledger lines. An edited amount reaches Calculate, which derives the rest of the row from
 * it and then sums the columns. ProposeClosingTransactions compares the resulting write-down sum
 * with the ledger, so the sums must be current before it runs. The two accounts are fields of the
 * form itself, checked when edited, on a full recalculation and again in AddLinkedAccounts.
 */
#include "closing/appendices/fixedrows/blk012.h"

#include <cmath>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/checks/appendixchecks.h"
#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNCREATE(CBlk012, CFixedRowForm)

namespace {

constexpr CFixedColumn kBlk012Fields[] = {
    {CBlk012::kBalanceAccount, 1, kBlkLong, 9999},
    {CBlk012::kCostAccount, 1, kBlkLong, 9999},
    {CBlk012::kCustomer, kBlk012Rows, kBlkText, 50},
    {CBlk012::kInvoice, kBlk012Rows, kBlkText, 20},
    {CBlk012::kInvoiceDate, kBlk012Rows, kBlkDate, 0},
    {CBlk012::kKept1, kBlk012Rows, kBlkNum2, kFixedRowMaximum},
    {CBlk012::kKept2, kBlk012Rows, kBlkNum2, kFixedRowMaximum},
    {CBlk012::kVat, kBlk012Rows, kBlkNum2, kFixedRowMaximum},
    {CBlk012::kBefore, kBlk012Rows, kBlkNum2, kFixedRowMaximum},
    {CBlk012::kWrittenDown, kBlk012Rows, kBlkNum2, kFixedRowMaximum},
    {CBlk012::kWithVat, kBlk012Rows, kBlkNum2, kFixedRowMaximum},
    {CBlk012::kKeptSum1, 1, kBlkNum2, kFixedRowMaximum},
    {CBlk012::kKeptSum2, 1, kBlkNum2, kFixedRowMaximum},
    {CBlk012::kVatSum, 1, kBlkNum2, kFixedRowMaximum},
    {CBlk012::kWithVatSum, 1, kBlkNum2, kFixedRowMaximum},
    {CBlk012::kBeforeSum, 1, kBlkNum2, kFixedRowMaximum},
    {CBlk012::kWrittenDownSum, 1, kBlkNum2, kFixedRowMaximum},
};

// The amount times the factor in hundredths, rounded half away from zero to two decimals.
CNum2 Scaled(const CNum& amount, int hundredths) {
  CNum2 out;
  // The raw value must already be in hundredths, as the result is stored with two decimals. Raw
  // 10001 (100.01) times 125 gives 12501.25, kept as 12501; times 80 that gives 10000.8, which
  // rounds back to 10001.
  out.SetRaw(int64_t(std::llround((long double)amount.GetRaw() * hundredths / 100)), false, 2);
  if (!amount.IsValid()) out.SetInvalid();
  return out;
}

int AddLine(std::vector<CKontoBelopp>& lines, int32_t account, const CNum2& amount, int side) {
  CKontoBelopp line;
  line.account = CInt(int(account));
  line.amount = amount;
  line.side = side;
  lines.push_back(line);
  return 1;
}

}  // namespace

int BlkDiffAgainstLedgerWithCounter(std::vector<CKontoBelopp>& lines, int32_t account, int32_t counter,
                                    const CNum& amount) {
  if (account == 0 || !GetKontoHanterare().AccountExists(account)) return 0;
  // The balance counts against the write-down: 1000 with a balance of -600 leaves 400, credited to
  // the account and debited to the counter account. With -1200 it leaves -200 and the sides change
  // places.
  const CNum2 notBooked = CNum2(amount) + GetKontoHanterare().GetBalance(account);
  if (notBooked == CNum2()) return 0;
  const bool positive = notBooked > CNum2();
  AddLine(lines, account, notBooked, positive ? kSideCredit : kSideDebit);
  AddLine(lines, counter, notBooked, positive ? kSideDebit : kSideCredit);
  return 2;
}

CBlk012::CBlk012() : CFixedRowForm(kBlk012Type, kBlk012Fields, {kCustomer, kWithVat + kBlk012Rows - 1, 7}) {}

void CBlk012::CheckOwnAccount(int fieldId) {
  // An account still at 0 is passed over in a full recalculation; a direct edit in Calculate is
  // checked even when it gives 0.
  if (AccountIn(fieldId) != 0) CheckAccountField(fieldId);
}

void CBlk012::Calculate(int group, int fieldId) {
  if (IsFullRecalculation(group, fieldId)) {
    CheckOwnAccount(kBalanceAccount);
    CheckOwnAccount(kCostAccount);
  }
  if (fieldId == kBalanceAccount || fieldId == kCostAccount) CheckAccountField(fieldId);
  int32_t base = 0;
  // Id 1805 gives base kWrittenDown and row 5. A full recalculation has field id 0, finds no row
  // and leaves the amounts as they are.
  const int row = RowIn(fieldId, {kWrittenDown, kVat, kWithVat}, kBlk012Rows, &base);
  if (row < 0) return;
  CBlkNum2E& writtenDown = Amounts(kWrittenDown)[size_t(row)];
  CBlkNum2E& vat = Amounts(kVat)[size_t(row)];
  CBlkNum2E& withVat = Amounts(kWithVat)[size_t(row)];
  if (base == kWrittenDown) {
    withVat = Scaled(writtenDown, 125);
    // Taken as the difference, not as 25 %, so the three amounts add up after rounding: 0.02 gives
    // 0.03 with VAT and 0.01 in VAT.
    vat = withVat - writtenDown;
  } else if (base == kWithVat) {
    writtenDown = Scaled(withVat, 80);
    vat = withVat - writtenDown;
  } else {
    // A typed VAT amount stands even when it is not 25 %: 1000 with VAT 120 gives 1120.
    withVat = vat + writtenDown;
  }
  SumColumns();
}

void CBlk012::SumColumns() {
  BlkSumColumn(Amount(kBeforeSum), Amounts(kBefore));
  BlkSumColumn(Amount(kWrittenDownSum), Amounts(kWrittenDown));
  BlkSumColumn(Amount(kWithVatSum), Amounts(kWithVat));
  BlkSumColumn(Amount(kVatSum), Amounts(kVat));
}

int CBlk012::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  return BlkDiffAgainstLedgerWithCounter(lines, AccountIn(kBalanceAccount), AccountIn(kCostAccount),
                                         Amount(kWrittenDownSum));
}

void CBlk012::AddLinkedAccounts(CCheckList& findings) {
  const bool balanceExists = CheckAppendixAccountNumber(findings, this, AccountIn(kBalanceAccount), kBalanceAccount);
  // Looked up before the two results are combined, so a missing balance account does not keep the
  // cost account from being checked.
  const bool costExists = CheckAppendixAccountNumber(findings, this, AccountIn(kCostAccount), kCostAccount);
  if (balanceExists && costExists) CheckAppendixAgainstLedger(findings, this);
}

void CBlk012::ClearValues() {
  CFixedRowForm::ClearValues();
  for (CBlkString& text : Texts(kCustomer)) text.Empty();
  for (CBlkString& text : Texts(kInvoice)) text.Empty();
  for (CBlkDate& date : Dates(kInvoiceDate)) date.SetText("");
  for (const int base : {kBefore, kWrittenDown, kVat, kWithVat})
    for (CBlkNum2E& amount : Amounts(base)) amount.SetNull();
  for (const int sum : {kBeforeSum, kWrittenDownSum, kVatSum, kWithVatSum}) Amount(sum).SetNull();
}
