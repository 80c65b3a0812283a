// The free company fields: what the grid shows of the report's fields, a new field in the last row, the warning
// for a name that exists, renaming and removing, and the hand-over to the company record.

#include "windows/company/ftguppgargriddata.h"

#include <gtest/gtest.h>

#include "framework/messages/messageboxservice.h"
#include "tests/windows/company/fakereport.h"

namespace {

class FreeFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    report.fields = {{"Adress", "Storgatan 1"}, {"Revisor", "Eva Ek"}, {"", "namnlös"}, {"antal ANST", "9"},
                     {"Bank", "Nordbanken"}};
    grid.Reload(company);
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int row = 0; row < grid.GetRowCount(); ++row) names.emplace_back(grid.GetCellText(row, 0).c_str());
    return names;
  }
  std::vector<std::string> Warnings() {
    std::vector<std::string> texts;
    for (const auto& box : boxes.Boxes()) texts.emplace_back(box.text.c_str());
    return texts;
  }

  CScriptedMessageBox boxes;
  CFakeReport report;
  CNVAppData company;
  CFtgUppgARGridData grid;
};

}  // namespace

TEST_F(FreeFieldsTest, ShowsTheReportsOwnFieldsAndAnEmptyLastRow) {
  EXPECT_EQ(Names(), (std::vector<std::string>{"Revisor", "Bank", ""}));
  EXPECT_EQ(std::string(grid.GetCellText(1, 1).c_str()), "Nordbanken");
  EXPECT_FALSE(grid.IsCellEditable(2, 1)) << "the new row has no value before its name";
  EXPECT_TRUE(grid.IsCellEditable(2, 0));
  EXPECT_EQ(std::string(grid.GetColumnTitle(0).c_str()), "Fält");
  EXPECT_EQ(std::string(grid.GetColumnTitle(1).c_str()), "Värde");
}

TEST_F(FreeFieldsTest, ANewNameAddsAFieldOnceAndATakenNameIsRefused) {
  EXPECT_TRUE(grid.StoreCellText(2, 0, "Org. form"));
  EXPECT_EQ(report.Value("Org. form"), "");
  EXPECT_TRUE(grid.StoreCellText(3, 0, "Org. form"));
  EXPECT_TRUE(grid.StoreCellText(3, 0, "Adress"));
  EXPECT_TRUE(grid.StoreCellText(0, 0, "Bank"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Revisor", "Bank", "Org. form", ""}));
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"Detta fält 'Org. form' finns redan.",
                                                  "Detta fält 'Adress' finns redan.",
                                                  "Detta fält 'Bank' finns redan."}));
  EXPECT_EQ(report.invalidated, (std::vector<std::string>{"Org. form"}));
}

TEST_F(FreeFieldsTest, RenamingKeepsTheValueAndAnEmptyNameRemoves) {
  grid.StoreCellText(0, 1, "Per Ek");
  grid.StoreCellText(0, 0, "Huvudrevisor");
  EXPECT_EQ(report.Value("Huvudrevisor"), "Per Ek");
  EXPECT_EQ(report.Value("Revisor"), "<none>");
  EXPECT_EQ(report.Names()[1], "Huvudrevisor") << "the field keeps its place";
  EXPECT_EQ(report.invalidated, (std::vector<std::string>{"Revisor", "Revisor", "Huvudrevisor"}));
  grid.StoreCellText(1, 0, "");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Huvudrevisor", ""}));
  EXPECT_EQ(report.Value("Bank"), "<none>");
  grid.SaveFreeFields(company, false);
  ASSERT_EQ(company.freeFields.size(), 1u);
  EXPECT_EQ(std::string(company.freeFields[0].value.c_str()), "Per Ek");
}

TEST(FreeFieldsWithoutReportTest, TheRecordsFieldsStandAndStayUnique) {
  CScriptedMessageBox boxes;
  CNVAppData company;
  company.freeFields = {{"Revisor", "Eva Ek"}};
  CFtgUppgARGridData grid;
  grid.Reload(company);
  grid.StoreCellText(1, 0, "Revisor");
  grid.StoreCellText(1, 0, "Ort");
  grid.StoreCellText(1, 0, "Bank");
  EXPECT_EQ(grid.GetRowCount(), 3);
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(std::string(boxes.Boxes()[1].text.c_str()), "Detta fält 'Ort' finns redan.");
}
