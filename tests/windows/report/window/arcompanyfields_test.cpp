// The company pages' fields on the closing's annual report: the template's own fields show under "Övriga fält"
// with their placeholders, and what the user types there, adds, renames or removes is what the report's texts read
// and what its document keeps; the fixed company fields go over when the page is left; without a report the
// company record's free fields stand in.

#include "windows/report/window/arcompanyfields.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "closing/document/data/closingattachments.h"
#include "closing/document/file/bokfdata.h"
#include "closing/report/model/arfieldman.h"
#include "closing/report/model/closingreport.h"
#include "closing/report/model/reportctrl.h"
#include "closing/settings/startstate.h"
#include "framework/messages/messageboxservice.h"
#include "tests/support/appfixture.h"
#include "windows/company/ftguppgargriddata.h"
#include "windows/company/reportfields.h"

namespace {

// A report whose business description and certificate read the template's fields, which still hold their
// placeholders.
constexpr char kFieldsReport[] =
    "\\FORMATVERSION \"2026.1\" \\DATAFIL \"1\" \"Exempel AB\"\r\n"
    "\\RUB1 \"Förvaltningsberättelse\" \"Förvaltningsberättelse\" \\DOCID \"S0260\" \\ALT* \"Eget\" "
    "\\BRÖDTEXT Bolaget bedriver #Verksamhet#.\\TEXTSLUT\r\n"
    "\\RUB1 \"Fastställelseintyg\" \\DOCID \"S4200\" \\ALT* \"Eget\" "
    "\\BRÖDTEXT fastställts på årsstämma #Stämmodatum#.\\TEXTSLUT\r\n"
    "\\FÄLTDEF \"Verksamhet\" \"[beskriv verksamheten]\"\r\n"
    "\\FÄLTDEF \"Stämmodatum\" \"____________\"\r\n";

class ReportCompanyFieldsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    PrepareProgramStart();
    closing.loadedState = 1;
    GetCurrentCompanyData().dataFolder = "C:\\Data\\5566778899\\2011\\";
    tree.MakeFolder("Data/5566778899/2011/BIN");
    tree.Write("Data/5566778899/2011/BIN/ArDok.bin", kFieldsReport);
    previous = SetReportCompanyFields(nullptr);
    InstallReportCompanyFields();
    ASSERT_NE(GetReportCompanyFields(), nullptr);
  }
  void TearDown() override {
    SetReportCompanyFields(previous);
    CloseClosingReportCtrl();
    AppTest::TearDown();
  }
  void OpenReport() {
    ASSERT_TRUE(WithClosingReport({}).load());
    ASSERT_NE(GetClosingReportCtrl(), nullptr);
    ASSERT_NE(GetClosingReportCtrl()->GetDoc(), nullptr);
  }
  // What the report's texts read for the field; "<none>" when nothing fills it.
  static std::string ReportText(const char* name) {
    bool found = false;
    const CString text = GetClosingReportCtrl()->GetFieldMan().GetFieldText(name, found);
    return found ? std::string(text.c_str()) : "<none>";
  }
  // The report document's own field table, as its file keeps it: "name=value" a field.
  static std::vector<std::string> DocumentFields() {
    const CRepFieldTab& table = GetClosingReportCtrl()->GetDoc()->fieldTab;
    std::vector<std::string> fields;
    for (size_t i = 0; i < table.keys.size(); ++i)
      fields.push_back(std::string(table.keys[i].c_str()) + "=" + table.values[i].c_str());
    return fields;
  }
  std::vector<std::string> GridRows() {
    std::vector<std::string> rows;
    for (int row = 0; row + 1 < grid.GetRowCount(); ++row)
      rows.push_back(std::string(grid.GetCellText(row, 0).c_str()) + "=" + grid.GetCellText(row, 1).c_str());
    return rows;
  }

  CBokfData closing;
  CScriptedMessageBox boxes;
  CFtgUppgARGridData grid;
  IReportCompanyFields* previous = nullptr;
};

}  // namespace

