#pragma once
// Inside the display backend: the display's keyboard and mouse events as the window layer's input. Keys and buttons
// are queued as raw input, which the layer turns into window messages (hit testing, client and non-client mouse
// messages, the focus window's keys); the wheel goes to the focus window as WM_MOUSEWHEEL.

#include <X11/Xlib.h>

#include <vector>

#include "platform/display/keymap.h"

class CDisplayInput {
 public:
  explicit CDisplayInput(Display* display);

  void OnKey(XKeyEvent& event);
  void OnButton(const XButtonEvent& event);
  void OnMotion(const XMotionEvent& event);
  // The keyboard went to another program: the keys held go up, so that none stays down in the layer.
  void OnKeyboardLost();

 private:
  static void Queue(const std::vector<KeyStroke>& strokes);

  Display* display_;
  CKeyboardTranslator keys_;
};
