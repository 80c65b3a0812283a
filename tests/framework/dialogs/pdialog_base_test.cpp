// CPDialog with real dialogs from templates: command routing through the reflected command, Enter, validation,
// change flags, focus and show helpers, help and "URN:" links.

#include <algorithm>
#include <utility>

#include "framework/dialogs/pdialog.h"
#include "framework/dialogs/pdialogapp.h"
#include "framework/dialogs/urnlinks.h"
#include "platform/appfw/winapp.h"
#include "platform/ui/input.h"
#include "platform/ui/testdriver.h"
#include "tests/framework/dialogs/pdialog_kit.h"

namespace {

using pdialogtest::CProbeCtrl;
using pdialogtest::Log;
using pdialogtest::TakeLog;

constexpr int kWithOk = 7101, kWithoutOk = 7102;
constexpr int kPdialogBaseName = 1001, kTarget = 1002, kPdialogBaseCheck = 1003, kPdialogBaseApply = 1004, kMemo = 1005,
              kNote = 1006, kLast = 1007;
constexpr DWORD kPdialogBaseVisibleTab = WS_VISIBLE | WS_TABSTOP;

const DialogItemTemplate kPdialogBaseItems[] = {
    {WC_EDIT, "", kPdialogBaseName, 50, 5, 100, 12, kPdialogBaseVisibleTab | ES_AUTOHSCROLL},
    {WC_EDIT, "", kTarget, 50, 20, 100, 12, kPdialogBaseVisibleTab | ES_AUTOHSCROLL},
    {WC_BUTTON, "Aktiv", kPdialogBaseCheck, 7, 35, 80, 10, kPdialogBaseVisibleTab | BS_AUTOCHECKBOX},
    {WC_BUTTON, "&Verkst\xE4ll", kPdialogBaseApply, 7, 50, 50, 14, kPdialogBaseVisibleTab | BS_PUSHBUTTON},
    {WC_EDIT, "", kMemo, 7, 70, 100, 30, kPdialogBaseVisibleTab | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL},
    {WC_EDIT, "", kNote, 110, 70, 80, 30, kPdialogBaseVisibleTab | ES_MULTILINE | ES_AUTOVSCROLL},
    {WC_EDIT, "", kLast, 50, 105, 30, 12, kPdialogBaseVisibleTab},
    {WC_BUTTON, "OK", IDOK, 90, 120, 50, 14, kPdialogBaseVisibleTab | WS_GROUP | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 145, 120, 50, 14, kPdialogBaseVisibleTab | BS_PUSHBUTTON},
};
const std::span<const DialogItemTemplate> kItemsWithoutOk(kPdialogBaseItems, std::size(kPdialogBaseItems) - 2);

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE;
const DialogTemplate kWithOkTemplate{kWithOk, kDialogStyle,     0, 10, 10, 200, 140, "Uppgifter", "MS Sans Serif",
                                     8,       kPdialogBaseItems};
const DialogTemplate kWithoutOkTemplate{kWithoutOk, kDialogStyle, 0,   10, 10, 200, 140, "Uppgifter", "MS Sans Serif",
                                        8,          kItemsWithoutOk};
const CDialogTemplateRegistration kWithOkRegistration("Fjolmar2012", kWithOkTemplate);
const CDialogTemplateRegistration kWithoutOkRegistration("Fjolmar2012", kWithoutOkTemplate);

class CTestDialog : public CPDialog {
 public:
  explicit CTestDialog(UINT id) : CPDialog(id) {}
  CProbeCtrl name, target, check, apply, note;
  DWORD helpId = 0;
  UrnLinkRecord seenLink;
  int linkCommands = 0;

