// The composite operations of CVendroAPI that the program uses: the SIE export of a fiscal year and the reading
// of supplier invoices with their rows and payments.

#include <cmath>
#include <vector>

#include "framework/files/optionalvalue.h"
#include "framework/files/supplierinvoice.h"
#include "framework/files/vendroapi.h"
#include "framework/files/vendrofieldmaps.h"
#include "framework/files/vendrohost.h"
#include "framework/values/date.h"
#include "framework/values/num.h"

namespace {

constexpr const char* kYearNotFound = "Räkenskapsåret är inte upplagt i Zelko Vendra.\r\nHämtningen misslyckades.";
constexpr int kInvoiceSortOrder = 14;
constexpr int kPaymentSortOrder = 169;
constexpr int kMaxNumbersTried = 50;
constexpr size_t kInvoiceGrowth = 100;

// Supplier-invoice fields.
enum : int {
  kInvoiceNumber = 0, kInvoiceText1 = 1, kInvoiceText2 = 2, kInvoiceText6 = 6, kInvoiceDate = 8,
  kInvoiceRate = 11, kInvoiceKind = 12, kInvoiceAmount = 13, kInvoiceCounts = 19, kInvoiceExcluded = 20,
  kInvoiceNumber23 = 23, kInvoiceRateUnit = 27, kInvoiceRowCount = 37,
};
// Row fields, read through the invoice table's map, which is the identity.
enum : int {
  kRowText0 = 0, kRowNumber2 = 2, kRowAmount = 10, kRowText11 = 11, kRowText12 = 12, kRowText13 = 13,
  kRowText14 = 14, kRowKind = 19,
};
// Supplier-payment fields.
enum : int {
  kPaymentKindText = 3, kPaymentStateText = 4, kPaymentInvoice = 5, kPaymentDate = 6, kPaymentAmount = 8,
  kPaymentIsSettlement = 15, kPaymentFlag17 = 17, kPaymentVoid = 18,
};

// Whether a payment row counts for the invoice.
bool PaymentCounts(bool isVoid, const CNum2& settlement, bool flag17, const CString& stateText,
                   const CString& kindText) {
  if (isVoid || settlement.IsNull() || settlement == CNum2()) return false;
  if (flag17) return stateText.CompareNoCase("A") != 0;
  if (kindText.IsEmpty()) return false;
  for (const char* excluded : {"M", "P", "PL", "B"}) {
    if (kindText.CompareNoCase(excluded) == 0) return false;
  }
  return true;
}

}  // namespace

bool CVendroAPI::FetchSieExport(int kind, const CPDate& date, const char* fileName, const char* folder) {
  bool found = false;
  char yearId = 0;
  try {
    Open(kVendroTableFiscalYears, false);
    for (bool more = First(); more; more = Next()) {
      COptionalDate start, end;
      GetDate(1, start);
      GetDate(2, end);
      if (start.GetValue() <= date && date <= end.GetValue()) {
        GetString2(0, &yearId);
        found = true;
        break;
      }
    }
  } catch (const CVendroAPIConnectionException& exception) {
    if (reportConnectionErrors_ && exception.GetError()) exception.GetError()->ReportError();
    Close();
    // Nothing was fetched: the connection failure is the answer, whatever the last result says.
    return false;
  }
  if (found) Keep(ulk_.getSie(kind, yearId, fileName, folder));
  Close();
  if (found) return CheckError();
  GetVendroHost().ShowWarningBox(kYearNotFound, "OK");
  return false;
}

bool CVendroAPI::ReadRate(double& rate) {
  rate = 1;
  if (rateFailed_) return true;
  const uint8_t reportBefore = reportErrors_;
  reportErrors_ = 0;
  double value = 0;
  if (GetDouble(kInvoiceRate, value)) {
    rate = value;
    double unit = 0;
    if (GetDouble(kInvoiceRateUnit, unit) && unit != 0) rate = value / unit;
  } else {
    rateFailed_ = true;
  }
  reportErrors_ = reportBefore;
  return true;
}

void CVendroAPI::ReadInvoice(CSupplierInvoice& invoice) {
  GetString(kInvoiceText2, invoice.field2Text);
  GetString(kInvoiceText1, invoice.field1Text);
  GetString(kInvoiceText6, invoice.field6Text);
  GetNum(kInvoiceNumber, invoice.number);
  GetDate(kInvoiceDate, invoice.invoiceDate);
  bool flag = false;
  GetBool(kInvoiceCounts, flag);
  invoice.counts = flag;
  GetString2(kInvoiceKind, &invoice.kind);
  GetNum(kInvoiceNumber23, invoice.field23Number);
  GetBool(kInvoiceExcluded, flag);
  invoice.excluded = flag;
  GetNum2(kInvoiceAmount, invoice.amount);
  const bool credit = invoice.kind == CSupplierInvoice::kKindCredit;
  if (credit) invoice.amount = -invoice.amount;
  double rate = 1;
  ReadRate(rate);
  invoice.rate = NumFromDouble<CNum6>(rate);
  if (rate != 1 && rate != 0) invoice.amount = NumFromDouble<CNum2>(invoice.amount.ToDouble() * rate);
  ReadInvoiceRows(invoice);
  ReadInvoicePayments(invoice);
}

