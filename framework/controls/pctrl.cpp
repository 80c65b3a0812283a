#include "framework/controls/pctrl.h"

#include "framework/controls/ctrlmessages.h"
#include "framework/controls/ctrlhost.h"
#include "framework/controls/framehook.h"
#include "platform/appfw/wnd.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

namespace {

HWND DialogWindow(const CWnd* dialog) { return dialog ? dialog->GetSafeHwnd() : nullptr; }

}  // namespace

CRect GetChildRectInParent(HWND child) {
  CRect rect;
  if (!child) return rect;
  ::GetWindowRect(child, &rect);
  POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  ::MapWindowPoints(nullptr, ::GetParent(child), corners, 2);
  return CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

void SetHoverTrackedWindow(HWND window) { GetFrameHook().SetTrackedControl(window); }
HWND GetHoverTrackedWindow() { return GetFrameHook().GetTrackedControl(); }

CPCtrl::~CPCtrl() { ReleaseConnector(); }

void CPCtrl::Register(CWnd* dialog, int controlId) {
  dialog_ = dialog;
  controlId_ = controlId;
  dialogIsFramework_ = CtrlHostOf(dialog) != nullptr;
}

HWND CPCtrl::GetControlWindow() const {
  HWND dialog = DialogWindow(dialog_);
  return dialog ? ::GetDlgItem(dialog, controlId_) : nullptr;
}

CPCtrlHost* CPCtrl::FrameworkDialog() const { return dialogIsFramework_ ? CtrlHostOf(dialog_) : nullptr; }

void CPCtrl::SetFocusToControl(bool onlyIfVisible) {
  if (CPCtrlHost* dialog = FrameworkDialog()) {
    dialog->FocusHostedControl(controlId_, onlyIfVisible);
    return;
  }
  HWND child = GetControlWindow();
  if (!child || !::IsWindowEnabled(child)) return;
  if (onlyIfVisible && !::IsWindowVisible(child)) return;
  ::SetFocus(child);
}

void CPCtrl::EnableControl(bool enable) {
  if (CPCtrlHost* dialog = FrameworkDialog()) {
    dialog->EnableHostedControl(controlId_, enable);
    return;
  }
  if (HWND child = GetControlWindow()) ::EnableWindow(child, enable);
}

bool CPCtrl::IsControlEnabled() const {
  HWND child = GetControlWindow();
  return child && ::IsWindowEnabled(child);
}

void CPCtrl::ShowControl(bool show) {
  if (CPCtrlHost* dialog = FrameworkDialog()) {
    dialog->ShowHostedControl(controlId_, show);
    return;
  }
  if (HWND child = GetControlWindow()) ::ShowWindow(child, show ? SW_SHOW : SW_HIDE);
}

bool CPCtrl::IsControlVisible() const {
  HWND child = GetControlWindow();
  return child && ::IsWindowVisible(child);
}

CRect CPCtrl::GetControlRect() const {
  if (CPCtrlHost* dialog = FrameworkDialog()) return CRect(dialog->HostedControlRect(controlId_));
  return GetChildRectInParent(GetControlWindow());
}

void CPCtrl::SetTabOrderAfter(HWND window) {
  if (HWND child = GetControlWindow())
    ::SetWindowPos(child, window, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | SWP_NOOWNERZORDER);
}

LRESULT CPCtrl::RequestToolTipText(char* buffer) {
  HWND dialog = DialogWindow(dialog_);
  if (!dialog) return 0;
  return ::SendMessage(dialog, PWM_QUERY_TOOLTIP, WPARAM(controlId_), LPARAM(reinterpret_cast<intptr_t>(buffer)));
}

void CPCtrl::OnHoverMouseMove(int x, int y) {
  HWND window = GetControlWindow();
  if (!trackingLeave_ && window) {
    SetHoverTrackedWindow(window);
    TRACKMOUSEEVENT track;
    track.cbSize = 16;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window;
    ::TrackMouseEvent(&track);
    trackingLeave_ = true;
  }
  UpdateHover(x, y);
}

// The tracked window is one for the whole program: a control lets go of it only while it is its own. Letting go
// drops the window's queued messages, and a late mouse-leave of a control the pointer left (after a dialog closed
// under it) would otherwise drop the press and release queued for the control the pointer went to.
void CPCtrl::ReleaseOwnHoverTracking() {
  const HWND window = GetControlWindow();
  if (window && GetHoverTrackedWindow() == window) SetHoverTrackedWindow(nullptr);
}

void CPCtrl::OnHoverButtonUp(int x, int y) {
  if (IsPointInside(x, y)) ReleaseOwnHoverTracking();
}

void CPCtrl::OnHoverMenuLoopEnd() { UpdateHoverFromCursor(); }

LRESULT CPCtrl::OnHoverMouseLeave() {
  trackingLeave_ = false;
  UpdateHoverFromCursor();
  return 0;
}

void CPCtrl::OnHoverNcDestroy() {
  ReleaseConnector();
  if (trackingLeave_) ReleaseOwnHoverTracking();
}

bool CPCtrl::IsPointInside(int x, int y) const {
  HWND window = GetControlWindow();
  if (!window) return false;
  POINT point{x, y};
  ::ClientToScreen(window, &point);
  CRect rect;
  ::GetWindowRect(window, &rect);
  return rect.PtInRect(point);
}

bool CPCtrl::IsCursorInside() const {
  HWND window = GetControlWindow();
  if (!window) return false;
  POINT point{};
  ::GetCursorPos(&point);
  ::ScreenToClient(window, &point);
  return IsPointInside(point.x, point.y);
}

void CPCtrl::UpdateHover(int x, int y) {
  int inside = IsPointInside(x, y) ? 1 : 0;
  if (inside == hoverState_) return;
  if (!trackingLeave_) ReleaseOwnHoverTracking();
  hoverState_ = inside;
  if (HWND window = GetControlWindow()) {
    ::InvalidateRect(window, nullptr, TRUE);
    ::UpdateWindow(window);
  }
}

void CPCtrl::UpdateHoverFromCursor() {
  HWND window = GetControlWindow();
  if (!window) return;
  POINT point{};
  ::GetCursorPos(&point);
  ::ScreenToClient(window, &point);
  UpdateHover(point.x, point.y);
}
