#include "framework/files/supplierinvoice.h"

#include <gtest/gtest.h>

namespace {

CNum2 Amount(double x) { return NumFromDouble<CNum2>(x); }

CSupplierInvoice Invoice(double amount) {
  CSupplierInvoice invoice;
  invoice.number = CNum0(17);
  invoice.counts = 1;
  invoice.invoiceDate = CPDateEx(2024, 11, 1);
  invoice.amount = Amount(amount);
  return invoice;
}

const CPDate kClosing(2024, 12, 31);

TEST(SupplierInvoiceTest, OpenAtTheClosingDate) {
  const struct {
    const char* what;
    double amount;
    std::vector<std::pair<CPDateEx, double>> payments;
    bool open;
    const char* remaining;
    CPDateEx settled;
  } cases[] = {
      {"no payments", 500, {}, true, "500.00", CPDateEx()},
      {"part paid", 500, {{CPDateEx(2024, 12, 1), 200}}, true, "300.00", CPDateEx()},
      {"paid after the date", 500, {{CPDateEx(2024, 12, 1), 200}, {CPDateEx(2025, 1, 15), 300}}, true, "300.00",
       CPDateEx(2025, 1, 15)},
      {"paid in full", 500, {{CPDateEx(2024, 12, 31), 500}}, false, "0.00", CPDateEx()},
      {"payment without date", 500, {{CPDateEx(), 500}}, true, "500.00", CPDateEx()},
      {"credit settled", -400, {{CPDateEx(2024, 12, 2), -400}}, false, "0.00", CPDateEx()},
      {"credit open", -400, {{CPDateEx(2024, 12, 2), -100}}, true, "-300.00", CPDateEx()},
  };
  for (const auto& c : cases) {
    CSupplierInvoice invoice = Invoice(c.amount);
    for (const auto& [date, amount] : c.payments) invoice.AddPayment(date, Amount(amount));
    EXPECT_EQ(invoice.IsOpenAt(kClosing), c.open) << c.what;
    EXPECT_EQ(invoice.open, c.open) << c.what;
    if (c.open) {
      EXPECT_EQ(invoice.remaining.GetText(0, '.', 0), c.remaining) << c.what;
    }
    EXPECT_EQ(invoice.settledDate.IsNull(), c.settled.IsNull()) << c.what;
    if (!c.settled.IsNull()) {
      EXPECT_EQ(invoice.settledDate, c.settled) << c.what;
    }
  }
}

TEST(SupplierInvoiceTest, NeverOpen) {
  CSupplierInvoice zeroNumber = Invoice(100);
  zeroNumber.number = CNum0(0);
  CSupplierInvoice excluded = Invoice(100);
  excluded.excluded = 1;
  CSupplierInvoice notCounted = Invoice(100);
  notCounted.counts = 0;
  CSupplierInvoice later = Invoice(100);
  later.invoiceDate = CPDateEx(2025, 1, 2);
  for (CSupplierInvoice* invoice : {&zeroNumber, &excluded, &notCounted, &later}) {
    invoice->open = 1;
    EXPECT_FALSE(invoice->IsOpenAt(kClosing));
    EXPECT_EQ(invoice->open, 0);
  }
}

TEST(SupplierInvoiceTest, SumPaymentsSkipsUndatedOnes) {
  CArray<CPayment> payments;
  for (const CPayment& payment : {CPayment(CPDateEx(2024, 5, 1), Amount(10)), CPayment(CPDateEx(), Amount(99)),
                                  CPayment(CPDateEx(2025, 2, 1), Amount(5)), CPayment(CPDateEx(2024, 1, 1), Amount(1))})
    payments.Add(payment);
  CNum2 upToDate, all;
  CPDateEx last;
  SumPayments(payments, kClosing, upToDate, all, last);
  EXPECT_EQ(upToDate.GetText(0, '.', 0), "11.00");
  EXPECT_EQ(all.GetText(0, '.', 0), "16.00");
  EXPECT_EQ(last, CPDateEx(2024, 1, 1));  // the last in array order, not the latest
  SumPayments({}, kClosing, upToDate, all, last);
  EXPECT_TRUE(upToDate.IsNull() && all.IsNull() && last.IsNull());
}

TEST(SupplierInvoiceTest, AssignmentAppendsRowsAndLeavesPayments) {
  CSupplierInvoice source = Invoice(100);
  source.kind = 'K';
  source.groupText = "grupp";
  source.rows.SetSize(2);
  source.rows[1].rowText = "Öresutjämning";
  source.AddPayment(CPDateEx(2024, 12, 1), Amount(50));
  CSupplierInvoice target;
  target.rows.SetSize(1);
  target.AddPayment(CPDateEx(2024, 1, 1), Amount(1));
  target = source;
  EXPECT_EQ(target.rows.GetSize(), 3);
  EXPECT_EQ(target.rows[2].rowText, source.rows[1].rowText);
  ASSERT_EQ(target.payments.GetSize(), 1);
  EXPECT_EQ(target.payments[0].amount.GetText(0, '.', 0), "1.00");
  EXPECT_EQ(target.kind, 'K');
  EXPECT_EQ(target.groupText, "grupp");
  CSupplierInvoice copy(source);
  EXPECT_TRUE(copy.payments.IsEmpty());
  EXPECT_EQ(copy.rows.GetSize(), 2);
}

TEST(SupplierInvoiceTest, RowsAppendAndAreReachedOnlyInsideTheArray) {
  CArray<CSupplierInvoiceRow> rows;
  rows.SetSize(2);
  rows[1].rowText = "Öresutjämning";
  EXPECT_EQ(rows.Append(CArray<CSupplierInvoiceRow>()), 2) << "an empty array adds nothing";
  EXPECT_EQ(rows.GetSize(), 2);
  EXPECT_EQ(rows[1].rowText, "Öresutjämning");
  // Reaching past the array, or appending it to itself, is a programmer's mistake that stops the program.
  EXPECT_DEATH(rows[2], "index 2 outside 0..1");
  EXPECT_DEATH(rows.ElementAt(-1), "index -1 outside");
  EXPECT_DEATH(rows.Append(rows), "Append");
  CArray<CPayment> payments;
  EXPECT_DEATH(payments.GetAt(0), "index 0 outside");
}

TEST(SupplierInvoiceTest, NewRecordState) {
  CSupplierInvoice invoice;
  EXPECT_EQ(invoice.kind, 'F');
  EXPECT_EQ(invoice.counts, 0);
  EXPECT_EQ(invoice.excluded, 0);
  EXPECT_TRUE(invoice.invoiceDate.IsNull());
}

}  // namespace
