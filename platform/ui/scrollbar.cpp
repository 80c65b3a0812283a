// The scroll bar control and the scroll bars of windows with WS_HSCROLL or WS_VSCROLL: a range, a page and a
// position. The control reports the user's arrow keys and clicks to its parent as WM_HSCROLL or WM_VSCROLL.

#include <algorithm>
#include <map>
#include <memory>

#include "platform/ui/controlimpl.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"
#include "platform/ui/scrolltrack.h"
#include "platform/ui/windowimpl.h"

namespace {

constexpr int kArrowSize = 17;

struct ScrollValues {
  int minPos = 0;
  int maxPos = 100;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;

  int Clamp(int p) const {
    const int last = maxPos - std::max(0, int(page) - 1);
    return std::clamp(p, minPos, std::max(minPos, last));
  }
};

class CScrollBarState : public CWindowState {
 public:
  ScrollValues values;
};

// The bars of ordinary windows, by window; entries of windows that are gone are dropped as they are met.
std::map<HWND, ScrollValues[2]>& WindowBars() {
  static std::map<HWND, ScrollValues[2]> bars;
  return bars;
}

ScrollValues* ValuesOf(HWND hwnd, int bar) {
  if (!IsWindow(hwnd)) {
    WindowBars().erase(hwnd);
    return nullptr;
  }
  if (bar == SB_CTL) {
    auto* state = ui::GetState<CScrollBarState>(hwnd);
    return state ? &state->values : nullptr;
  }
  if (bar != SB_HORZ && bar != SB_VERT) return nullptr;
  return &WindowBars()[hwnd][bar];
}

bool IsVertical(HWND hwnd) { return (GetWindowLongPtr(hwnd, GWL_STYLE) & SBS_VERT) != 0; }

void NotifyScroll(HWND hwnd, WORD code) {
  SendMessage(GetParent(hwnd), IsVertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, 0),
              LPARAM(reinterpret_cast<intptr_t>(hwnd)));
  if (IsWindow(hwnd))
    SendMessage(GetParent(hwnd), IsVertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0),
                LPARAM(reinterpret_cast<intptr_t>(hwnd)));
}

WORD CodeAtPoint(HWND hwnd, const ScrollValues& values, LPARAM lParam) {
  RECT client;
  GetClientRect(hwnd, &client);
  const int at = IsVertical(hwnd) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
  const int length = IsVertical(hwnd) ? client.bottom : client.right;
  if (at < kArrowSize) return SB_LINEUP;
  if (at >= length - kArrowSize) return SB_LINEDOWN;
  const int track = std::max(1, length - 2 * kArrowSize);
  const int span = std::max(1, values.maxPos - values.minPos);
  const int thumb = kArrowSize + (values.pos - values.minPos) * track / span;
  return at < thumb ? SB_PAGEUP : SB_PAGEDOWN;
}

LRESULT OnScrollBarMessage(HWND hwnd, CScrollBarState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  ScrollValues& values = state.values;
  switch (message) {
    case SBM_SETPOS: {
      const int previous = values.pos;
      values.pos = values.Clamp(int(wParam));
      if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
      return previous;
    }
    case SBM_GETPOS:
      return values.pos;
    case SBM_SETRANGE:
      values.minPos = int(wParam);
      values.maxPos = int(lParam);
      values.pos = values.Clamp(values.pos);
      return values.pos;
    case SBM_GETRANGE:
      if (wParam) *reinterpret_cast<int*>(wParam) = values.minPos;
      if (lParam) *reinterpret_cast<int*>(lParam) = values.maxPos;
      return 0;
    case SBM_SETSCROLLINFO:
      return SetScrollInfo(hwnd, SB_CTL, reinterpret_cast<const SCROLLINFO*>(lParam), BOOL(wParam));
    case SBM_GETSCROLLINFO:
      return GetScrollInfo(hwnd, SB_CTL, reinterpret_cast<SCROLLINFO*>(lParam));
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_UP:
        case VK_LEFT: NotifyScroll(hwnd, SB_LINEUP); break;
        case VK_DOWN:
        case VK_RIGHT: NotifyScroll(hwnd, SB_LINEDOWN); break;
        case VK_PRIOR: NotifyScroll(hwnd, SB_PAGEUP); break;
        case VK_NEXT: NotifyScroll(hwnd, SB_PAGEDOWN); break;
        case VK_HOME: NotifyScroll(hwnd, SB_TOP); break;
        case VK_END: NotifyScroll(hwnd, SB_BOTTOM); break;
        default: break;
      }
      return 0;
    case WM_LBUTTONDOWN:
      NotifyScroll(hwnd, CodeAtPoint(hwnd, values, lParam));
      return 0;
    default:
      return ui::ControlDefault(hwnd, message, wParam, lParam);
  }
}

