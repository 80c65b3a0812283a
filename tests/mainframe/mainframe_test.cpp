// The main window in the started program: its tool bar, status panes, navigation pane and menus, the keys, the
// "Arkiv" menu by start mode, the page menus, the title, the periodic save, the commands through the frame's
// routing, and the About box, the settings and the backup opened from their commands (snapshot with a closing).

#include "mainframe/mainframe.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <memory>
#include <string>

#include "app/fjolmarapp.h"
#include "closingdocument/bokfdata.h"
#include "dialogs/aboutdlg.h"
#include "framework/shell/dialogview.h"
#include "framework/shell/navigatebar.h"
#include "framework/shell/navigatedlg.h"
#include "mainframe/autosave.h"
#include "mainframe/mainframeresources.h"
#include "pages/fjolmarnavigate.h"
#include "pages/pageviews.h"
#include "platform/appfw/cmdtarget.h"
#include "platform/base/resources.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/message.h"
#include "platform/ui/screen.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/windowimpl.h"
#include "settings/startstate.h"
#include "tests/support/appfixture.h"
#include "tests/support/windowpicture.h"

namespace {

class CFrameParts : public CProgramParts {
 public:
  CAppMainFrame* CreateMainFrame() override { return new CMainFrame; }
};

// A command's state as a menu item would get it.
class CProbeCmdUI : public CCmdUI {
 public:
  void Enable(BOOL on) override { enabled = on != FALSE; }
  void SetCheck(int check) override { checked = check; }
  bool enabled = false;
  int checked = -1;
};

class MainFrameTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    SetScreenSize(1024, 768);
    tree.MakeFolder("run");
    ::chmod(tree.Host("run").c_str(), 0700);
    ForgetRememberedPaths();
    previousParts = SetProgramParts(&parts);
  }
  void TearDown() override {
    if (app.m_pMainWnd && IsWindow(app.m_pMainWnd->m_hWnd)) app.m_pMainWnd->DestroyWindow();
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
    SetProgramParts(previousParts);
    SetStandaloneStart(true);
    AppTest::TearDown();
  }
  void Start() {
    app.m_lpCmdLine = "-sim C:\\Data";
    app.SetInstanceChannelFolder(tree.Host("run").c_str());
    ASSERT_TRUE(app.InitInstance());
    PumpWaitingMessages();
    ASSERT_NE(Frame(), nullptr);
  }
  CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(app.m_pMainWnd); }
  // A closing of the company "Gammalt namn" for 2012, as the company pages' tests load it.
  void LoadClosing(int incomeStatementKind = 0) {
    tree.Write("Data/556677-8899/BOLAG.BIN", "#BOLAG \"Gammalt namn\"\r\n#COMPANYTYPE 1\r\n");
    tree.Write("Data/556677-8899/Bokslut 2012/BIN/BlkData.bin");
    CStartState& running = *GetStartState();
    running.live.dataFolder = "C:\\Data\\556677-8899\\Bokslut 2012\\";
    running.live.companyName = "Gammalt namn";
    CBokfData& closing = app.bokfData;
    closing.loadedState = 1;
    closing.closingKind = kClosingKindAnnual;
    closing.closingName = "Bokslut 2012";
    closing.fiscalYearStart = CPDate(2012, 1, 1);
    closing.fiscalYearEnd = CPDate(2012, 12, 31);
    closing.incomeStatementKind = incomeStatementKind;
    RefreshNavigation();
    PumpWaitingMessages();
  }
  CProbeCmdUI Probe(UINT id) {
    CProbeCmdUI ui;
    ui.m_nID = id;
    Frame()->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui);
    return ui;
  }
  void Command(UINT id) {
    Frame()->SendMessage(WM_COMMAND, id, 0);
    PumpWaitingMessages();
  }
  int ShownPage() {
    auto* view = GetActiveDialogView();
    if (!view) return -1;
    int last = -1;
    for (int32_t id : view->GetPath().ids) {
      if (id == -1) break;
      last = id;
    }
    return last;
  }

  CFrameParts parts;
  CProgramParts* previousParts = nullptr;
  CFjolmarApp app;
  CUiDriver driver;
};

