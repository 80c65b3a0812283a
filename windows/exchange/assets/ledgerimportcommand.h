#pragma once
// The main window's ledger import (command 33153): the appendices to create are chosen, the earlier imported ones
// that go are confirmed, and the invoices are read from the closing's accounting program, the desktop program
// through its interface library or the small-business program through its database library. The command is
// offered once the two invoice forms are in the program.

#include <memory>

#include "closing/assetimport/ledgerimport.h"

class CFjolmarVendroAPI;
class CFrameCommandTable;
class CMivoxDatabase;
class CWnd;

inline constexpr unsigned kCmdImportLedgers = 33153;

class CGetInvoicesFromVendro : public CGetInvoicesFromAccounting {
 public:
  CGetInvoicesFromVendro(const CString& companyFolder, bool importCustomers, bool importSuppliers);
  ~CGetInvoicesFromVendro() override;
  bool GetCustomerInvoices(std::vector<CCustomerInvoice>& invoices) override;
  bool GetSupplierInvoices(std::vector<CSupplierInvoice>& invoices) override;
  bool Open(CString& /*errorText*/) override { return true; }
  bool HasCapability() override { return true; }
  void GetSourceName(CString& text) override { text = "Zelko Vendra"; }

 private:
  std::unique_ptr<CFjolmarVendroAPI> api_;
};

class CGetInvoicesFromMivox : public CGetInvoicesFromAccounting {
 public:
  CGetInvoicesFromMivox(bool importCustomers, bool importSuppliers);
  // A source on a database of the caller's (a stand-in library).
  CGetInvoicesFromMivox(std::unique_ptr<CMivoxDatabase> database, bool importCustomers, bool importSuppliers);
  ~CGetInvoicesFromMivox() override;
  bool GetCustomerInvoices(std::vector<CCustomerInvoice>& invoices) override;
  bool GetSupplierInvoices(std::vector<CSupplierInvoice>& invoices) override;
  bool Open(CString& errorText) override;
  bool HasCapability() override { return false; }
  void GetSourceName(CString& text) override { text = "Zelko Mivox"; }

 private:
  std::unique_ptr<CMivoxDatabase> database_;
};

// Whether the desktop program supports the ledger import: not its variant without ledgers, and its file of
// version 4.4 or later; warns and answers false otherwise.
bool CheckVendraLedgerVersion();
// Lists the invoice appendices of the ticked kinds a new import removes and asks whether to go on; true at once
// when there is none.
bool ConfirmLedgerAppendixRemoval(bool customers, bool suppliers);
// Runs the import from the source under the framework's progress dialog; a failure is shown as a warning.
void RunLedgerImport(CGetInvoicesFromAccounting& source);
// The main window's ledger import: the program's version, the choice of appendices (Cancel or neither ticked ends
// it), the appendices it replaces, the accounting program, then the import from that program.
void OnImportLedgers(CWnd* frame);

void RegisterLedgerImportCommands(CFrameCommandTable& table);
