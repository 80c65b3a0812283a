/*
 * Runs the life of a page inside its view: opening, painting, checking, leaving, and the switch
 * between views. CanDeactivate is the gate that Deactivate, the leave and close messages and
 * LeaveCurrentView pass through. The flags and view pointers below are shared by the whole
 * program, so a check or activation in one view changes how the others react. Losing the
 * activation cannot be refused on the spot; a failed check therefore posts PWM_VIEW_BOUNCE, and
 * OnBounce brings the view back to show its findings. The table at the end keeps one slot per page
 * view and opens absent ones through their templates.
 */
#include "framework/shell/dialogview.h"

#include "framework/markup/markuptextbutton.h"

#include "framework/controls/colorscheme.h"
#include "framework/controls/ctrlhost.h"
#include "framework/dialogs/pdialog2.h"
#include "framework/shell/app.h"
#include "framework/shell/appmainframe.h"
#include "framework/shell/dialogdoc.h"
#include "framework/shell/navigatebar.h"
#include "framework/shell/navigatedlg.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/document.h"
#include "platform/appfw/mdiframe.h"
#include "platform/appfw/winapp.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/ui/message.h"
#include "platform/ui/tooltip.h"
#include "platform/ui/window.h"

namespace {

// A control with this style bit (a flat button) is drawn on the page's background.
constexpr DWORD kStyleOnPageBackground = 0x8000;


constexpr UINT kPageViewResource = 2;
constexpr int kTextColorId = 1005;

CDialogView* g_currentView = nullptr;
CDialogView* g_activeView = nullptr;
// Only compared, never dereferenced; it tells OnActivateView whether the page differs from the one
// activated last.
CBaseDialog2* g_lastActivatedPage = nullptr;
// While set, Deactivate skips its check and a view losing the activation does not call
// LeaveCurrentView.
bool g_navigating = false;
// While set, LeaveCurrentView lets the current view go unchecked, so a bounce cannot set off
// another one.
bool g_bouncing = false;
bool g_inActivate = false;
bool g_inCanDeactivate = false;
bool g_inBroadcast = false;

// Sets a flag for a block and puts the earlier value back, not false, on every way out. A nested
// scope therefore leaves the flag on for the outer one.
class CDialogViewFlagScope {
 public:
  CDialogViewFlagScope(bool& flag, bool value = true) : flag_(flag), previous_(flag) { flag_ = value; }
  ~CDialogViewFlagScope() { flag_ = previous_; }
  CDialogViewFlagScope(const CDialogViewFlagScope&) = delete;
  CDialogViewFlagScope& operator=(const CDialogViewFlagScope&) = delete;

 private:
  bool& flag_;
  bool previous_;
};

HBRUSH SolidBrush(COLORREF color) { return CreateSolidBrush(color); }

}  // namespace

IMPLEMENT_DYNAMIC(CDialogView, CAppView)

BEGIN_MESSAGE_MAP(CDialogView, CAppView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_MESSAGE(WM_ERASEBKGND, OnEraseBkgndMessage)
  ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChangeMessage)
  ON_MESSAGE(WM_CTLCOLORBTN, OnCtlColorButton)
  ON_MESSAGE(PWM_VIEW_BACK_COLOR, OnBackColor)
  ON_MESSAGE(PWM_VIEW_TEXT_COLOR, OnTextColor)
  ON_MESSAGE(PWM_VIEW_BOUNCE, OnBounce)
  ON_MESSAGE(PWM_VIEW_TAKE_FOCUS, OnTakeFocus)
  ON_MESSAGE(PWM_TAKE_FOCUS, OnTakeFocus)
  ON_MESSAGE(PWM_VIEW_MAY_LEAVE, OnMayLeave)
  ON_MESSAGE(PWM_VIEW_BROADCAST, OnBroadcast)
  ON_MESSAGE(PWM_QUERY_CLOSE_VIEW, OnQueryCloseView)
  ON_COMMAND(ID_NEXT_PAGE, OnNextPage)
  ON_COMMAND(ID_PREV_PAGE, OnPrevPage)
  ON_COMMAND(ID_NEXT_FIELD, OnNextField)
  ON_COMMAND(ID_PREV_FIELD, OnNextField)
  ON_UPDATE_COMMAND_UI(ID_NEXT_PAGE, OnUpdateNextPage)
  ON_UPDATE_COMMAND_UI(ID_PREV_PAGE, OnUpdatePrevPage)
