// The dialog manager and dialogs from template tables, driven through keyboard and mouse input.

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/ui/testdriver.h"
#include "tests/platform/ui/uitestkit.h"

namespace {

using uitest::Item;
using uitest::TakeLog;
using Log = std::vector<std::string>;

constexpr DWORD kDialogVisibleTab = WS_VISIBLE | WS_TABSTOP;

const DialogItemTemplate kItems[] = {
    Item(WC_STATIC, "&Namn:", 1000, 7, 7, 40, 8, WS_VISIBLE | SS_LEFT),
    Item(WC_EDIT, "", 1001, 50, 5, 100, 12, kDialogVisibleTab | WS_BORDER | ES_AUTOHSCROLL),
    Item(WC_EDIT, "", 1002, 50, 20, 100, 12, WS_TABSTOP | WS_BORDER),
    Item(WC_EDIT, "", 1003, 50, 35, 100, 12, kDialogVisibleTab | WS_DISABLED),
    Item(WC_BUTTON, "&Spara", 1004, 7, 50, 50, 14, kDialogVisibleTab | BS_PUSHBUTTON | BS_NOTIFY),
    Item(WC_BUTTON, "Ett", 1005, 7, 70, 50, 10, kDialogVisibleTab | WS_GROUP | BS_AUTORADIOBUTTON),
    Item(WC_BUTTON, "Sju", 1006, 7, 80, 50, 10, WS_VISIBLE | BS_AUTORADIOBUTTON),
    Item(WC_BUTTON, "Tre", 1007, 7, 90, 50, 10, WS_VISIBLE | BS_AUTORADIOBUTTON),
    Item(WC_BUTTON, "OK", IDOK, 90, 100, 50, 14, kDialogVisibleTab | WS_GROUP | BS_DEFPUSHBUTTON),
    Item(WC_BUTTON, "Avbryt", IDCANCEL, 145, 100, 50, 14, kDialogVisibleTab | BS_PUSHBUTTON),
};

DialogTemplate MakeTemplate(std::span<const DialogItemTemplate> items, DWORD extraStyle = WS_VISIBLE) {
  DialogTemplate dialog;
  dialog.id = 100;
  dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | extraStyle;
  dialog.x = 10, dialog.y = 10, dialog.cx = 200, dialog.cy = 120;
  dialog.caption = "Prov";
  dialog.items = items;
  return dialog;
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override { uitest::ResetWindows(); }
  void TearDown() override { uitest::ResetWindows(); }

  HWND Open(std::span<const DialogItemTemplate> items = kItems) {
    dialogTemplate_ = MakeTemplate(items);
    const HWND dialog = CreateDialogIndirectParam(nullptr, &dialogTemplate_, nullptr, uitest::LoggingDialogProc, 0);
    TakeLog();
    return dialog;
  }

  CUiDriver driver;
  DialogTemplate dialogTemplate_;
};

TEST_F(DialogTest, OpensWithTheFocusOnTheFirstTabStop) {
  const HWND dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1001));
  EXPECT_EQ(GetActiveWindow(), dialog);
}

TEST_F(DialogTest, TypingIntoAnEditNotifiesOncePerCharacter) {
  const HWND dialog = Open();
  driver.TypeText("ab");
  EXPECT_EQ(TakeLog(), (Log{"1001 EN_UPDATE", "1001 EN_CHANGE", "1001 EN_UPDATE", "1001 EN_CHANGE"}));
  char text[16];
  GetDlgItemText(dialog, 1001, text, sizeof text);
  EXPECT_STREQ(text, "ab");
}

TEST_F(DialogTest, FocusMovesFromEditToClickedButtonWithNotificationsInOrder) {
  const HWND dialog = Open();
  driver.ClickDialogItem(dialog, 1004);
  EXPECT_EQ(TakeLog(), (Log{"1001 EN_KILLFOCUS", "1004 BN_SETFOCUS", "1004 BN_CLICKED"}));
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1004));
}

TEST_F(DialogTest, TabAndShiftTabSkipHiddenAndDisabledControls) {
  const HWND dialog = Open();
  struct Step {
    bool back;
    int focused;
  };
  // Tab into the radio group with nothing chosen lands on its first button, which the focus then chooses.
  const Step steps[] = {{false, 1004}, {false, 1005}, {false, IDOK}, {false, IDCANCEL}, {false, 1001},
                        {true, IDCANCEL}, {true, IDOK},  {true, 1005},  {true, 1004},       {true, 1001}};
  for (const Step& step : steps) {
    if (step.back)
      driver.PressKeyWith(VK_SHIFT, VK_TAB);
    else
      driver.PressKey(VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), step.focused) << (step.back ? "Shift+Tab" : "Tab");
  }
  EXPECT_EQ(IsDlgButtonChecked(dialog, 1005), BST_CHECKED);
}

