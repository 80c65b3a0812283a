#include "platform/appfw/wnd.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/appfw/dataexchange.h"
#include "platform/appfw/winapp.h"
#include "platform/ui/dialog.h"
#include "platform/ui/hook.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {

struct HandleMaps {
  std::unordered_map<HWND, CWnd*> permanent;
  std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
  CWnd* creating = nullptr;
  HHOOK creationHook = nullptr;
  std::vector<MSG> current;  // the messages being handled, innermost last
};

HandleMaps& WndMaps() {
  static HandleMaps maps;
  return maps;
}

LRESULT CALLBACK_CreationHook(int code, WPARAM wParam, LPARAM lParam) {
  HandleMaps& maps = WndMaps();
  if (code == HCBT_CREATEWND && maps.creating) {
    CWnd* wnd = maps.creating;
    maps.creating = nullptr;
    const HWND hwnd = reinterpret_cast<HWND>(wParam);
    wnd->Attach(hwnd);
    wnd->SubclassWindow(nullptr);
  }
  return CallNextHookEx(maps.creationHook, code, wParam, lParam);
}

// The application's pre-translation (or, without an application, the window walk) becomes the message filter
// of every loop of the thread.
bool PreTranslateThreadMessage(MSG* msg) {
  if (CWinApp* app = AfxGetApp()) return app->PreTranslateMessage(msg);
  return CWnd::WalkPreTranslateTree(msg);
}

const bool kFilterInstalled = (SetMessageFilter(&PreTranslateThreadMessage), true);

}  // namespace

CWndCreationHook::CWndCreationHook(CWnd* wnd) {
  WndMaps().creating = wnd;
  if (!WndMaps().creationHook) WndMaps().creationHook = SetWindowsHookEx(WH_CBT, &CALLBACK_CreationHook, nullptr, 0);
}

CWndCreationHook::~CWndCreationHook() {
  WndMaps().creating = nullptr;
  if (WndMaps().creationHook) UnhookWindowsHookEx(WndMaps().creationHook);
  WndMaps().creationHook = nullptr;
}

BOOL CWnd::WalkPreTranslateTree(MSG* msg) {
  for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
    if (CWnd* wnd = CWnd::FromHandlePermanent(hwnd); wnd && wnd->PreTranslateMessage(msg)) return TRUE;
    if (!(GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD)) break;
  }
  return FALSE;
}

LRESULT FrameworkWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
  if (!wnd) return DefWindowProc(hwnd, message, wParam, lParam);
  WndMaps().current.push_back(MSG{hwnd, message, wParam, lParam, 0, POINT{}});
  const LRESULT result = wnd->WindowProc(message, wParam, lParam);
  WndMaps().current.pop_back();
  // The object is let go at the end of the window even when a derived handler skipped the base's.
  if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hwnd) == wnd) wnd->EndOfWindow();
  return result;
}

// An object that dies before its window gives the window back its own procedure and then destroys it, so that no
// message reaches the half-destroyed object.
CWnd::~CWnd() {
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) ::DestroyWindow(UnsubclassWindow());
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  auto it = WndMaps().permanent.find(hwnd);
  return it == WndMaps().permanent.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  if (CWnd* wnd = FromHandlePermanent(hwnd)) return wnd;
  auto& temporary = WndMaps().temporary;
  auto it = temporary.find(hwnd);
  if (it != temporary.end() && IsWindow(hwnd)) return it->second.get();
  auto wrapper = std::make_unique<CWnd>();
  wrapper->m_hWnd = hwnd;
  CWnd* raw = wrapper.get();
  temporary[hwnd] = std::move(wrapper);
  return raw;
}

void CWnd::DeleteTempMap() {
  for (auto& [hwnd, wnd] : WndMaps().temporary) wnd->m_hWnd = nullptr;
  WndMaps().temporary.clear();
}

BOOL CWnd::Attach(HWND hwnd) {
  if (!hwnd || m_hWnd || FromHandlePermanent(hwnd)) return FALSE;
  m_hWnd = hwnd;
  WndMaps().permanent[hwnd] = this;
  if (auto it = WndMaps().temporary.find(hwnd); it != WndMaps().temporary.end()) {
    it->second->m_hWnd = nullptr;
    WndMaps().temporary.erase(it);
  }
  return TRUE;
}

