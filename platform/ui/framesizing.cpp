#include "platform/ui/framesizing.h"

#include <algorithm>

#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/minmaxinfo.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/rect.h"
#include "platform/ui/screen.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

// The smallest frame a drag leaves: room for the caption's buttons and a little of its title.
constexpr POINT kMinTrackSize{120, 40};

DWORD FramesizingStyleOf(HWND hwnd) { return DWORD(GetWindowLong(hwnd, GWL_STYLE)); }

bool IsFrame(HWND hwnd) { return !(FramesizingStyleOf(hwnd) & WS_CHILD); }

// Which edges a sizing edge or corner moves (WMSZ_LEFT .. WMSZ_BOTTOMRIGHT are HTLEFT .. HTBOTTOMRIGHT less 9).
struct Edges {
  bool left = false;
  bool right = false;
  bool top = false;
  bool bottom = false;
};

Edges EdgesOf(WPARAM sizeCommand) {
  static constexpr Edges kEdges[] = {
      {},                          // none
      {true, false, false, false}, // WMSZ_LEFT
      {false, true, false, false}, // WMSZ_RIGHT
      {false, false, true, false}, // WMSZ_TOP
      {true, false, true, false},  // WMSZ_TOPLEFT
      {false, true, true, false},  // WMSZ_TOPRIGHT
      {false, false, false, true}, // WMSZ_BOTTOM
      {true, false, false, true},  // WMSZ_BOTTOMLEFT
      {false, true, false, true},  // WMSZ_BOTTOMRIGHT
  };
  const WPARAM edge = sizeCommand & 0xF;
  return edge < std::size(kEdges) ? kEdges[edge] : Edges{};
}

// The sizes a drag may give the window: the window's own answer to WM_GETMINMAXINFO over the defaults.
MINMAXINFO TrackLimits(HWND hwnd) {
  MINMAXINFO limits{};
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  limits.ptMaxSize = POINT{work.right - work.left, work.bottom - work.top};
  limits.ptMaxPosition = POINT{work.left, work.top};
  limits.ptMinTrackSize = kMinTrackSize;
  limits.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXSCREEN) * 2, GetSystemMetrics(SM_CYSCREEN) * 2};
  SendMessage(hwnd, WM_GETMINMAXINFO, 0, LPARAM(reinterpret_cast<intptr_t>(&limits)));
  return limits;
}

// The rectangle after the grabbed edges moved by delta, kept within the limits with the opposite edges in place.
RECT Dragged(const RECT& start, const Edges& edges, POINT delta, const MINMAXINFO& limits) {
  RECT rect = start;
  if (edges.left) rect.left += delta.x;
  if (edges.right) rect.right += delta.x;
  if (edges.top) rect.top += delta.y;
  if (edges.bottom) rect.bottom += delta.y;
  const LONG width = std::clamp(rect.right - rect.left, limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
  const LONG height = std::clamp(rect.bottom - rect.top, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);
  if (edges.left) rect.left = rect.right - width; else rect.right = rect.left + width;
  if (edges.top) rect.top = rect.bottom - height; else rect.bottom = rect.top + height;
  return rect;
}

bool IsMouseMessage(UINT message) { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST; }
bool IsKeyMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

// Follows the mouse until its button comes up, sizing the window by the grabbed edges as it goes; Esc puts the
// window back as it was. Other messages (painting, timers) go on meanwhile.
void TrackSizing(HWND hwnd, WPARAM sizeCommand) {
  const Edges edges = EdgesOf(sizeCommand);
  RECT start{};
  if (!GetWindowRect(hwnd, &start) || !(edges.left || edges.right || edges.top || edges.bottom)) return;
  const MINMAXINFO limits = TrackLimits(hwnd);
  POINT grab{};
  GetCursorPos(&grab);
  SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  SetCapture(hwnd);
  MSG msg;
  while (IsWindow(hwnd) && GetCapture() == hwnd) {
    const BOOL got = GetMessage(&msg, nullptr, 0, 0);
    if (got == 0) PostQuitMessage(int(msg.wParam));  // the loop that runs the program ends it
    if (got <= 0) break;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
      const RECT rect = Dragged(start, edges, POINT{msg.pt.x - grab.x, msg.pt.y - grab.y}, limits);
      SetWindowPos(hwnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      if (msg.message == WM_LBUTTONUP) break;
      continue;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      SetWindowPos(hwnd, nullptr, start.left, start.top, start.right - start.left, start.bottom - start.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    if (IsMouseMessage(msg.message) || IsKeyMessage(msg.message)) continue;  // the drag has the mouse and keys
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  if (GetCapture() == hwnd) ReleaseCapture();
  if (IsWindow(hwnd)) SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

// Maximise and restore by the caption's button or a double-click on the caption.
WPARAM ZoomCommand(HWND hwnd) { return IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE; }

LRESULT SysCommand(HWND hwnd, WPARAM command, LPARAM lParam) {
  return SendMessage(hwnd, WM_SYSCOMMAND, command, lParam);
}

bool OnSystemCommand(HWND hwnd, WPARAM wParam) {
  switch (wParam & 0xFFF0) {
    case SC_SIZE:
      if ((FramesizingStyleOf(hwnd) & WS_THICKFRAME) && !IsZoomed(hwnd)) TrackSizing(hwnd, wParam);
      return true;
    case SC_MAXIMIZE:
      if (FramesizingStyleOf(hwnd) & WS_MAXIMIZEBOX) ShowWindow(hwnd, SW_SHOWMAXIMIZED);
      return true;
    case SC_MINIMIZE:
      if (FramesizingStyleOf(hwnd) & WS_MINIMIZEBOX) ShowWindow(hwnd, SW_MINIMIZE);
      return true;
    case SC_RESTORE:
      ShowWindow(hwnd, SW_RESTORE);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool HandleFrameMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  const bool frameMessage = message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONUP ||
                            message == WM_NCLBUTTONDBLCLK || message == WM_SYSCOMMAND;
  if (!frameMessage || !IsFrame(hwnd)) return false;
  result = 0;
  const LRESULT hit = LRESULT(wParam);
  switch (message) {
    case WM_NCLBUTTONDOWN:
      if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) {
        SetActiveWindow(hwnd);
        SysCommand(hwnd, SC_SIZE + WPARAM(hit - HTLEFT + 1), lParam);
        return true;
      }
      if (hit == HTMINBUTTON || hit == HTMAXBUTTON) return true;  // the button acts when it is let go
      if (hit == HTCAPTION && IsZoomed(hwnd)) {  // a maximised window stays where it is
        SetActiveWindow(hwnd);
        return true;
      }
      return false;
    case WM_NCLBUTTONUP:
      if (hit == HTMINBUTTON) SysCommand(hwnd, SC_MINIMIZE, lParam);
      if (hit == HTMAXBUTTON) SysCommand(hwnd, ZoomCommand(hwnd), lParam);
      return hit == HTMINBUTTON || hit == HTMAXBUTTON;
    case WM_NCLBUTTONDBLCLK:
      if (hit == HTVSCROLL || hit == HTHSCROLL) return false;  // a second quick press on a bar is a press
      if (hit == HTCAPTION && (FramesizingStyleOf(hwnd) & WS_MAXIMIZEBOX)) SysCommand(hwnd, ZoomCommand(hwnd), lParam);
      return true;
    case WM_SYSCOMMAND:
      return OnSystemCommand(hwnd, wParam);
    default:
      return false;
  }
}
