// The navigator page: an entry's children made anew from a source with the current entry kept, a refresh that
// reaches its own path again from within doing nothing, and the questions before and the word after an entry is
// expanded or collapsed.

#include "framework/shell/navigatedlg.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"

namespace {

constexpr UINT kNavigatorTestTemplate = 29236;
constexpr DialogItemTemplate kNavigatorTestItems[] = {
    {"QORVI_PTREEWND", "", IDC_NAVIGATE_TREE, 0, 0, 140, 300, WS_VISIBLE | WS_TABSTOP},
};
constexpr DialogTemplate kNavigatorTestDialog{.id = int(kNavigatorTestTemplate), .style = WS_POPUP, .cx = 140,
                                              .cy = 300, .items = kNavigatorTestItems};
// Registered before the tests start, so that Create in SetUp finds the template by its number.
const CDialogTemplateRegistration registerNavigatorTest("Fjolmar2012", kNavigatorTestDialog);

constexpr int32_t kGroupId = 1, kFirstId = 11, kSecondId = 12, kNewId = 13;

// A navigator that can refuse an expansion and remembers what it was told.
class CTestNavigator : public CNavigateDlg {
 public:
  CTestNavigator() : CNavigateDlg(kNavigatorTestTemplate) {}
  int GetDefaultPageNumber() override { return 0; }
  // The question is logged before the answer is given, so a refused change shows up in the list as
  // well. The value logged is the direction: true for expanding, false for collapsing.
  bool CanExpandNode(const CTreeChangeInfo& change) override {
    asked.push_back(change.expand != 0);
    return allowExpansion;
  }
  // Logs the first id of the path, which for an entry at the top level, such as the group, is its
  // own id.
  bool OnNodeExpanded(const CTreeChangeInfo& change) override {
    told.push_back(change.path.ids[0]);
    return true;
  }
  // Only notes which entry was to be opened and reports success, leaving the second argument
  // untouched. No page is needed for the tests.
  bool OpenEntryPage(CPTreeNode* entry, int32_t&) override {
    opened.push_back(entry->id);
    return true;
  }
  bool allowExpansion = true;
  std::vector<int32_t> opened;
  std::vector<bool> asked;
  std::vector<int32_t> told;
};

// Children from a list; one that is asked while it answers refreshes the same entry again.
class CListSource : public CNavigateNodeSource {
 public:
  explicit CListSource(std::vector<std::pair<const char*, int32_t>> children) : children_(std::move(children)) {}
  // Answers by position and returns false from the end of the list on: with three children, index
  // 3 ends it.
  bool GetChild(int index, CString& text, int32_t& id) override {
    if (reenter && navigator) {
      // Cleared before the inner call, so that an inner refresh that did ask for children would
      // not start yet another one.
      reenter = false;
      navigator->RefreshNode(*reenterPath, *this);
    }
    if (index >= int(children_.size())) return false;
    text = children_[size_t(index)].first;
    id = children_[size_t(index)].second;
    return true;
  }
  bool reenter = false;
  CTestNavigator* navigator = nullptr;
  // Neither pointer is owned. A test that sets reenter must set both, and what they point to must
  // outlive the refresh.
  const CTreeNodePath* reenterPath = nullptr;

 private:
  std::vector<std::pair<const char*, int32_t>> children_;
};

class NavigateDlgTest : public ::testing::Test {
 protected:
  // Builds an expanded group, id 1, with the children 11 and 12, and makes the second child
  // current. Expanding and selecting can themselves call the navigator's overrides, so the three
  // logs are emptied last and each test sees only its own calls.
  void SetUp() override {
    ASSERT_TRUE(navigator.Create(kNavigatorTestTemplate, nullptr));
    CPTreeRepr& tree = navigator.GetTree();
    group = tree.AddNode(nullptr, "Grupp", kGroupId, tree.GetDefaultNodeProp(), 3);
    tree.AddNode(group, "Första", kFirstId, tree.GetDefaultNodeProp(), 3);
    CPTreeNode* second = tree.AddNode(group, "Andra", kSecondId, tree.GetDefaultNodeProp(), 3);
    tree.GetNodePath(group, groupPath);
    tree.ExpandNode(group, true);
    CTreeNodePath secondPath;
    tree.GetNodePath(second, secondPath);
    ASSERT_TRUE(navigator.SelectPath(secondPath, false));
    navigator.asked.clear();
    navigator.told.clear();
    navigator.opened.clear();
  }
  void TearDown() override {
    // The window is missing if Create failed in SetUp, and TearDown runs even then.
    if (navigator.m_hWnd) navigator.DestroyWindow();
  }
  // Lists the group's direct children in sibling order; deeper levels are not visited.
  std::vector<std::string> Children() const {
    std::vector<std::string> texts;
    for (CPTreeNode* child = group->GetFirstChild(); child; child = child->GetNextSibling())
      texts.emplace_back(child->GetText().c_str());
    return texts;
  }

