// The statement templates as the closing appendix reads them: headings and account nodes with their keys, levels,
// captions, intervals, asset side, sign modes, appendix marks and amounts; the rest of a template left out; the
// template's ".." ranges read by the interval test; and the read tree kept while the template reads the same.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/forms/tree/closingservices.h"
#include "closing/forms/tree/statementtreeread.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "tests/support/statementfixtures.h"

namespace {

// A balance sheet with an asset-side top heading, a heading with intervals and its accounts (one of them split
// into a debit-only and a credit-only node), a nested heading, a heading without intervals, a sum, a line and a
// page break, then the end row and a stray row behind it.
void FillTreeReadTemplate(CBrRrTreeNodePtrList& list) {
  FillStatementRows(list,
                    {{kTemplateRowTopHeading, 0, "TILLGÅNGAR", "", kSignFilterAll, 1},
                     {kTemplateRowHeading, 1, "Kundfordringar", "1510..1519,1580", kSignFilterAll, 41},
                     {kTemplateRowAccount, 2, "1510 Kundfordringar", "", kSignFilterAll, 0},
                     {kTemplateRowAccount, 2, "1630 Skattekonto", "", kSignFilterDebit, 0},
                     {kTemplateRowHeading, 2, "Varav koncern\r\nföretag", " 1560", kSignFilterAll, 42},
                     {kTemplateRowSum, 1, "Summa fordringar", "", kSignFilterAll, 43},
                     {kTemplateRowLine, 1, "", "", kSignFilterAll, 0},
                     {kTemplateRowTopHeading, 0, "SKULDER", "0", kSignFilterAll, 2},
                     {kTemplateRowPageBreak, 0, "", "", kSignFilterAll, 0},
                     {kTemplateRowHeading, 1, "Skatteskulder", "2510", kSignFilterAll, 91},
                     {kTemplateRowAccount, 2, "1630 Skattekonto", "", kSignFilterCredit, 0}},
                    true);
  list.GetRow(0)->assetSide = 1;
  list.GetRow(1)->amount = CNum2(CNum(1250));
  list.GetRow(1)->amountPrev = CNum2(CNum(-40));
  auto stray = std::make_unique<CBrRrMallNodeInfo>();
  stray->kind = kTemplateRowHeading;
  stray->level = 1;
  stray->text = "Efter slutet";
  stray->intervals = "3000";
  list.Append(std::move(stray));
}

long long TreeReadUnits(const CNum2& amount) { return amount.GetRaw() / 1000000; }

}  // namespace

TEST(StatementTreeRead, HeadingsAndAccountNodesCarryWhatTheAppendicesRead) {
  CBrRrTreeNodePtrList list;
  FillTreeReadTemplate(list);
  const CStatementTree tree = ReadStatementTree(list);
  struct Expected {
    int32_t kind, level, key;
    const char* text;
    bool assetSide;
    const char* intervals;
    int32_t signMode, appendixMark;
    long long amount, previous;
  };
  const Expected expected[] = {
      {0, 0, 1, "TILLGÅNGAR", true, "", 0, 0, 0, 0},
      {1, 1, 41, "Kundfordringar", false, "1510..1519,1580", 0, 1510, 1250, -40},
      {2, 2, 0, "1510 Kundfordringar", false, "", 0, 0, 0, 0},
      {2, 2, 0, "1630 Skattekonto", false, "", 1, 0, 0, 0},
      {1, 2, 42, "Varav koncern\r\nföretag", false, " 1560", 0, 1560, 0, 0},
      {0, 0, 2, "SKULDER", false, "0", 0, 0, 0, 0},
      {1, 1, 91, "Skatteskulder", false, "2510", 0, 2510, 0, 0},
      {2, 2, 0, "1630 Skattekonto", false, "", 2, 0, 0, 0},
  };
  ASSERT_EQ(tree.nodes.size(), std::size(expected)) << "sums, lines, page breaks and what follows the end are out";
  for (size_t i = 0; i < tree.nodes.size(); ++i) {
    SCOPED_TRACE(i);
    const CStatementNode& node = tree.nodes[i];
    const Expected& e = expected[i];
    EXPECT_EQ(node.kind, e.kind);
    EXPECT_EQ(node.level, e.level);
    EXPECT_EQ(node.key, e.key);
    EXPECT_EQ(std::string(node.text), e.text);
    EXPECT_EQ(node.assetSide, e.assetSide);
    EXPECT_EQ(std::string(node.intervals), e.intervals);
    EXPECT_EQ(node.signMode, e.signMode);
    EXPECT_EQ(node.appendixMark, e.appendixMark);
    EXPECT_EQ(node.IsAppendixRow(), e.appendixMark != 0);
    EXPECT_EQ(TreeReadUnits(node.amount), e.amount);
    EXPECT_EQ(TreeReadUnits(node.previousAmount), e.previous);
  }
  // The appendix's lookups on the read tree: a row's own account nodes, not those of its nested heading.
  const std::vector<const CStatementNode*> accounts = tree.AccountNodesOf(tree.FindRow(41));
  ASSERT_EQ(accounts.size(), 2u);
  EXPECT_EQ(std::string(accounts[1]->text), "1630 Skattekonto");
  EXPECT_EQ(tree.AccountNodesOf(tree.FindRow(91)).size(), 1u);
  EXPECT_EQ(tree.FindRow(43), -1) << "a sum row is no row of the appendices";
}

