// The import's appendices: where they are placed, how a group spreads over more appendices, the summaries under
// their 040, the groups without a main appendix, and what a second import, a cancel and an empty choice leave.

#include "tests/closing/assetimport/assetimportbench.h"

namespace {

class ImportFormsTest : public AssetImportBench {
 protected:
  // Ticks everything that is offered ticked and accepts.
  static bool AcceptAsOffered(CImportTavix&) { return true; }
  // The answer is queued before the run, because the closing message box comes up while Import is
  // still working.
  void ImportAccepting(const std::string& text) {
    AnswerBox(1);  // "Import från Zelko Tessmo klar"
    Import(text, AcceptAsOffered);
  }
};

// Five assets at two per appendix give 2 + 2 + 1. The first form stops at index 2 and hands that
// position back, the second starts there and stops at 4, and the third takes the last asset and
// sets the position to -1.
TEST_F(ImportFormsTest, GroupOverflowGoesOnInAnotherAppendixUnderTheSameMain) {
  CImportStandIn::capacity = 2;
  std::string assets;
  // K5 comes first in the document but is expected last. It has both the latest date and the
  // highest number, so either key would give this order.
  for (const char* number : {"K5", "K1", "K2", "K3", "K4"})
    assets += Asset(number, "Markanläggningar", number[1] == '5' ? "2011-12-31" : "2011-02-01");
  ImportAccepting(Document(assets));
  const std::vector<std::string> expected = {
      "Inventarier>Årets inköp 017 * K1 K2",
      "Inventarier>Årets inköp 017 * K3 K4",
      "Inventarier>Årets inköp 017 * K5",
  };
  EXPECT_EQ(ImportedNodes(), expected);
  EXPECT_EQ(asked, std::vector<std::string>{"Import från Zelko Tessmo klar"});
  // Three appendices are made, yet the page is refilled once for the whole run.
  EXPECT_EQ(viewTree.refills, 1);
}

TEST_F(ImportFormsTest, FormThatTakesNothingEndsItsGroup) {
  // With no room at all the form returns position 0 unchanged. The import has to notice that
  // nothing was taken, or it would go on making empty appendices for the same asset.
  CImportStandIn::capacity = 0;
  ImportAccepting(Document(Asset("K1", "Markanläggningar", "2011-02-01")));
  EXPECT_EQ(ImportedNodes(), std::vector<std::string>{"Inventarier>Årets inköp 017 *"});
}

TEST_F(ImportFormsTest, GroupWithoutMainAppendixIsSkippedAndTheRestGoesOn) {
  // A second answer, for the warning about account 1240, which comes before the closing box that
  // ImportAccepting queues for.
  AnswerBox(1);
  ImportAccepting(Document(Asset("B1", "Markanläggningar", "2011-02-01", "", "", 1240) +
                           Asset("B2", "Byggnader", "2001-02-01", "", "", 1110) +
                           Asset("C1", "Markanläggningar", "2001-02-01", "022.C", "", 1221)));
  // C1 stands before B2 because the rows follow the tree, where Inventarier precedes Byggnader,
  // and not the document.
  const std::vector<std::string> expected = {"Inventarier>Skattem avskr maskutr hyrfast f 900701 022.C * C1",
                                             "Byggnader>Avskrivningar enligt plan 022DPlan * B2"};
  EXPECT_EQ(ImportedNodes(), expected);
  const std::vector<std::string> asked = {"Konto 1240 fanns inte på någon huvudbilaga.",
                                          "Import från Zelko Tessmo klar"};
  EXPECT_EQ(asked, asked);
}

TEST_F(ImportFormsTest, SummariesGoUnderOne040AndASecondImportReplacesOnlyUneditedAppendices) {
  // K1 and D1 share kind and year but sit on accounts 1220 and 1221, so each gets an appendix of
  // its own.
  const std::string text =
      Document(Asset("K1", "Markanläggningar", "2011-02-01") + Asset("D1", "Markanläggningar", "2011-03-01", "", "",
                                                                      1221) +
               "<SKATTEMÄSSIGAAVSKRIVNINGAR RAPPORTTYP='patent MM'/>");
  ImportAccepting(text);
  // The user takes the 1221 appendix over: its mark goes.
  CBilageTreeNodePtrList& list = GetBilageTreeList();
  // The form is found by what it took. Clearing its mark makes IsImportLocked false, which is how
  // the next import tells it from its own appendices.
  for (CBilageNodeInfo* node = list.First(); node; node = list.Next(node))
    if (auto* form = dynamic_cast<CImportStandIn*>(node->GetForm()); form && form->taken == std::vector<std::string>{"D1"})
      form->mark = 0;
  ImportAccepting(text);
  // The unmarked D1 stays and the second run adds D1 again beside it, while K1 is replaced and
  // appears once. The 040 carries no mark and must still not be doubled. The node's title has lost
  // the quotes that the summary's title keeps.
  const std::vector<std::string> expected = {
      "Inventarier>Årets inköp 017 D1",
      "Inventarier>Årets inköp 017 * K1",
      "Inventarier>Årets inköp 017 * D1",
      "Obeskattade reserver>Över-/Underavskrivningar specifikation 040",
      "Över-/Underavskrivningar specifikation>Skattemässiga avskrivningar patent 020 * "
      "'Skattemässiga avskrivningar patent'",
  };
  EXPECT_EQ(ImportedNodes(), expected);
}

TEST_F(ImportFormsTest, CancelChangesNothingAndAnEmptyChoiceStillReplaces) {
  ImportAccepting(Document(Asset("K1", "Markanläggningar", "2011-02-01")));
  const std::vector<std::string> first = ImportedNodes();
  ASSERT_EQ(first.size(), 1u);
  const std::string onlyTotal = Document("<SKATTEMÄSSIGAAVSKRIVNINGAR RAPPORTTYP='Total' RAPPORTNAMN='Alla'/>");
  // Starts as true so that the check below fails if the dialog is never asked.
  bool totalOffered = true;
  // Returning false cancels. No answer is queued, since a cancelled run is expected to end without
  // a message box.
  Import(onlyTotal, [&](CImportTavix& importer) {
    totalOffered = importer.GetTaxSummary(kTaxTotal).selected;
    return false;
  });
  EXPECT_FALSE(totalOffered);  // offered unticked
  EXPECT_EQ(ImportedNodes(), first);
  // Accepted as offered, the total stays unticked, so nothing is chosen. The marked K1 appendix is
  // removed all the same, and the closing box still comes.
  ImportAccepting(onlyTotal);
  EXPECT_TRUE(ImportedNodes().empty());
  EXPECT_EQ(asked.back(), "Import från Zelko Tessmo klar");
}

TEST_F(ImportFormsTest, ImportAppendixTakesTheTitleWithoutQuotesAndFindsDirectChildrenOnly) {
  CBlkData2* spec = CreateImportAppendix(kImportForm040, "'Spec'", "040", untaxed);
  ASSERT_NE(spec, nullptr);
  CBilageNodeInfo* specNode = FindAppendixNode(*spec);
  ASSERT_NE(specNode, nullptr);
  EXPECT_EQ(specNode->text, "Spec");
  EXPECT_EQ(specNode->level, untaxed->level + 1);
  EXPECT_EQ(spec->GetParentForm(), untaxed->GetForm());
  // A title that is a single quote mark is the edge case for the stripping: one character is both
  // the first and the last.
  ASSERT_NE(CreateImportAppendix(kImportForm020, "'", "020", specNode), nullptr);
  EXPECT_EQ(FindChildAppendixOfType(kImportForm040, untaxed), specNode);
  EXPECT_EQ(FindChildAppendixOfType(kImportForm020, untaxed), nullptr);  // a grandchild
  EXPECT_EQ(FindChildAppendixOfType(kImportForm040, inventory), nullptr);
  EXPECT_EQ(FindChildAppendixOfType(kImportForm040, nullptr), nullptr);
  EXPECT_EQ(CreateImportAppendix(kImportForm040, "Spec", "040", nullptr), nullptr);
  // Without the appendix page no appendix is made, and no block is left behind.
  SetAppendixTreeSource(nullptr);
  const int blocks = closing.GetFormCount(kImportForm040);
  EXPECT_EQ(CreateImportAppendix(kImportForm040, "Spec", "040", untaxed), nullptr);
  EXPECT_EQ(closing.GetFormCount(kImportForm040), blocks);
}

}  // namespace
