// Deleting appendices on an in-memory appendix tree: the questions and their answers, subtrees with their form
// blocks, OLE objects and action rows, the selected row, and the empty group of imported appendices.

#include "closing/document/file/appendixdelete.h"

#include <algorithm>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/formcatalog.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"

namespace {

constexpr int kSpecType = 7;

class CCountingBlock : public CBlkData {
  DECLARE_DYNCREATE(CCountingBlock)
 public:
  void RegisterAccounts() override { ++registered; }
  static inline int registered = 0;
};
IMPLEMENT_DYNCREATE(CCountingBlock, CBlkData)

// The appendix tree as a list of nodes in list order, every node in a row of its own; the shared end node
// belongs to no subtree.
class CListTree : public IAppendixTree {
 public:
  int GetNodeCount() const override { return int(nodes.size()); }
  CAppendixNodeFacts GetNode(int node) const override { return nodes[size_t(node)]; }
  int RemoveSubtree(int node) override {
    int end = node + 1;
    while (end < GetNodeCount() && nodes[size_t(end)].kind != kAppendixNodeEnd &&
           nodes[size_t(end)].level > nodes[size_t(node)].level)
      ++end;
    nodes.erase(nodes.begin() + node, nodes.begin() + end);
    return end - node;
  }
  int GetSelectedRow() const override { return selected; }
  int GetRowNode(int row) const override { return row < GetNodeCount() ? row : -1; }
  void SelectRow(int row) override { selected = row; }
  void Relink() override { ++relinks; }

  std::vector<CString> Names() const {
    std::vector<CString> names;
    for (const CAppendixNodeFacts& node : nodes) names.push_back(node.text);
    return names;
  }

  std::vector<CAppendixNodeFacts> nodes;
  int selected = -1;
  int relinks = 0;
};

class AppendixDeleteTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    for (int type : {kSpecType, kFormType000, kFormTypeOleAppendix}) SetFormClass(type, RUNTIME_CLASS(CCountingBlock));
    CCountingBlock::registered = 0;
    SetAppendixTreeSource([this] { return treeShown ? &tree : nullptr; });
    CAppendixDeleteHooks hooks;
    hooks.deleteOleObject = [this](CBlkData& block) { oleDeleted.push_back(block.GetFormUid()); };
    hooks.removeActionRows = [this](int uid) { actionRowsRemoved.push_back(uid); };
    SetAppendixDeleteHooks(hooks);
  }
  void TearDown() override {
    SetAppendixTreeSource(nullptr);
    SetAppendixDeleteHooks({});
    for (int type : {kSpecType, kFormType000, kFormTypeOleAppendix}) SetFormClass(type, nullptr);
    ClosingTest::TearDown();
  }
  // A node for a new block of the type at the level; the text is the name, a tab and a note.
  void AddAppendix(const char* name, int level, int type = kSpecType) {
    const int index = doc.AddForm(type, false, true);
    tree.nodes.push_back({CString(name) + "\tanteckning", kAppendixNodeForm, level, type,
                          doc.GetForm(type, index)->GetFormUid()});
  }
  void AddHeading(const char* name, int level, int kind = 1) { tree.nodes.push_back({name, kind, level}); }

  CBokfData doc;
  CListTree tree;
  bool treeShown = true;
  CBoxScript boxes;
  std::vector<int> oleDeleted;
  std::vector<int> actionRowsRemoved;
};

}  // namespace

TEST_F(AppendixDeleteTest, QuestionNamesTheAppendixAndItsSubAppendices) {
  struct Case {
    const char* name;
    bool withChild;
    const char* question;
  } const cases[] = {
      {"Kundfordringar", false, "Ska 'Kundfordringar' tas bort?"},
      {"Kundfordringar", true, "Ska 'Kundfordringar' och dess underbilagor tas bort?"},
      {"", true, "Ska aktuell rad tas bort?"},
  };
  for (const Case& c : cases) {
    tree.nodes.clear();
    AddAppendix(c.name, 0);
    if (c.withChild) AddAppendix("Under", 1);
    boxes.Answer(2);
    EXPECT_FALSE(DeleteAppendix(0, true)) << c.question;
    ASSERT_FALSE(boxes.Asked().empty());
    EXPECT_NE(boxes.Asked().back().find(c.question), std::string::npos) << boxes.Asked().back();
    EXPECT_EQ(tree.GetNodeCount(), c.withChild ? 2 : 1);
  }
}

