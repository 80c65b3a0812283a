/*
 * Runs the navigator bar: when it shows, where it docks or floats, and how its caption band is
 * drawn and clicked. Mouse moves, timer ticks and button clicks change bits in state_, and
 * UpdateVisibility turns those bits, the active dialog view and the mouse position into shown or
 * hidden. SetStateFlags and ClearStateFlags keep the two timers and the pin picture in step with
 * the bits, so state_ must not be changed around them. While floating, the bar is a child of a
 * small frame, and that frame is what is shown and hidden.
 */
#include "framework/shell/navigatebar.h"

#include <algorithm>

#include "framework/shell/appmainframe.h"
#include "framework/shell/dialogview.h"
#include "framework/shell/navigatedlg.h"
#include "platform/appfw/winapp.h"
#include "platform/appfw/wndclass.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/windowdc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/input.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"

namespace {

constexpr const char* kBarClass = "QORVI_NAVIGATEBAR";
constexpr int kGlyphButton = 11, kPinWidth = 14, kPinHeight = 13, kPinInset = 6;
bool g_autoMode = true;

// The high bit tells whether the button is down at this moment.
bool LeftButtonDown() { return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0; }

}  // namespace

// The small frame that holds a floating bar. Its close box clears the pins and hides the bar.
class CNavigateMiniFrame : public CWnd {
 public:
  explicit CNavigateMiniFrame(CNavigateBar* bar) : bar_(bar) {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Windows uses the low four bits of the command itself, so they are masked off before the
    // comparison.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
      if (CWnd* frame = AfxGetMainWnd()) frame->SetFocus();
      for (UINT bit : {kNavPinned, kNavHiddenByProgram, kNavShowPending, kNavHidePending}) ClearNavigateBarFlags(bit);
      RefreshNavigateBar(false);
      // The message ends here; the default handling would destroy the frame, which is kept for the
      // next float.
      return 0;
    }
    if (message == WM_SIZE && bar_->m_hWnd) {
      RECT client{};
      GetClientRect(&client);
      ::MoveWindow(bar_->m_hWnd, 0, 0, client.right, client.bottom, TRUE);
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  // Not owned: the bar owns this frame through miniFrame_.
  CNavigateBar* bar_;
};

CNavigateBar::CNavigateBar() = default;

CNavigateBar::~CNavigateBar() {
  // The bar goes first, because a floating bar is a child of the small frame and would be
  // destroyed along with it.
  if (m_hWnd) DestroyWindow();
  if (miniFrame_ && miniFrame_->m_hWnd) miniFrame_->DestroyWindow();
}

BOOL CNavigateBar::Create(CFrameWnd* frame, const char* caption) {
  frame_ = frame;
  EnsureWindowClass(kBarClass);
  const RECT rect{0, 0, sizeVert.cx, sizeVert.cy};
  if (!CWnd::Create(kBarClass, caption, WS_CHILD | WS_CLIPCHILDREN | CBRS_ALIGN_LEFT, rect, frame, kNavigateBarId))
    return FALSE;
  container_ = std::make_unique<CNavigateContainerDlg>();
  if (!container_->Create(kNavigateContainerTemplate, this)) return FALSE;
  // The size message sent during creation came before the container existed, so the container is
  // fitted here.
  Layout();
  container_->ShowWindow(SW_SHOW);
  return TRUE;
}

void CNavigateBar::StartTimer(UINT_PTR id, bool& running) {
  if (m_hWnd) SetTimer(id, kNavCheckMs);
  // Without a window the flag stays false, so a later call can still start the timer.
  running = m_hWnd != nullptr;
}

void CNavigateBar::StopTimer(UINT_PTR id, bool& running) {
  if (running && m_hWnd) KillTimer(id);
  running = false;
}

void CNavigateBar::SetPinDown(bool down) {
  if (down == pinDown_) return;
  pinDown_ = down;
  // RDW_FRAME is needed because the pin lies in the band, outside the client area.
  if (m_hWnd) ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

// The band comes with docking and goes with floating: the window is asked for its client area again.
void CNavigateBar::FrameChanged() {
  ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Bits that exclude each other are cleared before the new ones are set: pinning ends both pending
// states and hiding by the program, and a pending hide ends a pending show. Pinning during a
// pending hide therefore also stops the hide timer. The pin is drawn after state_ has changed,
// since its picture is worked out from it.
void CNavigateBar::SetStateFlags(UINT bits) {
  if (bits & kNavPinned) ClearStateFlags(kNavHidePending | kNavShowPending | kNavHiddenByProgram);
  if (bits & kNavHidePending) ClearStateFlags(kNavShowPending);
  state_ |= bits;
  if (bits & (kNavPinned | kNavHiddenByProgram)) SetPinDown((state_ & kNavHiddenByProgram) == 0);
  if (bits & kNavShowPending) StartTimer(kNavShowTimer, showTimer_);
  if (bits & kNavHidePending) StartTimer(kNavHideTimer, hideTimer_);
}

void CNavigateBar::ClearStateFlags(UINT bits) {
  state_ &= ~bits;
  // When hiding by the program ends, the pin returns to what kNavPinned says; when kNavPinned
  // itself is cleared, it goes up.
  if (bits & (kNavPinned | kNavHiddenByProgram)) SetPinDown((state_ & kNavPinned) != 0);
  if (bits & kNavShowPending) StopTimer(kNavShowTimer, showTimer_);
  if (bits & kNavHidePending) StopTimer(kNavHideTimer, hideTimer_);
}

// A floating bar keeps its own visible style inside a hidden small frame, so the frame's style is
// the one to read.
bool CNavigateBar::IsBarVisible() const {
  const HWND shown = IsFloating() && miniFrame_ ? miniFrame_->m_hWnd : m_hWnd;
  return shown && (GetWindowLongPtr(shown, GWL_STYLE) & WS_VISIBLE) != 0;
}

void CNavigateBar::ShowBar(bool show) {
  if (!m_hWnd || IsBarVisible() == show) return;
  if (IsFloating() && miniFrame_) {
    // Shown without activation, so the user's window stays active.
    miniFrame_->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    return;
  }
  // Focus is moved out first, or keys would go on to a hidden window.
  if (!show && HasFocusWithin() && frame_) frame_->SetFocus();
  if (frame_) frame_->ShowControlBar(this, show);
}

bool CNavigateBar::HasFocusWithin() const {
  const HWND focus = ::GetFocus();
  return focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
}

// Takes the mouse in the frame's client coordinates. The edge zones reach kNavEdgeZone to both
// sides of an edge, so a little way outside the frame counts too. A visible bar answers to both
// edges and to its own area; a hidden one answers to the edge it is docked at, or to either edge
// if it floats.
bool CNavigateBar::IsMouseOverNavigator(POINT mouse) const {
  if (!frame_ || !frame_->m_hWnd) return false;
  RECT client{};
  frame_->GetClientRect(&client);
  const bool inLeft = mouse.x >= client.left - kNavEdgeZone && mouse.x <= client.left + kNavEdgeZone;
  const bool inRight = mouse.x >= client.right - kNavEdgeZone && mouse.x <= client.right + kNavEdgeZone;
  const bool inHeight = mouse.y >= client.top && mouse.y < client.bottom;
  if (IsBarVisible()) {
    if (inHeight && (inLeft || inRight)) return true;
    // The bar's rectangle is in screen coordinates, so the point is converted before the test.
    POINT screen = mouse;
    ::ClientToScreen(frame_->m_hWnd, &screen);
    RECT bar{};
    ::GetWindowRect(IsFloating() && miniFrame_ ? miniFrame_->m_hWnd : m_hWnd, &bar);
    return PtInRect(&bar, screen) != FALSE;
  }
  if (!inHeight) return false;
  if (dock_ == NavDock::kLeft) return inLeft;
  if (dock_ == NavDock::kRight) return inRight;
  return inLeft || inRight;
}

namespace {

POINT MouseInFrame(const CFrameWnd* frame) {
  POINT mouse{};
  GetCursorPos(&mouse);
  if (frame && frame->m_hWnd) ::ScreenToClient(frame->m_hWnd, &mouse);
  return mouse;
}

}  // namespace

// The cases are tried in order. Without an active dialog view the bar is shown; a pending show
// follows the mouse; a pending hide keeps the bar until the hide timer lets it go; otherwise a
// pinned bar shows unless the program has hidden it.
void CNavigateBar::UpdateVisibility() {
  if (!m_hWnd) return;
  bool show = false;
  if (!GetActiveDialogView()) {
    show = true;
    // Keeps the hide timer ticking, so that an unpinned bar goes at a tick after a dialog view has
    // become active and focus is elsewhere.
    if (!IsPinned()) SetStateFlags(kNavHidePending);
  } else if (HasStateFlags(kNavShowPending)) {
    if (IsMouseOverNavigator(MouseInFrame(frame_))) {
      show = true;
    } else if (IsBarVisible() && !LeftButtonDown()) {
      // The mouse has left a visible bar: the pending show ends and show stays false, which hides
      // it.
      ClearStateFlags(kNavShowPending);
    } else {
      // While a button is held, as in a drag, or while the bar is still hidden, nothing changes.
      show = IsBarVisible();
    }
  } else if (HasStateFlags(kNavHidePending)) {
    show = true;
  } else {
    show = IsPinned() && !HasStateFlags(kNavHiddenByProgram);
  }
  ShowBar(show);
}

void CNavigateBar::OnMouseMessage(UINT message) {
  const bool move = message == WM_MOUSEMOVE && mouseMoveWatch;
  if (!move && message != WM_NCMOUSEMOVE) return;
  // A hidden bar is the one case of interest; a visible one is followed by the timers.
  if (!m_hWnd || IsBarVisible() || !IsMouseOverNavigator(MouseInFrame(frame_))) return;
  if (IsFloating()) {
    SetFocus();
    SetStateFlags(kNavHidePending);
  } else if (!showTimer_) {
    StartTimer(kNavShowTimer, showTimer_);
  }
}

void CNavigateBar::OnTimerTick(UINT_PTR id) {
  if (id == kNavHotTimer) return CheckHotButton();
  if (id == kNavShowTimer) {
    if (IsMouseOverNavigator(MouseInFrame(frame_))) {
      // The bit must be set before UpdateVisibility, which shows an unpinned bar for it while the
      // mouse is over the edge.
      if (!IsBarVisible()) SetStateFlags(kNavShowPending);
      UpdateVisibility();
      if (IsFloating()) {
        // A floating bar changes from following the mouse to following the focus: the pending hide
        // ends the pending show and its timer.
        SetFocus();
        SetStateFlags(kNavHidePending);
      }
    } else if (!LeftButtonDown()) {
      UpdateVisibility();
      // Also stops a timer that OnMouseMessage started without setting the bit. With a button held
      // this branch is skipped and the timer runs on.
      ClearStateFlags(kNavShowPending);
    }
    return;
  }
  if (id != kNavHideTimer) return;
  SetStateFlags(kNavHidePending);
  // While focus is inside, the bit stands and the bar remains. Once focus has left, the bit is
  // cleared before UpdateVisibility, which can then hide an unpinned bar.
  if (!HasFocusWithin()) ClearStateFlags(kNavHidePending);
  UpdateVisibility();
}

// Measured from the window's top left corner, as a window device context draws. Empty when the bar
// floats or has no window, which callers take as no band and no buttons.
RECT CNavigateBar::GetBandRect() const {
  RECT window{};
  if (!m_hWnd || IsFloating()) return RECT{};
  ::GetWindowRect(m_hWnd, &window);
  return RECT{0, 0, window.right - window.left, kNavCaptionBand};
}

// In a band 200 wide the pin spans 6 to 20 and the close button 183 to 194. Any code other than
// kNavHitPin gets the close button.
RECT CNavigateBar::GetButtonRect(int hitCode) const {
  const RECT band = GetBandRect();
  if (IsRectEmpty(&band)) return RECT{};
  if (hitCode == kNavHitPin) {
    const int top = (kNavCaptionBand - kPinHeight) / 2;
    return RECT{kPinInset, top, kPinInset + kPinWidth, top + kPinHeight};
  }
  const int top = (kNavCaptionBand - kGlyphButton) / 2;
  return RECT{band.right - kPinInset - kGlyphButton, top, band.right - kPinInset, top + kGlyphButton};
}

int CNavigateBar::HitCaptionButton(POINT screenPoint) const {
  RECT window{};
  ::GetWindowRect(m_hWnd, &window);
  // Button rectangles count from the window's corner, so the screen point is moved to the same
  // origin.
  const POINT at{screenPoint.x - window.left, screenPoint.y - window.top};
  for (int hit : {kNavHitClose, kNavHitPin}) {
    const RECT button = GetButtonRect(hit);
    if (PtInRect(&button, at)) return hit;
  }
  return 0;
}

// Hot and pressed follow the mouse over the band's buttons; the band is drawn again when either changes.
void CNavigateBar::TrackCaptionButtons(int hit, bool pressed) {
  // Other hit codes become 0, so a press beside the buttons leaves neither hot nor pressed.
  const int hot = hit == kNavHitClose || hit == kNavHitPin ? hit : 0;
  const int down = pressed ? hot : 0;
  if (hot == hotButton_ && down == pressedButton_) return;
  hotButton_ = hot, pressedButton_ = down;
  PaintBand();
  // The mouse may leave for another window, which the band never hears of: the cursor is looked at until it has.
  if (hot && m_hWnd) ::SetTimer(m_hWnd, kNavHotTimer, kNavHotCheckMs, nullptr);
}

void CNavigateBar::CheckHotButton() {
  POINT cursor{};
  ::GetCursorPos(&cursor);
  const int hit = IsBarVisible() && !IsFloating() ? HitCaptionButton(cursor) : 0;
  // Still over a button: the timer goes on looking.
  if (hit) return;
  ::KillTimer(m_hWnd, kNavHotTimer);
  TrackCaptionButtons(0, false);
}

void CNavigateBar::OnCaptionButton(int hitCode) {
  auto* frame = dynamic_cast<CAppMainFrame*>(frame_);
  if (hitCode == kNavHitClose) {
    if (frame_) frame_->SetFocus();
    // The main frame is told before the visibility is worked out again.
    if (frame) frame->SetNavigateBarState(false);
    ClearStateFlags(kNavShowPending);
    UpdateVisibility();
    return;
  }
  if (hitCode != kNavHitPin) return;
  // A bar hidden by the program can still be on screen, for instance after the mouse reached its
  // edge. The pin then pins it, which also clears kNavHiddenByProgram.
  if (HasStateFlags(kNavHiddenByProgram)) {
    SetStateFlags(kNavPinned);
    if (frame) frame->ClearNavigatorState(kNavHiddenByProgram);
    return;
  }
  if (IsPinned()) {
    ClearStateFlags(kNavPinned);
    // Unpinning under the mouse does not make the bar vanish: the pending show holds it until the
    // mouse leaves.
    SetStateFlags(kNavShowPending);
  } else {
    SetStateFlags(kNavPinned);
  }
  if (frame) frame->ClearNavigatorState(kNavPinned);
}

void CNavigateBar::Dock(NavDock side) {
  if (!m_hWnd || side == NavDock::kFloating) return;
  const bool wasFloating = IsFloating();
  // Set before FrameChanged, because WM_NCCALCSIZE asks IsFloating to decide whether to reserve
  // the band.
  dock_ = side;
  LONG_PTR style = GetWindowLongPtr(m_hWnd, GWL_STYLE) & ~LONG_PTR(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
  style |= side == NavDock::kLeft ? CBRS_ALIGN_LEFT : CBRS_ALIGN_RIGHT;
  SetWindowLongPtr(m_hWnd, GWL_STYLE, style);
  if (wasFloating) {
    ::SetParent(m_hWnd, frame_->m_hWnd);
    FrameChanged();
    ::MoveWindow(m_hWnd, 0, 0, sizeVert.cx, sizeVert.cy, FALSE);
    // The bar has its old parent back by now, so hiding the small frame does not take it along.
    if (miniFrame_) miniFrame_->ShowWindow(SW_HIDE);
    ShowWindow(SW_SHOW);
    OnFloatingChanged(false);
  }
  if (frame_) frame_->RecalcLayout();
}

void CNavigateBar::Float(POINT topLeft) {
  if (!m_hWnd || IsFloating()) return;
  // The small frame is made at the first float and used again later. If it cannot be created, the
  // bar stays docked with nothing changed.
  if (!miniFrame_) {
    miniFrame_ = std::make_unique<CNavigateMiniFrame>(this);
    EnsureWindowClass(kBarClass);
    CString caption;
    GetWindowText(caption);
    if (!miniFrame_->CreateEx(WS_EX_TOOLWINDOW, kBarClass, caption, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                              topLeft.x, topLeft.y, sizeFloat.cx, sizeFloat.cy, frame_ ? frame_->m_hWnd : nullptr,
                              nullptr)) {
      miniFrame_.reset();
      return;
    }
  }
  // Read before dock_ changes, since afterwards IsBarVisible would look at the small frame
  // instead.
  const bool wasVisible = IsBarVisible();
  dock_ = NavDock::kFloating;
  SetWindowLongPtr(m_hWnd, GWL_STYLE, GetWindowLongPtr(m_hWnd, GWL_STYLE) & ~LONG_PTR(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT));
  ::SetParent(m_hWnd, miniFrame_->m_hWnd);
  FrameChanged();
  RECT client{};
  miniFrame_->GetClientRect(&client);
  ::MoveWindow(m_hWnd, 0, 0, client.right, client.bottom, TRUE);
  // The bar is made visible inside the small frame; whether the user sees it depends on the frame,
  // which is shown if the bar was visible before.
  ShowWindow(SW_SHOW);
  if (wasVisible) miniFrame_->ShowWindow(SW_SHOWNA);
  // The main frame can now use the space the docked bar took.
  if (frame_) frame_->RecalcLayout();
  OnFloatingChanged(true);
}

void CNavigateBar::OnFloatingChanged(bool floating) {
  // The refresh posted next finds this flag and merely clears it, so the visibility settled here
  // is not worked out a second time.
  floatingChangePending_ = true;
  PostMessage(PWM_NAVIGATEBAR_REFRESH);
  auto* frame = dynamic_cast<CAppMainFrame*>(frame_);
  if (floating) {
    if (frame && !frame->AllowFloatingNavigator()) {
      // The bar docks again as a double click on it would dock it, once the float in progress has run its course:
      // the press, release and double click are posted, and only this double click is let through.
      redockPending_ = true;
      PostMessage(WM_LBUTTONDOWN);
      PostMessage(WM_LBUTTONUP);
      PostMessage(WM_LBUTTONDBLCLK);
      return;
    }
    // An unpinned floating bar takes the focus and stays until the focus leaves it.
    if (!IsPinned()) {
      SetFocus();
      SetStateFlags(kNavHidePending);
    }
    return;
  }
  // Docking ends pinned and shown. A hide left over from floating is dropped first, and setting
  // kNavPinned then clears the pending show and stops its timer.
  if (HasStateFlags(kNavHidePending)) ClearStateFlags(kNavHidePending);
  SetStateFlags(kNavShowPending);
  UpdateVisibility();
  SetStateFlags(kNavPinned);
  UpdateVisibility();
}

void CNavigateBar::OnRefresh() {
  if (!floatingChangePending_) UpdateVisibility();
  floatingChangePending_ = false;
}

void CNavigateBar::LoadState(const char* profileName) {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  CString section;
  section.Format("%s-PSCBar-%d", profileName, int(kNavigateBarId));
  // A missing value keeps the current size, and a stored value below kMinSize is raised to it, so
  // the bar cannot come back too small to use.
  const auto read = [&](const char* key, LONG current, LONG minimum) {
    return std::max(LONG(app->GetProfileInt(section, key, int(current))), minimum);
  };
  sizeHorz = SIZE{read("sizeHorzCX", sizeHorz.cx, kMinSize.cx), read("sizeHorzCY", sizeHorz.cy, kMinSize.cy)};
  sizeVert = SIZE{read("sizeVertCX", sizeVert.cx, kMinSize.cx), read("sizeVertCY", sizeVert.cy, kMinSize.cy)};
  sizeFloat = SIZE{read("sizeFloatCX", sizeFloat.cx, kMinSize.cx), read("sizeFloatCY", sizeFloat.cy, kMinSize.cy)};
  // A docked window takes the loaded size at once; without a window, Create uses it later.
  if (m_hWnd && !IsFloating()) ::MoveWindow(m_hWnd, 0, 0, sizeVert.cx, sizeVert.cy, FALSE);
}

// Section and key names must match those in LoadState, or the saved sizes are not found again.
void CNavigateBar::SaveState(const char* profileName) const {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  CString section;
  section.Format("%s-PSCBar-%d", profileName, int(kNavigateBarId));
  const std::pair<const char*, LONG> values[] = {{"sizeHorzCX", sizeHorz.cx},   {"sizeHorzCY", sizeHorz.cy},
                                                 {"sizeVertCX", sizeVert.cx},   {"sizeVertCY", sizeVert.cy},
                                                 {"sizeFloatCX", sizeFloat.cx}, {"sizeFloatCY", sizeFloat.cy}};
  for (const auto& [key, value] : values) app->WriteProfileInt(section, key, int(value));
}

void CNavigateBar::Layout() {
  // Size messages arrive before Create has made the container.
  if (!container_ || !container_->m_hWnd) return;
  RECT client{};
  GetClientRect(&client);
  ::MoveWindow(container_->m_hWnd, 0, 0, client.right, client.bottom, TRUE);
}

namespace {

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

// A caption button's edge: raised while the mouse is over it, sunken while it is pressed, none otherwise.
void ButtonEdge(HDC dc, const RECT& button, bool hot, bool pressed, HPEN light, HPEN dark) {
  if (!hot && !pressed) return;
  // The edge lies one pixel outside the button, clear of its glyph.
  const RECT r{button.left - 1, button.top - 1, button.right + 1, button.bottom + 1};
  SelectObject(dc, pressed ? dark : light);
  // One continuous line: left side up, top to the right, then in the other pen right side down and
  // bottom to the left. Each LineTo starts where the last one ended, so the order matters.
  Line(dc, r.left, r.bottom - 1, r.left, r.top);
  LineTo(dc, r.right - 1, r.top);
  SelectObject(dc, pressed ? light : dark);
  LineTo(dc, r.right - 1, r.bottom - 1);
  LineTo(dc, r.left, r.bottom - 1);
}

}  // namespace

// The caption band above the client area: a raised line along it, the close glyph at its far end, the pin at its
// near end.
void CNavigateBar::PaintBand() {
  const RECT band = GetBandRect();
  if (IsRectEmpty(&band)) return;
  // The band is outside the client area, which an ordinary client device context cannot reach.
  const HDC dc = ::GetWindowDC(m_hWnd);
  if (!dc) return;
  FillRect(dc, &band, GetSysColorBrush(COLOR_BTNFACE));
  const HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  const HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  const HPEN black = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
  const auto old = SelectObject(dc, light);
  Line(dc, 2, kNavCaptionBand - 3, band.right - 2, kNavCaptionBand - 3);
  SelectObject(dc, dark);
  Line(dc, 2, kNavCaptionBand - 2, band.right - 2, kNavCaptionBand - 2);
  const RECT close = GetButtonRect(kNavHitClose);
  ButtonEdge(dc, close, hotButton_ == kNavHitClose, pressedButton_ == kNavHitClose, light, dark);
  SelectObject(dc, black);
  // The close glyph: a cross.
  Line(dc, close.left + 2, close.top + 2, close.right - 2, close.bottom - 2);
  // LineTo leaves out its end point, hence the uneven offsets: in a button 11 wide both strokes
  // cover columns 2 to 8.
  Line(dc, close.right - 3, close.top + 2, close.left + 1, close.bottom - 2);
  // The pin: a head and a needle, upright while pinned, lying while not.
  const RECT pin = GetButtonRect(kNavHitPin);
  ButtonEdge(dc, pin, hotButton_ == kNavHitPin, pressedButton_ == kNavHitPin, light, dark);
  SelectObject(dc, black);
  const int cx = (pin.left + pin.right) / 2, cy = (pin.top + pin.bottom) / 2;
  if (pinDown_) {
    Rectangle(dc, cx - 3, pin.top, cx + 3, cy + 1);
    Line(dc, cx, cy + 1, cx, pin.bottom);
  } else {
    Rectangle(dc, pin.right - 6, cy - 3, pin.right, cy + 3);
    Line(dc, pin.left, cy, pin.right - 6, cy);
  }
  // The pens must be out of the device context before they are deleted.
  SelectObject(dc, old);
  DeleteObject(light);
  DeleteObject(dark);
  DeleteObject(black);
  ::ReleaseDC(m_hWnd, dc);
}

LRESULT CNavigateBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      Layout();
      // Remembers the docked width for SaveState and the next docking; a width of 0 is skipped so
      // that it does not replace a usable one.
      if (!IsFloating() && LOWORD(lParam) > 0) sizeVert.cx = LONG(LOWORD(lParam));
      return 0;
    case WM_NCCALCSIZE:
      // A docked bar keeps its caption band above the client area; a floating one has its small frame's caption.
      CWnd::WindowProc(message, wParam, lParam);
      // With either value of wParam, lParam points to data that begins with the window's
      // rectangle, so the cast holds for both forms of the message.
      if (!IsFloating() && lParam) reinterpret_cast<RECT*>(lParam)->top += kNavCaptionBand;
      return 0;
    case WM_NCPAINT:
      CWnd::WindowProc(message, wParam, lParam);
      // Drawn after the default frame painting, which could otherwise cover it.
      PaintBand();
      return 0;
    case WM_NCHITTEST:
      // Windows passes the code returned here as wParam of the non-client mouse messages below,
      // which is how they know the button.
      if (const int hit = IsFloating() ? 0 : HitCaptionButton(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
        return hit;
      return CWnd::WindowProc(message, wParam, lParam);
    case WM_NCMOUSEMOVE:
      TrackCaptionButtons(int(wParam), LeftButtonDown());
      return CWnd::WindowProc(message, wParam, lParam);
    case WM_MOUSEMOVE:
      // The mouse is in the client area and so has left the band.
      TrackCaptionButtons(0, false);
      return CWnd::WindowProc(message, wParam, lParam);
    case WM_NCLBUTTONDOWN:
      TrackCaptionButtons(int(wParam), true);
      // The press only changes the look; the action follows on release over a button.
      if (wParam == WPARAM(kNavHitClose) || wParam == WPARAM(kNavHitPin)) return 0;
      return CWnd::WindowProc(message, wParam, lParam);
    case WM_NCLBUTTONUP:
      TrackCaptionButtons(int(wParam), false);
      // The buttons' own codes end here: the default handling would take the close button's code for the close
      // box of a window and destroy the bar.
      if (wParam == WPARAM(kNavHitClose) || wParam == WPARAM(kNavHitPin)) {
        OnCaptionButton(int(wParam));
        return 0;
      }
      return CWnd::WindowProc(message, wParam, lParam);
    case WM_SETFOCUS:
      // Focus goes on to the container, a child of the bar, so HasFocusWithin still holds.
      if (container_ && container_->m_hWnd) container_->SetFocus();
      return 0;
    case WM_TIMER:
      OnTimerTick(UINT_PTR(wParam));
      return 0;
    case WM_LBUTTONDBLCLK:
      // The user's double click does nothing; the posted one of a refused float docks the bar again.
      if (redockPending_ && IsFloating()) Dock(NavDock::kLeft);
      // Cleared in any case, so a later double click by the user cannot dock the bar.
      redockPending_ = false;
      return 0;
    case PWM_NAVIGATEBAR_REFRESH:
      OnRefresh();
      return 0;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

CNavigateBar* GetNavigateBar() {
  CAppMainFrame* frame = GetAppMainFrame();
  return frame ? frame->GetNavigateBar() : nullptr;
}

// With later set, the work waits in the message queue until the current message is done; otherwise
// the bar changes before the call returns.
void RefreshNavigateBar(bool later) {
  CNavigateBar* bar = GetNavigateBar();
  if (!bar || !bar->m_hWnd) return;
  if (later)
    bar->PostMessage(PWM_NAVIGATEBAR_REFRESH);
  else
    bar->UpdateVisibility();
}

void SetNavigateBarFlags(UINT bits) {
  if (CNavigateBar* bar = GetNavigateBar()) bar->SetStateFlags(bits);
}

void ClearNavigateBarFlags(UINT bits) {
  if (CNavigateBar* bar = GetNavigateBar()) bar->ClearStateFlags(bits);
}

// Without a main frame or bar the answer is false, and setting or clearing flags does nothing.
bool HasNavigateBarFlags(UINT bits) {
  const CNavigateBar* bar = GetNavigateBar();
  return bar && bar->HasStateFlags(bits);
}

void SetNavigateBarAutoMode(bool on) { g_autoMode = on; }
bool IsNavigateBarAutoMode() { return g_autoMode; }
