#pragma once
// Test support for the framework message box: a modal script whose steps look at the box that is showing, and
// the state of its buttons and text read through its windows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialogs/pmessageboxlabels.h"
#include "platform/appfw/geometry.h"
#include "platform/ui/message.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"

namespace msgbox_test {

inline std::string WindowText(HWND window) {
  char text[1024] = {};
  GetWindowText(window, text, sizeof text);
  return text;
}

// The captions of the visible numbered buttons, left to right as numbered.
inline std::vector<std::string> VisibleButtons(HWND box) {
  std::vector<std::string> captions;
  for (int number = 1; number <= kMessageBoxMaxButtons; ++number) {
    const HWND button = GetDlgItem(box, MessageBoxButtonId(number));
    if (button && IsWindowVisible(button)) captions.push_back(WindowText(button));
  }
  return captions;
}

inline CRect ChildRect(HWND box, int id) {
  CRect rect;
  GetWindowRect(GetDlgItem(box, id), &rect);
  MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Destroys what a test left behind, before and after each test.
class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    EXPECT_FALSE(script.StepsLeft()) << "the box ended before every scripted step ran";
    Reset();
  }
  static void Reset() {
    std::vector<HWND> tops = ui::TopLevelWindows();
    for (HWND top : tops) DestroyWindow(top);
    PumpWaitingMessages();
  }

  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
};

}  // namespace msgbox_test
