#include "framework/controls/subclasswnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controls/framehook.h"
#include "framework/controls/pctrl.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

namespace {

std::vector<std::string>* seen = nullptr;
bool hooksGoneAtNcDestroy = false;

// The window's own procedure: records what reaches it and whether any hook was left at its end.
LRESULT OwnProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER && seen) seen->push_back("own " + std::to_string(wParam));
  if (message == WM_NCDESTROY) hooksGoneAtNcDestroy = GetSubclassWndMap().Find(window) == nullptr;
  if (message == WM_EXITMENULOOP && seen) seen->push_back("menu loop ended");
  return DefWindowProc(window, message, wParam, lParam);
}

// A hook that records its name and passes the message on, or swallows wParam 99.
class CNamedHook : public CSubclassWnd {
 public:
  explicit CNamedHook(std::string name) : name_(std::move(name)) {}
  LRESULT OnHookedMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_USER) seen->push_back(name_ + " " + std::to_string(wParam));
    if (message == WM_USER && wParam == 99) return 7;
    return message == WM_USER ? PassCurrentMessage() : CSubclassWnd::OnHookedMessage(message, wParam, lParam);
  }

 private:
  std::string name_;
};

class SubclassTest : public ::testing::Test {
 protected:
  SubclassTest() {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = OwnProc;
    windowClass.lpszClassName = "HookProbe";
    RegisterClass(&windowClass);
    seen = &log;
    window = CreateWindow("HookProbe", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  }
  ~SubclassTest() override {
    if (IsWindow(window)) DestroyWindow(window);
    seen = nullptr;
  }
  LONG_PTR Procedure() const { return GetWindowLongPtr(window, GWLP_WNDPROC); }

  std::vector<std::string> log;
  HWND window = nullptr;
};

TEST_F(SubclassTest, LastAttachedSeesFirstAndDetachingRestoresInOrder) {
  const LONG_PTR own = Procedure();
  CNamedHook first("first");
  CNamedHook second("second");
  first.SetHookedWindow(window);
  const LONG_PTR shared = Procedure();
  EXPECT_NE(own, shared);
  second.SetHookedWindow(window);
  EXPECT_EQ(&second, GetSubclassWndMap().Find(window));

  SendMessage(window, WM_USER, 1, 0);
  EXPECT_EQ(7, SendMessage(window, WM_USER, 99, 0));  // swallowed by the first hook to see it
  EXPECT_EQ((std::vector<std::string>{"second 1", "first 1", "own 1", "second 99"}), log);

  // Taking out the first-attached hook leaves the other in place and the procedure untouched.
  first.SetHookedWindow(nullptr);
  EXPECT_FALSE(first.IsHooked());
  EXPECT_EQ(shared, Procedure());
  log.clear();
  SendMessage(window, WM_USER, 2, 0);
  EXPECT_EQ((std::vector<std::string>{"second 2", "own 2"}), log);

  second.SetHookedWindow(nullptr);
  EXPECT_EQ(own, Procedure());
  EXPECT_EQ(nullptr, GetSubclassWndMap().Find(window));
  EXPECT_EQ(0, first.OnHookedMessage(WM_USER, 3, 0));  // a detached hook passes nothing on
}

TEST_F(SubclassTest, DestroyingTheWindowDetachesEveryHookBeforeItsOwnProcedureEnds) {
  CNamedHook first("first");
  CNamedHook second("second");
  first.SetHookedWindow(window);
  second.SetHookedWindow(window);
  hooksGoneAtNcDestroy = false;
  DestroyWindow(window);
  EXPECT_TRUE(hooksGoneAtNcDestroy);
  EXPECT_FALSE(first.IsHooked());
  EXPECT_FALSE(second.IsHooked());
}

// What was posted to the control left goes, but not a key the user typed into it meanwhile, still to be taken.
TEST_F(SubclassTest, ChangingTheTrackedControlDropsWhatWasPostedToItButKeepsPaintLeaveAndTheUsersKeys) {
  CFrameHook hook;
  HWND other = CreateWindow("HookProbe", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  hook.SetTrackedControl(window);
  for (UINT message : {WM_LBUTTONDOWN, WM_KEYDOWN, WM_MOUSEMOVE, WM_MOUSELEAVE, WM_CHAR})
    PostMessage(window, message, 0, 0);
  PostMessage(other, WM_KEYDOWN, 0, 0);
  InvalidateRect(window, nullptr, TRUE);
  SetFocus(window);
  QueueKeyInput('7', true);
  hook.SetTrackedControl(other);

  std::vector<UINT> left;
  MSG msg{};
  while (PeekMessage(&msg, window, 0, 0, PM_REMOVE)) {
    left.push_back(msg.message);
    if (msg.message == WM_PAINT) ValidateRect(window, nullptr);
  }
  EXPECT_EQ((std::vector<UINT>{WM_MOUSELEAVE, WM_KEYDOWN, WM_PAINT}), left);
  EXPECT_TRUE(PeekMessage(&msg, other, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));  // the new one keeps its input
  hook.SetTrackedControl(nullptr);
  DestroyWindow(other);
}

TEST_F(SubclassTest, FrameHookSitsOnTheFrameOnlyWhileAControlIsTracked) {
  CFrameHook hook;
  HWND control = CreateWindow("HookProbe", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  const LONG_PTR own = Procedure();
  hook.SetTrackedControl(control);  // no frame: no window procedure changes
  EXPECT_FALSE(hook.IsHooked());
  EXPECT_EQ(own, Procedure());

  hook.SetFrameWindow(window);
  hook.SetTrackedControl(control);
  EXPECT_EQ(window, hook.GetHookedWindow());
  SendMessage(window, WM_EXITMENULOOP, 0, 0);
  EXPECT_EQ((std::vector<std::string>{"menu loop ended", "menu loop ended"}), log);  // the control, then the frame

  hook.SetTrackedControl(nullptr);
  EXPECT_FALSE(hook.IsHooked());
  EXPECT_EQ(own, Procedure());
  DestroyWindow(control);
}

}  // namespace
