// Windows and the message system: destruction order, posting and sending, timers on the test clock, focus and
// hooks.

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/ui/hook.h"
#include "platform/ui/inputimpl.h"
#include "platform/ui/paint.h"
#include "platform/ui/testdriver.h"
#include "tests/platform/ui/uitestkit.h"

namespace {

using Log = std::vector<std::string>;

// Logs every message of interest as "<window text> <message>".
LRESULT LoggingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Static, so the table is built once, on the first message, and shared by all windows of the
  // logging classes.
  static const std::map<UINT, const char*> names{{WM_CREATE, "WM_CREATE"},       {WM_DESTROY, "WM_DESTROY"},
                                                 {WM_NCDESTROY, "WM_NCDESTROY"}, {WM_TIMER, "WM_TIMER"},
                                                 {WM_SETFOCUS, "WM_SETFOCUS"},   {WM_KILLFOCUS, "WM_KILLFOCUS"},
                                                 {WM_USER, "WM_USER"},           {WM_PAINT, "WM_PAINT"},
                                                 {WM_MOUSELEAVE, "WM_MOUSELEAVE"},
                                                 {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
                                                 {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"}};
  // A message outside the table leaves no entry, which lets the tests compare the whole log
  // exactly without listing the other traffic a window gets.
  if (auto it = names.find(message); it != names.end()) {
    char text[32] = "";
    GetWindowText(hwnd, text, sizeof text);
    std::string entry = std::string(text) + " " + it->second;
    // The timer's id is added to its entry: timer 7 of window "a" logs "a WM_TIMER 7".
    if (message == WM_TIMER) entry += " " + std::to_string(wParam);
    uitest::Log().push_back(entry);
  }
  // Sends to the window whose handle came in lParam while this message is still being handled, so
  // the inner answer must come back before the outer one can be made.
  if (message == WM_USER + 1) return SendMessage(reinterpret_cast<HWND>(lParam), WM_USER + 2, wParam + 1, 0) + 100;
  if (message == WM_USER + 2) return LRESULT(wParam) * 2;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class MessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::ResetWindows();
    WNDCLASS wc;
    wc.lpszClassName = "LoggingWindow";
    wc.lpfnWndProc = LoggingProc;
    RegisterClass(&wc);
  }
  void TearDown() override { uitest::ResetWindows(); }

  // Without a parent the window is a popup, otherwise a child. A style passed in replaces
  // WS_VISIBLE, so a caller that gives one must add it again if the window is to show. Windows
  // made here share the place 0, 0 and the size 100 by 100, so siblings cover each other.
  static HWND Make(const char* name, HWND parent, DWORD style = WS_VISIBLE) {
    return CreateWindowEx(0, "LoggingWindow", name, style | (parent ? WS_CHILD : WS_POPUP), 0, 0, 100, 100, parent,
                          nullptr, nullptr, nullptr);
  }
};

TEST_F(MessageTest, ChildrenAreDestroyedAfterTheirParentAndFreedBeforeIt) {
  const HWND top = Make("top", nullptr);
  const HWND a = Make("a", top);
  Make("a1", a);
  Make("b", top);
  // Drops what creating the windows logged; the comparison below must start with the destruction.
  uitest::TakeLog();
  // WM_DESTROY goes from the top down, each child followed by its own children, so a parent's
  // handler still finds its children alive. WM_NCDESTROY goes the other way: a1 before a, and top
  // last of all.
  EXPECT_TRUE(DestroyWindow(top));
  // The active window loses the focus first.
  EXPECT_EQ(uitest::TakeLog(), (Log{"top WM_KILLFOCUS", "top WM_DESTROY", "a WM_DESTROY", "a1 WM_DESTROY", "b WM_DESTROY",
                                    "a1 WM_NCDESTROY", "a WM_NCDESTROY", "b WM_NCDESTROY", "top WM_NCDESTROY"}));
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(a));
}

TEST_F(MessageTest, HandlesAreNotReusedAfterDestruction) {
  const HWND first = Make("first", nullptr);
  DestroyWindow(first);
  // Created straight after the first window is gone, when a freed handle would be the likeliest to
  // be given out again. A handle kept too long must not reach a newer window.
  const HWND second = Make("second", nullptr);
  EXPECT_NE(first, second);
  EXPECT_FALSE(IsWindow(first));
  // A live window of this class would answer 8 here, so 0 shows that the window procedure was not
  // called.
  EXPECT_EQ(SendMessage(first, WM_USER + 2, 4, 0), 0) << "a message to a dead handle is answered 0";
}

TEST_F(MessageTest, SentMessagesNestAndAnswer) {
  const HWND a = Make("a", nullptr);
  const HWND b = Make("b", nullptr);
  // Window a gets 20 and sends 21 on to b, b answers 42, and a adds 100 to it: 142.
  EXPECT_EQ(SendMessage(a, WM_USER + 1, 20, LPARAM(reinterpret_cast<intptr_t>(b))), 142);
}

TEST_F(MessageTest, PostedMessagesWaitForTheLoopAndQuitEndsIt) {
  const HWND a = Make("a", nullptr);
  uitest::TakeLog();
  PostMessage(a, WM_USER, 0, 0);
  PostQuitMessage(3);
  // Posting by itself calls no window procedure; the entry appears only once the message is
  // dispatched.
  EXPECT_TRUE(uitest::Log().empty());
  MSG msg;
  ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), TRUE);
  DispatchMessage(&msg);
  EXPECT_EQ(uitest::TakeLog(), (Log{"a WM_USER"}));
  // The quit comes out after the message posted before it. FALSE is what ends a message loop, and
  // the exit code 3 travels in wParam.
  ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessageTest, TimerFiresWhenTheTestClockPassesIt) {
  // Time moves only by Advance, so the timer set below for 100 ms falls due at 5100: nothing at
  // 5099, one message at 5100.
  CTickCountOverride clock(5000);
  const HWND a = Make("a", nullptr);
  ASSERT_EQ(SetTimer(a, 7, 100, nullptr), 7u);
  // Takes the messages left from creating the window, so that the log holds nothing but the timer
  // afterwards.
  PumpWaitingMessages();
  uitest::TakeLog();
  clock.Advance(99);
  PumpWaitingMessages();
  EXPECT_TRUE(uitest::TakeLog().empty()) << "not yet due";
  clock.Advance(1);
  PumpWaitingMessages();
  EXPECT_EQ(uitest::TakeLog(), (Log{"a WM_TIMER 7"}));
  clock.Advance(250);  // one message however many intervals passed
  PumpWaitingMessages();
  EXPECT_EQ(uitest::TakeLog(), (Log{"a WM_TIMER 7"}));
  // The timer fired late, at 5350, and its next interval counts from there: due at 5450, not at
  // 5400 as a fixed 100 ms grid would have it.
  EXPECT_EQ(GetNextTimerDelay(), 100);
  KillTimer(a, 7);
  clock.Advance(1000);
  PumpWaitingMessages();
  EXPECT_TRUE(uitest::TakeLog().empty());
  // With no timer left the delay is -1, which a caller must not take for a time to wait.
  EXPECT_EQ(GetNextTimerDelay(), -1);
}

