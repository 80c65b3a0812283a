#include "framework/shell/appmainframe.h"

#include "framework/shell/app.h"
#include "framework/shell/bokbaseapp.h"
#include "framework/shell/calculator.h"
#include "framework/shell/navigatebar.h"
#include "framework/services/debuglog.h"
#include "framework/services/explorerwindows.h"
#include "platform/appfw/view.h"
#include "platform/ui/input.h"
#include "platform/ui/mdi.h"
#include "platform/ui/menu.h"
#include "platform/ui/showstate.h"
#include "platform/ui/window.h"

namespace {

CAppMainFrame* g_mainFrame = nullptr;
bool g_busy = false;
bool g_closingChildren = false;

constexpr int kMinimumWidth = 40, kMinimumHeight = 20;

// Sets a flag for the life of the object and clears it on every way out.
class CFlagScope {
 public:
  explicit CFlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~CFlagScope() { flag_ = false; }
  CFlagScope(const CFlagScope&) = delete;
  CFlagScope& operator=(const CFlagScope&) = delete;

 private:
  bool& flag_;
};

CView* ActiveViewOf(HWND child) {
  auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(child));
  return frame ? frame->GetActiveView() : nullptr;
}

// The first child frame, in the client's order, that is not the one to keep.
HWND FirstToClose(HWND client, CView* keep) {
  for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (!keep || ActiveViewOf(child) != keep) return child;
  return nullptr;
}

}  // namespace

CAppMainFrame* GetAppMainFrame() { return g_mainFrame; }
bool IsClosingChildFrames() { return g_closingChildren; }

IMPLEMENT_DYNAMIC(CPToolBar, CToolBar)

BEGIN_MESSAGE_MAP(CPToolBar, CToolBar)
  ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

void CPToolBar::OnRButtonDown(UINT, CPoint point) {
  CAppMainFrame* frame = GetAppMainFrame();
  if (!frame) return;
  frame->SetActiveWindow();
  const int menuId = frame->GetToolbarMenuId();
  if (menuId == -1) return;
  const HMENU menu = LoadMenu(GetResourceModule(), menuId);
  if (!menu) return;
  ClientToScreen(&point);
  TrackPopupMenu(GetSubMenu(menu, 0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0, frame->m_hWnd, nullptr);
  DestroyMenu(menu);
}

IMPLEMENT_DYNAMIC(CAppMainFrame, CMDIFrameWndEx)

BEGIN_MESSAGE_MAP(CAppMainFrame, CMDIFrameWndEx)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(PWM_QUERY_CLOSE_CHILDREN, OnQueryCloseChildren)
  ON_MESSAGE(PWM_ACTIVATE_INSTANCE, OnActivateInstance)
  ON_MESSAGE(WM_QUERYENDSESSION, OnQueryEndSession)
  ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
  ON_MESSAGE(WM_MEASUREITEM, OnMeasureItemMessage)
  ON_MESSAGE(WM_DRAWITEM, OnDrawItemMessage)
  ON_MESSAGE(WM_MENUCHAR, OnMenuCharMessage)
  ON_COMMAND(ID_CALCULATOR, OnCalculator)
  ON_COMMAND(ID_APP_CLOSE, OnAppClose)
  ON_COMMAND(ID_CLOSE_WINDOW, OnCloseWindow)
  ON_COMMAND(ID_CLOSE_ALL_WINDOWS, OnCloseAllWindows)
  ON_COMMAND(ID_HELP_MANUAL, OnManual)
  ON_COMMAND(ID_NEXT_WINDOW, OnNextWindow)
  ON_COMMAND(ID_NEXT_PANE, OnNextWindow)
  ON_COMMAND(ID_PREV_WINDOW, OnPrevWindow)
  ON_COMMAND(ID_PREV_PANE, OnPrevWindow)
  ON_MESSAGE(WM_OPEN_FOLDER_LATER, OnShowFolder)
  ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChangeMessage)
  ON_MESSAGE(WM_ENTERIDLE, OnEnterIdleMessage)
  ON_MESSAGE(WM_LBUTTONDOWN, OnButtonDownMessage)
  ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcButtonDownMessage)
  ON_COMMAND(ID_VERSION_NEWS, OnVersionNews)
  ON_COMMAND(ID_HOME_PAGE, OnHomePage)
  ON_COMMAND(ID_WEB_SUPPORT, OnWebSupport)
  ON_COMMAND(ID_UPDATE_FROM_CD, OnUpdateFromCd)
  ON_COMMAND(ID_UPDATE_INTERNET, OnUpdateInternet)
  ON_COMMAND(ID_WEB_RESERVED, OnWebReserved)
  ON_UPDATE_COMMAND_UI(ID_CALCULATOR, OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(ID_VERSION_NEWS, OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(ID_HOME_PAGE, OnUpdateNeedsBrowser)
  ON_UPDATE_COMMAND_UI(ID_WEB_SUPPORT, OnUpdateNeedsBrowser)
  ON_UPDATE_COMMAND_UI(ID_UPDATE_FROM_CD, OnUpdateNeedsBrowser)
  ON_UPDATE_COMMAND_UI(ID_UPDATE_INTERNET, OnUpdateNeedsBrowser)
  ON_UPDATE_COMMAND_UI(ID_WEB_RESERVED, OnUpdateNeedsBrowser)
  ON_UPDATE_COMMAND_UI(ID_CLOSE_WINDOW, OnUpdateChildActive)
  ON_UPDATE_COMMAND_UI(ID_NEXT_PANE, OnUpdateChildActive)
  ON_UPDATE_COMMAND_UI(ID_PREV_PANE, OnUpdateChildActive)
END_MESSAGE_MAP()

CAppMainFrame::CAppMainFrame(const UINT* toolbarButtons, int buttonCount)
    : m_pToolbarButtons(toolbarButtons), m_nToolbarButtons(buttonCount), m_pNavigateBar(std::make_unique<CNavigateBar>()) {}

CAppMainFrame::~CAppMainFrame() {
  if (g_mainFrame == this) g_mainFrame = nullptr;
}

BOOL CAppMainFrame::RouteViewCommand(UINT, int, void*) { return FALSE; }
CString CAppMainFrame::GetMenuItemText(UINT, const CString& text) { return text; }
void CAppMainFrame::ShowContextMenu(int, CWnd*) {}

BOOL CAppMainFrame::UseOfficeXPMenus() {
  CWinApp* app = AfxGetApp();
  auto* support = dynamic_cast<CAppSupport*>(app);
  return app && support && app->GetProfileInt(support->GetProfileSection(), "OFFICEXPMENUSTYLE", 0) != 0;
}

BOOL CAppMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CMDIFrameWndEx::PreCreateWindow(cs)) return FALSE;
  CApp* app = GetShellApp();
  if (app) m_bBitmapMenus = app->GetProfileInt(app->GetProfileSection(), "NOBITMAPMENUES", 0) == 0;
  CPBmpMenu::SetOfficeXPStyle(UseOfficeXPMenus() != FALSE);
  return TRUE;
}

