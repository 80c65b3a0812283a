#include "framework/controls/ctrlmessages.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/message.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

struct Seen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Seen> seen;

LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= 0x900 && message < 0x980) {
    seen.push_back({message, wParam, lParam});
    return 42;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(CtrlMessages, ControlTellsItsParentCodeIdAndWindow) {
  WNDCLASS wc{};
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = "CtrlMessagesParent";
  RegisterClass(&wc);
  HWND parent = CreateWindowEx(0, "CtrlMessagesParent", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                nullptr, nullptr);
  HWND edit = CreateWindowEx(0, "Edit", "", WS_CHILD, 0, 0, 50, 20, parent, HMENU(uintptr_t(0x1234)), nullptr,
                              nullptr);
  seen.clear();
  EXPECT_EQ(42, SendToParentCtrl(edit, PWM_CHANGED, 0x300));
  EXPECT_EQ(42, NotifyParentCtrl(edit, PWM_SETFOCUS));
  ASSERT_EQ(2u, seen.size());
  EXPECT_EQ(PWM_CHANGED, seen[0].message);
  EXPECT_EQ(WPARAM(0x03001234), seen[0].wParam);
  EXPECT_EQ(LPARAM(edit), seen[0].lParam);
  EXPECT_EQ(WPARAM(0x1234), seen[1].wParam);
  EXPECT_EQ(0, SendToParentCtrl(parent, PWM_CHANGED, 1));  // a window without parent tells nobody
  DestroyWindow(parent);
}

}  // namespace
