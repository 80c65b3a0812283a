/*
 * Works out the write-down of receivables on a single page of 30 rows and proposes closing
 * transactions for it. Calculate derives the remaining receivable of the edited row, sums the
 * three amount columns and takes the VAT and the written-down amount from the sums.
 * ProposeClosingTransactions reads those stored sums and does not compute them, so Calculate has
 * to have run after the last change.
 */
#include "closing/appendices/rowforms/blk012gml.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/forms/kit/blkhelpers.h"
#include "closing/forms/kit/kontobelopp.h"

IMPLEMENT_DYNCREATE(CBlk012Gml, CBlkData2)

namespace {

template <class Value>
void BindRows(CBlkData& form, Value (&column)[kBlk012GmlRows], int32_t base, int32_t typeCode, int32_t maximum) {
  for (int row = 0; row < kBlk012GmlRows; ++row) column[row].Bind(&form, base + row, 0, typeCode, maximum);
}

CKontoBelopp Line(int32_t account, const CNum& amount, int side) {
  CKontoBelopp line;
  line.account = account;
  line.amount = amount;
  line.side = side;
  return line;
}

}  // namespace

CBlk012Gml::CBlk012Gml() {
  SetFormType(kBlk012GmlType);
  BindRows(*this, customer, kBlk012GmlCustomer, kBlkText, 50);
  BindRows(*this, invoice, kBlk012GmlInvoice, kBlkText, 20);
  BindRows(*this, invoiceDate, kBlk012GmlInvoiceDate, kBlkDate, 0);
  BindRows(*this, netBefore, kBlk012GmlNetBefore, kBlkNum2, 99999999);
  BindRows(*this, netAfter, kBlk012GmlNetAfter, kBlkNum2, 99999999);
  BindRows(*this, remaining, kBlk012GmlRemaining, kBlkNum2, 99999999);
  netBeforeSum.Bind(this, kBlk012GmlNetBeforeSum, 0, kBlkNum2, 99999999);
  netAfterSum.Bind(this, kBlk012GmlNetAfterSum, 0, kBlkNum2, 99999999);
  remainingSum.Bind(this, kBlk012GmlRemainingSum, 0, kBlkNum2, 99999999);
  vat.Bind(this, kBlk012GmlVat, 0, kBlkNum2, 99999999);
  writtenDown.Bind(this, kBlk012GmlWrittenDown, 0, kBlkNum2, 99999999);
}

const int32_t* CBlk012Gml::GetRowTables() {
  static const int32_t table[] = {kBlk012GmlCustomer, kBlk012GmlRemaining + kBlk012GmlRows - 1, 6, kBlk012GmlNetBefore,
                                  0, 0, 0, 0, 0, 0, 0, 0};
  return table;
}

void CBlk012Gml::Calculate(int group, int fieldId) {
  if (fieldId == kFieldAccount || (group == 0 && fieldId == 0)) CheckAccountField(kFieldAccount);
  int row = -1, base = 0;
  const int bases[] = {kBlk012GmlNetBefore, kBlk012GmlNetAfter, kBlk012GmlRemaining};
  // An id outside the three amount columns, 0 included, leaves amounts and sums as they are.
  if (!FindColumn(fieldId, &row, &base, bases, 3, kBlk012GmlRows)) return;
  // The net after the write-down with 25 % VAT; a typed remaining receivable stays until a net of its row changes.
  if (base != kBlk012GmlRemaining) {
    CNum2 withVat;
    CNum fiveFourths;
    // Net 1000 gives 5000 and then 1250. Multiplying first leaves the division, and with it any
    // rounding, to the last step.
    CNum::MultiplyNum(netAfter[row], CNum(5), fiveFourths, false);
    CNum::DivideNum(fiveFourths, CNum(4), withVat, false);
    // An invalid net makes the remaining receivable invalid too, instead of leaving a computed
    // amount.
    if (!netAfter[row].IsValid()) withVat.SetInvalid();
    remaining[row] = withVat;
  }
  BlkSumColumn(netBeforeSum, netBefore);
  BlkSumColumn(netAfterSum, netAfter);
  BlkSumColumn(remainingSum, remaining);
  // With sums of 1600 before, 1000 after and 1250 remaining, the VAT is 250 and the written-down
  // amount 600.
  vat = remainingSum - netAfterSum;
  writtenDown = netBeforeSum - netAfterSum;
}

int CBlk012Gml::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  const int32_t account = GetHeaderAccountNumber();
  if (account == 0 || !GetKontoHanterare().AccountExists(account)) return 0;
  // The first line books the gap to the account's balance, not the whole sum: 1250 remaining
  // against a balance of 2000 gives -750, a credit line. Without a gap nothing is proposed,
  // whatever the VAT and the written-down amount are.
  const CNum2 difference = remainingSum - GetKontoHanterare().GetBalance(account);
  if (difference.GetRaw() == 0) return 0;
  const size_t before = lines.size();
  lines.push_back(Line(account, difference, difference.GetRaw() > 0 ? kSideDebit : kSideCredit));
  if (vat.GetRaw() != 0) lines.push_back(Line(0, vat, kSideDebit));
  if (writtenDown.GetRaw() != 0) lines.push_back(Line(0, writtenDown, kSideDebit));
  // Counts just the lines added here; those already in the vector stay.
  return int(lines.size() - before);
}

void CBlk012Gml::ClearValues() {
  CBlkData2::ClearValues();
  for (int row = 0; row < kBlk012GmlRows; ++row) {
    customer[row].Empty();
    invoice[row].Empty();
    invoiceDate[row].SetText("");
    for (CBlkNum2E* amount : {&netBefore[row], &netAfter[row], &remaining[row]}) amount->SetNull();
  }
  for (CBlkNum2E* sum : {&netBeforeSum, &netAfterSum, &remainingSum, &vat, &writtenDown}) sum->SetNull();
}
