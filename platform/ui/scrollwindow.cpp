#include "platform/ui/scrollwindow.h"

#include <vector>

#include "platform/ui/paint.h"
#include "platform/ui/windowimpl.h"

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT*, const RECT*) {
  const ui::Window* window = ui::Find(hwnd);
  if (!window) return FALSE;
  if (dx == 0 && dy == 0) return TRUE;
  const std::vector<HWND> children = window->children;  // moving may reorder nothing, but handlers may run
  for (HWND child : children) {
    const ui::Window* c = ui::Find(child);
    if (!c) continue;
    SetWindowPos(child, nullptr, c->rect.left + dx, c->rect.top + dy, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}