END_MESSAGE_MAP()

CDialogView::CDialogView() = default;

CDialogView::~CDialogView() {
  m_pPage.reset();
  DeleteBrushes();
  // The program-wide pointers do not own the view and must not outlive it.
  if (g_currentView == this) g_currentView = nullptr;
  if (g_activeView == this) g_activeView = nullptr;
}

CWnd* CDialogView::GetFrameWindow() { return GetParentFrame(); }

int CDialogView::OnCreate(CREATESTRUCT* cs) {
  if (CAppView::OnCreate(cs) == -1) return -1;
  m_toolTip.CreateEx(0, TOOLTIPS_CLASS, "", WS_POPUP, 0, 0, 0, 0, m_hWnd, nullptr);
  // A title set before the window existed is applied again, through the virtual call, now that
  // there is a window to repaint.
  SetTitle(m_strTitle);
  return 0;
}

namespace {
constexpr int kViewTipWidth = 800;
}  // namespace

void CDialogView::OnInitialUpdate() {
  CAppView::OnInitialUpdate();
  AddButtonTools(m_toolTip.m_hWnd, m_hWnd);
}

BOOL CDialogView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header || (header->code != TTN_NEEDTEXTA && header->code != TTN_NEEDTEXTW))
    return CAppView::OnNotify(wParam, lParam, result);
  auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
  // A tool is registered either by window handle or by control id; the flag says which of the two
  // idFrom holds.
  const HWND control = (info->uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(header->idFrom)
                                                      : ::GetDlgItem(m_hWnd, int(header->idFrom));
  // A maximum width makes the tip control break long texts and honour line breaks instead of
  // showing one line.
  if (m_toolTip.m_hWnd) m_toolTip.SendMessage(TTM_SETMAXTIPWIDTH, 0, kViewTipWidth);
  CString text;
  if (control && GetToolTipText(::GetDlgCtrlID(control), text)) {
    static CString kept;  // the tip outlives the notification
    kept = text;
    info->lpszText = const_cast<char*>(kept.c_str());
    if (result) *result = 0;
    return TRUE;
  }
  // The view's own text comes first; only a direct child of the view falls back to the text it
  // brings itself.
  if (control && ::GetParent(control) == m_hWnd) return OnToolTipNeedText(this, header, result) ? TRUE : FALSE;
  return CAppView::OnNotify(wParam, lParam, result);
}

BOOL CDialogView::PreTranslateMessage(MSG* msg) {
  // The tip control sees the mouse only through relayed messages, so they are passed on here,
  // before they are dispatched to the control under the pointer.
  if (m_toolTip.m_hWnd) {
    m_toolTip.SendMessage(TTM_ACTIVATE, TRUE, 0);
    m_toolTip.SendMessage(TTM_RELAYEVENT, 0, LPARAM(reinterpret_cast<intptr_t>(msg)));
  }
  return CAppView::PreTranslateMessage(msg);
}

void CDialogView::OnDestroy() {
  // The view is told while its window and page still exist, and as a virtual call this still
  // reaches a derived class, which it would not from the base destructor.
  if (g_activeView == this) {
    OnActiveViewChanged(FALSE, nullptr, this);
    g_activeView = nullptr;
  }
  if (m_pPage && m_pPage->m_hWnd) m_pPage->DestroyWindow();
  CAppView::OnDestroy();
}

void CDialogView::DeleteBrushes() {
  for (HBRUSH& brush : m_brushes) {
    if (brush) DeleteObject(brush);
    // The null entry makes GetBrush create the brush again in the colour valid then.
    brush = nullptr;
  }
}

COLORREF CDialogView::GetColor(int kind) {
  CApp* app = GetShellApp();
  // The colour depends on the navigation group as well as on the kind; without an application
  // object the default id is used.
  const int id = app ? app->MapViewColorId(GetNavigationGroup(), kind) : kColorIdDefault;
  return SchemeColor(id);
}

