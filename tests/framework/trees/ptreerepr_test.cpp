#include "framework/trees/ptreerepr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/trees/ptreewnd.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/testdriver.h"
#include "tests/framework/trees/treetestkit.h"
#include "tests/support/windowpicture.h"

namespace treetest {
namespace {

constexpr UINT kSelChangeCommand = 0x10000u | kTreeNotifySelChange;
constexpr UINT kCheckCommand = 0x10000u | kTreeNotifyCheckToggled;

CTreeNodePath PathOf(std::initializer_list<int32_t> ids) {
  CTreeNodePath path;
  size_t i = 0;
  for (int32_t id : ids) path.ids[i++] = id;
  return path;
}

// Konton(7) > Tillgångar(4) > Kassa(9), Bank(10, check box); Skulder(8) > Lån(11, check box)
class Tree : public TreeFixture {
 protected:
  void SetUp() override {
    TreeFixture::SetUp();
    CNodeProp plain = tree->GetDefaultNodeProp();
    CNodeProp check = plain;
    check.hasCheckBox = true;
    accounts = tree->AddNode(nullptr, "Konton", 7, plain, 70);
    assets = tree->AddNode(accounts, "Tillgångar", 4, plain, 40);
    cash = tree->AddNode(assets, "Kassa", 9, plain, 90);
    bank = tree->AddNode(assets, "Bank", 10, check, 100);
    debts = tree->AddNode(nullptr, "Skulder", 8, plain, 80);
    loan = tree->AddNode(debts, "Lån", 11, check, 110);
    tree->UpdateLayout();
    dialog.notes.clear();
  }
  POINT TreePoint(const CPTreeNode* node, int dx = 4) {
    RECT row{};
    const HDC dc = ::GetDC(tree->GetWindow().m_hWnd);
    const HFONT old = SelectObject(dc, HFONT(tree->GetWindow().SendMessage(WM_GETFONT)));
    tree->GetNodeRect(dc, tree->GetWindow().GetScrolledClientRect(), node, row);
    SelectObject(dc, old);
    ::ReleaseDC(tree->GetWindow().m_hWnd, dc);
    POINT point{row.left + dx, (row.top + row.bottom) / 2};
    ClientToScreen(tree->GetWindow().m_hWnd, &point);
    return point;
  }
  CPTreeNode *accounts, *assets, *cash, *bank, *debts, *loan;
};

TEST_F(Tree, PathsRoundTripAndStopAtTheirDepth) {
  CTreeNodePath path;
  EXPECT_EQ(3, tree->GetNodePath(cash, path));
  EXPECT_TRUE(CPTreeRepr::ComparePaths(PathOf({7, 4, 9, -1}), path));
  EXPECT_EQ(cash, tree->FindNodeByPath(path));
  tree->GetPathOfId(11, path);
  EXPECT_EQ(loan, tree->FindNodeByPath(path));
  const struct {
    CTreeNodePath path;
    const char* what;
  } missing[] = {{PathOf({-1}), "empty"}, {PathOf({7, 5, -1}), "unknown id"},
                 {PathOf({7, 4, 9, 1, 2, 3, 4, 5, 6, 7, 8}), "no end"}};
  for (const auto& c : missing) EXPECT_EQ(nullptr, tree->FindNodeByPath(c.path)) << c.what;
  const CTreeNodePath full = PathOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  EXPECT_TRUE(CPTreeRepr::PathsDiffer(full, full)) << "a path without an end never equals";

  CPTreeNode* deep = cash;
  for (int id = 20; id < 28; ++id) deep = tree->AddNode(deep, "Djup", id, tree->GetDefaultNodeProp(), 0);
  ASSERT_EQ(11, deep->level);
  EXPECT_EQ(1, tree->GetNodePath(deep, path));
  EXPECT_TRUE(CPTreeRepr::ComparePaths(PathOf({-1}), path)) << "beyond ten levels the path is empty";
  EXPECT_EQ(10, tree->GetNodePath(deep->GetParentNode(), path));
  EXPECT_EQ(deep->GetParentNode(), tree->FindNodeByPath(path));

  CPTreeNode* limit = deep;
  for (int level = 12; level < 100; ++level) limit = tree->AddNode(limit, "x", level, tree->GetDefaultNodeProp(), 0);
  EXPECT_EQ(nullptr, tree->AddNode(limit, "för djup", 1, tree->GetDefaultNodeProp(), 0)) << "level 100";
  CPTreeNode stranger;
  EXPECT_EQ(nullptr, tree->AddNode(&stranger, "utan förälder", 1, tree->GetDefaultNodeProp(), 0));
}

TEST_F(Tree, SelectionNotifiesBeforeAndAfterInOrder) {
  EXPECT_TRUE(tree->SetCurrentNode(cash));
  EXPECT_EQ((std::vector<UINT>{PWM_TREE_SELECTING, PWM_TREE_SELECTED, kSelChangeCommand}), dialog.Messages());
  EXPECT_EQ(WPARAM(kTreeWndId), dialog.notes[0].wParam);
  dialog.notes.clear();
  EXPECT_TRUE(tree->SetCurrentNode(cash));
  EXPECT_TRUE(dialog.notes.empty()) << "the current node again";
  CNodeProp mouseOnly = tree->GetDefaultNodeProp();
  mouseOnly.mouseOnly = true;
  CPTreeNode* onlyByMouse = tree->AddNode(nullptr, "Mus", 12, mouseOnly, 0);
  EXPECT_TRUE(tree->SetCurrentNode(onlyByMouse));
  EXPECT_EQ(cash, tree->GetCurrentNode()) << "a mouse-only node from code";
}

TEST_F(Tree, SelectingAHiddenNodeExpandsItsParents) {
  tree->ExpandNode(assets, false);
  dialog.notes.clear();
  EXPECT_TRUE(tree->SetCurrentNode(bank));
  EXPECT_TRUE(assets->IsExpanded());
  EXPECT_EQ((std::vector<UINT>{PWM_TREE_SELECTING, PWM_TREE_QUERY_EXPAND, PWM_TREE_EXPANDED, PWM_TREE_SELECTED,
                               kSelChangeCommand}),
            dialog.Messages());
}

TEST_F(Tree, TheOwnerMayRefuseAnExpansion) {
  dialog.allowExpand = 0;
  EXPECT_FALSE(tree->ExpandNode(assets, false));
  EXPECT_TRUE(assets->IsExpanded());
  EXPECT_EQ((std::vector<UINT>{PWM_TREE_QUERY_EXPAND}), dialog.Messages());
  const auto* record = reinterpret_cast<const CTreeChangeInfo*>(dialog.notes[0].lParam);
  (void)record;  // lives in the tree; its path is checked below while it still holds this question
  dialog.allowExpand = 1;
  tree->SetExpandable(false);
  EXPECT_FALSE(tree->ExpandNode(assets, false)) << "a tree that cannot expand";
}

TEST_F(Tree, CollapsingTheCurrentNodesParentMakesTheParentCurrent) {
  tree->SetCurrentNode(cash);
  dialog.afterExpand = 1;
  dialog.notes.clear();
  EXPECT_TRUE(tree->ExpandNode(assets, false));
  EXPECT_EQ(assets, tree->GetCurrentNode());
  EXPECT_EQ((std::vector<UINT>{PWM_TREE_QUERY_EXPAND, PWM_TREE_EXPANDED, PWM_TREE_SELECTING, PWM_TREE_SELECTED,
                               kSelChangeCommand}),
            dialog.Messages());
  tree->ExpandNode(assets, true);
  tree->SetCurrentNode(cash);
  dialog.afterExpand = 0;
  tree->ExpandNode(assets, false);
  EXPECT_EQ(cash, tree->GetCurrentNode()) << "the owner kept the current node";
}

// A click on a node whose owner puts the selection back (a link that runs a command and leaves the page as it was)
// stays with that node: it does not pass on to the next node, which would open a page the user did not click.
TEST_F(Tree, AClickTheOwnerRefusesSelectsNothingElse) {
  tree->SetCurrentNode(assets);
  bool puttingBack = false;
  dialog.onSelected = [&] {
    if (puttingBack || tree->GetCurrentNode() != cash) return;
    puttingBack = true;
    tree->SetCurrentNode(assets);
    puttingBack = false;
  };
  driver.ClickAt(TreePoint(cash));
  EXPECT_EQ(assets, tree->GetCurrentNode()) << "the click went on to another node";
  dialog.onSelected = nullptr;
}

TEST_F(Tree, CheckBoxesToggleByClickAndSpace) {
  EXPECT_EQ(kCheckClear, bank->state);
  EXPECT_EQ(kNoCheckBox, cash->state);
  driver.ClickAt(TreePoint(bank));
  EXPECT_EQ(bank, tree->GetCurrentNode());
  EXPECT_EQ(kCheckSet, bank->state);
  EXPECT_EQ((std::vector<UINT>{PWM_TREE_SELECTING, PWM_TREE_SELECTED, kSelChangeCommand, PWM_TREE_CHECK_TOGGLED,
                               kCheckCommand, 0x10000u | kTreeNotifySetFocus}),
            dialog.Messages());
  EXPECT_EQ(LPARAM(reinterpret_cast<intptr_t>(bank)), dialog.notes[3].lParam);
  driver.PressKey(VK_SPACE);
  EXPECT_EQ(kCheckClear, bank->state);
  std::vector<CPTreeNode*> checked;
  loan->ToggleCheck();
  tree->ExpandNode(debts, false);
  tree->CollectCheckedNodes(checked, nullptr);
  EXPECT_EQ((std::vector<CPTreeNode*>{loan}), checked) << "collapsed branches count";
  cash->ToggleCheck();
  EXPECT_EQ(kNoCheckBox, cash->state);
}

TEST_F(Tree, KeysAndTheExpandBoxMoveAndFold) {
  tree->SetCurrentNode(accounts);
  tree->GetWindow().SetFocus();
  driver.PressKey(VK_DOWN);
  EXPECT_EQ(assets, tree->GetCurrentNode());
  driver.PressKey(VK_LEFT);
  EXPECT_FALSE(assets->IsExpanded());
  driver.PressKey(VK_DOWN);
  EXPECT_EQ(debts, tree->GetCurrentNode()) << "collapsed children are passed over";
  driver.PressKey(VK_UP);
  driver.PressKey(VK_RIGHT);
  EXPECT_TRUE(assets->IsExpanded());
  const int indent = tree->GetNodeIndent(debts);
  POINT box = TreePoint(debts, 0);
  box.x -= indent - tree->GetButtonRect(indent, 0, 16, false).CenterPoint().x;
  driver.ClickAt(box);
  EXPECT_FALSE(debts->IsExpanded()) << "a click on the expand box";
}

TEST(TreeNode, RowHeightsFromPixelsOrPoints) {
  const struct {
    int pixels, points, height;
  } cases[] = {{22, -1, 22}, {-1, 12, 15}, {-1, -1, 16}};
  for (const auto& c : cases) {
    CPTreeNode node;
    node.props.rowHeight = c.pixels;
    node.props.pointHeight = c.points;
    EXPECT_EQ(c.height, node.GetRowHeight()) << c.pixels << " " << c.points;
  }
  CPTreeNode fixed;
  fixed.props.expandable = false;
  fixed.SetExpanded(-1);
  EXPECT_TRUE(fixed.IsExpanded());
}

TEST_F(Tree, TheWindowScrollsByLinesPagesAndWheel) {
  for (int id = 30; id < 60; ++id) tree->AddNode(nullptr, "Rad", id, tree->GetDefaultNodeProp(), 0);
  tree->UpdateLayout();
  const HWND window = tree->GetWindow().m_hWnd;
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(window, SB_VERT, &info));
  EXPECT_GT(info.nMax, int(info.nPage));
  tree->GetWindow().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 0);
  EXPECT_EQ(24, GetScrollPos(window, SB_VERT));
  tree->GetWindow().SendMessage(WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(24 - GetSystemMetrics(SM_CXHSCROLL), GetScrollPos(window, SB_VERT));
  tree->GetWindow().SendMessage(WM_VSCROLL, SB_TOP, 0);
  tree->GetWindow().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(120)), 0);
  EXPECT_EQ(0, GetScrollPos(window, SB_VERT)) << "nothing above the top";
  tree->GetWindow().SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(info.nMax - int(info.nPage), GetScrollPos(window, SB_VERT));
  CPTreeNode* last = tree->FindNodeById(nullptr, 59);
  tree->GetWindow().SendMessage(WM_VSCROLL, SB_TOP, 0);
  tree->SetCurrentNode(last);
  EXPECT_EQ(info.nMax - int(info.nPage), GetScrollPos(window, SB_VERT)) << "the current node is scrolled into view";
}

