#include "framework/lists/ptitletip.h"

#include <cmath>
#include <cstdlib>

#include "platform/appfw/dc.h"
#include "platform/appfw/windowdcs.h"
#include "platform/base/clock.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/cursor.h"
#include "platform/ui/hook.h"
#include "platform/ui/input.h"

namespace {

constexpr UINT kClassSaveBits = 0x0800;
constexpr UINT kWmNcMButtonDown = 0x00A7;

struct TipState {
  CPTitleTip* current = nullptr;
  HWND focusAtShow = nullptr;
  HHOOK hook = nullptr;
};

TipState& State() {
  static TipState state;
  return state;
}

// While a tip is shown, every retrieved message passes its pre-translation first; an eaten message becomes
// WM_NULL.
LRESULT TipMessageHook(int code, WPARAM wParam, LPARAM lParam) {
  MSG* msg = reinterpret_cast<MSG*>(lParam);
  if (code == HC_ACTION && msg && State().current && State().current->PreTranslateMessage(msg))
    msg->message = WM_NULL;
  return CallNextHookEx(State().hook, code, wParam, lParam);
}

void SetCurrent(CPTitleTip* tip) {
  State().current = tip;
  if (tip && !State().hook) State().hook = SetWindowsHookEx(WH_GETMESSAGE, TipMessageHook, nullptr, 0);
  if (!tip && State().hook) {
    UnhookWindowsHookEx(State().hook);
    State().hook = nullptr;
  }
}

bool RegisterTipClass() {
  WNDCLASS existing;
  if (GetClassInfo(nullptr, CPTitleTip::kWindowClass, &existing)) return true;
  WNDCLASS wc{};
  wc.style = kClassSaveBits;
  wc.lpfnWndProc = ::DefWindowProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(intptr_t(COLOR_WINDOW + 1));
  wc.lpszClassName = CPTitleTip::kWindowClass;
  return RegisterClass(&wc) != 0;
}

// The window under a screen point and the message that reaches it: the client message with the point in its
// client coordinates, or the non-client one with the hit-test code and the screen point.
struct Target {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

Target TargetAt(POINT screen, HWND tip, HWND owner, UINT clientMessage, UINT ncMessage, WPARAM keyFlags) {
  Target target;
  target.hwnd = WindowFromPoint(screen);
  if (!target.hwnd || target.hwnd == tip) target.hwnd = owner;
  const LRESULT hit = ::SendMessage(target.hwnd, WM_NCHITTEST, 0, PointToLParam(screen.x, screen.y));
  if (hit == HTCLIENT) {
    POINT client = screen;
    ScreenToClient(target.hwnd, &client);
    target = Target{target.hwnd, clientMessage, keyFlags, PointToLParam(client.x, client.y)};
  } else {
    target = Target{target.hwnd, ncMessage, WPARAM(hit), PointToLParam(screen.x, screen.y)};
  }
  return target;
}

}  // namespace

CPTitleTip* GetCurrentTitleTip() { return State().current; }

void HideCurrentTitleTip() {
  if (CPTitleTip* tip = State().current) tip->Hide();
  SetCurrent(nullptr);
}

CPTitleTip::CPTitleTip() : lastClickTime_(GetTickCount() - GetDoubleClickTime() - 1) { RegisterTipClass(); }

CPTitleTip::~CPTitleTip() {
  ForgetCurrent();
  if (m_hWnd) DestroyWindow();
}

BOOL CPTitleTip::Create(CWnd* owner) {
  owner_ = owner;
  if (!RegisterTipClass()) return FALSE;
  return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kWindowClass, "", WS_POPUP | WS_BORDER, 0, 0, 0, 0, nullptr,
                  nullptr);
}

void CPTitleTip::SelectOwnerFont(CDC& dc) {
  const HFONT font = owner_ ? owner_->GetFont() : nullptr;
  savedFont_ = font ? HGDIOBJ(::SelectObject(dc.m_hDC, font)) : nullptr;
}

void CPTitleTip::RestoreFont(CDC& dc) {
  if (savedFont_) ::SelectObject(dc.m_hDC, reinterpret_cast<HFONT>(savedFont_));
  savedFont_ = nullptr;
}

void CPTitleTip::ForgetCurrent() {
  if (State().current == this) SetCurrent(nullptr);
}

