#pragma once
// Answers the framework message boxes a test runs into: each queued answer clicks a numbered button of the next
// box and keeps its text, so that a test sees which questions were asked and in which order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialogs/pmessageboxlabels.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"

class CBoxScript {
 public:
  // The next box is answered with its button of that number (1-based).
  void Answer(int button) {
    script_.Then([this, button](HWND box) {
      char text[1024] = {};
      GetWindowText(GetDlgItem(box, kMessageBoxTextId), text, sizeof text);
      asked_.push_back(text);
      driver_.ClickDialogItem(box, MessageBoxButtonId(button));
    });
  }
  const std::vector<std::string>& Asked() const { return asked_; }
  bool AnswersLeft() const { return script_.StepsLeft(); }

 private:
  CModalScript script_{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver_;
  std::vector<std::string> asked_;
};
