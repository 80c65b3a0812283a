// The non-client pass of the window layer: frames, title bars with their close box, menu bars, client edges and
// window scroll bars, painted through the window's own context; and the default erase of backgrounds.

#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/framecontrol.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/menupaint.h"
#include "platform/gdi/scrollbarpaint.h"
#include "platform/gdi/text.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

DWORD FramepaintStyleOf(HWND hwnd) { return DWORD(GetWindowLong(hwnd, GWL_STYLE)); }
DWORD ExStyleOf(HWND hwnd) { return DWORD(GetWindowLong(hwnd, GWL_EXSTYLE)); }

// Title bars use the bold face of the dialog font.
HFONT CaptionFont() {
  static const HFONT font =
      CreateFontA(-11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
  return font;
}

void PaintCloseBox(HDC dc, RECT box) {
  DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONPUSH);
  // The cross: two strokes two pixels thick, in the middle of the button's face.
  const int left = (box.left + box.right) / 2 - 4, top = (box.top + box.bottom) / 2 - 4;
  const HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
  const HPEN old = SelectObject(dc, pen);
  for (int dx = 0; dx < 2; ++dx) {
    MoveToEx(dc, left + dx, top, nullptr);
    LineTo(dc, left + dx + 7, top + 7);
    MoveToEx(dc, left + dx + 6, top, nullptr);
    LineTo(dc, left + dx - 1, top + 7);
  }
  SelectObject(dc, old);
  DeleteObject(pen);
}

// The glyphs of the caption's buttons, in the button text's colour: a bar at the bottom (minimise), a window with
// a thick top (maximise), two such windows one behind the other (restore); greyed when the style lacks the button.
void PaintWindowGlyph(HDC dc, const RECT& outline) {
  const HBRUSH ink = GetSysColorBrush(COLOR_BTNTEXT);
  FrameRect(dc, &outline, ink);
  const RECT top{outline.left, outline.top + 1, outline.right, outline.top + 2};
  FillRect(dc, &top, ink);
}

void PaintZoomButtons(HWND hwnd, HDC dc, const NonClientLayout& layout) {
  if (IsRectEmpty(&layout.maxBox)) return;
  const DWORD style = FramepaintStyleOf(hwnd);
  RECT box = layout.minBox;
  DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONPUSH);
  const int minX = (box.left + box.right) / 2 - 4, minY = box.bottom - 5;
  const RECT bar{minX, minY, minX + 6, minY + 2};
  FillRect(dc, &bar, GetSysColorBrush((style & WS_MINIMIZEBOX) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  box = layout.maxBox;
  DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONPUSH);
  const int x = (box.left + box.right) / 2 - 5, y = (box.top + box.bottom) / 2 - 5;
  if (!(style & WS_MAXIMIZEBOX)) return;
  if (style & WS_MAXIMIZE) {
    const RECT behind{x + 3, y, x + 10, y + 6};
    const RECT front{x, y + 3, x + 7, y + 9};
    PaintWindowGlyph(dc, behind);
    FillRect(dc, &front, GetSysColorBrush(COLOR_BTNFACE));
    PaintWindowGlyph(dc, front);
  } else {
    PaintWindowGlyph(dc, RECT{x, y, x + 9, y + 9});
  }
}

