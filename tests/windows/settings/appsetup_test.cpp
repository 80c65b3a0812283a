// The program settings dialog and its command: the autosave choices and the interval stored on OK, the margins
// cut at 80 when left, the e-mail field and sign-up link of a client-handler start, the zero-balance sign and the
// annual report's button under electronic K2 filing, what the command stores, and the snapshot of the dialog.

#include "windows/settings/appsetup.h"

#include <set>
#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/settings/settings.h"
#include "framework/shell/bokbaseapp.h"
#include "platform/base/registry.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/support/closingfixture.h"
#include "tests/support/windowpicture.h"

namespace {

// Each test queues its steps on script before it opens the dialog, because the modal call returns
// only once the dialog has closed. The last queued step must therefore click OK or Cancel, and
// results are carried out of the steps in captured locals that are checked afterwards.
class AppSetupTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    // Keeps the settings a test stores inside the fixture's own tree; TearDown clears the folder
    // again.
    SetRegistryFolder(tree.Root() + "/registry");
    SetStandaloneStart(true);
  }
  void TearDown() override {
    // A step still queued here means the dialog closed, or never opened, before the script was
    // through.
    EXPECT_FALSE(script.StepsLeft());
    // The print settings are shared by the whole process, so margins stored by one test would
    // otherwise reach the next.
    GetProgramPrintSettings() = CProgramPrintSettings();
    SetRegistryFolder("");
    ClosingTest::TearDown();
  }
  // A control that does not exist gives a null handle and reads as disabled too, so only a true
  // result shows that the control is there.
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
  static std::string Text(HWND dialog, int id) {
    char text[128] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
  }
  // Script steps: click the field, type over its text and leave it with Tab.
  void TypeIntoField(int id, const char* text) {
    // The steps run after this method has returned, so id and the text pointer are captured by
    // value. The characters themselves are not copied here and must live until the dialog has run,
    // as string literals do.
    script.Then([this, id](HWND dialog) { driver.ClickDialogItem(dialog, id); });
    script.Then([this, text](HWND) {
      // Selecting from 0 to -1 marks the whole text, so typing replaces it. GetFocus finds the
      // field only because the step before clicked it.
      SendMessage(GetFocus(), EM_SETSEL, 0, -1);
      driver.TypeText(text);
    });
    // Tab takes the focus from the field, and the margin test relies on that to have a value cut.
    script.Then([this](HWND) { driver.PressKey(VK_TAB); });
  }

  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
};