TEST_F(MessageTest, TimerOfADestroyedWindowIsGone) {
  CTickCountOverride clock;
  const HWND a = Make("a", nullptr);
  SetTimer(a, 1, 10, nullptr);
  DestroyWindow(a);
  // Nobody called KillTimer: destroying the window is enough to remove its timers.
  EXPECT_EQ(GetNextTimerDelay(), -1);
}

TEST_F(MessageTest, GetMessageWithNothingToComeAnswersMinusOne) {
  CTickCountOverride clock;
  MSG msg;
  // No message is queued and no timer is set, so nothing could end the wait, and the call returns
  // instead of blocking. The answer is not zero, so a loop that tests only for zero would go on
  // with a message it never got.
  EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), -1);
}

TEST_F(MessageTest, APeekAtEmptyQueuesGathersInputThatArrivedElsewhere) {
  const HWND window = Make("a", nullptr);
  // Paints the window now, so that no paint is due and the peek below really meets empty queues.
  UpdateWindow(window);
  int polls = 0;
  // The handler plays the part of the display: asked for input, it queues a press and answers true
  // to say that something came. It refers to a local variable, so it must be removed before the
  // test ends.
  SetMessagePollHandler([&](bool) {
    ++polls;
    QueueMouseInput(WM_LBUTTONDOWN, POINT{10, 10});
    return true;
  });
  MSG msg;
  const BOOL found = PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
  // Copied here because the second peek overwrites msg and could raise the poll count.
  const UINT gathered = msg.message;
  const int pollsForTheInput = polls;
  PostMessage(window, WM_USER, 0, 0);
  PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
  SetMessagePollHandler(nullptr);
  EXPECT_TRUE(found);
  EXPECT_EQ(gathered, WM_LBUTTONDOWN);
  EXPECT_EQ(pollsForTheInput, 1);
  EXPECT_EQ(polls, 1) << "a queue with a message waiting asks nothing";
  // Runs only after the handler is gone; with it in place each poll would queue another press and
  // the loop would not end.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

// The user's input is handled before the paints it makes due: the look at the display between them must not show
// the drawing yet, or a part of the screen laid bare there would come back without what was just typed.
TEST_F(MessageTest, APeekWhileAPaintIsDueGathersButDoesNotShowTheDrawing) {
  const HWND window = Make("a", nullptr);
  UpdateWindow(window);
  std::vector<bool> shown;
  SetMessagePollHandler([&](bool showDrawn) {
    shown.push_back(showDrawn);
    return false;
  });
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  InvalidateRect(window, nullptr, TRUE);
  // The three looks in order: nothing due gives true, a paint due gives false, and after the paint
  // is dispatched the next empty peek gives true again.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT(WM_PAINT));
  DispatchMessage(&msg);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  SetMessagePollHandler(nullptr);
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true})) << "shown when painted, held back while a paint was due";
}