// Brushes are made on first use and stay the view's property: callers must not delete them, nor
// keep them past a colour change. A kind outside 0 to 2 gives null.
HBRUSH CDialogView::GetBrush(int kind) {
  if (kind < 0 || kind > 2) return nullptr;
  if (!m_brushes[size_t(kind)]) m_brushes[size_t(kind)] = SolidBrush(GetColor(kind));
  return m_brushes[size_t(kind)];
}

void CDialogView::SetTitle(const char* text) {
  m_strTitle = text ? text : "";
  if (m_hWnd) InvalidateRect(nullptr, TRUE);
}

RECT CDialogView::GetPageArea() const {
  RECT area{};
  if (m_pPage) m_pPage->GetWorkArea(area);
  return area;
}

// Needs a page object from SetPage. Colours and view are handed over before CreateModeless, so
// that they are in place while the dialog is being created. If creation fails, the page object is
// deleted and the view stands empty.
BOOL CDialogView::OpenPage(const CTreeNodePath& path) {
  if (!m_pPage) return FALSE;
  m_pPage->m_checks.RemoveAllEntries();
  m_pPage->SetBackColor(GetColor(kBrushPage), SchemeColor(kTextColorId));
  m_pPage->SetView(this);
  // No path is valid while the page is being created; the real one is stored just before
  // OnPageShown, which may read it.
  m_path.ids[0] = -1;
  if (!m_pPage->CreateModeless(this)) {
    m_pPage.reset();
    return FALSE;
  }
  // Lets dialog keyboard navigation step into the page's own controls instead of treating the page
  // as a single control.
  m_pPage->ModifyStyleEx(0, WS_EX_CONTROLPARENT);
  InvalidateRect(nullptr, TRUE);
  const RECT area = GetPageArea();
  m_pPage->MoveWindow(area.left, area.top, area.right - area.left, area.bottom - area.top);
  m_pPage->ShowWindow(SW_SHOW);
  m_path = path;
  OnPageShown();
  if (GetActiveDialogView() == this) g_currentView = this;
  // From here on leaving is checked; the flag starts as TRUE and Deactivate sets it again.
  m_bSkipCheck = FALSE;
  return TRUE;
}

BOOL CDialogView::Deactivate() {
  if (!m_pPage) return TRUE;
  if (!g_navigating && !CanDeactivate(FALSE)) return FALSE;
  // Set before the window goes, so that a leave check set off by its destruction passes at once.
  m_bSkipCheck = TRUE;
  m_pPage->m_checks.RemoveAllEntries();
  if (m_pPage->m_hWnd) m_pPage->DestroyWindow();
  // A later page may get the same address; a stale pointer would make OnActivateView take it for
  // the old page and skip OnPageActivated.
  if (g_lastActivatedPage == m_pPage.get()) g_lastActivatedPage = nullptr;
  m_pPage.reset();
  return TRUE;
}

// The view's check mode wins, and 0 defers to the page's. If both are 0, ValidatePage decides: 0
// lets go, 2 refuses without a list, and another result refuses when quiet or else leaves the
// answer to ShowMessages. A mode of 3 or more refuses outright; 1 and 2 let go without validating.
// With view mode 0 and page mode 3, for example, result becomes 2 and the answer is FALSE.
BOOL CDialogView::CanDeactivate(BOOL quiet) {
  if (m_bSkipCheck || !m_pPage) return TRUE;
  // A check started from within a running one passes, or the two would call each other without
  // end.
  if (g_inCanDeactivate) return TRUE;
  const CDialogViewFlagScope guard(g_inCanDeactivate);
  // Windows shown during the check can move the activation; with this flag set, that does not
  // start another leave.
  const CDialogViewFlagScope navigating(g_navigating);
  // Commits the page before the mode is looked at, so this happens even when no validation
  // follows.
  m_pPage->CommitPage(0);
  int mode = GetCheckMode();
  if (mode == 0) mode = m_pPage->GetCheckMode();
  int result = 0;
  if (mode == 0) {
    result = m_pPage->ValidatePage();
  } else if (mode >= 3) {
    result = 2;
  } else {
    quiet = TRUE;
  }
  if (result == 0) return TRUE;
  if (result == 2 || quiet) return FALSE;
  return m_pPage->m_checks.ShowMessages(false, false) ? TRUE : FALSE;
}