TEST_F(DialogTest, EnterGoesToTheDefaultButtonAndEscapeToCancel) {
  const HWND dialog = Open();
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(TakeLog(), (Log{"1 BN_CLICKED"}));
  SendMessage(dialog, DM_SETDEFID, 1004, 0);
  EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), LRESULT(MAKELONG(1004, DC_HASDEFID)));
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(TakeLog(), (Log{"1004 BN_CLICKED"}));
  driver.PressKey(VK_ESCAPE);
  EXPECT_EQ(TakeLog(), (Log{"2 BN_CLICKED"}));
}

TEST_F(DialogTest, EnterWithoutDefaultButtonSendsIdOk) {
  const DialogItemTemplate items[] = {
      Item(WC_EDIT, "", 1001, 5, 5, 100, 12, kDialogVisibleTab),
      Item(WC_BUTTON, "Spara", 1004, 5, 20, 50, 14, kDialogVisibleTab | BS_PUSHBUTTON),
  };
  const HWND dialog = Open(items);
  EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), 0);
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(TakeLog(), (Log{"1 command"}));
}

TEST_F(DialogTest, EnterOnAFocusedPushButtonClicksIt) {
  const HWND dialog = Open();
  SendMessage(dialog, WM_NEXTDLGCTL, WPARAM(reinterpret_cast<uintptr_t>(GetDlgItem(dialog, 1004))), TRUE);
  TakeLog();
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(TakeLog(), (Log{"1004 BN_CLICKED"}));
}

TEST_F(DialogTest, ArrowsMoveThroughARadioGroupAndChooseEachButton) {
  const HWND dialog = Open();
  driver.ClickDialogItem(dialog, 1005);
  TakeLog();
  const int expected[] = {1006, 1007, 1005, 1007};
  const UINT keys[] = {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP};
  for (size_t i = 0; i < std::size(keys); ++i) {
    driver.PressKey(keys[i]);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), expected[i]);
    for (int id : {1005, 1006, 1007})
      EXPECT_EQ(IsDlgButtonChecked(dialog, id), id == expected[i] ? BST_CHECKED : BST_UNCHECKED) << id;
  }
  EXPECT_EQ(TakeLog(), (Log{"1006 BN_CLICKED", "1007 BN_CLICKED", "1005 BN_CLICKED", "1007 BN_CLICKED"}));
}

TEST_F(DialogTest, AccessKeysClickButtonsAndMoveFromLabels) {
  const HWND dialog = Open();
  driver.ClickDialogItem(dialog, 1005);
  TakeLog();
  driver.PressKeyWith(VK_MENU, 'N');
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1001));
  TakeLog();
  driver.PressKeyWith(VK_MENU, 'S');
  EXPECT_EQ(TakeLog(), (Log{"1004 BN_CLICKED"}));
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1001)) << "a push button's access key leaves the focus where it was";
}

// A key that two controls carry, as a base-chart choice "&NE2012 (K1)" and "&Nästa >>" do, moves the focus to the
// next of them on each press and activates neither: the radio button is not chosen, the button not pressed, until
// the user does so. A key that one control carries still presses it.
TEST_F(DialogTest, ARepeatedAccessKeyMovesAmongItsControlsAndActivatesNone) {
  const DialogItemTemplate items[] = {
      Item(WC_BUTTON, "&BAS95/96", 1005, 7, 10, 80, 10, kDialogVisibleTab | WS_GROUP | BS_AUTORADIOBUTTON),
      Item(WC_BUTTON, "B&AS2012", 1006, 7, 23, 80, 10, WS_VISIBLE | BS_AUTORADIOBUTTON),
      Item(WC_BUTTON, "&NE2012 (K1)", 1007, 7, 36, 80, 10, WS_VISIBLE | BS_AUTORADIOBUTTON),
      Item(WC_BUTTON, "<< &Föregående", 1008, 40, 100, 50, 14, kDialogVisibleTab | WS_GROUP | BS_PUSHBUTTON),
      Item(WC_BUTTON, "&Nästa >>", IDOK, 95, 100, 50, 14, kDialogVisibleTab | BS_DEFPUSHBUTTON),
      Item(WC_BUTTON, "Avbryt", IDCANCEL, 145, 100, 50, 14, kDialogVisibleTab | BS_PUSHBUTTON),
  };
  const HWND dialog = Open(items);
  driver.ClickDialogItem(dialog, 1006);
  TakeLog();
  const int reached[] = {1007, IDOK, 1007};
  for (const int id : reached) {
    driver.PressKeyWith(VK_MENU, 'N');
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), id);
    EXPECT_EQ(TakeLog(), Log{}) << "nothing is activated on the way";
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1006), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1007), BST_UNCHECKED);
  }
  driver.PressKeyWith(VK_MENU, 'F');
  EXPECT_EQ(TakeLog(), (Log{"1008 BN_CLICKED"})) << "a key of one control presses it";
  driver.PressKeyWith(VK_MENU, 'N');
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(TakeLog(), (Log{"1 BN_CLICKED"})) << "Enter presses the button the key reached";
}