void CPTitleTip::Hide() {
  ForgetCurrent();
  if (!m_hWnd) return;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  ShowWindow(SW_HIDE);
}

void CPTitleTip::Show(const RECT& itemRect, const char* text, int offset, bool force) {
  if (!m_hWnd || IsWindowVisible() || !::GetFocus()) return;
  const CRect item(itemRect);
  stay_ = CRect(-1, 0, item.Width() + 1, item.Height() - 1);
  CRect rect = item;
  if (owner_) owner_->ClientToScreen(&rect);
  CDC dc;  // measures only: the hidden tip may have no area to draw on yet
  dc.CreateCompatibleDC(nullptr);
  SelectOwnerFont(dc);
  text_ = text ? text : "";
  text_.Replace("\r\n", " ");
  const CSize extent = dc.GetTextExtent(text_);
  if (rect.left < 0) rect.OffsetRect(-rect.left, 0);
  const bool rightAligned = offset < 0;
  const int indent = std::abs(offset);
  const CRect screenItem = rect;
  rect.right = rect.left + indent + extent.cx + 3 + (indent == 0 ? 1 : 0);
  if (rightAligned) {
    const int shift = screenItem.right - rect.right;
    rect.OffsetRect(shift, 0);
    stay_.OffsetRect(-shift, 0);
  }
  const bool clipped = item.Width() < indent + extent.cx || item.left < -1;
  if (!force && !clipped) {
    RestoreFont(dc);
    return;
  }
  textAt_ = CPoint(rightAligned ? 1 : std::max(indent, 1),
                   int(std::lround((rect.Height() - extent.cy) / 2.0)));
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
  RestoreFont(dc);
  ::SetCapture(m_hWnd);
  SetCurrent(this);
  State().focusAtShow = ::GetFocus();
  Invalidate();
}

void CPTitleTip::Paint() {
  CPaintDC dc(this);
  SelectOwnerFont(dc);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  dc.TextOut(textAt_.x, textAt_.y, text_);
  dc.SetTextColor(oldColor);
  dc.SetBkMode(oldMode);
  RestoreFont(dc);
}

void CPTitleTip::OnTipMouseMove(UINT flags, CPoint point) {
  if (stay_.PtInRect(point)) return;
  Hide();
  POINT screen = point;
  ClientToScreen(&screen);
  const Target target = TargetAt(screen, m_hWnd, owner_ ? owner_->m_hWnd : nullptr, WM_MOUSEMOVE, WM_NCMOUSEMOVE,
                                 WPARAM(flags));
  if (target.hwnd) ::PostMessage(target.hwnd, target.message, target.wParam, target.lParam);
}

bool CPTitleTip::PassButtonOn(MSG* msg) {
  static constexpr struct {
    UINT client;
    UINT nonClient;
  } kButtons[] = {{WM_LBUTTONDOWN, WM_NCLBUTTONDOWN}, {WM_RBUTTONDOWN, WM_NCRBUTTONDOWN},
                  {WM_MBUTTONDOWN, kWmNcMButtonDown}};
  for (const auto& button : kButtons) {
    if (msg->message != button.client) continue;
    UINT message = button.client;
    if (message == WM_LBUTTONDOWN) {
      const DWORD now = GetTickCount();
      if (now - lastClickTime_ <= GetDoubleClickTime()) message = WM_LBUTTONDBLCLK;
      lastClickTime_ = now;
    }
    POINT screen{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
    ::ClientToScreen(msg->hwnd, &screen);
    Target target = TargetAt(screen, m_hWnd, owner_ ? owner_->m_hWnd : nullptr, message, button.nonClient,
                             msg->wParam);
    Hide();
    if (target.hwnd) ::PostMessage(target.hwnd, target.message, target.wParam, target.lParam);
    return true;
  }
  return false;
}

BOOL CPTitleTip::PreTranslateMessage(MSG* msg) {
  if (State().current != this || !m_hWnd || !IsWindowVisible()) return FALSE;
  if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
    Hide();
    if (owner_) owner_->PostMessage(msg->message, msg->wParam, msg->lParam);
    return TRUE;
  }
  if (PassButtonOn(msg)) return TRUE;
  if (::GetFocus() == State().focusAtShow) return FALSE;
  Hide();
  return TRUE;
}

LRESULT CPTitleTip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      OnTipMouseMove(UINT(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}
