// The web-service dialogs: the login dialog enables OK only with a password and hands back the password and the
// remember choice; the company choice lists organisation number and name, filters by what is typed, keeps the
// line's index, and asks before it takes the choice. Snapshots of both.

#include <gtest/gtest.h>

#include "framework/controls/appsupport.h"
#include "framework/dialogs/pmessageboxlabels.h"
#include "framework/gridwindows/combodialog.h"
#include "framework/shell/selectcompanydlg.h"
#include "framework/shell/zelkokaxologindlg.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/screen.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"
#include "tests/support/windowpicture.h"

namespace {

// The program's support object: the remember option is not offered, passwords are remembered by default.
class CSupport : public CAppSupport {
 public:
  UINT GetProfileNameId() override { return 0; }
  UINT GetProductNameId() override { return 0; }
  UINT GetAppTitleId() override { return 0; }
};

// A test queues its steps on script first and then calls DoModal, which blocks; the steps run
// inside that modal loop and receive the window that is modal at that moment. Results are stored
// in locals and checked after DoModal returns.
class WebDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetScreenSize(1024, 768); }
  void TearDown() override {
    // A dialog that closes too early leaves steps unrun, and this turns that into a failure.
    EXPECT_FALSE(script.StepsLeft());
    // The windows go before the queue is pumped, so messages left by their destruction are handled
    // here and do not reach the next test.
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
  }
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
  static std::string Text(HWND window) {
    char text[256] = {};
    GetWindowText(window, text, sizeof text);
    return text;
  }
  // With no combo dialog open, list is null, the count is 0 and the result is empty. LB_GETTEXT is
  // given no buffer size, so a row must fit in 255 characters and its terminator.
  static std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    CPBaseComboDialog* open = GetOpenComboDialog();
    const HWND list = open ? GetDlgItem(open->m_hWnd, kComboListId) : nullptr;
    const int count = list ? int(SendMessage(list, LB_GETCOUNT, 0, 0)) : 0;
    for (int index = 0; index < count; ++index) {
      char buffer[256] = {};
      SendMessage(list, LB_GETTEXT, WPARAM(index), LPARAM(buffer));
      rows.push_back(buffer);
    }
    return rows;
  }

  CSupport support;
  CRegisterDialogCombo registration;
  // A problem in the script is recorded as a non-fatal failure, so the modal loop can still run on
  // and end.
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
};

// OK is sampled four times: empty field, after "h", after the backspace, and after "hemligt",
// which gives false, true, false, true. Typing and reading lie in separate steps so that the
// dialog can handle the input in between.
TEST_F(WebDialogsTest, LoginEnablesOkOnlyWithAPassword) {
  std::vector<bool> okStates;
  std::string caption, user;
  // Both flags start at the opposite of the expected value; a step that never runs therefore fails
  // the test.
  bool rememberVisible = true, userShows = false;
  script.Then([&](HWND dialog) {
    caption = Text(dialog);
    user = Text(GetDlgItem(dialog, IDC_LOGIN_USER));
    rememberVisible = IsWindowVisible(GetDlgItem(dialog, IDC_LOGIN_REMEMBER)) != FALSE;
    okStates.push_back(Enabled(dialog, IDC_LOGIN_OK));
    driver.ClickDialogItem(dialog, IDC_LOGIN_PASSWORD);
  });
  script.Then([&](HWND) { driver.TypeText("h"); });
  script.Then([&](HWND dialog) {
    okStates.push_back(Enabled(dialog, IDC_LOGIN_OK));
    driver.PressKey(VK_BACK);
  });
  script.Then([&](HWND dialog) {
    okStates.push_back(Enabled(dialog, IDC_LOGIN_OK));
    driver.TypeText("hemligt");
  });
  script.Then([&](HWND dialog) {
    okStates.push_back(Enabled(dialog, IDC_LOGIN_OK));
    // The picture is taken while the dialog is still open; a dark pixel inside the user field
    // shows that the name is really drawn, not just stored.
    const CWindowPicture picture(dialog, "fjolmar_web_login.png");
    userShows = picture.AnyDark(GetDlgItem(dialog, IDC_LOGIN_USER));
  });
  script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDC_LOGIN_OK); });
  CZelkoKaxoLoginDlg dialog("https://www.kaxo.example/", nullptr);
  dialog.SetUser("eva@byra.example");
  EXPECT_EQ(dialog.DoModal(), 1000);
  EXPECT_EQ(caption, "Inloggning till kaxo.example");
  EXPECT_EQ(user, "eva@byra.example");
  EXPECT_EQ(okStates, (std::vector<bool>{false, true, false, true}));
  EXPECT_FALSE(rememberVisible) << "the remember option lies in a collapsed area";
  EXPECT_TRUE(userShows);
  EXPECT_EQ(std::string(dialog.GetPassword()), "hemligt");
  EXPECT_TRUE(dialog.GetRemember()) << "passwords are remembered by default";
}