TEST_F(AppSetupTest, TheAutosaveChoicesShowTheIntervalInForceAndOkStoresTheChosenOne) {
  struct Case {
    int minutes;
    std::vector<std::string> items;
    int selected;
    int stored;
  };
  const std::vector<std::string> standard{"Stäng av", "var 5:e minut", "var 10:e minut", "var 15:e minut"};
  std::vector<std::string> withTwenty = standard;
  withTwenty.push_back("var 20:e minut");
  // An interval outside the standard list gets an item of its own: 20 is added last, at index 4. 0
  // and -3 both select the first item, and OK then stores 0, so a negative interval does not
  // survive.
  const Case cases[] = {
      {20, withTwenty, 4, 20}, {0, standard, 0, 0}, {10, standard, 2, 10}, {-3, standard, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> items;
    // -2 differs from CB_ERR, which is -1, so a step that never ran can be told from a list
    // without a selection.
    int selected = -2;
    script.Then([&](HWND dialog) {
      const HWND combo = GetDlgItem(dialog, IDC_APPSETUP_AUTOSAVE);
      for (int i = 0; i < int(SendMessage(combo, CB_GETCOUNT, 0, 0)); ++i) {
        // CB_GETLBTEXT takes no buffer size, so this must be longer than the longest item; the
        // expected ones have at most 14 characters.
        char text[64] = {};
        SendMessage(combo, CB_GETLBTEXT, WPARAM(i), LPARAM(text));
        items.push_back(text);
      }
      selected = int(SendMessage(combo, CB_GETCURSEL, 0, 0));
      driver.ClickDialogItem(dialog, IDC_APPSETUP_OK);
    });
    CAppSetup dialog;
    dialog.SetAutosaveMinutes(c.minutes);
    ASSERT_EQ(dialog.DoModal(), IDOK) << c.minutes;
    EXPECT_EQ(items, c.items) << c.minutes;
    EXPECT_EQ(selected, c.selected) << c.minutes;
    EXPECT_EQ(dialog.GetAutosaveMinutes(), c.stored) << c.minutes;
  }
}

TEST_F(AppSetupTest, AMarginAboveEightyIsCutWhenLeftAndOthersStay) {
  std::string left, top, bottom;
  bool marginShows = false, okShows = false;
  CAppSetup dialog;
  // The order is left, top, right, bottom, as the values expected after OK show.
  dialog.values.margins[0] = 43;
  dialog.values.margins[1] = 40;
  dialog.values.margins[2] = 20;
  dialog.values.margins[3] = 12;
  TypeIntoField(IDC_APPSETUP_MARGIN_LEFT, "95");
  TypeIntoField(IDC_APPSETUP_MARGIN_TOP, "-5");
  TypeIntoField(IDC_APPSETUP_MARGIN_BOTTOM, "80");
  // Runs after the Tab out of the last field, so all three typed margins have been left by now.
  script.Then([&](HWND window) {
    left = Text(window, IDC_APPSETUP_MARGIN_LEFT);
    top = Text(window, IDC_APPSETUP_MARGIN_TOP);
    bottom = Text(window, IDC_APPSETUP_MARGIN_BOTTOM);
    {
      const CWindowPicture picture(window, "fjolmar_program_settings.png");
      marginShows = picture.AnyDark(GetDlgItem(window, IDC_APPSETUP_MARGIN_LEFT));
      okShows = picture.AnyDark(GetDlgItem(window, IDC_APPSETUP_OK));
    }
    driver.ClickDialogItem(window, IDC_APPSETUP_OK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(left, "80");
  EXPECT_EQ(top, "-5");
  EXPECT_EQ(bottom, "80");
  EXPECT_TRUE(marginShows);
  EXPECT_TRUE(okShows);
  // 95 was cut to 80, -5 stayed since there is no cut at the lower end, the untouched right margin
  // kept its 20, and 80 itself is still allowed.
  EXPECT_EQ((std::vector<int>(dialog.values.margins, dialog.values.margins + 4)), (std::vector<int>{80, -5, 20, 80}));
}

TEST_F(AppSetupTest, TheStartAndTheClosingDecideWhichFieldsMayChange) {
  struct Case {
    const char* what;
    bool standalone;
    bool electronicK2;
    bool emailEnabled;
    bool zeroEnabled;
  };
  const Case cases[] = {
      {"standalone start", true, false, true, true},
      {"client-handler start", false, false, false, true},
      {"electronic K2 filing", true, true, true, false},
  };
  for (const Case& c : cases) {
    SetStandaloneStart(c.standalone);
    // Nothing hands this object to the dialog, yet the K2 case expects its flags to count, so it
    // must be filled in before the dialog is created and outlive it.
    CBokfData closing;
    closing.k2 = CInt(c.electronicK2 ? 1 : 0);
    closing.electronicFiling = CInt(c.electronicK2 ? 1 : 0);
    // Each flag starts as the opposite of what is expected, so a step that never ran fails the
    // checks.
    bool email = !c.emailEnabled, link = !c.emailEnabled, digit = !c.zeroEnabled, dash = !c.zeroEnabled;
    bool annualReport = !c.zeroEnabled, statusBar = false, margins = false;
    script.Then([&](HWND dialog) {
      email = Enabled(dialog, IDC_APPSETUP_EMAIL);
      link = Enabled(dialog, IDC_APPSETUP_SIGNUP);
      digit = Enabled(dialog, IDC_APPSETUP_ZERO_DIGIT);
      dash = Enabled(dialog, IDC_APPSETUP_ZERO_DASH);
      annualReport = Enabled(dialog, IDC_APPSETUP_ANNUAL_REPORT);
      statusBar = Enabled(dialog, IDC_APPSETUP_STATUSBAR);
      margins = Enabled(dialog, IDC_APPSETUP_MARGIN_LEFT);
      // The box starts ticked, so one click must leave showStatusBar false.
      driver.ClickDialogItem(dialog, IDC_APPSETUP_STATUSBAR);
      driver.ClickDialogItem(dialog, IDC_APPSETUP_OK);
    });
    CAppSetup dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK) << c.what;
    EXPECT_EQ(email, c.emailEnabled) << c.what;
    EXPECT_EQ(link, c.emailEnabled) << c.what;
    EXPECT_EQ(digit, c.zeroEnabled) << c.what;
    EXPECT_EQ(dash, c.zeroEnabled) << c.what;
    EXPECT_EQ(annualReport, c.zeroEnabled) << c.what;
    EXPECT_TRUE(statusBar && margins) << c.what;
    EXPECT_FALSE(dialog.values.showStatusBar) << c.what << ": the other settings still work";
  }
}

TEST_F(AppSetupTest, TheCommandStoresWhatOkReadsAndTheAddressOfAStandaloneStartOnly) {
  SetTidvyEmail("eva@exempel.se");
  SetTidvyCompanyGuid("{1234}");
  struct Case {
    const char* what;
    bool standalone;
    const char* typed;
    const char* shown;
    const char* storedEmail;
    const char* guid;
  };
  // The rows build on each other and must keep their order. A change of letter case stores the new
  // spelling and keeps the GUID, while another address clears it. The last row shows the live
  // user's address and leaves the stored one alone.
  const Case cases[] = {
      {"letter case only", true, "EVA@exempel.se", "eva@exempel.se", "EVA@exempel.se", "{1234}"},
      {"another address", true, "per@exempel.se", "EVA@exempel.se", "per@exempel.se", ""},
      {"client-handler start", false, "", "byra@exempel.se", "per@exempel.se", ""},
  };
  for (const Case& c : cases) {
    SetStandaloneStart(c.standalone);
    state.live.userEmail = "byra@exempel.se";
    std::string shownEmail;
    // Queued ahead of the typing, so it reads what the dialog opened with.
    script.Then([&](HWND dialog) { shownEmail = Text(dialog, IDC_APPSETUP_EMAIL); });
    if (c.standalone) TypeIntoField(IDC_APPSETUP_EMAIL, c.typed);
    TypeIntoField(IDC_APPSETUP_MARGIN_RIGHT, "31");
    script.Then([&](HWND dialog) {
      // Setting the selection by message sends no CBN_SELCHANGE, so the interval must be read when
      // OK is clicked. Index 3 is 15 minutes because the starting interval, 5, adds no item.
      SendDlgItemMessage(dialog, IDC_APPSETUP_AUTOSAVE, CB_SETCURSEL, 3, 0);  // "var 15:e minut"
      driver.ClickDialogItem(dialog, IDC_APPSETUP_CHECK_LOCK);
    });
    script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDC_APPSETUP_OK); });
    int minutes = 5;
    EXPECT_TRUE(ShowOptionsDialog(nullptr, minutes)) << c.what;
    EXPECT_EQ(shownEmail, c.shown) << c.what;
    EXPECT_EQ(minutes, 15) << c.what;
    EXPECT_EQ(GetProgramPrintSettings().margins.right, 31) << c.what;
    EXPECT_EQ(GetProgramPrintSettings().checkBeforeLockExport, 0) << c.what;
    // The click in the script toggles the box, so it has to be ticked again before the next row.
    GetProgramPrintSettings().checkBeforeLockExport = 1;
    SetStandaloneStart(true);  // the registry's values are read in standalone starts
    EXPECT_EQ(std::string(GetTidvyEmail()), c.storedEmail) << c.what;
    EXPECT_EQ(std::string(GetTidvyCompanyGuid()), c.guid) << c.what;
  }
}

}  // namespace

