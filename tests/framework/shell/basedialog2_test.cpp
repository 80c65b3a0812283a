// The dialog base for hosted pages and the modal container: the caption from control 1411, help context ids, a page
// dialog run modally in the container and ended in each of its three ways, and the container's own answers.

#include "framework/shell/basedialog2.h"

#include <gtest/gtest.h>

#include "framework/controls/ctrlmessages.h"
#include "framework/dialogs/pdialogapp.h"
#include "framework/shell/modalcontainerdlg.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"

namespace {

// The three template ids tell the fixtures apart, and 300 also enters the expected help ids:
// 0x20000 + 300 is 131372, while 300 * 65536 + 1005 is 19661805. Changing an id here therefore
// changes the numbers that the help tests compute.
constexpr int kWithTitle = 7301, kWithoutTitle = 7302, kHelpTemplate = 300;
constexpr int kAccount = 1005, kDone = 1006;
constexpr DWORD kStop = WS_VISIBLE | WS_TABSTOP;

const DialogItemTemplate kItems[] = {
    {WC_STATIC, "Kontouppgifter", IDC_TITLETEXT, 5, 5, 100, 8, WS_VISIBLE},
    {WC_EDIT, "", kAccount, 5, 20, 100, 12, kStop | WS_BORDER},
    {WC_BUTTON, "Klar", kDone, 5, 40, 50, 14, kStop | BS_PUSHBUTTON},
};
// The span views elements 1 and 2 of kItems, the edit and the button, and copies nothing. A new
// item placed before them in kItems would shift what both titleless templates contain.
const std::span<const DialogItemTemplate> kItemsWithoutTitle(kItems + 1, 2);
// Both page templates are WS_CHILD, so they need a parent window: the popup dialog in the caption
// test, the container in the modal ones.
const DialogTemplate kWithTitleTemplate{kWithTitle, WS_CHILD | WS_VISIBLE, 0, 0, 0, 150, 80, "", "MS Sans Serif", 8,
                                        kItems};
const DialogTemplate kWithoutTitleTemplate{kWithoutTitle, WS_CHILD | WS_VISIBLE, 0, 0, 0, 150, 80, "", "MS Sans Serif",
                                           8, kItemsWithoutTitle};
// Being WS_POPUP, this template can be created without a parent, which lets it serve as the owner
// of the two child pages and as a dialog of its own in the help tests.
const DialogTemplate kHelpTemplateDef{kHelpTemplate, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 0, 150, 80, "Hj\xE4lp",
                                      "MS Sans Serif", 8, kItemsWithoutTitle};
const CDialogTemplateRegistration kRegistrations[] = {{"Fjolmar2012", kWithTitleTemplate},
                                                     {"Fjolmar2012", kWithoutTitleTemplate},
                                                     {"Fjolmar2012", kHelpTemplateDef}};

// A page dialog that can also run modally: it builds a container round itself.
class CAccountPage : public CBaseDialog2 {
 public:
  explicit CAccountPage(UINT id) : CBaseDialog2(id, nullptr) {}
  // The container lives on the stack for just one run, while the page object belongs to the caller
  // and outlives it. The container's result is passed on unchanged, so the caller sees whatever
  // ended the run.
  INT_PTR RunModal() {
    CModalContainerDlg container(this, nullptr);
    return container.DoModal();
  }
  BOOL HasControlHelp() override { return controlHelp; }
  BOOL controlHelp = FALSE;
  int enterActions = 0;
  // Counts the call and then lets the base class act, so the override observes Enter without
  // changing what it does.
  void OnEnterKey() override {
    ++enterActions;
    CBaseDialog2::OnEnterKey();
  }

 protected:
  // The button kDone ends the page through this handler, and the IDOK given here is what RunModal
  // returns in the first case of the modal test.
  void OnDone() { CloseDialog(IDOK); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAccountPage, CBaseDialog2)
  ON_BN_CLICKED(kDone, OnDone)
END_MESSAGE_MAP()

class BaseDialog2Test : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // Destroys the windows that a test left open, then empties the message queue so that nothing
  // posted during destruction reaches the next test. It runs before and after each test, so a
  // failed one does not disturb its neighbour.
  static void Reset() {
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
  }
  // The buffer starts empty, so a window without text gives "". A caption of more than 255
  // characters would be cut.
  static CString TextOf(HWND window) {
    char text[256] = "";
    ::GetWindowText(window, text, sizeof text);
    return text;
  }
  CUiDriver driver;
};

TEST_F(BaseDialog2Test, ThePageCaptionComesFromControl1411WhichIsThenHidden) {
  CAccountPage owner(kHelpTemplate), withTitle(kWithTitle), withoutTitle(kWithoutTitle);
  ASSERT_TRUE(owner.CreateModeless());
  ASSERT_TRUE(withTitle.CreateModeless(&owner));
  ASSERT_TRUE(withoutTitle.CreateModeless(&owner));
  EXPECT_EQ(withTitle.GetCaption(), "Kontouppgifter");
  // The control is hidden, not destroyed: GetDlgItem must still find it for this line to work.
  EXPECT_FALSE(withTitle.GetDlgItem(IDC_TITLETEXT)->IsWindowVisible());
  EXPECT_EQ(withoutTitle.GetCaption(), "");
  EXPECT_FALSE(withTitle.IsModified());
  // The notice is sent by hand with the edit's id, as if the control had reported a change; the
  // check before it shows that creation alone does not count as one.
  withTitle.SendMessage(PWM_CHANGED, kAccount, 0);
  EXPECT_TRUE(withTitle.IsModified());
}

TEST_F(BaseDialog2Test, HelpContextIdsFollowTheTemplateAndWithControlHelpTheFocusedControl) {
  struct Case {
    BOOL controlHelp;
    bool focusOnAccount;
    DWORD expected;
  };
  const Case cases[] = {
      {FALSE, true, 0x20000 + kHelpTemplate},
      {TRUE, true, DWORD(kHelpTemplate) * 65536 + kAccount},
      {TRUE, false, 0x20000 + kHelpTemplate},
  };
  // Each case builds a new dialog, and controlHelp is set before the window exists. The third case
  // has control help but no focused control, so the id falls back to the template's form, 0x20000
  // + 300.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    CAccountPage dialog(kHelpTemplate);
    dialog.controlHelp = c.controlHelp;
    ASSERT_TRUE(dialog.CreateModeless());
    ::SetFocus(c.focusOnAccount ? ::GetDlgItem(dialog.m_hWnd, kAccount) : nullptr);
    EXPECT_EQ(dialog.GetHelpContextId(), c.expected);
    dialog.DestroyWindow();
  }
}

