#include "closing/assetimport/ledgerimport.h"

#include "closing/document/data/basebokfdata.h"
#include "closing/document/file/appendixdelete.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/formcatalog.h"
#include "closing/forms/engine/standinblock.h"
#include "closing/forms/tree/bilagetree.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/format.h"
#include "platform/appfw/waitcursor.h"

namespace {

constexpr char kCancelledText[] = "Hämtningen avbröts.";
constexpr char kFailedText[] = "Det blev fel i hämtningen av leverantörsfakturor. Inga nya utlägg har lagts till.";

CString ProgressText(const CGetInvoicesFromAccounting& source, const CString& name) {
  const char* pattern = source.importCustomers && source.importSuppliers ? "Hämtar kund- och levreskontra från\n%s ..."
                        : source.importCustomers                         ? "Hämtar kundreskontra från\n%s ..."
                                                                         : "Hämtar levreskontra från\n%s ...";
  return Format(pattern, name.c_str());
}

CPDate ClosingDate() {
  const CBaseBokfData* closing = GetClosingData();
  return closing ? CPDate(closing->periodEnd) : CPDate();
}

template <class Invoice>
bool MarkOpen(std::vector<Invoice>& invoices) {
  CWaitCursor wait;
  const CPDate date = ClosingDate();
  bool anyOpen = false;
  for (Invoice& invoice : invoices)
    if (invoice.IsOpenAt(date)) anyOpen = true;
  return anyOpen;
}

// The invoices read; a failed read or a cancel fills errorText and answers false.
bool ReadInvoices(CGetInvoicesFromAccounting& source, CLedgerImportProgress& progress,
                  std::vector<CCustomerInvoice>& customers, std::vector<CSupplierInvoice>& suppliers,
                  CString& errorText) {
  const auto cancelled = [&] {
    if (!progress.CheckCancel()) return false;
    errorText = kCancelledText;
    return true;
  };
  if (cancelled() || !source.Open(errorText)) return false;
  if (source.importCustomers) {
    CWaitCursor wait;
    if (!source.GetCustomerInvoices(customers)) return false;
  }
  if (cancelled()) return false;
  if (source.importSuppliers) {
    CWaitCursor wait;
    if (!source.GetSupplierInvoices(suppliers)) return false;
  }
  return !cancelled();
}

void ShowNewAppendices() {
  RelinkBilagor(true);
  if (IAppendixTree* tree = GetBilageViewTree(true)) tree->Refill();
}

bool IsFormPresent(int type) {
  const BlkFormInfo* info = GetFormInfo(type);
  return info && info->runtimeClass && info->runtimeClass != RUNTIME_CLASS(CBlkStandIn);
}

}  // namespace

bool CGetInvoicesFromAccounting::MarkOpenCustomerInvoices(std::vector<CCustomerInvoice>& invoices) {
  return MarkOpen(invoices);
}

bool CGetInvoicesFromAccounting::MarkOpenSupplierInvoices(std::vector<CSupplierInvoice>& invoices) {
  return MarkOpen(invoices);
}

bool ImportLedgersFromProgram(CGetInvoicesFromAccounting& source, CLedgerImportProgress& progress,
                              CString& errorText) {
  CWaitCursor wait;
  errorText.Empty();
  CString name;
  source.GetSourceName(name);
  progress.Open(ProgressText(source, name));
  std::vector<CCustomerInvoice> customers;
  std::vector<CSupplierInvoice> suppliers;
  bool read = ReadInvoices(source, progress, customers, suppliers, errorText);
  const bool openCustomers = read && source.importCustomers && source.MarkOpenCustomerInvoices(customers);
  if (read && progress.CheckCancel()) {
    errorText = kCancelledText;
    read = false;
  }
  const bool openSuppliers = read && source.importSuppliers && source.MarkOpenSupplierInvoices(suppliers);
  // The earlier appendices go only once nothing can cancel any more, so that a cancel leaves the closing as it was.
  if (read && progress.CheckCancel()) {
    errorText = kCancelledText;
    read = false;
  }
  if (!read) {
    if (errorText.IsEmpty()) errorText = kFailedText;
    progress.Close();
    return false;
  }
  CBokfData* closing = GetBokfData();
  const bool removed =
      closing && closing->DeleteImportedInvoiceAppendices(source.importCustomers, source.importSuppliers);
  if (openCustomers) source.BuildCustomerAppendices(customers);
  if (openSuppliers) source.BuildSupplierAppendices(suppliers);
  if (removed || openCustomers || openSuppliers) ShowNewAppendices();
  progress.Close();
  PMessageBoxInfo(Format("Import från %s klar", name.c_str()), "OK");
  return true;
}

bool AreLedgerImportFormsPresent() {
  return IsFormPresent(kCustomerLedgerFormType) && IsFormPresent(kSupplierLedgerFormType);
}