namespace {

// The text of every check box of the dialog stands clear of the group boxes it is not in: none runs under a
// group's frame or into another column's group.
TEST_F(AppSetupTest, NoCheckBoxRunsUnderAGroupBoxItIsNotIn) {
  std::vector<std::string> overlapping;
  script.Then([&](HWND dialog) {
    std::vector<std::pair<std::string, RECT>> groups, checks;
    // Six boxes are looked for but five are expected below, as one of them is hidden in this
    // start.
    const std::set<int> checkIds = {IDC_APPSETUP_STATUSBAR,   IDC_APPSETUP_TOOLBAR,    IDC_APPSETUP_CHECK_PRINT,
                                    IDC_APPSETUP_CHECK_LOCK,  IDC_APPSETUP_ASK_CHANGE, IDC_APPSETUP_HIDE_NAVIGATION};
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char text[128] = {};
      GetWindowText(child, text, sizeof text);
      RECT rect{};
      GetWindowRect(child, &rect);
      // The low four bits of a button's style hold its type, which is how a group box is told from
      // other buttons.
      const DWORD type = DWORD(GetWindowLong(child, GWL_STYLE)) & 0x0F;
      if (checkIds.count(GetDlgCtrlID(child)) && IsWindowVisible(child)) checks.emplace_back(text, rect);
      else if (type == (BS_GROUPBOX & 0x0F)) groups.emplace_back(text, rect);
    }
    // Without the two counts the test would pass with nothing to compare.
    EXPECT_EQ(checks.size(), 5u) << "the visible check boxes";
    EXPECT_EQ(groups.size(), 4u) << "the group boxes";
    for (const auto& [check, box] : checks)
      for (const auto& [group, frame] : groups) {
        RECT common{};
        // All four edges must lie within the frame. A box from 10 to 120 across a frame from 0 to
        // 100 on the same rows intersects it without being inside, and is reported; rectangles
        // that merely touch do not intersect.
        const bool inside = box.left >= frame.left && box.right <= frame.right && box.top >= frame.top &&
                            box.bottom <= frame.bottom;
        if (IntersectRect(&common, &box, &frame) && !inside) overlapping.push_back(check + " / " + group);
      }
    driver.ClickDialogItem(dialog, IDCANCEL);
  });
  CAppSetup dialog;
  dialog.DoModal();
  EXPECT_EQ(overlapping, std::vector<std::string>{});
}

}  // namespace
