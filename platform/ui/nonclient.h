#pragma once
// The non-client area of a window: its frame, caption with close box, menu bar and window scroll bars, where they
// lie and what a point on them hits. Painting (drawing's frame painter) and input (WM_NCHITTEST) share it.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

struct SCROLLINFO;

// Asks a window where its client area lies when it is made, sized or its frame changed (SWP_FRAMECHANGED).
// wParam FALSE, lParam a RECT*: the window rectangle (parent client coordinates) in, the client rectangle out. The
// default answer takes the frame its styles give; a window with a band of its own takes more.
constexpr UINT WM_NCCALCSIZE = 0x0083;

// What a point on the caption's minimise and maximise (or restore) buttons hits.
constexpr LRESULT HTMINBUTTON = 8;
constexpr LRESULT HTMAXBUTTON = 9;

// All rectangles in window coordinates (0, 0 = the window's top-left corner); a part the window lacks is empty.
struct NonClientLayout {
  RECT window{};
  RECT client{};
  RECT caption{};   // the title bar
  RECT closeBox{};  // the caption's close button (WS_SYSMENU)
  RECT maxBox{};    // maximise or restore, beside the close button (a top-level WS_MAXIMIZEBOX or WS_MINIMIZEBOX)
  RECT minBox{};    // minimise, beside the maximise button
  RECT menuBar{};
  RECT verticalBar{};
  RECT horizontalBar{};
  int frame = 0;  // the width of the outer frame, without a client edge
  bool sizable = false;
};

NonClientLayout GetNonClientLayout(HWND hwnd);
// What the screen point hits: HTCLIENT, HTCAPTION, HTCLOSE, HTMAXBUTTON, HTMINBUTTON, HTMENU, HTVSCROLL, HTHSCROLL, a sizing edge or corner
// of a sizable frame, HTBORDER elsewhere on the frame, HTNOWHERE outside the window.
LRESULT NonClientHitTest(HWND hwnd, POINT screenPoint);

// Where the parts of a scroll bar lie: the two arrow buttons, the track between them and the thumb on the track
// (empty when the bar is disabled or everything fits). Painting and the mouse both use it, so that a press lands on
// the thumb that was drawn.
struct CScrollBarParts {
  RECT first{};
  RECT second{};
  RECT track{};
  RECT thumb{};
};
CScrollBarParts LayOutScrollBar(const RECT& rect, bool vertical, const SCROLLINFO& info, bool enabled);