// A pane that is a dialog inside the dialog (the print centre's settings) keeps the Alt keys of its own controls and
// leaves the others to the dialog around it, whose buttons they press while the focus stays in the pane.
TEST_F(DialogTest, AChildDialogLeavesTheAltKeysItDoesNotCarryToItsParent) {
  const HWND dialog = Open();
  const DialogItemTemplate paneItems[] = {
      Item(WC_EDIT, "", 2001, 5, 5, 60, 12, kDialogVisibleTab | WS_BORDER),
      Item(WC_BUTTON, "&Alla", 2002, 5, 20, 60, 10, kDialogVisibleTab | BS_AUTOCHECKBOX),
  };
  DialogTemplate paneTemplate = MakeTemplate(paneItems, 0);
  paneTemplate.style = WS_CHILD | WS_VISIBLE;
  paneTemplate.caption = "";
  const HWND pane = CreateDialogIndirectParam(nullptr, &paneTemplate, dialog, uitest::LoggingDialogProc, 0);
  ASSERT_NE(pane, nullptr);
  SetFocus(GetDlgItem(pane, 2001));
  TakeLog();
  const auto altKey = [&](char key) {
    MSG msg{GetFocus(), WM_SYSCHAR, WPARAM(BYTE(key)), 0, 0, {}};
    const BOOL takenByPane = IsDialogMessage(pane, &msg);
    if (!takenByPane) IsDialogMessage(dialog, &msg);
    return takenByPane;
  };
  EXPECT_FALSE(altKey('s')) << "a key no control of the pane carries is left to the dialog";
  EXPECT_EQ(TakeLog(), (Log{"1004 BN_CLICKED"}));
  EXPECT_EQ(GetFocus(), GetDlgItem(pane, 2001)) << "the button pressed leaves the focus in the pane";
  EXPECT_TRUE(altKey('a')) << "the pane's own key stays in the pane";
  EXPECT_EQ(IsDlgButtonChecked(pane, 2002), BST_CHECKED);
  EXPECT_FALSE(altKey('q')) << "a key no one carries goes on as before";
}

// A pane that is a control parent (the print centre's settings) takes its place in the dialog's tab order with its
// own controls: it leaves Tab to the dialog, whose Tab and Shift+Tab run into the pane and out again, and whose access
// keys reach the pane's controls from outside it. A pane that is hidden drops out.
TEST_F(DialogTest, TheTabOrderAndAccessKeysRunThroughAControlParentPane) {
  const HWND dialog = Open();
  const DialogItemTemplate paneItems[] = {
      Item(WC_EDIT, "", 2001, 5, 5, 60, 12, kDialogVisibleTab | WS_BORDER),
      Item(WC_BUTTON, "&Alla", 2002, 5, 20, 60, 10, kDialogVisibleTab | BS_AUTOCHECKBOX),
  };
  DialogTemplate paneTemplate = MakeTemplate(paneItems, 0);
  paneTemplate.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
  paneTemplate.exStyle = WS_EX_CONTROLPARENT;
  paneTemplate.caption = "";
  const HWND pane = CreateDialogIndirectParam(nullptr, &paneTemplate, dialog, uitest::LoggingDialogProc, 0);
  ASSERT_NE(pane, nullptr);
  SetWindowPos(pane, GetDlgItem(dialog, 1004), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The keys reach the pane first, as the walk from the focus up gives them.
  const auto tab = [&] {
    MSG msg{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    const BOOL takenByPane = IsDialogMessage(pane, &msg);
    if (!takenByPane) IsDialogMessage(dialog, &msg);
    return takenByPane;
  };
  SetFocus(GetDlgItem(dialog, 1004));
  const int forward[] = {2001, 2002, 1005};
  for (const int id : forward) {
    EXPECT_FALSE(tab()) << "the pane kept Tab";
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), id) << "Tab";
  }
  const int back[] = {2002, 2001, 1004};
  for (const int id : back) {
    driver.PressKeyWith(VK_SHIFT, VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), id) << "Shift+Tab";
  }
  driver.PressKeyWith(VK_MENU, 'A');
  EXPECT_EQ(GetFocus(), GetDlgItem(pane, 2002)) << "the pane's key is not reached from outside it";
  EXPECT_EQ(IsDlgButtonChecked(pane, 2002), BST_CHECKED);

  ShowWindow(pane, SW_HIDE);
  SetFocus(GetDlgItem(dialog, 1004));
  driver.PressKey(VK_TAB);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 1005) << "Tab went into a hidden pane";
  driver.PressKeyWith(VK_MENU, 'A');
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 1005) << "a hidden pane's key was taken";
}

