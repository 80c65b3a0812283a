// The tool-tip control: tools by window and by rectangle, texts given or asked for on demand, activation and
// hiding on a button press.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/windowdc.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"
#include "platform/ui/tooltip.h"
#include "tests/platform/ui/uitestkit.h"

namespace {

std::vector<uintptr_t> asked;

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
    if (info->code != TTN_NEEDTEXTA) return 0;
    asked.push_back(info->idFrom);
    snprintf(info->szText, sizeof info->szText, "Tips %d", int(GetDlgCtrlID(reinterpret_cast<HWND>(info->idFrom))));
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class ToolTipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::ResetWindows();
    asked.clear();
    WNDCLASS wc;
    wc.lpszClassName = "ToolTipOwner";
    wc.lpfnWndProc = OwnerProc;
    RegisterClass(&wc);
    owner = CreateWindowEx(0, "ToolTipOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                           nullptr);
    button = CreateWindowEx(0, WC_BUTTON, "OK", WS_CHILD | WS_VISIBLE, 10, 10, 60, 20, owner, HMENU(uintptr_t(7)),
                            nullptr, nullptr);
    tip = CreateToolTipWindow(owner);
    ASSERT_NE(tip, nullptr);
  }
  void TearDown() override { uitest::ResetWindows(); }

  void Move(HWND over, int x, int y) {
    MSG msg{over, WM_MOUSEMOVE, 0, MAKELPARAM(x, y), 0, {}};
    SendMessage(tip, TTM_RELAYEVENT, 0, LPARAM(reinterpret_cast<intptr_t>(&msg)));
  }
  // A tool over the rectangle 100,100 to 200,150 of the owner, with its text (which must outlive the tool).
  TOOLINFOA AddRectangleTool(uintptr_t id, char* text) {
    TOOLINFOA info;
    info.hwnd = owner;
    info.uId = id;
    info.rect = RECT{100, 100, 200, 150};
    info.lpszText = text;
    SendMessage(tip, TTM_ADDTOOLA, 0, LPARAM(reinterpret_cast<intptr_t>(&info)));
    return info;
  }
  std::string Shown() {
    if (!IsWindowVisible(tip)) return "";
    char text[128] = {};
    GetWindowText(tip, text, sizeof text);
    return text;
  }

  HWND owner = nullptr, button = nullptr, tip = nullptr;
};

TEST_F(ToolTipTest, AWindowToolAsksItsOwnerForTheTextOnce) {
  TOOLINFOA info;
  info.uFlags = TTF_IDISHWND;
  info.hwnd = owner;
  info.uId = uintptr_t(button);
  info.lpszText = LPSTR_TEXTCALLBACK;
  EXPECT_TRUE(SendMessage(tip, TTM_ADDTOOLA, 0, LPARAM(reinterpret_cast<intptr_t>(&info))));
  EXPECT_FALSE(SendMessage(tip, TTM_ADDTOOLA, 0, LPARAM(reinterpret_cast<intptr_t>(&info)))) << "added once only";
  EXPECT_EQ(SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
  Move(button, 5, 5);
  Move(button, 6, 5);
  EXPECT_EQ(Shown(), "Tips 7");
  EXPECT_EQ(asked, std::vector<uintptr_t>{uintptr_t(button)}) << "resting on the same tool asks once";
  Move(owner, 200, 150);
  EXPECT_EQ(Shown(), "");
}

TEST_F(ToolTipTest, ARectangleToolShowsItsTextWhileActive) {
  char text[] = "Summa";
  TOOLINFOA info = AddRectangleTool(3, text);
  Move(owner, 50, 50);
  EXPECT_EQ(Shown(), "");
  Move(owner, 150, 120);
  EXPECT_EQ(Shown(), "Summa");
  MSG press{owner, WM_LBUTTONDOWN, 0, MAKELPARAM(150, 120), 0, {}};
  SendMessage(tip, TTM_RELAYEVENT, 0, LPARAM(reinterpret_cast<intptr_t>(&press)));
  EXPECT_EQ(Shown(), "") << "a press hides the tip";
  SendMessage(tip, TTM_ACTIVATE, FALSE, 0);
  Move(owner, 160, 120);
  EXPECT_EQ(Shown(), "") << "inactive";
  SendMessage(tip, TTM_ACTIVATE, TRUE, 0);
  Move(owner, 160, 121);
  EXPECT_EQ(Shown(), "Summa");
  EXPECT_EQ(SendMessage(tip, TTM_SETMAXTIPWIDTH, 0, 800), -1);
  EXPECT_EQ(SendMessage(tip, TTM_GETMAXTIPWIDTH, 0, 0), 800);
  SendMessage(tip, TTM_DELTOOLA, 0, LPARAM(reinterpret_cast<intptr_t>(&info)));
  EXPECT_EQ(SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
  EXPECT_EQ(Shown(), "");
}

// The shown tip stands below the pointer, as wide as its text, over the other windows: pale with dark letters in a
// frame, not a window of no size that the screen never shows.
TEST_F(ToolTipTest, AShownTipStandsBelowThePointerWithItsTextDrawn) {
  char text[] = "Skriv ut bokslutet";
  AddRectangleTool(4, text);
  SetCursorPos(150, 120);
  Move(owner, 150, 120);
  ASSERT_EQ(Shown(), "Skriv ut bokslutet");
  RECT placed{};
  GetWindowRect(tip, &placed);
  EXPECT_GE(placed.top, 130) << "the tip covers the pointer";
  EXPECT_LE(placed.top, 150);
  EXPECT_GE(placed.right - placed.left, 60) << "the tip is narrower than its text";
  EXPECT_LE(placed.right - placed.left, 200);
  EXPECT_GE(placed.bottom - placed.top, 10);
  EXPECT_TRUE(GetWindowLong(tip, GWL_EXSTYLE) & WS_EX_TOPMOST);
  ASSERT_TRUE(WriteWindowPng(tip, "tooltip_below_pointer.png"));
  int width = 0, height = 0;
  const uint32_t* bits = GetWindowPictureBits(tip, width, height);
  ASSERT_NE(bits, nullptr);
  int pale = 0, dark = 0;
  for (int i = 0; i < width * height; ++i) {
    const uint32_t rgb = bits[i] & 0xFFFFFF;
    pale += rgb == 0xFFFFE1;
    dark += ((rgb >> 16) & 0xFF) < 0x60 && ((rgb >> 8) & 0xFF) < 0x60 && (rgb & 0xFF) < 0x60;
  }
  EXPECT_GT(pale, width * height / 2) << "the tip is not on the tip colour";
  EXPECT_GT(dark, 2 * (width + height) + 40) << "the tip shows no letters inside its frame";
}

}  // namespace
