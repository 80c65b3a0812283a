// The comparison of the template's report with the company's, and the join of chosen standard documents,
// alternatives and help texts.

#include <gtest/gtest.h>

#include <string>

#include "closing/report/model/repdiff.h"
#include "closing/report/model/reportdoc.h"
#include "tests/closing/report/model/reportbench.h"

namespace {

// "A(B,C) D": headings with their sub-headings, and each heading's number of alternatives after a colon.
std::string DiffOutline(const std::vector<std::unique_ptr<CReportRub>>& rubs) {
  // Headings of one level are joined by commas, and sub-headings follow their parent's count in
  // parentheses: Noter with two alternatives and a sub-heading Inventarier with one gives
  // "Noter:2(Inventarier:1)". A heading without sub-headings gets no parentheses, and an empty
  // list gives an empty text.
  std::string text;
  for (const std::unique_ptr<CReportRub>& rub : rubs) {
    if (!text.empty()) text += ",";
    text += rub->name.str() + ":" + std::to_string(rub->GetAltCount());
    if (!rub->subRubs.empty()) text += "(" + DiffOutline(rub->subRubs) + ")";
  }
  return text;
}

// The level is given apart from the place in the tree, so a test can put a heading of level 3
// straight below one of level 1. An empty list gives a heading that shows as ":0" in the outline.
std::unique_ptr<CReportRub> DiffRub(const char* name, int level, std::initializer_list<const char*> alts) {
  auto rub = MakeBenchRub(name, level);
  for (const char* alt : alts) rub->AddAlt(MakeBenchAlt(alt));
  return rub;
}

// The comparison is given the addresses of the two documents, so they are declared before it and
// are destroyed after it.
struct CDiffPair {
  CReportDoc templ{"Mall"};
  CReportDoc company{"Bolag"};
  CRepDiffDoc diff;

