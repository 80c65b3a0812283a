#include "platform/ui/input.h"

#include <array>
#include <cstdlib>
#include <deque>

#include "platform/base/clock.h"
#include "platform/ui/hook.h"
#include "platform/ui/inputimpl.h"
#include "platform/ui/message.h"
#include "platform/ui/screen.h"
#include "platform/ui/windowimpl.h"

namespace {

constexpr BYTE kKeyDown = 0x80;
constexpr BYTE kKeyToggled = 0x01;

struct RawInput {
  bool isKey = true;
  UINT virtualKey = 0;
  bool down = false;
  char character = 0;
  UINT mouseMessage = 0;
  POINT point;
  bool mayDoubleClick = true;
  DWORD happened = 0;  // when the mouse event happened, in the clock of its source
};

struct InputState {
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  HWND leaveTracked = nullptr;
  struct CaptionMove {
    HWND hwnd = nullptr;
    POINT grab;  // the pressed point's offset from the window's corner
  } move;
  struct LastClick {
    HWND hwnd = nullptr;
    UINT message = 0;
    DWORD time = 0;
    POINT point;
  } lastClick;
  std::array<BYTE, 256> keys{};
  bool altAlone = false;  // Alt is held and no other key went down since
  POINT cursor;
  std::deque<RawInput> raw;
};

InputState& TheInputState() {
  static InputState state;
  return state;
}

bool IsKeyDown(UINT virtualKey) { return (TheInputState().keys[virtualKey & 0xFF] & kKeyDown) != 0; }

void SetKey(UINT virtualKey, bool down) {
  BYTE& key = TheInputState().keys[virtualKey & 0xFF];
  if (down && !(key & kKeyDown)) key ^= kKeyToggled;
  key = down ? BYTE(key | kKeyDown) : BYTE(key & ~kKeyDown);
}

// The generic Shift, Ctrl and Alt keys follow their left and right keys.
void SetKeyWithGeneric(UINT virtualKey, bool down) {
  SetKey(virtualKey, down);
  if (virtualKey == VK_LSHIFT || virtualKey == VK_RSHIFT) SetKey(VK_SHIFT, down);
  if (virtualKey == VK_LCONTROL || virtualKey == VK_RCONTROL) SetKey(VK_CONTROL, down);
  if (virtualKey == VK_LMENU || virtualKey == VK_RMENU) SetKey(VK_MENU, down);
}

constexpr DWORD kDoubleClickTime = 500;
constexpr LONG kDoubleClickDistance = 2;

// A second press of the same button on the same window, soon and near the first, is a double click for windows
// whose class asks for them, and always on a window's frame (a double-click on the caption maximises).
UINT MouseMessageWithDoubleClick(HWND hwnd, UINT message, POINT point, DWORD now, bool mayDoubleClick) {
  auto& last = TheInputState().lastClick;
  const bool onFrame = message == WM_NCLBUTTONDOWN;
  const bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || onFrame;
  if (!press) return message;
  TheInputState().altAlone = false;  // Alt held over a click is no menu key
  const bool second = mayDoubleClick && last.hwnd == hwnd && last.message == message && now - last.time <= kDoubleClickTime &&
                      std::abs(point.x - last.point.x) <= kDoubleClickDistance &&
                      std::abs(point.y - last.point.y) <= kDoubleClickDistance;
  WNDCLASS wc;
  char className[64];
  const bool wantsDoubleClicks = onFrame || (GetClassName(hwnd, className, sizeof className) &&
                                             GetClassInfo(nullptr, className, &wc) && (wc.style & CS_DBLCLKS));
  if (second && wantsDoubleClicks) {
    last = {};
    if (onFrame) return WM_NCLBUTTONDBLCLK;
    return message == WM_LBUTTONDOWN ? WM_LBUTTONDBLCLK : WM_RBUTTONDBLCLK;
  }
  last = {hwnd, message, now, point};
  return message;
}

void PostMouseLeave() {
  const HWND tracked = TheInputState().leaveTracked;
  TheInputState().leaveTracked = nullptr;
  if (tracked) PostMessage(tracked, WM_MOUSELEAVE, 0, 0);
}

bool Matches(const MSG& msg, HWND filter, UINT first, UINT last) {
  if (filter && msg.hwnd != filter && !IsChild(filter, msg.hwnd)) return false;
  return (first == 0 && last == 0) || (msg.message >= first && msg.message <= last);
}

bool KeyMessage(const RawInput& input, MSG* msg) {
  InputState& state = TheInputState();
  const HWND target = state.focus ? state.focus : state.active;
  if (!target) return false;
  const bool altDown = input.virtualKey == VK_MENU ? input.down : IsKeyDown(VK_MENU);
  // Alt let go is a system key only when no other key went down while it was held: then it takes the menu bar.
  if (input.down) state.altAlone = input.virtualKey == VK_MENU;
  const bool altLetGoAlone = input.virtualKey == VK_MENU && !input.down && state.altAlone;
  const bool system = (altDown && !IsKeyDown(VK_CONTROL)) || altLetGoAlone || input.virtualKey == VK_F10 || !state.focus;
  msg->hwnd = target;
  if (input.down)
    msg->message = system ? WM_SYSKEYDOWN : WM_KEYDOWN;
  else
    msg->message = system ? WM_SYSKEYUP : WM_KEYUP;
  msg->wParam = input.virtualKey;
  const DWORD scan = input.virtualKey == VK_PACKET ? BYTE(input.character) : (input.virtualKey & 0xFF);
  DWORD flags = 1 | (scan << 16);
  if (altDown) flags |= 1u << 29;
  if (!input.down) flags |= 3u << 30;
  msg->lParam = LPARAM(flags);
  return true;
}

WPARAM MouseKeyFlags() {
  WPARAM flags = 0;
  if (IsKeyDown(VK_LBUTTON)) flags |= MK_LBUTTON;
  if (IsKeyDown(VK_RBUTTON)) flags |= MK_RBUTTON;
  if (IsKeyDown(VK_SHIFT)) flags |= MK_SHIFT;
  if (IsKeyDown(VK_CONTROL)) flags |= MK_CONTROL;
  return flags;
}

UINT ButtonOfMouseMessage(UINT message, bool* down) {
  *down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
          message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      return VK_LBUTTON;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      return VK_RBUTTON;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return VK_MBUTTON;
    default:
      return 0;
  }
}

