/*
 * Reads invoices and SIE exports out of the desktop accounting program through the base class's
 * library calls. Customer invoices are walked in a fixed sort order; for each one the fields are
 * read first, then the amounts are converted and given their sign, and the payments are fetched
 * last. The inherited currentData_ and field map decide what a read or a step refers to, so the
 * payment reader exchanges both and must put them back before the walk goes on.
 */
#include "windows/programlinks/fjolmarvendroapi.h"

#include <cstdint>

#include "framework/files/customerinvoice.h"
#include "framework/files/supplierinvoice.h"
#include "framework/files/vendrofieldmaps.h"
#include "framework/filesystem/paths.h"
#include "framework/text/textres.h"
#include "framework/values/date.h"
#include "framework/values/num.h"
#include "windows/programlinks/accountingprograms.h"

namespace {

constexpr unsigned kProgramTitleString = 0xE000;
constexpr int kCustomerInvoiceSortOrder = 12;
constexpr int kCustomerPaymentSortOrder = 161;
constexpr size_t kInvoiceGrowth = 100;

// Customer-invoice fields of the table-12 map.
enum : int {
  kCustomerNumber = 0, kCustomerReference = 3, kCustomerIncluded = 6, kCustomerExcluded = 7, kCustomerDate = 8,
  kCustomerType = 13, kCustomerSortKey = 14, kCustomerName = 15, kCustomerRate = 35, kCustomerRateUnits = 36,
  kCustomerRounding = 60, kCustomerTotal = 61, kCustomerNet = 98, kCustomerVat = 99,
};
// Customer-payment fields.
enum : int {
  kPaymentInvoice = 1, kPaymentDate = 2, kPaymentAmount = 8, kPaymentSettlement = 15, kPaymentVoid = 24,
};

CNum2 Converted(const CNum2& amount, double rate) { return NumFromDouble<CNum2>(amount.ToDouble() * rate); }

}  // namespace

CFjolmarVendroAPI::CFjolmarVendroAPI(const char* companyFolder, bool keepOpen)
    : CVendroAPI(LoadResString(kProgramTitleString), GetVendraCommonFilesFolder(), companyFolder, keepOpen) {
  CFjolmarVendroAPI::LoadUlkLibrary();
}

bool CFjolmarVendroAPI::LoadUlkLibrary() { return CVendroAPI::LoadUlkLibrary(); }

bool CFjolmarVendroAPI::FetchSieFile(const CString& path, const CPDate& fiscalYearDate, int sieType) {
  if (path.IsEmpty()) return false;
  // C:\Temp\a.se splits into C:\Temp and a.se; a path with no backslash is passed on as a bare
  // name with an empty folder.
  const int slash = path.ReverseFind('\\');
  const CString folder = slash >= 0 ? path.Left(slash) : CString();
  const CString name = slash >= 0 ? path.Mid(slash + 1) : path;
  return FetchSieExport(sieType, fiscalYearDate, name, folder);
}

bool CFjolmarVendroAPI::ReadSupplierInvoices(std::vector<CSupplierInvoice>& invoices) {
  return CVendroAPI::ReadSupplierInvoices(0, INT32_MAX, invoices);
}

bool CFjolmarVendroAPI::ReadCustomerInvoices(std::vector<CCustomerInvoice>& invoices) {
  // Emptied before the connection is tried. A failure midway keeps the invoices added so far, the
  // last one possibly half filled, so a caller must go by the result and not by the list.
  invoices.clear();
  try {
    Open(kVendroTableCustomerInvoices, true);
    if (!SetSortOrder(kCustomerInvoiceSortOrder) || !First()) {
      Close();
      return true;
    }
    bool ratesUnavailable = false;
    do {
      if (invoices.size() == invoices.capacity()) invoices.reserve(invoices.size() + kInvoiceGrowth);
      invoices.emplace_back();
      ReadCustomerInvoice(invoices.back(), ratesUnavailable);
    } while (Next());
  } catch (const CVendroAPIConnectionException&) {
    Close();
    return false;
  }
  Close();
  return true;
}

