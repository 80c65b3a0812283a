/*
 * Ties the navigation trees in the side pane to the page views of the main window. The container
 * holds the tree pages in slots and shows the current one; a tree reports a selection, which is
 * either opened as a page or, for the arrow keys, only noted until Enter. If the page does not
 * open, the entry remembered before the move becomes current again. Selections made by the program
 * run through SelectAsProgram with a flag set, so that they open nothing by themselves. The flags
 * and the remembered path are file-wide, shared by all trees, and set for a scope through
 * CFlagSet.
 */
#include "framework/shell/navigatedlg.h"

#include <vector>

#include "framework/shell/app.h"
#include "framework/shell/appmainframe.h"
#include "framework/shell/dialogview.h"
#include "framework/shell/navigatebar.h"
#include "platform/appfw/mdiframe.h"
#include "platform/appfw/winapp.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"

namespace {

// The buttons start disabled; AddPage gives a button its caption and enables it when a page is
// added with its id.
constexpr DialogItemTemplate kContainerItems[] = {
    {"BUTTON", "", 40788, 6, 2, 22, 19, BS_PUSHBUTTON | WS_DISABLED},
    {"BUTTON", "", 40789, 33, 2, 22, 19, BS_PUSHBUTTON | WS_DISABLED},
    {"BUTTON", "", 40790, 63, 2, 22, 19, BS_PUSHBUTTON | WS_DISABLED},
    {"BUTTON", "", 40791, 95, 2, 22, 19, BS_PUSHBUTTON | WS_DISABLED},
    {"BUTTON", "", 40792, 129, 2, 22, 19, BS_PUSHBUTTON | WS_DISABLED},
};
constexpr DialogTemplate kNavigatedlgContainerTemplate{
    .id = int(kNavigateContainerTemplate), .style = WS_CHILD | DS_CONTROL, .cx = 160, .cy = 200, .items = kContainerItems};
const CDialogTemplateRegistration registerContainer("Fjolmar2012", kNavigatedlgContainerTemplate);

constexpr int kButtonBandHeight = 35;

// While set, SelectPath reports success at once and changes nothing. OpenCurrentEntry sets it
// around the opening of a page, so a page that selects its own path as it opens cannot start a
// second round.
bool g_suppressed = false;
// Set while code rather than the user moves the selection: OnTreeSelecting and OnTreeSelected then
// ignore what the tree reports. Without it, restoring an entry after a refresh would open its page
// again.
bool g_programSelection = false;
// Set while an entry is being opened, so that selection changes on the way do not overwrite the
// remembered path needed for going back.
bool g_clickBusy = false;
// Holds a path rather than a node pointer, since a refresh deletes nodes. Its content counts only
// while g_hasRememberedPath is true.
CTreeNodePath g_rememberedPath;
bool g_hasRememberedPath = false;
// The arrow keys moved the current entry without opening it: Enter opens it, a click opens the one clicked.
bool g_movedByKeys = false;

// Sets a flag for a scope and gives back its previous value on every way out.
class CFlagSet {
 public:
  // The old value is taken before the new one is written, so scopes nest: an inner scope that sets
  // an already true flag leaves it true for the outer one.
  CFlagSet(bool& flag, bool value) : flag_(flag), previous_(flag) { flag_ = value; }
  ~CFlagSet() { flag_ = previous_; }
  CFlagSet(const CFlagSet&) = delete;
  CFlagSet& operator=(const CFlagSet&) = delete;

 private:
  bool& flag_;
  bool previous_;
};

CNavigateContainerDlg* Container() {
  CNavigateBar* bar = GetNavigateBar();
  return bar ? bar->GetContainer() : nullptr;
}

// An id of -1 in the first place marks a path that names no entry.
bool IsEmptyPath(const CTreeNodePath& path) { return path.ids[0] == -1; }

// The paths whose children are being made anew: a refresh that reaches the same path again from within does
// nothing. At most ten are tracked.
constexpr size_t kMaxRefreshing = 10;
std::vector<CTreeNodePath> g_refreshing;

bool IsRefreshing(const CTreeNodePath& path) {
  for (const CTreeNodePath& other : g_refreshing)
    if (!CPTreeRepr::PathsDiffer(other, path)) return true;
  return false;
}

// Tracks a path for the length of its refresh.
class CRefreshingPath {
 public:
  // The decision is kept in tracked_, because the list may have another length by the time the
  // destructor runs. Refreshes nest strictly, so the last element is then the path pushed here.
  explicit CRefreshingPath(const CTreeNodePath& path) : tracked_(g_refreshing.size() < kMaxRefreshing) {
    if (tracked_) g_refreshing.push_back(path);
  }
  ~CRefreshingPath() {
    if (tracked_) g_refreshing.pop_back();
  }
  CRefreshingPath(const CRefreshingPath&) = delete;
  CRefreshingPath& operator=(const CRefreshingPath&) = delete;

