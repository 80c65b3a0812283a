#pragma once
// CDialogView: the view behind every page of the navigation tree. It lives in a page child frame and shows one
// page dialog (a CBaseDialog2) under a title band; the derived page views decide which dialog belongs to which
// navigation path (CreatePage). It replaces its page (OpenPage, Deactivate), refuses to be left while the page
// has unresolved findings (CanDeactivate), paints its title and background in the colours of its navigation
// group, and registers itself in the program-wide table of page views (CDialogViewTable).

#include <array>
#include <memory>

#include "framework/trees/ptreerepr.h"
#include "framework/shell/appview.h"
#include "framework/shell/basedialog2.h"

class CDocTemplate;
class CMultiDocTemplate;

// Messages of the page view.
constexpr UINT PWM_VIEW_BOUNCE = 0x93B;
constexpr UINT PWM_VIEW_TAKE_FOCUS = 0x93C;
constexpr UINT PWM_VIEW_BACK_COLOR = 0x942;
constexpr UINT PWM_VIEW_TEXT_COLOR = 0x943;
constexpr UINT PWM_VIEW_BROADCAST = 0x948;
constexpr UINT PWM_VIEW_MAY_LEAVE = 0x966;
// Next and previous page of the navigation tree.
constexpr UINT ID_NEXT_PAGE = 1412;
constexpr UINT ID_PREV_PAGE = 1413;
// Brush kinds: title band, page background, area below the page.
constexpr int kBrushTitle = 0, kBrushPage = 1, kBrushBelow = 2;
constexpr int kPageViewCount = 100;

class CDialogView : public CAppView, public CDialogPageView {
  DECLARE_DYNAMIC(CDialogView)
 public:
  CDialogView();
  ~CDialogView() override;

  virtual BOOL CreatePage(const CTreeNodePath& /*path*/) { return FALSE; }
  virtual int GetPageNumber() { return -1; }
  // Creates and shows the page for the path; FALSE without a page object.
  virtual BOOL OpenPage(const CTreeNodePath& path);
  // Leaves the page (asking CanDeactivate unless navigation runs) and deletes it; FALSE when refused.
  virtual BOOL Deactivate();
  virtual BOOL CanNavigateRecords() { return TRUE; }
  virtual int GetSearchControlId() { return -1; }
  virtual COLORREF GetColor(int kind);
  virtual void SetTitle(const char* text);
  virtual BOOL UsePageCaptionOnly() { return FALSE; }
  // The tool tip of a control of the view's own; FALSE lets the control give its own (a button's after "\n").
  virtual BOOL GetToolTipText(int /*id*/, CString& text) {
    text.Empty();
    return FALSE;
  }
  virtual void GetTitle(CString& text) { text.Empty(); }
  virtual void OnInitPageView() {}
  int GetBottomMargin() override { return 40; }
  virtual BOOL DrawsPageBottomRule() { return TRUE; }
  void LayoutPage() override {}
  virtual BOOL RouteCommand(int a, int b, UINT commandId);
  virtual void OnPageShown() {}
  virtual int GetNavigationGroup() { return -1; }
  virtual void OnPageActivated() {}
  virtual void OnActiveViewChanged(BOOL /*active*/, CDialogView* /*newView*/, CDialogView* /*oldView*/) {}
  virtual BOOL CanClosePage();
  void OnPageChanging() override {}
  void OnPageModified() override { m_bSkipCheck = FALSE; }
  // Validates the page; TRUE when the view may be left. Quiet: no list of findings is shown.
  virtual BOOL CanDeactivate(BOOL quiet);
  virtual int GetCheckMode() { return 0; }
  virtual void RefreshPage();

  // What a hosted page asks of its view.
  CWnd* GetViewWindow() override { return this; }
  CWnd* GetFrameWindow() override;
  BOOL TranslateViewKey(MSG*) override { return FALSE; }
  void EraseBackground() override { InvalidateRect(nullptr, TRUE); }
  bool IsEditingRecord() override { return false; }
  void UpdateViewControls() override {}

  CBaseDialog2* GetPage() const { return m_pPage.get(); }
  bool HasPage() const { return m_pPage != nullptr; }
  const CTreeNodePath& GetPath() const { return m_path; }
  BOOL IsSkipCheck() const { return m_bSkipCheck; }
  HBRUSH GetBrush(int kind);
  // The page's work area in view coordinates.
  RECT GetPageArea() const;

