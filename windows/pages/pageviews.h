#pragma once
// The nine page views of the navigation tree, each registered in the page-view table under its index. They share
// one way of building a page (CPageViewOf::CreatePage): a page already shown on the same path stays; otherwise
// the old page must be let go, the step buttons are cleared, the page of the id is made (the view's own start page,
// or the page maker's page for pages of later rooms), opened, the step buttons name its neighbours, and the
// document title becomes the view's group title and the page's caption. A page id the view has no entry for
// builds nothing; a page whose room is not there yet stays empty.

#include <functional>
#include <memory>

#include "framework/gridwindows/dialogcombo.h"
#include "framework/shell/dialogview2.h"
#include "windows/pages/pagecontrolrow.h"
#include "windows/pages/pagestepbuttons.h"

// Makes the page dialog of a page id for a page-view index; null when that room has no page for it yet.
using PageMaker = std::function<std::unique_ptr<CBaseDialog2>(int viewIndex, int pageId)>;
PageMaker SetPageMaker(PageMaker maker);

// A page of a view: its id, the neighbour texts of the step buttons (empty: none), and the view's own page
// (null: the page maker's). A table ends with page id -1.
struct PageViewEntry {
  int pageId;
  const char* previous;
  const char* next;
  std::unique_ptr<CBaseDialog2> (*makeOwn)();
};

// What sets one view apart from the others.
struct PageViewSetup {
  int index;
  const char* groupTitle;
  const PageViewEntry* pages;
  const PageControlDef* controls = nullptr;  // the view's own row; null: none
  bool stepButtons = true;
  bool refreshOnActivation = false;  // sends the page the start pages' refresh command when the view turns active
  bool titleOnly = false;            // the document title is the group title alone
  const UINT* forwarded = nullptr;   // commands passed on to the page, ended by 0
  // The page whose commands the forwarded ones are (0: any page but the view's own start page), and the forwarded
  // commands that stay enabled on every page (ended by 0; null: none).
  int commandPage = 0;
  const UINT* alwaysEnabled = nullptr;
};

template <class Base>
class CPageViewOf : public Base {
 public:
  explicit CPageViewOf(const PageViewSetup& setup) : setup_(setup) { GetPageViewTable().SetView(this, setup_.index); }
  ~CPageViewOf() override { GetPageViewTable().ClearView(setup_.index); }

  BOOL CreatePage(const CTreeNodePath& path) override;
  void LayoutPage() override;
  int GetPageNumber() override { return setup_.index; }
  void GetTitle(CString& text) override { text = setup_.groupTitle; }
  int GetNavigationGroup() override { return 0; }
  void OnActiveViewChanged(BOOL active, CDialogView* newView, CDialogView* oldView) override;
  // Picture buttons ("b_" and "s_" captions) while a page is shown: a flat one wholly above the page stands on the
  // title band, an "s_" one on the page; the rest keep their own colouring (-1).
  virtual int GetButtonBrushKind(HWND button);
  int GetCurrentPageId() const { return pageId_; }
  // A forwarded command is enabled while the page it belongs to is shown; the page's own update handler, when it
  // has one, narrows that (the first and last rows of a list). Never checked.
  BOOL OnCmdMsg(UINT id, int code, void* extra) override;
  CPageStepButtons& GetStepButtons() { return stepButtons_; }
  CPageControlRow& GetControlRow() { return row_; }

 protected:
  int OnCreate(CREATESTRUCT* cs) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Shows and hides the row's controls for the page shown (page id; -1 and no page: none).
  virtual void ArrangeControls(int /*pageId*/, bool /*pageShown*/) {}
  // A command of the view's own; true when handled.
  virtual bool OnViewCommand(UINT /*id*/) { return false; }
  // Sends the command to the page when one is shown.
  void ForwardToPage(UINT id);
  // A page is shown that takes the forwarded commands (not the view's own start page).
  bool PageTakesCommands();
  // A forwarded command that came through the main window's routing (a key or a menu) goes to the page as the
  // row's buttons go; false when it is none of the view's or no page takes it.
  bool ForwardRoutedCommand(UINT id);

  PageViewSetup setup_;
  CPageStepButtons stepButtons_;
  CPageControlRow row_;
  CPDialogCombo combo_;  // the row's account choice or appendix number, where the row has one
  int pageId_ = -1;
  bool forwarding_ = false;  // a command is on its way to the page
};