// A window that cannot take input now: disabled itself, or inside a disabled top-level window (the owner of a
// modal dialog).
bool RefusesInput(HWND hwnd) { return !IsWindowEnabled(hwnd) || !IsWindowEnabled(GetAncestor(hwnd, GA_ROOT)); }

// The non-client message of a mouse message, for a point on a window's frame, caption or scroll bars.
UINT NonClientMessageOf(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE:
      return WM_NCMOUSEMOVE;
    case WM_LBUTTONDOWN:
      return WM_NCLBUTTONDOWN;
    case WM_LBUTTONUP:
      return WM_NCLBUTTONUP;
    case WM_RBUTTONDOWN:
      return WM_NCRBUTTONDOWN;
    case WM_RBUTTONUP:
      return WM_NCRBUTTONUP;
    default:
      return 0;
  }
}

bool MouseMessage(const RawInput& input, MSG* msg, LRESULT* hit) {
  const HWND target = TheInputState().capture ? TheInputState().capture : WindowFromPoint(input.point);
  *hit = HTCLIENT;
  if (!target || (!TheInputState().capture && RefusesInput(target))) return false;
  msg->hwnd = target;
  msg->message = input.mouseMessage;
  if (!TheInputState().capture) {
    *hit = SendMessage(target, WM_NCHITTEST, 0, PointToLParam(input.point.x, input.point.y));
    const UINT nonClient = NonClientMessageOf(input.mouseMessage);
    if (*hit != HTCLIENT && *hit != HTNOWHERE && *hit != HTERROR && nonClient) {
      msg->message = nonClient;
      msg->wParam = WPARAM(*hit);
      msg->lParam = PointToLParam(input.point.x, input.point.y);
      return true;
    }
  }
  POINT client = input.point;
  ScreenToClient(target, &client);
  msg->lParam = PointToLParam(client.x, client.y);
  return true;
}

bool IsNonClientMessage(UINT message) { return message >= WM_NCMOUSEMOVE && message <= WM_NCRBUTTONUP; }

