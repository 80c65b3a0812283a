// The closing check's groups: all ten in their order, each with its heading; the main window's run without the
// report's basic data and the action lists; the statement group alone for one statement.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/checks/ccheck.h"
#include "closing/checks/checkgroups.h"
#include "closing/document/file/bokfdata.h"
#include "closing/settings/startstate.h"
#include "tests/support/closingfixture.h"

namespace {

std::vector<std::string> Headings(const CCheckList& list) {
  std::vector<std::string> headings;
  for (int i = 0; i < list.GetCount(); ++i)
    if (list.GetAt(i)->IsHeader()) headings.emplace_back(list.GetAt(i)->GetText().c_str());
  return headings;
}

class CheckGroupsTest : public ClosingTest {
 protected:
  CBokfData closing;
};

}  // namespace

TEST_F(CheckGroupsTest, TheTenGroupsRunInTheirOrder) {
  SetStandaloneStart(true);  // a bureau's start would miss its chosen Reko checks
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

  // Started by the bureau, each of the three empty action lists is said under its own heading.
  SetStandaloneStart(false);
  CCheckList bureau;
  RunAllCheckGroups(bureau);
  std::vector<std::string> lines;
  for (int i = 0; i < bureau.GetCount(); ++i)
    if (!bureau.GetAt(i)->IsHeader() || i + 1 == bureau.GetCount() || !bureau.GetAt(i + 1)->IsHeader())
      lines.push_back(bureau.GetAt(i)->IsHeader() ? std::string(bureau.GetAt(i)->GetText().c_str())
                                                   : std::to_string(bureau.GetAt(i)->id));
  EXPECT_EQ(lines, (std::vector<std::string>{"Generella åtgärder, Reko", "40", "Åtgärder årsredovisning, Reko", "41",
                                             "Åtgärder fjolmarsbilagor", "42"}));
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