 private:
  bool tracked_;
};

// The main window's keys come before the pane's dialog keys, which would otherwise take every key pressed while
// the pane has the focus: a key with Ctrl or Alt, or a function key. Plain keys (Tab, arrows, letters) stay with
// the pane, though the main window's table has plain Tab for its pages.
bool NavigateMainWindowTakesKey(MSG* msg) {
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return false;
  // Windows sends WM_SYSKEYDOWN for keys pressed with Alt; Ctrl has to be asked for, with 0x8000
  // as the bit for a key held down.
  const bool withModifier = msg->message == WM_SYSKEYDOWN || (GetKeyState(VK_CONTROL) & 0x8000);
  constexpr UINT kLastFunctionKey = 0x87;  // F24
  const bool functionKey = msg->wParam >= VK_F1 && msg->wParam <= kLastFunctionKey;
  if (!withModifier && !functionKey) return false;
  CWnd* main = AfxGetMainWnd();
  // True only if the main window used the key; otherwise the callers pass the message on to the
  // dialog's own handling.
  return main && main->m_hWnd && main->PreTranslateMessage(msg);
}

}  // namespace

// ---- CNavigateDlg ----

IMPLEMENT_DYNAMIC(CNavigateDlg, CPDialog2)

BEGIN_MESSAGE_MAP(CNavigateDlg, CPDialog2)
  ON_MESSAGE(PWM_TREE_SELECTED, OnTreeSelected)
  ON_MESSAGE(PWM_TREE_SELECTING, OnTreeSelecting)
  ON_MESSAGE(PWM_TREE_QUERY_EXPAND, OnTreeQueryExpand)
  ON_MESSAGE(PWM_TREE_EXPANDED, OnTreeExpanded)
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CNavigateDlg::CNavigateDlg(UINT templateId) : CPDialog2(templateId, nullptr) {}

CNavigateDlg::~CNavigateDlg() = default;

void CNavigateDlg::SetNavigationSuppressed(bool on) { g_suppressed = on; }
bool CNavigateDlg::IsNavigationSuppressed() { return g_suppressed; }

BOOL CNavigateDlg::OnInitDialog() {
  SetBackColor(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOWTEXT));
  CPDialog2::OnInitDialog();
  tree_.Attach(this, IDC_NAVIGATE_TREE);
  // FALSE tells the dialog manager not to set the focus to a control itself, so creating a page
  // does not pull the focus into the pane.
  return FALSE;
}

// With no key movement pending, Enter just hands the focus to the open view. Otherwise the entry
// is opened under the same busy flag as a click, but counted as not by mouse, which decides where
// the focus goes.
void CNavigateDlg::OnOK() {
  if (!g_movedByKeys) return FocusActiveView();
  const CFlagSet busy(g_clickBusy, true);
  OpenCurrentEntry(false);
}

// Enter in the tree opens the entry the arrow keys reached, whatever the dialog's own Enter would do.
BOOL CNavigateDlg::PreTranslateMessage(MSG* msg) {
  const CWnd* tree = GetDlgItem(IDC_NAVIGATE_TREE);
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && g_movedByKeys && tree && msg->hwnd == tree->m_hWnd) {
    OnOK();
    return TRUE;
  }
  return NavigateMainWindowTakesKey(msg) || CPDialog2::PreTranslateMessage(msg);
}

// A size message can arrive before the tree control exists, hence the test. The layout is updated
// after the move so that it works with the new size.
void CNavigateDlg::OnSize(UINT type, int cx, int cy) {
  CPDialog2::OnSize(type, cx, cy);
  if (CWnd* tree = GetDlgItem(IDC_NAVIGATE_TREE)) tree->MoveWindow(0, 0, cx, cy);
  tree_.UpdateLayout();
}

void CNavigateDlg::OnSetFocus(CWnd*) {
  if (CWnd* tree = GetDlgItem(IDC_NAVIGATE_TREE)) tree->SetFocus();
}