  BOOL OnInitDialog() override {
    CPDialog::OnInitDialog();
    for (auto [probe, id] : {std::pair{&name, kPdialogBaseName},
                             {&target, kTarget},
                             {&check, kPdialogBaseCheck},
                             {&apply, kPdialogBaseApply},
                             {&note, kNote}})
      probe->SubclassDlgItem(id, this);
    return TRUE;
  }
  DWORD GetHelpContextId() override { return helpId; }
  void OnHtmlLinkCommand(UrnLinkRecord* record) override {
    seenLink = *record;
    ++linkCommands;
  }
  void OnOK() override {
    Log().push_back("OnOK");
    CPDialog::OnOK();
  }

 protected:
  void OnApply() { Log().push_back("apply"); }
  void OnNameKillFocus() { Log().push_back("name kill focus"); }
  void OnNameSetFocus() { Log().push_back("name set focus"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDialog, CPDialog)
  ON_BN_CLICKED(kPdialogBaseApply, OnApply)
  ON_EN_KILLFOCUS(kPdialogBaseName, OnNameKillFocus)
  ON_EN_SETFOCUS(kPdialogBaseName, OnNameSetFocus)
END_MESSAGE_MAP()

class PDialogTest : public pdialogtest::DialogFixture {
 protected:
  void Open(CTestDialog& dialog) {
    ASSERT_TRUE(dialog.Create(UINT(dialog.GetTemplateId())));
    ::SetActiveWindow(dialog.m_hWnd);
  }
  static int FocusId() { return ::GetDlgCtrlID(::GetFocus()); }
  CUiDriver driver;
};

TEST_F(PDialogTest, EnterWithOkButtonEndsTheModalDialogThroughTheDefaultButton) {
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  script.Then([&](HWND) {
    driver.TypeText("Anna");
    driver.PressKey(VK_RETURN);
  });
  CTestDialog dialog(kWithOk);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"name set focus", "name kill focus", "name set focus", "OnOK",
                                                "name kill focus"}))
      << "the edit loses and regains the focus before the default button's command";
}

TEST_F(PDialogTest, EnterWithoutOkButtonMovesOnByTheFocusedControl) {
  struct Case {
    const char* what;
    int focus;
    LRESULT enterTarget;
    bool targetEnabled;
    int expectedFocus;
  };
  const Case cases[] = {
      {"edit without target goes to the next tab stop", kPdialogBaseName, 0, true, kTarget},
      {"edit with a target goes there", kPdialogBaseName, kLast, true, kLast},
      {"edit whose target is disabled stays", kPdialogBaseName, kLast, false, kPdialogBaseName},
      {"check box moves on and is not toggled", kPdialogBaseCheck, 0, true, kPdialogBaseApply},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTestDialog dialog(kWithoutOk);
    Open(dialog);
    dialog.name.enterTarget = c.enterTarget;
    ::EnableWindow(::GetDlgItem(dialog.m_hWnd, kLast), c.targetEnabled);
    dialog.GotoControl(c.focus);
    driver.PressKey(VK_RETURN);
    EXPECT_EQ(FocusId(), c.expectedFocus);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kPdialogBaseCheck), 0u);
    dialog.DestroyWindow();
  }
}

TEST_F(PDialogTest, EnterOnAPushButtonClicksIt) {
  CTestDialog dialog(kWithoutOk);
  Open(dialog);
  dialog.GotoControl(kPdialogBaseApply);
  TakeLog();
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"apply"});
  EXPECT_NE(dialog.m_hWnd, nullptr);
}

TEST_F(PDialogTest, MultiLineEditsTakeEnterOrCtrlEnterAsALineBreak) {
  CTestDialog dialog(kWithOk);
  Open(dialog);
  dialog.GotoControl(kMemo);  // wants Enter
  TakeLog();
  driver.TypeText("a");
  driver.PressKey(VK_RETURN);
  driver.TypeText("b");
  CString memo;
  dialog.GetDlgItemText(kMemo, memo);
  EXPECT_EQ(memo, "a\r\nb");
  dialog.GotoControl(kNote);  // does not want Enter: Ctrl+Enter breaks the line, Enter is the default button's
  driver.TypeText("c");
  driver.PressKeyWith(VK_CONTROL, VK_RETURN);
  driver.TypeText("d");
  CString note;
  dialog.GetDlgItemText(kNote, note);
  EXPECT_EQ(note, "c\r\nd");
  EXPECT_EQ(TakeLog(), std::vector<std::string>{}) << "no OK so far";
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"OnOK"});
}