// While a caption move runs, the mouse moves the window and its button's release ends the move.
bool TakeCaptionMove(const RawInput& input) {
  InputState& state = TheInputState();
  if (!state.move.hwnd || input.isKey) return false;
  const HWND hwnd = state.move.hwnd;
  state.cursor = input.point;
  if (!IsWindow(hwnd)) {
    state.move = {};
    return false;
  }
  if (input.mouseMessage == WM_MOUSEMOVE || input.mouseMessage == WM_LBUTTONUP)
    SetWindowPos(hwnd, nullptr, input.point.x - state.move.grab.x, input.point.y - state.move.grab.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (input.mouseMessage == WM_LBUTTONUP) {
    state.move = {};
    SetKey(VK_LBUTTON, false);
    SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
  }
  return true;
}

// A press activates the window's top-level window unless the window answers WM_MOUSEACTIVATE that it must not
// (a drop-down list that keeps the focus where it is).
void ActivateOnPress(HWND hwnd, LRESULT hit, UINT message) {
  const HWND root = GetAncestor(hwnd, GA_ROOT);
  if (root == TheInputState().active) return;
  const LRESULT answer = SendMessage(hwnd, WM_MOUSEACTIVATE, WPARAM(reinterpret_cast<uintptr_t>(root)),
                                     MAKELPARAM(WORD(SHORT(hit)), WORD(message)));
  if (answer == MA_NOACTIVATE || answer == MA_NOACTIVATEANDEAT || !IsWindow(root)) return;
  SetActiveWindow(root);
}

}  // namespace

namespace ui {

void ForgetWindowInInput(HWND hwnd) {
  InputState& state = TheInputState();
  if (state.focus == hwnd) state.focus = nullptr;
  if (state.active == hwnd) state.active = nullptr;
  if (state.capture == hwnd) {
    state.capture = nullptr;
    ui::NotifyCaptureChanged(nullptr);
  }
  if (state.leaveTracked == hwnd) state.leaveTracked = nullptr;
  if (state.move.hwnd == hwnd) state.move = {};
}


bool TakeInput(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
  auto& raw = TheInputState().raw;
  while (!raw.empty()) {
    const RawInput input = raw.front();
    if (remove && TakeCaptionMove(input)) {
      raw.pop_front();
      continue;
    }
    MSG made;
    LRESULT hit = HTCLIENT;
    const bool targeted = input.isKey ? KeyMessage(input, &made) : MouseMessage(input, &made, &hit);
    if (!targeted) {  // nobody to receive it: the input is lost, as a key pressed with no window active
      raw.pop_front();
      continue;
    }
    if (!Matches(made, filter, first, last)) return false;
    if (!remove) {
      *msg = made;
      return true;
    }
    raw.pop_front();
    if (input.isKey) {
      SetKeyWithGeneric(input.virtualKey, input.down);
    } else {
      TheInputState().cursor = input.point;
      if (TheInputState().leaveTracked && made.hwnd != TheInputState().leaveTracked) PostMouseLeave();
      bool down = false;
      if (const UINT button = ButtonOfMouseMessage(input.mouseMessage, &down)) SetKey(button, down);
      if (!IsNonClientMessage(made.message)) made.wParam = MouseKeyFlags();
      made.message = MouseMessageWithDoubleClick(made.hwnd, made.message, input.point, input.happened,
                                                 input.mayDoubleClick);
      if (down) ActivateOnPress(made.hwnd, hit, input.mouseMessage);
      if (!TheInputState().capture && IsWindow(made.hwnd))
        SendMessage(made.hwnd, WM_SETCURSOR, WPARAM(reinterpret_cast<uintptr_t>(made.hwnd)),
                    MAKELPARAM(WORD(SHORT(hit)), WORD(input.mouseMessage)));
    }
    made.time = GetTickCount();
    made.pt = TheInputState().cursor;
    *msg = made;
    return true;
  }
  return false;
}

void ForgetLastClick() { TheInputState().lastClick = {}; }

}  // namespace ui

HWND GetFocus() { return TheInputState().focus; }

