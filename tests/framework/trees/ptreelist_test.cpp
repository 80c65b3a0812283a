/*
 * Drives a tree shown in a list box. The nodes lie in one flat list, where the level gives the
 * depth, and FillList makes rows of those whose branches are open. The tests fill that list, act
 * through methods, keys, mouse or a template, and compare the shown texts, flags and pixels. Node
 * and row numbers differ once a branch is closed: with the starting tree nodes[7] is row 6. After
 * a direct insertion into the node list, FillList must run before the rows are right.
 */
#include "framework/trees/ptreelist.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/framework/trees/treetestkit.h"
#include "tests/support/scratchtree.h"
#include "tests/support/windowpicture.h"

namespace treetest {
namespace {

struct Row {
  int level;
  int kind;
  bool expanded;
  const char* text;
};
// A node's children are the deeper nodes that follow it. Skulder (5) and Övrigt (7) start closed,
// so Lån and Noter have no rows; the end node has none either, which makes ten nodes but seven
// rows. A tab parts the title from the amount.
const Row kTree[] = {
    {0, kNodeRot, true, "Bilagor"},          {1, kNodeMap, true, "Anläggningar"},
    {2, kNodeDok, true, "Inventarier\t12 500"}, {2, kNodeDok, true, "Byggnader\t300 000"},
    {2, kNodeSum, true, "Summa\t312 500"},   {1, kNodeMap, false, "Skulder"},
    {2, kNodeDok, true, "Lån"},              {0, kNodeRot, false, "Övrigt"},
    {1, kNodeDok, true, "Noter"},            {-1, kNodeSlut, false, ""},
};

class TreeList : public TreeFixture {
 protected:
  void SetUp() override {
    TreeFixture::SetUp();
    // The ids run from 3 to 12, so the 50 and 90 upwards used for nodes added later do not
    // collide.
    uint32_t id = 3;
    for (const Row& row : kTree)
      nodes.push_back(list->GetNodeList().Append(
          std::make_unique<CNodeInfo>(row.level, row.text, row.kind, row.expanded, id++)));
    list->FillList();
  }
  // Only the part before the tab is kept, so expectations can leave out the amounts.
  std::vector<CString> Shown() {
    std::vector<CString> rows;
    for (int row = 0; row < list->GetCount(); ++row) rows.push_back(GetToken(list->GetNodeAtRow(row)->text, 0, '\t'));
    return rows;
  }
  CString Selected() {
    const CNodeInfo* node = list->GetSelectedNode();
    return node ? GetToken(node->text, 0, '\t') : CString("(ingen)");
  }
  // The driver clicks at screen positions, while the list's rectangles are in its own client
  // coordinates.
  POINT ListPoint(int x, int y) {
    POINT point{x, y};
    ClientToScreen(list->m_hWnd, &point);
    return point;
  }
  // The list owns the nodes; these pointers keep the original order, follow a node when it is
  // moved, and dangle after DeleteAllNodes.
  std::vector<CNodeInfo*> nodes;
};

using Texts = std::vector<CString>;

TEST_F(TreeList, FillingShowsRootsAndTheirExpandedBranches) {
  EXPECT_EQ((Texts{"Bilagor", "Anläggningar", "Inventarier", "Byggnader", "Summa", "Skulder", "Övrigt"}), Shown());
  EXPECT_EQ(10, list->GetNodeCount());
  EXPECT_EQ(0, list->GetRedrawLock());

  list->DeleteAllNodes();
  list->GetNodeList().Append(std::make_unique<CNodeInfo>(0, "Mapp", kNodeMap, true, 3));
  list->FillList();
  EXPECT_EQ(0, list->GetCount()) << "a tree without ROT nodes shows no rows";
}

// The methods answer with the number of rows added or removed. Closing Bilagor removes five:
// Anläggningar, its three children and Skulder. Opening it again brings back the same five,
// because Anläggningar kept its own flag.
TEST_F(TreeList, ExpandingAndCollapsingKeepInnerState) {
  EXPECT_EQ(1, list->ExpandRow(5)) << "Skulder";
  EXPECT_EQ(1, list->CollapseRow(5));
  EXPECT_EQ(5, list->CollapseRow(0)) << "Bilagor hides its five shown rows";
  EXPECT_EQ(5, list->ExpandRow(0)) << "Anläggningar is still expanded inside";
  EXPECT_EQ(0, list->ExpandRow(0)) << "already expanded";
  EXPECT_EQ(0, list->ExpandRow(99));
  // The line goes one level below Inventarier, which is open, so it gets a row.
  list->GetNodeList().InsertAfter(std::make_unique<CNodeInfo>(3, "Streck", kNodeLinje, true, 50), nodes[2]);
  list->FillList();
  CNodeInfo* line = list->GetNodeList().FindNode(50);
  ASSERT_TRUE(line->shown);
  const int count = list->GetCount();
  EXPECT_EQ(0, list->Collapse(line, list->RowOf(line)));
  EXPECT_FALSE(line->expanded);
  EXPECT_EQ(count, list->GetCount()) << "a line row cannot collapse: only its flag goes";
}

// Byggnader loses its row when its parent closes, so the selection has to move to a row that is
// still there.
TEST_F(TreeList, CollapsingTheParentOfTheSelectionKeepsItOnTheParent) {
  list->SetCurSel(3);  // Byggnader
  list->CollapseSubtree(nodes[1]);
  EXPECT_EQ("Anläggningar", Selected());
  EXPECT_EQ((Texts{"Bilagor", "Anläggningar", "Skulder", "Övrigt"}), Shown());
}

TEST_F(TreeList, ExpandAllAndCollapseAllLeaveSumRowsAlone) {
  // Cleared beforehand, so that an ExpandAll that touched the sum row would show.
  nodes[4]->expanded = 0;
  list->ExpandAll();
  EXPECT_EQ((Texts{"Bilagor", "Anläggningar", "Inventarier", "Byggnader", "Summa", "Skulder", "Lån", "Övrigt",
                   "Noter"}), Shown());
  EXPECT_EQ(0, nodes[4]->expanded);
  list->CollapseAll();
  EXPECT_EQ(0, nodes[4]->expanded);
  EXPECT_EQ((Texts{"Bilagor", "Övrigt"}), Shown());
}

TEST_F(TreeList, KeysCollapseExpandAndClimb) {
  list->SetFocus();
  list->SetCurSel(5);  // Skulder, collapsed
  driver.PressKey(VK_RIGHT);
  EXPECT_EQ("Lån", GetToken(list->GetNodeAtRow(6)->text, 0, '\t')) << "Right expands";
  EXPECT_EQ("Skulder", Selected());
  driver.PressKey(VK_LEFT);
  EXPECT_FALSE(nodes[5]->expanded) << "Left collapses an expanded node";
  driver.PressKey(VK_LEFT);
  EXPECT_EQ("Bilagor", Selected()) << "Left on a collapsed node selects its parent";
  // Skulder was closed again above, so row 6 is Övrigt once more and not Lån.
  list->SetCurSel(6);  // Övrigt, collapsed top-level
  driver.PressKey(VK_LEFT);
  EXPECT_EQ(0, list->GetCurSel()) << "a collapsed top-level node climbs to row 0";
}

// The search starts after the selection and wraps: from Byggnader "s" gives Summa, "S" goes on to
// Skulder, and the next "s" comes round to Summa. "x" matches nothing and "L" fits just the hidden
// Lån, so both leave the selection where it is.
TEST_F(TreeList, TypeAheadFindsTheNextShownNodeInEitherCase) {
  list->SetFocus();
  list->SetCurSel(0);
  const struct {
    const char* typed;
    const char* selected;
  } cases[] = {{"b", "Byggnader"}, {"s", "Summa"}, {"S", "Skulder"}, {"s", "Summa"}, {"ö", "Övrigt"},
               {"x", "Övrigt"}, {"L", "Övrigt"}};
  for (const auto& c : cases) {
    driver.TypeText(c.typed);
    EXPECT_EQ(c.selected, Selected()) << c.typed;
  }
}

// The refused calls come first and must leave the tree untouched, since the successful moves after
// them count on the starting order.
TEST_F(TreeList, MovesAreRefusedWithTheirCodes) {
  EXPECT_EQ(kMoveNullArgument, list->MoveSubtree(nullptr, nodes[0], false, false));
  EXPECT_EQ(kMoveOntoItself, list->MoveSubtree(nodes[1], nodes[1], false, false));
  EXPECT_EQ(kMoveIntoOwnSubtree, list->MoveSubtree(nodes[1], nodes[2], false, false));
  EXPECT_EQ(kMoveNullArgument, list->MoveFolder(nodes[2], nodes[7], false)) << "only folders";
  EXPECT_FALSE(list->MoveNodeDown(nodes[5], false)) << "the last child";
  EXPECT_FALSE(list->MoveNodeDown(nodes[3], false)) << "onto a trailing sum row";
  EXPECT_TRUE(list->MoveNodeDown(nodes[3], true)) << "forced";
  // Forcing swaps Byggnader with the sum row: it goes from place 3 to place 4.
  EXPECT_EQ(nodes[3], list->GetNodeList().GetAt(4));
  // Skulder moves up past Anläggningar and its whole branch, not past a single row.
  EXPECT_TRUE(list->MoveNodeUp(nodes[5], false));
  EXPECT_EQ((Texts{"Bilagor", "Skulder", "Anläggningar", "Inventarier", "Summa", "Byggnader", "Övrigt"}), Shown());
  // Noter goes from level 1 to 2 because its new parent, Skulder, is at level 1.
  EXPECT_EQ(kMoveDone, list->MoveSubtree(nodes[8], nodes[5], true, false));
  EXPECT_EQ(2, nodes[8]->level) << "the moved node becomes the target's first child";
}

TEST_F(TreeList, ARefusedColumnListLeavesNoColumnsInUse) {
  // Room for 21 ids and the -1 that ends the list.
  int tooMany[22];
  for (int i = 0; i < 21; ++i) tooMany[i] = kNameColumnId;
  tooMany[21] = -1;
  EXPECT_FALSE(list->SetColumnIds(tooMany));
  EXPECT_EQ(0, list->GetColumnCount());
  EXPECT_EQ(nullptr, list->GetColumnIds());
  list->UpdateWindow();  // drawing reads no ids
  // The refused list does not use up the one chance to set columns; an accepted one does, and even
  // the same ids are then turned down.
  EXPECT_TRUE(list->SetColumnIds(kColumnIds));
  EXPECT_EQ(2, list->GetColumnCount());
  EXPECT_FALSE(list->SetColumnIds(kColumnIds)) << "a second list";
}

TEST_F(TreeList, ClickingThePlusBoxExpandsAndTheWheelScrollsOneLine) {
  const CRect box = list->GetExpandBoxRect(5);
  driver.ClickAt(ListPoint(box.CenterPoint().x, box.CenterPoint().y));
  EXPECT_TRUE(nodes[5]->expanded);
  EXPECT_EQ("Lån", GetToken(list->GetNodeAtRow(6)->text, 0, '\t'));
  // The same point works again, since opening row 5 adds rows below it and leaves its own box in
  // place.
  driver.ClickAt(ListPoint(box.CenterPoint().x, box.CenterPoint().y));
  EXPECT_FALSE(nodes[5]->expanded);
  list->ExpandAll();
  // The extra nodes go under Övrigt, which ExpandAll has just opened, so they get rows and the
  // list becomes long enough to scroll.
  for (int i = 0; i < 6; ++i) list->GetNodeList().InsertAfter(std::make_unique<CNodeInfo>(1, "Extra", kNodeDok, true, 90 + i), nodes[7]);
  list->FillList();
  // A delta of -360 is three notches, yet the list moves one line: the direction counts, not the
  // size.
  list->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-360)), 0);
  EXPECT_EQ(1, list->GetTopIndex());
  list->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(120)), 0);
  EXPECT_EQ(0, list->GetTopIndex());
}