TEST_F(AppendixDeleteTest, DeclinedOrHeadingLeavesClosingAndTreeUnchanged) {
  AddHeading("Tillgångar", 0);
  AddAppendix("Inventarier", 1);
  boxes.Answer(2);
  EXPECT_FALSE(DeleteAppendix(1, true));
  EXPECT_FALSE(DeleteAppendix(0, true));  // a heading is not asked about
  EXPECT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(tree.GetNodeCount(), 2);
  EXPECT_EQ(doc.GetFormCount(kSpecType), 1);
  EXPECT_EQ(CCountingBlock::registered, 0);
}

TEST_F(AppendixDeleteTest, YesRemovesTheSubtreeWithItsBlocksUpToTheNextSibling) {
  AddAppendix("Inventarier", 0);
  AddAppendix("Datorer", 1);
  AddAppendix("Bilar", 2);
  AddAppendix("Byggnader", 0);
  boxes.Answer(1);
  EXPECT_TRUE(DeleteAppendix(0, true));
  EXPECT_EQ(tree.Names(), std::vector<CString>{"Byggnader\tanteckning"});
  EXPECT_EQ(doc.GetFormCount(kSpecType), 1);
  EXPECT_EQ(CCountingBlock::registered, 1);  // the head gives its accounts back
  EXPECT_GE(tree.relinks, 1);
}

TEST_F(AppendixDeleteTest, OleAppendixLosesItsObjectAndForm000ItsActionRows) {
  AddAppendix("Avtal", 0, kFormTypeOleAppendix);
  AddAppendix("Balansrad", 1, kFormType000);
  const int oleUid = tree.nodes[0].uid, rowUid = tree.nodes[1].uid;
  EXPECT_EQ(DeleteAppendixSubtree(0), 2);
  EXPECT_EQ(oleDeleted, std::vector<int>{oleUid});
  EXPECT_EQ(actionRowsRemoved, std::vector<int>{rowUid});
  EXPECT_EQ(doc.GetFormCount(kFormTypeOleAppendix) + doc.GetFormCount(kFormType000), 0);
}

TEST_F(AppendixDeleteTest, SubtreeStopsAtTheEndNodeAndHeadingsAreRemovedWithoutBlocks) {
  AddAppendix("Lager", 0);
  AddHeading("Rubrik", 1);
  AddHeading("", 2, kAppendixNodeEnd);  // the shared end node is not part of the subtree
  AddAppendix("Efter", 0);
  EXPECT_EQ(DeleteAppendixSubtree(0), 2);
  EXPECT_EQ(tree.GetNodeCount(), 2);
  EXPECT_EQ(tree.nodes[0].kind, kAppendixNodeEnd);
}

TEST_F(AppendixDeleteTest, SelectionMovesToTheRowAboveAndRowZeroStays) {
  struct Case {
    int selected, deleted, expected;
  } const cases[] = {{2, 2, 1}, {0, 0, 0}, {0, 2, 0}};
  for (const Case& c : cases) {
    tree.nodes.clear();
    for (const char* name : {"A", "B", "C"}) AddAppendix(name, 0);
    tree.selected = c.selected;
    DeleteAppendixSubtree(c.deleted);
    EXPECT_EQ(tree.selected, c.expected) << c.selected << " " << c.deleted;
  }
}

TEST_F(AppendixDeleteTest, EmptyImportedGroupGoesWhenFirstOrSecondRoot) {
  struct Case {
    bool rootFirst;
  } const cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    tree.nodes.clear();
    if (!c.rootFirst) AddHeading("Balansräkning", 0);
    AddHeading(kImportedAppendixRoot, 0);
    AddAppendix("Importerad", 1);
    const int imported = c.rootFirst ? 1 : 2;
    EXPECT_TRUE(DeleteAppendix(imported, false));
    EXPECT_EQ(tree.GetNodeCount(), c.rootFirst ? 0 : 1) << c.rootFirst;
  }
  // A group that still holds an appendix stays.
  tree.nodes.clear();
  AddHeading(kImportedAppendixRoot, 0);
  AddAppendix("Ett", 1);
  AddAppendix("Två", 1);
  EXPECT_TRUE(DeleteAppendix(1, false));
  EXPECT_EQ(tree.GetNodeCount(), 2);
}

TEST_F(AppendixDeleteTest, WithoutTheAppendixDialogNothingIsDeleted) {
  treeShown = false;
  AddAppendix("Kassa", 0);
  EXPECT_FALSE(DeleteAppendix(0, true));
  EXPECT_EQ(DeleteAppendixSubtree(0), -1);
  EXPECT_EQ(GetBilageViewTree(false), nullptr);
  EXPECT_EQ(doc.GetFormCount(kSpecType), 1);
}