HWND SetFocus(HWND hwnd) {
  InputState& state = TheInputState();
  const HWND previous = state.focus;
  if (hwnd && (!IsWindow(hwnd) || !IsWindowEnabled(hwnd))) return nullptr;
  if (hwnd == previous) return previous;
  if (CallHooks(WH_CBT, HCBT_SETFOCUS, WPARAM(reinterpret_cast<uintptr_t>(hwnd)),
                LPARAM(reinterpret_cast<intptr_t>(previous))))
    return nullptr;
  if (hwnd) {
    const HWND root = GetAncestor(hwnd, GA_ROOT);
    if (root != state.active) SetActiveWindow(root);
    if (state.focus == hwnd) return previous;
  }
  const HWND losing = state.focus;
  if (losing) {
    SendMessage(losing, WM_KILLFOCUS, WPARAM(reinterpret_cast<uintptr_t>(hwnd)), 0);
    if (state.focus != losing) return previous;  // the kill-focus handler moved the focus itself
  }
  if (hwnd && !IsWindow(hwnd)) hwnd = nullptr;
  state.focus = hwnd;
  if (hwnd) SendMessage(hwnd, WM_SETFOCUS, WPARAM(reinterpret_cast<uintptr_t>(losing)), 0);
  return previous;
}

HWND GetActiveWindow() { return TheInputState().active; }
HWND GetForegroundWindow() { return TheInputState().active; }
BOOL SetForegroundWindow(HWND hwnd) { return SetActiveWindow(hwnd) != nullptr || GetActiveWindow() == hwnd; }

HWND SetActiveWindow(HWND hwnd) {
  InputState& state = TheInputState();
  hwnd = GetAncestor(hwnd, GA_ROOT);
  const HWND previous = state.active;
  if (hwnd == previous) return previous;
  if (CallHooks(WH_CBT, HCBT_ACTIVATE, WPARAM(reinterpret_cast<uintptr_t>(hwnd)), 0)) return nullptr;
  state.active = hwnd;
  if (ui::Window* window = ui::Find(hwnd)) {
    auto& siblings = ui::SiblingsOf(*window);
    std::erase(siblings, hwnd);
    siblings.insert(siblings.begin(), hwnd);
  }
  if (IsWindow(previous)) {
    SendMessage(previous, WM_NCACTIVATE, FALSE, 0);
    SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, LPARAM(reinterpret_cast<intptr_t>(hwnd)));
  }
  if (state.active != hwnd) return previous;
  if (!hwnd) {
    if (state.focus) SetFocus(nullptr);
    return previous;
  }
  SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
  SendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, LPARAM(reinterpret_cast<intptr_t>(previous)));
  if (state.active == hwnd && state.focus && GetAncestor(state.focus, GA_ROOT) != hwnd) SetFocus(nullptr);
  return previous;
}

HWND GetCapture() { return TheInputState().capture; }

UINT GetDoubleClickTime() { return kDoubleClickTime; }

HWND SetCapture(HWND hwnd) {
  const HWND previous = TheInputState().capture;
  TheInputState().capture = hwnd;
  if (previous != hwnd) ui::NotifyCaptureChanged(hwnd);
  if (previous && previous != hwnd) SendMessage(previous, WM_CAPTURECHANGED, 0, LPARAM(reinterpret_cast<intptr_t>(hwnd)));
  return previous;
}

BOOL ReleaseCapture() {
  const HWND previous = TheInputState().capture;
  TheInputState().capture = nullptr;
  if (previous) ui::NotifyCaptureChanged(nullptr);
  if (previous) SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

SHORT GetKeyState(int virtualKey) {
  const BYTE key = TheInputState().keys[virtualKey & 0xFF];
  SHORT result = (key & kKeyDown) ? SHORT(0xFF80) : 0;
  if (key & kKeyToggled) result |= 1;
  return result;
}

SHORT GetAsyncKeyState(int virtualKey) { return (TheInputState().keys[virtualKey & 0xFF] & kKeyDown) ? SHORT(0x8000) : 0; }

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  *point = TheInputState().cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  TheInputState().cursor = POINT{x, y};
  return TRUE;
}

