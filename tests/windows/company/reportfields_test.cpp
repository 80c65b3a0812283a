// The company fields handed to the annual report: every field by its name in the report's order, the employee
// sums as whole numbers, and the free fields after them.

#include "windows/company/reportfields.h"

#include <gtest/gtest.h>

#include "tests/windows/company/fakereport.h"

TEST(ReportFieldsTest, HandsOverTheRecordWithTheEmployeeSums) {
  CFakeReport report;
  report.fields = {{"Ort", "Gamla stan"}, {"Revisor", "Eva Ek"}};
  CNVAppData company;
  company.address = "Storgatan 1";
  company.city = "Umeå";
  company.womenNow = "3";
  company.menNow = "4";
  company.womenPrev = "2,5";
  company.menPrev = "";
  company.boardSeat = "Umeå";
  company.freeFields = {{"Bank", "Nordbanken"}};
  PushCompanyFieldsToReport(company);
  EXPECT_EQ(report.Value("Antal anst"), "7");
  EXPECT_EQ(report.Value("Antal anst fg år"), "2");
  EXPECT_EQ(report.Value("Ort"), "Umeå") << "a field the report has is set in its place";
  EXPECT_EQ(report.Value("Bank"), "Nordbanken");
  const std::vector<std::string> expected = {
      "Ort",         "Revisor",     "Adress",        "Postnummer",          "Telefon",        "Telefax",
      "E-post",      "Besöksadr",   "Kontaktperson", "Antal A-aktier",      "Antal B-aktier", "Nom värde A",
      "Nom värde B", "Röstantal A", "Röstantal B",   "Antal anst",          "Antal anst fg år", "Antal kvinnor",
      "Antal kvinnor fg år", "Antal män", "Antal män fg år", "Styrelsens säte", "Bank"};
  EXPECT_EQ(report.Names(), expected);
}

TEST(ReportFieldsTest, WithoutAReportNothingIsHandedOver) {
  CNVAppData company;
  company.womenNow = "3";
  PushCompanyFieldsToReport(company);  // must not fail
  InvalidateReportField("Adress");
  EXPECT_EQ(GetReportCompanyFields(), nullptr);
  EXPECT_TRUE(IsFixedCompanyFieldName("röstantal a"));
  EXPECT_FALSE(IsFixedCompanyFieldName("Revisor"));
}