TEST_F(MainFrameTest, TheFrameHasItsToolBarStatusPanesNavigationPaneAndMenus) {
  Start();
  CMainFrame& frame = *Frame();
  CToolBar& bar = frame.m_wndToolBar;
  ASSERT_EQ(bar.GetCount(), kMainToolbarCount);
  for (int i = 0; i < kMainToolbarCount; ++i) EXPECT_EQ(bar.GetItemID(i), kMainToolbarButtons[i]) << i;
  // The title label fills the gap at 14, so that the page buttons stand at the bar's right end.
  RECT gap{}, label{}, last{}, client{};
  bar.GetItemRect(kTitleLabelPosition, &gap);
  ::GetWindowRect(frame.GetTitleLabel().m_hWnd, &label);
  bar.ScreenToClient(&label);
  EXPECT_EQ(label.left, gap.left);
  EXPECT_EQ(label.right, gap.right);
  EXPECT_GT(gap.right - gap.left, kTitleLabelWidth);
  bar.GetItemRect(kMainToolbarCount - 1, &last);
  bar.GetClientRect(&client);
  EXPECT_EQ(last.right, client.right) << "\"Min sida\" ends the bar at its right edge";
  // The bureau product's button shows only after a start from that product.
  for (bool standalone : {false, true}) {
    SetStandaloneStart(standalone);
    frame.LayoutToolBar(client.right);
    EXPECT_EQ(bar.IsButtonHidden(bar.CommandToIndex(33023)), standalone);
    bar.GetItemRect(kMainToolbarCount - 1, &last);
    EXPECT_EQ(last.right, client.right) << standalone;
  }
  ASSERT_EQ(frame.m_wndStatusBar.GetCount(), kStatusPaneCount);
  UINT id = 0, style = 0;
  int width = 0;
  frame.m_wndStatusBar.GetPaneInfo(4, id, style, width);
  EXPECT_EQ(id, 59137u);
  EXPECT_GT(width, 0);
  CNavigateBar* navigator = frame.GetNavigateBar();
  ASSERT_NE(navigator, nullptr);
  EXPECT_EQ(navigator->GetDockSide(), NavDock::kLeft);
  // The five menus of the bar.
  const HMENU menuBar = frame.GetMenu();
  ASSERT_NE(menuBar, nullptr);
  std::vector<std::string> names;
  // A maximised page lends the bar its system menu first and its three buttons last.
  BOOL maximized = FALSE;
  frame.MDIGetActive(&maximized);
  const int lent = maximized ? 1 : 0;
  for (int i = lent; i < GetMenuItemCount(menuBar) - 3 * lent; ++i) {
    char text[64] = {};
    GetMenuString(menuBar, UINT(i), text, sizeof text, MF_BYPOSITION);
    names.push_back(text);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"&Arkiv", "Ar&beta med", "&Kommando", "&Fönster", "&Hjälp"}));
  // Every command of the table is on the bar, a key or the tool bar, or is posted by another part.
  EXPECT_NE(GetMenuState(menuBar, 33057, MF_BYCOMMAND), UINT(-1));
  EXPECT_NE(GetMenuState(menuBar, 57664, MF_BYCOMMAND), UINT(-1));
  EXPECT_NE(GetMenuState(menuBar, 33086, MF_BYCOMMAND), UINT(-1));
}

TEST_F(MainFrameTest, TheWindowWithAClosingOpenShowsItsTitleToolBarAndPanes) {
  Start();
  LoadClosing();
  CMainFrame& frame = *Frame();
  frame.RefreshFrameTitle();
  char title[256] = {};
  ::GetWindowText(frame.m_hWnd, title, sizeof title);
  EXPECT_EQ(std::string(title), "Zelko Fjolmar - Gammalt namn 120101-121231");
  const CWindowPicture picture(frame.m_hWnd, "mainframe_with_closing.png");
  ASSERT_TRUE(picture.Written());
  // The start page's house on the first button: its red roof and its yellow wall.
  RECT first{};
  frame.m_wndToolBar.GetItemRect(0, &first);
  const int imageLeft = first.left + (first.right - first.left - 19) / 2;
  const int imageTop = first.top + (first.bottom - first.top - 19) / 2;
  EXPECT_EQ(picture.At(frame.m_wndToolBar.m_hWnd, imageLeft + 9, imageTop + 4), RGB(200, 40, 30));
  EXPECT_EQ(picture.At(frame.m_wndToolBar.m_hWnd, imageLeft + 5, imageTop + 12), RGB(240, 190, 40));
  // The status bar shows the program's version in a pane of its own.
  EXPECT_TRUE(picture.AnyDark(frame.m_wndStatusBar.m_hWnd));
  EXPECT_NE(frame.m_wndStatusBar.GetPaneText(2).Find("Version"), -1);
}