HWND CWnd::Detach() {
  const HWND hwnd = m_hWnd;
  if (hwnd) WndMaps().permanent.erase(hwnd);
  m_hWnd = nullptr;
  return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  if (hwnd && !Attach(hwnd)) return FALSE;
  PreSubclassWindow();
  const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtr(m_hWnd, GWLP_WNDPROC));
  if (previous != &FrameworkWndProc) {
    m_pfnSuper = previous;
    SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, LONG_PTR(reinterpret_cast<intptr_t>(&FrameworkWndProc)));
  }
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  const HWND control = parent ? ::GetDlgItem(parent->m_hWnd, int(id)) : nullptr;
  return control ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  if (m_pfnSuper) SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, LONG_PTR(reinterpret_cast<intptr_t>(m_pfnSuper)));
  m_pfnSuper = nullptr;
  return Detach();
}

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, void* context) {
  return CreateEx(0, className, windowName, style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(uintptr_t(id)), context);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, void* param) {
  CREATESTRUCT cs;
  cs.dwExStyle = exStyle;
  cs.lpszClass = className;
  cs.lpszName = windowName;
  cs.style = LONG(style);
  cs.x = x, cs.y = y, cs.cx = width, cs.cy = height;
  cs.hwndParent = parent;
  cs.hMenu = menuOrId;
  cs.lpCreateParams = param;
  if (!PreCreateWindow(cs)) return FALSE;
  CWndCreationHook hook(this);
  const HWND hwnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, DWORD(cs.style), cs.x, cs.y, cs.cx,
                                     cs.cy, cs.hwndParent, cs.hMenu, nullptr, cs.lpCreateParams);
  return hwnd != nullptr && hwnd == m_hWnd;
}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    *result = 0;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    LRESULT notifyResult = 0;
    if (!OnNotify(wParam, lParam, &notifyResult)) return FALSE;
    *result = notifyResult;
    return TRUE;
  }
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message);
  if (!entry) return FALSE;
  MessageCall call;
  call.target = this;
  call.message = message;
  call.wParam = wParam;
  call.lParam = lParam;
  entry->handler(call);
  *result = call.result;
  return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(DWORD(wParam));
  // An accelerator's command (notification 1 without a control) is a command as a menu's is.
  const int code = !lParam && HIWORD(DWORD(wParam)) == 1 ? CN_COMMAND : HIWORD(DWORD(wParam));
  // A menu or accelerator command whose update handler disables it is not run.
  if (!lParam && code == 0) {
    CCmdUI state;
    state.m_nID = id;
    OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state);
    if (state.m_bEnableChanged && !state.m_bEnabled) return TRUE;
  }
  return OnCmdMsg(id, code, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header) return FALSE;
  const AFX_MSGMAP_ENTRY* entry = nullptr;
  for (const AFX_MSGMAP* map = GetMessageMap(); map && !entry; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->kind != MapEntryKind::End; ++e)
      if (e->kind == MapEntryKind::Notify && e->code == header->code && header->idFrom >= e->id &&
          header->idFrom <= e->lastId) {
        entry = e;
        break;
      }
  if (!entry) return FALSE;
  MessageCall call;
  call.target = this;
  call.message = WM_NOTIFY;
  call.lParam = lParam;
  call.extra = result;
  entry->handler(call);
  return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }
void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}

void CWnd::EndOfWindow() {
  const HWND hwnd = m_hWnd;
  if (m_pfnSuper && IsWindow(hwnd))
    SetWindowLongPtr(hwnd, GWLP_WNDPROC, LONG_PTR(reinterpret_cast<intptr_t>(m_pfnSuper)));
  Detach();
  PostNcDestroy();
}

LRESULT CWnd::Default() {
  const auto& current = WndMaps().current;
  if (current.empty()) return 0;
  const MSG& msg = current.back();
  return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

const MSG* CWnd::GetCurrentMessage() { return WndMaps().current.empty() ? nullptr : &WndMaps().current.back(); }

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return !dx.m_bFailed;
}

void CWnd::UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler) {
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const int id = ::GetDlgCtrlID(child);
    if (id == 0 || id == -1 || id == 0xFFFF) continue;
    CDialogControlCmdUI state;
    state.m_nID = UINT(id);
    state.m_pOther = FromHandle(child);
    const bool isButton = (::SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) != 0;
    state.DoUpdate(target, disableIfNoHandler && isButton);
  }
}

void CDialogControlCmdUI::Enable(BOOL on) {
  CCmdUI::Enable(on);
  if (m_pOther) ::EnableWindow(m_pOther->m_hWnd, on);
}

