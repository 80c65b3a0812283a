// Reading supplier invoices through the interface from the stand-in library.

#include <gtest/gtest.h>

#include "framework/files/supplierinvoice.h"
#include "framework/files/vendroapi.h"
#include "framework/values/date.h"
#include "framework/values/num.h"
#include "tests/framework/files/vendrotestkit.h"

namespace {

constexpr int kInvoices = 8;
constexpr int kPayments = 64;

struct InvoiceSpec {
  int number;
  char kind = 'F';
  double amount = 100;
  double rate = -1;  // -1: no rate fields
  double rateUnit = 0;
  std::vector<double> rowAmounts = {};
};

struct PaymentSpec {
  int invoice;
  double amount;
  double settlement = 1;
  bool isVoid = false;
  bool flag17 = false;
  const char* stateText = "";
  const char* kindText = "U";
};

class VendroInvoicesTest : public VendroFixture {
 protected:
  void SetUp() override {
    VendroFixture::SetUp();
    InstallLibrary();
    standin.SetSortField(kInvoices, 14, 0);
    standin.SetSortField(kPayments, 169, 5);
  }

  void AddInvoice(const InvoiceSpec& spec) {
    const int record = standin.AddRecord(kInvoices);
    standin.SetNumber(record, 0, spec.number);
    standin.SetText(record, 1, "Leverantör");
    standin.SetText(record, 12, std::string(1, spec.kind).c_str());
    standin.SetNumber(record, 13, spec.amount);
    standin.SetNumber(record, 8, CPDate(2024, 3, 1).GetJulianDay());
    standin.SetNumber(record, 19, 1);
    if (spec.rate >= 0) standin.SetNumber(record, 11, spec.rate);
    if (spec.rateUnit != 0) standin.SetNumber(record, 27, spec.rateUnit);
    standin.SetNumber(record, 37, double(spec.rowAmounts.size()));
    for (double amount : spec.rowAmounts) {
      const int row = standin.AddRow(record);
      standin.SetNumber(row, 10, amount);
      standin.SetText(row, 0, "konto");
      standin.SetText(row, 13, "text 13");
      standin.SetNumber(row, 2, 1.25);
      standin.SetText(row, 19, "M");
    }
  }

  void AddPayment(const PaymentSpec& spec) {
    const int record = standin.AddRecord(kPayments);
    standin.SetNumber(record, 5, spec.invoice);
    standin.SetNumber(record, 6, CPDate(2024, 4, 1).GetJulianDay());
    standin.SetNumber(record, 9, spec.amount);  // program field 8
    standin.SetNumber(record, 15, spec.settlement);
    standin.SetNumber(record, 18, spec.isVoid);
    standin.SetNumber(record, 17, spec.flag17);
    standin.SetText(record, 4, spec.stateText);
    standin.SetText(record, 3, spec.kindText);
  }

