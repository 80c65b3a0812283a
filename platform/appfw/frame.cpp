#include "platform/appfw/frame.h"

#include <algorithm>
#include <vector>

#include "platform/appfw/document.h"
#include "platform/appfw/frameaccelerator.h"
#include "platform/appfw/statusbar.h"
#include "platform/appfw/view.h"
#include "platform/appfw/winapp.h"
#include "platform/appfw/wndclass.h"
#include "platform/base/resources.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"

namespace {

constexpr const char* kFrameClass = "AfxFrameOrView";
constexpr UINT kFirstBarId = 0xE800, kLastBarId = 0xE8FF;

// Keys a text field keeps from the accelerators of the frames around it: Ctrl+A selects its text, Tab or Shift+Tab
// where the field moves the focus on itself (it asks for Tab), and Ctrl+Home or Ctrl+End take the caret to a
// text's start or end where the field has lines (it asks for every key).
bool IsKeyKeptByTextField(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || !msg.hwnd) return false;
  const LRESULT code = SendMessage(msg.hwnd, WM_GETDLGCODE, msg.wParam, LPARAM(&msg));
  if (!(code & DLGC_HASSETSEL)) return false;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
  if (msg.wParam == 'A') return ctrl && !alt && GetKeyState(VK_SHIFT) >= 0;
  if (msg.wParam == VK_TAB) return !ctrl && !alt && (code & DLGC_WANTTAB);
  if (msg.wParam == VK_HOME || msg.wParam == VK_END) return ctrl && !alt && (code & DLGC_WANTALLKEYS);
  return false;
}

}  // namespace

bool TranslateFrameAccelerator(HWND frame, HACCEL table, MSG* msg) {
  const bool key = msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST;
  return key && table && frame && !IsKeyKeptByTextField(*msg) && TranslateAccelerator(frame, table, msg);
}

namespace {

bool IsBarId(int id) { return id >= int(kFirstBarId) && id <= int(kLastBarId); }
// The bar's own visibility: the frame itself may not be shown yet while it is laid out.
bool IsShownBar(HWND child) { return (GetWindowLongPtr(child, GWL_STYLE) & WS_VISIBLE) != 0; }

CString ResourceText(UINT id) {
  const char* text = FindStringResource(GetResourceModule(), id);
  return text ? CString(text) : CString();
}

CString FirstLine(const CString& text) {
  const int newline = text.Find('\n');
  return newline >= 0 ? text.Left(newline) : text;
}

int HeightOf(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return rect.bottom - rect.top;
}

}  // namespace

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopupMessage)
  ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
  ON_MESSAGE(WM_MENUSELECT, OnMenuSelectMessage)
END_MESSAGE_MAP()

CFrameWnd::~CFrameWnd() {
  if (m_hMenuDefault && IsMenu(m_hMenuDefault)) DestroyMenu(m_hMenuDefault);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) {
    EnsureWindowClass(kFrameClass);
    cs.lpszClass = kFrameClass;
  }
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
  m_nIDHelp = resourceId;
  m_strTitle = FirstLine(ResourceText(resourceId));
  m_hMenuDefault = LoadMenu(GetResourceModule(), int(resourceId));
  m_hAccelTable = LoadAccelerators(GetResourceModule(), int(resourceId));
  m_pCreatingContext = context;
  const BOOL created = CreateEx(0, nullptr, m_strTitle, style & ~FWS_ADDTOTITLE, 0, 0, 640, 480,
                                parent ? parent->m_hWnd : nullptr, m_hMenuDefault, context);
  m_pCreatingContext = nullptr;
  return created;
}