TEST_F(TreeList, ActivatingADocumentAsksTheParentToOpenIt) {
  list->SetCurSel(2);
  list->ActivateSelection();
  MSG msg;
  bool posted = false;
  // The request is posted, not sent, so it is fetched from the dialog's queue; the filter leaves
  // other messages there. Its lParam must be 2, the selected row.
  while (PeekMessage(&msg, dialog.m_hWnd, PWM_TREELIST_OPEN_DOCUMENT, PWM_TREELIST_OPEN_DOCUMENT, PM_REMOVE))
    posted = msg.lParam == 2;
  EXPECT_TRUE(posted);
  list->SetCurSel(5);
  list->ActivateSelection();
  EXPECT_TRUE(nodes[5]->expanded) << "a folder toggles";
}

class TreeTemplate : public TreeFixture {
 protected:
  // Binary mode keeps the line ends as written, and the stream closes on return, so the file is
  // complete before LoadTemplate opens it.
  void Put(const char* text) {
    std::ofstream out(scratch.Host("mall.txt"), std::ios::binary);
    out << text;
  }
  CScratchTree scratch;
};

// In the first case the unknown record and the braces give no nodes: three records and an added
// end node at level -1 make four. In the second the template's own end record is kept with its
// level 3, and the count stays at three.
TEST_F(TreeTemplate, AnEndRecordIsAddedOnlyWhenTheTemplateHasNone) {
  struct Case {
    const char* text;
    int nodes;
    int endLevel;
  };
  const Case cases[] = {
      {"#ROT 0 Bilagor\n#MAP 1 \"Egna mappar\"\n#HDOK 2 Dok\n#ANNAT 1 x\n{\n}\n", 4, -1},
      {"#ROT 0 Bilagor\n#DOK 1 Dok\n#SLUT 3 \"\"\n", 3, 3},
  };
  for (const Case& c : cases) {
    list->DeleteAllNodes();
    // Cleared so that the later check shows that loading itself marks the list as modified.
    list->SetModified(false);
    Put(c.text);
    ASSERT_TRUE(list->LoadTemplate("C:\\mall.txt", 0, nullptr));
    CTreeNodePtrList& nodes = list->GetNodeList();
    ASSERT_EQ(c.nodes, nodes.GetCount()) << c.text;
    EXPECT_EQ(c.nodes, list->GetNodeCount());
    EXPECT_TRUE(list->IsModified());
    EXPECT_EQ(kNodeSlut, nodes.GetLastNode()->kind);
    EXPECT_EQ(c.endLevel, nodes.GetLastNode()->level);
    EXPECT_EQ(3u, nodes.GetFirstNode()->id);
    EXPECT_EQ(1, nodes.GetAt(1)->level);
  }
  list->DeleteAllNodes();
  Put("#ROT 0 Bilagor\n#MAP 1 \"Egna mappar\"\n#HDOK 2 Dok\n");
  ASSERT_TRUE(list->LoadTemplate("C:\\mall.txt", 0, nullptr));
  EXPECT_EQ("Egna mappar", list->GetNodeList().GetAt(1)->text);
  EXPECT_EQ(kNodeDok, list->GetNodeList().GetAt(2)->kind) << "HDOK loads as a document";
  EXPECT_FALSE(list->LoadTemplate("C:\\saknas.txt", 0, nullptr));
}

