#pragma once
// CFjolmarVendroAPI: the program's own binding of the desktop accounting program's interface library, on the
// program's title and Vendra's common-files folder, for one company folder. The SIE fetch of the main window and
// the ledger import construct one on the stack for one job; the company is closed and the library freed when it
// goes.

#include <vector>

#include "framework/files/vendroapi.h"

class CCustomerInvoice;
class CSupplierInvoice;

class CFjolmarVendroAPI : public CVendroAPI {
 public:
  // keepOpen keeps the company open between the library calls of one job (the ledger import); the destructor
  // closes it.
  CFjolmarVendroAPI(const char* companyFolder, bool keepOpen);

  bool LoadUlkLibrary() override;

  // The SIE export of sieType of the fiscal year holding fiscalYearDate into path; false at once for no path.
  bool FetchSieFile(const CString& path, const CPDate& fiscalYearDate, int sieType);
  // Every customer invoice with its payments. True with what was read (an empty list when the table cannot be
  // ordered or is empty); false when the connection to the library failed.
  bool ReadCustomerInvoices(std::vector<CCustomerInvoice>& invoices);
  // Every supplier invoice with its rows and payments; false when the connection failed.
  bool ReadSupplierInvoices(std::vector<CSupplierInvoice>& invoices);

 private:
  void ReadCustomerInvoice(CCustomerInvoice& invoice, bool& ratesUnavailable);
  double ReadCustomerRate(bool& ratesUnavailable);
  void ReadCustomerPayments(CCustomerInvoice& invoice);
};