BOOL CDialogView::CanClosePage() { return m_pPage ? m_pPage->CanCloseView() : TRUE; }

void CDialogView::RefreshPage() {
  if (m_pPage) m_pPage->OnViewRefresh();
}

BOOL CDialogView::RouteCommand(int a, int b, UINT commandId) {
  if (m_pPage && m_pPage->HandlesCommand(a, b, commandId)) return TRUE;
  CAppMainFrame* frame = GetAppMainFrame();
  const BOOL taken = frame && frame->RouteViewCommand(commandId, a, nullptr);
  // Command 0 counts as taken even when neither the page nor the main frame handled it.
  return taken || commandId == 0;
}

BOOL CDialogView::OnCmdMsg(UINT id, int code, void* extra) {
  if (CAppView::OnCmdMsg(id, code, extra)) return TRUE;
  // Only plain commands go on to the page; update requests and calls with extra data end here.
  if (code != CN_COMMAND || extra || !m_pPage) return FALSE;
  return m_pPage->HandlesCommand(-1, 0, id) && m_pPage->OnCmdMsg(id, code, extra);
}

// Paints three areas: the band above the page, the page itself and the strip below. The rule lies
// one pixel above the page, so a page starting at 60 has it at 59.
void CDialogView::EraseBackground(HDC dc) {
  if (!m_pPage) return;
  RECT client{};
  GetClientRect(&client);
  const RECT page = GetPageArea();
  DrawGradientBand(dc, RECT{0, 0, client.right, page.top});
  FillRect(dc, &page, GetBrush(kBrushPage));
  RECT below{0, page.bottom, client.right, client.bottom};
  FillRect(dc, &below, GetBrush(kBrushBelow));
  MoveToEx(dc, 0, page.top - 1, nullptr);
  LineTo(dc, page.right, page.top - 1);
  if (DrawsPageBottomRule()) {
    MoveToEx(dc, 0, page.bottom, nullptr);
    LineTo(dc, page.right, page.bottom);
  }
}

void CDialogView::DrawTitle(HDC dc) {
  RECT client{};
  GetClientRect(&client);
  if (!m_pPage) {
    FillRect(dc, &client, GetBrush(kBrushPage));
    return;
  }
  const RECT page = GetPageArea();
  MoveToEx(dc, 0, page.top - 1, nullptr);
  LineTo(dc, page.right, page.top - 1);
  CString text = m_pPage->GetCaption();
  // By default the view's title precedes the page's caption: "Orders" and "Open" give "Orders
  // Open".
  if (!UsePageCaptionOnly()) text = m_strTitle + " " + text;
  const RECT label{0, 4, client.right - 4, kPageTitleHeight};
  DrawTitleBand(dc, RECT{0, 0, client.right, page.top}, text.c_str(), label, DT_RIGHT, this, GetSearchControlId());
  if (DrawsPageBottomRule()) {
    MoveToEx(dc, 0, page.bottom, nullptr);
    LineTo(dc, page.right, page.bottom);
  }
}

void CDialogView::OnDraw(CDC* dc) {
  if (dc) DrawTitle(dc->m_hDC);
}

LRESULT CDialogView::OnEraseBkgndMessage(WPARAM wParam, LPARAM) {
  const HDC dc = reinterpret_cast<HDC>(wParam);
  if (!m_pPage) {
    RECT client{};
    GetClientRect(&client);
    FillRect(dc, &client, GetBrush(kBrushPage));
    // A nonzero answer tells Windows that the background is done and need not be erased again.
    return 1;
  }
  EraseBackground(dc);
  return 1;
}

