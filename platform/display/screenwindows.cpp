#include "platform/display/screenwindows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/controls.h"
#include "platform/ui/cursor.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/messages.h"
#include "platform/ui/rect.h"
#include "platform/ui/showstate.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }
// X windows have at least one pixel each way.
unsigned XSize(int size) { return unsigned(size > 0 ? size : 1); }

DWORD StyleOf(HWND hwnd) { return DWORD(GetWindowLong(hwnd, GWL_STYLE)); }

bool IsDialog(HWND hwnd) {
  char className[64] = {};
  return GetClassName(hwnd, className, sizeof className) && std::string(className) == WC_DIALOG;
}

// Menus, drop-down lists and tooltips: pop-ups without a caption, a dialog frame or a sizing frame.
bool IsPlacedByUs(HWND hwnd) {
  const DWORD style = StyleOf(hwnd);
  return (style & WS_POPUP) && !(style & (WS_DLGFRAME | WS_THICKFRAME)) && !IsDialog(hwnd);
}

// The window manager draws no frame of its own: the window layer draws the frame and caption itself.
void AskForNoDecorations(Display* display, Window xwindow, Atom motifHints) {
  constexpr unsigned long kDecorationsGiven = 2;
  const unsigned long hints[5] = {kDecorationsGiven, 0, 0, 0, 0};
  XChangeProperty(display, xwindow, motifHints, motifHints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), 5);
}

// The old title property is Latin-1, which lacks the few letters of the 0x80 row.
std::string Latin1Of(const std::string& cp1252) {
  std::string latin1;
  for (const char c : cp1252) {
    const char32_t codePoint = Cp1252ToUnicode(static_cast<unsigned char>(c));
    latin1 += codePoint <= 0xFF ? char(codePoint) : '?';
  }
  return latin1;
}

}  // namespace

CScreenWindows::CScreenWindows(Display* display, const XAtoms& atoms)
    : display_(display), atoms_(atoms), cursors_(display), format_(display) {
  cursor_ = cursors_.CursorOf(GetCursor());
}

CScreenWindows::~CScreenWindows() {
  for (auto& [hwnd, window] : windows_) XDestroyWindow(display_, window.xwindow);
  XFlush(display_);
}

CScreenWindows::ScreenWindow* CScreenWindows::Find(HWND hwnd) {
  const auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : &it->second;
}

HWND CScreenWindows::WindowOf(Window xwindow) const {
  for (const auto& [hwnd, window] : windows_)
    if (window.xwindow == xwindow) return hwnd;
  return nullptr;
}

void CScreenWindows::OnWindowCreated(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  ScreenWindow window;
  window.rect = rect;
  window.placedByUs = IsPlacedByUs(hwnd);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = window.placedByUs ? True : False;
  attributes.background_pixmap = None;  // what shows is the picture alone, without a flash of background
  attributes.cursor = cursor_;
  attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                          PointerMotionMask | StructureNotifyMask | FocusChangeMask;
  const int screen = DefaultScreen(display_);
  window.xwindow = XCreateWindow(display_, RootWindow(display_, screen), rect.left, rect.top, XSize(Width(rect)),
                                 XSize(Height(rect)), 0, CopyFromParent, InputOutput, CopyFromParent,
                                 CWOverrideRedirect | CWBackPixmap | CWCursor | CWEventMask, &attributes);
  Describe(hwnd, window);
  windows_[hwnd] = window;
}

// The window's text as the name a window manager shows, in both the modern and the old property.
void CScreenWindows::Name(HWND hwnd, const ScreenWindow& window) {
  char text[256] = {};
  GetWindowText(hwnd, text, sizeof text);
  const std::string utf8 = Cp1252ToUtf8(text);
  XChangeProperty(display_, window.xwindow, atoms_.netWmName, atoms_.utf8String, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()), int(utf8.size()));
  const std::string latin1 = Latin1Of(text);
  XChangeProperty(display_, window.xwindow, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(latin1.data()), int(latin1.size()));
}

void CScreenWindows::OnWindowTitleChanged(HWND hwnd) {
  const ScreenWindow* window = Find(hwnd);
  if (!window) return;
  Name(hwnd, *window);
  XFlush(display_);
}

