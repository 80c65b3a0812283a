// The main appendices' row links after a new closing took other statement templates: what the old templates tell
// (rows with amounts, rows at their standard keys), rows the new templates lack let go, and the relink by title.

#include "closing/forms/tree/rowlinkrepair.h"

#include <string>
#include <vector>

#include "tests/closing/document/file/closingbench.h"

namespace {

class RowLinkRepairTest : public ClosingBench {
 protected:
  // A main appendix over the keys, its form showing them as the program's building does.
  CBilageNodeInfo& MainAppendix(const char* title, std::vector<int32_t> keys) {
    // The row link lives in two places: in the node's keys and in the appendix form. The form is
    // given the keys here so that a test can see whether the repair brings both along.
    CBilageNodeInfo& node = Node(kMainAppendixType, 1, title, keys);
    Appendix(node).SetAccountRows(node.rowKeys.data(), CBlk000::kKeyCount);
    return node;
  }
  static std::vector<int32_t> Keys(const CBilageNodeInfo& node) {
    std::vector<int32_t> keys;
    // -1 marks a free place. The other keys keep their order, but the result does not show gaps
    // between them.
    for (int32_t key : node.rowKeys)
      if (key != -1) keys.push_back(key);
    return keys;
  }
  int32_t RowKeyOfForm(const CBilageNodeInfo& node) { return Appendix(node).statementRowKey; }

  // A heading of an old template: an appendix row (it has intervals) with its amounts in whole kronor.
  struct OldRow {
    int32_t key;
    const char* text;
    int64_t amount = 0;
    int64_t previous = 0;
  };
  static void FillOldTemplate(CBrRrTreeNodePtrList& list, const std::vector<OldRow>& rows) {
    for (const OldRow& old : rows) {
      auto row = std::make_unique<CBrRrMallNodeInfo>();
      row->kind = kTemplateRowHeading;
      row->level = 1;
      row->id = uint32_t(old.key);
      row->text = old.text;
      row->intervals = "1000..1999";
      // The raw value counts millionths, so 100 kronor is stored as 100 000 000.
      row->amount.SetRaw(old.amount * 1000000, false, 2);
      row->amountPrev.SetRaw(old.previous * 1000000, false, 2);
      // The list takes over the row; the pointer is empty after the move.
      list.Append(std::move(row));
    }
  }
};

TEST_F(RowLinkRepairTest, TheOldTemplatesTellTheirRowsWithAmountsAndWhetherTheyKeepStandardKeys) {
  struct Case {
    const char* what;
    std::vector<OldRow> balanceRows;
    std::vector<int32_t> withAmounts;
    bool byTitle;
  };
  const Case cases[] = {
      {"amounts this or last year", {{7, "Inventarier", 100}, {8, "Byggnader", 0, 5}, {9, "Mark"}}, {7, 8}, false},
      {"three standard rows",
       {{3, "Anläggningstillgångar"}, {41, "KUNDFORDRINGAR"}, {45, "Övriga fordringar"}},
       {},
       true},
      {"two standard rows are not enough",
       {{3, "Anläggningstillgångar"}, {41, "Kundfordringar"}, {44, "Övriga fordringar"}},
       {},
       false},
      {"a standard text at another key",
       {{3, "Anläggningstillgångar"}, {41, "Kundfordringar"}, {22, "Finansiella anläggningstillgångar"}},
       {},
       false},
  };
  // Titles count only together with their key, and upper case makes no difference:
  // "KUNDFORDRINGAR" at 41 is a match. "Övriga fordringar" belongs at 45, so at 44 it leaves two
  // matches, one short of the three that switch to linking by title.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CBrRrTreeNodePtrList balanceSheet;
    FillOldTemplate(balanceSheet, c.balanceRows);
    // Left empty, so the expected keys and the title decision come from the balance sheet rows
    // alone.
    CBrRrTreeNodePtrList incomeStatement;
    const CRowLinkRepair repair = PrepareRowCleanUp(&balanceSheet, &incomeStatement);
    EXPECT_EQ(repair.keysWithAmounts, c.withAmounts);
    EXPECT_EQ(repair.byTitle, c.byTitle);
  }
}

TEST_F(RowLinkRepairTest, RowsTheNewTemplatesLackAreLetGoAndThoseWithAmountsNamed) {
  Root(kBrRootText);
  CBilageNodeInfo& kept = MainAppendix("Kassa och bank", {kBank});
  CBilageNodeInfo& mixed = MainAppendix("Fordringar", {77, kReceivables});
  CBilageNodeInfo& quiet = MainAppendix("Gammal rad", {78});
  CRowLinkRepair repair;
  // 77 and 78 are both unknown to the new templates, but 77 alone is listed with amounts. That is
  // why "Fordringar" is named below while "Gammal rad" loses its row without a word.
  repair.keysWithAmounts = {77};
  const std::vector<CString> lost = CleanUpRowLinks(repair, &closing.brTree, &closing.rrTree);
  EXPECT_EQ(Keys(kept), (std::vector<int32_t>{kBank}));
  EXPECT_EQ(Keys(mixed), (std::vector<int32_t>{kReceivables})) << "the row that stays moves first";
  // The form has to follow when the remaining key moves to the first place.
  EXPECT_EQ(RowKeyOfForm(mixed), kReceivables);
  EXPECT_TRUE(Keys(quiet).empty());
  EXPECT_EQ(RowKeyOfForm(quiet), -1) << "an appendix without rows is linked to none";
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(std::string(lost[0].c_str()), "Fordringar");
}

TEST_F(RowLinkRepairTest, StandardKeysAreLinkedAnewByTitleEachRowOnce) {
  Root(kBrRootText);
  CBilageNodeInfo& receivables = MainAppendix("Kundfordringar", {41});
  CBilageNodeInfo& twice = MainAppendix("kundfordringar", {42});
  // kBank is a valid row, yet by title the old key counts for nothing: this appendix ends at
  // kSales.
  CBilageNodeInfo& sales = MainAppendix("Nettoomsättning", {kBank});
  CRowLinkRepair repair;
  repair.byTitle = true;
  // An appendix does end without a row here, but no key was listed with amounts, so no title is
  // reported.
  EXPECT_TRUE(CleanUpRowLinks(repair, &closing.brTree, &closing.rrTree).empty());
  EXPECT_EQ(Keys(receivables), (std::vector<int32_t>{kReceivables}));
  EXPECT_EQ(RowKeyOfForm(receivables), kReceivables);
  EXPECT_TRUE(Keys(twice).empty()) << "a row is handed out once";
  EXPECT_EQ(Keys(sales), (std::vector<int32_t>{kSales})) << "the income statement is looked through too";
}

TEST_F(RowLinkRepairTest, WithoutBothTemplatesTheLinksStay) {
  Root(kBrRootText);
  CBilageNodeInfo& appendix = MainAppendix("Gammal rad", {78});
  CRowLinkRepair repair;
  repair.keysWithAmounts = {78};
  // Without the income statement nothing is changed, not even key 78, which the list names as lost
  // with amounts.
  EXPECT_TRUE(CleanUpRowLinks(repair, &closing.brTree, nullptr).empty());
  EXPECT_EQ(Keys(appendix), (std::vector<int32_t>{78}));
}

}  // namespace
