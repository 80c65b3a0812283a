// The framework check box: two- and three-state clicks with the dialog's consent, read-only mode, the state kept
// without a window, binding and the focus reports.

#include "framework/controls/pcheckbutton.h"

#include <gtest/gtest.h>

#include "framework/values/boundnumber.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/input.h"
#include "platform/ui/testdriver.h"
#include "tests/framework/dialogs/buttons_testdialog.h"

namespace {

using buttonstest::CButtonsDialog;

constexpr int kName = 300, kThreeState = 301, kTwoState = 302;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;

const DialogItemTemplate kCheckboxItems[] = {
    {WC_EDIT, "", kName, 5, 5, 100, 12, kTab},
    {WC_BUTTON, "Inventarier", kThreeState, 5, 20, 80, 10, kTab | BS_AUTO3STATE},
    {WC_BUTTON, "Aktiv", kTwoState, 5, 32, 80, 10, kTab | BS_AUTOCHECKBOX},
};

class CheckBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(threeState_.Attach(&dialog_, kThreeState));
    ASSERT_TRUE(twoState_.Attach(&dialog_, kTwoState));
    dialog_.Clear();
  }
  HWND Item(int id) const { return ::GetDlgItem(dialog_.m_hWnd, id); }
  LRESULT WindowState(int id) const { return ::SendMessage(Item(id), BM_GETCHECK, 0, 0); }
  void Click(int id) { driver_.ClickDialogItem(dialog_.m_hWnd, id); }

  CButtonsDialog dialog_{kCheckboxItems};
  CPCheckButton threeState_;
  CPCheckButton twoState_;
  CUiDriver driver_;
};

TEST_F(CheckBoxTest, ThreeStateBoxCyclesAndReportsEachStep) {
  EXPECT_EQ(DWORD(::GetWindowLong(Item(kThreeState), GWL_STYLE)) & BS_TYPEMASK, BS_3STATE);
  for (int expected : {1, 2, 0, 1}) {
    dialog_.Clear();
    Click(kThreeState);
    EXPECT_EQ(WindowState(kThreeState), expected);
    EXPECT_EQ(threeState_.UpdateFromWindow(), expected);
    const std::vector<std::pair<UINT, int>> reported{
        {PWM_QUERY_CHANGE, kThreeState}, {PWM_CHANGED, kThreeState}, {PWM_COMMITTED, kThreeState}};
    EXPECT_EQ(dialog_.Protocol(), reported);
  }
  EXPECT_TRUE(threeState_.TestChangeFlags(7));
  threeState_.SetCheck(0);
  EXPECT_FALSE(threeState_.TestChangeFlags(2));
  EXPECT_TRUE(threeState_.TestChangeFlags(4));
}

TEST_F(CheckBoxTest, TwoStateBoxToggles) {
  EXPECT_EQ(DWORD(::GetWindowLong(Item(kTwoState), GWL_STYLE)) & BS_TYPEMASK, BS_CHECKBOX);
  for (int expected : {1, 0, 1}) {
    Click(kTwoState);
    EXPECT_EQ(WindowState(kTwoState), expected);
  }
  EXPECT_EQ(dialog_.Count(PWM_CHANGED, kTwoState), 3);
  EXPECT_EQ(dialog_.commands, (std::vector<int>{kTwoState, kTwoState, kTwoState}));  // the click routes on
}

TEST_F(CheckBoxTest, RefusedOrReadOnlyChangesNothing) {
  dialog_.answers[PWM_QUERY_CHANGE] = 0;
  Click(kTwoState);
  EXPECT_EQ(WindowState(kTwoState), 0);
  const std::vector<std::pair<UINT, int>> refused{{PWM_QUERY_CHANGE, kTwoState}, {PWM_CHANGE_REFUSED, kTwoState}};
  EXPECT_EQ(dialog_.Protocol(), refused);
  EXPECT_TRUE(dialog_.commands.empty());  // -1 stops the routing

  dialog_.answers[PWM_QUERY_CHANGE] = 1;
  dialog_.Clear();
  twoState_.SetModeWord(CPCheckButton::kModeReadOnly);
  Click(kTwoState);
  EXPECT_EQ(WindowState(kTwoState), 0);
  EXPECT_TRUE(dialog_.Protocol().empty());
  EXPECT_TRUE(dialog_.commands.empty());
}

