#pragma once
// For tests: a driver that types keys and clicks at control positions through the same input a user's keyboard
// and mouse make, and a guard that answers modal loops by script and reports a loop that would wait for input
// that never comes.

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

class CMessageWaitScope;

class CUiDriver {
 public:
  // Each action queues its input and, unless a modal loop is asking the script for input, processes every message
  // that waits (with the dialog manager of the dialog that holds the target), as the program's loop would.
  void PressKey(UINT virtualKey);
  void PressKeyWith(UINT modifier, UINT virtualKey);  // e.g. VK_SHIFT with VK_TAB
  void KeyDown(UINT virtualKey);
  void KeyUp(UINT virtualKey);
  void TypeText(const char* text);
  void ClickAt(POINT screenPoint);
  void DoubleClickAt(POINT screenPoint);  // two presses; the second is a double click where the class wants one
  void ClickWindow(HWND hwnd);  // at the middle of the window
  void ClickClientPoint(HWND hwnd, int x, int y);
  void ClickDialogItem(HWND dialog, int id);
  void ClickListItem(HWND listBox, int index);
  void MoveMouseTo(POINT screenPoint);
  // Presses the left button at one point, moves to the other with it held, and lets go there.
  void DragFromTo(POINT from, POINT to);
  // Processes what waits now; answers the number of messages.
  int Pump();

 private:
  void AfterInput();
};

class CModalScript {
 public:
  using Step = std::function<void(HWND activeWindow)>;
  using Reporter = std::function<void(const std::string& problem)>;

  // Installs the script as the answer of every loop that waits for input; reporter hears of stalls.
  explicit CModalScript(Reporter reporter);
  ~CModalScript();
  CModalScript(const CModalScript&) = delete;
  CModalScript& operator=(const CModalScript&) = delete;

  // The next answer: called with the active window when a loop next waits.
  CModalScript& Then(Step step);
  int StallCount() const { return stalls_; }
  bool StepsLeft() const { return !steps_.empty(); }

 private:
  bool OnWait();

  std::deque<Step> steps_;
  Reporter reporter_;
  int stalls_ = 0;
  std::unique_ptr<CMessageWaitScope> scope_;
};

// True while a modal script step runs inside a waiting loop; the driver then leaves processing to that loop.
bool IsInsideModalScript();
