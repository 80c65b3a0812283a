/*
 * Works out where the parts of a window's frame lie and which part a point hits, and divides a
 * scroll bar into its buttons, track and thumb. GetNonClientLayout computes the rectangles from
 * the window's styles and its actual client area, with the origin at the window's top left corner.
 * NonClientHitTest moves a screen point into those coordinates, tries the rectangles in turn and
 * leaves the rest to SizingEdge or HTBORDER. LayOutScrollBar stands apart: it works in the
 * coordinates of the rectangle it is given.
 */
#include "platform/ui/nonclient.h"

#include <algorithm>

#include "platform/ui/controls.h"

#include "platform/ui/messages.h"
#include "platform/ui/rect.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"

namespace {

// The shortest thumb a scroll bar draws; a shorter track shows none.
constexpr int kMinimumThumb = 8;

constexpr int kCaptionHeight = 18;
constexpr int kCloseBoxWidth = 16;
constexpr int kCloseBoxHeight = 14;
constexpr int kCornerReach = 16;  // how far along an edge a sizing corner reaches

int NonclientWidth(const RECT& r) { return r.right - r.left; }
int NonclientHeight(const RECT& r) { return r.bottom - r.top; }

// Corners come before edges because a corner point also lies on an edge. With a frame of 4 in a
// window 200 by 100, (10, 2) is on the top and within 16 of the left, so HTTOPLEFT; (100, 2) is
// HTTOP. A point inside the frame's thickness on no side is HTBORDER.
LRESULT SizingEdge(const NonClientLayout& layout, POINT p) {
  const RECT& w = layout.window;
  const bool left = p.x < w.left + layout.frame, right = p.x >= w.right - layout.frame;
  const bool top = p.y < w.top + layout.frame, bottom = p.y >= w.bottom - layout.frame;
  const bool nearLeft = p.x < w.left + kCornerReach, nearRight = p.x >= w.right - kCornerReach;
  const bool nearTop = p.y < w.top + kCornerReach, nearBottom = p.y >= w.bottom - kCornerReach;
  if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
  if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
  if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
  if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
  if (left) return HTLEFT;
  if (right) return HTRIGHT;
  if (top) return HTTOP;
  if (bottom) return HTBOTTOM;
  return HTBORDER;
}

}  // namespace

NonClientLayout GetNonClientLayout(HWND hwnd) {
  NonClientLayout layout;
  const ui::Window* window = ui::Find(hwnd);
  RECT onScreen, client;
  // An unknown window gets the layout as it was constructed, with no part filled in.
  if (!window || !GetWindowRect(hwnd, &onScreen) || !GetClientRect(hwnd, &client)) return layout;
  layout.window = RECT{0, 0, NonclientWidth(onScreen), NonclientHeight(onScreen)};
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  layout.client = client;
  // The client rectangle starts at its own origin; the shift places it relative to the window,
  // like the other parts.
  OffsetRect(&layout.client, origin.x - onScreen.left, origin.y - onScreen.top);
  const DWORD style = window->style, exStyle = window->exStyle;
  const RECT insets = ui::NonClientInsets(style & ~(WS_VSCROLL | WS_HSCROLL), exStyle);
  // The left inset also counts the sunken edges round the client area. Taking them off leaves the
  // outer frame, where the caption starts: an inset of 5 with an edge of 2 gives 3.
  layout.frame = insets.left - ((exStyle & WS_EX_CLIENTEDGE) ? GetSystemMetrics(SM_CXEDGE) : 0) -
                 ((exStyle & WS_EX_STATICEDGE) ? 1 : 0);
  layout.sizable = (style & WS_THICKFRAME) && !(style & WS_MAXIMIZE);  // a maximised frame keeps its size
  const int inner = layout.window.right - layout.frame;
  // WS_CAPTION is two bits in Win32, one of them WS_BORDER, so both must be set; a plain border
  // would pass a simple & test.
  if ((style & WS_CAPTION) == WS_CAPTION) {
    layout.caption = RECT{layout.frame, layout.frame, inner, layout.frame + kCaptionHeight};
    if (style & WS_SYSMENU) {
      const int right = layout.caption.right - 2, top = layout.caption.top + 2;
      layout.closeBox = RECT{right - kCloseBoxWidth, top, right, top + kCloseBoxHeight};
      // A frame that can be maximised or minimised shows both buttons, left of the close box, as a pair.
      if (!(style & WS_CHILD) && (style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX))) {
        // With a caption ending at 196 the close box spans 178 to 194, the maximise box 160 to 176
        // and the minimise box 144 to 160.
        const int maxRight = layout.closeBox.left - 2;
        layout.maxBox = RECT{maxRight - kCloseBoxWidth, top, maxRight, top + kCloseBoxHeight};
        layout.minBox = RECT{layout.maxBox.left - kCloseBoxWidth, top, layout.maxBox.left, top + kCloseBoxHeight};
      }
    }
  }
  // Without a caption its bottom is 0, and the menu starts right under the frame.
  const int menuTop = layout.caption.bottom > 0 ? layout.caption.bottom : layout.frame;
  if (!(style & WS_CHILD) && window->menu && layout.client.top > menuTop)
    layout.menuBar = RECT{layout.frame, menuTop, inner, layout.client.top};
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  // The bars lie just outside the client area and end with it, so where both exist the square
  // between them belongs to neither.
  if (style & WS_VSCROLL)
    layout.verticalBar = RECT{layout.client.right, layout.client.top, layout.client.right + bar, layout.client.bottom};
  if (style & WS_HSCROLL)
    layout.horizontalBar =
        RECT{layout.client.left, layout.client.bottom, layout.client.right, layout.client.bottom + bar};
  return layout;
}

