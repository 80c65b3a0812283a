#pragma once
// The customer and supplier ledger import: the invoices open at the closing date, read from the accounting program,
// go into the customer-invoice appendix (006) and the supplier-invoice appendix (031) under the main appendix of
// their ledger account. The earlier imported appendices of the imported kinds are replaced. Where the program is
// reached (and how the progress is shown) is the caller's: the import sees a source and a progress.

#include <cstdint>
#include <vector>

#include "framework/files/customerinvoice.h"
#include "framework/files/supplierinvoice.h"
#include "platform/base/cstring.h"

inline constexpr int kCustomerLedgerFormType = 7;
inline constexpr int kSupplierLedgerFormType = 40;
inline constexpr char kCustomerLedgerTitle[] = "Kundfordringar m momsspec";
inline constexpr char kSupplierLedgerTitle[] = "Leverantörsskuld m momsspec";

// The progress window of one import: opened with its text, asked between the steps whether the user cancelled.
class CLedgerImportProgress {
 public:
  virtual ~CLedgerImportProgress() = default;
  virtual void Open(const CString& text) = 0;
  virtual bool CheckCancel() = 0;
  // Closes the window, enabling its owner again.
  virtual void Close() = 0;
};

// An accounting program's ledgers. With the capability the program keeps one ledger for the company whose VAT split
// is trusted as read: all invoices go to one appendix on the standard ledger account. Without it every invoice
// carries its ledger account and a split that does not add up to the open amount is left out.
class CGetInvoicesFromAccounting {
 public:
  CGetInvoicesFromAccounting(bool importCustomers, bool importSuppliers)
      : importCustomers(importCustomers), importSuppliers(importSuppliers) {}
  virtual ~CGetInvoicesFromAccounting() = default;

  virtual bool GetCustomerInvoices(std::vector<CCustomerInvoice>& invoices) = 0;
  virtual bool GetSupplierInvoices(std::vector<CSupplierInvoice>& invoices) = 0;
  // Prepares the source; on false errorText says why.
  virtual bool Open(CString& errorText) = 0;
  virtual bool HasCapability() = 0;
  virtual void GetSourceName(CString& text) = 0;

  // Each invoice learns whether it was open at the closing date; true when any was.
  bool MarkOpenCustomerInvoices(std::vector<CCustomerInvoice>& invoices);
  bool MarkOpenSupplierInvoices(std::vector<CSupplierInvoice>& invoices);
  void BuildCustomerAppendices(std::vector<CCustomerInvoice>& invoices);
  void BuildSupplierAppendices(std::vector<CSupplierInvoice>& invoices);

  const bool importCustomers;
  const bool importSuppliers;
};

// The open invoices of one ledger account into appendices under the account's main appendix; rows that do not fit
// one appendix go on in a further one. Without a main appendix the user is told and nothing is made.
void BuildCustomerLedgerAppendix(std::vector<CCustomerInvoice>& invoices, int32_t account, bool hasCapability);
void BuildSupplierLedgerAppendix(std::vector<CSupplierInvoice>& invoices, int32_t account, bool hasCapability);

// The whole import. False with errorText when the source failed or the user cancelled; the earlier imported
// appendices are then all still there and the closing is unchanged.
bool ImportLedgersFromProgram(CGetInvoicesFromAccounting& source, CLedgerImportProgress& progress,
                              CString& errorText);

// Whether both forms the import fills are in the program (not stand-ins that keep their record only).
bool AreLedgerImportFormsPresent();