TEST_F(PDialogTest, TheReflectedCommandDecidesWhetherTheCommandIsRouted) {
  struct Case {
    const char* what;
    LRESULT answer;
    bool consume;
    bool routed;
    BOOL handled;
  };
  const Case cases[] = {
      {"answer 0 routes the command", 0, false, true, TRUE},
      {"answer -1 stops the routing", -1, false, false, FALSE},
      {"a consumed command is handled without routing", 0, true, false, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTestDialog dialog(kWithOk);
    Open(dialog);
    dialog.apply.commandAnswer = c.answer;
    dialog.apply.consumeCommand = c.consume;
    TakeLog();
    const HWND button = ::GetDlgItem(dialog.m_hWnd, kPdialogBaseApply);
    EXPECT_EQ(dialog.OnCommand(MAKEWPARAM(kPdialogBaseApply, BN_CLICKED), LPARAM(button)), c.handled);
    EXPECT_EQ(dialog.apply.reflectedCommands, 1);
    const std::vector<std::string> log = TakeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "apply"), c.routed ? 1 : 0);
    dialog.DestroyWindow();
  }
}

TEST_F(PDialogTest, AccessKeyOfAButtonLetsTheEditCommitAndKeepsItsFocus) {
  CTestDialog dialog(kWithOk);
  Open(dialog);
  dialog.GotoControl(kPdialogBaseName);
  TakeLog();
  driver.PressKeyWith(VK_MENU, 'V');
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"name kill focus", "name set focus", "apply"}));
  EXPECT_EQ(FocusId(), kPdialogBaseName);
}

TEST_F(PDialogTest, OnlyAnswerThreeMakesAControlInvalid) {
  CTestDialog dialog(kWithOk);
  Open(dialog);
  for (const LRESULT answer : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(answer);
    dialog.target.validateAnswer = answer;
    EXPECT_EQ(dialog.ValidateControl(kTarget), answer != 3);
    EXPECT_EQ(dialog.ValidateAllControls(), answer != 3);
  }
  EXPECT_TRUE(dialog.ValidateControl(-1));
  EXPECT_TRUE(dialog.ValidateControl(4242)) << "a missing control is valid";
}

TEST_F(PDialogTest, ChangeFlagsFollowTheControlsUnlessLocked) {
  CTestDialog dialog(kWithOk);
  Open(dialog);
  const HWND name = ::GetDlgItem(dialog.m_hWnd, kPdialogBaseName);
  EXPECT_EQ(dialog.GetChangeFlags(), 0);
  dialog.SetChangeFlagsLock(1);
  NotifyParentCtrl(name, PWM_CHANGED);
  EXPECT_EQ(dialog.GetChangeFlags(), 0) << "locked while values are loaded";
  EXPECT_TRUE(dialog.IsChangedSinceCommit());
  NotifyParentCtrl(name, PWM_COMMITTED);
  EXPECT_FALSE(dialog.IsChangedSinceCommit());
  dialog.SetChangeFlagsLock(0);
  dialog.SendMessage(PWM_CHANGED, 0, 0);  // no control id: modified, but nothing waits for a commit
  EXPECT_EQ(dialog.GetChangeFlags(), kChangeFlagModified);
  EXPECT_FALSE(dialog.IsChangedSinceCommit());
  dialog.SetChangeFlags(0x10);
  dialog.SetModified();
  EXPECT_EQ(dialog.GetChangeFlags(), 0x10 | kChangeFlagModified) << "other bits belong to derived dialogs";
}

