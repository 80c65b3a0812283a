#include "platform/ui/screen.h"

#include "platform/ui/window.h"

namespace {

CScreenObserver*& Observer() {
  static CScreenObserver* observer = nullptr;
  return observer;
}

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

CScreenObserver* SetScreenObserver(CScreenObserver* observer) {
  CScreenObserver* previous = Observer();
  Observer() = observer;
  return previous;
}

void SetScreenSize(int width, int height) {
  if (width > 0 && height > 0) Size() = POINT{width, height};
}

void SetScreenDepth(int bitsPerPixel) {
  if (bitsPerPixel > 0) Depth() = bitsPerPixel;
}

namespace ui {

void NotifyWindowCreated(HWND top) {
  if (Observer() && IsTopLevel(top)) Observer()->OnWindowCreated(top);
}

void NotifyWindowMoved(HWND top) {
  RECT rect;
  if (Observer() && IsTopLevel(top) && GetWindowRect(top, &rect)) Observer()->OnWindowMoved(top, rect);
}

void NotifyWindowShown(HWND top, bool shown) {
  if (Observer() && IsTopLevel(top)) Observer()->OnWindowShown(top, shown);
}

void NotifyWindowMinimized(HWND top, bool minimized) {
  if (Observer() && IsTopLevel(top)) Observer()->OnWindowMinimized(top, minimized);
}

void NotifyWindowDestroyed(HWND top) {
  if (Observer() && IsTopLevel(top)) Observer()->OnWindowDestroyed(top);
}

void NotifyDamage(HWND top, const RECT& rectInWindow) {
  if (Observer() && rectInWindow.right > rectInWindow.left && rectInWindow.bottom > rectInWindow.top)
    Observer()->OnDamage(top, rectInWindow);
}

void NotifyCursorChanged(HCURSOR cursor) {
  if (Observer()) Observer()->OnCursorChanged(cursor);
}

void NotifyCaptureChanged(HWND capture) {
  if (Observer()) Observer()->OnCaptureChanged(capture);
}

bool HasScreen() { return Observer() != nullptr; }

POINT ScreenSize() { return Size(); }

int ScreenDepth() { return Depth(); }

}  // namespace ui
