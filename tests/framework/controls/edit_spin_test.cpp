// CPMScroll beside a framework edit: geometry, the press with auto-repeat on the test clock, the drag from the
// middle line, release, and refused steps.

#include "framework/controls/spin.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/controls/pctrl.h"
#include "framework/controls/pedit.h"
#include "platform/base/clock.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "tests/framework/controls/edit_recordingdialog.h"

namespace {

using edittest::CRecordingDialog;

constexpr int kEditSpinField = 101, kEditSpinOther = 102;
constexpr DWORD kEditSpinVisibleTab = WS_VISIBLE | WS_TABSTOP;
const DialogItemTemplate kEditSpinItems[] = {
    {WC_EDIT, "", kEditSpinField, 10, 10, 60, 12, kEditSpinVisibleTab},
    {WC_EDIT, "", kEditSpinOther, 10, 40, 60, 12, kEditSpinVisibleTab},
};

class Spin : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog_ = std::make_unique<CRecordingDialog>(kEditSpinItems);
    edit_.Attach(dialog_.get(), kEditSpinField, 0x402);
    edit_.SetText("0");
    ::MoveWindow(edit_, 10, 10, 60, 21, TRUE);
    spin_ = CPMScroll::AttachTo(&edit_, false);
    ASSERT_NE(nullptr, spin_);
    dialog_->received.clear();
  }
  void TearDown() override { dialog_.reset(); }

  // A screen point of the spin control at client (x, y).
  POINT At(int x, int y) const {
    POINT point{x, y};
    ::ClientToScreen(*spin_, &point);
    return point;
  }
  void Mouse(UINT message, int x, int y) {
    QueueMouseInput(message, At(x, y), false);
    PumpWaitingMessages();
  }
  void Wait(DWORD milliseconds) {
    clock_.Advance(milliseconds);
    PumpWaitingMessages();
  }

  CTickCountOverride clock_{1000};
  std::unique_ptr<CRecordingDialog> dialog_;
  CPEdit edit_;
  CPMScroll* spin_ = nullptr;  // owned by its window
};

TEST(SpinGeometry, TwoThirdsOfTheBuddyHeightOverlappingItsRightEdge) {
  const CRect rect = CPMScroll::PlaceBeside(CRect(10, 5, 90, 26));  // 21 high
  EXPECT_EQ(89, rect.left);
  EXPECT_EQ(90 + 14, rect.right);
  EXPECT_EQ(5, rect.top);
  EXPECT_EQ(26, rect.bottom);
  EXPECT_EQ(90 + 10, CPMScroll::PlaceBeside(CRect(10, 5, 90, 20)).right);  // 15 high: 10 wide
}

TEST_F(Spin, ControlSitsBesideTheBuddyUnderAFreeIdAndFollowsIt) {
  EXPECT_EQ(20001, spin_->GetDlgCtrlID());
  EXPECT_EQ(spin_, edit_.GetCompanion());
  EXPECT_EQ(CPMScroll::PlaceBeside(GetChildRectInParent(edit_)), GetChildRectInParent(*spin_));
  ::MoveWindow(edit_, 30, 50, 60, 21, TRUE);
  EXPECT_EQ(CRect(89, 50, 90 + 14, 71), GetChildRectInParent(*spin_));
  edit_.SetReadOnly(true);
  EXPECT_FALSE(spin_->IsWindowEnabled());
  edit_.SetReadOnly(false);
  EXPECT_TRUE(spin_->IsWindowEnabled());
}

TEST_F(Spin, ShrinkingNarrowsOnlyABuddyWiderThanTwiceTheControl) {
  HWND other = ::GetDlgItem(*dialog_, kEditSpinOther);
  ::MoveWindow(other, 10, 60, 20, 21, TRUE);
  CPMScroll* narrow = CPMScroll::AttachTo(CWnd::FromHandle(other), true);
  ASSERT_NE(nullptr, narrow);
  EXPECT_EQ(20, GetChildRectInParent(other).Width());
  EXPECT_EQ(20002, narrow->GetDlgCtrlID());
  ::MoveWindow(other, 10, 60, 60, 21, TRUE);
  CPMScroll* wide = CPMScroll::AttachTo(CWnd::FromHandle(other), true);
  ASSERT_NE(nullptr, wide);
  EXPECT_EQ(60 - 14, GetChildRectInParent(other).Width());
  EXPECT_EQ(10 + 46 - 1, GetChildRectInParent(*wide).left);
}