  CTestNavigator navigator;
  // Stays valid through a refresh of the group, which replaces the children but not the entry
  // itself. Pointers to children do not, so tests fetch those again or compare ids.
  CPTreeNode* group = nullptr;
  CTreeNodePath groupPath;
};

TEST_F(NavigateDlgTest, RefreshMakesTheChildrenAnewAndKeepsTheCurrentEntry) {
  CListSource source({{"Första", kFirstId}, {"Ny", kNewId}, {"Andra", kSecondId}});
  navigator.RefreshNode(groupPath, source);
  EXPECT_EQ(Children(), (std::vector<std::string>{"Första", "Ny", "Andra"}));
  ASSERT_NE(navigator.GetTree().GetCurrentNode(), nullptr);
  // Compared by id because the old entry is gone. The entry was second among the children and is
  // now third, so keeping the position would have picked the new one instead.
  EXPECT_EQ(navigator.GetTree().GetCurrentNode()->id, kSecondId);
  EXPECT_EQ(navigator.GetTree().GetCurrentNode()->GetParentNode(), group);
  EXPECT_EQ(navigator.GetTree().GetCurrentNode()->props.data, 3) << "a child shows in its entry's page view";
  EXPECT_FALSE(navigator.GetTree().IsNoRedraw()) << "repainting is on again";
}

TEST_F(NavigateDlgTest, ARefreshOfTheSamePathFromWithinDoesNothing) {
  CListSource source({{"Ny", kNewId}});
  // The first question for a child starts a second refresh of the group while the outer one is
  // still under way. The inner call must return at once; if it did the work too, the new child
  // could end up in the group twice.
  source.reenter = true;
  source.navigator = &navigator;
  source.reenterPath = &groupPath;
  navigator.RefreshNode(groupPath, source);
  EXPECT_EQ(Children(), (std::vector<std::string>{"Ny"})) << "the inner refresh added nothing of its own";
  // Once the refresh is over the path can be refreshed again.
  CListSource again({{"Första", kFirstId}, {"Andra", kSecondId}});
  navigator.RefreshNode(groupPath, again);
  EXPECT_EQ(Children(), (std::vector<std::string>{"Första", "Andra"}));
}

TEST_F(NavigateDlgTest, AnEntryIsExpandedOrCollapsedOnlyWhenTheNavigatorAgrees) {
  struct Case {
    bool allow;
    bool expand;
    bool expandedAfter;
  };
  // The order matters, since each case starts from the state the one before left. The group begins
  // expanded: a refused collapse leaves it so, an allowed one folds it, a refused expansion leaves
  // it folded and an allowed one opens it again.
  const Case cases[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, true}};
  // The current entry lies outside the group, so that folding the group does not move it.
  CPTreeRepr& tree = navigator.GetTree();
  CTreeNodePath elsewhere;
  tree.GetNodePath(tree.AddNode(nullptr, "Annan", kNewId, tree.GetDefaultNodeProp(), 4), elsewhere);
  ASSERT_TRUE(navigator.SelectPath(elsewhere, false));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.allow) + " " + std::to_string(c.expand));
    navigator.allowExpansion = c.allow;
    navigator.asked.clear();
    navigator.told.clear();
    navigator.GetTree().ExpandNode(group, c.expand);
    // One change asks exactly once, whatever the answer; the word afterwards comes only if the
    // change was allowed.
    EXPECT_EQ(navigator.asked, std::vector<bool>{c.expand});
    EXPECT_EQ(group->IsExpanded(), c.expandedAfter);
    EXPECT_EQ(navigator.told, c.allow ? std::vector<int32_t>{kGroupId} : std::vector<int32_t>{});
  }
}

// The arrow keys move the current entry without opening a page on the way; Enter opens the entry reached, and a
// click the entry clicked.
TEST_F(NavigateDlgTest, ArrowKeysMoveWithoutOpeningAndEnterOpensTheEntry) {
  CUiDriver driver;
  navigator.ShowWindow(SW_SHOW);  // a click reaches a shown window only
  const HWND tree = GetDlgItem(navigator.m_hWnd, IDC_NAVIGATE_TREE);
  SetFocus(tree);
  // The second child is current after SetUp, so the first press reaches the first child and the
  // second press the group.
  driver.PressKey(VK_UP);
  driver.PressKey(VK_UP);
  PumpWaitingMessages();
  EXPECT_EQ(navigator.GetTree().GetCurrentNode(), group) << "the keys did not move the current entry";
  driver.PressKey(VK_DOWN);
  PumpWaitingMessages();
  EXPECT_TRUE(navigator.opened.empty()) << "a row passed with the arrow keys opened its page";
  driver.PressKey(VK_RETURN);
  PumpWaitingMessages();
  EXPECT_EQ(navigator.opened, std::vector<int32_t>{kFirstId});
  // Opening an entry may move the focus, so it is put back before the next key.
  SetFocus(tree);
  // Moves on to the second child without opening it, so the click below has to change the current
  // entry as well as open one.
  driver.PressKey(VK_DOWN);
  PumpWaitingMessages();
  EXPECT_EQ(navigator.opened, std::vector<int32_t>{kFirstId});
  RECT first{};
  ASSERT_TRUE(navigator.GetTree().GetNodeClientRect(group->GetFirstChild(), first));
  // Aims 4 pixels inside the right end of the entry's rectangle, at half its height.
  driver.ClickClientPoint(tree, first.right - 4, (first.top + first.bottom) / 2);
  PumpWaitingMessages();
  EXPECT_EQ(navigator.opened, (std::vector<int32_t>{kFirstId, kFirstId})) << "a click opens the row clicked";
}

}  // namespace
