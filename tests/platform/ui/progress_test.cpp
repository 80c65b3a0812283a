// The progress bar common control: its 16- and 32-bit ranges, a position kept inside the range, and the answers
// its messages give.

#include "platform/ui/progress.h"

#include <gtest/gtest.h>

#include "platform/ui/message.h"
#include "platform/ui/window.h"

namespace {

TEST(ProgressBar, ThePositionStaysInsideTheRange) {
  const HWND bar = CreateWindowEx(0, PROGRESS_CLASS, "", WS_VISIBLE, 0, 0, 200, 20, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, FALSE, 0), 100) << "0..100 from the start";
  struct Case {
    UINT rangeMessage;
    int lower, upper, position, expected;
  };
  const Case cases[] = {
      {PBM_SETRANGE32, 0, 100000, 70000, 70000}, {PBM_SETRANGE32, 0, 0, 5, 0}, {PBM_SETRANGE, 10, 20, 30, 20},
      {PBM_SETRANGE32, -50, 50, -60, -50},       {PBM_SETRANGE, 0, 10, 4, 4},
  };
  for (const Case& c : cases) {
    SendMessage(bar, PBM_SETPOS, WPARAM(c.position), 0);
    if (c.rangeMessage == PBM_SETRANGE32)
      SendMessage(bar, PBM_SETRANGE32, WPARAM(c.lower), LPARAM(c.upper));
    else
      SendMessage(bar, PBM_SETRANGE, 0, MAKELPARAM(WORD(c.lower), WORD(c.upper)));
    SendMessage(bar, PBM_SETPOS, WPARAM(c.position), 0);
    EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), c.expected) << c.lower << ".." << c.upper << " at " << c.position;
    PBRANGE range;
    EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, TRUE, LPARAM(reinterpret_cast<intptr_t>(&range))), c.lower);
    EXPECT_EQ(range.iHigh, c.upper);
  }
  EXPECT_EQ(SendMessage(bar, PBM_SETSTEP, 5, 0), 10);
  EXPECT_EQ(SendMessage(bar, PBM_SETSTEP, 1, 0), 5);
  DestroyWindow(bar);
}

}  // namespace