TEST_F(MessageTest, FocusMovesWithKillFocusBeforeSetFocus) {
  const HWND top = Make("top", nullptr);
  const HWND a = Make("a", top);
  const HWND b = Make("b", top);
  SetFocus(a);
  uitest::TakeLog();
  // The answer is the window that had the focus before, and the loser is told before the winner.
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(uitest::TakeLog(), (Log{"a WM_KILLFOCUS", "b WM_SETFOCUS"}));
  EnableWindow(b, FALSE);
  EXPECT_EQ(GetFocus(), nullptr) << "a disabled window loses the focus";
  EXPECT_EQ(SetFocus(b), nullptr);
}

TEST_F(MessageTest, CallWndProcHookSeesSentMessagesUntilRemoved) {
  // Static because the hook procedure is a plain function pointer, and a lambda turned into one
  // cannot capture a local. It outlives the test, so it is cleared first.
  static std::vector<UINT> seen;
  seen.clear();
  const HWND a = Make("a", nullptr);
  const HHOOK hook = SetWindowsHookEx(
      WH_CALLWNDPROC,
      [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        seen.push_back(reinterpret_cast<const CWPSTRUCT*>(lParam)->message);
        return CallNextHookEx(nullptr, code, wParam, lParam);
      },
      nullptr, GetCurrentThreadId());
  SendMessage(a, WM_USER + 2, 1, 0);
  UnhookWindowsHookEx(hook);
  SendMessage(a, WM_USER + 2, 1, 0);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 2}));
}

