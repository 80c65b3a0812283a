#pragma once
// Shared by the dialog-base tests: a probe control that answers the private messages as a framework control
// would (with answers the test sets), a log, and a fixture that clears every window between tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controls/ctrlmessages.h"
#include "platform/appfw/wnd.h"
#include "platform/ui/message.h"
#include "platform/ui/windowimpl.h"

namespace pdialogtest {

inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

inline std::vector<std::string> TakeLog() {
  std::vector<std::string> taken;
  taken.swap(Log());
  return taken;
}

// Subclasses a dialog child and answers PWM_VALIDATE, PWM_ENTER_TARGET and PWM_CTRL_COMMAND with the set values.
class CProbeCtrl : public CWnd {
 public:
  LRESULT validateAnswer = 0;
  LRESULT enterTarget = 0;
  LRESULT commandAnswer = 0;
  bool consumeCommand = false;
  int reflectedCommands = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case PWM_VALIDATE:
        return validateAnswer;
      case PWM_ENTER_TARGET:
        return enterTarget;
      case PWM_CTRL_COMMAND:
        ++reflectedCommands;
        if (consumeCommand) SetCommandConsumed(true);
        return commandAnswer;
      default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
  }
};

class DialogFixture : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
    Log().clear();
  }
};

}  // namespace pdialogtest