void QueueKeyInput(UINT virtualKey, bool down, char character) {
  RawInput input;
  input.virtualKey = virtualKey;
  input.down = down;
  input.character = character;
  TheInputState().raw.push_back(input);
}

void QueueMouseInput(UINT message, POINT screenPoint, bool mayDoubleClick, std::optional<DWORD> happened) {
  RawInput input;
  input.happened = happened.value_or(GetTickCount());
  input.mayDoubleClick = mayDoubleClick;
  input.isKey = false;
  input.mouseMessage = message;
  input.point = screenPoint;
  TheInputState().raw.push_back(input);
}

bool HasQueuedInput() { return !TheInputState().raw.empty(); }

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
  if (!track || !(track->dwFlags & TME_LEAVE)) return FALSE;
  if (track->dwFlags & TME_CANCEL) {
    if (TheInputState().leaveTracked == track->hwndTrack) TheInputState().leaveTracked = nullptr;
    return TRUE;
  }
  if (!IsWindow(track->hwndTrack)) return FALSE;
  TheInputState().leaveTracked = track->hwndTrack;
  if (WindowFromPoint(TheInputState().cursor) != track->hwndTrack) PostMouseLeave();
  return TRUE;
}

void BeginCaptionMove(HWND hwnd, POINT screenPoint) {
  RECT rect;
  if (!GetWindowRect(hwnd, &rect)) return;
  TheInputState().move = {hwnd, POINT{screenPoint.x - rect.left, screenPoint.y - rect.top}};
  SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
}

namespace {

// The Swedish letters that have keys of their own: the key, its small and its capital letter.
struct SwedishLetterKey {
  UINT virtualKey;
  char small;
  char capital;
};
constexpr SwedishLetterKey kSwedishLetterKeys[] = {
    {VK_OEM_6, '\xE5', '\xC5'}, {VK_OEM_7, '\xE4', '\xC4'}, {VK_OEM_3, '\xF6', '\xD6'}};

}  // namespace

char CharacterOfKey(UINT virtualKey, bool shift, bool control, bool capsLock) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') {
    if (control) return char(virtualKey - 'A' + 1);
    return (shift != capsLock) ? char(virtualKey) : char(virtualKey - 'A' + 'a');
  }
  for (const SwedishLetterKey& key : kSwedishLetterKeys)
    if (key.virtualKey == virtualKey) return control ? 0 : (shift != capsLock) ? key.capital : key.small;
  if (control && virtualKey != VK_RETURN && virtualKey != VK_BACK) return 0;
  if (virtualKey >= '0' && virtualKey <= '9') {
    static const char shifted[] = "=!\"#\xA4%&/()";
    return shift ? shifted[virtualKey - '0'] : char(virtualKey);
  }
  if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD0 + 9) return char('0' + (virtualKey - VK_NUMPAD0));
  switch (virtualKey) {
    case VK_SPACE:
      return ' ';
    case VK_RETURN:
      return control ? '\n' : '\r';
    case VK_BACK:
      return control ? '\x7F' : '\b';
    case VK_TAB:
      return '\t';
    case VK_ESCAPE:
      return '\x1B';
    case VK_MULTIPLY:
      return '*';
    case VK_ADD:
      return '+';
    case VK_SUBTRACT:
      return '-';
    case VK_DECIMAL:
      return ',';
    case VK_DIVIDE:
      return '/';
    case VK_OEM_COMMA:
      return shift ? ';' : ',';
    case VK_OEM_PERIOD:
      return shift ? ':' : '.';
    case VK_OEM_MINUS:
      return shift ? '_' : '-';
    case VK_OEM_PLUS:
      return shift ? '?' : '+';
    default:
      return 0;
  }
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  const UINT virtualKey = UINT(msg->wParam);
  const char character = virtualKey == VK_PACKET
                             ? char((DWORD(msg->lParam) >> 16) & 0xFF)
                             : CharacterOfKey(virtualKey, IsKeyDown(VK_SHIFT), IsKeyDown(VK_CONTROL),
                                              (GetKeyState(VK_CAPITAL) & 1) != 0);
  if (!character) return FALSE;
  MSG typed = *msg;
  typed.message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  typed.wParam = WPARAM(BYTE(character));
  ui::PostMessageFront(typed);
  return TRUE;
}
