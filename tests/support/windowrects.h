#pragma once
// Sizes of rectangles and the screen rectangle of a window, for tests that check where windows went.

#include "platform/ui/rect.h"
#include "platform/ui/window.h"

inline int Width(const RECT& r) { return r.right - r.left; }
inline int Height(const RECT& r) { return r.bottom - r.top; }

inline RECT WindowRectOf(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return rect;
}