  // Call this once both documents have their headings. The marks go on the company's document
  // before the join, so a heading that Apply brings in from the unmarked template must get its
  // marks from the join itself.
  void Build() {
    company.MarkFromData();
    company.MarkAttached();
    diff.SetDocuments(&templ, &company);
    diff.Build();
  }
  // A choice is held by each node for itself, so choosing a whole branch means walking down
  // through its children.
  void ChooseAll(CRepDiffRub& node) {
    node.chosen = 1;
    for (const std::unique_ptr<CRepDiffRub>& child : node.children) ChooseAll(*child);
  }
};

// Nothing is chosen for Noter, so it stays out. Förvaltningsberättelse is not chosen either, but
// the company has it already, and it still gets the template's alternative B: its count goes from
// 1 to 2.
TEST(ReportDiff, MissingHeadingsGoInFrontInTemplateOrder) {
  CReportBench bench;
  CDiffPair pair;
  pair.templ.AddRub(DiffRub("Försättsblad", 1, {"A"}));
  pair.templ.AddRub(DiffRub("Innehåll", 1, {"A"}));
  pair.templ.AddRub(DiffRub("Förvaltningsberättelse", 1, {"A", "B"}));
  pair.templ.AddRub(DiffRub("Noter", 1, {"A"}));
  pair.company.AddRub(DiffRub("Förvaltningsberättelse", 1, {"A"}));
  pair.Build();
  ASSERT_EQ(pair.diff.GetNodeCount(), 4);
  EXPECT_EQ(pair.diff.GetNode(0)->missing, 1);
  EXPECT_EQ(pair.diff.GetNode(2)->exists, 1);
  EXPECT_EQ(pair.diff.GetNode(4), nullptr);
  pair.diff.GetNode(0)->chosen = 1;
  pair.diff.GetNode(1)->chosen = 1;
  pair.diff.Apply();
  EXPECT_EQ(DiffOutline(pair.company.rubs), "Försättsblad:1,Innehåll:1,Förvaltningsberättelse:2");
  EXPECT_EQ(pair.company.GetRub(0)->fromData, 1);
  EXPECT_EQ(pair.company.GetRub(0)->attached, 1);
  EXPECT_EQ(CReportElement::DataPartModified, 1);
}

// Headings are matched by their place in the tree and not by title alone: the company's
// Inventarier below Bilagor does not count for the template's Inventarier below Noter.
// CountDescendants leaves out the node itself, hence 1.
TEST(ReportDiff, SameTitleUnderAnotherParentIsMissing) {
  CReportBench bench;
  CDiffPair pair;
  auto first = DiffRub("Noter", 1, {});
  first->AddSubRub(DiffRub("Inventarier", 2, {"A"}));
  pair.templ.AddRub(std::move(first));
  auto other = DiffRub("Bilagor", 1, {});
  other->AddSubRub(DiffRub("Inventarier", 2, {"A"}));
  pair.company.AddRub(DiffRub("Noter", 1, {}));
  pair.company.AddRub(std::move(other));
  pair.Build();
  const CRepDiffRub* notes = pair.diff.GetNode(0);
  ASSERT_EQ(notes->GetChildCount(), 1);
  EXPECT_EQ(notes->exists, 1);
  EXPECT_EQ(notes->GetChild(0)->missing, 1);
  EXPECT_EQ(notes->GetChild(0)->parent, notes);
  EXPECT_EQ(notes->CountDescendants(), 1);
}

// Noter gains alternative B and, lacking a help text of its own, the template's.
// Redovisningsprinciper goes in before Inventarier as in the template, and Avskrivningar goes in
// below the Inventarier that the company already has.
TEST(ReportDiff, JoiningTwiceEqualsJoiningOnce) {
  CReportBench bench;
  CDiffPair pair;
  auto templNotes = DiffRub("Noter", 1, {"A", "B"});
  templNotes->helpText = "Mallens hjälp";
  templNotes->AddSubRub(DiffRub("Redovisningsprinciper", 2, {"A"}));
  auto deep = DiffRub("Inventarier", 2, {"A"});
  deep->AddSubRub(DiffRub("Avskrivningar", 3, {"A", "B"}));
  templNotes->AddSubRub(std::move(deep));
  pair.templ.AddRub(std::move(templNotes));
  pair.templ.AddRub(DiffRub("Underskrifter", 1, {"A"}));
  auto ownNotes = DiffRub("Noter", 1, {"A"});
  ownNotes->AddSubRub(DiffRub("Inventarier", 2, {"A"}));
  pair.company.AddRub(std::move(ownNotes));
  pair.Build();
  for (int i = 0; i < pair.diff.GetNodeCount(); ++i) pair.ChooseAll(*pair.diff.GetNode(i));

  pair.diff.Apply();
  const std::string once = DiffOutline(pair.company.rubs);
  EXPECT_EQ(once, "Noter:2(Redovisningsprinciper:1,Inventarier:1(Avskrivningar:2)),Underskrifter:1");
  EXPECT_EQ(pair.company.GetRub(0)->helpText, "Mallens hjälp");
  // lastAdded is Avskrivningar, the deepest heading added, although Underskrifter stands later in
  // the document.
  EXPECT_EQ(pair.diff.lastAdded, pair.company.GetRub(0)->GetSubRub(1)->GetSubRub(0));
  // There is no new Build or choice in between, so the second join works on the same nodes and
  // must find the headings and alternatives that the first one put in.
  pair.diff.Apply();
  EXPECT_EQ(DiffOutline(pair.company.rubs), once);
}

// No node is chosen here: alternatives and help texts are joined for headings that both documents
// have, without a choice.
TEST(ReportDiff, AlternativesAndHelpTextsJoinAsTheCompanyLacksThem) {
  CReportBench bench;
  CDiffPair pair;
  pair.templ.AddRub(DiffRub("Förvaltningsberättelse", 1, {"Kort", "Lång"}));
  pair.templ.GetRub(0)->helpText = "Mallens hjälp";
  pair.templ.AddRub(DiffRub("Noter", 1, {"A"}));
  auto own = DiffRub("Förvaltningsberättelse", 1, {"Kort"});
  own->helpText = "Egen hjälp";
  own->ChooseAlt(0);
  // The text is changed after the choice, so the chosen alternative no longer equals the one it
  // was chosen from, and the join must come out with it marked as modified.
  own->chosenAlt->IsText(0)->text = "Bolagets egen text";
  own->previousAlt = std::make_unique<CReportAlt>("Gammal");
  pair.company.AddRub(std::move(own));
  auto same = DiffRub("Noter", 1, {"A"});
  same->ChooseAlt(0);
  pair.company.AddRub(std::move(same));
  pair.Build();
  pair.diff.Apply();

  const CReportRub* joined = pair.company.GetRub(0);
  EXPECT_EQ(joined->GetAltCount(), 2);
  EXPECT_EQ(joined->GetAltName(1), "Lång");
  EXPECT_EQ(joined->helpText, "Egen hjälp");
  EXPECT_FALSE(joined->HasPreviousAlt()) << "the company's changed choice replaces what was kept";
  EXPECT_EQ(joined->chosenAlt->modified, 1);
  EXPECT_EQ(pair.company.GetRub(1)->chosenAlt->modified, 0) << "an unchanged choice stays unchanged";
}

// Both level 3 headings are chosen and missing, but with addingStandardDocuments set only
// Inventarier, which has a level 2 heading above it, is added. Direkt stands straight below level
// 1 and is left out.
TEST(ReportDiff, AddingStandardDocumentsKeepsDeepHeadingsBelowLevelTwo) {
  CReportBench bench;
  CDiffPair pair;
  auto top = DiffRub("Noter", 1, {});
  auto sub = DiffRub("Anläggningstillgångar", 2, {});
  sub->AddSubRub(DiffRub("Inventarier", 3, {"A"}));
  top->AddSubRub(std::move(sub));
  top->AddSubRub(DiffRub("Direkt", 3, {"A"}));
  pair.templ.AddRub(std::move(top));
  auto ownTop = DiffRub("Noter", 1, {});
  ownTop->AddSubRub(DiffRub("Anläggningstillgångar", 2, {}));
  pair.company.AddRub(std::move(ownTop));
  pair.Build();
  pair.ChooseAll(*pair.diff.GetNode(0));
  pair.diff.addingStandardDocuments = true;
  pair.diff.Apply();
  EXPECT_EQ(DiffOutline(pair.company.rubs), "Noter:0(Anläggningstillgångar:0(Inventarier:1))");
}

// Kapitel has a plain alternative itself, so it is not XBRL only, though the alternative of its
// sub-heading Del is found by the test that looks below. Del is not K2 only, since k2Only is set
// just on the alternative of Endast.
TEST(ReportDiff, SubtreeTestsForTheStandardDocumentList) {
  CReportBench bench;
  CDiffPair pair;
  auto chapter = DiffRub("Kapitel", 1, {"A"});
  auto sub = DiffRub("Del", 2, {});
  sub->AddAlt(MakeBenchAlt("X", false, true));
  chapter->AddSubRub(std::move(sub));
  pair.templ.AddRub(std::move(chapter));
  auto only = DiffRub("Endast", 1, {});
  only->AddAlt(MakeBenchAlt("K", true, true));
  only->alts[0]->k2Only = 1;
  pair.templ.AddRub(std::move(only));
  pair.Build();
  const CRepDiffRub* first = pair.diff.GetNode(0);
  EXPECT_TRUE(first->HasXbrlAltBelow());
  EXPECT_FALSE(first->HasK2AltBelow());
  EXPECT_FALSE(first->IsXbrlOnly());
  EXPECT_TRUE(pair.diff.GetNode(1)->IsXbrlOnly());
  EXPECT_TRUE(pair.diff.GetNode(1)->IsK2Only());
  EXPECT_FALSE(first->GetChild(0)->IsK2Only());
}

}  // namespace