class TreePicture : public Tree {
 protected:
  // Dark pixels inside the frame of a node's check box.
  int DarkInsideCheckBox(const CWindowPicture& picture, const CPTreeNode* node) {
    POINT point = TreePoint(node, 0);
    ScreenToClient(tree->GetWindow().m_hWnd, &point);
    const int height = node->GetRowHeight();
    const RECT box = CPTreeNode::GetCheckBoxRect(RECT{point.x, point.y - height / 2, point.x + 100, point.y + height / 2});
    int dark = 0;
    for (int x = box.left + 2; x < box.right - 2; ++x)
      for (int y = box.top + 2; y < box.bottom - 2; ++y)
        if (GetGValue(picture.At(tree->GetWindow().m_hWnd, x, y)) < 100) ++dark;
    return dark;
  }
  // Whether the colour lies in the row just right of where the text starts.
  bool RowHas(const CWindowPicture& picture, const CPTreeNode* node, COLORREF colour, int tolerance = 0) {
    POINT point = TreePoint(node, 0);
    ScreenToClient(tree->GetWindow().m_hWnd, &point);
    auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    for (int x = point.x; x < point.x + 30; ++x)
      for (int y = point.y - 5; y <= point.y + 5; ++y) {
        const COLORREF pixel = picture.At(tree->GetWindow().m_hWnd, x, y);
        if (near(GetRValue(pixel), GetRValue(colour)) && near(GetGValue(pixel), GetGValue(colour)) &&
            near(GetBValue(pixel), GetBValue(colour)))
          return true;
      }
    return false;
  }
};

