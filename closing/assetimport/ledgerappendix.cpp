// The ledger import's appendices: the invoices grouped by ledger account, sorted, and written row by row.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/assetimport/importtavix.h"
#include "closing/assetimport/ledgerimport.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/tree/blk000.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/format.h"
#include "platform/base/codepage.h"
#include "platform/base/collation.h"

namespace {

constexpr int32_t kCustomerBaseAccount = 1510;
constexpr int32_t kSupplierBaseAccount = 2440;
constexpr int kAccountFieldId = 60;
constexpr char kRoundingWord[] = "öresutjämning";

struct LedgerForm {
  int type;
  const char* title;
  const char* code;
};
constexpr LedgerForm kCustomerForm{kCustomerLedgerFormType, kCustomerLedgerTitle, "006"};
constexpr LedgerForm kSupplierForm{kSupplierLedgerFormType, kSupplierLedgerTitle, "031"};

// Invoices grouped by their ledger account text (kept in the member Account), the groups in the order in which the
// accounts first appear.
template <class Invoice, CString Invoice::*Account>
class CInvoiceGroups {
 public:
  std::vector<Invoice>& GetGroup(const Invoice& invoice) {
    for (size_t i = 0; i < keys_.size(); ++i)
      if (keys_[i] == invoice.*Account) return lists_[i];
    keys_.push_back(invoice.*Account);
    return lists_.emplace_back();
  }
  size_t GetCount() const { return keys_.size(); }
  const CString& GetKey(size_t n) const { return keys_[n]; }
  std::vector<Invoice>& GetList(size_t n) { return lists_[n]; }