  std::vector<int> Numbers(const std::vector<CSupplierInvoice>& invoices) {
    std::vector<int> numbers;
    for (const auto& invoice : invoices) numbers.push_back(invoice.number.ToInt());
    return numbers;
  }
};

TEST_F(VendroInvoicesTest, StartRules) {
  for (int number : {5, 6, 9, 70}) AddInvoice({number});
  const struct {
    int32_t from, to;
    bool answer;
    std::vector<int> numbers;
  } cases[] = {
      {0, 2147483647, true, {5, 6, 9, 70}},  // lowest number above the start: from the first
      {6, 2147483647, true, {9, 70}},  // an existing start number is skipped
      {5, 9, true, {6, 9}},  // the end number is included
      {7, 2147483647, true, {9, 70}},  // a gap: the next number within 50
      {10, 2147483647, false, {}},  // nothing within the next 50 numbers
      {7, 8, false, {}},  // nothing up to the end number
  };
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  for (const auto& c : cases) {
    std::vector<CSupplierInvoice> invoices(1);
    EXPECT_EQ(api.ReadSupplierInvoices(c.from, c.to, invoices), c.answer) << c.from;
    EXPECT_EQ(Numbers(invoices), c.numbers) << c.from << ".." << c.to;
  }
  EXPECT_EQ(standin.CallCount("Close"), int(std::size(cases)));
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(VendroInvoicesTest, CreditNotesAreNegatedAndRatesConvertTheInvoiceAmountOnly) {
  AddInvoice({1, 'K', 200, 10, 100, {150, 50}});  // rate 10 per 100: 0.1
  AddInvoice({2, 'F', 300, 0, 0, {300}});  // rate 0 leaves the amount alone
  AddInvoice({3, 'F', 123.45, -1, 0, {}});
  standin.SetVariant(1);
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  std::vector<CSupplierInvoice> invoices;
  ASSERT_TRUE(api.ReadSupplierInvoices(0, 2147483647, invoices));
  ASSERT_EQ(invoices.size(), 3u);

  EXPECT_EQ(invoices[0].kind, 'K');
  EXPECT_EQ(invoices[0].amount.GetText(0, '.', 0), "-20.00");
  EXPECT_EQ(invoices[0].rate.GetText(0, '.', 0), "0.100000");
  ASSERT_EQ(invoices[0].rows.GetSize(), 2);
  EXPECT_EQ(invoices[0].rows[0].amount.GetText(0, '.', 0), "-150.00");
  EXPECT_EQ(invoices[0].rows[1].amount.GetText(0, '.', 0), "-50.00");
  EXPECT_EQ(invoices[0].rows[0].field0Text, "konto");
  EXPECT_EQ(invoices[0].rows[0].kind, 'M');
  EXPECT_EQ(invoices[0].field1Text, "Leverantör");

  EXPECT_EQ(invoices[1].amount.GetText(0, '.', 0), "300.00");
  EXPECT_EQ(invoices[1].rows[0].amount.GetText(0, '.', 0), "300.00");
  EXPECT_EQ(invoices[2].amount.GetText(0, '.', 0), "123.45");
}

TEST_F(VendroInvoicesTest, AFailedRateReadGivesRateOneForTheRestOfTheRun) {
  AddInvoice({1, 'F', 100, 2, 0});
  AddInvoice({2, 'F', 100, 3, 0});
  standin.SetFieldError(kInvoices, 11, 41);
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  std::vector<CSupplierInvoice> invoices;
  ASSERT_TRUE(api.ReadSupplierInvoices(0, 2147483647, invoices));
  ASSERT_EQ(invoices.size(), 2u);
  for (const auto& invoice : invoices) {
    EXPECT_EQ(invoice.amount.GetText(0, '.', 0), "100.00");
    EXPECT_EQ(invoice.rate.GetText(0, '.', 0), "1.000000");
  }
  EXPECT_TRUE(host.boxes.empty());  // rate reads are not reported
}

TEST_F(VendroInvoicesTest, VariantThreeLeavesRowFieldsEmpty) {
  AddInvoice({1, 'F', 100, -1, 0, {100}});
  standin.SetVariant(3);
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  std::vector<CSupplierInvoice> invoices;
  ASSERT_TRUE(api.ReadSupplierInvoices(0, 2147483647, invoices));
  const CSupplierInvoiceRow& row = invoices.at(0).rows.GetAt(0);
  EXPECT_TRUE(row.field0Text.IsEmpty());
  EXPECT_TRUE(row.field13Text.IsEmpty());
  EXPECT_TRUE(row.field2Number.IsNull());
  EXPECT_EQ(row.amount.GetText(0, '.', 0), "100.00");
}

TEST_F(VendroInvoicesTest, PaymentSelection) {
  AddInvoice({1});
  AddInvoice({2});
  const struct {
    PaymentSpec payment;
    bool counts;
  } cases[] = {
      {{1, 10}, true},
      {{1, 11, 1, true}, false},  // void
      {{1, 12, 0}, false},  // settlement amount 0
      {{1, 13, 1, false, true, "a"}, false},  // state "A" in any case
      {{1, 14, 1, false, true, "B"}, true},
      {{1, 15, 1, false, false, "", "pl"}, false},
      {{1, 16, 1, false, false, "", "M"}, false},
      {{1, 17, 1, false, false, "", ""}, false},
      {{2, 18}, true},  // another invoice's payment
  };
  for (const auto& c : cases) AddPayment(c.payment);
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  std::vector<CSupplierInvoice> invoices;
  ASSERT_TRUE(api.ReadSupplierInvoices(0, 2147483647, invoices));
  std::vector<std::string> expected[2], actual[2];
  for (const auto& c : cases) {
    if (!c.counts) continue;
    expected[c.payment.invoice - 1].push_back(NumFromDouble<CNum2>(c.payment.amount).GetText(0, '.', 0).str());
  }
  for (int i = 0; i < 2; ++i) {
    for (const CPayment& payment : invoices.at(size_t(i)).payments) {
      actual[i].push_back(payment.amount.GetText(0, '.', 0).str());
      EXPECT_EQ(payment.date, CPDate(2024, 4, 1));
    }
    EXPECT_EQ(actual[i], expected[i]) << "invoice " << i + 1;
  }
  EXPECT_EQ(standin.LiveData(), 1);  // the payment buffers are freed; the invoice buffer lives with the instance
}

}  // namespace
