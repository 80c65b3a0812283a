#include "framework/controls/spin.h"

#include "framework/controls/ctrlmessages.h"
#include "framework/controls/ctrlhost.h"
#include "framework/controls/pctrl.h"
#include "framework/controls/pedit.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"

IMPLEMENT_DYNAMIC(CPMScroll, CWnd)

BEGIN_MESSAGE_MAP(CPMScroll, CWnd)
  ON_MESSAGE(WM_PAINT, OnPaintMessage)
  ON_MESSAGE(WM_LBUTTONDOWN, OnButtonDownMessage)
  ON_MESSAGE(WM_LBUTTONDBLCLK, OnButtonDownMessage)
  ON_MESSAGE(WM_LBUTTONUP, OnButtonUpMessage)
  ON_MESSAGE(WM_MOUSEMOVE, OnMouseMoveMessage)
  ON_MESSAGE(WM_TIMER, OnTimerMessage)
  ON_MESSAGE(WM_KILLFOCUS, OnKillFocusMessage)
  ON_MESSAGE(WM_NCDESTROY, OnNcDestroyMessage)
END_MESSAGE_MAP()

namespace {

constexpr const char* kSpinClass = "QORVI_PMSCROLL";
constexpr int kFirstRepeat = 700;
constexpr int kRepeatDecrease = 350;
constexpr int kFastestRepeat = 50;

void RegisterSpinClass() {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.lpszClassName = kSpinClass;
    return ::RegisterClass(&wc) != 0;
  }();
  (void)registered;
}

void SpinLine(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
  const RECT rect{left, top, right, bottom};
  ::FillSolidRect(dc, &rect, color);
}

// One arrow button: frame, raised or sunken edges, face and a 7-5-3-1 triangle.
void DrawSpinButton(HDC dc, const CRect& r, bool pressed, bool up, bool enabled) {
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
  const COLORREF dark = ::GetSysColor(COLOR_3DDKSHADOW);
  const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  SpinLine(dc, r.left, r.top, r.right - 1, r.top + 1, shadow);
  SpinLine(dc, r.left, r.bottom - 2, r.right - 1, r.bottom - 1, shadow);
  SpinLine(dc, r.left, r.top, r.left + 1, r.bottom - 1, shadow);
  SpinLine(dc, r.right - 2, r.top, r.right - 1, r.bottom - 1, shadow);
  if (pressed) {
    SpinLine(dc, r.left + 1, r.top + 1, r.left + 2, r.bottom - 2, dark);
    SpinLine(dc, r.left + 1, r.top + 1, r.right - 2, r.top + 2, dark);
  } else {
    SpinLine(dc, r.left + 1, r.top + 1, r.right - 2, r.top + 2, light);
    SpinLine(dc, r.left + 1, r.top + 1, r.left + 2, r.bottom - 2, light);
    SpinLine(dc, r.right - 3, r.top + 1, r.right - 2, r.bottom - 2, dark);
    SpinLine(dc, r.left + 1, r.bottom - 3, r.right - 2, r.bottom - 2, dark);
  }
  const CRect faceRect = pressed ? CRect(r.left + 2, r.top + 2, r.right - 1, r.bottom - 1)
                                 : CRect(r.left + 2, r.top + 2, r.right - 2, r.bottom - 2);
  ::FillSolidRect(dc, &faceRect, face);
  const COLORREF arrow = ::GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  const int blockTop = faceRect.top + (faceRect.Height() - 4 + 1) / 2;
  for (int row = 0; row < 4; ++row) {
    const int width = up ? 1 + 2 * row : 7 - 2 * row;
    const int x = faceRect.left + 1 + (7 - width) / 2;
    SpinLine(dc, x, blockTop + row, x + width, blockTop + row + 1, arrow);
  }
}

}  // namespace

CRect CPMScroll::PlaceBeside(const CRect& buddy) {
  const int width = 2 * buddy.Height() / 3;
  return CRect(buddy.right - 1, buddy.top, buddy.right + width, buddy.bottom);
}

CPMScroll* CPMScroll::AttachTo(CWnd* buddy, bool shrinkBuddy) {
  if (!buddy || !buddy->GetSafeHwnd() || !::GetParent(buddy->GetSafeHwnd())) return nullptr;
  // The window owns the object from here on: it deletes itself in PostNcDestroy.
  auto* spin = new CPMScroll(buddy, shrinkBuddy);
  if (spin->Create()) return spin;
  delete spin;
  return nullptr;
}

CPMScroll::CPMScroll(CWnd* buddy, bool shrinkBuddy) : buddy_(buddy->GetSafeHwnd()), shrinkBuddy_(shrinkBuddy) {}

CPMScroll::~CPMScroll() = default;

bool CPMScroll::Create() {
  CRect buddyRect = GetChildRectInParent(buddy_);
  const int width = 2 * buddyRect.Height() / 3;
  if (shrinkBuddy_ && 2 * width < buddyRect.Width()) {
    buddyRect.right -= width;
    ::SetWindowPos(buddy_, nullptr, 0, 0, buddyRect.Width(), buddyRect.Height(), SWP_NOMOVE | SWP_NOZORDER);
  }
  RegisterSpinClass();
  HWND parent = BuddyParent();
  const CRect rect = PlaceBeside(buddyRect);
  const int id = FindFreeControlId(parent);
  if (id == -1 || !CreateEx(0, kSpinClass, "", WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.Width(),
                            rect.Height(), parent, reinterpret_cast<HMENU>(uintptr_t(id))))
    return false;
  if (CPEdit* edit = DYNAMIC_DOWNCAST(CPEdit, CWnd::FromHandlePermanent(buddy_))) {
    edit->SetCompanion(this);
    EnableWindow(!edit->IsReadOnly());
  }
  return true;
}