  void OnDraw(CDC* dc) override;
  // After the base: the view's own buttons get their tool tips.
  void OnInitialUpdate() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  CWnd& GetToolTip() { return m_toolTip; }
  void OnActivateView(BOOL activate, CView* activeView, CView* deactiveView) override;
  BOOL OnCmdMsg(UINT id, int code, void* extra) override;

 protected:
  // Takes over the page object; the derived CreatePage then calls OpenPage.
  void SetPage(std::unique_ptr<CBaseDialog2> page) { m_pPage = std::move(page); }
  void EraseBackground(HDC dc);
  void DrawTitle(HDC dc);
  void OnSizeBase(UINT type, int cx, int cy);
  void OnSysColorChange();

  int OnCreate(CREATESTRUCT* cs) override;
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy) { OnSizeBase(type, cx, cy); }
  void OnSetFocus(CWnd* old);
  LRESULT OnEraseBkgndMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnSysColorChangeMessage(WPARAM, LPARAM);
  LRESULT OnCtlColorButton(WPARAM wParam, LPARAM lParam);
  LRESULT OnBackColor(WPARAM, LPARAM);
  LRESULT OnTextColor(WPARAM, LPARAM);
  LRESULT OnBounce(WPARAM, LPARAM);
  LRESULT OnTakeFocus(WPARAM, LPARAM);
  LRESULT OnMayLeave(WPARAM, LPARAM);
  LRESULT OnBroadcast(WPARAM wParam, LPARAM lParam);
  LRESULT OnQueryCloseView(WPARAM, LPARAM);
  void OnNextPage();
  void OnPrevPage();
  // Commands 40784 and 40785: the direction is the command's.
  void OnNextField();
  void OnUpdateNextPage(CCmdUI* ui);
  void OnUpdatePrevPage(CCmdUI* ui);
  DECLARE_MESSAGE_MAP()

  CString m_strTitle;
  std::unique_ptr<CBaseDialog2> m_pPage;
  BOOL m_bSkipCheck = TRUE;
  CTreeNodePath m_path;
  CWnd m_toolTip;  // the tool tips of the view's own buttons

 private:
  void DeleteBrushes();
  std::array<HBRUSH, 3> m_brushes{};
};

// The program-wide table of page views: 100 entries of open view and document template.
class CDialogViewTable {
 public:
  CDialogViewTable();
  ~CDialogViewTable();
  CDialogViewTable(const CDialogViewTable&) = delete;
  CDialogViewTable& operator=(const CDialogViewTable&) = delete;

  // A template of resource 2, document CDialogDoc, frame CPMDIChildWnd and the view class; the application owns it.
  CMultiDocTemplate* CreateTemplate(const CRuntimeClass* viewClass, int index);
  void SetView(CDialogView* view, int index);
  void ClearView(int index);
  CDialogView* GetView(int index) const;
  CDocTemplate* GetTemplate(int index) const;
  int GetCount() const { return count_; }
  // Activates the view's frame, or opens one through the template (maximised like the active child).
  BOOL ShowView(int index);
  // Sends PWM_VIEW_BROADCAST to every view but the key view, then to the main window, whose answer it returns.
  LRESULT Broadcast(CDialogView* keyView, WPARAM wParam, LPARAM lParam);
  // Forgets the templates (the application deletes them).
  void Reset();

 private:
  std::array<CDialogView*, kPageViewCount> views_{};
  std::array<CDocTemplate*, kPageViewCount> templates_{};
  int count_ = 0;
  bool showing_ = false;
};

CDialogViewTable& GetPageViewTable();
// The view whose page is the current page, and the one last told it became active.
CDialogView* GetCurrentDialogView();
CDialogView* GetActivePageView();
// Set while an activation or a leave check runs, and while navigation switches pages.
bool IsViewSwitchRunning();
void SetViewSwitchRunning(bool on);
// Whether the current view lets its page go (its findings shown); TRUE without one.
BOOL CanLeaveCurrentView();
// Leaves the current view; a refusal posts it PWM_VIEW_BOUNCE (post) or shows its findings.
BOOL LeaveCurrentView(BOOL post);