void CFjolmarVendroAPI::ReadCustomerInvoice(CCustomerInvoice& invoice, bool& ratesUnavailable) {
  GetString(kCustomerName, invoice.customer);
  GetString(kCustomerSortKey, invoice.sortKey);
  GetNum(kCustomerNumber, invoice.number);
  GetDate(kCustomerDate, invoice.invoiceDate);
  GetBool(kCustomerIncluded, invoice.included);
  GetNum(kCustomerReference, invoice.reference);
  GetBool(kCustomerExcluded, invoice.excluded);
  GetNum2(kCustomerVat, invoice.vat);
  GetNum2(kCustomerNet, invoice.net);
  GetNum2(kCustomerRounding, invoice.rounding);
  GetNum2(kCustomerTotal, invoice.total);
  GetString2(kCustomerType, &invoice.type);
  const double rate = ReadCustomerRate(ratesUnavailable);
  invoice.rate = NumFromDouble<CNum6>(rate);
  // An amount of 100 at rate 11.5 becomes 1150, and on a credit invoice then -1150. A rate of 0
  // leaves the amounts as read, though the invoice keeps the 0 as its rate.
  if (rate != 1 && rate != 0) {
    for (CNum2* amount : {&invoice.vat, &invoice.net, &invoice.rounding, &invoice.total})
      *amount = Converted(*amount, rate);
  }
  if (invoice.IsCredit()) {
    for (CNum2* amount : {&invoice.vat, &invoice.net, &invoice.rounding, &invoice.total}) *amount = -*amount;
  }
  ReadCustomerPayments(invoice);
}

// Older libraries lack the rate fields: the first failed read switches rate reading off for the rest of the run,
// quietly.
double CFjolmarVendroAPI::ReadCustomerRate(bool& ratesUnavailable) {
  if (ratesUnavailable) return 1;
  const uint8_t reportBefore = reportErrors_;
  reportErrors_ = 0;
  double rate = 1;
  if (!GetDouble(kCustomerRate, rate)) {
    ratesUnavailable = true;
    rate = 1;
  } else {
    double units = 0;
    // The rate applies to a number of units: 62.5 for 100 units gives 0.625 for one. Missing or
    // zero units leave the rate undivided.
    if (GetDouble(kCustomerRateUnits, units) && units != 0) rate /= units;
  }
  reportErrors_ = reportBefore;
  return rate;
}

void CFjolmarVendroAPI::ReadCustomerPayments(CCustomerInvoice& invoice) {
  if (!ulk_.createData || !ulk_.deleteStruct) return;
  const ULKDATA invoiceData = currentData_;
  const ULKDATA paymentData = ulk_.createData(kVendroLibraryTableCustomerPayments);
  if (!paymentData) return;
  currentData_ = paymentData;
  // Field numbers differ between the two maps: 8 is the payment's amount here but the invoice date
  // in table 12, so the map has to change together with the data.
  SetFieldMapCustomerPayments();
  SetSortOrder(kCustomerPaymentSortOrder);
  // Relies on the sort order to keep an invoice's payments together, since the first payment with
  // another number ends the loop.
  for (bool found = Find(kPaymentInvoice, invoice.number); found; found = Next()) {
    CNum0 number;
    GetNum(kPaymentInvoice, number);
    if (number != invoice.number) break;
    CPDateEx date;
    CNum2 amount, settlement;
    bool isVoid = false;
    GetDate(kPaymentDate, date);
    GetNum2(kPaymentAmount, amount);
    GetBool(kPaymentVoid, isVoid);
    GetNum2(kPaymentSettlement, settlement);
    if (!isVoid && !settlement.IsNull() && settlement != CNum2()) invoice.AddPayment(date, amount);
  }
  // Points back at the invoices before the payment data is deleted; otherwise the caller's Next
  // would step through freed data.
  currentData_ = invoiceData;
  SetFieldMapTable12();
  ulk_.deleteStruct(paymentData);
}