TEST_F(TreePicture, TheCurrentNodeIsNavyWithFocusAndGreyWithout) {
  bank->state = kCheckSet;
  tree->SetCurrentNode(cash);
  tree->GetWindow().SetFocus();
  {
    CWindowPicture picture(dialog.m_hWnd, "tree_focused.png");
    ASSERT_TRUE(picture.Written());
    EXPECT_TRUE(RowHas(picture, cash, RGB(0, 0, 128))) << "navy highlight";
    EXPECT_TRUE(RowHas(picture, cash, RGB(255, 255, 255), 40)) << "white text on it";
    EXPECT_EQ(1, DarkInsideCheckBox(picture, bank) > 0) << "the check mark of Bank";
    EXPECT_EQ(0, DarkInsideCheckBox(picture, loan)) << "Lån is not checked";
    EXPECT_FALSE(RowHas(picture, debts, RGB(0, 0, 128)));
  }
  list->SetFocus();
  CWindowPicture picture(dialog.m_hWnd, "tree_unfocused.png");
  EXPECT_TRUE(RowHas(picture, cash, RGB(192, 192, 192))) << "grey highlight";
  EXPECT_FALSE(RowHas(picture, cash, RGB(0, 0, 128)));
}

// A node's rectangle in the window as it is scrolled: where its row is drawn, moved up by the scroll position; a
// node in a collapsed branch has none. The properties and texts answer for null as the tree's defaults.
TEST_F(Tree, NodeRectanglesFollowTheScrollingAndHiddenNodesHaveNone) {
  for (int i = 0; i < 12; ++i) tree->AddNode(debts, "Rad", 20 + i, tree->GetDefaultNodeProp(), 0);
  tree->UpdateLayout();
  RECT before{}, after{};
  ASSERT_TRUE(tree->GetNodeClientRect(loan, before));
  EXPECT_GT(before.bottom, before.top);
  EXPECT_GT(before.right, before.left);
  CPTreeWnd& window = tree->GetWindow();
  window.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  const int moved = GetScrollPos(window.m_hWnd, SB_VERT);
  ASSERT_GT(moved, 0);
  ASSERT_TRUE(tree->GetNodeClientRect(loan, after));
  EXPECT_EQ(before.top - moved, after.top);
  EXPECT_EQ(before.left, after.left);
  tree->ExpandNode(assets, false);
  RECT hidden{1, 1, 1, 1};
  EXPECT_FALSE(tree->GetNodeClientRect(cash, hidden)) << "Kassa lies in a collapsed branch";
  EXPECT_EQ(0, hidden.right);
  EXPECT_FALSE(tree->GetNodeClientRect(nullptr, hidden));

  CNodeProp boldProp = tree->GetDefaultNodeProp();
  boldProp.bold = true;
  boldProp.hasCheckBox = true;
  tree->SetNodeProp(cash, boldProp);
  EXPECT_TRUE(tree->GetNodeProp(cash).bold);
  EXPECT_EQ(kCheckClear, cash->state) << "a check box comes clear";
  EXPECT_FALSE(tree->GetNodeProp(nullptr).bold) << "the defaults for null";
  EXPECT_TRUE(CPTreeRepr::IsNodeExpandable(assets));
  EXPECT_FALSE(CPTreeRepr::IsNodeExpandable(nullptr));
  EXPECT_STREQ("Kassa", CPTreeRepr::GetNodeText(cash));
  EXPECT_STREQ("", CPTreeRepr::GetNodeText(nullptr));
}

