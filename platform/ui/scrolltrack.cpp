#include "platform/ui/scrolltrack.h"

#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/messages.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/rect.h"
#include "platform/ui/window.h"

namespace {

constexpr UINT_PTR kScrollRepeatTimer = 0xFE01;
constexpr UINT kScrollFirstRepeatMs = 400;  // a held arrow waits this long before it repeats
constexpr UINT kScrollRepeatMs = 50;

struct CBarUnderMouse {
  int bar = SB_VERT;
  bool vertical = true;
  RECT rect{};  // window coordinates
  SCROLLINFO info;
  CScrollBarParts parts;
};

CBarUnderMouse ReadWindowBar(HWND hwnd, LRESULT hit) {
  CBarUnderMouse bar;
  bar.vertical = hit == HTVSCROLL;
  bar.bar = bar.vertical ? SB_VERT : SB_HORZ;
  const NonClientLayout layout = GetNonClientLayout(hwnd);
  bar.rect = bar.vertical ? layout.verticalBar : layout.horizontalBar;
  bar.info.fMask = SIF_ALL;
  GetScrollInfo(hwnd, bar.bar, &bar.info);
  bar.parts = LayOutScrollBar(bar.rect, bar.vertical, bar.info, IsWindowEnabled(hwnd) != FALSE);
  return bar;
}

POINT BarWindowPoint(HWND hwnd, POINT screenPoint) {
  RECT window{};
  GetWindowRect(hwnd, &window);
  return POINT{screenPoint.x - window.left, screenPoint.y - window.top};
}

int AlongBar(const CBarUnderMouse& bar, POINT at) { return bar.vertical ? at.y : at.x; }

// The code a press at the point asks for; SB_THUMBTRACK on the thumb, SB_ENDSCROLL where nothing scrolls.
WORD BarCodeAt(const CBarUnderMouse& bar, POINT at) {
  const CScrollBarParts& parts = bar.parts;
  if (PtInRect(&parts.first, at)) return SB_LINEUP;
  if (PtInRect(&parts.second, at)) return SB_LINEDOWN;
  if (IsRectEmpty(&parts.thumb) || !PtInRect(&parts.track, at)) return SB_ENDSCROLL;
  const int along = AlongBar(bar, at);
  if (along < (bar.vertical ? parts.thumb.top : parts.thumb.left)) return SB_PAGEUP;
  if (along >= (bar.vertical ? parts.thumb.bottom : parts.thumb.right)) return SB_PAGEDOWN;
  return SB_THUMBTRACK;
}

void SendBarScroll(HWND hwnd, const CBarUnderMouse& bar, WORD code, int pos = 0) {
  SendMessage(hwnd, bar.vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, WORD(pos)), 0);
}

// The position the thumb stands for when its leading edge is grab pixels before the mouse.
int WindowThumbPosition(const CBarUnderMouse& bar, POINT at, int grab) {
  const CScrollBarParts& parts = bar.parts;
  const int trackStart = bar.vertical ? parts.track.top : parts.track.left;
  const int trackLength = bar.vertical ? parts.track.bottom - parts.track.top : parts.track.right - parts.track.left;
  const int thumb = bar.vertical ? parts.thumb.bottom - parts.thumb.top : parts.thumb.right - parts.thumb.left;
  const int range = bar.info.nMax - bar.info.nMin + 1;
  const int scrollable = std::max(1, range - std::max(1, int(bar.info.nPage)));
  const int travel = std::max(1, trackLength - thumb);
  const int offset = std::clamp(AlongBar(bar, at) - grab - trackStart, 0, travel);
  return bar.info.nMin + int((int64_t(offset) * scrollable + travel / 2) / travel);
}

bool IsBarPressInput(UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || (message >= WM_KEYFIRST && message <= WM_KEYLAST);
}

// Runs the press until the button comes up; step answers each mouse move and each repeat tick.
template <class OnMove, class OnTick>
void RunBarPress(HWND hwnd, OnMove onMove, OnTick onTick) {
  SetCapture(hwnd);
  MSG msg;
  while (IsWindow(hwnd) && GetCapture() == hwnd) {
    const BOOL got = GetMessage(&msg, nullptr, 0, 0);
    if (got == 0) PostQuitMessage(int(msg.wParam));  // the loop that runs the program ends it
    if (got <= 0) break;
    if (msg.message == WM_LBUTTONUP) {
      onMove(msg.pt);
      break;
    }
    if (msg.message == WM_MOUSEMOVE) {
      onMove(msg.pt);
      continue;
    }
    if (msg.message == WM_TIMER && msg.hwnd == hwnd && msg.wParam == kScrollRepeatTimer) {
      onTick();
      continue;
    }
    if (IsBarPressInput(msg.message)) continue;  // the press has the mouse and the keys
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  if (GetCapture() == hwnd) ReleaseCapture();
}

void DragWindowThumb(HWND hwnd, LRESULT hit, const CBarUnderMouse& pressed, POINT at) {
  const int grab = AlongBar(pressed, at) - (pressed.vertical ? pressed.parts.thumb.top : pressed.parts.thumb.left);
  int position = pressed.info.nPos;
  RunBarPress(
      hwnd,
      [&](POINT screen) {
        if (!IsWindow(hwnd)) return;
        // The layout of the press: the window may change its range as it follows the thumb.
        const int next = WindowThumbPosition(pressed, BarWindowPoint(hwnd, screen), grab);
        if (next == position) return;
        position = next;
        SetScrollTrackPos(hwnd, pressed.bar, position);
        SendBarScroll(hwnd, pressed, SB_THUMBTRACK, position);
      },
      [] {});
  if (!IsWindow(hwnd)) return;
  SetScrollTrackPos(hwnd, pressed.bar, position);
  SendBarScroll(hwnd, ReadWindowBar(hwnd, hit), SB_THUMBPOSITION, position);
}

// An arrow or a track click: one step now, more while the mouse stays pressed on the same part.
void RepeatBarStep(HWND hwnd, LRESULT hit, WORD code) {
  const CBarUnderMouse first = ReadWindowBar(hwnd, hit);
  SendBarScroll(hwnd, first, code);
  POINT mouse{};
  GetCursorPos(&mouse);
  SetTimer(hwnd, kScrollRepeatTimer, kScrollFirstRepeatMs, nullptr);
  RunBarPress(
      hwnd, [&](POINT screen) { mouse = screen; },
      [&] {
        if (!IsWindow(hwnd)) return;
        SetTimer(hwnd, kScrollRepeatTimer, kScrollRepeatMs, nullptr);
        const CBarUnderMouse now = ReadWindowBar(hwnd, hit);
        if (BarCodeAt(now, BarWindowPoint(hwnd, mouse)) == code) SendBarScroll(hwnd, now, code);
      });
  if (IsWindow(hwnd)) KillTimer(hwnd, kScrollRepeatTimer);
}

}  // namespace

void TrackWindowScrollBar(HWND hwnd, LRESULT hit, POINT screenPoint) {
  if (hit != HTVSCROLL && hit != HTHSCROLL) return;
  const CBarUnderMouse bar = ReadWindowBar(hwnd, hit);
  const POINT at = BarWindowPoint(hwnd, screenPoint);
  const WORD code = BarCodeAt(bar, at);
  if (code == SB_ENDSCROLL) return;
  if (code == SB_THUMBTRACK) DragWindowThumb(hwnd, hit, bar, at);
  else RepeatBarStep(hwnd, hit, code);
  if (IsWindow(hwnd)) SendBarScroll(hwnd, bar, SB_ENDSCROLL);
}