void CNavigateDlg::FocusActiveView() {
  // Posted, so the view takes the focus only after the message now being handled is finished.
  if (CView* view = GetActiveView()) view->PostMessage(PWM_TAKE_FOCUS);
}

// Makes a node current without opening its page. An entry that is not selectable is replaced by
// its first child if that one is, looking one level down only. A null node gives false, so callers
// can pass the result of a failed search.
bool CNavigateDlg::SelectAsProgram(CPTreeNode* node) {
  const CFlagSet programmatic(g_programSelection, true);
  if (node && !node->IsSelectable() && node->GetFirstChild() && node->GetFirstChild()->IsSelectable())
    node = node->GetFirstChild();
  if (!node || !tree_.SetCurrentNode(node)) return false;
  if (tree_.GetWindow().m_hWnd) tree_.GetWindow().InvalidateRect(nullptr, TRUE);
  ExpandCurrentSubTree();
  // Checked again because expanding the subtree may have changed the current node.
  return tree_.GetCurrentNode() == node;
}

// Goes through SelectPath as a user action, so the open view can refuse to be left; the focus
// moves only when the step succeeded. At the last entry nothing happens and the result is false.
bool CNavigateDlg::SelectNextNode() {
  CPTreeNode* next = tree_.GetNextSelectableNode(tree_.GetCurrentNode());
  if (!next) return false;
  CTreeNodePath path;
  tree_.GetNodePath(next, path);
  if (!SelectPath(path, true)) return false;
  FocusActiveView();
  return true;
}

bool CNavigateDlg::SelectPreviousNode() {
  CPTreeNode* previous = tree_.GetPrevSelectableNode(tree_.GetCurrentNode());
  if (!previous) return false;
  CTreeNodePath path;
  tree_.GetNodePath(previous, path);
  if (!SelectPath(path, true)) return false;
  FocusActiveView();
  return true;
}

// The index of a page view is kept in the node's data; with no current node the default page
// stands in.
int CNavigateDlg::GetCurrentViewIndex() {
  const CPTreeNode* current = tree_.GetCurrentNode();
  return current ? int(current->props.data) : GetDefaultPageNumber();
}

bool CNavigateDlg::IsAtFirstNode() { return tree_.GetPrevSelectableNode(tree_.GetCurrentNode()) == nullptr; }
bool CNavigateDlg::IsAtLastNode() { return tree_.GetNextSelectableNode(tree_.GetCurrentNode()) == nullptr; }

bool CNavigateDlg::IsPathInTree(const CTreeNodePath& path) {
  return !IsEmptyPath(path) && tree_.FindNodeByPath(path) != nullptr;
}

int CNavigateDlg::GetViewIndexOfPath(const CTreeNodePath& path) const {
  const CPTreeNode* node = IsEmptyPath(path) ? nullptr : tree_.FindNodeByPath(path);
  return node ? int(node->props.data) : -1;
}

bool CNavigateDlg::SetNodeText(const CTreeNodePath& path, const char* text) {
  CPTreeNode* node = IsEmptyPath(path) ? nullptr : tree_.FindNodeByPath(path);
  return node && tree_.SetNodeText(node, text);
}

// For a user action the order matters: the open view is asked first, then the tree page is shown,
// then the entry is selected, and only then is its page opened. A refusal thus leaves the
// selection as it was. The result tells whether the entry became current. A suppressed call or an
// empty path counts as success.
bool CNavigateDlg::SelectPath(const CTreeNodePath& path, bool byUser) {
  if (g_suppressed || IsEmptyPath(path)) return true;
  CPTreeNode* node = tree_.FindNodeByPath(path);
  if (byUser) {
    const int viewIndex = node ? int(node->props.data) : -1;
    if (CDialogView* view = GetPageViewTable().GetView(viewIndex)) {
      if (!node) return false;
      // A view already showing this very path is not deactivated; one showing another path may
      // refuse, which ends the call.
      if (view->HasPage() && CPTreeRepr::PathsDiffer(view->GetPath(), path) && !view->Deactivate()) return false;
    }
    // With byUser false the container only switches its tree page; it neither asks the current
    // view again nor shows a view, which is left to OpenEntryPage below.
    if (!ShowNavigatePage(GetTreeBarPage(), false, viewIndex)) return false;
  }
  if (!node) return false;
  const bool became = SelectAsProgram(node);
  if (became && byUser && tree_.GetCurrentNode()->IsSelectable()) {
    // The path can carry a value for the page; a null one becomes 0, the value a click in the tree
    // passes.
    int32_t value = path.first.IsNull() ? 0 : int32_t(path.first);
    OpenEntryPage(tree_.GetCurrentNode(), value);
  }
  OnSelectionDone();
  return became;
}