TEST_F(PDialogTest, PrivateMessagesGetTheirDefaultAnswers) {
  CTestDialog dialog(kWithOk);
  Open(dialog);
  const HWND name = ::GetDlgItem(dialog.m_hWnd, kPdialogBaseName);
  const int beeps = GetMessageBeepCount();
  EXPECT_EQ(NotifyParentCtrl(name, PWM_QUERY_CHANGE), 1);
  EXPECT_EQ(NotifyParentCtrl(name, PWM_CHANGE_REFUSED), 1);
  EXPECT_EQ(GetMessageBeepCount(), beeps + 1);
  EXPECT_EQ(SendToParentCtrl(name, PWM_REQUEST, 'x'), 0);
  EXPECT_EQ(dialog.SendMessage(PWM_QUERY_CORNER_MARKS, kPdialogBaseName, 0), 0);
  SendToParentCtrl(name, PWM_SETFOCUS, EN_SETFOCUS);
  EXPECT_EQ(dialog.GetFocusedCtrlId(), kPdialogBaseName);
}

TEST_F(PDialogTest, FocusAndShowHelpersRespectVisibilityAndEnabling) {
  CTestDialog dialog(kWithOk);
  Open(dialog);
  const HWND last = ::GetDlgItem(dialog.m_hWnd, kLast);
  ::ShowWindow(last, SW_HIDE);
  EXPECT_EQ(dialog.GotoControl(kLast), 0);
  EXPECT_NE(FocusId(), kLast);
  dialog.SetFocusToControl(kLast, false);
  EXPECT_EQ(FocusId(), kLast) << "hidden but enabled, visibility not required";
  dialog.ShowControl(kLast, false);
  EXPECT_NE(FocusId(), kLast) << "hiding the focused control moves the focus on";
  EXPECT_FALSE(::IsWindowEnabled(last));
  const int ids[] = {kLast, kTarget, -1};
  dialog.ShowControls(ids, true);
  EXPECT_TRUE(::IsWindowVisible(last) && ::IsWindowEnabled(last));
  dialog.GotoControl(kPdialogBaseCheck);
  dialog.FocusFirstTabStop();
  EXPECT_EQ(FocusId(), kPdialogBaseName);
  CRect rect;
  dialog.GetControlRect(4242, &rect);
  EXPECT_TRUE(rect.IsRectNull());
  dialog.GetControlRect(kPdialogBaseName, &rect);
  CRect window;
  ::GetWindowRect(::GetDlgItem(dialog.m_hWnd, kPdialogBaseName), &window);
  EXPECT_EQ(rect.Size(), window.Size());
  POINT origin{0, 0};
  ::ClientToScreen(dialog.m_hWnd, &origin);
  EXPECT_EQ(rect.left + origin.x, window.left);
}

std::vector<std::pair<UINT, DWORD>> helpCalls;
void RecordHelp(UINT command, DWORD data) { helpCalls.emplace_back(command, data); }

TEST_F(PDialogTest, HelpGoesToTheApplicationByContextIdOrTemplate) {
  const AppHelpFunction previous = SetAppHelpFunction(&RecordHelp);
  CTestDialog dialog(kWithOk);
  Open(dialog);
  helpCalls.clear();
  dialog.SendMessage(WM_COMMANDHELP, 0, 0);
  EXPECT_EQ(helpCalls, (std::vector<std::pair<UINT, DWORD>>{{kHelpContext, kHelpIdResourceBase + kWithOk}}));
  helpCalls.clear();
  dialog.helpId = 4321;
  EXPECT_EQ(dialog.SendMessage(WM_COMMANDHELP, 0, 0), TRUE);
  EXPECT_EQ(helpCalls, (std::vector<std::pair<UINT, DWORD>>{{kHelpForceFile, 0}, {kHelpContext, 4321}}));
  SetAppHelpFunction(previous);
}

