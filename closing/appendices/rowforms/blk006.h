#pragma once
// CBlk006: form 006, the customer invoices open at the closing date with VAT: per invoice the customer, number and
// dates and the net, VAT, rounding and gross amounts, the VAT split from whichever amount is typed. The invoice
// import of the accounting program fills it row by row and locks it (vatinvoices.h).

#include "closing/appendices/rowforms/vatinvoices.h"

inline constexpr int kBlk006Type = 7;

enum Blk006Field : int32_t {
  kBlk006Customer = 1000,
  kBlk006Invoice = 1100,
  kBlk006InvoiceDate = 1200,
  kBlk006DueDate = 1250,
  kBlk006Net = 1300,
  kBlk006Vat = 1400,
  kBlk006Rounding = 1450,
  kBlk006Gross = 1500,
  kBlk006Label = 1590,
  kBlk006NetTotal = 1600,
  kBlk006VatTotal = 1610,
  kBlk006RoundingTotal = 1615,
  kBlk006GrossTotal = 1620,
  kBlk006ImportLock = 16000,
  kBlk006ImportNote = 16010,
};

class CBlk006 : public CVatInvoiceForm {
  DECLARE_DYNCREATE(CBlk006)

 public:
  CBlk006();

  using CVatInvoiceForm::AddInvoiceRow;
  // The import's rows as the invoice list gives them: the invoice number as a number.
  bool AddInvoiceRow(int row, const char* customer, int32_t invoiceNumber, const CPDate& invoiceDate,
                     const CPDate& dueDate, const CNum& net, const CNum& vat, const CNum& rounding,
                     const CNum& gross);
};
