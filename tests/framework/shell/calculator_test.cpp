// The calculator driven as a user drives it: by clicking its buttons and by typing into its display. Each
// operator applies the pending one, division by zero shows "#", the memory outlives the dialog, a value taken
// from a number field goes back into it, and a snapshot shows the display's digits.

#include "framework/shell/calculator.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"
#include "tests/support/windowpicture.h"

namespace {

class CalculatorTest : public ::testing::Test {
 protected:
  void SetUp() override { CCalculatorDlg::ResetForNewRun(); }
  void TearDown() override {
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
  }
  // Opens the calculator and gives it the input of each step in turn (the dialog's loop processes it before the
  // next step), then closes it with its default button.
  void WithCalculator(std::initializer_list<std::function<void(HWND)>> steps) {
    CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
    for (const auto& step : steps) script.Then(step);
    script.Then([](HWND dialog) { CUiDriver().ClickDialogItem(dialog, IDC_CALC_TRANSFER); });
    OpenCalculator();
    EXPECT_FALSE(CCalculatorDlg::IsOpen());
  }
  static CString Display(HWND dialog) {
    char text[64] = {};
    GetWindowText(GetDlgItem(dialog, IDC_CALC_DISPLAY), text, sizeof text);
    return text;
  }
  static void Click(HWND dialog, std::initializer_list<int> ids) {
    CUiDriver driver;
    for (int id : ids) driver.ClickDialogItem(dialog, id);
  }
  static int Digit(int digit) { return IDC_CALC_DIGIT_0 + digit; }
};

TEST_F(CalculatorTest, ClickedButtonsApplyEachPendingOperator) {
  WithCalculator({[](HWND dialog) { Click(dialog, {Digit(7), IDC_CALC_ADD, Digit(3), IDC_CALC_MULTIPLY, Digit(2), IDC_CALC_EQUALS}); },
                  [](HWND dialog) {
                    EXPECT_EQ(Display(dialog), CString("20"));
                    CWindowPicture picture(dialog, "calculator.png");
                    EXPECT_TRUE(picture.AnyDark(GetDlgItem(dialog, IDC_CALC_DISPLAY))) << "the display shows its digits";
                    char caption[32] = {};
                    GetWindowText(GetDlgItem(dialog, IDC_CALC_TRANSFER), caption, sizeof caption);
                    EXPECT_STREQ(caption, "Stäng") << "opened from no number field";
                    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDCANCEL)));
                  }});
}

TEST_F(CalculatorTest, TypedKeysWork) {
  struct Case {
    const char* keys;
    const char* display;
  };
  const Case cases[] = {
      {"7+3*2=", "20"}, {"1/0=", "#"}, {"12,5-0,5=", "12"}, {"50%", "0,5"}, {"9-12=", "-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    WithCalculator({[&](HWND) { CUiDriver().TypeText(c.keys); },
                    [&](HWND dialog) { EXPECT_EQ(Display(dialog), CString(c.display)); }});
  }
}

TEST_F(CalculatorTest, RefusedCharactersBeep) {
  int beeps = 0;
  WithCalculator({[](HWND) { CUiDriver().TypeText("0"); },
                  [&](HWND) {
                    beeps = GetMessageBeepCount();
                    CUiDriver().TypeText("0");     // a second 0 on a display of "0"
                    CUiDriver().TypeText("1,2,");  // a second decimal character
                    CUiDriver().TypeText("a");
                  },
                  [&](HWND dialog) {
                    EXPECT_EQ(GetMessageBeepCount(), beeps + 3);
                    EXPECT_EQ(Display(dialog), CString("01,2"));
                  }});
}

TEST_F(CalculatorTest, MemoryOutlivesTheDialog) {
  WithCalculator({[](HWND dialog) {
                    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_CALC_MEMORY_RECALL)));
                    Click(dialog, {Digit(4), Digit(2), IDC_CALC_MEMORY_STORE, IDC_CALC_CLEAR});
                  },
                  [](HWND dialog) {
                    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_CALC_MEMORY_RECALL)));
                    OpenCalculator();  // a second calculator while one is open does nothing
                    EXPECT_TRUE(CCalculatorDlg::IsOpen());
                  }});
  EXPECT_EQ(CCalculatorDlg::GetMemory(), 42);
  WithCalculator({[](HWND dialog) {
                    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_CALC_MEMORY_RECALL)));
                    Click(dialog, {IDC_CALC_MEMORY_RECALL, IDC_CALC_ADD, Digit(8), IDC_CALC_EQUALS, IDC_CALC_MEMORY_ADD});
                  },
                  [](HWND dialog) { EXPECT_EQ(Display(dialog), CString("50")); }});
  EXPECT_EQ(CCalculatorDlg::GetMemory(), 92);
}

TEST_F(CalculatorTest, ValueOfANumberFieldComesInAndGoesBack) {
  const HWND owner = CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  const HWND field = CreateWindowEx(0, WC_EDIT, "1 234,50", WS_CHILD | WS_VISIBLE, 5, 5, 100, 20, owner, nullptr, nullptr, nullptr);
  SetFocus(field);
  WithCalculator({[](HWND dialog) {
                    EXPECT_EQ(Display(dialog), CString("1234,50"));
                    CUiDriver().TypeText("*2=");
                  }});
  char text[32] = {};
  GetWindowText(field, text, sizeof text);
  EXPECT_STREQ(text, "2469");
  EXPECT_TRUE(SendMessage(field, EM_GETMODIFY, 0, 0));
}

}  // namespace