void CDialogView::OnSizeBase(UINT, int, int) {
  // Size messages also arrive before a page is opened; OpenPage places the page itself.
  if (!m_pPage || !m_pPage->m_hWnd) return;
  const RECT area = GetPageArea();
  m_pPage->MoveWindow(area.left, area.top, area.right - area.left, area.bottom - area.top);
  LayoutPage();
}

void CDialogView::OnSysColorChange() {
  // The cached brushes hold the old colours and must go before anything repaints.
  DeleteBrushes();
  if (m_pPage) m_pPage->SetBackColor(GetColor(kBrushPage), SchemeColor(kTextColorId));
  InvalidateRect(nullptr, TRUE);
  // Windows sends this message to top-level windows only, so child windows have to get it from
  // here.
  SendMessageToDescendants(WM_SYSCOLORCHANGE, 0, 0, TRUE);
}

LRESULT CDialogView::OnSysColorChangeMessage(WPARAM, LPARAM) {
  OnSysColorChange();
  return 0;
}

void CDialogView::OnSetFocus(CWnd*) {
  if (m_pPage && m_pPage->m_hWnd) m_pPage->SetFocus();
}

// Text buttons and flat controls stand on the page and take its background; other controls are left to their own
// dialog (no brush answered).
LRESULT CDialogView::OnCtlColorButton(WPARAM wParam, LPARAM lParam) {
  const HWND control = reinterpret_cast<HWND>(lParam);
  // The permanent lookup finds only controls that have a lasting window object and creates no
  // temporary one.
  const bool onPage = dynamic_cast<CPTextButton*>(CWnd::FromHandlePermanent(control)) != nullptr ||
                      (DWORD(::GetWindowLong(control, GWL_STYLE)) & kStyleOnPageBackground) != 0;
  if (!control || !onPage) return Default();
  ::SetBkColor(reinterpret_cast<HDC>(wParam), GetColor(kBrushPage));
  // The system does not free a brush answered here, so the cached one can be used for each call.
  return LRESULT(reinterpret_cast<intptr_t>(GetBrush(kBrushPage)));
}

LRESULT CDialogView::OnBackColor(WPARAM, LPARAM) { return LRESULT(GetColor(kBrushPage)); }
LRESULT CDialogView::OnTextColor(WPARAM, LPARAM) { return LRESULT(SchemeColor(kTextColorId)); }

LRESULT CDialogView::OnTakeFocus(WPARAM, LPARAM) {
  SetFocus();
  return 1;
}

// A view that is not the current one has nothing to check and may be left at once.
LRESULT CDialogView::OnMayLeave(WPARAM, LPARAM) { return g_currentView != this || CanDeactivate(FALSE); }

LRESULT CDialogView::OnQueryCloseView(WPARAM, LPARAM) {
  // The page's own refusal counts for every view; the validation after it concerns only the
  // current one.
  if (!CanClosePage()) return 0;
  return g_currentView != this || CanDeactivate(FALSE);
}

LRESULT CDialogView::OnBroadcast(WPARAM wParam, LPARAM lParam) {
  // The flag is program-wide: a broadcast sent while a page handles one reaches no further page,
  // which keeps pages from answering each other endlessly.
  if (g_inBroadcast || !m_pPage || !m_pPage->m_hWnd) return 0;
  const CDialogViewFlagScope guard(g_inBroadcast);
  return m_pPage->SendMessage(PWM_VIEW_BROADCAST, wParam, lParam);
}

// Handles the message LeaveCurrentView posts after a refusal. Suppose the user went from A to B:
// B's frame is remembered, A is activated again, and its findings are shown. If the check then
// passes, B is activated once more; otherwise the user stays on A.
LRESULT CDialogView::OnBounce(WPARAM, LPARAM) {
  // The view has become current again in the meantime, so there is nothing to bring back.
  if (g_currentView == this) return 1;
  const CDialogViewFlagScope navigating(g_navigating);
  auto* mainFrame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  CMDIChildWnd* chosen = mainFrame ? mainFrame->MDIGetActive() : nullptr;
  {
    const CDialogViewFlagScope bouncing(g_bouncing);
    if (auto* own = dynamic_cast<CMDIChildWnd*>(GetParentFrame())) own->MDIActivate();
  }
  if (CanDeactivate(FALSE) && chosen && chosen->m_hWnd) {
    const CDialogViewFlagScope bouncing(g_bouncing);
    chosen->MDIActivate();
  }
  return 1;
}