#define FJ_DECLARE_PAGE_VIEW(className, base) \
  class className : public CPageViewOf<base> { \
    DECLARE_DYNCREATE(className)               \
   public:                                     \
    className();                               \
  };

FJ_DECLARE_PAGE_VIEW(CTidvyDialogView, CDialogView)
FJ_DECLARE_PAGE_VIEW(CAvslutaDialogView, CDialogView)
FJ_DECLARE_PAGE_VIEW(CMallDialogView, CDialogView2)

class CStartDialogView : public CPageViewOf<CDialogView> {
  DECLARE_DYNCREATE(CStartDialogView)
 public:
  CStartDialogView();
  BOOL CreatePage(const CTreeNodePath& path) override;
  int GetBottomMargin() override { return 0; }
  void OnActivateView(BOOL activate, CView* activeView, CView* deactiveView) override;
};

class IAccountChoicePage;

// A view whose account page serves the account choice of its row: the page fills the choice's drop-down, and a
// chosen or typed number takes the page to that account; the choice is then emptied.
class CAccountChoiceView : public CPageViewOf<CDialogView> {
 public:
  CAccountChoiceView(const PageViewSetup& setup, int accountPageId)
      : CPageViewOf<CDialogView>(setup), accountPageId_(accountPageId) {}

  void FillComboDialogList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) override;
  void GetComboDialogHeader(CString& header, int id) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The account page while it is shown; null otherwise.
  IAccountChoicePage* ShownAccountPage() const;
  void OnAccountChosen();
  void FinishChoice(bool moveOn);

  int accountPageId_;
  bool choicePending_ = false;  // one choice commits more than once: the first one acts
};

class CGrundDialogView : public CAccountChoiceView {
  DECLARE_DYNCREATE(CGrundDialogView)
 public:
  CGrundDialogView();
  // Here the other "b_" buttons stand on the title band too.
  int GetButtonBrushKind(HWND button) override;

 protected:
  void ArrangeControls(int pageId, bool pageShown) override;
};

class CFjolmarDialogView : public CAccountChoiceView {
  DECLARE_DYNCREATE(CFjolmarDialogView)
 public:
  CFjolmarDialogView();

 protected:
  void ArrangeControls(int pageId, bool pageShown) override;
};

class CARDialogView : public CPageViewOf<CDialogView> {
  DECLARE_DYNCREATE(CARDialogView)
 public:
  CARDialogView();
  // The navigation bar gives the annual-report editor room while it is active, when the program hides the bar for
  // the annual report; with another page the bar keeps to its pin.
  void UpdateNavigateBar(bool active);
  BOOL CreatePage(const CTreeNodePath& path) override;
  void OnActivateView(BOOL activate, CView* activeView, CView* deactiveView) override;
  // The editor's page closed (Escape, the window closed): the bar it hid shows again.
  void OnActiveViewChanged(BOOL active, CDialogView* newView, CDialogView* oldView) override;

 protected:
  void ArrangeControls(int pageId, bool pageShown) override;
  bool OnViewCommand(UINT id) override;
};

// The closing transactions' view until their room installs its own: a list of records with an empty page.
class CTransPlaceholderView : public CPageViewOf<CDataDialogView> {
  DECLARE_DYNCREATE(CTransPlaceholderView)
 public:
  CTransPlaceholderView();
  BOOL OnCurrentChanged(int, int) override { return TRUE; }
  BOOL ApplyListMode() override { return TRUE; }
};

// The annual-report view's navigation-bar update, then the bar re-evaluated at once; nothing without the view.
void UpdateARNavigateBarState(bool active);

// While one is held, a view that comes to the front leaves the tree's mark where it is: the closing's pages are
// being closed for an open, and the mark names the page to show again once the closing is open.
class CKeepTreeMark {
 public:
  CKeepTreeMark();
  ~CKeepTreeMark();
  CKeepTreeMark(const CKeepTreeMark&) = delete;
  CKeepTreeMark& operator=(const CKeepTreeMark&) = delete;
  static bool Held();
};

// The setup of the transaction view, which the transactions' own view takes over.
const PageViewSetup& GetTransViewSetup();
// A later room's own view class for a page-view index (null: the built-in one); answers the previous class. Takes
// effect when the templates are added.
const CRuntimeClass* SetPageViewClass(int index, const CRuntimeClass* viewClass);

// Adds the templates of the nine page views to the application, in the order 1, 0, 2 ... 8.
void AddPageViewTemplates();

// The page id of a path: its last id before -1.
int PageIdOfPath(const CTreeNodePath& path);
