/*
 * Adds up partner rows in two directions: down each amount column to a total and across each row
 * to its closing balance. Calculate does this for the one cell that changed, finding its row and
 * column from the field id. ProposeFromLedger writes its rows and then runs the same Calculate on
 * the cells, so proposed and typed values are summed alike. ClearValues moves the table on a year
 * and sums the columns directly.
 */
#include "closing/appendices/equity/blk052.h"

#include "closing/forms/kit/blkhelpers.h"
#include "closing/statements/kontobuf.h"
#include "framework/values/format.h"

IMPLEMENT_DYNCREATE(CBlk052, CBlkData2)

namespace {

constexpr int kPartners = 4;
constexpr int kFirstPartnerAccount = 2010;
// Calculate pairs these with its totals and columns by index, so the order must be the same in all
// three lists.
constexpr int kAmountColumns[] = {CBlk052::kOpening, CBlk052::kMovements, CBlk052::kFees, CBlk052::kResult};

// Minus the sum of this year's balances on the base accounts, as the ledger holds them: capital is a credit.
CNum2 NegatedBaseBalance(CKontoBuf& accounts, const CString& expression) {
  CNum2 value;
  accounts.EvaluateExpression(expression, value);
  // A ledger balance of -50000 is thus shown as 50000.
  return -value;
}

}  // namespace

CBlk052::CBlk052() {
  SetFormType(kBlk052Type);
  button_.Bind(this, kProposeButton, 0, kBlkNum0, 0);
  for (int i = 0; i < kBlk052Rows; ++i) {
    name_[size_t(i)].Bind(this, kName + i, 0, kBlkText, 99999999);
    opening_[size_t(i)].Bind(this, kOpening + i, 0, kBlkNum2, 99999999);
    movements_[size_t(i)].Bind(this, kMovements + i, 0, kBlkNum2, 99999999);
    fees_[size_t(i)].Bind(this, kFees + i, 0, kBlkNum2, 99999999);
    result_[size_t(i)].Bind(this, kResult + i, 0, kBlkNum2, 99999999);
    closing_[size_t(i)].Bind(this, kClosing + i, 0, kBlkNum2, 99999999);
  }
  openingTotal_.Bind(this, kOpeningTotal, 0, kBlkNum2, 99999999);
  movementsTotal_.Bind(this, kMovementsTotal, 0, kBlkNum2, 99999999);
  feesTotal_.Bind(this, kFeesTotal, 0, kBlkNum2, 99999999);
  resultTotal_.Bind(this, kResultTotal, 0, kBlkNum2, 99999999);
  closingTotal_.Bind(this, kClosingTotal, 0, kBlkNum2, 99999999);
}

int CBlk052::OnButton(int fieldId) {
  if (fieldId != kProposeButton) return 0;
  ProposeFromLedger();
  return 1;
}

const int32_t* CBlk052::GetRowTables() {
  // The rows span ids 1000 to 1519, with six columns: the name and five amounts.
  static const int32_t tables[] = {kName, kClosing + kBlk052Rows - 1, 6, kMovements, 0, 0, 0, 0, 0, 0, 0, 0};
  return tables;
}

void CBlk052::Calculate(int /*group*/, int fieldId) {
  int row = 0;
  int columnBase = 0;
  // Names, totals and closing balances lie outside the four columns and change nothing. Field 1203
  // gives row 3 and base 1200, which updates the movements total, the closing balance of row 3 and
  // the closing total.
  if (!FindColumn(fieldId, &row, &columnBase, kAmountColumns, 4, kBlk052Rows)) return;
  CBlkNum2E* totals[] = {&openingTotal_, &movementsTotal_, &feesTotal_, &resultTotal_};
  Column* columns[] = {&opening_, &movements_, &fees_, &result_};
  for (int c = 0; c < 4; ++c)
    if (kAmountColumns[c] == columnBase) BlkSumColumn(*totals[c], *columns[c]);
  const size_t r = size_t(row);
  closing_[r] = opening_[r] + movements_[r] + fees_[r] + result_[r];
  BlkSumColumn(closingTotal_, closing_);
}

void CBlk052::ProposeFromLedger() {
  CKontoBuf accounts;
  accounts.LoadAccounts();
  int row = 0;
  for (int partner = 0; partner < kPartners; ++partner) {
    const int b = kFirstPartnerAccount + 10 * partner;
    // A partner without the first account is skipped and leaves no blank row: with 2010 and 2030
    // alone, the latter lands in row 1. Rows beyond the last one filled keep their contents.
    if (!accounts.FindAccount(b)) continue;
    const size_t r = size_t(row);
    opening_[r] = NegatedBaseBalance(accounts, Format("B!%d", b));
    // For the first partner this is 2011, 2013, 2017 and 2018; the fees below are 2012 and 2014,
    // and the result is 2019.
    movements_[r] = NegatedBaseBalance(accounts, Format("B!%d,%d,%d,%d", b + 1, b + 3, b + 7, b + 8));
    fees_[r] = NegatedBaseBalance(accounts, Format("B!%d,%d", b + 2, b + 4));
    result_[r] = NegatedBaseBalance(accounts, Format("B!%d", b + 9));
    for (const int column : kAmountColumns) Calculate(0, column + row);
    ++row;
  }
  accounts.Clear();
}

void CBlk052::SumColumns() {
  BlkSumColumn(openingTotal_, opening_);
  BlkSumColumn(movementsTotal_, movements_);
  BlkSumColumn(feesTotal_, fees_);
  BlkSumColumn(resultTotal_, result_);
  BlkSumColumn(closingTotal_, closing_);
}

void CBlk052::ClearValues() {
  CBlkData2::ClearValues();
  for (size_t i = 0; i < size_t(kBlk052Rows); ++i) {
    // The copy must come before closing_ is emptied in the same pass. A row that closed at 120000
    // then opens at 120000, and its closing balance stays empty until one of its amounts is
    // calculated.
    opening_[i] = closing_[i];
    for (Column* emptied : {&movements_, &fees_, &result_, &closing_}) (*emptied)[i].SetNull();
  }
  SumColumns();
}
