#pragma once
// Answers the framework message boxes a test runs into: each queued answer clicks a numbered button of the next
// box and keeps its text, so that a test sees which questions were asked and in which order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialogs/pmessageboxlabels.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"

// Queues on a script that also answers other dialogs: the next box is answered with its button of that number
// (1-based) and its text joins asked. The script, driver and list outlive the answer.
inline void QueueBoxAnswer(CModalScript& script, CUiDriver& driver, std::vector<std::string>& asked, int button) {
  script.Then([&driver, &asked, button](HWND box) {
    char text[1024] = {};
    GetWindowText(GetDlgItem(box, kMessageBoxTextId), text, sizeof text);
    asked.push_back(text);
    driver.ClickDialogItem(box, MessageBoxButtonId(button));
  });
}

class CBoxScript {
 public:
  // The next box is answered with its button of that number (1-based).
  void Answer(int button) { QueueBoxAnswer(script_, driver_, asked_, button); }
  const std::vector<std::string>& Asked() const { return asked_; }
  bool AnswersLeft() const { return script_.StepsLeft(); }

 private:
  CModalScript script_{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver_;
  std::vector<std::string> asked_;
};