void CDialogView::OnActivateView(BOOL activate, CView* activeView, CView* deactiveView) {
  // Setting the focus or activating a page can activate again; such a nested call is dropped.
  if (g_inActivate) return;
  {
    const CDialogViewFlagScope guard(g_inActivate);
    if (activate) {
      // Coming back to the page activated last does not count as a new activation.
      if (m_pPage.get() != g_lastActivatedPage) OnPageActivated();
      g_lastActivatedPage = m_pPage.get();
      if (m_pPage && m_pPage->m_hWnd) m_pPage->SetFocus();
      g_currentView = this;
      OnPageShown();
      m_bSkipCheck = FALSE;
    } else {
      // With post set, this cannot stop the switch: a refusal only queues the bounce, and the
      // current view is cleared either way.
      if (!g_navigating && g_currentView == this) LeaveCurrentView(TRUE);
      if (g_currentView == this) g_currentView = nullptr;
    }
    if (IsNavigateBarAutoMode()) {
      ClearNavigateBarFlags(kNavShowPending);
      RefreshNavigateBar(!activate);
    }
  }
  CAppView::OnActivateView(activate, activeView, deactiveView);
  // Losing the activation alone leaves g_activeView as it is; it moves when another view gains it.
  // From A to B, A is told first, then B, both with B as new and A as old view, and only then does
  // the pointer change.
  if (activate && g_activeView != this) {
    CDialogView* old = g_activeView;
    if (old) old->OnActiveViewChanged(FALSE, this, old);
    OnActiveViewChanged(TRUE, this, old);
    g_activeView = this;
  }
}

// Tab and Shift+Tab, the main window's accelerators: the focus moves through the view's tab order, which holds the
// row's controls and the page's, or a grid with the focus moves its current cell.
void CDialogView::OnNextField() {
  if (m_pPage && m_pPage->m_hWnd) return m_pPage->MoveFocus(TRUE);
  SetFocus();
}

void CDialogView::OnNextPage() {
  if (CNavigateDlg* navigator = GetNavigatePage(-1)) navigator->SelectNextNode();
}

void CDialogView::OnPrevPage() {
  if (CNavigateDlg* navigator = GetNavigatePage(-1)) navigator->SelectPreviousNode();
}

void CDialogView::OnUpdateNextPage(CCmdUI* ui) {
  CNavigateDlg* navigator = GetNavigatePage(-1);
  // Without a navigation page the command is disabled, as it is at the last node.
  ui->Enable(navigator && !navigator->IsAtLastNode());
}

void CDialogView::OnUpdatePrevPage(CCmdUI* ui) {
  CNavigateDlg* navigator = GetNavigatePage(-1);
  ui->Enable(navigator && !navigator->IsAtFirstNode());
}

// ---- program-wide state ----

CDialogView* GetCurrentDialogView() { return g_currentView; }
CDialogView* GetActivePageView() { return g_activeView; }
bool IsViewSwitchRunning() { return g_navigating; }
// Shares its flag with the scopes in CanDeactivate and OnBounce: a value set while one of them
// runs is overwritten when it ends. The caller must switch it off again, or pages keep closing
// unchecked.
void SetViewSwitchRunning(bool on) { g_navigating = on; }

BOOL CanLeaveCurrentView() { return g_currentView ? g_currentView->CanDeactivate(FALSE) : TRUE; }

// Checks quietly first. With post, the refusal is handled later by OnBounce and the answer is
// still TRUE; without it, the findings are shown now, and FALSE leaves the current view unchanged.
BOOL LeaveCurrentView(BOOL post) {
  if (!g_bouncing && g_currentView && !g_currentView->CanDeactivate(TRUE)) {
    if (post) {
      g_currentView->PostMessage(PWM_VIEW_BOUNCE);
    } else if (CBaseDialog2* page = g_currentView->GetPage(); page && !page->m_checks.ShowMessages(false, false)) {
      return FALSE;
    }
  }
  g_currentView = nullptr;
  return TRUE;
}

