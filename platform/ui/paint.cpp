#include "platform/ui/paint.h"

#include "platform/ui/message.h"
#include "platform/ui/rect.h"
#include "platform/ui/windowimpl.h"

namespace {

HWND& Locked() {
  static HWND locked = nullptr;
  return locked;
}

WindowDcProvider& Provider() {
  static WindowDcProvider provider;
  return provider;
}

RECT ClientRectOf(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  return client;
}

}  // namespace

namespace ui {

HWND FindWindowNeedingPaint() {
  for (HWND top : TopLevelWindows()) {
    // Parents paint before their children, as the children draw over them.
    std::vector<HWND> pending{top};
    while (!pending.empty()) {
      const HWND hwnd = pending.front();
      pending.erase(pending.begin());
      const Window* window = Find(hwnd);
      if (!window || !IsWindowVisible(hwnd) || hwnd == Locked()) continue;
      if (window->needsPaint) return hwnd;
      pending.insert(pending.end(), window->children.begin(), window->children.end());
    }
  }
  return nullptr;
}

}  // namespace ui

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  ui::Window* window = ui::Find(hwnd);
  if (!window) return FALSE;
  const RECT client = ClientRectOf(hwnd);
  RECT area = client;
  if (rect) IntersectRect(&area, rect, &client);
  if (IsRectEmpty(&area)) return TRUE;
  UnionRect(&window->updateRect, &window->updateRect, &area);
  window->needsPaint = true;
  window->needsErase = window->needsErase || erase;
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  ui::Window* window = ui::Find(hwnd);
  if (!window) return FALSE;
  // The update area is kept as one rectangle; validating part of it keeps the whole due.
  if (rect && !(rect->left <= window->updateRect.left && rect->top <= window->updateRect.top &&
                rect->right >= window->updateRect.right && rect->bottom >= window->updateRect.bottom))
    return TRUE;
  window->needsPaint = false;
  window->needsErase = false;
  window->updateRect = RECT{};
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
  const ui::Window* window = ui::Find(hwnd);
  if (!window) return FALSE;
  if (rect) *rect = window->needsPaint ? window->updateRect : RECT{};
  return window->needsPaint;
}

BOOL UpdateWindow(HWND hwnd) {
  const ui::Window* window = ui::Find(hwnd);
  if (!window) return FALSE;
  if (window->needsPaint && IsWindowVisible(hwnd)) {
    SendMessage(hwnd, WM_PAINT, 0, 0);
    ValidateRect(hwnd, nullptr);
  }
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags) {
  if (!ui::Find(hwnd)) return FALSE;
  if (flags & RDW_INVALIDATE) {
    InvalidateRect(hwnd, rect, (flags & RDW_ERASE) != 0);
    if (flags & RDW_ALLCHILDREN)
      for (HWND child : ui::Find(hwnd)->children) InvalidateRect(child, nullptr, (flags & RDW_ERASE) != 0);
  }
  if (flags & RDW_UPDATENOW) UpdateWindow(hwnd);
  return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  ui::Window* window = ui::Find(hwnd);
  if (!window || !paint) return nullptr;
  *paint = PAINTSTRUCT{};
  paint->rcPaint = window->needsPaint ? window->updateRect : ClientRectOf(hwnd);
  paint->fErase = window->needsErase;
  ++window->paintCount;
  // The provider clips its context to the update rectangle, so it is asked while that is still due.
  if (Provider().acquire) paint->hdc = Provider().acquire(hwnd, true);
  ValidateRect(hwnd, nullptr);
  return paint->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (paint && paint->hdc && Provider().release) Provider().release(hwnd, paint->hdc);
  return TRUE;
}

BOOL LockWindowUpdate(HWND hwnd) {
  if (hwnd && Locked() && IsWindow(Locked())) return FALSE;
  Locked() = hwnd;
  return TRUE;
}

HWND GetLockedWindow() { return IsWindow(Locked()) ? Locked() : nullptr; }

void SetWindowDcProvider(const WindowDcProvider& provider) { Provider() = provider; }

namespace {
DefaultPainter& Painter() {
  static DefaultPainter painter = nullptr;
  return painter;
}
}  // namespace

void SetDefaultPainter(DefaultPainter painter) { Painter() = painter; }

void PaintByDefault(HWND hwnd, const PAINTSTRUCT& paint) {
  if (Painter() && paint.hdc) Painter()(hwnd, paint);
}

int GetPaintCount(HWND hwnd) {
  const ui::Window* window = ui::Find(hwnd);
  return window ? window->paintCount : 0;
}