TEST_F(WebDialogsTest, LoginCancelledGivesNoPassword) {
  script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDCANCEL); });
  CZelkoKaxoLoginDlg dialog("https://www.kaxo.example/", nullptr);
  EXPECT_NE(dialog.DoModal(), 1000);
  EXPECT_TRUE(dialog.GetPassword().IsEmpty());
}

// Two lines share the name "Beta AB", so the name cannot tell them apart. Typing "5599" leaves the
// third line, and the selection must be its index in the unfiltered input, 2, not its row 0 in the
// filtered list.
TEST_F(WebDialogsTest, TheCompanyChoiceFiltersKeepsTheIndexAndIsConfirmed) {
  const std::vector<CString> lines = {"Alfa AB\t556677-8899", "Beta AB\t556000-1111", "Beta AB\t559999-2222"};
  NQCommSelectCompanyDlg dialog(lines, nullptr);
  dialog.m_strUser = "eva@byra.example";
  std::string prompt, shown, chosen;
  bool okAtStart = true, okAfterChoice = false, stillOpenAfterNej = false, chosenShows = false;
  std::vector<std::string> filtered;
  script.Then([&](HWND window) {
    prompt = Text(GetDlgItem(window, IDC_SELECT_PROMPT));
    shown = Text(dialog.GetChooser().GetEdit()->m_hWnd);
    okAtStart = Enabled(window, IDC_SELECT_OK);
    driver.ClickWindow(dialog.GetChooser().GetEdit()->m_hWnd);
  });
  script.Then([&](HWND) {
    // Everything in the focused field is selected first, so the typed digits replace its text
    // instead of being added to it.
    SendMessage(GetFocus(), EM_SETSEL, 0, -1);
    driver.TypeText("5599");
  });
  script.Then([&](HWND) {
    // The rows are read before Return, which takes the remaining row and ends the list.
    filtered = Rows();
    driver.PressKey(VK_RETURN);
  });
  script.Then([&](HWND window) {
    okAfterChoice = Enabled(window, IDC_SELECT_OK);
    chosen = Text(dialog.GetChooser().GetEdit()->m_hWnd);
    {
      // The inner block ends the picture's life before the click on OK.
      const CWindowPicture picture(window, "fjolmar_web_company.png");
      chosenShows = picture.AnyDark(dialog.GetChooser().GetEdit()->m_hWnd);
    }
    driver.ClickDialogItem(window, IDC_SELECT_OK);
  });
  script.Then([&](HWND) { driver.PressKey(VK_ESCAPE); });  // the question: Escape answers Nej
  script.Then([&](HWND window) {
    // Getting the dialog's own window again proves that Escape closed just the question; OK must
    // then be clicked a second time to bring the question back.
    stillOpenAfterNej = window == dialog.m_hWnd;
    driver.ClickDialogItem(window, IDC_SELECT_OK);
  });
  script.Then([&](HWND box) { driver.ClickDialogItem(box, MessageBoxButtonId(1)); });  // Ja
  EXPECT_EQ(dialog.DoModal(), 1000);
  EXPECT_EQ(prompt, "Välj vilket företag som eva@byra.example ska knytas till för uppgifterna på Min sida:");
  EXPECT_EQ(shown, "<Företag ej valt>");
  EXPECT_FALSE(okAtStart);
  // Input lines are name, tab, number; the list turns them round to number, tab, name, and the
  // edit field joins the two with " - ".
  EXPECT_EQ(filtered, std::vector<std::string>{"559999-2222\tBeta AB"});
  EXPECT_TRUE(okAfterChoice);
  EXPECT_EQ(chosen, "559999-2222 - Beta AB");
  EXPECT_TRUE(chosenShows);
  EXPECT_TRUE(stillOpenAfterNej);
  EXPECT_EQ(dialog.GetSelection(), 2) << "the line's index, not its name";
}

}  // namespace