// ---- the page-view table ----

CDialogViewTable::CDialogViewTable() = default;
CDialogViewTable::~CDialogViewTable() = default;

CDialogViewTable& GetPageViewTable() {
  // Created on the first call, so it is ready whichever code asks first.
  static CDialogViewTable table;
  return table;
}

CMultiDocTemplate* CDialogViewTable::CreateTemplate(const CRuntimeClass* viewClass, int index) {
  if (index < 0 || index >= kPageViewCount) return nullptr;
  auto* created = new CMultiDocTemplate(kPageViewResource, RUNTIME_CLASS(CDialogDoc), RUNTIME_CLASS(CPMDIChildWnd),
                                        viewClass);
  templates_[size_t(index)] = created;
  return created;  // the caller hands it to the application, which owns it
}

void CDialogViewTable::SetView(CDialogView* view, int index) {
  if (index < 0 || index >= kPageViewCount) return;
  // Only filling an empty slot counts, so setting a view twice, or replacing it, leaves the count
  // alone.
  if (!views_[size_t(index)] && view) ++count_;
  views_[size_t(index)] = view;
}

void CDialogViewTable::ClearView(int index) {
  // An empty slot returns early, so clearing twice cannot lower the count twice or report the last
  // view again.
  if (index < 0 || index >= kPageViewCount || !views_[size_t(index)]) return;
  views_[size_t(index)] = nullptr;
  if (--count_ == 0)
    if (CAppMainFrame* frame = GetAppMainFrame()) frame->OnLastViewClosed();
}

CDialogView* CDialogViewTable::GetView(int index) const {
  return index < 0 || index >= kPageViewCount ? nullptr : views_[size_t(index)];
}

CDocTemplate* CDialogViewTable::GetTemplate(int index) const {
  return index < 0 || index >= kPageViewCount ? nullptr : templates_[size_t(index)];
}

// Drops the pointers without deleting anything and without telling the main frame that the last
// view closed.
void CDialogViewTable::Reset() {
  templates_.fill(nullptr);
  views_.fill(nullptr);
  count_ = 0;
}

BOOL CDialogViewTable::ShowView(int index) {
  // Opening a view can lead back here; the nested call reports success and leaves the work to the
  // outer one.
  if (showing_) return TRUE;
  CDocTemplate* docTemplate = GetTemplate(index);
  if (!docTemplate) return FALSE;
  const CDialogViewFlagScope guard(showing_);
  if (CDialogView* view = GetView(index); view && view->m_hWnd) {
    if (auto* child = dynamic_cast<CMDIChildWnd*>(view->GetParentFrame())) child->MDIActivate();
    return TRUE;
  }
  auto* mainFrame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  BOOL maximized = FALSE;
  // Read before the new frame opens, because that frame becomes the active child and would hide
  // the earlier state.
  CMDIChildWnd* active = mainFrame ? mainFrame->MDIGetActive(&maximized) : nullptr;
  CDocument* doc = docTemplate->OpenDocumentFile(nullptr);
  if (!doc) return FALSE;
  // Looked up again, because the view enters itself in the table while its document is being
  // opened.
  CDialogView* view = GetView(index);
  // The first child is maximised too: with no active child there is no state to follow.
  if (mainFrame && (maximized || !active))
    if (CMDIChildWnd* child = mainFrame->MDIGetActive()) child->MDIMaximize();
  if (view) {
    CString title;
    view->GetTitle(title);
    doc->SetTitle(title);
  }
  return TRUE;
}

LRESULT CDialogViewTable::Broadcast(CDialogView* keyView, WPARAM wParam, LPARAM lParam) {
  // The views' answers are dropped; closed slots and views without a window are passed over.
  for (CDialogView* view : views_)
    if (view && view != keyView && view->m_hWnd) view->SendMessage(PWM_VIEW_BROADCAST, wParam, lParam);
  CWnd* frame = AfxGetMainWnd();
  return frame && frame->m_hWnd ? frame->SendMessage(PWM_VIEW_BROADCAST, wParam, lParam) : 0;
}