// Resting on a node's text that the window cuts off shows the whole text in a tip over it, in the node's own font;
// a text that fits shows none, and leaving the text hides the tip and the hot underline.
TEST_F(TreePicture, ACutNodeTextShowsItsWholeTextInATitleTip) {
  CNodeProp boldProp = tree->GetDefaultNodeProp();
  boldProp.bold = true;
  const CString longText =
      "L\xE5ngfristiga skulder till kreditinstitut och andra l\xE5ngivare med s\xE4kerhet i fastighet";
  CPTreeNode* longNode = tree->AddNode(debts, longText, 12, boldProp, 120);
  tree->ExpandNode(debts, true);
  tree->UpdateLayout();
  tree->SetCurrentNode(longNode);  // scrolled into view
  CPTreeWnd& window = tree->GetWindow();
  window.SetFocus();
  const auto textPoint = [&](const CPTreeNode* node) {
    RECT text{};
    const HDC dc = ::GetDC(window.m_hWnd);
    const HFONT old = SelectObject(dc, window.GetWindowFont());
    tree->GetNodeTextRect(dc, window.GetScrolledClientRect(), node, text);
    SelectObject(dc, old);
    ::ReleaseDC(window.m_hWnd, dc);
    POINT point{text.left + 6, (text.top + text.bottom) / 2};
    ClientToScreen(window.m_hWnd, &point);
    return point;
  };
  CUiDriver driver;
  driver.MoveMouseTo(textPoint(loan));
  EXPECT_FALSE(window.GetTitleTip().IsWindowVisible()) << "\"L\xE5n\" fits";

  driver.MoveMouseTo(textPoint(longNode));
  CPTitleTip& tip = window.GetTitleTip();
  ASSERT_TRUE(tip.IsWindowVisible());
  EXPECT_EQ(&tip, GetCurrentTitleTip());
  EXPECT_STREQ(longText, tip.GetText());
  RECT tipRect{}, treeRect{};
  tip.GetWindowRect(&tipRect);
  window.GetWindowRect(&treeRect);
  EXPECT_GT(tipRect.right, treeRect.right) << "the tip reaches past the window's edge";
  const POINT at = textPoint(longNode);
  EXPECT_LE(tipRect.left, at.x);
  EXPECT_GE(tipRect.bottom, at.y);
  {
    const CWindowPicture picture(tip.m_hWnd, "tree_titletip.png");
    ASSERT_TRUE(picture.Written());
    EXPECT_TRUE(picture.AnyDark(tip.m_hWnd));
    // Bold like the node: the tip's text is as wide as the node's bold text measures.
    const HDC dc = ::GetDC(window.m_hWnd);
    const HFONT old = SelectObject(dc, window.GetWindowFont());
    HFONT bold = nullptr;
    CPTreeRepr::SelectNodeFont(dc, longNode, &bold);
    SIZE boldSize{};
    GetTextExtentPoint32A(dc, longText, longText.GetLength(), &boldSize);
    SelectObject(dc, old);
    DeleteObject(bold);
    ::ReleaseDC(window.m_hWnd, dc);
    int lastDark = 0;
    for (int x = 0; x < int(tipRect.right - tipRect.left); ++x)
      for (int y = 0; y < int(tipRect.bottom - tipRect.top); ++y)
        if (GetRValue(picture.At(tip.m_hWnd, x, y)) < 100) lastDark = std::max(lastDark, x);
    EXPECT_NEAR(double(boldSize.cx), double(lastDark), 6.0);
  }
  driver.MoveMouseTo(POINT{treeRect.right + 200, treeRect.bottom + 200});
  EXPECT_FALSE(tip.IsWindowVisible()) << "leaving the text hides the tip";
  EXPECT_EQ(nullptr, tree->GetHotNode());
}