// What a window manager reads of the window: its title, class, owner, placement, size limits and protocols.
void CScreenWindows::Describe(HWND hwnd, const ScreenWindow& window) {
  Name(hwnd, window);
  if (window.placedByUs) return;
  char name[] = "fjolmar", className[] = "Fjolmar";
  XClassHint classHint{name, className};
  XSetClassHint(display_, window.xwindow, &classHint);
  if (const ScreenWindow* owner = Find(GetWindow(hwnd, GW_OWNER)))
    XSetTransientForHint(display_, window.xwindow, owner->xwindow);
  XSizeHints sizes{};
  sizes.flags = USPosition | PPosition | USSize | PSize;
  sizes.x = window.rect.left;
  sizes.y = window.rect.top;
  sizes.width = int(XSize(Width(window.rect)));
  sizes.height = int(XSize(Height(window.rect)));
  if (!(StyleOf(hwnd) & WS_THICKFRAME)) {
    sizes.flags |= PMinSize | PMaxSize;
    sizes.min_width = sizes.max_width = sizes.width;
    sizes.min_height = sizes.max_height = sizes.height;
  }
  XSetWMNormalHints(display_, window.xwindow, &sizes);
  XWMHints hints{};
  hints.flags = InputHint | StateHint;
  hints.input = True;
  hints.initial_state = window.minimized ? IconicState : NormalState;
  XSetWMHints(display_, window.xwindow, &hints);
  Atom deleteWindow = atoms_.wmDeleteWindow;
  XSetWMProtocols(display_, window.xwindow, &deleteWindow, 1);
  AskForNoDecorations(display_, window.xwindow, atoms_.motifWmHints);
}

void CScreenWindows::OnWindowMoved(HWND hwnd, const RECT& rect) {
  ScreenWindow* window = Find(hwnd);
  if (!window || EqualRect(&window->rect, &rect)) return;
  window->rect = rect;
  if (applyingServerMove_) return;
  if (!window->placedByUs) {
    XSizeHints sizes{};
    long given = 0;
    XGetWMNormalHints(display_, window->xwindow, &sizes, &given);
    if (sizes.flags & PMinSize) {
      sizes.min_width = sizes.max_width = int(XSize(Width(rect)));
      sizes.min_height = sizes.max_height = int(XSize(Height(rect)));
      XSetWMNormalHints(display_, window->xwindow, &sizes);
    }
  }
  XMoveResizeWindow(display_, window->xwindow, rect.left, rect.top, XSize(Width(rect)), XSize(Height(rect)));
}

void CScreenWindows::OnWindowShown(HWND hwnd, bool shown) {
  ScreenWindow* window = Find(hwnd);
  if (!window || window->shown == shown) return;
  window->shown = shown;
  if (shown) {
    Describe(hwnd, *window);
    if (!window->minimized || HasWindowManager()) XMapRaised(display_, window->xwindow);
    return;
  }
  XUnmapWindow(display_, window->xwindow);
  if (keyboardWindow_ == window->xwindow) keyboardDue_ = true;
}

// A window manager keeps a minimised window on its taskbar, from which the user restores it; without one the
// window leaves the screen until the program restores it (a second start brings it back).
void CScreenWindows::OnWindowMinimized(HWND hwnd, bool minimized) {
  ScreenWindow* window = Find(hwnd);
  if (!window || window->minimized == minimized) return;
  window->minimized = minimized;
  if (!window->shown || applyingServerState_) return;
  if (!minimized) {
    XMapRaised(display_, window->xwindow);
  } else if (HasWindowManager()) {
    XIconifyWindow(display_, window->xwindow, DefaultScreen(display_));
  } else {
    XUnmapWindow(display_, window->xwindow);
  }
}