// Asks the source for child 0, 1, 2 and so on until it answers false. The children take over the
// entry's data: under an entry with view index 12, each child also leads to view 12.
void CNavigateDlg::FillChildren(CPTreeNode* entry, CNavigateNodeSource& source) {
  if (!entry) return;
  CString text;
  int32_t id = 0;
  for (int index = 0; source.GetChild(index, text, id); ++index)
    tree_.AddNode(entry, text, id, tree_.GetDefaultNodeProp(), entry->props.data);
  tree_.UpdateLayout();
}

// Rebuilds the children of one entry and keeps the selection. The current entry is noted as a path
// before DeleteChildren, since its node may be among those deleted, and looked up anew after the
// refill. If it no longer exists, nothing is reselected.
void CNavigateDlg::RefreshNode(const CTreeNodePath& path, CNavigateNodeSource& source) {
  CPTreeNode* entry = IsEmptyPath(path) ? nullptr : tree_.FindNodeByPath(path);
  if (!entry || IsRefreshing(path)) return;
  const CRefreshingPath refreshing(path);
  const CFlagSet programmatic(g_programSelection, true);
  // SetNoRedraw gives back the former state, so a refresh nested in another leaves drawing off,
  // and only the outermost one turns it on and repaints.
  const bool redrawWasOff = tree_.SetNoRedraw(true);
  CTreeNodePath current;
  const bool hadCurrent = tree_.GetCurrentNode() && tree_.GetNodePath(tree_.GetCurrentNode(), current) > 0;
  tree_.DeleteChildren(entry);
  FillChildren(entry, source);
  if (hadCurrent) SelectAsProgram(tree_.FindNodeByPath(current));
  tree_.SetNoRedraw(redrawWasOff);
  if (!redrawWasOff && tree_.GetWindow().m_hWnd) tree_.GetWindow().Invalidate(TRUE);
}

// A message without change data is answered with 1, like an allowed expansion; OnTreeExpanded does
// the same.
LRESULT CNavigateDlg::OnTreeQueryExpand(WPARAM, LPARAM lParam) {
  const auto* change = reinterpret_cast<const CTreeChangeInfo*>(lParam);
  return !change || CanExpandNode(*change) ? 1 : 0;
}

LRESULT CNavigateDlg::OnTreeExpanded(WPARAM, LPARAM lParam) {
  const auto* change = reinterpret_cast<const CTreeChangeInfo*>(lParam);
  return !change || OnNodeExpanded(*change) ? 1 : 0;
}

LRESULT CNavigateDlg::OnTreeSelecting(WPARAM, LPARAM) {
  // While the keys move on, the entry remembered is still the one whose page is open.
  if (g_programSelection || g_clickBusy || g_movedByKeys) return 0;
  // Notes the entry being left, so that OpenCurrentEntry can return to it if the new page does not
  // open.
  g_hasRememberedPath = tree_.GetCurrentNode() && tree_.GetNodePath(tree_.GetCurrentNode(), g_rememberedPath) > 0;
  return 0;
}

// A row passed with the arrow keys only becomes current: opening each page on the way would load every page the
// user passes (and say so of each that cannot open).
LRESULT CNavigateDlg::OnTreeSelected(WPARAM, LPARAM lParam) {
  if (g_programSelection) return 0;
  const auto* change = reinterpret_cast<const CTreeChangeInfo*>(lParam);
  if (change && change->byKey && !change->byMouse) {
    g_movedByKeys = true;
    return 1;
  }
  const CFlagSet busy(g_clickBusy, true);
  return OpenCurrentEntry(change && change->byMouse) ? 1 : 0;
}

// Opens the current entry's page. If entry A is open and the click on B fails, or B is not
// selectable, A is selected again and the result is false. With nothing remembered there is no way
// back: the selection stays and the result is true.
bool CNavigateDlg::OpenCurrentEntry(bool byMouse) {
  g_movedByKeys = false;
  CPTreeNode* current = tree_.GetCurrentNode();
  if (current && current->IsSelectable()) {
    bool opened = false;
    {
      // The inner block ends the suppression before OnSelectionDone and the focus change run.
      const CFlagSet suppressed(g_suppressed, true);
      int32_t value = 0;
      opened = OpenEntryPage(current, value);
    }
    if (opened) {
      g_hasRememberedPath = false;
      // After a click the view gets the focus. After a selection by other means the parent
      // container is told, which puts the focus back into the tree, or into the view if the pane
      // has been hidden meanwhile.
      if (byMouse) {
        if (CView* view = GetActiveView()) view->PostMessage(PWM_TAKE_FOCUS);
      } else if (GetParent()) {
        GetParent()->SendMessage(PWM_TAKE_FOCUS);
      }
      OnSelectionDone();
      return true;
    }
  }
  if (!g_hasRememberedPath) return true;
  SelectAsProgram(tree_.FindNodeByPath(g_rememberedPath));
  g_hasRememberedPath = false;
  return false;
}