TEST_F(ReportCompanyFieldsTest, WhatIsTypedUnderOtherFieldsIsWhatTheReportReadsAndKeeps) {
  GetCurrentCompanyData().city = "Uppsala";
  OpenReport();
  grid.Reload(GetCurrentCompanyData());
  // The report's own fields, then those the shipped template joins; "Ort" is the page's own.
  const std::vector<std::string> group = {"Moderföretag=[moderföretag]",
                                          "Moderföretagets organisationsnummer=[nummer]",
                                          "Moderföretagets säte=[ort]", "Intygsdatum=____________"};
  std::vector<std::string> rows = {"Verksamhet=[beskriv verksamheten]", "Stämmodatum=____________"};
  rows.insert(rows.end(), group.begin(), group.end());
  EXPECT_EQ(GridRows(), rows);

  ASSERT_TRUE(grid.StoreCellText(0, 1, "bygg- och anläggningsarbeten"));
  ASSERT_TRUE(grid.StoreCellText(1, 1, "2012-05-15"));
  EXPECT_EQ(ReportText("Verksamhet"), "bygg- och anläggningsarbeten");
  EXPECT_EQ(ReportText("Stämmodatum"), "2012-05-15");
  // The template's own "Ort", empty, gives way to the company's city, which stays as typed on the page.
  std::vector<std::string> kept = {"Verksamhet=bygg- och anläggningsarbeten", "Stämmodatum=2012-05-15"};
  kept.insert(kept.end(), group.begin(), group.end());
  kept.push_back("Ort=Uppsala");
  EXPECT_EQ(DocumentFields(), kept);
  EXPECT_EQ(std::string(GetCurrentCompanyData().city), "Uppsala");

  // A field added in the last row, valued, renamed and another removed goes the same way into the document.
  const int added = grid.GetRowCount() - 1;
  ASSERT_TRUE(grid.StoreCellText(added, 0, "Revisionsbolag"));
  ASSERT_TRUE(grid.StoreCellText(added, 1, "Ek & Co"));
  ASSERT_TRUE(grid.StoreCellText(added, 0, "Revisionsbyrå"));
  EXPECT_EQ(ReportText("Revisionsbyrå"), "Ek & Co");
  EXPECT_EQ(ReportText("Revisionsbolag"), "<none>");
  ASSERT_TRUE(grid.StoreCellText(0, 0, ""));
  kept.erase(kept.begin());
  kept.push_back("Revisionsbyrå=Ek & Co");
  EXPECT_EQ(DocumentFields(), kept);
  EXPECT_EQ(ReportText("Verksamhet"), "<none>");
  EXPECT_TRUE(boxes.Boxes().empty());

  // Read afresh, as the page is built next time, the grid shows what the report keeps.
  grid.Reload(GetCurrentCompanyData());
  rows = {"Stämmodatum=2012-05-15"};
  rows.insert(rows.end(), group.begin(), group.end());
  rows.push_back("Revisionsbyrå=Ek & Co");
  EXPECT_EQ(GridRows(), rows);
}

TEST_F(ReportCompanyFieldsTest, TheFixedFieldsGoOverWhenThePageIsLeftAndNoFreeFieldTakesTheirNames) {
  OpenReport();
  CNVAppData& company = GetCurrentCompanyData();
  company.boardSeat = "Visby";
  company.womenNow = "3";
  company.menNow = "4";
  PushCompanyFieldsToReport(company);
  EXPECT_EQ(ReportText("Styrelsens säte"), "Visby");
  EXPECT_EQ(ReportText("Antal anst"), "7");
  EXPECT_EQ(ReportText("Verksamhet"), "[beskriv verksamheten]") << "the template's field was kept";
  company.boardSeat = "Slite";
  PushCompanyFieldsToReport(company);
  EXPECT_EQ(ReportText("Styrelsens säte"), "Slite");

  grid.Reload(company);
  for (int row = 0; row + 1 < grid.GetRowCount(); ++row)
    EXPECT_FALSE(IsFixedCompanyFieldName(grid.GetCellText(row, 0))) << "the fixed fields are the page's own";
  ASSERT_TRUE(grid.StoreCellText(grid.GetRowCount() - 1, 0, "adress"));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(std::string(boxes.Boxes()[0].text.c_str()), "Detta fält 'adress' finns redan.");
}

TEST_F(ReportCompanyFieldsTest, WithoutAReportTheRecordsFreeFieldsStandIn) {
  CNVAppData& company = GetCurrentCompanyData();
  company.freeFields = {{"Bank", "Nordbanken"}};
  grid.Reload(company);
  EXPECT_EQ(GridRows(), (std::vector<std::string>{"Bank=Nordbanken"}));
  ASSERT_TRUE(grid.StoreCellText(1, 0, "bank"));
  ASSERT_EQ(boxes.Boxes().size(), 1u) << "a name the record has is taken";
  ASSERT_TRUE(grid.StoreCellText(1, 0, "Plusgiro"));
  grid.SaveFreeFields(company, false);
  ASSERT_EQ(company.freeFields.size(), 2u);
  EXPECT_EQ(std::string(company.freeFields[1].name.c_str()), "Plusgiro");
}
