// Rows and lists of the statement templates: the closing's next free id, account intervals, which rows the tree
// shows, and the searches and rounding-row operations over a list.

#include <memory>
#include <string>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/statementintervals.h"
#include "framework/files/cachefile.h"
#include "tests/support/closingfixture.h"

namespace {

// A row of a test list: kind, level, id and caption.
struct ListRowSpec {
  int32_t kind;
  int32_t level;
  uint32_t id;
  const char* text;
};

void FillList(CBrRrTreeNodePtrList& list, const std::vector<ListRowSpec>& rows) {
  list.DeleteAll();
  for (const ListRowSpec& spec : rows) {
    auto row = std::make_unique<CBrRrMallNodeInfo>();
    row->kind = spec.kind;
    row->level = spec.level;
    row->id = spec.id;
    row->text = spec.text;
    list.Append(std::move(row));
  }
}

class StatementListTest : public ClosingTest {
 protected:
  void TearDown() override {
    GetKontoHanterare().DeleteAllAccounts();
    ClosingTest::TearDown();
  }
  CBokfData closing;
};

TEST_F(StatementListTest, TheNextFreeIdLooksAtBothOfTheClosingsListsWhicheverListIsAsked) {
  CBrRrTreeNodePtrList other;
  EXPECT_EQ(other.GetMaxId(), 3) << "both lists empty";
  FillList(closing.brTree, {{kTemplateRowTopHeading, 0, 5, "A"}, {kTemplateRowHeading, 1, 2, "B"}, {kTemplateRowEnd, -1, 0, ""}});
  FillList(closing.rrTree, {{kTemplateRowTopHeading, 0, 12, "R"}, {kTemplateRowSum, 1, 0xFFFFFFFFu, "S"}, {kTemplateRowEnd, -1, 0, ""}});
  FillList(other, {{kTemplateRowTopHeading, 0, 500, "X"}});
  const struct {
    const CBrRrTreeNodePtrList* asked;
    int expected;
  } cases[] = {{&closing.brTree, 13}, {&closing.rrTree, 13}, {&other, 13}};
  for (const auto& c : cases) EXPECT_EQ(c.asked->GetMaxId(), c.expected) << "an id of -1 never counts";
  FillList(closing.rrTree, {{kTemplateRowTopHeading, 0, 1, "R"}});
  FillList(closing.brTree, {{kTemplateRowTopHeading, 0, 2, "A"}});
  EXPECT_EQ(other.GetMaxId(), 3) << "never below 3";
}

TEST_F(StatementListTest, IntervalsContainTheirNumbersUpToTheFirstMalformedItem) {
  const struct {
    const char* intervals;
    int number;
    bool contained;
  } cases[] = {
      {"1510..1599, 1610", 1610, true},   {"1510..1599, 1610", 1599, true},  {"1510..1599, 1610", 1600, false},
      {"1510..1599, 1610", 1510, true},   {"151..1599,1610", 1610, false},   {"1510..1599,151,1610", 1610, false},
      {"", 1510, false},                  {"1510,,1610", 1610, false},       {" 1910 ..1999", 1950, false},
      {"1910-1999", 1950, false},         {"2440", 2440, true},             {"19a0..1999", 1950, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IntervalContains(c.intervals, c.number), c.contained) << c.intervals << " / " << c.number;
  EXPECT_EQ(std::string(NormalizeIntervalText("1210-1219, 1229")), "1210..1219, 1229");
}

TEST_F(StatementListTest, RemovingAnAccountShortensOrSplitsItsItemAndKeepsEveryOther) {
  const struct {
    const char* intervals;
    int number;
    const char* rest;
  } cases[] = {
      {"1510..1599", 1550, "1510..1549,1551..1599"},
      {"1510..1512", 1511, "1510,1512"},
      {"1510", 1510, ""},
      {"1510..1511", 1510, "1511"},
      {"1510..1520", 1510, "1511..1520"},
      {"1510..1511", 1511, "1510"},
      {"1510..1520", 1520, "1510..1519"},
      {"1510..1520", 1511, "1510,1512..1520"},
      {"1510..1520", 1519, "1510..1518,1520"},
      {"1400, 1510..1520,1600..1699", 1515, "1400,1510..1514,1516..1520,1600..1699"},
      {"1400..1499", 1600, "1400..1499"},
      // An item the reader cannot take is kept as it stands, not the whole text emptied.
      {"1510..1520,15x,1600", 1515, "1510..1514,1516..1520,15x,1600"},
      {"1600,1510..1520", 1600, "1510..1520"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::string(RemoveAccountFromInterval(c.intervals, c.number)), c.rest) << c.intervals << " - " << c.number;
}

TEST_F(StatementListTest, TheTreeShowsWhatHasABalanceAMarkOrTheShowAllSetting) {
  CKontoHanterare& accounts = GetKontoHanterare();
  accounts.FindOrAddAccount(1910)->bookedBalance = CNum2(CNum(0));
  accounts.FindOrAddAccount(1920)->previousYearBalance = CNum2(CNum(250));
  accounts.FindOrAddAccount(1930)->bookedBalance = CNum2(CNum(-40));
  accounts.SortAccounts();
  CBrRrTreeNodePtrList& list = closing.brTree;
  FillList(list, {
                     {kTemplateRowTopHeading, 0, 3, "TILLGÅNGAR"},   // 0: shown through a shown descendant
                     {kTemplateRowHeading, 1, 4, "Kassa"},           // 1: no row of its subtree shown
                     {kTemplateRowAccount, 2, 5, "1910 Kassa"},      // 2: both balances zero
                     {kTemplateRowHeading, 1, 6, "Bank"},            // 3
                     {kTemplateRowAccount, 2, 7, "1920 Plusgiro"},   // 4: last year's balance
                     {kTemplateRowAccount, 2, 8, "1930 Bank"},       // 5: this year's balance
                     {kTemplateRowHeading, 1, 9, "Tom rubrik"},      // 6: ends at the next heading
                     {kTemplateRowSum, 1, 10, "Summa"},              // 7: other kinds always shown
                     {kTemplateRowHeading, 1, 11, "Sista"},          // 8: the end row hides it
                     {kTemplateRowEnd, -1, 0, ""},
                 });
  const std::vector<bool> expected = {true, false, false, true, true, true, false, true, false};
  for (int i = 0; i < int(expected.size()); ++i) EXPECT_EQ(list.GetRow(i)->IsShown(list), expected[i]) << i;

  list.GetRow(2)->marked = 1;
  EXPECT_TRUE(list.GetRow(2)->IsShown(list)) << "a display mark";
  EXPECT_TRUE(list.GetRow(1)->IsShown(list)) << "so its heading too";
  list.GetRow(6)->subHeading = 1;
  EXPECT_TRUE(list.GetRow(6)->IsShown(list)) << "a sub-heading";
  list.GetRow(8)->headingRow = 1;
  EXPECT_TRUE(list.GetRow(8)->IsShown(list)) << "a heading row";
  list.GetRow(2)->marked = 0;
  closing.appendixListOption = 1;
  for (int i = 0; i < int(expected.size()); ++i) EXPECT_TRUE(list.GetRow(i)->IsShown(list)) << "show all: " << i;
}

TEST_F(StatementListTest, SearchesStopAtTheEndRowAndCaptionsMatchWithoutTheirLineBreaks) {
  CBrRrTreeNodePtrList& list = closing.brTree;
  FillList(list, {{kTemplateRowTopHeading, 0, 3, "TILLGÅNGAR"},
                  {kTemplateRowHeading, 1, 4, "Kortfristiga\r\nfordringar"},
                  {kTemplateRowEnd, -1, 0, ""},
                  {kTemplateRowHeading, 1, 9, "Efter slutet"}});
  list.GetRow(1)->noteRef = "@Fordr";
  list.GetRow(1)->xbrlId = "KortfristigaFordringar";
  list.GetRow(3)->noteRef = "@Efter";
  EXPECT_EQ(list.FindRowByText("kortfristigafordringar"), list.GetRow(1));
  EXPECT_EQ(list.FindRowByNoteRef("@FORDR"), list.GetRow(1));
  EXPECT_EQ(list.FindRowByXbrlId("kortfristigafordringar"), list.GetRow(1));
  EXPECT_EQ(list.FindRowByXbrlId(""), nullptr);
  EXPECT_EQ(list.FindRowByNoteRef("@Efter"), nullptr);
  EXPECT_FALSE(list.ContainsRowId(9));
  EXPECT_EQ(std::string(list.GetNoteRefById(4)), "@Fordr");
  EXPECT_EQ(std::string(list.GetNoteRefById(5)), "");
}

TEST_F(StatementListTest, TheIncomeSectionOfACombinedOldTreeMovesToTheIncomeList) {
  FillList(closing.brTree, {{kTemplateRowTopHeading, 0, 3, "BALANS"},
                            {kTemplateRowHeading, 1, 4, "Kassa"},
                            {kTemplateRowTopHeading, 0, 5, "resultaträkning"},
                            {kTemplateRowHeading, 1, 6, "Intäkter"},
                            {kTemplateRowSum, 1, 7, "Resultat"},
                            {kTemplateRowTopHeading, 0, 8, "NOTER"},
                            {kTemplateRowEnd, -1, 0, ""}});
  closing.rrTree.DeleteAll();
  CBrRrTreeNodePtrList::SplitOffIncomeStatement(closing.brTree, closing.rrTree);
  std::vector<std::string> left;
  std::vector<std::string> moved;
  for (int i = 0; i < closing.brTree.GetRowCount(); ++i) left.push_back(std::string(closing.brTree.GetRow(i)->text));
  for (int i = 0; i < closing.rrTree.GetRowCount(); ++i) moved.push_back(std::string(closing.rrTree.GetRow(i)->text));
  EXPECT_EQ(left, (std::vector<std::string>{"BALANS", "Kassa", "NOTER", ""}));
  EXPECT_EQ(moved, (std::vector<std::string>{"RESULTAT", "Intäkter", "Resultat"}));
}

TEST_F(StatementListTest, RoundingMarksAreCountedCarriedAndCleared) {
  CBrRrTreeNodePtrList& list = closing.brTree;
  FillList(list, {{kTemplateRowTopHeading, 0, 3, "A"}, {kTemplateRowHeading, 1, 4, "B"}, {kTemplateRowHeading, 1, 5, "C"}});
  list.GetRow(1)->roundingThisYear = 1;
  list.GetRow(2)->roundingThisYearLiability = 1;
  list.GetRow(2)->roundingLastYear = 1;
  int thisYear = 0;
  int lastYear = 0;
  list.CountRoundingRows(thisYear, lastYear);
  EXPECT_EQ(std::vector<int>({thisYear, lastYear}), std::vector<int>({2, 1}));
  list.CopyRoundingFlagsToPreviousYear();
  EXPECT_EQ(std::vector<int>({list.GetRow(1)->roundingLastYear, list.GetRow(2)->roundingLastYear}),
            std::vector<int>({1, 0}));
  list.ClearRoundingFlags(true, false);
  EXPECT_EQ(list.GetRow(2)->roundingThisYearLiability, 0);
  EXPECT_EQ(list.GetRow(1)->roundingThisYear, 1) << "only the one flag";
  list.ClearRoundingFlags(true);
  EXPECT_EQ(list.GetRow(1)->roundingThisYear, 0);
}

}  // namespace

namespace {

// The legacy binary rows of the oldest closings: the generic node record, intervals and note reference in one text,
// the sign filter; the rounding marks follow from the closing's rounding-row ids.
TEST_F(StatementListTest, LegacyBinaryRowsReadWithTheirIntervalsNoteReferencesAndRoundingMarks) {
  tree.MakeFolder("Old");
  const char* path = "C:\\Old\\TrBmall.bin";
  {
    CPCacheFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary));
    file.WriteString(CTreeNodePtrList::kSignature);
    file.WriteLong(3);
    file.WriteLong(2);
    const struct {
      const char* text;
      int32_t kind;
      int32_t level;
      int32_t id;
      const char* intervals;
      int32_t signFilter;
    } rows[] = {{"Kassa", kTemplateRowHeading, 1, 21, "1910..1999@Kassa", 0},
                {"2440 Leverantörer", kTemplateRowAccount, 2, 22, "2440", kSignFilterCredit}};
    for (const auto& row : rows) {
      file.WriteString(row.text);
      for (int32_t value : {row.kind, row.level, int32_t(0), int32_t(1), row.id}) file.WriteLong(value);
      file.WriteString(row.intervals);
      file.WriteLong(row.signFilter);
    }
    file.Close();
  }
  closing.roundingRowAssets = 21;
  closing.roundingRowIncomePrev = 22;
  CPCacheFile file;
  ASSERT_TRUE(file.Open(path, CFile::modeRead | CFile::typeBinary));
  CBrRrTreeNodePtrList list;
  ASSERT_TRUE(list.ReadFromCache(file, RUNTIME_CLASS(CBrRrMallNodeInfo)));
  ASSERT_EQ(list.GetRowCount(), 2);
  const CBrRrMallNodeInfo& cash = *list.GetRow(0);
  EXPECT_EQ(std::string(cash.intervals), "1910..1999");
  EXPECT_EQ(std::string(cash.noteRef), "@Kassa");
  EXPECT_EQ(std::vector<int>({cash.roundingThisYear, cash.roundingLastYear}), std::vector<int>({1, 0}));
  const CBrRrMallNodeInfo& supplier = *list.GetRow(1);
  EXPECT_EQ(std::string(supplier.intervals), "2440");
  EXPECT_TRUE(supplier.noteRef.IsEmpty());
  EXPECT_EQ(supplier.signFilter, kSignFilterCredit);
  EXPECT_EQ(std::vector<int>({supplier.roundingThisYear, supplier.roundingLastYear}), std::vector<int>({0, 1}));
  CPCacheFile out;
  EXPECT_FALSE(supplier.WriteToCache(out)) << "rows are never written in the binary form";
}

}  // namespace