class CMainWindow : public CWnd {
 public:
  std::vector<WPARAM> commands;
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    commands.push_back(wParam);
    return TRUE;
  }
};

TEST_F(PDialogTest, UrnLinksRunTheirTableEntry) {
  const UrnLinkEntry table[] = {
      {"Inert", -1, -1, 0, 0}, {"Visa", -1, 7, 1, 2}, {"Visa", 900, -1, 0, 0}, {"Ny", 901, -1, 0, 0}, {}};
  CWinApp app("Prov");
  CMainWindow mainWindow;
  mainWindow.CreateEx(0, WC_DIALOG, "Huvud", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
  app.m_pMainWnd = &mainWindow;
  CTestDialog dialog(kWithOk);
  Open(dialog);
  BOOL cancel = FALSE;
  dialog.OnHtmlBeforeNavigate("urn:visa$12", &cancel);
  EXPECT_TRUE(cancel) << "without a table a link is cancelled all the same";
  PumpWaitingMessages();
  EXPECT_EQ(dialog.linkCommands, 0);
  dialog.SetUrnLinkTable(table);
  cancel = FALSE;
  dialog.OnHtmlBeforeNavigate("http://exempel.se", &cancel);
  EXPECT_FALSE(cancel);
  dialog.OnHtmlBeforeNavigate("URN:vISA$12", &cancel);
  EXPECT_TRUE(cancel);
  PumpWaitingMessages();
  ASSERT_EQ(dialog.linkCommands, 1);
  EXPECT_EQ(dialog.seenLink.linkCode, 7);
  EXPECT_EQ(dialog.seenLink.value1, 1);
  EXPECT_EQ(dialog.seenLink.value2, 2);
  EXPECT_TRUE(dialog.seenLink.hasArgument);
  EXPECT_EQ(dialog.seenLink.argument, 12);
  EXPECT_TRUE(dialog.HandleUrnLink("Visa"));
  EXPECT_TRUE(dialog.HandleUrnLink("ny$3"));
  PumpWaitingMessages();
  EXPECT_FALSE(dialog.seenLink.hasArgument) << "the name alone carries no argument";
  EXPECT_EQ(mainWindow.commands, std::vector<WPARAM>{901}) << "the first matching entry handled Visa";
  EXPECT_FALSE(dialog.HandleUrnLink("Inert")) << "neither a link code nor a command";
  EXPECT_FALSE(dialog.HandleUrnLink("Annat"));
  app.m_pMainWnd = nullptr;
  mainWindow.DestroyWindow();
}

TEST(PDialogPosition, SavedRectanglesAreMovedIntoTheWorkArea) {
  struct Case {
    RECT saved;
    RECT expected;
  };
  const RECT work{0, 0, 1024, 768};
  const Case cases[] = {
      {{-50, 10, 450, 310}, {0, 10, 500, 310}},
      {{900, 700, 1200, 900}, {724, 568, 1024, 768}},
      {{100, 100, 300, 200}, {100, 100, 300, 200}},
      {{-10, -10, 2000, 1000}, {0, 0, 1024, 768}},
  };
  for (const Case& c : cases) EXPECT_EQ(CRect(FitRectIntoWorkArea(c.saved, work)), CRect(c.expected));
}

TEST(PDialogModes, TopLevelDependsOnTheHostingFlags) {
  struct Case {
    int32_t flags;
    bool topLevel;
  };
  const Case cases[] = {{0, true}, {kModePageInView, false}, {kModeHostedInContainer, true},
                        {kModeHostsSubPages, true}, {kModeHostsSubPages | kModePageInView, false},
                        {kModeSubPageInTab, false}};
  for (const Case& c : cases) {
    CPDialog dialog;
    dialog.SetModeFlags(c.flags);
    EXPECT_EQ(dialog.IsTopLevelDialog(), c.topLevel) << c.flags;
  }
}

}  // namespace
