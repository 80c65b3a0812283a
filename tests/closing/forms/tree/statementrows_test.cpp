// The statement templates as the closing appendix reads them from the template lists: the headings and account
// rows in order, the rest of a template and what follows its end passed over; the appendix headings; a heading's
// own account rows; the closing's templates, none while a list holds nothing to read; and the interval test on
// the templates' ranges.

#include "closing/forms/tree/statementrows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/forms/tree/closingservices.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "tests/support/statementfixtures.h"

namespace {

// A balance sheet with an asset-side top heading, a heading with intervals and its accounts (one of them split
// into a debit-only and a credit-only row), a nested heading, a heading without intervals, a sum, a line and a
// page break, then the end row and a stray row behind it.
void FillRowsTemplate(CBrRrTreeNodePtrList& list) {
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
                     {kTemplateRowSum, 0, "Summa skulder", "", kSignFilterAll, 92},
                     {kTemplateRowAccount, 2, "1630 Skattekonto", "", kSignFilterCredit, 0}},
                    true);
  auto stray = std::make_unique<CBrRrMallNodeInfo>();
  stray->kind = kTemplateRowHeading;
  stray->level = 1;
  stray->text = "Efter slutet";
  stray->intervals = "3000";
  list.Append(std::move(stray));
}

std::vector<std::string> Texts(const std::vector<const CBrRrMallNodeInfo*>& rows) {
  std::vector<std::string> texts;
  for (const CBrRrMallNodeInfo* row : rows) texts.push_back(row->text.str());
  return texts;
}

}  // namespace

TEST(StatementRows, TheHeadingsAndAccountRowsAreReadInOrderUpToTheEnd) {
  CBrRrTreeNodePtrList list;
  FillRowsTemplate(list);
  const std::vector<const CBrRrMallNodeInfo*> rows = StatementRows(&list);
  EXPECT_EQ(Texts(rows), (std::vector<std::string>{"TILLGÅNGAR", "Kundfordringar", "1510 Kundfordringar",
                                                   "1630 Skattekonto", "Varav koncern\r\nföretag", "SKULDER",
                                                   "Skatteskulder", "1630 Skattekonto"}))
      << "sums, lines, page breaks and what follows the end are passed over";
  // A heading with intervals that begin with a number other than 0 has a main appendix; an account row has none.
  std::vector<bool> appendixHeadings;
  for (const CBrRrMallNodeInfo* row : rows) appendixHeadings.push_back(IsAppendixHeading(*row));
  EXPECT_EQ(appendixHeadings, (std::vector<bool>{false, true, false, false, true, false, true, false}));
  EXPECT_TRUE(StatementRows(nullptr).empty());
}

TEST(StatementRows, AHeadingsAccountRowsAreItsOwnOneLevelDeeper) {
  CBrRrTreeNodePtrList list;
  FillRowsTemplate(list);
  const CBrRrMallNodeInfo* receivables = FindStatementHeading(&list, 41);
  ASSERT_NE(receivables, nullptr);
  EXPECT_EQ(Texts(AccountRowsOf(list, *receivables)),
            (std::vector<std::string>{"1510 Kundfordringar", "1630 Skattekonto"}))
      << "not those of its nested heading";
  EXPECT_EQ(AccountRowsOf(list, *receivables)[1]->signFilter, kSignFilterDebit);
  const CBrRrMallNodeInfo* taxes = FindStatementHeading(&list, 91);
  ASSERT_NE(taxes, nullptr);
  EXPECT_EQ(AccountRowsOf(list, *taxes).size(), 1u) << "a sum between them is passed over";
  EXPECT_EQ(FindStatementHeading(&list, 43), nullptr) << "a sum row is no heading of the appendices";
  EXPECT_EQ(FindStatementHeading(&list, 0), nullptr) << "nor is an account row";
  EXPECT_EQ(FindStatementHeading(nullptr, 41), nullptr);
}

TEST(StatementRows, TheClosingsTemplatesAreNoneWhileTheyHoldNothingToRead) {
  EXPECT_EQ(ClosingStatement(true), nullptr) << "no closing";
  CBokfData closing;
  FillStatementRows(closing.brTree, {{kTemplateRowSum, 0, "Summa", "", kSignFilterAll, 5}}, true);
  EXPECT_EQ(ClosingStatement(true), nullptr) << "a template of nothing an appendix reads is none";
  FillRowsTemplate(closing.brTree);
  EXPECT_EQ(ClosingStatement(true), &closing.brTree);
  EXPECT_EQ(ClosingStatement(false), nullptr);
  const CFoundRow found = FindStatementRow(91);
  EXPECT_EQ(found.list, &closing.brTree);
  ASSERT_NE(found.row, nullptr);
  EXPECT_EQ(found.AccountRows().size(), 1u);
  EXPECT_EQ(FindStatementRow(77).row, nullptr);
}

TEST(StatementRows, TheIntervalTestReadsTheTemplatesRanges) {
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