 private:
  std::vector<CString> keys_;
  std::vector<std::vector<Invoice>> lists_;
};
using CCustomerInvoiceGroups = CInvoiceGroups<CCustomerInvoice, &CCustomerInvoice::account>;
// The supplier invoice's ledger account is kept as its group text.
using CSupplierInvoiceGroups = CInvoiceGroups<CSupplierInvoice, &CSupplierInvoice::groupText>;

// The system's ordering of texts: by collation; texts that collate alike by their first difference, a small letter
// before its capital.
int CompareKeys(const CString& a, const CString& b) {
  const int collated = CollateNoCase(a.c_str(), a.GetLength(), b.c_str(), b.GetLength());
  if (collated != 0) return collated;
  for (const char *x = a.c_str(), *y = b.c_str(); *x && *y; ++x, ++y) {
    if (*x == *y) continue;
    const bool caseOnly = ToLowerAnsi(*x) == ToLowerAnsi(*y);
    return caseOnly ? (ToLowerAnsi(*x) == *x ? -1 : 1) : (static_cast<unsigned char>(*x) < static_cast<unsigned char>(*y) ? -1 : 1);
  }
  return std::strcmp(a.c_str(), b.c_str());
}

CNum2 NullAmount() {
  CNum2 amount;
  amount.SetNull();
  return amount;
}

CString InvoiceNumberText(const CNum& number) { return number.GetText(4, 1, 1); }

bool ContainsRoundingWord(const CString& text) {
  CString lower = text;
  lower.MakeLower();
  return lower.Find(kRoundingWord) >= 0;
}

CInvoiceRow CustomerRow(const CCustomerInvoice& invoice, bool hasCapability) {
  CInvoiceRow row;
  row.party = invoice.customer;
  row.number = InvoiceNumberText(invoice.number);
  row.invoiceDate = invoice.invoiceDate;
  row.dueDate = invoice.paymentDay;
  row.gross = invoice.openAmount;
  const bool differs = !hasCapability && invoice.openAmount != CNum2(invoice.net + invoice.vat + invoice.rounding);
  const bool unpaid = invoice.openAmount == invoice.total && !differs;
  row.net = unpaid ? invoice.net : NullAmount();
  row.vat = unpaid ? invoice.vat : NullAmount();
  row.rounding = unpaid ? invoice.rounding : NullAmount();
  return row;
}

CInvoiceRow SupplierRow(const CSupplierInvoice& invoice, bool hasCapability) {
  CInvoiceRow row;
  // The small-business program gives the supplier's name as its sort key only.
  row.party = invoice.field2Text.IsEmpty() ? invoice.field1Text : invoice.field2Text;
  row.number = InvoiceNumberText(invoice.number);
  row.invoiceDate = invoice.invoiceDate;
  row.dueDate = invoice.settledDate;
  row.gross = invoice.remaining;
  row.net = row.vat = row.rounding = NullAmount();
  if (invoice.remaining != invoice.amount) return row;
  const CNum2 zero{CNum(0)};
  CNum2 net = zero, vat = zero, rounding = zero;
  for (int i = 0; i < invoice.rows.GetSize(); ++i) {
    const CSupplierInvoiceRow& line = invoice.rows[i];
    if (line.kind == 'M')
      vat = vat + line.amount;
    else if (ContainsRoundingWord(line.rowText))
      rounding = rounding + line.amount;
    else if (line.kind != 'S')
      net = net + line.amount;
  }
  if (!hasCapability && invoice.remaining != CNum2(vat + net + rounding)) return row;
  row.net = net;
  row.vat = vat;
  row.rounding = rounding;
  return row;
}

// A new appendix on the account under the main appendix, or null when it could not be made.
CBlkData2* CreateLedgerAppendix(const LedgerForm& kind, CBilageNodeInfo* main, int32_t account) {
  CBlkData2* form = CreateImportAppendix(kind.type, kind.title, kind.code, main);
  if (!form) return nullptr;
  form->SetHeaderAccountNumber(account);
  form->CheckAccountField(kAccountFieldId);
  form->UpdateHeaderBalances();
  return form;
}

// Fills the appendix from rows[next] on; leaves next at the first row it had no room for.
int FillLedgerAppendix(CBlkData2& form, const std::vector<CInvoiceRow>& rows, size_t& next) {
  int row = 0;
  for (; next < rows.size(); ++next) {
    const InvoiceRowResult result = form.AddInvoiceRow(row, rows[next]);
    if (result == InvoiceRowResult::kNoRoom) break;
    if (result == InvoiceRowResult::kAddedBelowCarriedRow) ++row;
    ++row;
  }
  form.SetInvoiceImportLocked(true);
  if (row > 0) form.MarkImportedPages();
  form.SetModified();
  return row;
}

void WriteLedgerAppendices(const LedgerForm& kind, const std::vector<CInvoiceRow>& rows, int32_t account) {
  CBilageNodeInfo* main = FindMainAppendixNode(account);
  if (!main) {
    PMessageBoxWarning(Format("Konto %d fanns inte på någon huvudbilaga.", account), "OK");
    return;
  }
  size_t next = 0;
  do {
    CBlkData2* form = CreateLedgerAppendix(kind, main, account);
    // An appendix that takes no row would take none in the next one either.
    if (!form || FillLedgerAppendix(*form, rows, next) == 0) return;
  } while (next < rows.size());
}

// The open invoices' rows ordered by key and then number. The invoices are ordered through pointers: assigning a
// supplier invoice appends its rows rather than replacing them.
template <class Invoice, class MakeRow>
std::vector<CInvoiceRow> OpenRowsInOrder(const std::vector<Invoice>& invoices, CString Invoice::*key,
                                         bool openOf(const Invoice&), MakeRow makeRow) {
  std::vector<const Invoice*> open;
  for (const Invoice& invoice : invoices)
    if (openOf(invoice)) open.push_back(&invoice);
  std::stable_sort(open.begin(), open.end(), [key](const Invoice* a, const Invoice* b) {
    const int order = CompareKeys(a->*key, b->*key);
    return order != 0 ? order < 0 : a->number < b->number;
  });
  std::vector<CInvoiceRow> rows;
  rows.reserve(open.size());
  for (const Invoice* invoice : open) rows.push_back(makeRow(*invoice));
  return rows;
}

bool IsCustomerOpen(const CCustomerInvoice& invoice) { return invoice.isOpen; }
bool IsSupplierOpen(const CSupplierInvoice& invoice) { return invoice.open != 0; }

int32_t AccountOfKey(const CString& key) { return int32_t(std::strtol(key.c_str(), nullptr, 10)); }

// With the capability one appendix on the chart's account of the base account; else one per ledger account.
template <class Groups, class Invoice>
void BuildAppendices(std::vector<Invoice>& invoices, bool hasCapability, int32_t baseAccount,
                     void build(std::vector<Invoice>&, int32_t, bool)) {
  if (hasCapability) {
    build(invoices, GetKontoHanterare().FindAccountByBaseAccount(baseAccount), true);
    return;
  }
  Groups groups;
  for (const Invoice& invoice : invoices) groups.GetGroup(invoice).push_back(invoice);
  for (size_t n = 0; n < groups.GetCount(); ++n) build(groups.GetList(n), AccountOfKey(groups.GetKey(n)), false);
}

}  // namespace

void BuildCustomerLedgerAppendix(std::vector<CCustomerInvoice>& invoices, int32_t account, bool hasCapability) {
  WriteLedgerAppendices(kCustomerForm,
                        OpenRowsInOrder(invoices, &CCustomerInvoice::sortKey, IsCustomerOpen,
                                        [&](const CCustomerInvoice& each) { return CustomerRow(each, hasCapability); }),
                        account);
}

void BuildSupplierLedgerAppendix(std::vector<CSupplierInvoice>& invoices, int32_t account, bool hasCapability) {
  WriteLedgerAppendices(kSupplierForm,
                        OpenRowsInOrder(invoices, &CSupplierInvoice::field1Text, IsSupplierOpen,
                                        [&](const CSupplierInvoice& each) { return SupplierRow(each, hasCapability); }),
                        account);
}

void CGetInvoicesFromAccounting::BuildCustomerAppendices(std::vector<CCustomerInvoice>& invoices) {
  BuildAppendices<CCustomerInvoiceGroups>(invoices, HasCapability(), kCustomerBaseAccount, BuildCustomerLedgerAppendix);
}

void CGetInvoicesFromAccounting::BuildSupplierAppendices(std::vector<CSupplierInvoice>& invoices) {
  BuildAppendices<CSupplierInvoiceGroups>(invoices, HasCapability(), kSupplierBaseAccount, BuildSupplierLedgerAppendix);
}
