#pragma once
// What a screen hears from the window layer: top-level windows made, moved, shown, hidden and destroyed, the parts
// of their pictures that changed, the cursor to show, and the window that captures the mouse. Headless there is no observer and nothing is told; the
// screen's size, depth and work area are settings of their own, 1024 by 768 at 32 bits unless set.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

class CScreenObserver {
 public:
  virtual ~CScreenObserver() = default;
  virtual void OnWindowCreated(HWND) {}
  // The window's new rectangle on the screen.
  virtual void OnWindowMoved(HWND, const RECT&) {}
  virtual void OnWindowShown(HWND, bool) {}
  // The window went to the taskbar (true) or came back from it (false); it keeps WS_VISIBLE meanwhile.
  virtual void OnWindowMinimized(HWND, bool) {}
  virtual void OnWindowDestroyed(HWND) {}
  // The window's text, which a window manager shows as its name, changed.
  virtual void OnWindowTitleChanged(HWND) {}
  // Part of the top-level window's picture changed; the rectangle is in window coordinates (0, 0 = its corner).
  virtual void OnDamage(HWND, const RECT&) {}
  virtual void OnCursorChanged(HCURSOR) {}
  // The window that captures the mouse, null when none does: while one of ours does, the screen sends it the
  // pointer's presses outside our windows too (a click elsewhere closes a dropped list or an open menu).
  virtual void OnCaptureChanged(HWND) {}
};

// Installs the observer (null: headless); answers the one before. The observer is not owned.
CScreenObserver* SetScreenObserver(CScreenObserver* observer);

// The screen's size in pixels, as GetSystemMetrics and the default work area answer it.
void SetScreenSize(int width, int height);
// Bits of a screen pixel, as the display's device contexts answer BITSPIXEL; 32 unless set.
void SetScreenDepth(int bitsPerPixel);

// Monitors: the one screen is the one monitor; its work area is SystemParametersInfo's SPI_GETWORKAREA.
struct HMONITOR__;
using HMONITOR = HMONITOR__*;
constexpr DWORD MONITOR_DEFAULTTONULL = 0;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
struct MONITORINFO {
  DWORD cbSize = sizeof(MONITORINFO);
  RECT rcMonitor{};
  RECT rcWork{};
  DWORD dwFlags = 0;
};
constexpr DWORD MONITORINFOF_PRIMARY = 1;
// The monitor that holds the point; a point off every monitor gives null or, by the flag, the nearest one.
HMONITOR MonitorFromPoint(POINT point, DWORD flags);
// False for a handle that is no monitor or a record whose cbSize is too small.
BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info);

// Called by the window layer and by drawing; tell the observer when there is one.
namespace ui {
void NotifyWindowCreated(HWND top);
void NotifyWindowMoved(HWND top);
void NotifyWindowShown(HWND top, bool shown);
void NotifyWindowMinimized(HWND top, bool minimized);
void NotifyWindowDestroyed(HWND top);
void NotifyWindowTitleChanged(HWND top);
void NotifyDamage(HWND top, const RECT& rectInWindow);
void NotifyCursorChanged(HCURSOR cursor);
void NotifyCaptureChanged(HWND capture);
// Whether a screen shows the windows (an observer is installed); headless there is none.
bool HasScreen();
POINT ScreenSize();
int ScreenDepth();
}  // namespace ui
