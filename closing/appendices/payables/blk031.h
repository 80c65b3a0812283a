#pragma once
// CBlk031: form 031, the supplier invoices of the supplier-debt account: per invoice the supplier, number, invoice
// date and payment day and the net, VAT, öre rounding and gross amounts, 35 rows a page with the page totals
// carried forward. A typed amount derives the other two at the 25 % rate; the accounting program's supplier
// invoices fill it and lock it (vatinvoices.h). Its gross total is what the header account should hold.

#include "closing/appendices/rowforms/vatinvoices.h"

inline constexpr int kBlk031Type = 40;

enum Blk031Field : int32_t {
  kBlk031Supplier = 1000,
  kBlk031Invoice = 1100,
  kBlk031Net = 1200,
  kBlk031Vat = 1300,
  kBlk031Gross = 1400,
  kBlk031PaymentDay = 1600,
  kBlk031Rounding = 1700,
  kBlk031InvoiceDate = 1800,
  kBlk031Label = 1490,
  kBlk031NetTotal = 1500,
  kBlk031VatTotal = 1510,
  kBlk031GrossTotal = 1520,
  kBlk031RoundingTotal = 1530,
  kBlk031ImportLock = 16000,
  kBlk031ImportNote = 16010,
};

class CBlk031Variabler : public CVatInvoicePage {
 public:
  using CVatInvoicePage::CVatInvoicePage;
};

class CBlk031 : public CVatInvoiceForm {
  DECLARE_DYNCREATE(CBlk031)

 public:
  CBlk031();
  std::unique_ptr<CBlkVariabler> CreatePage() override;
  void AddLinkedAccounts(CCheckList& findings) override;
};