// ---- CNavigateContainerDlg ----

IMPLEMENT_DYNAMIC(CNavigateContainerDlg, CPDialog2)

BEGIN_MESSAGE_MAP(CNavigateContainerDlg, CPDialog2)
  ON_WM_SETFOCUS()
  ON_MESSAGE(PWM_TAKE_FOCUS, OnTakeFocus)
END_MESSAGE_MAP()

CNavigateContainerDlg::CNavigateContainerDlg() : CPDialog2(kNavigateContainerTemplate, nullptr) {}

// The windows are destroyed while the page objects still exist; the objects themselves go
// afterwards with pages_.
CNavigateContainerDlg::~CNavigateContainerDlg() {
  for (Entry& entry : pages_)
    if (entry.page && entry.page->m_hWnd) entry.page->DestroyWindow();
}

BOOL CNavigateContainerDlg::PreTranslateMessage(MSG* msg) {
  return NavigateMainWindowTakesKey(msg) || CPDialog2::PreTranslateMessage(msg);
}

// Takes over the page and puts it in the first free slot, one with key -2. A key in use, a null
// page or a lack of slots gives false, and a page handed in is then destroyed, since it was passed
// by value.
bool CNavigateContainerDlg::AddPage(int key, std::unique_ptr<CNavigateDlg> page, UINT templateId, int buttonId,
                                    const char* caption) {
  if (GetPage(key) || !page) return false;
  Entry* free = nullptr;
  for (Entry& entry : pages_)
    if (!free && entry.key == -2) free = &entry;
  if (!free) return false;
  free->key = key;
  free->templateId = templateId;
  free->buttonId = buttonId;
  free->caption = caption ? caption : "";
  free->page = std::move(page);
  if (CWnd* button = buttonId >= 0 ? GetDlgItem(buttonId) : nullptr) {
    button->SetWindowText(free->caption);
    button->EnableWindow(TRUE);
  }
  // Before the container has a window the page is only stored, so loops over pages_ must test
  // m_hWnd as well as the pointer.
  if (m_hWnd) free->page->Create(templateId, this);
  if (free->page->m_hWnd) free->page->SetFont(GetFont());
  LayoutPages();
  return true;
}

// Key -1 stands for the current page. The test for -2 keeps a free slot from being taken for a
// page.
CNavigateDlg* CNavigateContainerDlg::GetPage(int key) const {
  if (key == -1) key = currentKey_;
  for (const Entry& entry : pages_)
    if (entry.key == key && entry.key != -2) return entry.page.get();
  return nullptr;
}

void CNavigateContainerDlg::LayoutPages() {
  if (!m_hWnd) return;
  RECT client{};
  GetClientRect(&client);
  // No page button is offered, so the pages fill the whole container.
  for (int id = int(ID_NAVIGATE_PAGE_FIRST); id <= int(ID_NAVIGATE_PAGE_LAST); ++id)
    if (CWnd* button = GetDlgItem(id)) button->ShowWindow(SW_HIDE);
  // Hidden pages are sized too, so ShowPage only has to switch visibility.
  for (Entry& entry : pages_)
    if (entry.page && entry.page->m_hWnd) entry.page->MoveWindow(0, 0, client.right, client.bottom);
  (void)kButtonBandHeight;
}

void CNavigateContainerDlg::OnSize(UINT type, int cx, int cy) {
  CPDialog2::OnSize(type, cx, cy);
  LayoutPages();
}

void CNavigateContainerDlg::OnSetFocus(CWnd*) {
  if (CNavigateDlg* page = GetPage(-1); page && page->m_hWnd) page->SetFocus();
}

LRESULT CNavigateContainerDlg::OnTakeFocus(WPARAM, LPARAM) {
  // A page that took the bar's room as it opened (the annual report's editor) takes the focus in its place: keys
  // in a hidden tree would reach nothing the user sees.
  if (!IsWindowVisible()) {
    if (CView* view = GetActiveView()) view->SetFocus();
    return 1;
  }
  SetFocus();
  return 1;
}