// A window's own bar shows while its range is larger than its page; showing or hiding it changes the client area.
void ShowWindowBarByRange(HWND hwnd, int bar, const ScrollValues& values, bool keepShown) {
  ui::Window* window = ui::Find(hwnd);
  if (!window || bar == SB_CTL) return;
  const int span = values.maxPos - values.minPos;
  const bool needed = keepShown || (span > 0 && (values.page == 0 || int(values.page) <= span));
  const DWORD flag = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  if (needed == ((window->style & flag) != 0)) return;
  window->style = needed ? (window->style | flag) : (window->style & ~flag);
  InvalidateRect(hwnd, nullptr, TRUE);
  ui::SendMoveAndSize(hwnd, false, true);
}

// A window's own bar is drawn on its frame: a new position redraws the frame as well as the client area.
void RedrawBar(HWND hwnd, int bar) {
  InvalidateRect(hwnd, nullptr, FALSE);
  if (bar == SB_CTL) return;
  const RECT frameOnly{};
  RedrawWindow(hwnd, &frameOnly, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

}  // namespace

namespace ui {

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunControlProc<CScrollBarState>(hwnd, message, wParam, lParam, OnScrollBarMessage);
}

}  // namespace ui

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
  ScrollValues* values = ValuesOf(hwnd, bar);
  if (!values || !info) return 0;
  if (info->fMask & SIF_RANGE) {
    values->minPos = info->nMin;
    values->maxPos = info->nMax;
  }
  if (info->fMask & SIF_PAGE) values->page = info->nPage;
  if (info->fMask & SIF_POS) values->pos = info->nPos;
  values->pos = values->Clamp(values->pos);
  const int pos = values->pos;
  if (info->fMask & (SIF_RANGE | SIF_PAGE))
    ShowWindowBarByRange(hwnd, bar, *values, (info->fMask & SIF_DISABLENOSCROLL) != 0);
  if (redraw) RedrawBar(hwnd, bar);
  return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
  const ScrollValues* values = ValuesOf(hwnd, bar);
  if (!values || !info) return FALSE;
  if (info->fMask & SIF_RANGE) {
    info->nMin = values->minPos;
    info->nMax = values->maxPos;
  }
  if (info->fMask & SIF_PAGE) info->nPage = values->page;
  if (info->fMask & SIF_POS) info->nPos = values->pos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = values->trackPos;
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  ScrollValues* values = ValuesOf(hwnd, bar);
  if (!values) return 0;
  const int previous = values->pos;
  values->pos = values->Clamp(pos);
  if (redraw) RedrawBar(hwnd, bar);
  return previous;
}

void SetScrollTrackPos(HWND hwnd, int bar, int trackPos) {
  if (ScrollValues* values = ValuesOf(hwnd, bar)) values->trackPos = values->Clamp(trackPos);
}

int GetScrollPos(HWND hwnd, int bar) {
  const ScrollValues* values = ValuesOf(hwnd, bar);
  return values ? values->pos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  SCROLLINFO info;
  info.fMask = SIF_RANGE;
  info.nMin = minPos;
  info.nMax = maxPos;
  return SetScrollInfo(hwnd, bar, &info, redraw) >= 0;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
  SCROLLINFO info;
  info.fMask = SIF_RANGE;
  if (!GetScrollInfo(hwnd, bar, &info)) return FALSE;
  if (minPos) *minPos = info.nMin;
  if (maxPos) *maxPos = info.nMax;
  return TRUE;
}