class TreeListPicture : public TreeList {};

TEST_F(TreeListPicture, ColumnsRowsAndBoxesShow) {
  ASSERT_TRUE(list->SetColumnIds(kColumnIds));
  list->SetCurSel(2);
  const CNodeProp plain = tree->GetDefaultNodeProp();
  CNodeProp check = plain;
  check.hasCheckBox = true;
  CPTreeNode* group = tree->AddNode(nullptr, "Grupp", 1, plain, 0);
  tree->AddNode(group, "Markerad", 2, check, 0)->state = kCheckSet;
  tree->AddNode(group, "Omarkerad", 3, check, 0);
  CPTreeNode* closed = tree->AddNode(nullptr, "Stängd", 4, plain, 0);
  tree->AddNode(closed, "Dold", 5, plain, 0);
  // Closed after its child was added; UpdateLayout then has to run before the picture is taken.
  closed->SetExpanded(0);
  tree->UpdateLayout();
  CWindowPicture picture(dialog.m_hWnd, "tree_list_and_tree.png");
  ASSERT_TRUE(picture.Written());
  CRect row;
  list->SendMessage(LB_GETITEMRECT, 3, LPARAM(&row));
  CRect amount;
  dialog.GetDlgItem(kAmountColumnId)->GetWindowRect(&amount);
  // The caption is a control of the dialog, so its rectangle is brought from screen to list
  // coordinates before it is crossed with the row's.
  list->ScreenToClient(&amount);
  bool dark = false;
  for (int x = amount.left; x < amount.right; ++x)
    for (int y = row.top; y < row.bottom; ++y) dark = dark || GetGValue(picture.At(list->m_hWnd, x, y)) < 100;
  EXPECT_TRUE(dark) << "the amount of Byggnader under its caption";
  const CRect box = list->GetExpandBoxRect(5);
  EXPECT_EQ(0u, picture.At(list->m_hWnd, box.left + 4, (box.top + box.bottom) / 2)) << "the plus of Skulder";
  // Plus and minus both have the middle pixel; the one 3 below the top is black in a plus and
  // white in a minus, and tells them apart.
  EXPECT_EQ(0u, picture.At(list->m_hWnd, box.left + 4, box.top + 3)) << "its vertical stroke";
  const CRect open = list->GetExpandBoxRect(1);
  EXPECT_EQ(0xFFFFFFu, picture.At(list->m_hWnd, open.left + 4, open.top + 3)) << "Anläggningar shows a minus";
}