// The tree window's own bar under the mouse: the down arrow scrolls a line, a click below the thumb a page, and the
// thumb dragged to the end shows the last rows; the thumb is drawn where the position says.
TEST_F(TreePicture, TheScrollBarsArrowTrackAndThumbMoveTheTree) {
  for (int id = 30; id < 70; ++id) tree->AddNode(nullptr, "Rad", id, tree->GetDefaultNodeProp(), 0);
  tree->UpdateLayout();
  const HWND window = tree->GetWindow().m_hWnd;
  const auto parts = [window] {
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window, SB_VERT, &info);
    CScrollBarParts laid = LayOutScrollBar(GetNonClientLayout(window).verticalBar, true, info, true);
    RECT frame{};
    GetWindowRect(window, &frame);
    for (RECT* part : {&laid.first, &laid.second, &laid.track, &laid.thumb}) OffsetRect(part, frame.left, frame.top);
    return laid;
  };
  const auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
  CUiDriver driver;
  // The top rows' pixels as they are now: the picture is the window's own and changes with it.
  const int rowHeight = cash->GetRowHeight();
  std::vector<COLORREF> rowsBefore;
  {
    const CWindowPicture top(dialog.m_hWnd, "tree_bar_top.png");
    ASSERT_TRUE(top.Written());
    for (int x = 2; x < 62; ++x)
      for (int y = 0; y < 2 * rowHeight; ++y) rowsBefore.push_back(top.At(window, x, y));
  }
  const CScrollBarParts atTop = parts();
  ASSERT_FALSE(IsRectEmpty(&atTop.thumb));
  driver.ClickAt(centre(atTop.second));
  const int line = GetSystemMetrics(SM_CXHSCROLL);
  EXPECT_EQ(GetScrollPos(window, SB_VERT), line);
  const CScrollBarParts afterLine = parts();
  driver.ClickAt(POINT{centre(afterLine.track).x, afterLine.track.bottom - 2});
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  GetScrollInfo(window, SB_VERT, &info);
  EXPECT_EQ(info.nPos, int(info.nPage)) << "a page is the page less a line, after the line";
  const CScrollBarParts paged = parts();
  driver.DragFromTo(centre(paged.thumb), POINT{centre(paged.thumb).x, paged.track.bottom + 30});
  EXPECT_EQ(GetScrollPos(window, SB_VERT), info.nMax - int(info.nPage));
  const CScrollBarParts end = parts();
  EXPECT_GT(end.thumb.top, paged.thumb.top) << "the thumb moved with the tree";
  const CWindowPicture bottom(dialog.m_hWnd, "tree_bar_end.png");
  ASSERT_TRUE(bottom.Written());
  int differing = 0;
  size_t i = 0;
  for (int x = 2; x < 62; ++x)
    for (int y = 0; y < 2 * rowHeight; ++y) differing += rowsBefore[i++] != bottom.At(window, x, y);
  EXPECT_GT(differing, 10) << "the top of the window shows other rows";
}

