// Whether a customer or a supplier invoice was open at the closing date: one table for both kinds, with the cases
// where the two differ ('f'/'k' and 'N' count only for customers).

#include "framework/files/customerinvoice.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "framework/files/supplierinvoice.h"

namespace {

CNum2 Amount(double x) { return NumFromDouble<CNum2>(x); }
const CPDate kClosing(2024, 12, 31);
const CPDateEx kBefore(2024, 12, 10);
const CPDateEx kAfter(2025, 1, 20);
const CPDateEx kLater(2025, 2, 5);

struct OpenCase {
  const char* what;
  double total;
  std::vector<std::pair<CPDateEx, double>> payments;
  char type = 'F';
  bool included = true;
  int reference = 17;
  bool excluded = false;
  CPDateEx invoiceDate = CPDateEx(2024, 11, 1);
  bool customerOpen;
  bool supplierOpen;
  const char* openAmount = "";  // when open
  CPDateEx paymentDay = CPDateEx();
};

const OpenCase kCases[] = {
    {"no payments", 1000, {}, 'F', true, 17, false, CPDateEx(2024, 11, 1), true, true, "1000.00"},
    {"400 before, 600 after", 1000, {{kBefore, 400}, {kAfter, 600}}, 'F', true, 17, false, CPDateEx(2024, 11, 1),
     true, true, "600.00", kAfter},
    {"paid in full before", 1000, {{kBefore, 1000}}, 'F', true, 17, false, CPDateEx(2024, 11, 1), false, false},
    {"credit, part paid after", -500, {{kAfter, -200}}, 'K', true, 17, false, CPDateEx(2024, 11, 1), true, true,
     "-500.00"},
    {"credit, paid in full after", -500, {{kAfter, -500}}, 'K', true, 17, false, CPDateEx(2024, 11, 1), true, true,
     "-500.00", kAfter},
    {"last payment in list order wins", 1000, {{kLater, 500}, {kAfter, 500}}, 'F', true, 17, false,
     CPDateEx(2024, 11, 1), true, true, "1000.00", kAfter},
    {"dated after the closing", 1000, {}, 'F', true, 17, false, CPDateEx(2025, 1, 2), false, false},
    {"'f' neither included nor referenced", 300, {}, 'f', false, 0, false, CPDateEx(2024, 11, 1), true, false,
     "300.00"},
    {"'k' neither included nor referenced", -300, {}, 'k', false, 0, false, CPDateEx(2024, 11, 1), true, false,
     "-300.00"},
    {"'N'", 1000, {}, 'N', true, 17, false, CPDateEx(2024, 11, 1), false, true, "1000.00"},
    {"excluded", 1000, {}, 'F', true, 17, true, CPDateEx(2024, 11, 1), false, false},
    {"not included", 1000, {}, 'F', false, 17, false, CPDateEx(2024, 11, 1), false, false},
    {"payment without a date", 1000, {{CPDateEx(), 1000}}, 'F', true, 17, false, CPDateEx(2024, 11, 1), true, true,
     "1000.00"},
};

template <class Invoice>
void ExpectOutcome(Invoice& invoice, bool open, const CNum2& openAmount, const CPDateEx& paymentDay,
                   const OpenCase& c) {
  EXPECT_EQ(invoice.IsOpenAt(kClosing), open) << c.what;
  if (!open) return;
  EXPECT_EQ(openAmount.GetText(0, '.', 0), c.openAmount) << c.what;
  EXPECT_EQ(paymentDay.IsNull(), c.paymentDay.IsNull()) << c.what;
  if (!c.paymentDay.IsNull()) {
    EXPECT_EQ(paymentDay, c.paymentDay) << c.what;
  }
}

TEST(CustomerInvoiceTest, OpenAtTheClosingDateForBothKinds) {
  for (const OpenCase& c : kCases) {
    CCustomerInvoice customer;
    customer.total = Amount(c.total);
    customer.type = c.type;
    customer.included = c.included;
    customer.reference = CNum0(c.reference);
    customer.number = CNum0(c.reference);
    customer.excluded = c.excluded;
    customer.invoiceDate = c.invoiceDate;
    for (const auto& [date, amount] : c.payments) customer.AddPayment(date, Amount(amount));
    ExpectOutcome(customer, c.customerOpen, customer.openAmount, customer.paymentDay, c);
    EXPECT_EQ(customer.isOpen, c.customerOpen) << c.what;

    CSupplierInvoice supplier;
    supplier.amount = Amount(c.total);
    supplier.kind = c.type;
    supplier.counts = c.included;
    supplier.number = CNum0(c.reference);
    supplier.field23Number = CNum0(c.reference);
    supplier.excluded = c.excluded;
    supplier.invoiceDate = c.invoiceDate;
    for (const auto& [date, amount] : c.payments) supplier.AddPayment(date, Amount(amount));
    ExpectOutcome(supplier, c.supplierOpen, supplier.remaining, supplier.settledDate, c);
  }
}

TEST(CustomerInvoiceTest, PaymentSumsSkipUndatedPaymentsAndCopiesKeepThem) {
  CCustomerInvoice invoice;
  invoice.AddPayment(kBefore, Amount(100));
  invoice.AddPayment(CPDateEx(), Amount(999));
  invoice.AddPayment(kAfter, Amount(50.5));
  CNum2 toDate, total;
  CPDateEx last;
  invoice.SumPayments(kClosing, toDate, total, last);
  EXPECT_EQ(toDate.GetText(0, '.', 0), "100.00");
  EXPECT_EQ(total.GetText(0, '.', 0), "150.50");
  EXPECT_EQ(last, kAfter);
  const CCustomerInvoice copy = invoice;
  EXPECT_EQ(copy.payments.GetSize(), 3);
}

}  // namespace