int CFrameWnd::OnCreate(CREATESTRUCT* cs) {
  if (Default() == -1) return -1;
  if (!OnCreateClient(cs, m_pCreatingContext)) return -1;
  RecalcLayout();
  return 0;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* context) {
  if (!context || !context->m_pNewViewClass) return TRUE;
  return CreateView(context) != nullptr;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
  CObject* object = context && context->m_pNewViewClass ? context->m_pNewViewClass->CreateObject() : nullptr;
  auto* wnd = dynamic_cast<CWnd*>(object);
  if (!wnd) {
    delete object;
    return nullptr;
  }
  if (auto* view = dynamic_cast<CView*>(wnd)) view->m_bAutoDelete = TRUE;
  EnsureWindowClass(kFrameClass);
  const RECT none{0, 0, 0, 0};
  if (!wnd->Create(kFrameClass, "", WS_CHILD | WS_VISIBLE, none, this, id, context)) {
    // A view that failed has been deleted with its window when it deletes itself.
    if (auto* view = dynamic_cast<CView*>(wnd); !view) delete wnd;
    return nullptr;
  }
  return wnd;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
  CView* old = m_pViewActive;
  if (old == view) return;
  m_pViewActive = view;
  if (!notify) return;
  if (old) old->OnActivateView(FALSE, view, old);
  if (view) view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument() { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible) {
  auto* view = dynamic_cast<CView*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, int(AFX_IDW_PANE_FIRST))));
  if (view && !m_pViewActive) SetActiveView(view, FALSE);
  if (doc) {
    const std::vector<CView*> views = doc->GetViews();
    for (CView* each : views)
      if (each->GetParentFrame() == this) each->OnInitialUpdate();
  }
  OnUpdateFrameTitle(TRUE);
  RecalcLayout();
  if (makeVisible) ShowWindow(SW_SHOW);
  if (view) view->OnActivateView(TRUE, view, nullptr);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL) {
  CString title = m_strTitle;
  if (CDocument* doc = GetActiveDocument(); doc && !doc->GetTitle().IsEmpty()) title += " - " + doc->GetTitle();
  SetWindowText(title);
}

HWND CFrameWnd::GetLayoutClient() const { return ::GetDlgItem(m_hWnd, int(AFX_IDW_PANE_FIRST)); }

void CFrameWnd::RecalcLayout(BOOL) {
  if (!m_hWnd) return;
  RECT area{};
  GetClientRect(&area);
  std::vector<HWND> sideBars;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const int id = ::GetDlgCtrlID(child);
    if (!IsBarId(id) || !IsShownBar(child)) continue;
    if (GetWindowLongPtr(child, GWL_STYLE) & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) {
      sideBars.push_back(child);
      continue;
    }
    const int height = HeightOf(child);
    if (UINT(id) == AFX_IDW_STATUS_BAR) {
      ::MoveWindow(child, area.left, area.bottom - height, area.right - area.left, height, TRUE);
      area.bottom -= height;
    } else {
      ::MoveWindow(child, area.left, area.top, area.right - area.left, height, TRUE);
      area.top += height;
    }
  }
  for (const HWND bar : sideBars) {
    RECT rect{};
    ::GetWindowRect(bar, &rect);
    const int width = std::min(int(rect.right - rect.left), int(area.right - area.left));
    const bool left = (GetWindowLongPtr(bar, GWL_STYLE) & CBRS_ALIGN_LEFT) != 0;
    ::MoveWindow(bar, left ? area.left : area.right - width, area.top, width, area.bottom - area.top, TRUE);
    (left ? area.left : area.right) += left ? width : -width;
  }
  if (const HWND client = GetLayoutClient())
    ::MoveWindow(client, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

void CFrameWnd::ShowControlBar(CWnd* bar, BOOL show, BOOL) {
  if (!bar || !bar->m_hWnd) return;
  bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
  RecalcLayout();
}

void CFrameWnd::OnSize(UINT, int, int) {
  Default();
  RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd*) {
  if (m_pViewActive && m_pViewActive->m_hWnd) m_pViewActive->SetFocus();
  else Default();  // a frame of child windows passes it on to the active one
}

void CFrameWnd::OnClose() {
  CDocument* doc = GetActiveDocument();
  if (doc && !doc->CanCloseFrame(this)) return;
  DestroyWindow();
}

void CFrameWnd::OnDestroy() {
  if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
  Default();
}

void CFrameWnd::GetMessageString(UINT id, CString& message) const { message = FirstLine(ResourceText(id)); }

CWnd* CFrameWnd::GetMessageBar() const { return GetDlgItem(int(AFX_IDW_STATUS_BAR)); }

void CFrameWnd::SetMessageText(const char* text) {
  if (auto* bar = dynamic_cast<CStatusBar*>(GetMessageBar())) bar->SetPaneText(0, text);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
  CString text;
  if (wParam)
    GetMessageString(UINT(wParam), text);
  else if (lParam)
    text = reinterpret_cast<const char*>(lParam);
  SetMessageText(text);
  return 0;
}

LRESULT CFrameWnd::OnMenuSelectMessage(WPARAM wParam, LPARAM) {
  const UINT id = LOWORD(DWORD(wParam));
  SendMessage(WM_SETMESSAGESTRING, id ? id : AFX_IDS_IDLEMESSAGE, 0);
  return 0;
}

LRESULT CFrameWnd::OnInitMenuPopupMessage(WPARAM wParam, LPARAM lParam) {
  OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam)));
  return 0;
}