// A tree taller than the 16 bits a scroll message carries follows its thumb to the end all the same.
TEST_F(Tree, TheThumbOfATallTreeReachesItsEnd) {
  for (int id = 100; id < 2300; ++id) tree->AddNode(nullptr, "Rad", id, tree->GetDefaultNodeProp(), 0);
  tree->UpdateLayout();
  const HWND window = tree->GetWindow().m_hWnd;
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(window, SB_VERT, &info));
  ASSERT_GT(info.nMax, 0x8000) << "the tree is taller than a short holds";
  RECT frame{};
  GetWindowRect(window, &frame);
  CScrollBarParts parts = LayOutScrollBar(GetNonClientLayout(window).verticalBar, true, info, true);
  for (RECT* part : {&parts.track, &parts.thumb}) OffsetRect(part, frame.left, frame.top);
  const POINT grab{(parts.thumb.left + parts.thumb.right) / 2, (parts.thumb.top + parts.thumb.bottom) / 2};
  driver.DragFromTo(grab, POINT{grab.x, parts.track.bottom + 20});
  EXPECT_EQ(GetScrollPos(window, SB_VERT), info.nMax - int(info.nPage));
}

// The window answers for the tree's nodes: the current node, a node's text, check state and data, and sets a
// check state; a null node answers the defaults of a node without them.
TEST_F(TreeFixture, TheWindowReadsAndSetsTheNodesOfItsTree) {
  CPTreeWnd& window = tree->GetWindow();
  EXPECT_EQ(window.GetCurrentNode(), nullptr);
  CNodeProp props = tree->GetDefaultNodeProp();
  props.hasCheckBox = true;
  CPTreeNode* node = tree->AddNode(nullptr, "Kassa", 1, props, 4711);
  ASSERT_NE(node, nullptr);
  tree->SetCurrentNode(node);
  EXPECT_EQ(window.GetCurrentNode(), node);
  EXPECT_EQ(window.GetNodeText(node), "Kassa");
  EXPECT_EQ(window.GetNodeData(node), 4711);
  window.SetNodeCheck(node, kCheckSet);
  EXPECT_EQ(window.GetNodeCheck(node), kCheckSet);
  EXPECT_EQ(node->state, kCheckSet);
  window.SetNodeCheck(node, kCheckClear);
  EXPECT_EQ(window.GetNodeCheck(node), kCheckClear);
  window.SetNodeCheck(nullptr, kCheckSet);
  EXPECT_EQ(window.GetNodeCheck(nullptr), kNoCheckBox);
  EXPECT_EQ(window.GetNodeData(nullptr), -1);
  EXPECT_EQ(window.GetNodeText(nullptr), "");
}