void CPMScroll::Reposition() {
  if (!m_hWnd || !::IsWindow(buddy_)) return;
  MoveWindow(PlaceBeside(GetChildRectInParent(buddy_)), TRUE);
}

HWND CPMScroll::BuddyParent() const { return ::GetParent(buddy_); }

int CPMScroll::MiddleY() const {
  CRect client;
  GetClientRect(&client);
  return client.bottom / 2;
}

bool CPMScroll::QueryBuddyMayChange() const {
  return ::SendMessage(BuddyParent(), PWM_QUERY_CHANGE, MakeCtrlWParam(0, ::GetDlgCtrlID(buddy_)), LPARAM(buddy_)) != 0;
}

LRESULT CPMScroll::SendSpin(int step) const {
  return ::SendMessage(BuddyParent(), PWM_SPIN, MakeCtrlWParam(step, ::GetDlgCtrlID(buddy_)), LPARAM(buddy_));
}

void CPMScroll::Press(int y) {
  if (!::IsWindow(buddy_) || !QueryBuddyMayChange()) return;
  const int half = MiddleY();
  int step = 0;
  if (y < half - 1)
    step = 1;
  else if (y > half + 1)
    step = -1;
  else
    dragAnchor_ = y;
  if (step != 0 && SendSpin(step) != 0) return;
  lastY_ = y;
  if ((::GetAsyncKeyState(VK_LBUTTON) & 0x8000) && ::GetCapture() != m_hWnd) {
    ::SetCapture(m_hWnd);
    repeatInterval_ = kFirstRepeat;
    SetTimer(kRepeatTimer, UINT(repeatInterval_));
    Invalidate(TRUE);
  }
}

void CPMScroll::EndPress() {
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  dragAnchor_ = -1;
  KillTimer(kRepeatTimer);
}

LRESULT CPMScroll::OnButtonDownMessage(WPARAM, LPARAM lParam) {
  Press(GET_Y_LPARAM(lParam));
  return 0;
}

LRESULT CPMScroll::OnTimerMessage(WPARAM wParam, LPARAM) {
  if (wParam != kRepeatTimer) return Default();
  if (dragAnchor_ == -1) Press(lastY_);
  if (repeatInterval_ > kFastestRepeat && m_hWnd) {
    repeatInterval_ = std::max(kFastestRepeat, repeatInterval_ - kRepeatDecrease);
    SetTimer(kRepeatTimer, UINT(repeatInterval_));
  }
  return 0;
}

LRESULT CPMScroll::OnMouseMoveMessage(WPARAM, LPARAM lParam) {
  if (dragAnchor_ == -1) return 0;
  const int y = GET_Y_LPARAM(lParam);
  const int step = (lastY_ - y) / 2;
  if (step == 0) return 0;
  if (::IsWindow(buddy_) && QueryBuddyMayChange() && SendSpin(step) == 0) {
    lastY_ -= 2 * step;
    repeatInterval_ = kFirstRepeat;
    SetTimer(kRepeatTimer, UINT(repeatInterval_));
  } else {
    EndPress();
  }
  return 0;
}

LRESULT CPMScroll::OnButtonUpMessage(WPARAM, LPARAM) {
  if (::GetCapture() != m_hWnd) return 0;
  EndPress();
  HWND parent = BuddyParent();
  ::SendMessage(parent, PWM_KILLFOCUS, 0, 0);
  if (::IsWindow(buddy_)) ::SendMessage(parent, WM_NEXTDLGCTL, WPARAM(buddy_), TRUE);
  Invalidate(TRUE);
  return 0;
}

LRESULT CPMScroll::OnKillFocusMessage(WPARAM, LPARAM) {
  if (::GetCapture() == m_hWnd) {
    EndPress();
    Invalidate(TRUE);
  }
  return Default();
}

LRESULT CPMScroll::OnNcDestroyMessage(WPARAM, LPARAM) {
  EndPress();
  if (CPEdit* edit = DYNAMIC_DOWNCAST(CPEdit, CWnd::FromHandlePermanent(buddy_)); edit && edit->GetCompanion() == this)
    edit->SetCompanion(nullptr);
  return Default();
}

void CPMScroll::PostNcDestroy() {
  if (autoDelete_) delete this;
}

LRESULT CPMScroll::OnPaintMessage(WPARAM, LPARAM) {
  PAINTSTRUCT paint{};
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  if (dc) {
    CRect client;
    GetClientRect(&client);
    const int half = client.bottom / 2;
    const bool captured = ::GetCapture() == m_hWnd;
    const bool dragging = dragAnchor_ != -1;
    const bool enabled = IsWindowEnabled() != FALSE;
    DrawSpinButton(dc, CRect(client.left, client.top, client.right, half),
                   captured && (lastY_ < half || dragging), true, enabled);
    DrawSpinButton(dc, CRect(client.left, half, client.right, client.bottom),
                   captured && (lastY_ > half || dragging), false, enabled);
  }
  ::EndPaint(m_hWnd, &paint);
  return 0;
}
