// Customer, project and code operations of the interface against the stand-in library.

#include <gtest/gtest.h>

#include "framework/files/pricelookup.h"
#include "framework/files/vendroapi.h"
#include "framework/files/vendrorecords.h"
#include "tests/framework/files/vendrotestkit.h"

namespace {

constexpr int kVendrocustomersCustomers = 0;
constexpr int kProjects = 10;
// Library fields of the customer table that the program indices below map to.
constexpr int kLibName = 1;
constexpr int kLibOrgNumber = 25;  // program 12
constexpr int kLibFlag42 = 78;

class VendroCustomersTest : public VendroFixture {
 protected:
  void SetUp() override {
    VendroFixture::SetUp();
    InstallLibrary();
    const int record = standin.AddRecord(kVendrocustomersCustomers);
    standin.SetText(record, 0, "1001");
    standin.SetText(record, kLibName, "Ågrens Bygg");
    standin.SetText(record, kLibOrgNumber, "556000-0000");
    standin.SetNumber(record, kLibFlag42, 1);
    customer.number.Set("1001");
    customer.name.Set("Ågrens Bygg");
    customer.orgNumber.Set("556000-0000");
    customer.orgNumberValid.Set(1);
  }

  CVendroCustomer customer;
};

TEST_F(VendroCustomersTest, EmptyCodesAreValidWithoutAsking) {
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  for (const char* text : {"", " "}) {
    EXPECT_TRUE(api.IsValidCodeOfTable4(text));
    EXPECT_TRUE(api.IsValidCodeOfTable3(text));
  }
  EXPECT_EQ(standin.CallCount("OpenEx"), 0);
}

TEST_F(VendroCustomersTest, AnotherCustomerUnderTheNumberIsOnlyOverwrittenWhenAllowed) {
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  CVendroCustomer other = customer;
  other.name.Set("Berg & Son");
  CCustomerUpdateResult refused = api.SaveCustomer(other, false);
  EXPECT_FALSE(refused.flags[CCustomerUpdateResult::kSameCustomer]);
  EXPECT_EQ(standin.CallCount("Update") + standin.CallCount("Add"), 0);
  EXPECT_EQ(standin.RecordText(kVendrocustomersCustomers, 0, kLibName), "Ågrens Bygg");

  CCustomerUpdateResult stored = api.SaveCustomer(other, true);
  EXPECT_TRUE(stored.IsAllOK());
  EXPECT_EQ(standin.CallCount("Update"), 1);
  EXPECT_EQ(standin.RecordText(kVendrocustomersCustomers, 0, kLibName), "Berg & Son");

  CVendroCustomer fresh;
  fresh.number.Set("2002");
  fresh.name.Set("Ny kund");
  fresh.orgNumber.Set("ogiltigt");
  fresh.orgNumberValid.Set(0);
  CCustomerUpdateResult added = api.SaveCustomer(fresh, false);
  EXPECT_FALSE(added.flags[CCustomerUpdateResult::kOrgNumberValid]);
  EXPECT_EQ(standin.CallCount("Add"), 0);  // a result with a problem is not stored
  EXPECT_EQ(standin.RecordCount(kVendrocustomersCustomers), 1);
  fresh.orgNumber = COptionalString();
  fresh.orgNumberValid = COptionalBool();
  EXPECT_TRUE(api.SaveCustomer(fresh, false).IsAllOK());
  EXPECT_EQ(standin.RecordCount(kVendrocustomersCustomers), 2);
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(VendroCustomersTest, FailedStoreClearsTheFlagOfItsCause) {
  const struct {
    int code, word2;
    CCustomerUpdateResult::Flag flag;
  } cases[] = {
      {279, 70, CCustomerUpdateResult::kCountryKnown},     {279, 71, CCustomerUpdateResult::kDeliveryCountryKnown},
      {37, 0, CCustomerUpdateResult::kCategoryKnown},      {39, 0, CCustomerUpdateResult::kSalespersonKnown},
      {1005, 0, CCustomerUpdateResult::kRecordNotOpen},    {273, 0, CCustomerUpdateResult::kStored},
  };
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  for (const auto& c : cases) {
    standin.SetStoreResult(c.code, c.word2);
    CCustomerUpdateResult result = api.SaveCustomer(customer, false);
    for (int flag = 0; flag < CCustomerUpdateResult::kFlagCount; ++flag) {
      EXPECT_EQ(result.flags[size_t(flag)], flag == c.flag ? 0 : 1) << c.code << " flag " << flag;
    }
  }
}

TEST_F(VendroCustomersTest, AFailedConnectionIsNeverReportedAsStored) {
  enum class Failure { kNoLibrary, kBusyDeclined };
  for (Failure failure : {Failure::kNoLibrary, Failure::kBusyDeclined}) {
    SCOPED_TRACE(int(failure));
    const CString folder = failure == Failure::kNoLibrary ? CString("C:\\Saknas\\") : Folder();
    for (int i = 0; i < 3; ++i) standin.QueueOpenCode(135);
    host.answers = {2, 2, 2};  // Avbryt to every retry question
    CVendroAPI api("Fjolmar", folder, "C:\\Bolag\\", false);
    const CCustomerUpdateResult saved = api.SaveCustomer(customer, false);
    EXPECT_FALSE(saved.IsAllOK());
    EXPECT_FALSE(api.TestCustomerUpdate(customer, false).IsAllOK());
    CVendroProject project;
    project.number.Set("P1");
    EXPECT_FALSE(api.SaveProject(project, false).IsAllOK());

    bool confirmed = false, keep = true;
    CVendroCustomer record = customer;
    EXPECT_FALSE(saved.Report(record, customer, confirmed, keep, true));  // the caller is told to stop
    EXPECT_FALSE(keep);
    EXPECT_EQ(standin.CallCount("Add") + standin.CallCount("Update"), 0);
    standin.Reset();
  }
}

TEST_F(VendroCustomersTest, CustomerReadAndClassWideFlagsOnce) {
  {
    CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
    const CVendroCustomer read = api.ReadCustomer("1001");
    EXPECT_EQ(read.name.GetValue(), "Ågrens Bygg");
    EXPECT_EQ(read.orgNumber.GetValue(), "556000-0000");
    EXPECT_TRUE(read.orgNumberValid.IsSet() && read.orgNumberValid.GetValue());
    EXPECT_FALSE(read.town.IsSet());
    EXPECT_TRUE(api.CustomerExists("1001", "ÅGRENS BYGG"));
    EXPECT_FALSE(api.CustomerExists("1001", "Annan"));
  }
  ASSERT_TRUE(CVendroAPI::GetCustomerFlag42().IsSet());
  EXPECT_EQ(CVendroAPI::GetCustomerFlag42().GetValue(), 1);
  standin.SetNumber(0, kLibFlag42, 0);
  CVendroAPI later("Fjolmar", Folder(), "C:\\Bolag\\", false);
  later.ReadCustomer("1001");
  EXPECT_EQ(CVendroAPI::GetCustomerFlag42().GetValue(), 1);
}

TEST_F(VendroCustomersTest, DeleteOnlyWhenTheNameMatches) {
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  api.DeleteCustomer("1001", "Annan");
  EXPECT_EQ(standin.RecordCount(kVendrocustomersCustomers), 1);
  api.DeleteCustomer("1001", "ÅGRENS BYGG");
  EXPECT_EQ(standin.RecordCount(kVendrocustomersCustomers), 0);
}

TEST_F(VendroCustomersTest, FieldLengths) {
  standin.SetLength(kVendrocustomersCustomers, kLibName, 5);
  standin.SetLength(kVendrocustomersCustomers, kLibOrgNumber, 11);
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  CCustomerFieldOverflow overflow;
  EXPECT_FALSE(api.CheckCustomerFieldLengths(customer, overflow));
  EXPECT_EQ(overflow.BuildList(), "Namn(5)\r\n");

  standin.SetLength(kProjects, 5, 5);  // program field 4, the responsible person
  standin.SetLength(kProjects, 1, 3);
  CVendroProject project;
  project.number.Set("P1");
  project.name.Set("Bygge");
  project.responsible.Set("Långt namn");
  CProjectFieldOverflow projectOverflow;
  EXPECT_FALSE(api.CheckProjectFieldLengths(project, projectOverflow));
  EXPECT_EQ(project.responsible.GetValue(), "Långt");
  EXPECT_EQ(projectOverflow.slots[2], -1);
  EXPECT_EQ(projectOverflow.slots[1], 3);
}

TEST_F(VendroCustomersTest, ProjectSaveAndRead) {
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  CVendroProject project;
  project.number.Set("P1");
  project.name.Set("Bygge");
  project.customer.Set("1001");
  project.date2.Set(CPDate(2024, 3, 1));
  project.finished.Set(0);
  EXPECT_TRUE(api.SaveProject(project, false).IsAllOK());
  CVendroProject other = project;
  other.name.Set("Annat");
  EXPECT_FALSE(api.SaveProject(other, false).flags[CProjectUpdateResult::kSameProject]);
  standin.SetStoreResult(273, 0);
  EXPECT_FALSE(api.SaveProject(project, false).flags[CProjectUpdateResult::kNotFinished]);

  CVendroProject read;
  api.ReadProject("P1", read);
  EXPECT_EQ(read.name.GetValue(), "Bygge");
  EXPECT_EQ(read.customer.GetValue(), "1001");
  EXPECT_EQ(read.date2.GetValue(), CPDate(2024, 3, 1));
  EXPECT_TRUE(read.finished.IsSet());
  EXPECT_FALSE(read.finished.GetValue());
}

// Library fields behind the price lookup's program fields: the customer's price list, discount and further value;
// the article table's number, price list, gross price, costs and further value.
constexpr int kLibPriceList = 39, kLibDiscount = 43, kLibCustomerExtra = 45;
constexpr int kArticles = 1;
constexpr int kLibArticleNumber = 0, kLibArticleList = 44, kLibGross = 45, kLibCost = 46, kLibCost3 = 39,
              kLibArticleExtra = 4;

class VendroPriceTest : public VendroCustomersTest {
 protected:
  void SetUp() override {
    VendroCustomersTest::SetUp();
    standin.SetText(0, kLibPriceList, "A");
    standin.SetNumber(0, kLibDiscount, 12.5);
    standin.SetText(0, kLibCustomerExtra, "K7");
    const int noList = standin.AddRecord(kVendrocustomersCustomers);
    standin.SetText(noList, 0, "1002");
    standin.SetText(noList, kLibName, "Berg AB");
    AddArticle("A", "HAMMARE", 200.0, 120.0, 110.0);
    AddArticle("A", "SPIK", 0.99, 0.5, 0.4);
    AddArticle("B", "SÅG", 300.0, 100.0, 90.0);
  }
  void AddArticle(const char* list, const char* number, double gross, double cost, double cost3) {
    const int record = standin.AddRecord(kArticles);
    standin.SetText(record, kLibArticleNumber, number);
    standin.SetText(record, kLibArticleList, list);
    standin.SetNumber(record, kLibGross, gross);
    standin.SetNumber(record, kLibCost, cost);
    standin.SetNumber(record, kLibCost3, cost3);
    standin.SetText(record, kLibArticleExtra, "st");
  }
};

TEST_F(VendroPriceTest, RowsArePricedFromTheCustomersListLessItsDiscount) {
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  std::vector<CPriceRow> rows = {{1, "HAMMARE", "Ågrens Bygg", "1001"}, {2, "SPIK", "Ågrens Bygg", "1001"},
                                 {3, "SÅG", "Ågrens Bygg", "1001"},      {4, "HAMMARE", "Berg AB", "1002"},
                                 {5, "HAMMARE", "Okänd kund", "9999"},   {6, "SÅG", "Ågrens Bygg", "1001"}};
  CPriceLookupWarnings warnings;
  api.LookupPrices(rows, warnings);
  EXPECT_EQ(rows[0].priceList, "A");
  EXPECT_EQ(rows[0].customerExtra, "K7");
  EXPECT_EQ(rows[0].articleExtra, "st");
  EXPECT_FALSE(rows[0].notFound);
  EXPECT_EQ(rows[0].price.GetText(0, '.', 0), "174.00");  // 200 x 0.87: the 12.5 % discount's factor kept to two decimals
  EXPECT_EQ(rows[0].cost.GetText(0, '.', 0), "120.00");
  EXPECT_EQ(rows[1].price.GetText(0, '.', 0), "0.86");
  // An article outside the customer's list, a customer without a list and an unknown customer stay unpriced, each
  // named once.
  for (int unpriced : {2, 3, 4, 5}) {
    EXPECT_TRUE(rows[size_t(unpriced)].notFound) << unpriced;
    EXPECT_TRUE(rows[size_t(unpriced)].price.IsNull()) << unpriced;
  }
  EXPECT_EQ(warnings.missingArticles, "> SÅG\r\n");
  EXPECT_EQ(warnings.customersWithoutPriceList, "> Berg AB\r\n");
  EXPECT_EQ(warnings.missingCustomers, "> Okänd kund\r\n");
  EXPECT_TRUE(warnings.contact);
}

TEST_F(VendroPriceTest, VariantThreeTakesItsOwnCostAndALostConnectionIsKeptInTheWarnings) {
  standin.SetVariant(3);
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  std::vector<CPriceRow> rows = {{1, "HAMMARE", "Ågrens Bygg", "1001"}};
  CPriceLookupWarnings warnings;
  api.LookupPrices(rows, warnings);
  EXPECT_EQ(rows[0].cost.GetText(0, '.', 0), "110.00");
  EXPECT_TRUE(warnings.IsClean());

  standin.QueueOpenCode(17);
  standin.SetErrorText(17, "Databasen är låst");
  CVendroAPI lost("Fjolmar", Folder(), "C:\\Bolag\\", false);
  rows = {{1, "HAMMARE", "Ågrens Bygg", "1001"}};
  lost.LookupPrices(rows, warnings);
  EXPECT_FALSE(warnings.contact);
  EXPECT_EQ(warnings.error.text, "Databasen är låst");
  EXPECT_TRUE(rows[0].notFound);
  EXPECT_TRUE(host.boxes.empty());  // the warnings say it, when shown
}

}  // namespace