TEST_F(MainFrameTest, TheTitleShowsTheCompanyAloneWithoutValidDatesAndTheLockText) {
  Start();
  LoadClosing();
  app.bokfData.fiscalYearEnd = CPDate();
  EXPECT_EQ(GetClosingTitleText(), CString("Gammalt namn"));
  app.bokfData.loadedState = 0;
  EXPECT_EQ(GetClosingTitleText(), CString());
  Frame()->RefreshFrameTitle();
  char title[256] = {};
  ::GetWindowText(Frame()->m_hWnd, title, sizeof title);
  EXPECT_EQ(std::string(title), "Zelko Fjolmar");
}

TEST_F(MainFrameTest, CommandsAreEnabledByTheTableThroughTheFramesRouting) {
  Start();
  EXPECT_FALSE(Probe(33040).enabled) << "no closing";
  EXPECT_TRUE(Probe(33057).enabled);
  EXPECT_TRUE(Probe(32803).enabled);
  EXPECT_FALSE(Probe(33039).enabled);
  LoadClosing();
  EXPECT_TRUE(Probe(33040).enabled);
  EXPECT_FALSE(Probe(33039).enabled) << "a closing without an accounting program";
  app.bokfData.accountingProgram = 2;
  EXPECT_TRUE(Probe(33039).enabled);
  EXPECT_TRUE(Probe(33153).enabled);
  app.bokfData.closingLocked = 1;
  EXPECT_FALSE(Probe(33040).enabled) << "locked";
  EXPECT_TRUE(Probe(33039).enabled) << "rule P, not LU";
  // A page view is the active child: the navigation pane's item is enabled and checked while the pane shows.
  const CProbeCmdUI navigator = Probe(33098);
  EXPECT_TRUE(navigator.enabled);
  EXPECT_EQ(navigator.checked, Frame()->IsNavigatorShown() ? 1 : 0);
  EXPECT_TRUE(Probe(33001).enabled);
}

TEST_F(MainFrameTest, PageCommandsShowTheirPagesAndTheIncomeStatementFollowsItsKind) {
  Start();
  LoadClosing(1);
  Command(33104);
  EXPECT_EQ(ShownPage(), 11004);
  Command(32803);
  EXPECT_EQ(ShownPage(), 10000);
  Command(32852);  // Ctrl+A
  EXPECT_EQ(ShownPage(), 11004);
  Command(33106);
  EXPECT_EQ(ShownPage(), 11007) << "a function-divided income statement";
  app.bokfData.incomeStatementKind = 0;
  RefreshNavigation();  // the tree names the income statement's page by its kind
  Command(33106);
  EXPECT_EQ(ShownPage(), 11006);
  EXPECT_EQ(IncomeStatementPage(2), 11006);
  EXPECT_EQ(IncomeStatementPage(3), 0);
}

TEST_F(MainFrameTest, KeysReachTheFramesCommands) {
  Start();
  LoadClosing();
  driver.PressKey(0x71);  // F2
  PumpWaitingMessages();
  EXPECT_EQ(ShownPage(), 10000);
  driver.PressKeyWith(VK_CONTROL, 'A');
  PumpWaitingMessages();
  EXPECT_EQ(ShownPage(), 11004);
}

TEST_F(MainFrameTest, MinSidaWritesTodayAsTheLastDayItWasShown) {
  Start();
  Command(32803);
  Command(33094);
  EXPECT_EQ(ShownPage(), kPageMinSida);
  const CString written = app.GetProfileString(app.GetProfileSection(), "LastTidvyDate", "");
  EXPECT_EQ(written, CPDate::Today().GetTextFullYear('-'));
  EXPECT_EQ(written.GetLength(), 10);
}

