#pragma once
// CBlk012Gml: the old form for doubtful customer receivables, kept so that closings made with it open: per invoice
// the net amount before and after the write-down and the remaining receivable with 25 % VAT; the sums give the VAT
// and the written-down amount, which its proposal books beside the receivable account. The current form for
// doubtful receivables replaces it.

#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlk012GmlType = 82;
inline constexpr int kBlk012GmlRows = 30;

enum Blk012GmlField : int32_t {
  kBlk012GmlCustomer = 1000,
  kBlk012GmlInvoice = 1100,
  kBlk012GmlInvoiceDate = 1200,
  kBlk012GmlNetBefore = 1300,
  kBlk012GmlNetAfter = 1400,
  kBlk012GmlRemaining = 1500,
  kBlk012GmlNetBeforeSum = 1600,
  kBlk012GmlNetAfterSum = 1610,
  kBlk012GmlRemainingSum = 1620,
  kBlk012GmlVat = 1630,
  kBlk012GmlWrittenDown = 1640,
};

class CBlk012Gml : public CBlkData2 {
  DECLARE_DYNCREATE(CBlk012Gml)

 public:
  CBlk012Gml();
  const int32_t* GetRowTables() override;
  int OnButton(int /*fieldId*/) override { return 1; }
  void Calculate(int group, int fieldId) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  void ClearValues() override;

  CBlkString customer[kBlk012GmlRows];
  CBlkString invoice[kBlk012GmlRows];
  CBlkDate invoiceDate[kBlk012GmlRows];
  CBlkNum2E netBefore[kBlk012GmlRows];
  CBlkNum2E netAfter[kBlk012GmlRows];
  CBlkNum2E remaining[kBlk012GmlRows];
  CBlkNum2E netBeforeSum;
  CBlkNum2E netAfterSum;
  CBlkNum2E remainingSum;
  CBlkNum2E vat;
  CBlkNum2E writtenDown;
};