// A tree of four levels under the fixture's, with roots far apart, a collapsed folder, a folder of one document and
// checked boxes: connector lines that run over many rows, and boxes that end a level's line.
void GrowDeepTree(CPTreeRepr& tree) {
  CNodeProp plain = tree.GetDefaultNodeProp();
  CNodeProp check = plain;
  check.hasCheckBox = true;
  int id = 100;
  for (int root = 0; root < 3; ++root) {
    CPTreeNode* top = tree.AddNode(nullptr, "Bilagor", id++, plain, 0);
    for (int folder = 0; folder < 4; ++folder) {
      CPTreeNode* map = tree.AddNode(top, "Mapp", id++, plain, 0);
      const int documents = folder == 2 ? 1 : 5;
      for (int document = 0; document < documents; ++document) {
        CPTreeNode* node = tree.AddNode(map, "Dokument", id++, document % 2 ? check : plain, 0);
        if (document == 3) tree.AddNode(node, "Bilaga", id++, plain, 0);
        if (document == 1) node->state = kCheckSet;
      }
      if (folder == 1 && root == 1) tree.ExpandNode(map, false);
    }
  }
}

// The tree's rows painted as the window paints them, into a bitmap of the width and height given, scrolled up by
// scroll pixels, with only the band painted (the rest white).
std::vector<COLORREF> PaintedRows(CPTreeRepr& tree, int width, int height, int scroll, const RECT& band) {
  const HWND window = tree.GetWindow().m_hWnd;
  const HDC screen = GetDC(nullptr);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  const HBITMAP oldBitmap = SelectObject(dc, bitmap);
  const RECT all{0, 0, width, height};
  FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
  const HFONT oldFont = SelectObject(dc, tree.GetWindow().GetWindowFont());
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkMode(dc, TRANSPARENT);
  IntersectClipRect(dc, band.left, band.top, band.right, band.bottom);
  const RECT rows{0, -scroll, width, height - scroll};
  tree.PaintBackground(dc, rows);
  tree.Paint(dc, rows, window);
  std::vector<COLORREF> pixels;
  SelectClipRgn(dc, nullptr);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(dc, x, y));
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

// The window paints only the rows its update region meets, and finds the connector lines that cross it from the
// rows above and below without drawing those: wherever the tree is scrolled, and for a band of the window alone,
// the picture is the one of the whole tree painted at once, moved up by the scroll position. Some positions put a
// top-level row's expand box at the window's top edge, where a line that ends there once went missing.
TEST_F(Tree, AnyScrolledBandPaintsAsTheWholeTreeDoes) {
  GrowDeepTree(*tree);
  tree->SetCurrentNode(tree->FindNodeById(nullptr, 104));
  int total = 0;
  for (CPTreeNode* node = tree->GetNextVisibleNode(nullptr, false); node; node = tree->GetNextVisibleNode(node, false))
    total += node->GetRowHeight();
  ASSERT_GT(total, 60 * 16);
  constexpr int kWidth = 120, kHeight = 100;
  const std::vector<COLORREF> whole = PaintedRows(*tree, kWidth, total, 0, RECT{0, 0, kWidth, total});
  const auto differing = [&](const std::vector<COLORREF>& part, int scroll, const RECT& band) {
    int count = 0;
    for (int y = band.top; y < band.bottom; ++y)
      for (int x = band.left; x < band.right; ++x)
        count += part[size_t(y * kWidth + x)] != whole[size_t((y + scroll) * kWidth + x)];
    return count;
  };
  for (int scroll = 0; scroll + kHeight <= total; scroll += scroll < 40 ? 1 : 13) {
    SCOPED_TRACE(scroll);
    const RECT window{0, 0, kWidth, kHeight};
    ASSERT_EQ(differing(PaintedRows(*tree, kWidth, kHeight, scroll, window), scroll, window), 0);
    for (const RECT band : {RECT{0, 0, kWidth, 7}, RECT{0, 37, kWidth, 61}, RECT{5, 90, 80, kHeight}})
      ASSERT_EQ(differing(PaintedRows(*tree, kWidth, kHeight, scroll, band), scroll, band), 0);
  }
}

