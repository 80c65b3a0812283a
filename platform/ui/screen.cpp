#include "platform/ui/screen.h"

#include "platform/base/hook.h"
#include "platform/ui/window.h"

namespace {

using Observer = CHook<CScreenObserver*, struct ObserverTag>;

POINT& Size() {
  static POINT size{1024, 768};
  return size;
}

int& Depth() {
  static int depth = 32;
  return depth;
}

bool IsTopLevel(HWND hwnd) { return hwnd && IsWindow(hwnd) && GetAncestor(hwnd, GA_ROOT) == hwnd; }

}  // namespace

CScreenObserver* SetScreenObserver(CScreenObserver* observer) { return Observer::Set(observer); }

void SetScreenSize(int width, int height) {
  if (width > 0 && height > 0) Size() = POINT{width, height};
}

void SetScreenDepth(int bitsPerPixel) {
  if (bitsPerPixel > 0) Depth() = bitsPerPixel;
}

namespace ui {

void NotifyWindowCreated(HWND top) {
  if (Observer::Get() && IsTopLevel(top)) Observer::Get()->OnWindowCreated(top);
}

void NotifyWindowMoved(HWND top) {
  RECT rect;
  if (Observer::Get() && IsTopLevel(top) && GetWindowRect(top, &rect)) Observer::Get()->OnWindowMoved(top, rect);
}

void NotifyWindowShown(HWND top, bool shown) {
  if (Observer::Get() && IsTopLevel(top)) Observer::Get()->OnWindowShown(top, shown);
}

void NotifyWindowMinimized(HWND top, bool minimized) {
  if (Observer::Get() && IsTopLevel(top)) Observer::Get()->OnWindowMinimized(top, minimized);
}

void NotifyWindowDestroyed(HWND top) {
  if (Observer::Get() && IsTopLevel(top)) Observer::Get()->OnWindowDestroyed(top);
}

void NotifyWindowTitleChanged(HWND top) {
  if (Observer::Get() && IsTopLevel(top)) Observer::Get()->OnWindowTitleChanged(top);
}

void NotifyDamage(HWND top, const RECT& rectInWindow) {
  if (Observer::Get() && rectInWindow.right > rectInWindow.left && rectInWindow.bottom > rectInWindow.top)
    Observer::Get()->OnDamage(top, rectInWindow);
}

void NotifyCursorChanged(HCURSOR cursor) {
  if (Observer::Get()) Observer::Get()->OnCursorChanged(cursor);
}

void NotifyCaptureChanged(HWND capture) {
  if (Observer::Get()) Observer::Get()->OnCaptureChanged(capture);
}

bool HasScreen() { return Observer::Get() != nullptr; }

POINT ScreenSize() { return Size(); }

int ScreenDepth() { return Depth(); }

}  // namespace ui

namespace {
// The handle of the one monitor: any fixed non-null value serves, nothing dereferences it.
HMONITOR TheMonitor() {
  static char monitor;
  return reinterpret_cast<HMONITOR>(&monitor);
}
}  // namespace

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
  const POINT size = ui::ScreenSize();
  const bool onScreen = point.x >= 0 && point.y >= 0 && point.x < size.x && point.y < size.y;
  return onScreen || flags != MONITOR_DEFAULTTONULL ? TheMonitor() : nullptr;
}

BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info) {
  if (monitor != TheMonitor() || !info || info->cbSize < sizeof(MONITORINFO)) return FALSE;
  const POINT size = ui::ScreenSize();
  info->rcMonitor = RECT{0, 0, size.x, size.y};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &info->rcWork, 0);
  info->dwFlags = MONITORINFOF_PRIMARY;
  return TRUE;
}