// Page button commands are posted to the main window and count as handled here. Other commands go
// to the container first, then to the visible pages until one handles them.
BOOL CNavigateContainerDlg::OnCmdMsg(UINT id, int code, void* extra) {
  if (id >= ID_NAVIGATE_PAGE_FIRST && id <= ID_NAVIGATE_PAGE_LAST && code == CN_COMMAND) {
    if (CWnd* frame = AfxGetMainWnd()) frame->PostMessage(WM_COMMAND, id);
    return TRUE;
  }
  if (CPDialog2::OnCmdMsg(id, code, extra)) return TRUE;
  for (Entry& entry : pages_)
    if (entry.page && entry.page->m_hWnd && entry.page->IsWindowVisible() && entry.page->OnCmdMsg(id, code, extra))
      return TRUE;
  return FALSE;
}

// Switches the tree page and, for a user action, the page view as well. switchingPage_ is -2 when
// idle; a call that comes in while the windows are being switched returns false instead of
// starting a second switch.
bool CNavigateContainerDlg::ShowPage(int key, bool byUser, int viewIndex) {
  if (switchingPage_ != -2) return false;
  // The current view is asked only if no view switch is running already.
  if (byUser && !IsViewSwitchRunning() && !CanLeaveCurrentView()) return false;
  if (key == -1) key = currentKey_;
  CNavigateDlg* page = GetPage(key);
  if (!page) return false;
  switchingPage_ = key;
  currentKey_ = key;
  for (Entry& entry : pages_) {
    if (!entry.page || !entry.page->m_hWnd) continue;
    entry.page->ShowWindow(entry.key == key ? SW_SHOW : SW_HIDE);
    // BM_SETSTATE changes only how the button looks; it sends no click that would lead back here.
    if (CWnd* button = entry.buttonId >= 0 ? GetDlgItem(entry.buttonId) : nullptr)
      button->SendMessage(BM_SETSTATE, entry.key == key);
  }
  // Without a given view, the one belonging to the page's current entry is shown.
  if (byUser && viewIndex == -1) viewIndex = page->GetCurrentViewIndex();
  page->OnSelectionDone();
  if (CWnd* frame = AfxGetMainWnd()) frame->PostMessage(WM_MDIREFRESHMENU);
  // Released before ShowView, so that a view being shown can itself call for a tree page.
  switchingPage_ = -2;
  if (byUser) return GetPageViewTable().ShowView(viewIndex);
  return true;
}

// ---- program-wide functions ----

CNavigateDlg* GetNavigatePage(int key) {
  CNavigateContainerDlg* container = Container();
  return container ? container->GetPage(key) : nullptr;
}

// With needsClosing set, the selection is refused until the application reports its closing as
// loaded.
bool NavigateSelectPath(int key, const CTreeNodePath& path, bool byUser, bool needsClosing) {
  CNavigateDlg* page = GetNavigatePage(key);
  if (!page) return false;
  if (needsClosing) {
    CApp* app = GetShellApp();
    if (!app || !app->IsClosingLoaded()) return false;
  }
  return page->SelectPath(path, byUser);
}

// The page is handed over in any case: without a container it is destroyed and the result is
// false.
bool AddNavigatePage(int key, std::unique_ptr<CNavigateDlg> page, UINT templateId, int buttonId, const char* caption) {
  CNavigateContainerDlg* container = Container();
  return container && container->AddPage(key, std::move(page), templateId, buttonId, caption);
}

bool ShowNavigatePage(int key, bool byUser, int viewIndex) {
  CNavigateContainerDlg* container = Container();
  return container && container->ShowPage(key, byUser, viewIndex);
}

// Null if the main window is not an MDI frame, has no window yet or has no active child.
CView* GetActiveView() {
  auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  CMDIChildWnd* child = frame && frame->m_hWnd ? frame->MDIGetActive() : nullptr;
  return child ? child->GetActiveView() : nullptr;
}

CDialogView* GetActiveDialogView() { return dynamic_cast<CDialogView*>(GetActiveView()); }

bool IsChildMaximized() {
  auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  BOOL maximized = FALSE;
  CMDIChildWnd* child = frame && frame->m_hWnd ? frame->MDIGetActive(&maximized) : nullptr;
  // No open child counts as maximized.
  return !child || maximized;
}
