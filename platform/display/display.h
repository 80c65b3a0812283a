#pragma once
// The screen. While a session is open, the window layer's top-level windows are windows of the X display, drawn from
// their pictures; the display's keyboard, mouse and clipboard reach the program as the window layer's input, and
// the message loop waits on the display as well as on its own queue. Without a display (DISPLAY unset, or no server
// answers) the session stays closed and the program runs headless, as it does without a session.

#include <memory>

class CDisplay;

class CDisplaySession {
 public:
  // Connects to the display that DISPLAY names, when there is one.
  CDisplaySession();
  ~CDisplaySession();
  CDisplaySession(const CDisplaySession&) = delete;
  CDisplaySession& operator=(const CDisplaySession&) = delete;

  bool IsOpen() const { return display_ != nullptr; }

 private:
  std::unique_ptr<CDisplay> display_;
};
