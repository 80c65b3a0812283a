// Base accounts that the intervals of two template rows share: the whole templates name both rows, the row
// dialog's check of an edited row names the other one.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "closing/checks/ccheck.h"
#include "closing/checks/loadreport.h"
#include "closing/checks/statementchecks.h"
#include "closing/document/file/bokfdata.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "tests/support/closingfixture.h"
#include "tests/support/statementfixtures.h"

namespace {

// The balance sheet rows Kassa (1910..1919) and Bank (1915..1930) share 1915-1919, while 1510 is
// in both Kunder and the income statement's Intäkter, so one overlap lies inside a statement and
// the other runs across the two. The last number of each row, 21 to 23 and 31, is the id that the
// cases use to point at it.
class StatementChecksTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    FillStatementRows(closing.brTree,
                      {{kTemplateRowHeading, 1, "Kassa", "1910..1919", 0, 21},
                       {kTemplateRowHeading, 1, "Bank", "1915..1930", 0, 22},
                       {kTemplateRowHeading, 1, "Kunder", "1510", 0, 23}},
                      true);
    FillStatementRows(closing.rrTree, {{kTemplateRowHeading, 1, "Intäkter", "3000..3999,1510", 0, 31}}, true);
  }
  struct CFound {
    int32_t id;
    std::string reference;
    int32_t extra;
    bool operator==(const CFound&) const = default;
  };
  // Follows GetNext from each list entry, so a finding counts the same whether it is chained or an
  // entry of its own.
  static std::vector<CFound> Found(const CCheckList& list) {
    std::vector<CFound> found;
    for (int i = 0; i < list.GetCount(); ++i)
      for (const CCheck* check = list.GetAt(i); check; check = check->GetNext())
        found.push_back({check->id, std::string(check->GetReference()), check->extra});
    return found;
  }

  CBokfData closing;
};

}  // namespace

TEST_F(StatementChecksTest, BaseAccountsInTwoRowsAreFound) {
  // An edited row of -1 checks the templates as they stand. Otherwise the edited text replaces
  // that row's own intervals: 1915 for row 22 falls in Kassa's 1910..1919 and gives id 30 with row
  // 21 as extra, while 1900..1916 for row 21 reaches Bank's 1915 and gives id 31 with row 22.
  // 1920..1930 starts just after Kassa's last account, so nothing is shared.
  const struct {
    const char* name;
    int32_t editedRow;
    const char* editedIntervals;
    bool balanceSheet;
    bool incomeStatement;
    std::vector<CFound> found;
  } cases[] = {
      {"whole balance sheet", -1, "", true, false,
       {{32, "1915-1919 Baskontot ingår i definitionen för raderna 'Kassa' och 'Bank'", -1}}},
      {"both statements", -1, "", true, true,
       {{32, "1510 Baskontot ingår i definitionen för raderna 'Kunder' och 'Intäkter'", -1},
        {32, "1915-1919 Baskontot ingår i definitionen för raderna 'Kassa' och 'Bank'", -1}}},
      {"edited later row", 22, "1915", true, false, {{30, "1910..1919 Kassa", 21}}},
      {"edited earlier row", 21, "1900..1916", true, false, {{31, "1915..1930 Bank", 22}}},
      {"edited row without overlap", 22, "1920..1930", true, false, {}},
      {"a third row edited", 23, "1520", true, false, {}},
      {"an item of five to nine characters ends the text", 22, "1940,19150,1915", true, false, {}},
  };
  for (const auto& c : cases) {
    CCheckList list;
    EXPECT_TRUE(CheckTemplateBaseAccounts(list, c.editedRow, c.editedIntervals, c.balanceSheet, c.incomeStatement));
    EXPECT_EQ(Found(list), c.found) << c.name;
    for (int i = 0; i < list.GetCount(); ++i) EXPECT_EQ(list.GetAt(i)->chainKey, 11) << c.name;
  }
  std::vector<CString> lines;
  // Takes neither a closing nor a choice of statements, and gives the same two references as the
  // case that checks both statements.
  ReportBaseAccountOverlapsOnLoad(lines);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()),
            (std::vector<std::string>{"1510 Baskontot ingår i definitionen för raderna 'Kunder' och 'Intäkter'",
                                      "1915-1919 Baskontot ingår i definitionen för raderna 'Kassa' och 'Bank'"}))
      << "reference lines only, the text line left out";
}