// A long title runs on over the empty left part of a right-aligned amount's caption and stops before the amount.
TEST_F(TreeListPicture, ALongTitleUsesTheRoomBeforeARightAlignedAmount) {
  ASSERT_TRUE(list->SetColumnIds(kColumnIds));
  nodes[3]->text = "Byggnader och mark med tillh\xF6rande markanl\xE4ggningar och andra l\xE5nga ord\t1";
  // Changing the text directly does not redraw the row, so the list is invalidated before the
  // picture.
  list->Invalidate();
  CWindowPicture picture(dialog.m_hWnd, "tree_list_long_title.png");
  ASSERT_TRUE(picture.Written());
  CRect row;
  list->SendMessage(LB_GETITEMRECT, 3, LPARAM(&row));
  CRect amount;
  dialog.GetDlgItem(kAmountColumnId)->GetWindowRect(&amount);
  list->ScreenToClient(&amount);
  // One pixel at the top and bottom of the row is left out, so that its edges are not taken for
  // text.
  const auto textIn = [&](int left, int right) {
    for (int x = left; x < right; ++x)
      for (int y = row.top + 1; y < row.bottom - 1; ++y)
        if (GetGValue(picture.At(list->m_hWnd, x, y)) < 100) return true;
    return false;
  };
  // The amount is a single "1" at the right edge, so dark pixels in the left half of its column
  // must come from the title.
  EXPECT_TRUE(textIn(amount.left + 2, amount.left + (amount.Width() / 2))) << "the title stops at the caption's left edge";
}

}  // namespace
}  // namespace treetest