TEST_F(MainFrameTest, TheLastUsedFormDropsAStaleEntry) {
  Start();
  LoadClosing();
  app.bokfData.PushRecentForm(3, 7);  // no such form
  int type = -1, index = -1;
  EXPECT_FALSE(LastUsedForm(app.bokfData, type, index));
  EXPECT_EQ(app.bokfData.GetRecentFormCount(), 0) << "the stale entry is removed";
  EXPECT_FALSE(Probe(32896).enabled);
}

// Each of the three dialogs opens from its menu command over the main window and closes again.
TEST_F(MainFrameTest, TheAboutBoxTheSettingsAndTheBackupOpenFromTheirCommands) {
  Start();
  SetStandaloneStart(true);  // the backup asks which companies to take
  struct DialogRow {
    UINT command;
    const char* caption;
    int closeId;
  };
  const DialogRow rows[] = {
      {57664, "Om Zelko Fjolmar", IDOK},
      {33057, "Programinställningar", IDCANCEL},
      {33086, "Säkerhetskopiering", IDCANCEL},
  };
  for (const DialogRow& row : rows) {
    std::string shown;
    HWND owner = nullptr;
    CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
    script.Then([&](HWND active) {
      char caption[128] = {};
      ::GetWindowText(active, caption, sizeof caption);
      shown = caption;
      owner = ::GetWindow(active, GW_OWNER);
      driver.ClickDialogItem(active, row.closeId);
    });
    Frame()->SendMessage(WM_COMMAND, row.command, 0);
    PumpWaitingMessages();
    EXPECT_EQ(shown, row.caption) << row.command;
    EXPECT_EQ(owner, Frame()->m_hWnd) << row.command;
    EXPECT_FALSE(script.StepsLeft()) << row.command << " showed nothing";
    int shownWindows = 0;
    for (HWND top : ui::TopLevelWindows()) shownWindows += IsWindowVisible(top) ? 1 : 0;
    EXPECT_EQ(shownWindows, 1) << row.command << " left a window open";
  }
}

// The settings' autosave interval takes effect at once and reaches the ini file at exit; an ini without it gives
// 5 minutes, and 0 starts no timer and is written back as "0".
TEST_F(MainFrameTest, TheAutosaveIntervalComesFromTheIniAndGoesBackAtExit) {
  Start();
  CMainFrame& frame = *Frame();
  EXPECT_EQ(frame.GetAutoSaveMinutes(), 5) << "no \"AutoSave\" in the ini file";
  EXPECT_TRUE(frame.IsAutoSaveTimerRunning());
  app.WriteProfileInt(app.GetProfileSection(), "AutoSave", 0);
  frame.SetAutoSaveTimer(true);
  EXPECT_EQ(frame.GetAutoSaveMinutes(), 0);
  EXPECT_FALSE(frame.IsAutoSaveTimerRunning());
  app.WriteProfileString(app.GetProfileSection(), "AutoSave", "7");
  frame.PrepareExit(1);
  PumpWaitingMessages();
  EXPECT_EQ(app.GetProfileString(app.GetProfileSection(), "AutoSave", ""), CString("0"));
}

// The keys of the table: the Swedish letters come as the keyboard's virtual keys.
TEST(MainFrameKeys, TheKeyTableSendsItsCommands) {
  struct KeyRow {
    BYTE modifiers;
    WORD key;
    WORD command;
  };
  const BYTE ctrl = FVIRTKEY | FCONTROL, ctrlShift = FVIRTKEY | FCONTROL | FSHIFT;
  const KeyRow rows[] = {
      {ctrl, 'A', 32852},          {ctrl, 'P', 33141},          {ctrlShift, 'P', 33056},
      {ctrl, kKeyARing, 33053},    {ctrlShift, kKeyARing, 33115}, {ctrl, kKeyADiaeresis, 40801},
      {ctrl, kKeyODiaeresis, 33033}, {FVIRTKEY, 0x71, 32803},    {FVIRTKEY, 0x7A, 33117},
      {ctrl, 0x75, 33003},         {ctrlShift, 0x75, 33002},    {ctrl, 'K', 45001},
      {FVIRTKEY | FCONTROL | FALT, 'K', 33113}, {FVIRTKEY | FCONTROL | FALT, 'I', 33064}, {ctrl, 'I', 33105},
  };
  std::map<std::pair<BYTE, WORD>, WORD> table;
  for (const ACCEL& accel : MainFrameKeys())
    EXPECT_TRUE(table.emplace(std::make_pair(accel.fVirt, accel.key), accel.cmd).second) << accel.key << " twice";
  for (const KeyRow& row : rows) EXPECT_EQ(table[std::make_pair(row.modifiers, row.key)], row.command) << row.key;
  EXPECT_EQ(kKeyARing, 221);
  EXPECT_EQ(kKeyADiaeresis, 222);
  EXPECT_EQ(kKeyODiaeresis, 192);
}