bool CScreenWindows::HasWindowManager() const {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(display_, DefaultRootWindow(display_), atoms_.netSupportingWmCheck, 0, 1,
                                        False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                     type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return found;
}

// The state a window manager gave the window (ICCCM's WM_STATE, whose first value is the state).
bool CScreenWindows::IsIconicOnServer(Window xwindow) const {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool iconic = XGetWindowProperty(display_, xwindow, atoms_.wmState, 0, 2, False, atoms_.wmState, &type,
                                         &format, &count, &after, &data) == Success &&
                      format == 32 && count >= 1 && reinterpret_cast<const long*>(data)[0] == IconicState;
  if (data) XFree(data);
  return iconic;
}

void CScreenWindows::OnWindowDestroyed(HWND hwnd) {
  ScreenWindow* window = Find(hwnd);
  if (!window) return;
  if (keyboardWindow_ == window->xwindow) {
    keyboardWindow_ = 0;
    keyboardDue_ = true;
  }
  if (raisedActive_ == hwnd) raisedActive_ = nullptr;
  if (keyboardGivenTo_ == hwnd) keyboardGivenTo_ = nullptr;
  XDestroyWindow(display_, window->xwindow);
  windows_.erase(hwnd);
}

void CScreenWindows::OnDamage(HWND hwnd, const RECT& rect) {
  ScreenWindow* window = Find(hwnd);
  if (!window) return;
  RECT dirty = window->dirty;
  UnionRect(&window->dirty, &dirty, &rect);
}

void CScreenWindows::OnCursorChanged(HCURSOR cursor) {
  cursor_ = cursors_.CursorOf(cursor);
  for (const auto& [hwnd, window] : windows_) XDefineCursor(display_, window.xwindow, cursor_);
}

void CScreenWindows::OnExposed(Window xwindow, const RECT& rect) {
  if (const HWND hwnd = WindowOf(xwindow)) OnDamage(hwnd, rect);
}

// A window manager moved or sized the window: the layer follows, at the window's present place on the screen.
void CScreenWindows::OnConfigured(Window xwindow) {
  const HWND hwnd = WindowOf(xwindow);
  ScreenWindow* window = Find(hwnd);
  if (!window || window->placedByUs) return;
  Window root = 0, child = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  if (!XGetGeometry(display_, xwindow, &root, &x, &y, &width, &height, &border, &depth) ||
      !XTranslateCoordinates(display_, xwindow, root, 0, 0, &x, &y, &child))
    return;
  const RECT actual{x, y, x + int(width), y + int(height)};
  if (EqualRect(&actual, &window->rect)) return;
  const bool sized = Width(actual) != Width(window->rect) || Height(actual) != Height(window->rect);
  applyingServerMove_ = true;
  SetWindowPos(hwnd, nullptr, x, y, int(width), int(height),
               SWP_NOZORDER | SWP_NOACTIVATE | (sized ? 0u : UINT(SWP_NOSIZE)));
  applyingServerMove_ = false;
}

void CScreenWindows::OnMapped(Window xwindow, bool mapped) {
  ScreenWindow* window = Find(WindowOf(xwindow));
  if (!window) return;
  window->mapped = mapped;
  if (mapped && WindowOf(xwindow) == GetActiveWindow()) keyboardDue_ = true;
  // The user minimised or restored the window through the window manager (its taskbar): the layer follows.
  const HWND hwnd = WindowOf(xwindow);
  const bool minimizedOnServer = window->shown && !mapped && IsIconicOnServer(xwindow);
  if ((mapped && window->minimized) || (minimizedOnServer && !window->minimized)) {
    applyingServerState_ = true;
    ShowWindow(hwnd, mapped ? SW_RESTORE : SW_SHOWMINNOACTIVE);
    applyingServerState_ = false;
  }
}

void CScreenWindows::OnFocused(Window xwindow, bool focused) {
  const HWND hwnd = WindowOf(xwindow);
  if (!hwnd) return;
  if (!focused) {
    if (keyboardWindow_ == xwindow) keyboardWindow_ = 0;
    return;
  }
  keyboardWindow_ = xwindow;
  // The window manager gave the keyboard to one of ours: it becomes the active window, unless a modal dialog keeps
  // it disabled.
  if (GetActiveWindow() != hwnd && IsWindowEnabled(hwnd)) SetActiveWindow(hwnd);
}

void CScreenWindows::OnCloseAsked(Window xwindow) {
  const HWND hwnd = WindowOf(xwindow);
  if (hwnd && IsWindowEnabled(hwnd)) PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void CScreenWindows::Flush() {
  for (auto& [hwnd, window] : windows_)
    if (window.mapped && !IsRectEmpty(&window.dirty)) Draw(hwnd, window);
  RaiseActive();
  GiveKeyboardToActive();
  GrabPointerForCapture();
}

void CScreenWindows::OnCaptureChanged(HWND capture) {
  capture_ = capture;
  grabDue_ = true;
}

// The grab reports presses outside our windows to the capture's top-level window, with their place on the screen,
// which the layer hands to the capture; presses on our windows come to them as before. A window not yet mapped
// cannot be grabbed for: the grab waits for it.
void CScreenWindows::GrabPointerForCapture() {
  if (!grabDue_) return;
  if (!capture_ || !IsWindow(capture_)) {
    if (grabbed_) XUngrabPointer(display_, CurrentTime);
    grabbed_ = grabDue_ = false;
    return;
  }
  const ScreenWindow* window = Find(GetAncestor(capture_, GA_ROOT));
  if (!window || !window->mapped) return;
  constexpr unsigned kPointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
  grabbed_ = XGrabPointer(display_, window->xwindow, True, kPointerEvents, GrabModeAsync, GrabModeAsync, None, None,
                          CurrentTime) == GrabSuccess;
  grabDue_ = !grabbed_;
}

// A newly active window comes to the top, with the windows it owns above it, as the window layer stacks them.
void CScreenWindows::RaiseActive() {
  const HWND active = GetActiveWindow();
  if (active == raisedActive_) return;
  raisedActive_ = active;
  const ScreenWindow* window = Find(active);
  if (!window || !window->shown) return;
  XRaiseWindow(display_, window->xwindow);
  RaiseOwnedBy(active);
}

void CScreenWindows::RaiseOwnedBy(HWND owner) {
  for (const auto& [hwnd, window] : windows_) {
    if (!window.shown || hwnd == owner || GetWindow(hwnd, GW_OWNER) != owner) continue;
    XRaiseWindow(display_, window.xwindow);
    RaiseOwnedBy(hwnd);
  }
}

bool CScreenWindows::AnyShown() const {
  for (const auto& [hwnd, window] : windows_)
    if (window.shown) return true;
  return false;
}

// Sends the changed part of the window's picture to the screen, read where the picture holds it.
void CScreenWindows::Draw(HWND hwnd, ScreenWindow& window) {
  RECT dirty = window.dirty;
  window.dirty = RECT{};
  int width = 0, height = 0;
  const uint32_t* picture = GetWindowPictureBits(hwnd, width, height);
  if (!picture) return;
  const RECT whole{0, 0, width, height};
  if (!IntersectRect(&dirty, &dirty, &whole)) return;
  const uint32_t* corner = picture + size_t(dirty.top) * size_t(width) + size_t(dirty.left);
  const CServerPixelFormat::ServerImage image = format_.Image(corner, width, Width(dirty), Height(dirty));
  if (!image) return;
  XPutImage(display_, window.xwindow, DefaultGC(display_, DefaultScreen(display_)), image.get(), 0, 0, dirty.left,
            dirty.top, unsigned(Width(dirty)), unsigned(Height(dirty)));
}

// Keys reach the layer through whichever of our windows has the X keyboard focus; when the window that had it went
// away, the active window is newly mapped, or another window of ours became active, the active window takes it.
// A window activated after the server mapped it (its map reported while another window was still active) takes
// it too: otherwise the keyboard would stay with the window behind it until some other window came or went.
void CScreenWindows::GiveKeyboardToActive() {
  const HWND active = GetActiveWindow();
  if (!keyboardDue_ && active == keyboardGivenTo_) return;
  const ScreenWindow* window = Find(active);
  if (window && !window->placedByUs && !window->mapped) return;  // until the server has mapped it
  keyboardDue_ = false;
  keyboardGivenTo_ = active;
  if (window && !window->placedByUs) XSetInputFocus(display_, window->xwindow, RevertToParent, CurrentTime);
}
