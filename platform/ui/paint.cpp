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
      if (!window || !IsWindowVisible(hwnd) || hwnd == Locked() || window->redrawOff) continue;
      if (window->needsPaint) return hwnd;
      pending.insert(pending.end(), window->children.begin(), window->children.end());
    }
  }
  return nullptr;
}

void PaintFrameIfDue(HWND hwnd) {
  Window* window = Find(hwnd);
  if (!window || !window->needsFrame) return;
  window->needsFrame = false;
  SendMessage(hwnd, WM_NCPAINT, 1, 0);
}

}  // namespace ui

namespace {

// The part of a parent's invalidated area (parent client coordinates) that a child covers is due in the child too:
// the parent's painting draws over it. A hit outside the child's client area makes its frame due as well.
void InvalidateCoveredChild(HWND child, const RECT& area, bool erase) {
  ui::Window* window = ui::Find(child);
  if (!window || !(window->style & WS_VISIBLE)) return;
  RECT hit;
  if (!IntersectRect(&hit, &area, &window->rect)) return;
  const RECT insets = ui::ClientInsets(*window);
  const RECT client{window->rect.left + insets.left, window->rect.top + insets.top, window->rect.right - insets.right,
                    window->rect.bottom - insets.bottom};
  RECT clientHit;
  const bool touchesClient = IntersectRect(&clientHit, &hit, &client) != FALSE;
  const bool hasFrame = insets.left || insets.top || insets.right || insets.bottom;
  if (hasFrame && (!touchesClient || !EqualRect(&clientHit, &hit))) window->needsFrame = window->needsPaint = true;
  if (!touchesClient) return;
  OffsetRect(&clientHit, -client.left, -client.top);
  InvalidateRect(child, &clientHit, erase);
}

}  // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  ui::Window* window = ui::Find(hwnd);
  if (!window) return FALSE;
  if (window->redrawOff) return TRUE;
  const RECT client = ClientRectOf(hwnd);
  RECT area = client;
  if (rect) IntersectRect(&area, rect, &client);
  if (IsRectEmpty(&area)) return TRUE;
  // Already due as asked, with no child to tell: a control that invalidates itself on every change (a list filled
  // item by item) does it once.
  const RECT& due = window->updateRect;
  if (window->needsPaint && (window->needsErase || !erase) && window->children.empty() && area.left >= due.left &&
      area.top >= due.top && area.right <= due.right && area.bottom <= due.bottom)
    return TRUE;
  UnionRect(&window->updateRect, &window->updateRect, &area);
  window->needsPaint = true;
  window->needsErase = window->needsErase || erase;
  if (window->style & WS_CLIPCHILDREN) return TRUE;  // the parent's painting leaves its children alone
  // The parent paints the whole of its one update rectangle, so every child under it is due, also one that lies
  // between two areas invalidated apart (two labels hidden at once would leave a white box over the control between).
  const RECT paintedOver = window->updateRect;
  const bool erasedOver = window->needsErase;
  const std::vector<HWND> children = window->children;
  for (HWND child : children) InvalidateCoveredChild(child, paintedOver, erasedOver);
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
  if (window->needsPaint && IsWindowVisible(hwnd) && !window->redrawOff) {
    ui::PaintFrameIfDue(hwnd);
    SendMessage(hwnd, WM_PAINT, 0, 0);
    ValidateRect(hwnd, nullptr);
  }
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags) {
  ui::Window* window = ui::Find(hwnd);
  if (!window) return FALSE;
  if (flags & RDW_INVALIDATE) {
    if ((flags & RDW_FRAME) && !window->redrawOff) window->needsFrame = window->needsPaint = true;
    InvalidateRect(hwnd, rect, (flags & RDW_ERASE) != 0);
    if (flags & RDW_ALLCHILDREN) {
      const std::vector<HWND> children = window->children;
      for (HWND child : children) RedrawWindow(child, nullptr, nullptr, flags & ~RDW_UPDATENOW);
    }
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
  if (paint->fErase && paint->hdc)
    paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, WPARAM(reinterpret_cast<uintptr_t>(paint->hdc)), 0) == 0;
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

namespace {
FramePainter& FramePainterSlot() {
  static FramePainter painter = nullptr;
  return painter;
}
BackgroundFiller& Filler() {
  static BackgroundFiller filler = nullptr;
  return filler;
}
}  // namespace

void SetFramePainter(FramePainter painter) { FramePainterSlot() = painter; }

void PaintFrameByDefault(HWND hwnd) {
  if (FramePainterSlot()) FramePainterSlot()(hwnd);
}

void SetBackgroundFiller(BackgroundFiller filler) { Filler() = filler; }

BOOL FillBackground(HWND hwnd, HDC dc, HBRUSH brush) {
  if (!Filler() || !dc || !brush) return FALSE;
  Filler()(hwnd, dc, brush);
  return TRUE;
}

void PaintByDefault(HWND hwnd, const PAINTSTRUCT& paint) {
  if (Painter() && paint.hdc) Painter()(hwnd, paint);
}

int GetPaintCount(HWND hwnd) {
  const ui::Window* window = ui::Find(hwnd);
  return window ? window->paintCount : 0;
}