LRESULT NonClientHitTest(HWND hwnd, POINT screenPoint) {
  RECT onScreen;
  if (!GetWindowRect(hwnd, &onScreen) || !PtInRect(&onScreen, screenPoint)) return HTNOWHERE;
  const NonClientLayout layout = GetNonClientLayout(hwnd);
  const POINT p{screenPoint.x - onScreen.left, screenPoint.y - onScreen.top};
  struct Part {
    const RECT* rect;
    LRESULT code;
  };
  // The first match wins, so the boxes must precede the caption they lie in. A part the window
  // lacks is an empty rectangle, which contains no point.
  const Part parts[] = {{&layout.client, HTCLIENT},        {&layout.closeBox, HTCLOSE},
                        {&layout.maxBox, HTMAXBUTTON},     {&layout.minBox, HTMINBUTTON},
                        {&layout.caption, HTCAPTION},      {&layout.menuBar, HTMENU},
                        {&layout.verticalBar, HTVSCROLL},  {&layout.horizontalBar, HTHSCROLL}};
  for (const Part& part : parts)
    if (PtInRect(part.rect, p)) return part.code;
  return layout.sizable ? SizingEdge(layout, p) : HTBORDER;
}

// For a vertical bar 16 by 100 with a range of 0 to 99, page 20 and position 40: the buttons take
// 16 each, the track 68, the thumb 68 * 20 / 100 = 13, and its offset is 55 * 40 / 80 = 27.
CScrollBarParts LayOutScrollBar(const RECT& rect, bool vertical, const SCROLLINFO& info, bool enabled) {
  const int length = vertical ? rect.bottom - rect.top : rect.right - rect.left;
  const int thickness = vertical ? rect.right - rect.left : rect.bottom - rect.top;
  // On a bar too short for two square buttons they share the length, and no track is left or at
  // most one unit.
  const int button = std::min(thickness, length / 2);
  CScrollBarParts parts{rect, rect, rect, RECT{}};
  if (vertical) {
    parts.first.bottom = rect.top + button, parts.second.top = rect.bottom - button;
    parts.track.top = parts.first.bottom, parts.track.bottom = parts.second.top;
  } else {
    parts.first.right = rect.left + button, parts.second.left = rect.right - button;
    parts.track.left = parts.first.right, parts.track.right = parts.second.left;
  }
  const RECT& track = parts.track;
  // nMax is itself a position, hence the 1.
  const int range = info.nMax - info.nMin + 1;
  const int trackLength = vertical ? track.bottom - track.top : track.right - track.left;
  // The thumb stays empty when the bar is disabled, when a page covers the whole range or when the
  // track is too short.
  if (!enabled || range <= 0 || int(info.nPage) >= range || trackLength < kMinimumThumb) return parts;
  const int page = std::max(1, int(info.nPage));
  const int thumb = std::max(kMinimumThumb, trackLength * page / range);
  // At least 1, since a range of one position with no page would otherwise divide by zero below.
  const int scrollable = std::max(1, range - page);
  // Scaling the free track, not the whole, puts the thumb flush with the end at the last position
  // even when it was widened to the minimum. A position outside the range is held to its ends.
  const int offset = (trackLength - thumb) * std::clamp(info.nPos - info.nMin, 0, scrollable) / scrollable;
  parts.thumb = track;
  if (vertical)
    parts.thumb.top = track.top + offset, parts.thumb.bottom = parts.thumb.top + thumb;
  else
    parts.thumb.left = track.left + offset, parts.thumb.right = parts.thumb.left + thumb;
  return parts;
}
