// The heading manager's rules: unique captions among the future siblings, the deepest level, no heading under
// itself, the level and page flags it applies, and the own id of a heading it creates or changes.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "closing/report/editordata/arrubman.h"
#include "tests/closing/report/editordata/editorbench.h"

namespace {

// "Förvaltningsberättelse"; "Noter" with "Redovisningsprinciper" and "Inventarier", which holds a chain down to
// level 5; "Eget" with the own id E3.
struct CRubManBench : CEditorBench {
  CRubManBench() {
    AddTop("Förvaltningsberättelse", "S1000");
    CReportRub& notes = AddTop("Noter");
    AddSub(notes, "Redovisningsprinciper");
    CReportRub& fixed = AddSub(notes, "Inventarier");
    CReportRub& three = AddSub(fixed, "Avskrivningar");
    CReportRub& four = AddSub(three, "Detalj");
    AddSub(four, "Djupast");
    // The highest own id in the bench, from which the tests below expect new headings to go on
    // with E4 and E5.
    AddTop("Eget", "E3");
    // Must come after the headings are added: the tests look headings up through the rows of the
    // tree, not in the document.
    ctrl.RebuildTree();
  }
};

TEST(ArRubMan, RulesOfCaptionsParentsAndLevels) {
  struct Case {
    const char* what;
    const char* edited;
    bool isNew;
    // Returns what the manager answered, so rules on captions, parents and levels can share one
    // table.
    std::function<bool(CRubManBench&, CArRubMan&)> act;
    bool expected;
  };
  // The depth limit is five levels. A new heading under "Detalj" (level 4) would land on level 5
  // and is allowed; under "Djupast" (level 5) it would land on 6 and is refused.
  const Case cases[] = {
      {"own caption, other case and blanks", "Inventarier", false,
       [](CRubManBench&, CArRubMan& m) { return m.SetWorkingName(" inventarier "); }, true},
      {"a sibling's caption in another case", "Inventarier", false,
       [](CRubManBench&, CArRubMan& m) { return m.SetWorkingName("REDOVISNINGSPRINCIPER"); }, false},
      {"a sibling's caption for a new heading", "Inventarier", true,
       [](CRubManBench& b, CArRubMan& m) {
         // The parent has to be set before the caption, because the caption is compared with the
         // headings already under the chosen parent. "Inventarier" is taken under "Noter".
         return m.SetNewParent(b.Row("Noter")) && m.SetWorkingName("Inventarier");
       },
       false},
      {"a top-level caption under the root", "Noter", true,
       [](CRubManBench& b, CArRubMan& m) {
         // Row 0 is the root, so the siblings are the top-level headings, and "noter" collides
         // with "Noter" despite the case.
         return m.SetNewParent(b.rows.GetItem(0)) && m.SetWorkingName("noter");
       },
       false},
      {"a blank caption", "Inventarier", false, [](CRubManBench&, CArRubMan& m) { return m.SetWorkingName("   "); },
       false},
      {"no parent chosen for a new heading", "Inventarier", true,
       [](CRubManBench&, CArRubMan& m) { return m.SetWorkingName("Ny not"); }, false},
      {"a blank title", "Inventarier", false, [](CRubManBench&, CArRubMan& m) { return m.SetWorkingTitle("  "); },
       true},
      {"a new heading under level 4", "Noter", true,
       [](CRubManBench& b, CArRubMan& m) { return m.CanLinkTo(b.Row("Detalj")); }, true},
      {"a new heading under level 5", "Noter", true,
       [](CRubManBench& b, CArRubMan& m) { return m.CanLinkTo(b.Row("Djupast")); }, false},
      {"a heading under itself", "Inventarier", false,
       [](CRubManBench& b, CArRubMan& m) { return m.CanLinkTo(b.Row("Inventarier")); }, false},
      {"a heading under its own sub-heading", "Inventarier", false,
       [](CRubManBench& b, CArRubMan& m) { return m.SetNewParent(b.Row("Detalj")); }, false},
      {"a heading under a row after its subtree", "Inventarier", false,
       [](CRubManBench& b, CArRubMan& m) { return m.CanLinkTo(b.Row("Eget")); }, true},
      {"no row at all", "Inventarier", false, [](CRubManBench&, CArRubMan& m) { return m.CanLinkTo(nullptr); },
       false},
  };
  for (const Case& c : cases) {
    // A new bench for each case, since the actions change the manager's working parent and
    // caption, which would carry over.
    CRubManBench bench;
    CArRubMan& manager = bench.Prepare(c.edited, c.isNew);
    EXPECT_EQ(c.act(bench, manager), c.expected) << c.what;
  }
}

TEST(ArRubMan, AChangeStartsFromTheHeadingAndItsParent) {
  CRubManBench bench;
  // The heading is changed directly before Prepare, because the manager takes its working values
  // from the heading at that point.
  CReportRub& fixed = *bench.Row("Inventarier")->heading;
  fixed.title = "Maskiner och inventarier";
  fixed.showPageHeader = 2;
  fixed.isNote = 1;
  CArRubMan& manager = bench.Prepare("Inventarier", false);
  EXPECT_EQ(manager.GetWorkingCaption(), "Inventarier");
  EXPECT_EQ(manager.GetWorkingRub().title, "Maskiner och inventarier");
  EXPECT_EQ(manager.GetWorkingRub().showPageHeader, 0) << "a flag other than 1 is stored as 0";
  EXPECT_EQ(manager.GetWorkingRub().isNote, 1);
  EXPECT_EQ(manager.GetNewParent(), bench.Row("Noter"));
  EXPECT_EQ(manager.GetOldParent(), bench.Row("Noter"));
  // Turning the page header flag from 2 to 0 while loading does not count as a change by the user.
  EXPECT_FALSE(manager.IsModified());
  // Reset drops the values taken from the heading and leaves those of a new one: a standard
  // caption, a blank title and no parent.
  manager.Reset();
  EXPECT_EQ(manager.GetWorkingCaption(), "Ny Rubrik");
  EXPECT_EQ(manager.GetWorkingRub().title, "");
  EXPECT_EQ(manager.GetNewParent(), nullptr);
}

TEST(ArRubMan, TheLevelFollowsTheParentAndPageFlagsGoToLevelOneOnly) {
  struct Case {
    const char* parent;
    int level;
    int pageHeader;
  };
  // No parent name stands for the root row. The -1 is what a heading below level 1 keeps for its
  // page header, although the flag is set to 1 in all four cases.
  const Case cases[] = {{nullptr, 1, 1}, {"Noter", 2, -1}, {"Avskrivningar", 4, -1}, {"Detalj", 5, -1}};
  for (const Case& c : cases) {
    CRubManBench bench;
    CArRubMan& manager = bench.Prepare("Noter", true);
    ASSERT_TRUE(manager.SetNewParent(c.parent ? bench.Row(c.parent) : bench.rows.GetItem(0)));
    // Comes after the parent, since a new heading's caption is refused while no parent is chosen.
    ASSERT_TRUE(manager.SetWorkingName("Ny del"));
    manager.SetWorkingShowPageHeader(1);
    CReportRub* made = bench.ctrl.ApplyHeadingPlacement();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->level, c.level) << (c.parent ? c.parent : "root");
    EXPECT_EQ(made->showPageHeader, c.pageHeader) << (c.parent ? c.parent : "root");
    // The test does not rebuild the tree itself, so finding the row shows that
    // ApplyHeadingPlacement has done it.
    EXPECT_NE(bench.Row("Ny del"), nullptr) << "the tree shows the new heading";
    EXPECT_EQ(bench.Row("Ny del")->level, c.level);
  }
}