void CFrameWnd::OnInitMenuPopup(HMENU popup, UINT, BOOL sysMenu) {
  if (!sysMenu) UpdateMenuItems(popup);
}

// A row that followed its first item alone would hide every other item behind one that the state of the closing
// greys.
void CFrameWnd::EnableSubmenuRow(HMENU menu, UINT position) {
  const HMENU sub = GetSubMenu(menu, int(position));
  if (!sub) return;
  bool anyItem = false;
  for (int i = 0; i < GetMenuItemCount(sub); ++i) {
    if (GetMenuItemID(sub, i) == 0) continue;
    anyItem = true;
    if (!(GetMenuState(sub, UINT(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)))
      return void(EnableMenuItem(menu, position, MF_BYPOSITION | MF_ENABLED));
  }
  if (anyItem) EnableMenuItem(menu, position, MF_BYPOSITION | MF_GRAYED);
}

void CFrameWnd::UpdateMenuItems(HMENU popup) {
  for (int i = 0; i < GetMenuItemCount(popup); ++i) {
    const UINT id = GetMenuItemID(popup, i);
    if (id == 0) continue;
    if (id == UINT(-1)) {
      if (const HMENU sub = GetSubMenu(popup, i)) UpdateMenuItems(sub);
      EnableSubmenuRow(popup, UINT(i));
      continue;
    }
    CMenuCmdUI state;
    state.m_nID = id;
    state.m_nIndex = UINT(i);
    state.m_hMenu = popup;
    state.DoUpdate(this, m_bAutoMenuEnable && id < 0xF000);
  }
}

void CFrameWnd::UpdateControlBars() {
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (IsBarId(::GetDlgCtrlID(child)) && ::IsWindowVisible(child)) ::SendMessage(child, WM_IDLEUPDATECMDUI, TRUE, 0);
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra) {
  if (m_pViewActive && m_pViewActive->OnCmdMsg(id, code, extra)) return TRUE;
  if (CWnd::OnCmdMsg(id, code, extra)) return TRUE;
  // Child frames leave the application to the frame that holds them.
  CWinApp* app = (GetStyle() & WS_CHILD) ? nullptr : AfxGetApp();
  return app && app->OnCmdMsg(id, code, extra);
}

BOOL CFrameWnd::HasCommandHandler(UINT id) {
  if (m_pViewActive && m_pViewActive->HasCommandHandler(id)) return TRUE;
  if (CWnd::HasCommandHandler(id)) return TRUE;
  CWinApp* app = (GetStyle() & WS_CHILD) ? nullptr : AfxGetApp();
  return app && app->HasCommandHandler(id);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
  if (TranslateFrameAccelerator(m_hWnd, m_hAccelTable, msg)) return TRUE;
  return CWnd::PreTranslateMessage(msg);
}

CFrameWnd* GetParentFrameOf(const CWnd* wnd) {
  if (!wnd || !wnd->m_hWnd) return nullptr;
  for (HWND hwnd = ::GetParent(wnd->m_hWnd); hwnd; hwnd = ::GetParent(hwnd)) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hwnd))) return frame;
    if (!(GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD)) break;
  }
  return nullptr;
}

void CMenuCmdUI::Enable(BOOL on) {
  CCmdUI::Enable(on);
  EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
}

void CMenuCmdUI::SetCheck(int check) {
  CCmdUI::SetCheck(check);
  CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
}

void CMenuCmdUI::SetText(const char* text) {
  CCmdUI::SetText(text);
  MENUITEMINFOA info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = const_cast<char*>(text ? text : "");
  SetMenuItemInfo(m_hMenu, m_nIndex, TRUE, &info);
}