TEST_F(DialogTest, SizeAndControlPositionsFollowDialogUnits) {
  const HWND dialog = Open();
  RECT client;
  GetClientRect(dialog, &client);
  EXPECT_EQ(client.right, 300);   // 200 units * 6 / 4
  EXPECT_EQ(client.bottom, 195);  // 120 units * 13 / 8
  struct Expected {
    int id;
    RECT rect;
  };
  // Halves round away from zero: 5 * 13 / 8 = 8.125 -> 8, 12 * 13 / 8 = 19.5 -> 20, 7 * 6 / 4 = 10.5 -> 11.
  const Expected expected[] = {
      {1000, {11, 11, 71, 24}}, {1001, {75, 8, 225, 28}}, {1004, {11, 81, 86, 104}}, {IDOK, {135, 163, 210, 185}}};
  for (const Expected& e : expected) {
    RECT rect;
    GetWindowRect(GetDlgItem(dialog, e.id), &rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ScreenToClient(dialog, &corners[0]);
    ScreenToClient(dialog, &corners[1]);
    EXPECT_EQ(corners[0].x, e.rect.left) << e.id;
    EXPECT_EQ(corners[0].y, e.rect.top) << e.id;
    EXPECT_EQ(corners[1].x, e.rect.right) << e.id;
    EXPECT_EQ(corners[1].y, e.rect.bottom) << e.id;
  }
  RECT units{50, 5, 150, 17};
  MapDialogRect(dialog, &units);
  EXPECT_EQ(units.left, 75);
  EXPECT_EQ(units.bottom, 28);
}

TEST_F(DialogTest, TemplateFontReachesTheDialogAndItsControls) {
  static std::string asked;
  SetDialogFontProvider([](const char* name, int size) {
    asked = std::string(name) + " " + std::to_string(size);
    return reinterpret_cast<HFONT>(uintptr_t(0x1234));
  });
  const HWND dialog = Open();
  SetDialogFontProvider(nullptr);
  EXPECT_EQ(asked, "MS Sans Serif 8");
  for (HWND hwnd : {dialog, GetDlgItem(dialog, 1001), GetDlgItem(dialog, IDOK)})
    EXPECT_EQ(SendMessage(hwnd, WM_GETFONT, 0, 0), 0x1234);
}

TEST_F(DialogTest, ModalDialogReturnsTheButtonAScriptClicked) {
  const DialogTemplate dialog = MakeTemplate(kItems, 0);
  struct Case {
    int button;
    INT_PTR expected;
  };
  for (const Case c : {Case{IDOK, IDOK}, Case{IDCANCEL, IDCANCEL}}) {
    CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
    CUiDriver scripted;
    script.Then([&](HWND active) { scripted.TypeText("x"); (void)active; })
        .Then([&](HWND active) { scripted.ClickDialogItem(active, c.button); });
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, &dialog, nullptr, uitest::LoggingDialogProc, 0), c.expected);
    EXPECT_FALSE(script.StepsLeft());
    const Log log = TakeLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), std::to_string(c.button) + " BN_CLICKED");
  }
  EXPECT_TRUE(ui::TopLevelWindows().empty()) << "the modal dialog is destroyed when it ends";
}

TEST_F(DialogTest, EndDialogWithoutInputEndsAWaitingModalLoop) {
  const DialogTemplate dialog = MakeTemplate(kItems, 0);
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  script.Then([](HWND active) { EndDialog(active, 77); });
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, &dialog, nullptr, uitest::LoggingDialogProc, 0), 77);
}

TEST_F(DialogTest, ModalLoopWaitingForInputThatNeverComesIsReportedAndEnds) {
  const DialogTemplate dialog = MakeTemplate(kItems, 0);
  std::vector<std::string> problems;
  CModalScript script([&](const std::string& problem) { problems.push_back(problem); });
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, &dialog, nullptr, uitest::LoggingDialogProc, 0), -1);
  EXPECT_EQ(script.StallCount(), 1);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("Prov"), std::string::npos);
}

TEST_F(DialogTest, ModalDialogDisablesItsOwnerWhileItRuns) {
  const HWND owner = CreateWindowEx(0, WC_DIALOG, "Huvud", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                    nullptr, nullptr);
  const DialogTemplate dialog = MakeTemplate(kItems, 0);
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  bool ownerEnabledInside = true;
  CUiDriver scripted;
  script.Then([&](HWND active) {
    ownerEnabledInside = IsWindowEnabled(owner);
    scripted.ClickWindow(owner);  // a click on the disabled owner is lost
    scripted.PressKey(VK_ESCAPE);
    (void)active;
  });
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, &dialog, owner, uitest::LoggingDialogProc, 0), IDCANCEL);
  EXPECT_FALSE(ownerEnabledInside);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
}

}  // namespace