int CAppMainFrame::OnCreate(CREATESTRUCT* cs) {
  g_mainFrame = this;
  if (CMDIFrameWndEx::OnCreate(cs) == -1) return -1;
  if (!CreateNavigateBar()) {
    WriteDebugLog("Failed to create NavigateBar\n");
    return -1;
  }
  if (m_nToolbarButtons <= 0) return 0;
  if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP) ||
      !m_wndToolBar.LoadBitmap(kToolbarBitmapId) || !m_wndToolBar.SetButtons(m_pToolbarButtons, m_nToolbarButtons))
    return -1;
  m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
  m_wndToolBar.SetSizes(SIZE{26, 25}, SIZE{19, 19});
  m_wndToolBar.SetHeight(29);
  RecalcLayout();
  return 0;
}

void CAppMainFrame::WritePosition() {
  CApp* app = GetShellApp();
  if (!app) return;
  const CString section = app->GetProfileSection();
  CString text;
  // A window closed on the taskbar is stored as it would come back: maximised when it went there maximised.
  const bool maximised = IsZoomed(m_hWnd) || (IsIconic(m_hWnd) && (GetStyle() & WS_MAXIMIZE));
  if (maximised) {
    text = app->GetProfileString(section, "LastAppWindowPos", "");
    if (text.Left(3).CompareNoCase("Max") != 0) text = "Max " + text;
  } else {
    RECT rect{};
    GetWindowRect(&rect);
    if (rect.right - rect.left > kMinimumWidth && rect.bottom - rect.top > kMinimumHeight)
      text.Format("%d,%d,%d,%d", int(rect.left), int(rect.top), int(rect.right), int(rect.bottom));
  }
  app->WriteProfileString(section, "LastAppWindowPos", text);
  app->restoreLastPosition = 1;
}

bool CAppMainFrame::CreateNavigateBar() {
  if (!m_pNavigateBar->Create(this, "Navigering")) return false;
  SIZE horz{-1, -1}, vert{-1, -1}, floating{-1, -1};
  GetNavigatorWidth(horz, vert, floating);
  const auto take = [](SIZE& size, const SIZE& given) {
    if (given.cx != -1) size.cx = given.cx;
    if (given.cy != -1) size.cy = given.cy;
  };
  take(m_pNavigateBar->sizeHorz, horz);
  take(m_pNavigateBar->sizeVert, vert);
  take(m_pNavigateBar->sizeFloat, floating);
  if (CApp* app = GetShellApp(); app && !app->GetProfileSection().IsEmpty())
    m_pNavigateBar->LoadState(app->GetProfileSection());
  return true;
}

void CAppMainFrame::SetNavigateBarState(bool pinned) {
  if (pinned)
    m_pNavigateBar->SetStateFlags(kNavPinned);
  else
    m_pNavigateBar->ClearStateFlags(kNavPinned);
  m_pNavigateBar->UpdateVisibility();
}

void CAppMainFrame::GetNavigatorWidth(SIZE& horz, SIZE& vert, SIZE& floating) {
  horz = vert = floating = SIZE{-1, -1};
}

