// The document tree's rows: reused by position on a rebuild, the icon of each level and work status, the note
// numbering of their texts, and a controller without a document.

#include <gtest/gtest.h>

#include <string>

#include "closing/report/editordata/artreeitem.h"
#include "closing/report/model/repnotman.h"
#include "tests/closing/report/editordata/editorbench.h"

namespace {

// The handle is just the resource id cast to a pointer, so an expected handle names the icon id
// that was asked for and no icon has to exist.
HICON TreeItemTestIcon(int resourceId) { return reinterpret_cast<HICON>(intptr_t(resourceId)); }

// The row pointers are taken before the rebuild and compared after it, which shows that rows are
// reused and not made anew. Positions leave out the root: GetAtPosition(0) is "Ett", whereas
// GetItem(0) is the root row.
TEST(ArTreeItem, DeletingTheThirdHeadingDropsOneRowAtTheEndAndKeepsTheExpandedStateByPlace) {
  CEditorBench bench;
  for (const char* name : {"Ett", "Två", "Tre", "Fyra"}) bench.AddTop(name);
  bench.ctrl.RebuildTree();
  ASSERT_EQ(bench.Outline(), "Ett/1 Två/1 Tre/1 Fyra/1");
  CArTreeItem* rows[4];
  for (int i = 0; i < 4; ++i) rows[i] = bench.rows.GetAtPosition(i);
  // Position 2 shows "Tre" now and "Fyra" after the deletion, so the collapsed state ends up on
  // another heading.
  rows[2]->expanded = 0;
  ASSERT_TRUE(bench.Doc().DeleteRub(2));
  bench.ctrl.RebuildTree();
  EXPECT_EQ(bench.Outline(), "Ett/1 Två/1 Fyra/1");
  EXPECT_EQ(bench.rows.GetCount(), 4) << "the root and three rows";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bench.rows.GetAtPosition(i), rows[i]) << i;
  EXPECT_EQ(rows[2]->heading, bench.Doc().GetRub(2));
  EXPECT_EQ(rows[2]->expanded, 0) << "the state stays with the place, not the heading";
  EXPECT_EQ(bench.rows.GetPosition(rows[2]), 2);
  EXPECT_EQ(bench.rows.GetPosition(nullptr), -1);
}

TEST(ArTreeItem, IconsFollowLevelAndWorkStatus) {
  struct Case {
    int level;
    int status;
    int icon;
  };
  // Level 1 has icons of its own and deeper levels share a set: status 1 gives 318 at level 1 but
  // 324 at level 4. An unknown status such as 9 falls back to the plain icon, 267.
  const Case cases[] = {{1, 0, 266}, {1, 1, 318}, {1, 2, 319}, {2, 0, 267}, {4, 1, 324}, {3, 2, 325}, {5, 9, 267}};
  for (const Case& c : cases) EXPECT_EQ(ArTreeIconId(c.level, c.status), c.icon) << c.level << "," << c.status;

  CEditorBench bench;
  CReportRub& top = bench.AddTop("Noter");
  CReportRub& two = bench.AddSub(top, "Två");
  CReportRub& three = bench.AddSub(two, "Tre");
  CReportRub& four = bench.AddSub(three, "Fyra");
  four.status.SetFinished();
  top.status.SetChanged();
  bench.ctrl.RebuildTree();
  // The loader outlives the test, so the previous one is put back at the end; otherwise later
  // tests would get these made-up handles.
  const ArTreeIconLoader previous = SetArTreeIconLoader(TreeItemTestIcon);
  EXPECT_EQ(bench.Row("Fyra")->GetIcon(0), TreeItemTestIcon(324)) << "four levels deep: the deeper icons";
  EXPECT_EQ(bench.Row("Noter")->GetIcon(0), TreeItemTestIcon(319));
  EXPECT_EQ(bench.Row("Två")->GetIcon(0), TreeItemTestIcon(267));
  EXPECT_EQ(bench.rows.GetItem(0)->GetIcon(0), nullptr) << "the root row has the list's own";
  SetArTreeIconLoader(previous);
}

TEST(ArTreeItem, ANoteRowShowsItsCurrentNumber) {
  CEditorBench bench;
  CReportRub& notes = bench.AddTop("Noter");
  CReportRub& first = bench.AddSub(notes, "Redovisningsprinciper");
  CReportRub& second = bench.AddSub(notes, "NOT Inventarier");
  first.isNote = second.isNote = 1;
  CRepNotMan numbering;
  numbering.SetDoc(&bench.Doc());
  // Numbering comes before the rebuild, which puts the numbers into the row texts. The caption's
  // own "NOT " gives way to the number: "NOT Inventarier" shows as "Not 2 Inventarier".
  numbering.Renumber();
  bench.ctrl.RebuildTree();
  EXPECT_EQ(bench.Outline(), "Noter/1 Not 1 Redovisningsprinciper/2 Not 2 Inventarier/2");
  first.isNote = 0;
  numbering.Renumber();
  bench.ctrl.RebuildTree();
  EXPECT_EQ(bench.Outline(), "Noter/1 Redovisningsprinciper/2 Not 1 Inventarier/2");
}

TEST(ArTreeItem, WithoutHeadingsOnlyTheRootAndWithoutADocumentTheTreeStays) {
  CEditorBench bench;
  bench.ctrl.RebuildTree();
  ASSERT_EQ(bench.rows.GetCount(), 1);
  EXPECT_EQ(bench.rows.GetItem(0)->text, "Årsredovisning");
  EXPECT_EQ(bench.rows.GetItem(0)->level, 0);
  EXPECT_TRUE(bench.rows.visitor.HasDocument());
  bench.AddTop("Ett");
  bench.ctrl.RebuildTree();
  // GetDoc now returns null. Outline reads only the text and level held in the rows, so it needs
  // no heading of the destroyed document.
  bench.report.doc.reset();
  bench.ctrl.RebuildTree();
  EXPECT_EQ(bench.Outline(), "Ett/1") << "the rows stay as they were";
  EXPECT_FALSE(bench.rows.visitor.HasDocument());
}

}  // namespace