// The "Arkiv" menu after a standalone start and after a start from the bureau product.
TEST(MainFrameFileMenu, TheArkivMenuFollowsTheStartMode) {
  EnsureMainFrameResources();
  struct Row {
    bool standalone;
    bool has33090, has33067, has33133;
    const char* filingText;
  };
  const Row rows[] = {
      {true, false, true, true, "Lämna in Årsredovisning elektroniskt till Bolagsverket..."},
      {false, true, false, false, "Överför filer för elektronisk inlämning till Zelko Ombudsnav..."},
  };
  for (const Row& row : rows) {
    const HMENU bar = LoadMenu(GetResourceModule(), IDR_MAINFRAME_MENU);
    ASSERT_NE(bar, nullptr);
    const HMENU file = GetSubMenu(bar, 0);
    ApplyStartModeToFileMenu(file, row.standalone);
    EXPECT_EQ(GetMenuState(file, 33090, MF_BYCOMMAND) != UINT(-1), row.has33090) << row.standalone;
    EXPECT_EQ(GetMenuState(file, 33067, MF_BYCOMMAND) != UINT(-1), row.has33067) << row.standalone;
    EXPECT_EQ(GetMenuState(file, 33133, MF_BYCOMMAND) != UINT(-1), row.has33133) << row.standalone;
    char text[128] = {};
    GetMenuString(file, 33155, text, sizeof text, MF_BYCOMMAND);
    EXPECT_EQ(std::string(text), row.filingText);
    DestroyMenu(bar);
  }
}

// The drop-down menu of each page kind: its commands in order (0 a separator) and who takes the choice.
TEST(MainFramePageMenu, EachPageKindGetsItsMenu) {
  EnsureMainFrameResources();
  struct Row {
    int kind;
    bool splitter;
    std::vector<UINT> ids;
    bool pageOwned;
  };
  const std::vector<UINT> list = {40800, 40801, 40803, 0, 40806, 40807, 40808, 40809};
  const auto join = [](std::vector<UINT> head, const std::vector<UINT>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const Row rows[] = {
      {5, false, join({33056, 45001, 0, 32802, 0}, list), false},
      {10, false, join({33056, 32883, 0}, list), false},
      {950, false, join({33056}, list), false},
      {6, false, {33056, 40806, 40807, 40808, 40809}, false},
      {141, false, {33056, 64126, 64127, 64128, 0, 64129, 64130, 64131, 64132}, true},
      {133, false, {33056, 64126, 64128, 0, 64129, 64130, 64131, 64132}, true},
      {134, false, {33056, 64129, 64130, 64131, 64132}, true},
      {700, false, {33056}, false},
      {77, true, {33056, 32883, 45001, 0, 40800, 0, 40807, 40808}, false},
  };
  for (const Row& row : rows) {
    bool pageOwned = false;
    const HMENU menu = CMainFrame::BuildPageMenu(row.kind, row.splitter, pageOwned);
    ASSERT_NE(menu, nullptr) << row.kind;
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) ids.push_back(GetMenuItemID(menu, i));
    EXPECT_EQ(ids, row.ids) << row.kind;
    EXPECT_EQ(pageOwned, row.pageOwned) << row.kind;
    if (row.kind == 133) {
      EXPECT_TRUE(GetMenuState(menu, 33056, MF_BYCOMMAND) & MF_GRAYED);
    }
    DestroyMenu(menu);
  }
  bool pageOwned = false;
  EXPECT_EQ(CMainFrame::BuildPageMenu(19, true, pageOwned), nullptr) << "kind 19 shows no menu";
  EXPECT_EQ(CMainFrame::BuildPageMenu(77, false, pageOwned), nullptr) << "another kind outside a form window";
}

}  // namespace