TEST_F(CheckBoxTest, FocusIsReportedWithTheButtonCodes) {
  ::SetFocus(Item(kName));
  driver_.Pump();
  dialog_.Clear();
  driver_.PressKey(VK_TAB);
  driver_.PressKey(VK_TAB);
  ASSERT_EQ(dialog_.received.size(), 3u);
  EXPECT_EQ(dialog_.received[0].message, PWM_SETFOCUS);
  EXPECT_EQ(dialog_.received[0].code, 6);
  EXPECT_EQ(dialog_.received[0].id, kThreeState);
  EXPECT_EQ(dialog_.received[1].message, PWM_KILLFOCUS);
  EXPECT_EQ(dialog_.received[1].code, 7);
  EXPECT_EQ(dialog_.received[2].id, kTwoState);
  EXPECT_EQ(::SendMessage(Item(kTwoState), PWM_VALIDATE, 0, 0), 2);
}

TEST_F(CheckBoxTest, BoundValueIsShownAndReceivesTheClick) {
  CDInt choice;
  choice.SetValue(2);
  choice.Attach(&threeState_);
  EXPECT_EQ(WindowState(kThreeState), 2);
  Click(kThreeState);
  EXPECT_EQ(int(choice), 0);
  CString text;
  threeState_.GetValueText(text);
  EXPECT_EQ(text, "0");
}

TEST(CheckBoxWithoutWindow, StateIsKeptBeforeAndAfterTheWindow) {
  CPCheckButton box;
  box.SetCheck(2);
  EXPECT_EQ(box.UpdateFromWindow(), 2);
  {
    CButtonsDialog dialog{kCheckboxItems};
    ASSERT_TRUE(box.Attach(&dialog, kThreeState));
    EXPECT_EQ(::SendMessage(box.m_hWnd, BM_GETCHECK, 0, 0), 2);
    CUiDriver().ClickDialogItem(dialog.m_hWnd, kThreeState);
  }
  EXPECT_EQ(box.m_hWnd, nullptr);
  EXPECT_EQ(box.UpdateFromWindow(), 0);
  EXPECT_FALSE(box.IsChecked());
  CPCheckButton copy;
  box.SetCheck(1);
  copy.CopyCheck(box);
  EXPECT_TRUE(copy.IsChecked());
}

}  // namespace

namespace {

// A dialog that wants the caption of its disabled two-state box readable.
class CReadableDialog : public CButtonsDialog {
 public:
  using CButtonsDialog::CButtonsDialog;
  BOOL IsRepaintOnEnable(int id) override { return id == kTwoState; }
};

// Whether the label area of a button (right of its box) holds dark ink: text in black, not in grey.
bool LabelHasDarkInk(HWND button) {
  RECT client;
  ::GetClientRect(button, &client);
  const HDC dc = ::GetDC(button);
  bool found = false;
  for (int y = client.top; y < client.bottom && !found; ++y)
    for (int x = client.left + 18; x < client.right && !found; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      found = GetRValue(c) < 0x40 && GetGValue(c) < 0x40 && GetBValue(c) < 0x40;
    }
  ::ReleaseDC(button, dc);
  return found;
}

TEST(CheckBoxCaption, DisabledCaptionIsRepaintedReadablyWhereTheDialogAsks) {
  CReadableDialog dialog{kCheckboxItems};
  CPCheckButton readable, grey;
  ASSERT_TRUE(readable.Attach(&dialog, kTwoState));
  ASSERT_TRUE(grey.Attach(&dialog, kThreeState));
  ::EnableWindow(readable.m_hWnd, FALSE);
  ::EnableWindow(grey.m_hWnd, FALSE);
  CUiDriver().Pump();
  EXPECT_TRUE(LabelHasDarkInk(readable.m_hWnd));
  EXPECT_FALSE(LabelHasDarkInk(grey.m_hWnd));
}

}  // namespace