TEST(StatementTreeRead, TheIntervalTestReadsTheTemplatesRanges) {
  const struct {
    int32_t base;
    const char* intervals;
    bool in;
  } cases[] = {
      {1515, "1510..1519,1580", true}, {1580, "1510..1519,1580", true}, {1520, "1510..1519,1580", false},
      {1509, "1510..1519", false},     {1250, "1200-1299", true},       {1300, "1200-1299", false},
      {1560, " 1560", true},           {1000, "0", false},              {1930, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.intervals) + " " + std::to_string(c.base));
    EXPECT_EQ(IsInIntervals(c.base, c.intervals), c.in);
  }
}

TEST(StatementTreeRead, TheCacheKeepsItsTreeWhileTheTemplateReadsTheSame) {
  CStatementTreeCache cache;
  EXPECT_EQ(cache.Get(nullptr), nullptr) << "no closing, no template";
  CBrRrTreeNodePtrList list;
  FillStatementRows(list, {}, true);
  EXPECT_EQ(cache.Get(&list), nullptr) << "an empty template is none";
  FillTreeReadTemplate(list);
  const CStatementTree* first = cache.Get(&list);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache.Get(&list), first) << "a caller walking the tree keeps it over a lookup that asks again";
  list.GetRow(1)->amount = CNum2(CNum(99));
  const CStatementTree* changed = cache.Get(&list);
  ASSERT_NE(changed, first);
  EXPECT_EQ(TreeReadUnits(changed->nodes[1].amount), 99);
  EXPECT_EQ(TreeReadUnits(first->nodes[1].amount), 1250) << "the tree handed out before stays readable";
  list.GetRow(2)->text = "1510 Kunder";
  const CStatementTree* renamed = cache.Get(&list);
  ASSERT_NE(renamed, changed);
  EXPECT_EQ(std::string(renamed->nodes[2].text), "1510 Kunder");
  EXPECT_EQ(std::string(changed->nodes[2].text), "1510 Kundfordringar");
  // Each field the appendices read counts as a change.
  list.GetRow(3)->signFilter = kSignFilterCredit;
  EXPECT_EQ(cache.Get(&list)->nodes[3].signMode, 2);
  list.GetRow(0)->assetSide = 0;
  EXPECT_FALSE(cache.Get(&list)->nodes[0].assetSide);
  list.GetRow(9)->intervals = "2510..2519";
  EXPECT_EQ(std::string(cache.Get(&list)->nodes[6].intervals), "2510..2519");
  list.GetRow(9)->id = 92;
  EXPECT_GE(cache.Get(&list)->FindRow(92), 0);
  list.RemoveNode(list.GetRow(10), true);
  EXPECT_EQ(cache.Get(&list)->nodes.size(), 7u) << "a removed account node is seen";
}
