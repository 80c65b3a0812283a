#include "closing/appendices/payables/blk031.h"

#include "closing/checks/appendixchecks.h"

IMPLEMENT_DYNCREATE(CBlk031, CVatInvoiceForm)

namespace {

// All four totals are summed at every calculation, so that no total lags behind a row move or a full
// recalculation; a row move reports the supplier column.
constexpr VatInvoiceIds kBlk031Ids = {
    kBlk031Supplier, kBlk031Invoice,       kBlk031InvoiceDate, kBlk031PaymentDay, kBlk031Net,
    kBlk031Vat,      kBlk031Rounding,      kBlk031Gross,       kBlk031Label,      kBlk031NetTotal,
    kBlk031VatTotal, kBlk031RoundingTotal, kBlk031GrossTotal,  kBlk031ImportLock, kBlk031ImportNote,
    20,              99999999,             kBlk031Supplier,    true};

}  // namespace

CBlk031::CBlk031() : CVatInvoiceForm(kBlk031Type, kBlk031Ids) { CreatePages(1); }

std::unique_ptr<CBlkVariabler> CBlk031::CreatePage() { return std::make_unique<CBlk031Variabler>(this, Ids()); }

void CBlk031::AddLinkedAccounts(CCheckList& findings) {
  CheckAppendixAccountAndLedger(findings, this, GetHeaderAccountNumber(), kFieldAccount);
}