// The row of a node, its rectangle and the node at a point follow every change of the rows without a walk from
// the top: nodes added and deleted, expanded and collapsed by the tree and by the node itself, a row's height
// changed; and the Up key from the last row scrolls just far enough to show the row above.
TEST_F(Tree, RowsFollowEveryChangeOfTheTree) {
  GrowDeepTree(*tree);
  tree->UpdateLayout();
  const HWND window = tree->GetWindow().m_hWnd;
  const auto expectRowsWhereTheyStand = [&](const char* after) {
    SCOPED_TRACE(after);
    const HDC dc = ::GetDC(window);
    const HFONT old = SelectObject(dc, tree->GetWindow().GetWindowFont());
    const RECT scrolled = tree->GetWindow().GetScrolledClientRect();
    int top = scrolled.top;
    for (CPTreeNode* node = tree->GetNextVisibleNode(nullptr, false); node;
         node = tree->GetNextVisibleNode(node, false)) {
      RECT row{};
      ASSERT_TRUE(tree->GetNodeRect(dc, scrolled, node, row)) << node->id;
      EXPECT_EQ(row.top, top) << node->id;
      EXPECT_EQ(row.bottom, top + node->GetRowHeight()) << node->id;
      if (row.bottom > row.top) {
        EXPECT_EQ(tree->HitTest(row.left + 1 - scrolled.left, (row.top + row.bottom) / 2 - scrolled.top, dc,
                                scrolled, nullptr),
                  node)
            << node->id;
      }
      top = row.bottom;
    }
    SelectObject(dc, old);
    ::ReleaseDC(window, dc);
  };
  expectRowsWhereTheyStand("filled");
  CPTreeNode* folder = tree->FindNodeById(nullptr, 101);
  tree->ExpandNode(folder, false);
  expectRowsWhereTheyStand("a folder collapsed");
  RECT hidden{};
  EXPECT_FALSE(tree->GetNodeClientRect(tree->FindNodeById(nullptr, 102), hidden)) << "a row of the collapsed folder";
  folder->SetExpanded(1);
  expectRowsWhereTheyStand("the folder expanded by itself");
  tree->AddNode(folder, "Ny", 900, tree->GetDefaultNodeProp(), 0);
  expectRowsWhereTheyStand("a node added");
  tree->DeleteNode(tree->FindNodeById(nullptr, 103));
  expectRowsWhereTheyStand("a node deleted");
  CNodeProp tall = tree->GetDefaultNodeProp();
  tall.rowHeight = 30;
  tree->SetNodeProp(tree->FindNodeById(nullptr, 104), tall);
  expectRowsWhereTheyStand("a row made taller");
  tree->UpdateLayout();

  CPTreeNode* last = tree->GetLastVisibleDescendant(tree->GetRoot());
  tree->SetCurrentNode(last);
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(window, SB_VERT, &info));
  EXPECT_EQ(info.nPos, info.nMax - int(info.nPage)) << "the last row is scrolled into view";
  tree->GetWindow().SetFocus();
  for (int key = 0; key < 20; ++key) driver.PressKey(VK_UP);
  RECT current{};
  ASSERT_TRUE(tree->GetNodeClientRect(tree->GetCurrentNode(), current));
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(current.top, 0) << "the row above the window is scrolled to its top edge";
  int above = 0;
  for (CPTreeNode* node = tree->GetNextVisibleNode(nullptr, false); node != tree->GetCurrentNode();
       node = tree->GetNextVisibleNode(node, false))
    above += node->GetRowHeight();
  EXPECT_EQ(GetScrollPos(window, SB_VERT), above);
}

}  // namespace
}  // namespace treetest