TEST_F(Spin, HoldingTheUpButtonRepeatsFasterOnTheTestClock) {
  Mouse(WM_LBUTTONDOWN, 4, 2);
  EXPECT_EQ(CString("1"), edit_.GetText());
  EXPECT_EQ(spin_->GetSafeHwnd(), ::GetCapture());
  Wait(699);
  EXPECT_EQ(CString("1"), edit_.GetText());
  Wait(1);
  EXPECT_EQ(CString("2"), edit_.GetText());
  Wait(349);
  EXPECT_EQ(CString("2"), edit_.GetText());
  Wait(1);
  EXPECT_EQ(CString("3"), edit_.GetText());
  Wait(50);
  EXPECT_EQ(CString("4"), edit_.GetText());
  Wait(50);
  EXPECT_EQ(CString("5"), edit_.GetText());
  EXPECT_EQ(5, dialog_->Count(PWM_SPIN));
  EXPECT_EQ(5, dialog_->Count(PWM_QUERY_CHANGE) - dialog_->Count(PWM_SPIN));  // the spin asks, then the edit

  ::SetFocus(::GetDlgItem(*dialog_, kEditSpinOther));
  dialog_->received.clear();
  Mouse(WM_LBUTTONUP, 4, 2);
  EXPECT_EQ(nullptr, ::GetCapture());
  ASSERT_EQ(1, dialog_->Count(PWM_KILLFOCUS));
  EXPECT_EQ(0, dialog_->Of(PWM_KILLFOCUS)[0].id);
  EXPECT_EQ(0, dialog_->Of(PWM_KILLFOCUS)[0].lParam);
  EXPECT_EQ(edit_.GetSafeHwnd(), ::GetFocus());
  Wait(1000);
  EXPECT_EQ(CString("5"), edit_.GetText());
}

TEST_F(Spin, TheLowerButtonStepsDown) {
  Mouse(WM_LBUTTONDOWN, 4, 18);
  Mouse(WM_LBUTTONUP, 4, 18);
  EXPECT_EQ(CString("-1"), edit_.GetText());
  ASSERT_EQ(1, dialog_->Count(PWM_SPIN));
  EXPECT_EQ(-1, dialog_->Of(PWM_SPIN)[0].code);
  EXPECT_EQ(kEditSpinField, dialog_->Of(PWM_SPIN)[0].id);
}

TEST_F(Spin, DraggingFromTheMiddleLineStepsByDistance) {
  Mouse(WM_LBUTTONDOWN, 4, 10);  // 21 high: the middle band is 9 to 11
  EXPECT_TRUE(spin_->IsDragging());
  EXPECT_EQ(CString("0"), edit_.GetText());
  Mouse(WM_MOUSEMOVE, 4, 0);  // ten pixels up
  EXPECT_EQ(CString("5"), edit_.GetText());
  Mouse(WM_MOUSEMOVE, 4, 1);  // one pixel back: no whole step
  EXPECT_EQ(CString("5"), edit_.GetText());
  Mouse(WM_MOUSEMOVE, 4, 6);
  EXPECT_EQ(CString("2"), edit_.GetText());
  Wait(2000);  // no auto-repeat while dragging
  EXPECT_EQ(CString("2"), edit_.GetText());
  Mouse(WM_LBUTTONUP, 4, 6);
  EXPECT_FALSE(spin_->IsDragging());
}

TEST_F(Spin, RefusedStepsNeitherCaptureNorRepeat) {
  dialog_->answers[PWM_QUERY_CHANGE] = 0;
  Mouse(WM_LBUTTONDOWN, 4, 2);
  EXPECT_EQ(0, dialog_->Count(PWM_SPIN));
  EXPECT_EQ(nullptr, ::GetCapture());
  Mouse(WM_LBUTTONUP, 4, 2);

  dialog_->answers[PWM_QUERY_CHANGE] = 1;
  dialog_->answers[PWM_SPIN] = 1;  // the dialog refuses the step itself
  Mouse(WM_LBUTTONDOWN, 4, 2);
  EXPECT_EQ(nullptr, ::GetCapture());
  Wait(1000);
  EXPECT_EQ(1, dialog_->Count(PWM_SPIN));
  Mouse(WM_LBUTTONUP, 4, 2);
  EXPECT_EQ(CString("0"), edit_.GetText());
}

TEST_F(Spin, ReadOnlyBuddyRefusesAndTheIntegerLimitHolds) {
  dialog_->answers.erase(PWM_QUERY_CHANGE);
  dialog_->answers[PWM_QUERY_CHANGE] = 1;
  edit_.SetText("2147483647");
  Mouse(WM_LBUTTONDOWN, 4, 2);
  EXPECT_EQ(CString("2147483647"), edit_.GetText());
  Mouse(WM_LBUTTONUP, 4, 2);

  edit_.SetReadOnly(true);
  spin_->EnableWindow(TRUE);  // even when the control takes the press, the edit refuses the step
  dialog_->received.clear();
  Mouse(WM_LBUTTONDOWN, 4, 18);
  EXPECT_EQ(1, dialog_->Count(PWM_CHANGE_REFUSED));
  EXPECT_EQ(nullptr, ::GetCapture());
  Wait(1000);
  EXPECT_EQ(1, dialog_->Count(PWM_SPIN));
  EXPECT_EQ(CString("2147483647"), edit_.GetText());
}

}  // namespace
