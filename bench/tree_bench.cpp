// Trees of 1,000, 10,000 and 50,000 nodes in a framework dialog: the tree list's collapse-all and expand-all and one
// Up key in it, filling a tree window node by node, and the tree window's repaint and one Up key in it. Ten roots,
// each with folders of 99 documents, the shape of an appendix tree grown large. Each benchmark shows its goal beside
// its time (goal_ms); the growth between sizes shows in the times of one benchmark's three sizes.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "framework/dialogs/pdialog.h"
#include "framework/trees/ptreelist.h"
#include "framework/trees/ptreerepr.h"
#include "platform/appfw/winapp.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/message.h"
#include "platform/ui/windowimpl.h"

namespace {

constexpr int kTreeBenchDialogId = 7642;
constexpr int kTreeBenchListId = 1171;
constexpr int kTreeBenchWindowId = 1172;
constexpr int kTreeBenchRoots = 10;
constexpr int kTreeBenchDocuments = 99;  // in each folder

const DialogItemTemplate kTreeBenchItems[] = {
    {WC_LISTBOX, "", kTreeBenchListId, 4, 4, 190, 272,
     WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY},
    {CPTreeWnd::kWindowClass, "", kTreeBenchWindowId, 200, 4, 190, 272, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
};
const DialogTemplate kTreeBenchTemplate{kTreeBenchDialogId, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 10, 10, 400, 280,
                                        "Bilagor", "MS Sans Serif", 8, kTreeBenchItems};
const CDialogTemplateRegistration kTreeBenchRegistration("Fjolmar2012", kTreeBenchTemplate);

class CBenchTreeList : public CPTreeList {
 public:
  bool UsesSmallIcons() const override { return true; }
};

// The dialog with an empty tree list and tree window; the windows go with the object.
class CTreeDialogOnScreen {
 public:
  CTreeDialogOnScreen() {
    CPTreeWnd::RegisterWindowClass();
    ok_ = dialog_.Create(kTreeBenchDialogId) && list_.Attach(&dialog_, kTreeBenchListId) &&
          tree_->Attach(&dialog_, kTreeBenchWindowId);
  }
  ~CTreeDialogOnScreen() {
    if (dialog_.m_hWnd) dialog_.DestroyWindow();
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
  }
  bool Ok() const { return ok_; }
  CPTreeList& List() { return list_; }
  CPTreeRepr& Tree() { return *tree_; }
 private:
  CWinApp app_{"Fjolmar"};
  CPDialog dialog_{UINT(kTreeBenchDialogId)};
  CBenchTreeList list_;
  std::unique_ptr<CPTreeRepr> tree_ = std::make_unique<CPTreeRepr>();
  bool ok_ = false;
};

// Roots with folders of documents until the node count is reached, closed by the end record.
void FillNodeList(CPTreeList& list, int nodes) {
  CTreeNodePtrList& all = list.GetNodeList();
  all.DeleteAll();
  const int perRoot = nodes / kTreeBenchRoots;
  uint32_t id = 3;
  for (int root = 0; root < kTreeBenchRoots; ++root) {
    all.Append(std::make_unique<CNodeInfo>(0, ("Bilagor " + std::to_string(root)).c_str(), kNodeRot, true, id++));
    for (int made = 1; made < perRoot;) {
      all.Append(std::make_unique<CNodeInfo>(1, "Mapp", kNodeMap, true, id++));
      ++made;
      for (int doc = 0; doc < kTreeBenchDocuments && made < perRoot; ++doc, ++made) {
        const std::string text = "Dokument " + std::to_string(id);
        all.Append(std::make_unique<CNodeInfo>(2, text.c_str(), kNodeDok, true, id++));
      }
    }
  }
  all.Append(std::make_unique<CNodeInfo>(-1, "", kNodeSlut, false, id));
  list.FillList();
}

void SetGoal(benchmark::State& state, double goalMs) { state.counters["goal_ms"] = goalMs; }

void TreeListCollapseAll(benchmark::State& state) {
  CTreeDialogOnScreen screen;
  if (!screen.Ok()) return state.SkipWithError("the tree dialog did not open");
  FillNodeList(screen.List(), int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    screen.List().ExpandAll();
    state.ResumeTiming();
    screen.List().CollapseAll();
  }
  SetGoal(state, 100);
}
BENCHMARK(TreeListCollapseAll)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void TreeListExpandAll(benchmark::State& state) {
  CTreeDialogOnScreen screen;
  if (!screen.Ok()) return state.SkipWithError("the tree dialog did not open");
  FillNodeList(screen.List(), int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    screen.List().CollapseAll();
    state.ResumeTiming();
    screen.List().ExpandAll();
  }
  SetGoal(state, 100);
}
BENCHMARK(TreeListExpandAll)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// One Up key from the last row of the fully expanded list, as the user presses it.
void TreeListUpKey(benchmark::State& state) {
  CTreeDialogOnScreen screen;
  if (!screen.Ok()) return state.SkipWithError("the tree dialog did not open");
  FillNodeList(screen.List(), int(state.range(0)));
  screen.List().ExpandAll();
  const int last = screen.List().GetCount() - 1;
  for (auto _ : state) {
    state.PauseTiming();
    screen.List().SetCurSel(last);
    state.ResumeTiming();
    screen.List().SendMessage(WM_KEYDOWN, VK_UP, 0);
  }
  if (screen.List().GetCurSel() != last - 1) state.SkipWithError("the key did not move the selection");
  SetGoal(state, 5);
}
BENCHMARK(TreeListUpKey)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Fills the tree window as a page fills its appendix tree, node by node, and lays it out once.
void FillTreeWindow(CPTreeRepr& tree, int nodes) {
  const CNodeProp props = tree.GetDefaultNodeProp();
  int added = 0, id = 1;
  for (int root = 0; root < kTreeBenchRoots && added < nodes; ++root) {
    CPTreeNode* top = tree.AddNode(nullptr, "Bilagor", id++, props, 0);
    ++added;
    while (added < nodes && added < (root + 1) * nodes / kTreeBenchRoots) {
      CPTreeNode* folder = tree.AddNode(top, "Mapp", id++, props, 0);
      ++added;
      for (int doc = 0; doc < kTreeBenchDocuments && added < nodes; ++doc, ++added, ++id)
        tree.AddNode(folder, ("Dokument " + std::to_string(id)).c_str(), id, props, 0);
    }
  }
  tree.UpdateLayout();
}

void TreeWindowFill(benchmark::State& state) {
  CTreeDialogOnScreen screen;
  if (!screen.Ok()) return state.SkipWithError("the tree dialog did not open");
  for (auto _ : state) {
    state.PauseTiming();
    screen.Tree().DeleteChildren(nullptr);
    state.ResumeTiming();
    FillTreeWindow(screen.Tree(), int(state.range(0)));
  }
  SetGoal(state, 100);
}
BENCHMARK(TreeWindowFill)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The whole tree window painted again, as when the dialog comes to the front.
void TreeWindowRepaint(benchmark::State& state) {
  CTreeDialogOnScreen screen;
  if (!screen.Ok()) return state.SkipWithError("the tree dialog did not open");
  FillTreeWindow(screen.Tree(), int(state.range(0)));
  CPTreeWnd& window = screen.Tree().GetWindow();
  window.UpdateWindow();
  for (auto _ : state) {
    window.Invalidate(TRUE);
    window.UpdateWindow();
  }
  SetGoal(state, 20);
}
BENCHMARK(TreeWindowRepaint)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// One Up key from the last node, scrolled into view, and the window's repaint that follows it.
void TreeWindowUpKey(benchmark::State& state) {
  CTreeDialogOnScreen screen;
  if (!screen.Ok()) return state.SkipWithError("the tree dialog did not open");
  CPTreeRepr& tree = screen.Tree();
  FillTreeWindow(tree, int(state.range(0)));
  CPTreeNode* last = tree.GetLastVisibleDescendant(tree.GetRoot());
  CPTreeWnd& window = tree.GetWindow();
  for (auto _ : state) {
    state.PauseTiming();
    tree.SetCurrentNode(last);
    window.UpdateWindow();
    state.ResumeTiming();
    window.SendMessage(WM_KEYDOWN, VK_UP, 0);
    window.UpdateWindow();
  }
  if (tree.GetCurrentNode() != tree.GetPrevVisibleNode(last)) state.SkipWithError("the key did not move the node");
  SetGoal(state, 20);
}
BENCHMARK(TreeWindowUpKey)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
