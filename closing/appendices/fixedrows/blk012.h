#pragma once
// CBlk012: doubtful customer receivables and their write-down. Per invoice the amount before the write-down, the
// written-down amount without VAT, the VAT on it and the doubtful receivable with VAT (25 % on top); their sums.
// The form names a balance account (the contra account of the receivables) and a cost account of its own instead
// of the header account, and proposes the part of the write-down not yet booked as two lines between them.

#include "closing/appendices/fixedrows/fixedrowform.h"

inline constexpr int kBlk012Type = 13;
inline constexpr int kBlk012Rows = 30;

class CBlk012 : public CFixedRowForm {
  DECLARE_DYNCREATE(CBlk012)

 public:
  static constexpr int kBalanceAccount = 500, kCostAccount = 550;
  static constexpr int kCustomer = 1000, kInvoice = 1100, kInvoiceDate = 1200, kBefore = 1700, kWrittenDown = 1800,
                       kVat = 1450, kWithVat = 2000;
  static constexpr int kBeforeSum = 1910, kWrittenDownSum = 1920, kVatSum = 1615, kWithVatSum = 1620;
  // Kept in the closing file from earlier versions; shown by no page.
  static constexpr int kKept1 = 1300, kKept2 = 1400, kKeptSum1 = 1600, kKeptSum2 = 1610;

  CBlk012();
  void Calculate(int group, int fieldId) override;
  bool UsesAccountField() override { return false; }
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  void AddLinkedAccounts(CCheckList& findings) override;
  void ClearValues() override;

 protected:
  void SumColumns() override;

 private:
  int32_t AccountIn(int fieldId) { return Longs(fieldId).front().GetValue(); }
  void CheckOwnAccount(int fieldId);
};

// The write-down booked against its contra account: amount plus the balance account's balance after closing
// transactions is what is not yet booked; nonzero, it gives the balance account on the credit side and the
// counter account on the debit side (the other way round for a negative amount), each with the signed amount.
// None when the balance account is 0 or not in the chart.
int BlkDiffAgainstLedgerWithCounter(std::vector<CKontoBelopp>& lines, int32_t account, int32_t counter,
                                    const CNum& amount);