TEST_F(MessageTest, InvalidatedWindowsGetOnePaintWhenTheQueueIsEmpty) {
  const HWND top = Make("top", nullptr);
  PumpWaitingMessages();
  uitest::TakeLog();
  InvalidateRect(top, nullptr, TRUE);
  // Both invalidations fall into the same pending paint. Once that is handled nothing stays due,
  // so the last pump logs nothing.
  InvalidateRect(top, nullptr, TRUE);
  PumpWaitingMessages();
  EXPECT_EQ(uitest::TakeLog(), (Log{"top WM_PAINT"}));
  PumpWaitingMessages();
  EXPECT_TRUE(uitest::TakeLog().empty());
}

TEST_F(MessageTest, MouseLeaveIsPostedOnceWhenTheMouseMovesAway) {
  const HWND top = Make("top", nullptr);
  const HWND a = CreateWindowEx(0, "LoggingWindow", "a", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, nullptr, nullptr,
                                nullptr);
  // Puts the mouse over a before the leave is asked for, so the request begins with the mouse
  // inside.
  QueueMouseInput(WM_MOUSEMOVE, POINT{10, 10});
  PumpWaitingMessages();
  uitest::TakeLog();
  TRACKMOUSEEVENT track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = a;
  EXPECT_TRUE(TrackMouseEvent(&track));
  QueueMouseInput(WM_MOUSEMOVE, POINT{20, 20});
  PumpWaitingMessages();
  EXPECT_TRUE(uitest::TakeLog().empty()) << "still inside";
  QueueMouseInput(WM_MOUSEMOVE, POINT{70, 70});
  // Window a ends at 50, so both moves are outside it. The first one uses up the request, and the
  // second must post nothing more.
  QueueMouseInput(WM_MOUSEMOVE, POINT{80, 80});
  PumpWaitingMessages();
  EXPECT_EQ(uitest::TakeLog(), (Log{"a WM_MOUSELEAVE"}));
}

// A logging window class that asks for double clicks.
void RegisterDoubleClickClass() {
  WNDCLASS wc;
  wc.lpszClassName = "DoubleClickWindow";
  wc.lpfnWndProc = LoggingProc;
  wc.style = CS_DBLCLKS;
  RegisterClass(&wc);
}