// The recording function below captures nothing, so it needs a place outside the test body to
// write to. The vector is static and keeps its contents between uses, which is why the test clears
// it first.
std::vector<std::pair<UINT, DWORD>>& HelpCalls() {
  static std::vector<std::pair<UINT, DWORD>> calls;
  return calls;
}

TEST_F(BaseDialog2Test, TheHelpIndexCommandOpensTheFileAtTheDialogsTopic) {
  const AppHelpFunction previous = SetAppHelpFunction([](UINT command, DWORD data) { HelpCalls().emplace_back(command, data); });
  HelpCalls().clear();
  CAccountPage dialog(kHelpTemplate);
  ASSERT_TRUE(dialog.CreateModeless());
  dialog.SendMessage(WM_COMMAND, ID_HELP_INDEX, 0);
  // Both the calls and their order are fixed: first command 9 with no data, then command 1 with
  // the dialog's help context id, here 0x2012C.
  EXPECT_EQ(HelpCalls(), (std::vector<std::pair<UINT, DWORD>>{{9, 0}, {1, 0x20000 + kHelpTemplate}}));
  SetAppHelpFunction(previous);
}

TEST_F(BaseDialog2Test, APageRunsModallyInTheContainerAndEndsInEachOfItsThreeWays) {
  struct Case {
    const char* what;
    std::function<void(CAccountPage&)> end;
    INT_PTR result;
  };
  CUiDriver& keys = driver;
  // Escape needs the focus inside the page first, hence GotoControl. The last case uses 77 because
  // it differs from IDOK and IDCANCEL, so it can only have come through from EndDialog; its cast
  // relies on the page's parent being the container.
  const Case cases[] = {
      {"the page closes itself with its result", [&](CAccountPage& page) { keys.ClickDialogItem(page.m_hWnd, kDone); },
       IDOK},
      {"Escape cancels the page, which ends the container",
       [&](CAccountPage& page) {
         page.GotoControl(kAccount);
         keys.PressKey(VK_ESCAPE);
       },
       IDCANCEL},
      {"the container is ended directly",
       [](CAccountPage& page) { static_cast<CDialog*>(page.GetParent())->EndDialog(77); }, 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CAccountPage page(kWithTitle);
    CString caption;
    // DoModal does not return until the dialog ends, so the checks and the ending action have to
    // be queued as a script step before RunModal is called.
    CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
    script.Then([&](HWND active) {
      // The caption is read inside the step because the container's window is gone once RunModal
      // returns.
      caption = TextOf(active);
      EXPECT_EQ(::GetParent(page.m_hWnd), active) << "the page lives in the container";
      RECT client{}, pageRect{};
      ::GetClientRect(active, &client);
      ::GetWindowRect(page.m_hWnd, &pageRect);
      // A client rectangle starts at 0,0, so right and bottom are its size, whereas the page's
      // rectangle is in screen coordinates and must be subtracted.
      EXPECT_EQ(client.right, pageRect.right - pageRect.left) << "the container fits the page";
      EXPECT_EQ(client.bottom, pageRect.bottom - pageRect.top);
      c.end(page);
    });
    EXPECT_EQ(page.RunModal(), c.result);
    EXPECT_EQ(caption, "Kontouppgifter");
    EXPECT_EQ(page.m_hWnd, nullptr) << "the page's window went with the container; the object stays";
    // Shows that the step really ran; otherwise the expectations inside it could be skipped
    // unnoticed.
    EXPECT_FALSE(script.StepsLeft());
  }
}

TEST_F(BaseDialog2Test, TheContainerHasAnEmptyCaptionWithoutControl1411AndGivesEnterToThePage) {
  CAccountPage page(kWithoutTitle);
  // Starts as "#" so that the empty caption expected at the end must have been read from the
  // container and is not just the initial value.
  CString caption = "#";
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  script.Then([&](HWND active) {
    caption = TextOf(active);
    static_cast<CModalContainerDlg*>(CWnd::FromHandle(active))->OnEnterKey();
    EXPECT_EQ(page.enterActions, 1) << "the page's Enter action, not the container's";
    // The Enter action leaves the container open, so the step closes it itself; WM_CLOSE makes
    // RunModal return IDCANCEL.
    CWnd::FromHandle(active)->SendMessage(WM_CLOSE);
  });
  EXPECT_EQ(page.RunModal(), IDCANCEL);
  EXPECT_EQ(caption, "");
}

}  // namespace
