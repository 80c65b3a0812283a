#pragma once
// Inside the display backend: one X window for each top-level window of the window layer, where the layer puts it,
// drawn from the window's picture where the picture changed or the server lost what it showed. Windows with a
// caption or a dialog frame are left to the window manager (without its decorations: the layer draws its own frame);
// menus, drop-down lists and tooltips are placed by us alone. While a window of the layer captures the mouse, the
// pointer is grabbed, so that presses outside our windows reach the capture as well. What the server and a window manager do to our
// windows (moves, exposure, the keyboard focus, a close request) goes back to the layer.

#include <X11/Xlib.h>

#include <map>

#include "platform/display/cursors.h"
#include "platform/display/serverpixels.h"
#include "platform/display/xatoms.h"
#include "platform/ui/screen.h"

class CScreenWindows : public CScreenObserver {
 public:
  CScreenWindows(Display* display, const XAtoms& atoms);
  ~CScreenWindows() override;
  CScreenWindows(const CScreenWindows&) = delete;
  CScreenWindows& operator=(const CScreenWindows&) = delete;

  void OnWindowCreated(HWND hwnd) override;
  void OnWindowMoved(HWND hwnd, const RECT& rect) override;
  void OnWindowShown(HWND hwnd, bool shown) override;
  void OnWindowMinimized(HWND hwnd, bool minimized) override;
  void OnWindowDestroyed(HWND hwnd) override;
  void OnWindowTitleChanged(HWND hwnd) override;
  void OnDamage(HWND hwnd, const RECT& rect) override;
  void OnCursorChanged(HCURSOR cursor) override;
  void OnCaptureChanged(HWND capture) override;

  // What the server reports of an X window of ours; windows that are not ours are passed over.
  void OnExposed(Window xwindow, const RECT& rect);
  void OnConfigured(Window xwindow);
  void OnMapped(Window xwindow, bool mapped);
  void OnFocused(Window xwindow, bool focused);
  void OnCloseAsked(Window xwindow);

  // Draws what changed, gives the keyboard to the active window when one of ours lost it, and grabs the pointer
  // for the window that captures the mouse.
  void Flush();
  bool AnyShown() const;
  bool HasKeyboard() const { return keyboardWindow_ != 0; }

 private:
  struct ScreenWindow {
    Window xwindow = 0;
    RECT rect{};   // on the screen, as last given to the server
    RECT dirty{};  // in window coordinates
    bool placedByUs = false;  // override-redirect: no window manager moves it or gives it the keyboard
    bool shown = false;
    bool minimized = false;  // on the taskbar, or off the screen where no window manager keeps one
    bool mapped = false;
  };

  ScreenWindow* Find(HWND hwnd);
  HWND WindowOf(Window xwindow) const;
  void Describe(HWND hwnd, const ScreenWindow& window);
  void Name(HWND hwnd, const ScreenWindow& window);
  void Draw(HWND hwnd, ScreenWindow& window);
  void GiveKeyboardToActive();
  void RaiseActive();
  void RaiseOwnedBy(HWND owner);
  void GrabPointerForCapture();
  bool HasWindowManager() const;
  bool IsIconicOnServer(Window xwindow) const;

  Display* display_;
  XAtoms atoms_;
  CScreenCursors cursors_;
  CServerPixelFormat format_;
  Cursor cursor_ = 0;
  std::map<HWND, ScreenWindow> windows_;
  Window keyboardWindow_ = 0;  // ours with the keyboard focus, 0 when none of ours has it
  bool keyboardDue_ = false;
  HWND keyboardGivenTo_ = nullptr;  // the active window when the keyboard was last given
  HWND raisedActive_ = nullptr;  // the active window when the stacking order was last put right
  bool applyingServerMove_ = false;
  bool applyingServerState_ = false;  // the layer follows a window manager's minimise or restore
  HWND capture_ = nullptr;  // the layer's window that captures the mouse
  bool grabDue_ = false;    // the pointer grab has yet to follow the capture
  bool grabbed_ = false;
};