void CDialogControlCmdUI::SetCheck(int check) {
  CCmdUI::SetCheck(check);
  if (m_pOther && (::SendMessage(m_pOther->m_hWnd, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
    ::SendMessage(m_pOther->m_hWnd, BM_SETCHECK, WPARAM(check), 0);
}

void CDialogControlCmdUI::SetText(const char* text) {
  CCmdUI::SetText(text);
  if (m_pOther) ::SetWindowText(m_pOther->m_hWnd, text);
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER)); }
CWnd* CWnd::GetTopLevelParent() const { return FromHandle(GetAncestor(m_hWnd, GA_ROOT)); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
void CWnd::GetDlgItem(int id, HWND* out) const { *out = ::GetDlgItem(m_hWnd, id); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
CWnd* CWnd::GetWindow(UINT relation) const { return FromHandle(::GetWindow(m_hWnd, relation)); }
CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const {
  return FromHandle(::GetNextDlgTabItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}
BOOL CWnd::IsChild(const CWnd* wnd) const { return wnd && ::IsChild(m_hWnd, wnd->m_hWnd); }
DWORD CWnd::GetStyle() const { return DWORD(GetWindowLongPtr(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return DWORD(GetWindowLongPtr(m_hWnd, GWL_EXSTYLE)); }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
  const DWORD style = GetStyle();
  const DWORD changed = (style & ~remove) | add;
  if (changed == style) return FALSE;
  SetWindowLongPtr(m_hWnd, GWL_STYLE, LONG_PTR(changed));
  if (flags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
  const DWORD style = GetExStyle();
  const DWORD changed = (style & ~remove) | add;
  if (changed == style) return FALSE;
  SetWindowLongPtr(m_hWnd, GWL_EXSTYLE, LONG_PTR(changed));
  if (flags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}

void CWnd::SetWindowText(const char* text) { ::SetWindowText(m_hWnd, text); }

void CWnd::GetWindowText(CString& text) const {
  const int length = ::GetWindowTextLength(m_hWnd);
  ::GetWindowText(m_hWnd, text.GetBufferSetLength(length), length + 1);
  text.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
void CWnd::SetDlgItemText(int id, const char* text) { ::SetDlgItemText(m_hWnd, id, text); }

int CWnd::GetDlgItemText(int id, CString& text) const {
  text.Empty();
  const HWND control = ::GetDlgItem(m_hWnd, id);
  if (!control) return 0;
  FromHandle(control)->GetWindowText(text);
  return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) { ::SetDlgItemInt(m_hWnd, id, value, isSigned); }
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
  return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
}
void CWnd::CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
UINT CWnd::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) { ::CheckRadioButton(m_hWnd, firstId, lastId, checkId); }
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) { ::MoveWindow(m_hWnd, x, y, width, height, repaint); }
void CWnd::MoveWindow(const RECT& rect, BOOL repaint) {
  ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags) {
  return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, width, height, flags);
}
void CWnd::GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::ClientToScreen(POINT* point) const { ::ClientToScreen(m_hWnd, point); }
void CWnd::ScreenToClient(POINT* point) const { ::ScreenToClient(m_hWnd, point); }

void CWnd::ClientToScreen(RECT* rect) const {
  ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(rect), 2);
}

void CWnd::ScreenToClient(RECT* rect) const {
  ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  HWND center = alternateOwner ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
  const bool child = (GetStyle() & WS_CHILD) != 0;
  if (child && center) {
    ::GetClientRect(center, &area);
  } else if (center && ::IsWindowVisible(center)) {
    ::GetWindowRect(center, &area);
  }
  RECT rect;
  ::GetWindowRect(m_hWnd, &rect);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  int left = (area.left + area.right - width) / 2, top = (area.top + area.bottom - height) / 2;
  if (!child) {
    left = std::max(0, std::min(left, GetSystemMetrics(SM_CXSCREEN) - width));
    top = std::max(0, std::min(top, GetSystemMetrics(SM_CYSCREEN) - height));
  }
  ::SetWindowPos(m_hWnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(const RECT* rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::ValidateRect(const RECT* rect) { ::ValidateRect(m_hWnd, rect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}
LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendDlgItemMessage(m_hWnd, id, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) {
  std::vector<HWND> children;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  for (HWND child : children) {
    ::SendMessage(child, message, wParam, lParam);
    if (deep && IsWindow(child)) FromHandle(child)->SendMessageToDescendants(message, wParam, lParam, TRUE);
  }
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapse, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
void CWnd::SetFont(HFONT font, BOOL redraw) {
  ::SendMessage(m_hWnd, WM_SETFONT, WPARAM(reinterpret_cast<uintptr_t>(font)), redraw);
}
HFONT CWnd::GetFont() const { return reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)); }
HMENU CWnd::GetMenu() const { return ::GetMenu(m_hWnd); }

int CWnd::OnCreate(CREATESTRUCT*) { return int(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
UINT CWnd::OnGetDlgCode() { return UINT(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnDrawItem(int, DRAWITEMSTRUCT*) { Default(); }
void CWnd::OnMeasureItem(int, MEASUREITEMSTRUCT*) { Default(); }

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()