void CAppMainFrame::OnDestroy() {
  if (CApp* app = GetShellApp(); app && !app->GetProfileSection().IsEmpty() && !app->m_pszProfileName.IsEmpty())
    m_pNavigateBar->SaveState(app->GetProfileSection());
  WritePosition();
  CMDIFrameWndEx::OnDestroy();
  if (g_mainFrame == this) g_mainFrame = nullptr;
}

int CAppMainFrame::ChildWindowCount() const {
  int count = 0;
  for (HWND child = ::GetWindow(m_hWndMDIClient, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) ++count;
  return count;
}

BOOL CAppMainFrame::CloseChildFrames(CView* keep) {
  if (g_closingChildren) return FALSE;
  const CFlagScope busy(g_busy);
  const CFlagScope closing(g_closingChildren);
  HWND previous = nullptr;
  while (const HWND child = FirstToClose(m_hWndMDIClient, keep)) {
    if (child == previous) return FALSE;  // it refused
    previous = child;
    ::SendMessage(child, WM_CLOSE, 0, 0);
  }
  return TRUE;
}

BOOL CAppMainFrame::CloseAllChildren() {
  const CFlagScope busy(g_busy);
  while (CMDIChildWnd* child = MDIGetActive()) {
    const HWND hwnd = child->m_hWnd;
    child->SendMessage(WM_CLOSE, 0, 0);
    if (IsWindow(hwnd)) return FALSE;
  }
  return TRUE;
}

LRESULT CAppMainFrame::OnQueryCloseChildren(WPARAM, LPARAM) {
  CMDIChildWnd* active = MDIGetActive();
  if (active && !active->SendMessage(PWM_QUERY_CLOSE_FRAME, 0, 0)) return 0;
  for (HWND child = ::GetWindow(m_hWndMDIClient, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if ((!active || child != active->m_hWnd) && !::SendMessage(child, PWM_QUERY_CLOSE_FRAME, 0, 0)) return 0;
  return 1;
}

LRESULT CAppMainFrame::OnActivateInstance(WPARAM, LPARAM) {
  // The window that was active in front of the frame (a dialog it owns) comes back to the front with it.
  const HWND active = ::GetActiveWindow();
  const bool ownedPopup = active && active != m_hWnd && ::GetParent(active) == m_hWnd;
  if (::IsIconic(m_hWnd)) ShowWindow(SW_RESTORE);
  SetForegroundWindow(m_hWnd);
  if (ownedPopup) SetForegroundWindow(active);
  return 0;
}

LRESULT CAppMainFrame::OnQueryEndSession(WPARAM, LPARAM) { return OnQueryCloseChildren(0, 0); }

LRESULT CAppMainFrame::OnExitMenuLoop(WPARAM, LPARAM) {
  RestoreMenus();
  return Default();
}

LRESULT CAppMainFrame::OnMeasureItemMessage(WPARAM wParam, LPARAM lParam) {
  auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
  if (measure && measure->CtlType == ODT_MENU) {
    CPBmpMenu::MeasureItem(measure);
    return TRUE;
  }
  return DefWindowProc(WM_MEASUREITEM, wParam, lParam);
}

LRESULT CAppMainFrame::OnDrawItemMessage(WPARAM wParam, LPARAM lParam) {
  auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
  if (draw && draw->CtlType == ODT_MENU) {
    CPBmpMenu::DrawItem(draw);
    return TRUE;
  }
  return DefWindowProc(WM_DRAWITEM, wParam, lParam);
}

LRESULT CAppMainFrame::OnMenuCharMessage(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(DWORD(wParam)) & MF_POPUP) return CPBmpMenu(reinterpret_cast<HMENU>(lParam)).OnMenuChar(LOWORD(DWORD(wParam)));
  return Default();
}

void CAppMainFrame::OnCalculator() { OpenCalculator(); }
void CAppMainFrame::OnAppClose() { SendMessage(WM_CLOSE, 0, 0); }

void CAppMainFrame::OnCloseWindow() {
  if (!CanCloseFrame()) return;
  if (CMDIChildWnd* child = MDIGetActive()) child->SendMessage(WM_CLOSE, 0, 0);
}

void CAppMainFrame::OnCloseAllWindows() { CloseAllChildren(); }
void CAppMainFrame::OnNextWindow() { MDINext(); }

void CAppMainFrame::OnPrevWindow() {
  if (CMDIChildWnd* child = MDIGetActive()) child->SendMessage(WM_SYSCOMMAND, SC_PREVWINDOW, 0);
}

void CAppMainFrame::OnManual() {
  if (CWinApp* app = AfxGetApp()) app->WinHelp(0, HELP_CONTENTS);
}

void CAppMainFrame::OnUpdateAlways(CCmdUI* ui) { ui->Enable(TRUE); }

void CAppMainFrame::OnUpdateChildActive(CCmdUI* ui) {
  ui->SetCheck(0);
  ui->Enable(MDIGetActive() != nullptr);
}
