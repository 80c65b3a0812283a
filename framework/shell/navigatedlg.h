#pragma once
// The navigation panel: CNavigateContainerDlg, the dialog that fills the navigation bar and holds up to five
// navigator pages, and CNavigateDlg, a navigator page with a tree whose entries stand for pages of the program.
// An entry carries its page id and the index of the page view that shows it; choosing an entry opens its page,
// and opening a page elsewhere selects its entry (SelectPath). The program-wide navigator functions below reach
// them through the main frame's bar and do nothing without one.

#include <array>
#include <memory>

#include "framework/dialogs/pdialog2.h"
#include "framework/trees/ptreerepr.h"

class CDialogView;
class CView;

constexpr UINT kNavigateContainerTemplate = 1404;
constexpr int IDC_NAVIGATE_TREE = 1415;
constexpr UINT ID_NAVIGATE_PAGE_FIRST = 40788, ID_NAVIGATE_PAGE_LAST = 40792;
// The active page view takes the focus.
constexpr UINT PWM_TAKE_FOCUS = 2364;
constexpr int kMaxNavigatePages = 5;

// What a navigator entry's children are made from: entry after entry, from index 0, until it answers false.
class CNavigateNodeSource {
 public:
  virtual ~CNavigateNodeSource() = default;
  virtual bool GetChild(int index, CString& text, int32_t& id) = 0;
};

class CNavigateDlg : public CPDialog2 {
  DECLARE_DYNAMIC(CNavigateDlg)
 public:
  explicit CNavigateDlg(UINT templateId);
  ~CNavigateDlg() override;

  virtual bool SelectNextNode();
  virtual bool SelectPreviousNode();
  virtual int GetCurrentViewIndex();
  virtual int GetDefaultPageNumber() = 0;
  virtual int GetTreeBarPage() { return -1; }
  virtual void BuildTree() {}
  virtual void ExpandCurrentSubTree() {}
  virtual void OnSelectionDone() {}
  virtual bool IsAtFirstNode();
  virtual bool IsAtLastNode();
  virtual bool OpenEntryPage(CPTreeNode* /*entry*/, int32_t& /*value*/) { return false; }
  virtual bool IsPathInTree(const CTreeNodePath& path);
  virtual void FocusActiveView();
  // Makes the children of the path's entry anew from the source, keeping the current entry where it still is.
  virtual void RefreshNode(const CTreeNodePath& path, CNavigateNodeSource& source);
  // Adds the source's children below the entry, then lays the tree out again.
  virtual void FillChildren(CPTreeNode* entry, CNavigateNodeSource& source);
  // Asked before an entry is expanded or collapsed (false keeps it as it is), and told after.
  virtual bool CanExpandNode(const CTreeChangeInfo& /*change*/) { return true; }
  virtual bool OnNodeExpanded(const CTreeChangeInfo& /*change*/) { return true; }

  // Makes the entry of the path current; by user, its page view must let its page go and show the entry's page.
  bool SelectPath(const CTreeNodePath& path, bool byUser);
  void GetPathOfId(CTreeNodePath& path, int32_t pageId) const { tree_.GetPathOfId(pageId, path); }
  int GetViewIndexOfPath(const CTreeNodePath& path) const;
  bool SetNodeText(const CTreeNodePath& path, const char* text);
  static void SetNavigationSuppressed(bool on);
  static bool IsNavigationSuppressed();
  CPTreeRepr& GetTree() { return tree_; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override {}
  void OnSize(UINT type, int cx, int cy) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  // Makes the entry current as the code's own change, which the tree's notifications then pass over.
  bool SelectAsProgram(CPTreeNode* node);
  LRESULT OnTreeSelected(WPARAM wParam, LPARAM lParam);
  // Opens the current entry's page; not opened, the entry of the open page becomes current again (false).
  bool OpenCurrentEntry(bool byMouse);
  LRESULT OnTreeSelecting(WPARAM wParam, LPARAM lParam);
  LRESULT OnTreeQueryExpand(WPARAM wParam, LPARAM lParam);
  LRESULT OnTreeExpanded(WPARAM wParam, LPARAM lParam);
  void OnSetFocus(CWnd* old);
  DECLARE_MESSAGE_MAP()

  CPTreeRepr tree_;
};

class CNavigateContainerDlg : public CPDialog2 {
  DECLARE_DYNAMIC(CNavigateContainerDlg)
 public:
  CNavigateContainerDlg();
  ~CNavigateContainerDlg() override;

  // Adds a navigator page under the key; false for a key already present or when five pages exist.
  bool AddPage(int key, std::unique_ptr<CNavigateDlg> page, UINT templateId, int buttonId, const char* caption);
  CNavigateDlg* GetPage(int key) const;
  int GetCurrentKey() const { return currentKey_; }
  // Shows the page of the key (-1 the current one); false while another switch runs or the page view refuses.
  bool ShowPage(int key, bool byUser, int viewIndex);
  void LayoutPages();

  BOOL OnCmdMsg(UINT id, int code, void* extra) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void OnSetFocus(CWnd* old);
  LRESULT OnTakeFocus(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  struct Entry {
    int key = -2;
    std::unique_ptr<CNavigateDlg> page;
    UINT templateId = 0;
    int buttonId = -1;
    CString caption;
  };
  std::array<Entry, kMaxNavigatePages> pages_;
  int currentKey_ = -2;
  int switchingPage_ = -2;
};

// The navigator page held under the key (-1 the current one), or null.
CNavigateDlg* GetNavigatePage(int key);
bool NavigateSelectPath(int key, const CTreeNodePath& path, bool byUser, bool needsClosing);
bool AddNavigatePage(int key, std::unique_ptr<CNavigateDlg> page, UINT templateId, int buttonId, const char* caption);
bool ShowNavigatePage(int key, bool byUser, int viewIndex);
// The view of the frame's active child window; only a page view; whether that child is maximised (also without one).
CView* GetActiveView();
CDialogView* GetActiveDialogView();
bool IsChildMaximized();
