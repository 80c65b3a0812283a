// The closing check's groups: all ten in their order, each with its heading; the main window's run without the
// report's basic data and the action lists; the statement group alone for one statement.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/ccheck.h"
#include "checks/checkgroups.h"
#include "closingdocument/bokfdata.h"
#include "tests/support/appfixture.h"

namespace {

std::vector<std::string> Headings(const CCheckList& list) {
  std::vector<std::string> headings;
  for (int i = 0; i < list.GetCount(); ++i)
    if (list.GetAt(i)->IsHeader()) headings.emplace_back(list.GetAt(i)->GetText().c_str());
  return headings;
}

class CheckGroupsTest : public AppTest {
 protected:
  CBokfData closing;
};

}  // namespace

TEST_F(CheckGroupsTest, TheTenGroupsRunInTheirOrder) {
  CCheckList list;
  RunAllCheckGroups(list);
  EXPECT_EQ(Headings(list), (std::vector<std::string>{
                                "Kontoplan", "Fjolmarsbilagor", "Balans- och resultaträkningen",
                                "Bilagor som inte kontrolleras", "Grunduppgifter årsredovisning", "Årsredovisningen",
                                "Fjolmarstransaktion", "Generella åtgärder, Reko", "Åtgärder årsredovisning, Reko",
                                "Åtgärder fjolmarsbilagor"}));
  EXPECT_TRUE(list.HasOnlyHeaders()) << "an empty closing has nothing to find";
  for (int i = 0; i < list.GetCount(); ++i) {
    EXPECT_EQ(list.GetAt(i)->chainKey, -1);
    EXPECT_EQ(list.GetAt(i)->id, -1);
    EXPECT_EQ(list.GetAt(i)->kind, kCheckWarning);
  }
}

TEST_F(CheckGroupsTest, TheMainWindowRunAndTheStatementGroupAlone) {
  CCheckList list;
  for (int group : MainWindowCheckGroups()) RunCheckGroup(list, group);
  EXPECT_EQ(Headings(list), (std::vector<std::string>{"Kontoplan", "Fjolmarsbilagor", "Balans- och resultaträkningen",
                                                      "Bilagor som inte kontrolleras", "Årsredovisningen",
                                                      "Fjolmarstransaktion"}));
  CCheckList statement;
  CheckBrRrGroup(statement, true, false);
  RunCheckGroup(statement, 0);
  RunCheckGroup(statement, 11);
  EXPECT_EQ(Headings(statement), (std::vector<std::string>{"Balans- och resultaträkningen"}));
}
