#include "platform/gdi/gradient.h"

#include <algorithm>

#include "platform/base/dynlib.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/dc.h"

namespace {

int GradientChannel(COLOR16 from, COLOR16 to, int step, int steps) {
  const int a = from >> 8, b = to >> 8;
  return steps <= 1 ? a : a + (b - a) * step / (steps - 1);
}

COLORREF GradientColourAt(const TRIVERTEX& from, const TRIVERTEX& to, int step, int steps) {
  return RGB(GradientChannel(from.Red, to.Red, step, steps), GradientChannel(from.Green, to.Green, step, steps),
             GradientChannel(from.Blue, to.Blue, step, steps));
}

// One rectangle: strips one pixel wide (or high), neighbours of the same colour filled together.
void FillGradientRect(HDC hdc, const TRIVERTEX& from, const TRIVERTEX& to, bool horizontal) {
  const RECT area{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)};
  const int steps = horizontal ? area.right - area.left : area.bottom - area.top;
  int start = 0;
  while (start < steps) {
    const COLORREF colour = GradientColourAt(from, to, start, steps);
    int end = start + 1;
    while (end < steps && GradientColourAt(from, to, end, steps) == colour) ++end;
    const RECT strip = horizontal ? RECT{area.left + start, area.top, area.left + end, area.bottom}
                                  : RECT{area.left, area.top + start, area.right, area.top + end};
    FillSolidRect(hdc, &strip, colour);
    start = end;
  }
}

// The system image library the band painters bind by name.
[[maybe_unused]] const bool kImageLibraryRegistered =
    (RegisterSystemLibrary("msimg32", {{"GradientFill", reinterpret_cast<FARPROC>(&GradientFill)}}), true);

}  // namespace

BOOL GradientFill(HDC hdc, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh, ULONG meshCount,
                  ULONG mode) {
  if (!hdc || !vertices || !mesh || (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V)) return FALSE;
  const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
  for (ULONG i = 0; i < meshCount; ++i)
    if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount) return FALSE;
  const COLORREF background = GetBkColor(hdc);
  for (ULONG i = 0; i < meshCount; ++i)
    FillGradientRect(hdc, vertices[rects[i].UpperLeft], vertices[rects[i].LowerRight], mode == GRADIENT_FILL_RECT_H);
  SetBkColor(hdc, background);
  return TRUE;
}