void PaintCaption(HWND hwnd, HDC dc, const NonClientLayout& layout) {
  RECT bar = layout.caption;
  bar.bottom -= 1;  // a line of the frame's face parts the title bar from what lies below
  const bool active = GetActiveWindow() == hwnd;
  FillRect(dc, &bar, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  SelectObject(dc, CaptionFont());
  RECT label = bar;
  label.left += 4;
  if (!IsRectEmpty(&layout.closeBox)) label.right = layout.closeBox.left - 2;
  if (!IsRectEmpty(&layout.minBox)) label.right = layout.minBox.left - 2;
  std::string text(size_t(GetWindowTextLength(hwnd)) + 1, '\0');
  text.resize(size_t(GetWindowText(hwnd, text.data(), int(text.size()))));
  DrawTextA(dc, text.c_str(), int(text.size()), &label,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (!IsRectEmpty(&layout.closeBox)) PaintCloseBox(dc, layout.closeBox);
  PaintZoomButtons(hwnd, dc, layout);
}

void PaintScrollBars(HWND hwnd, HDC dc, const NonClientLayout& layout) {
  const bool enabled = IsWindowEnabled(hwnd) != FALSE;
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  if (!IsRectEmpty(&layout.verticalBar) && GetScrollInfo(hwnd, SB_VERT, &info))
    PaintScrollBar(dc, layout.verticalBar, true, info, enabled);
  if (!IsRectEmpty(&layout.horizontalBar) && GetScrollInfo(hwnd, SB_HORZ, &info))
    PaintScrollBar(dc, layout.horizontalBar, false, info, enabled);
  if (!IsRectEmpty(&layout.verticalBar) && !IsRectEmpty(&layout.horizontalBar)) {
    const RECT corner{layout.verticalBar.left, layout.horizontalBar.top, layout.verticalBar.right,
                      layout.horizontalBar.bottom};
    FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
  }
}

// The outer frame: a raised 3-D frame on top-level windows with a dialog or sizing frame, a black line for a
// plain border.
void PaintOuterFrame(HWND hwnd, HDC dc, const NonClientLayout& layout) {
  if (layout.frame <= 0) return;
  RECT whole = layout.window;
  const DWORD style = FramepaintStyleOf(hwnd);
  const bool threeD = (style & (WS_DLGFRAME | WS_THICKFRAME)) || (ExStyleOf(hwnd) & WS_EX_DLGMODALFRAME);
  if (!threeD) {
    FrameRect(dc, &whole, GetSysColorBrush(COLOR_WINDOWFRAME));
    return;
  }
  FillRect(dc, &whole, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &whole, EDGE_RAISED, BF_RECT);
}

void PaintClientEdge(HWND hwnd, HDC dc, const NonClientLayout& layout) {
  const DWORD exStyle = ExStyleOf(hwnd);
  if (!(exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE))) return;
  RECT inner = layout.client;
  if (!IsRectEmpty(&layout.verticalBar)) inner.right = layout.verticalBar.right;
  if (!IsRectEmpty(&layout.horizontalBar)) inner.bottom = layout.horizontalBar.bottom;
  if (exStyle & WS_EX_CLIENTEDGE) {
    InflateRect(&inner, GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
    DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT);
  } else {
    InflateRect(&inner, 1, 1);
    DrawEdge(dc, &inner, BDR_SUNKENOUTER, BF_RECT);
  }
}

void PaintFrame(HWND hwnd) {
  const NonClientLayout layout = GetNonClientLayout(hwnd);
  if (EqualRect(&layout.window, &layout.client)) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  const int saved = SaveDC(dc);
  // The frame only: the client area is the window's own to paint.
  ExcludeClipRect(dc, layout.client.left, layout.client.top, layout.client.right, layout.client.bottom);
  PaintOuterFrame(hwnd, dc, layout);
  if (!IsRectEmpty(&layout.caption)) PaintCaption(hwnd, dc, layout);
  if (!IsRectEmpty(&layout.menuBar)) PaintMenuBarItems(hwnd, dc, layout.menuBar);
  PaintClientEdge(hwnd, dc, layout);
  PaintScrollBars(hwnd, dc, layout);
  RestoreDC(dc, saved);
  ReleaseDC(hwnd, dc);
}

void FillClient(HWND hwnd, HDC dc, HBRUSH brush) {
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, brush);
}

struct FramepaintRegistration {
  FramepaintRegistration() {
    SetFramePainter(PaintFrame);
    SetBackgroundFiller(FillClient);
  }
} framepaintRegistration;

}  // namespace