TEST_F(MessageTest, SecondPressIsADoubleClickOnlyForClassesThatAskForIt) {
  RegisterDoubleClickClass();
  const HWND plain = Make("plain", nullptr);
  const HWND wanting = CreateWindowEx(0, "DoubleClickWindow", "wanting", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100,
                                      nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(wanting, nullptr);
  CUiDriver driver;
  uitest::TakeLog();
  // The popups lie apart, from 0 and from 200 across, so each double click reaches one window
  // only.
  driver.DoubleClickAt(POINT{10, 10});
  driver.DoubleClickAt(POINT{210, 10});
  Log presses = uitest::TakeLog();
  std::erase_if(presses, [](const std::string& entry) { return entry.find("BUTTON") == std::string::npos; });
  EXPECT_EQ(presses, (Log{"plain WM_LBUTTONDOWN", "plain WM_LBUTTONDOWN", "wanting WM_LBUTTONDOWN",
                          "wanting WM_LBUTTONDBLCLK"}));
  (void)plain;
}

// Two presses make a double click by when the user made them, not by when the program, busy in between, took
// them: presses 300 ms apart taken 900 ms apart still pair, presses 700 ms apart taken together do not.
TEST_F(MessageTest, PressesPairByWhenTheyHappenedNotWhenTheyWereTaken) {
  RegisterDoubleClickClass();
  ASSERT_NE(CreateWindowEx(0, "DoubleClickWindow", "w", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                           nullptr, nullptr),
            nullptr);
  struct Case {
    DWORD secondHappened;  // the first press happened at 1000
    DWORD takenLater;      // how long the program was busy between taking them
    const char* second;
  };
  const Case cases[] = {{1300, 900, "w WM_LBUTTONDBLCLK"}, {1700, 0, "w WM_LBUTTONDOWN"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    // Otherwise the first press of this case could pair with the last press of the case before.
    ui::ForgetLastClick();
    CTickCountOverride ticks(5000);
    const auto click = [](DWORD happened) {
      QueueMouseInput(WM_LBUTTONDOWN, POINT{10, 10}, true, happened);
      QueueMouseInput(WM_LBUTTONUP, POINT{10, 10}, true, happened + 50);
    };
    click(1000);
    PumpWaitingMessages();
    ticks.Advance(c.takenLater);
    click(c.secondHappened);
    PumpWaitingMessages();
    Log presses = uitest::TakeLog();
    // "BUTTOND" begins both DOWN and DBLCLK, so presses of either kind stay and focus or paint
    // entries go.
    std::erase_if(presses, [](const std::string& entry) { return entry.find("BUTTOND") == std::string::npos; });
    EXPECT_EQ(presses, (Log{"w WM_LBUTTONDOWN", c.second}));
  }
}

TEST_F(MessageTest, LockedWindowIsNotPaintedUntilUnlocked) {
  const HWND top = Make("top", nullptr);
  const HWND other = Make("other", nullptr);
  PumpWaitingMessages();
  uitest::TakeLog();
  EXPECT_TRUE(LockWindowUpdate(top));
  EXPECT_FALSE(LockWindowUpdate(other)) << "one window at a time";
  InvalidateRect(top, nullptr, TRUE);
  PumpWaitingMessages();
  EXPECT_TRUE(uitest::TakeLog().empty());
  // The invalidation made under the lock is kept, not lost: the paint arrives as soon as the lock
  // is lifted.
  LockWindowUpdate(nullptr);
  PumpWaitingMessages();
  EXPECT_EQ(uitest::TakeLog(), (Log{"top WM_PAINT"}));
}

TEST_F(MessageTest, ClientAndScreenCoordinatesFollowTheFrame) {
  const HWND top = CreateWindowEx(0, "LoggingWindow", "top", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 50, 200, 150,
                                  nullptr, nullptr, nullptr, nullptr);
  const HWND child = CreateWindowEx(0, "LoggingWindow", "c", WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, top, nullptr,
                                    nullptr, nullptr);
  RECT client;
  GetClientRect(top, &client);
  // The frame takes 3 pixels on each side and the caption 18 at the top, leaving a client area of
  // 194 by 126.
  EXPECT_EQ(client.right, 200 - 2 * 3);
  EXPECT_EQ(client.bottom, 150 - 2 * 3 - 18);
  RECT rect;
  GetWindowRect(child, &rect);
  // A child's place counts from its parent's client corner, not its window corner: 100 + 3 + 10 =
  // 113 across and 50 + 3 + 18 + 20 = 91 down.
  EXPECT_EQ(rect.left, 100 + 3 + 10);
  EXPECT_EQ(rect.top, 50 + 3 + 18 + 20);
  EXPECT_EQ(WindowFromPoint(POINT{rect.left + 1, rect.top + 1}), child);
  ShowWindow(child, SW_HIDE);
  // A hidden child is passed over in the search, so the same point now belongs to the parent.
  EXPECT_EQ(WindowFromPoint(POINT{rect.left + 1, rect.top + 1}), top);
}

}  // namespace

namespace {

TEST_F(MessageTest, PropertyNamesCompareWithoutLetterCase) {
  const HWND window = Make("egen", nullptr);
  HANDLE value = reinterpret_cast<HANDLE>(uintptr_t(0x1234));
  ASSERT_TRUE(SetProp(window, "CPDialogOwner", value));
  EXPECT_EQ(GetProp(window, "cpdialogowner"), value);
  // The name is spelt differently in each call, yet one entry is meant: removing it hands back the
  // stored value and leaves nothing under the first spelling.
  EXPECT_EQ(RemoveProp(window, "CPDIALOGOWNER"), value);
  EXPECT_EQ(GetProp(window, "CPDialogOwner"), nullptr);
}

}  // namespace