void CVendroAPI::ReadInvoiceRows(CSupplierInvoice& invoice) {
  double count = 0;
  GetDouble(kInvoiceRowCount, count);
  const int rows = count > 0 ? int(count) : 0;
  invoice.rows.RemoveAll();
  invoice.rows.SetSize(rows);
  const bool variant3 = IsVariant3();
  for (int i = 0; i < rows; ++i) {
    ULKDATA rowData = GetRowData(i);
    if (!rowData) continue;
    CSupplierInvoiceRow& row = invoice.rows[i];
    const ULKDATA invoiceData = currentData_;
    currentData_ = rowData;
    GetNum2(kRowAmount, row.amount);
    if (invoice.kind == CSupplierInvoice::kKindCredit) row.amount = -row.amount;
    if (variant3) {
      row.field0Text.Empty();
      row.field13Text.Empty();
      row.field2Number.SetNull();
    } else {
      GetString(kRowText0, row.field0Text);
      GetString(kRowText13, row.field13Text);
      GetNum4(kRowNumber2, row.field2Number);
    }
    GetString(kRowText12, row.field12Text);
    GetString(kRowText14, row.rowText);
    GetString2(kRowKind, &row.kind);
    GetString(kRowText11, row.field11Text);
    currentData_ = invoiceData;
  }
}

void CVendroAPI::ReadInvoicePayments(CSupplierInvoice& invoice) {
  const ULKDATA invoiceData = currentData_;
  currentData_ = ulk_.createData(kVendroLibraryTableSupplierPayments);
  SetFieldMapSupplierPayments();
  SetSortOrder(kPaymentSortOrder);
  for (bool found = Find(kPaymentInvoice, invoice.number); found && FieldEqualsNumber(kPaymentInvoice,
                                                                                       invoice.number.ToDouble());
       found = Next()) {
    CPDateEx date;
    CNum2 amount, settlement;
    bool isVoid = false, flag17 = false;
    CString kindText, stateText;
    GetDate(kPaymentDate, date);
    GetNum2(kPaymentAmount, amount);
    GetBool(kPaymentVoid, isVoid);
    GetString(kPaymentKindText, kindText);
    GetString(kPaymentStateText, stateText);
    GetBool(kPaymentFlag17, flag17);
    GetNum2(kPaymentIsSettlement, settlement);
    if (PaymentCounts(isVoid, settlement, flag17, stateText, kindText)) invoice.AddPayment(date, amount);
  }
  const ULKDATA paymentData = currentData_;
  currentData_ = invoiceData;
  fieldMap_ = *FindVendroFieldMap(kVendroLibraryTableSupplierInvoices);
  ulk_.deleteStruct(paymentData);
}

bool CVendroAPI::ReadSupplierInvoices(int32_t fromNumber, int32_t toNumber, std::vector<CSupplierInvoice>& invoices) {
  invoices.clear();
  rateFailed_ = false;
  try {
    Open(kVendroTableSupplierInvoices, true);
    SetSortOrder(kInvoiceSortOrder);
    bool positioned = false;
    if (FindKey(kInvoiceNumber, fromNumber)) {
      positioned = Next();
    } else if (First()) {
      CNum0 lowest;
      GetNum(kInvoiceNumber, lowest);
      const CNum0 from(fromNumber);
      if (from > lowest) {
        const int32_t last = std::min<int64_t>(toNumber, int64_t(fromNumber) + kMaxNumbersTried);
        bool any = false;
        for (int64_t k = fromNumber; k <= last && !any; ++k) any = FindKey(kInvoiceNumber, double(k));
        if (!any) {
          Close();
          return false;
        }
        positioned = true;
      } else if (from == lowest) {
        positioned = Next();
      } else {
        positioned = true;
      }
    }
    while (positioned) {
      if (invoices.size() == invoices.capacity()) invoices.reserve(invoices.size() + kInvoiceGrowth);
      invoices.emplace_back();
      ReadInvoice(invoices.back());
      positioned = Next();
      if (positioned) {
        CNum0 number;
        GetNum(kInvoiceNumber, number);
        positioned = number <= CNum0(toNumber);
      }
    }
  } catch (const CVendroAPIConnectionException&) {
    Close();
    return false;
  }
  Close();
  return true;
}
