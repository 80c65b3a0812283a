#include "closing/appendices/rowforms/blk006.h"

#include "framework/values/format.h"

IMPLEMENT_DYNCREATE(CBlk006, CVatInvoiceForm)

namespace {

// After a row move the due-date column is reported: it splits no row and re-sums all four totals at once.
constexpr VatInvoiceIds kBlk006Ids = {
    kBlk006Customer,  kBlk006Invoice,       kBlk006InvoiceDate, kBlk006DueDate,   kBlk006Net,
    kBlk006Vat,       kBlk006Rounding,      kBlk006Gross,       kBlk006Label,     kBlk006NetTotal,
    kBlk006VatTotal,  kBlk006RoundingTotal, kBlk006GrossTotal,  kBlk006ImportLock, kBlk006ImportNote,
    50,               0,                    kBlk006DueDate,     false};

}  // namespace

CBlk006::CBlk006() : CVatInvoiceForm(kBlk006Type, kBlk006Ids) { CreatePages(1); }

bool CBlk006::AddInvoiceRow(int row, const char* customer, int32_t invoiceNumber, const CPDate& invoiceDate,
                            const CPDate& dueDate, const CNum& net, const CNum& vat, const CNum& rounding,
                            const CNum& gross) {
  return SetInvoiceRow(row, customer, Format("%d", invoiceNumber), invoiceDate, dueDate, net, vat, rounding, gross);
}