// The mend: the heading itself gets the new id, not only the working copy, so a note the user makes can be
// referred to.
TEST(ArRubMan, ACreatedOrChangedHeadingGetsItsOwnIdAtOnce) {
  CRubManBench bench;
  CArRubMan& manager = bench.Prepare("Noter", true);
  ASSERT_TRUE(manager.SetNewParent(bench.Row("Noter")));
  ASSERT_TRUE(manager.SetWorkingName("Skulder"));
  manager.SetWorkingIsNote(1);
  CReportRub* note = bench.ctrl.ApplyHeadingPlacement();
  ASSERT_NE(note, nullptr);
  // "Eget" holds E3, so the next number is 4. The template's S1000 does not take part in this
  // numbering.
  EXPECT_EQ(note->docId, "E4") << "the next after the highest own id";
  EXPECT_EQ(note->isNote, 1);
  // "Noter" is the second top-level heading and already had sub-headings at 0 and 1, so the new
  // one is last, at 2.
  EXPECT_EQ(bench.Doc().GetRub(1)->GetSubRub(2), note);

  // Goes on in the same bench on purpose: E4 is now the highest own id, so the changed heading
  // gets E5. A new title is enough to give a heading its own id.
  CArRubMan& change = bench.Prepare("Redovisningsprinciper", false);
  ASSERT_TRUE(change.SetWorkingTitle("Principer"));
  CReportRub* changed = bench.ctrl.ApplyHeadingPlacement();
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->docId, "E5");
  EXPECT_EQ(changed->title, "Principer");
  EXPECT_EQ(bench.Row("Förvaltningsberättelse")->heading->docId, "S1000") << "an id of the template stays";
}

TEST(ArRubMan, AMovedHeadingTakesItsSubHeadingsOneLevelUp) {
  CRubManBench bench;
  CArRubMan& manager = bench.Prepare("Inventarier", false);
  // Moving from under "Noter" to the root takes the heading from level 2 to 1, and its whole chain
  // must follow by the same step.
  ASSERT_TRUE(manager.SetNewParent(bench.rows.GetItem(0)));
  CReportRub* moved = bench.ctrl.ApplyHeadingPlacement();
  ASSERT_NE(moved, nullptr);
  // The three top-level headings plus the moved one, which therefore has index 3.
  EXPECT_EQ(bench.Doc().GetRubCount(), 4);
  EXPECT_EQ(bench.Doc().GetRub(3), moved) << "appended to the top-level headings";
  EXPECT_EQ(bench.Outline(),
            "Förvaltningsberättelse/1 Noter/1 Redovisningsprinciper/2 Eget/1 Inventarier/1 Avskrivningar/2 "
            "Detalj/3 Djupast/4");
  EXPECT_EQ(moved->GetSubRub(0)->level, 2);
  // Avskrivningar, Detalj, Djupast: the deepest goes from level 5 to 4, so the shift reaches the
  // end of the chain and not just the direct sub-headings.
  EXPECT_EQ(moved->GetSubRub(0)->GetSubRub(0)->GetSubRub(0)->level, 4);
}

}  // namespace
