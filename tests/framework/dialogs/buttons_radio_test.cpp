// The radio group: selection by clicks with the dialog's consent, the focus arriving by Tab or by the arrow keys,
// validation, the value table and binding, and the end of the group with its window.

#include "framework/controls/pradio.h"

#include <gtest/gtest.h>

#include "framework/values/boundnumber.h"
#include "platform/ui/input.h"
#include "platform/ui/testdriver.h"
#include "tests/framework/dialogs/buttons_testdialog.h"

namespace {

using buttonstest::CButtonsDialog;

constexpr int kButtonsRadioName = 200, kFirst = 201, kSecond = 202, kThird = 203, kAfter = 220;
constexpr DWORD kButtonsRadioTab = WS_VISIBLE | WS_TABSTOP;

const DialogItemTemplate kButtonsRadioItems[] = {
    {WC_EDIT, "", kButtonsRadioName, 5, 5, 100, 12, kButtonsRadioTab | WS_GROUP},
    {WC_BUTTON, "Kvartal", kFirst, 5, 20, 80, 10, kButtonsRadioTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "Halv\xE5r", kSecond, 5, 32, 80, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "Helt \xE5r", kThird, 5, 44, 80, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "Aktiv", kAfter, 5, 60, 80, 10, kButtonsRadioTab | WS_GROUP | BS_AUTOCHECKBOX},
};

const int kPairs[][2] = {{kFirst, 3}, {kSecond, 6}, {kThird, 12}, {-1, -1}};

class RadioTest : public ::testing::Test {
 protected:
  void SetUp() override { dialog_.Clear(); }
  HWND Item(int id) const { return ::GetDlgItem(dialog_.m_hWnd, id); }
  bool Checked(int id) const { return ::SendMessage(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  void Focus(int id) {
    ::SetFocus(Item(id));
    driver_.Pump();
    dialog_.Clear();
  }

  CButtonsDialog dialog_{kButtonsRadioItems};
  CPRadio radio_;
  CUiDriver driver_;
};

TEST_F(RadioTest, ClickSelectsWithTheDialogsConsentAndReClickReportsNothing) {
  ASSERT_TRUE(radio_.AttachGroupPairs(&dialog_, kPairs));
  EXPECT_EQ(radio_.GetValue(), kFirst);  // a value table selects the first button
  EXPECT_TRUE(Checked(kFirst));
  driver_.ClickDialogItem(dialog_.m_hWnd, kThird);
  EXPECT_EQ(radio_.GetValue(), kThird);
  EXPECT_EQ(radio_.GetSelectedValue(), 12);
  EXPECT_TRUE(Checked(kThird));
  EXPECT_FALSE(Checked(kFirst));
  const std::vector<std::pair<UINT, int>> reported{
      {PWM_QUERY_CHANGE, kThird}, {PWM_CHANGED, kThird}, {PWM_COMMITTED, kThird}};
  EXPECT_EQ(dialog_.Protocol(), reported);
  EXPECT_TRUE(radio_.TestChangeFlags(7));

  dialog_.Clear();
  driver_.ClickDialogItem(dialog_.m_hWnd, kThird);
  EXPECT_EQ(dialog_.Count(PWM_CHANGED), 0);
  EXPECT_EQ(dialog_.Count(PWM_COMMITTED), 0);
  EXPECT_EQ(radio_.GetValue(), kThird);

  dialog_.answers[PWM_QUERY_CHANGE] = 0;
  dialog_.Clear();
  driver_.ClickDialogItem(dialog_.m_hWnd, kSecond);
  const std::vector<std::pair<UINT, int>> refused{{PWM_QUERY_CHANGE, kSecond}, {PWM_CHANGE_REFUSED, kSecond}};
  EXPECT_EQ(dialog_.Protocol(), refused);
  EXPECT_EQ(radio_.GetValue(), kThird);
  EXPECT_FALSE(Checked(kSecond));
}

TEST_F(RadioTest, TabIntoTheGroupKeepsItsSelection) {
  ASSERT_TRUE(radio_.AttachGroup(&dialog_, kFirst, kSecond, kThird));
  EXPECT_EQ(radio_.GetValue(), -1);
  Focus(kButtonsRadioName);
  driver_.PressKey(VK_TAB);  // lands on the first button, which the system clicks as the focus arrives
  EXPECT_EQ(::GetFocus(), Item(kFirst));
  EXPECT_EQ(radio_.GetValue(), -1);
  EXPECT_FALSE(Checked(kFirst));
  EXPECT_EQ(dialog_.Count(PWM_CHANGED), 0);
  EXPECT_EQ(dialog_.Count(PWM_SETFOCUS, kFirst), 1);

  radio_.SetValue(kSecond);
  Focus(kAfter);
  driver_.PressKeyWith(VK_SHIFT, VK_TAB);  // back into the group: on its selected button
  EXPECT_EQ(::GetFocus(), Item(kSecond));
  EXPECT_EQ(radio_.GetValue(), kSecond);
  EXPECT_EQ(dialog_.Count(PWM_CHANGED), 0);
}

TEST_F(RadioTest, ArrowKeysSelectEachButtonReached) {
  ASSERT_TRUE(radio_.AttachGroupPairs(&dialog_, kPairs));
  Focus(kFirst);
  const struct {
    UINT key;
    int selected;
  } moves[] = {{VK_DOWN, kSecond}, {VK_RIGHT, kThird}, {VK_UP, kSecond}, {VK_LEFT, kFirst}};
  for (const auto& move : moves) {
    dialog_.Clear();
    driver_.PressKey(move.key);
    EXPECT_EQ(::GetFocus(), Item(move.selected));
    EXPECT_EQ(radio_.GetValue(), move.selected);
    EXPECT_TRUE(Checked(move.selected));
    EXPECT_EQ(dialog_.Count(PWM_CHANGED, move.selected), 1);
    EXPECT_EQ(dialog_.Count(PWM_COMMITTED, move.selected), 1);
  }
  EXPECT_FALSE(Checked(kSecond));
  ::SetFocus(Item(kThird));  // the focus moved by the program selects nothing
  driver_.Pump();
  EXPECT_EQ(radio_.GetValue(), kFirst);
}

TEST_F(RadioTest, RequiredGroupIsInvalidWithoutSelection) {
  ASSERT_TRUE(radio_.AttachGroupPairs(&dialog_, kPairs));
  EXPECT_EQ(::SendMessage(Item(kSecond), PWM_VALIDATE, 0, 0), 2);  // not required
  radio_.SetRequired(true);
  EXPECT_EQ(::SendMessage(Item(kSecond), PWM_VALIDATE, 0, 0), 2);
  radio_.ClearSelection();
  EXPECT_EQ(radio_.GetValue(), -1);
  EXPECT_FALSE(Checked(kFirst));
  EXPECT_EQ(::SendMessage(Item(kSecond), PWM_VALIDATE, 0, 0), 3);
  EXPECT_EQ(::SendMessage(Item(kFirst), PWM_VALIDATE, 0, 0), 3);
}

TEST_F(RadioTest, MembersAreFoundByIdPositionAndValue) {
  ASSERT_TRUE(radio_.AttachGroupPairs(&dialog_, kPairs));
  EXPECT_EQ(radio_.IdOfValue(6), kSecond);
  EXPECT_EQ(radio_.IdOfValue(7), -1);
  EXPECT_EQ(radio_.GetIdAt(2), kThird);
  EXPECT_EQ(radio_.GetIdAt(3), 0);
  EXPECT_EQ(radio_.GetIndexOf(kThird), 2);
  EXPECT_EQ(radio_.FindButton(-1), nullptr);
  ASSERT_NE(radio_.FindButton(kSecond), nullptr);
  EXPECT_EQ(radio_.FindButton(kSecond)->GetValue(), kFirst);  // any member answers the group's value
  EXPECT_EQ(DWORD(::GetWindowLong(Item(kThird), GWL_STYLE)) & BS_TYPEMASK, BS_RADIOBUTTON);
  CString text;
  radio_.GetValueText(text);
  EXPECT_EQ(text, "3");
  EXPECT_FALSE(radio_.SetChangedFlag(true));
  EXPECT_TRUE(radio_.FindButton(kThird)->TestChangeFlags(4));  // the flags are the group's
  EXPECT_TRUE(radio_.SetChangedFlag(false));
  EXPECT_FALSE(radio_.SelectValue(kFirst));  // already selected
  EXPECT_TRUE(radio_.SelectValue(-1));
  EXPECT_FALSE(Checked(kFirst));
}

TEST_F(RadioTest, EnableAndShowActOnOneMemberOrOnAll) {
  ASSERT_TRUE(radio_.AttachGroup(&dialog_, kFirst, kSecond, kThird));
  radio_.EnableButton(-1, false);
  for (int id : {kFirst, kSecond, kThird}) EXPECT_FALSE(::IsWindowEnabled(Item(id)));
  radio_.EnableButton(kSecond, true);
  EXPECT_TRUE(::IsWindowEnabled(Item(kSecond)));
  EXPECT_FALSE(::IsWindowEnabled(Item(kThird)));
  radio_.ShowButton(kThird, false);
  EXPECT_FALSE(::IsWindowVisible(Item(kThird)));
  EXPECT_TRUE(::IsWindowVisible(Item(kFirst)));
}

TEST_F(RadioTest, TooManyPairsAttachNothing) {
  int pairs[21][2];
  for (int i = 0; i < 20; ++i) pairs[i][0] = pairs[i][1] = i + 1;
  pairs[20][0] = pairs[20][1] = -1;
  EXPECT_FALSE(radio_.AttachGroupPairs(&dialog_, pairs));
  EXPECT_EQ(radio_.m_hWnd, nullptr);
  EXPECT_FALSE(radio_.IsLeader());
  pairs[19][0] = -1;  // 19 pairs are allowed; ids without a window leave their members without one
  EXPECT_TRUE(radio_.AttachGroupPairs(&dialog_, pairs));
  EXPECT_EQ(radio_.GetIdAt(18), 19);
  radio_.EnableButton(-1, false);
}

TEST_F(RadioTest, BoundValueSelectsAndReceivesTheChoice) {
  ASSERT_TRUE(radio_.AttachGroupPairs(&dialog_, kPairs));
  CDInt months;
  months.SetValue(6);
  months.Attach(&radio_);
  EXPECT_EQ(radio_.GetValue(), kSecond);
  EXPECT_TRUE(Checked(kSecond));
  driver_.ClickDialogItem(dialog_.m_hWnd, kThird);
  EXPECT_EQ(int(months), 12);
  months.SetValue(3);
  EXPECT_EQ(radio_.GetValue(), kFirst);
}

TEST(RadioGroupEnd, LeaderKeepsItsValueAfterTheWindowsAreGone) {
  CPRadio radio;
  {
    CButtonsDialog dialog{kButtonsRadioItems};
    ASSERT_TRUE(radio.AttachGroupPairs(&dialog, kPairs));
    radio.SetValue(kThird);
  }
  EXPECT_EQ(radio.m_hWnd, nullptr);
  EXPECT_FALSE(radio.IsLeader());
  EXPECT_EQ(radio.GetValue(), kThird);
  EXPECT_EQ(radio.FindButton(kSecond), nullptr);  // the members went with their windows
}

}  // namespace
