#include "platform/display/xinput.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>

#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/messages.h"

namespace {

constexpr SHORT kWheelNotch = 120;

struct ButtonMessages {
  UINT down;
  UINT up;
};

// X numbers the buttons left, middle, right, then the wheel's notches up and down.
ButtonMessages MessagesOfButton(unsigned button) {
  switch (button) {
    case Button1:
      return {WM_LBUTTONDOWN, WM_LBUTTONUP};
    case Button2:
      return {WM_MBUTTONDOWN, WM_MBUTTONUP};
    case Button3:
      return {WM_RBUTTONDOWN, WM_RBUTTONUP};
    default:
      return {0, 0};
  }
}

WORD WheelKeyFlags(unsigned state) {
  WORD flags = 0;
  if (state & Button1Mask) flags |= MK_LBUTTON;
  if (state & Button3Mask) flags |= MK_RBUTTON;
  if (state & ShiftMask) flags |= MK_SHIFT;
  if (state & ControlMask) flags |= MK_CONTROL;
  return flags;
}

}  // namespace

CDisplayInput::CDisplayInput(Display* display)
    : display_(display), keys_((GetKeyState(VK_CAPITAL) & 1) != 0) {}

void CDisplayInput::OnKey(XKeyEvent& event) {
  if (event.type == KeyRelease) {
    Queue(keys_.Release(event.keycode));
    return;
  }
  const int group = int((event.state >> 13) & 3);  // the keyboard group of the event's state
  const KeySym base = XkbKeycodeToKeysym(display_, KeyCode(event.keycode), group, 0);
  KeySym typed = NoSymbol;
  char text[16];
  XLookupString(&event, text, sizeof text, &typed, nullptr);
  Queue(keys_.Press(event.keycode, base, typed));
}

void CDisplayInput::OnButton(const XButtonEvent& event) {
  const POINT point{event.x_root, event.y_root};
  if (event.button == Button4 || event.button == Button5) {
    if (event.type != ButtonPress) return;
    const HWND target = GetFocus() ? GetFocus() : GetActiveWindow();
    const SHORT delta = event.button == Button4 ? kWheelNotch : SHORT(-kWheelNotch);
    if (target)
      PostMessage(target, WM_MOUSEWHEEL, MAKEWPARAM(WheelKeyFlags(event.state), WORD(delta)),
                  PointToLParam(point.x, point.y));
    return;
  }
  const ButtonMessages messages = MessagesOfButton(event.button);
  // The server's time of the press pairs a double click as the user made it, however busy the program was.
  if (messages.down)
    QueueMouseInput(event.type == ButtonPress ? messages.down : messages.up, point, true, DWORD(event.time));
}

void CDisplayInput::OnMotion(const XMotionEvent& event) {
  QueueMouseInput(WM_MOUSEMOVE, POINT{event.x_root, event.y_root});
}

void CDisplayInput::OnKeyboardLost() { Queue(keys_.ReleaseAll()); }

void CDisplayInput::Queue(const std::vector<KeyStroke>& strokes) {
  for (const KeyStroke& stroke : strokes) QueueKeyInput(stroke.virtualKey, stroke.down, stroke.character);
}
