// The main window in the started program: its tool bar, status panes, navigation pane and menus, the keys, the
// "Arkiv" menu by start mode, the page menus, the title, the periodic save, the commands through the frame's
// routing, and the About box, the settings and the backup opened from their commands (snapshot with a closing).

#include "windows/mainframe/mainframe.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/fjolmarapp.h"
#include "closing/assetimport/ledgerimport.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/blkdata.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/settings.h"
#include "closing/settings/startstate.h"
#include "framework/shell/dialogview.h"
#include "framework/shell/navigatebar.h"
#include "framework/shell/navigatedlg.h"
#include "platform/appfw/cmdtarget.h"
#include "platform/base/clock.h"
#include "platform/base/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/message.h"
#include "platform/ui/screen.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/tooltip.h"
#include "platform/ui/windowimpl.h"
#include "tests/support/appfixture.h"
#include "tests/support/boxscript.h"
#include "tests/support/frameparts.h"
#include "tests/support/norvangstandin.h"
#include "tests/support/windowpicture.h"
#include "windows/accounts/mappingtable/kopplingdlg.h"
#include "windows/backups/backup.h"
#include "windows/backups/backupdlg.h"
#include "windows/backups/deletedlg.h"
#include "windows/dialogs/aboutdlg.h"
#include "windows/dialogs/basemdi.h"
#include "windows/dialogs/valjnysidadlg.h"
#include "windows/forms/window/blkdocument.h"
#include "windows/forms/window/blkview.h"
#include "windows/forms/window/fjolmarmdichildwnd.h"
#include "windows/mainframe/autosave.h"
#include "windows/mainframe/blkverdehelpdlg.h"
#include "windows/mainframe/commandrules.h"
#include "windows/mainframe/framehooks.h"
#include "windows/mainframe/mainframeresources.h"
#include "windows/pages/bilagelistview.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/pageviews.h"
#include "windows/settings/appsetup.h"
#include "windows/sie/siefilelistdlg.h"

namespace {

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
    SetMainFrameHooks({});
    if (app.m_pMainWnd && IsWindow(app.m_pMainWnd->m_hWnd)) app.m_pMainWnd->DestroyWindow();
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
    SetProgramParts(previousParts);
    SetStandaloneStart(true);
    AppTest::TearDown();
  }
  void Start(const char* commandLine = "-sim C:\\Data") {
    app.m_lpCmdLine = commandLine;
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
  // A command that opens a dialog, which is closed with the button; its caption and owner.
  struct DialogRow {
    UINT command;
    const char* caption;
    int closeId;
  };
  struct ShownDialog {
    std::string caption;
    HWND owner = nullptr;
  };
  ShownDialog CommandOpeningDialog(const DialogRow& row) {
    ShownDialog shown;
    CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
    script.Then([&](HWND active) {
      char caption[128] = {};
      ::GetWindowText(active, caption, sizeof caption);
      shown.caption = caption;
      shown.owner = ::GetWindow(active, GW_OWNER);
      driver.ClickDialogItem(active, row.closeId);
    });
    Command(row.command);
    EXPECT_FALSE(script.StepsLeft()) << row.command << " showed nothing";
    return shown;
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

  // An appendix node of the closing's own appendix form whose form does not exist yet.
  static CBilageNodeInfo OwnAppendixNode(int32_t uid) {
    CBilageNodeInfo node;
    node.kind = kNodeDok;  // an appendix's document, as the appendix tree holds them
    node.text = "Egen bilaga";
    node.formType = kOwnAppendixType;
    node.formUid = uid;
    return node;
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
  EXPECT_EQ(Probe(33153).enabled, AreLedgerImportFormsPresent()) << "offered once forms 006 and 031 are there";
  app.bokfData.closingLocked = 1;
  EXPECT_FALSE(Probe(33040).enabled) << "locked";
  EXPECT_TRUE(Probe(33039).enabled) << "rule P, not LU";
  // A page view is the active child: the navigation pane's item is enabled and checked while the pane shows.
  const CProbeCmdUI navigator = Probe(33098);
  EXPECT_TRUE(navigator.enabled);
  EXPECT_EQ(navigator.checked, Frame()->IsNavigatorShown() ? 1 : 0);
  EXPECT_TRUE(Probe(33001).enabled);
}

// The bureau product's commands are offered only after a start from it; the monitoring command reaches its client
// handler with the closing's period.
TEST_F(MainFrameTest, TheBureauCommandsAreOfferedAfterABureauStartAndReachTheClientHandler) {
  Start();
  LoadClosing();
  const UINT bureauCommands[] = {33088, 33023, 33045};
  SetStandaloneStart(true);
  for (UINT id : bureauCommands) EXPECT_FALSE(Probe(id).enabled) << id << " standalone";
  SetStandaloneStart(false);
  for (UINT id : bureauCommands) EXPECT_TRUE(Probe(id).enabled) << id << " after a bureau start";
  app.bokfData.closingLocked = 1;
  EXPECT_FALSE(Probe(33045).enabled) << "a locked closing takes no balances";
  EXPECT_TRUE(Probe(33088).enabled);
  app.bokfData.closingLocked = 0;
  app.bokfData.periodEnd = CPDate(2012, 12, 31);
  CNorvangStandIn server;
  CStartState& running = *GetStartState();
  running.live.customerNumber = "1042";
  running.live.signature = "EVA";
  Command(33088);
  const CNorvangCall* shown = server.Handler().Last(4);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->texts.at(2), "20120101-20121231");
  EXPECT_EQ(shown->texts.back(), "EVA");
}

// Every command of the frame's menus: the menu bar, the actions' drop-down, the page drop-downs the frame takes.
void CollectMenuItemCommands(HMENU menu, std::set<UINT>& ids) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (const HMENU sub = GetSubMenu(menu, i)) {
      CollectMenuItemCommands(sub, ids);
      continue;
    }
    const UINT id = GetMenuItemID(menu, i);
    if (id != 0 && id != UINT(-1)) ids.insert(id);
  }
}

std::set<UINT> MainWindowItemCommands() {
  std::set<UINT> ids;
  for (const int menuId : {IDR_MAINFRAME_MENU, IDR_ACTIONS_MENU}) {
    const HMENU menu = LoadMenu(GetResourceModule(), menuId);
    CollectMenuItemCommands(menu, ids);
    DestroyMenu(menu);
  }
  for (const auto& [kind, splitter] : {std::pair{5, false}, {10, false}, {950, false}, {6, false}, {77, true}}) {
    bool pageOwned = false;
    const HMENU menu = CMainFrame::BuildPageMenu(kind, splitter, pageOwned);
    if (!pageOwned) CollectMenuItemCommands(menu, ids);
    DestroyMenu(menu);
  }
  for (const UINT id : kMainToolbarButtons)
    if (id != 0) ids.insert(id);
  for (const ACCEL& key : MainFrameKeys()) ids.insert(key.cmd);
  return ids;
}

// Every item of the menus, the tool bar and the keys reaches its handler: the frame's own, a room's from the
// command table, the application's, or the active page's where the table or the list below says so. None is
// without work (the two imports this program lacks say so), and an item that only pages take is disabled while
// none does.
TEST_F(MainFrameTest, EveryItemOfTheMenusToolBarAndKeysHasAHandlerOrAStatedRule) {
  Start();
  CMainFrame& frame = *Frame();
  std::set<UINT> withoutWork, leftToPages;
  for (const UINT id : MainWindowItemCommands()) {
    const CommandEntry* entry = FindMainFrameCommand(id);
    const CFrameCommand* roomCommand = GetRoomCommands().Find(id);
    const bool builtIn = frame.FindCommandEntry(id, CN_COMMAND) || app.FindCommandEntry(id, CN_COMMAND);
    if (roomCommand) {
      EXPECT_TRUE(roomCommand->handler) << id;
      EXPECT_EQ(entry, nullptr) << id << " is the frame's and a room's";
      EXPECT_FALSE(builtIn) << id << " is routed by the frame's map before the room's handler";
    } else if (entry && entry->owner == CommandOwner::kFrame) {
      EXPECT_TRUE(builtIn) << id << " is the frame's but its map has no handler";
    } else if (entry && entry->owner == CommandOwner::kNone) {
      withoutWork.insert(id);
    } else if (!entry && !builtIn) {
      leftToPages.insert(id);
    }
  }
  EXPECT_EQ(withoutWork, std::set<UINT>{});
  // The list commands, the page commands of "Kommando" and the page views' keys.
  const std::set<UINT> pageCommands = {505,   506,   1412,  32802, 33047, 33048, 33063, 40784, 40785, 40800,
                                       40801, 40803, 40804, 40806, 40807, 40808, 40809, 45003, 45009, 45010,
                                       45011, 45014, 45016, 45018, 57634, 57635, 57637, 57643};
  EXPECT_EQ(leftToPages, pageCommands);
  ASSERT_TRUE(frame.CloseAllChildren());
  PumpWaitingMessages();
  ASSERT_EQ(frame.MDIGetActive(), nullptr);
  for (const UINT id : leftToPages) {
    CProbeCmdUI ui;
    ui.m_nID = id;
    ui.enabled = true;
    ui.DoUpdate(&frame, TRUE);
    EXPECT_FALSE(ui.enabled) << id << " is offered with no page to take it";
  }
}

// A room's command runs through the frame while its rule holds, with the frame as its host; a disabled one does
// not run.
TEST_F(MainFrameTest, ARoomsCommandRunsThroughTheFrameWhileItsRuleHolds) {
  Start();
  constexpr UINT kProbeCommand = 33999;
  std::vector<IFrameCommandHost*> hosts;
  const CFrameCommandTable installed = GetRoomCommands();
  CFrameCommandTable table;
  table.Add(kProbeCommand, kRuleLoaded, [&hosts](IFrameCommandHost& host) {
    hosts.push_back(&host);
    host.ResetAutoSaveTicks();
  });
  SetRoomCommands(std::move(table));
  EXPECT_TRUE(Frame()->HasCommandHandler(kProbeCommand));
  EXPECT_FALSE(Frame()->HasCommandHandler(kProbeCommand + 1));
  EXPECT_FALSE(Probe(kProbeCommand).enabled) << "no closing";
  Command(kProbeCommand);
  EXPECT_TRUE(hosts.empty()) << "a disabled command ran";
  LoadClosing();
  app.bokfData.SetModified(false);
  Frame()->SendMessage(WM_TIMER, kAutoSaveTimerId, 0);
  ASSERT_GT(Frame()->GetAutoSaveTicks(), 0);
  EXPECT_TRUE(Probe(kProbeCommand).enabled);
  Command(kProbeCommand);
  ASSERT_EQ(hosts.size(), 1u);
  EXPECT_EQ(&hosts[0]->Frame(), Frame());
  EXPECT_EQ(Frame()->GetAutoSaveTicks(), 0);
  SetRoomCommands(installed);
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

// "Min sida" deletes and leafs through nothing: the tool bar's "Radera", "Första", "Föregående", "Nästa" and "Sista"
// are grey there, as the bar asks (a command nobody handles is disabled), and live again on the chart of accounts.
TEST_F(MainFrameTest, TheRecordButtonsAreGreyOnMinSida) {
  Start();
  LoadClosing();
  const auto barEnables = [this](UINT id) {
    CProbeCmdUI ui;
    ui.enabled = true;  // a button's state until the update says otherwise
    ui.m_nID = id;
    ui.DoUpdate(Frame(), TRUE);
    return ui.enabled;
  };
  constexpr UINT kRecordButtons[] = {40803, 40806, 40807, 40808, 40809};
  Command(32852);  // Ctrl+A: "Kontoplan och saldon"
  ASSERT_EQ(ShownPage(), 11004);
  for (UINT id : {40806u, 40809u}) EXPECT_TRUE(barEnables(id)) << id << " on page " << ShownPage();
  Command(33094);
  ASSERT_EQ(ShownPage(), kPageMinSida);
  for (UINT id : kRecordButtons) EXPECT_FALSE(barEnables(id)) << id << " on \"Min sida\"";
  // The bar itself, as its idle update leaves it.
  Frame()->UpdateControlBars();
  CToolBar& bar = Frame()->m_wndToolBar;
  for (UINT id : kRecordButtons)
    EXPECT_TRUE(bar.GetButtonStyle(bar.CommandToIndex(id)) & TBBS_DISABLED) << id << " drawn enabled";
}

// The bar's first picture already shows the command states: a button drawn before the first idle time is not
// drawn (nor pressed) enabled when its command is off, and one whose command is on stays live.
TEST_F(MainFrameTest, TheToolBarTakesItsStatesBeforeItIsFirstDrawn) {
  Start();
  CToolBar& bar = Frame()->m_wndToolBar;
  bar.Invalidate();
  bar.UpdateWindow();  // no idle update has run: only the paint asks
  const struct {
    UINT id;
    bool disabled;
  } rows[] = {{40803, true}, {40806, true}, {40809, true}, {33094, false}, {40772, false}};
  for (const auto& row : rows)
    EXPECT_EQ((bar.GetButtonStyle(bar.CommandToIndex(row.id)) & TBBS_DISABLED) != 0, row.disabled) << row.id;
}

// The start's kind is read after the frame is made: a standalone start (no start key) still hides the bureau
// button.
TEST_F(MainFrameTest, AStandaloneStartHidesTheBureauButton) {
  Start("");
  ASSERT_TRUE(IsStandaloneStart());
  CToolBar& bar = Frame()->m_wndToolBar;
  EXPECT_TRUE(bar.IsButtonHidden(bar.CommandToIndex(33023)));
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
  const DialogRow rows[] = {
      {57664, "Om Zelko Fjolmar", IDOK},
      {33057, "Programinställningar", IDCANCEL},
      {33086, "Säkerhetskopiering", IDCANCEL},
      {57606, "Skrivarinställningar", IDCANCEL},  // "Arkiv", "Skrivarinställningar..."
  };
  for (const DialogRow& row : rows) {
    const ShownDialog shown = CommandOpeningDialog(row);
    EXPECT_EQ(shown.caption, row.caption) << row.command;
    EXPECT_EQ(shown.owner, Frame()->m_hWnd) << row.command;
    int shownWindows = 0;
    for (HWND top : ui::TopLevelWindows()) shownWindows += IsWindowVisible(top) ? 1 : 0;
    EXPECT_EQ(shownWindows, 1) << row.command << " left a window open";
  }
}

// The program has no help texts: F1, every help topic of "Hjälp" and a dialog's help button each say so in one
// message, instead of nothing.
TEST_F(MainFrameTest, EveryHelpRequestSaysThatThereIsNoHelp) {
  Start();
  const std::string kNoHelp = "Det finns ingen hjälp att visa. Programmet har inga hjälptexter.";
  // "Innehåll", "Sök hjälp om...", "Hjälp där du är" (F1), "Checklista för fjolmar...", "Arbetsgången i ...".
  for (const UINT id : {57666u, 40774u, 57670u, 33161u, 33055u}) {
    const size_t before = boxes.Boxes().size();
    EXPECT_TRUE(Probe(id).enabled) << id;
    Command(id);
    ASSERT_EQ(boxes.Boxes().size(), before + 1) << id << " said nothing, or more than once";
    EXPECT_EQ(std::string(boxes.Boxes().back().text.c_str()), kNoHelp) << id;
    // The same request at once is the same press reaching the program twice: it is not said again.
    Command(id);
    EXPECT_EQ(boxes.Boxes().size(), before + 1) << id;
  }
  size_t before = boxes.Boxes().size();
  driver.PressKey(VK_F1);
  PumpWaitingMessages();
  ASSERT_EQ(boxes.Boxes().size(), before + 1) << "F1 said nothing";
  EXPECT_EQ(std::string(boxes.Boxes().back().text.c_str()), kNoHelp);
  // The help buttons of the SIE list and of the backup, whose handler used to do nothing.
  LoadClosing();
  SetStandaloneStart(true);
  for (const DialogRow& row : {DialogRow{33040, "Import från bokföringen (SIE-fil)", IDC_SIELIST_HELP},
                               DialogRow{33086, "Säkerhetskopiering", IDC_BACKUP_HELP}}) {
    before = boxes.Boxes().size();
    CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
    script.Then([&](HWND dialog) {
      driver.ClickDialogItem(dialog, row.closeId);
      driver.ClickDialogItem(dialog, IDCANCEL);
    });
    Command(row.command);
    EXPECT_FALSE(script.StepsLeft()) << row.caption;
    // The cancelled backup opens its closing again, whose file here is the fixture's empty one: that is said
    // after the help's box.
    ASSERT_GE(boxes.Boxes().size(), before + 1) << row.caption << ": the help button said nothing";
    EXPECT_EQ(std::string(boxes.Boxes()[before].text.c_str()), kNoHelp);
  }
}

// Commands that rooms register open their rooms' dialogs over the main window.
TEST_F(MainFrameTest, TheRoomsCommandsOpenTheirDialogsOverTheMainWindow) {
  Start();
  LoadClosing();
  SetStandaloneStart(true);
  const DialogRow rows[] = {
      {33040, "Import från bokföringen (SIE-fil)", IDCANCEL},
      {33150, "Zelko Fjolmar Välkommen", IDCANCEL},
      {33083, "Zelko Fjolmar - Ta bort", IDC_DELETE_CLOSE},
      {33061, "Zelko Fjolmar - Öppna", IDCANCEL},
  };
  for (const DialogRow& row : rows) {
    const ShownDialog shown = CommandOpeningDialog(row);
    EXPECT_EQ(shown.caption, row.caption) << row.command;
    EXPECT_EQ(shown.owner, Frame()->m_hWnd) << row.command;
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

// An appendix opens through the frame: a node whose form was deleted gets it anew, and what opens nothing is
// refused.
TEST_F(MainFrameTest, OpenAppendixMakesAMissingFormAndRefusesWhatOpensNothing) {
  Start();
  CBilageNodeInfo none = OwnAppendixNode(4711);
  EXPECT_FALSE(Frame()->OpenAppendix(&none)) << "no closing";
  LoadClosing();
  CBilageNodeInfo end = OwnAppendixNode(4712), typeless = OwnAppendixNode(4713);
  end.kind = kNodeSlut;
  typeless.formType = -1;
  EXPECT_FALSE(Frame()->OpenAppendix(nullptr));
  EXPECT_FALSE(Frame()->OpenAppendix(&end));
  EXPECT_FALSE(Frame()->OpenAppendix(&typeless));
  EXPECT_EQ(app.bokfData.GetFormCount(kOwnAppendixType), 0);

  CBilageNodeInfo node = OwnAppendixNode(4711);
  ASSERT_TRUE(Frame()->OpenAppendix(&node));
  PumpWaitingMessages();
  CBlkData* form = app.bokfData.FindFormByUid(kOwnAppendixType, 4711);
  ASSERT_NE(form, nullptr) << "the deleted form is made anew";
  int type = -1, index = -1;
  app.bokfData.GetRecentForm(0, type, index);
  EXPECT_EQ(type, kOwnAppendixType);
  EXPECT_EQ(index, form->GetIndex());
  EXPECT_EQ(GetActiveFormBlock(), form) << "its window is the active form window";
  // The form window is named after its appendix, and "Fönster" lists it by that name.
  CMDIChildWnd* child = Frame()->MDIGetActive();
  ASSERT_NE(child, nullptr);
  char caption[64] = {};
  ::GetWindowText(child->m_hWnd, caption, sizeof caption);
  EXPECT_EQ(std::string(caption), "Egen bilaga");
  const HMENU windows = Frame()->GetWindowMenuPopup(Frame()->GetMenu());
  std::vector<std::string> listed;
  for (int i = 0; i < GetMenuItemCount(windows); ++i) {
    char text[64] = {};
    GetMenuString(windows, UINT(i), text, sizeof text, MF_BYPOSITION);
    if (text[0] == '&' && std::isdigit(static_cast<unsigned char>(text[1]))) listed.push_back(text);
  }
  EXPECT_NE(std::find(listed.begin(), listed.end(), "&" + std::to_string(listed.size()) + " Egen bilaga"), listed.end())
      << "the window menu lists no form window";
  ASSERT_TRUE(Frame()->OpenAppendix(&node));
  EXPECT_EQ(app.bokfData.GetFormCount(kOwnAppendixType), 1) << "an existing form is not made twice";
}

// 33046 shows the closing-check page and runs the check again only when the page already showed it.
TEST_F(MainFrameTest, TheClosingCheckCommandRerunsOnlyAShownCheck) {
  Start();
  LoadClosing();
  for (const bool shown : {false, true}) {
    int reruns = 0;
    CMainFrameHooks hooks;
    hooks.closingCheckShown = [shown] { return shown; };
    hooks.rerunClosingCheck = [&reruns] { ++reruns; };
    SetMainFrameHooks(std::move(hooks));
    Command(32803);
    Command(33046);
    EXPECT_EQ(ShownPage(), 14002) << shown;
    EXPECT_EQ(reruns, shown ? 1 : 0) << shown;
  }
}

// A note opens on the annual report's page, which gets its name; the closing counts as changed.
TEST_F(MainFrameTest, OpenNoteShowsTheAnnualReportAndHandsItTheName) {
  Start();
  std::vector<std::string> notes;
  CMainFrameHooks hooks;
  hooks.openNote = [&notes](const CString& note) { notes.emplace_back(note.c_str()); };
  SetMainFrameHooks(std::move(hooks));
  Frame()->OpenNote("Not 3");
  EXPECT_TRUE(notes.empty()) << "no closing";
  LoadClosing();
  app.bokfData.SetModified(false);
  Frame()->OpenNote("Not 3");
  Frame()->OpenNote("");
  EXPECT_EQ(ShownPage(), 13002);
  EXPECT_EQ(notes, std::vector<std::string>{"Not 3"}) << "an empty name is not handed on";
  EXPECT_TRUE(app.bokfData.IsModified());
}

// The main window installs "Ny bilaga/sida" at start-up: a fixed-row form's button 11 opens it over the frame.
TEST_F(MainFrameTest, AFixedRowFormsButton11OpensTheNewPageChoice) {
  Start();
  LoadClosing();
  CBilageNodeInfo node = OwnAppendixNode(4714);
  node.text = "Kundfordringar";
  node.formType = 4;  // a member of the fixed-row family
  ASSERT_TRUE(Frame()->OpenAppendix(&node));
  PumpWaitingMessages();
  CBlkData* form = GetActiveFormBlock();
  ASSERT_NE(form, nullptr);
  std::string caption;
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  script.Then([&](HWND dialog) {
    char text[64] = {};
    ::GetWindowText(dialog, text, sizeof text);
    caption = text;
    driver.ClickDialogItem(dialog, IDC_NEW_PAGE_OK);
  });
  EXPECT_EQ(form->OnButton(11), 1);
  EXPECT_FALSE(script.StepsLeft()) << "the choice did not open";
  EXPECT_EQ(caption, "Ny bilaga/sida");
}

// The value help (Ctrl+Alt+I) reads a field of the active form by its id and jumps to it; with the id emptied
// "&Hoppa" is disabled, and an id the form does not know leaves the value empty.
TEST_F(MainFrameTest, TheValueHelpReadsAFieldOfTheActiveFormByIdAndJumpsToIt) {
  Start();
  LoadClosing();
  CBilageNodeInfo node = OwnAppendixNode(4711);
  ASSERT_TRUE(Frame()->OpenAppendix(&node));
  PumpWaitingMessages();
  CBlkDocument* document = GetActiveBlkDocument();
  ASSERT_NE(document, nullptr);
  CString today;
  ASSERT_TRUE(ActiveFormFieldText(kFieldPreparedOn, today));
  ASSERT_FALSE(today.IsEmpty());
  // Field 30 is the form's first enterable field; the date it was prepared on is no field of its screen.
  CString first;
  ActiveFormFieldText(30, first);
  struct Row {
    const char* typed;
    std::string value;
    bool jumpEnabled;
    int editedAfter;
  };
  const Row rows[] = {
      {"30010", today.c_str(), true, -1}, {"30", first.c_str(), true, 30}, {"99999", "", true, -1}, {"", "", false, -1}};
  for (const Row& row : rows) {
    std::string value, caption;
    bool jumpEnabled = false, valueShows = false;
    CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
    script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDC_VALUE_HELP_ID); });
    script.Then([&](HWND) {
      SendMessage(GetFocus(), EM_SETSEL, 0, -1);
      if (*row.typed)
        driver.TypeText(row.typed);
      else
        driver.PressKey(VK_DELETE);
    });
    script.Then([&](HWND) { driver.PressKey(VK_TAB); });
    script.Then([&](HWND dialog) {
      char text[256] = {};
      GetDlgItemText(dialog, IDC_VALUE_HELP_VALUE, text, sizeof text);
      value = text;
      ::GetWindowText(dialog, text, sizeof text);
      caption = text;
      jumpEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_VALUE_HELP_JUMP)) != FALSE;
      if (std::string(row.typed) == "30010") {
        const CWindowPicture picture(dialog, "mainframe_value_help.png");
        valueShows = picture.AnyDark(GetDlgItem(dialog, IDC_VALUE_HELP_VALUE));
      }
      driver.ClickDialogItem(dialog, jumpEnabled ? IDC_VALUE_HELP_JUMP : IDCANCEL);
    });
    Frame()->SendMessage(WM_COMMAND, 33064, 0);
    PumpWaitingMessages();
    EXPECT_FALSE(script.StepsLeft()) << row.typed;
    EXPECT_EQ(caption, "Bilagevärdeshjälp");
    EXPECT_EQ(value, row.value) << row.typed;
    EXPECT_EQ(jumpEnabled, row.jumpEnabled) << row.typed;
    if (std::string(row.typed) == "30010") {
      EXPECT_TRUE(valueShows) << "the field's text is drawn in the value edit";
    }
    if (row.editedAfter != -1) {
      EXPECT_EQ(document->GetBlkView()->GetEditor().fieldId, row.editedAfter) << row.typed;
    }
  }
}

// The Caps Lock and Num Lock panes follow their keys.
TEST_F(MainFrameTest, TheKeyPanesFollowCapsLockAndNumLock) {
  Start();
  CStatusBar& status = Frame()->m_wndStatusBar;
  const std::tuple<UINT, int, const char*> rows[] = {{VK_CAPITAL, kCapsPane, "CAP"}, {0x90, kNumPane, "NUM"}};
  for (const auto& [key, pane, text] : rows) {
    const CString before = status.GetPaneText(pane);
    driver.PressKey(key);
    PumpWaitingMessages();
    const CString after = status.GetPaneText(pane);
    EXPECT_NE(before, after) << text;
    EXPECT_TRUE(after == text || before == text) << text;
    driver.PressKey(key);
    PumpWaitingMessages();
    EXPECT_EQ(status.GetPaneText(pane), before) << text;
  }
}

// The pointer over "Utskriftscentral" names it in the status bar; once the pointer has left the bar (by the side,
// or under the print centre the button opened) the status bar names it no longer.
TEST_F(MainFrameTest, TheStatusBarForgetsAToolBarButtonThePointerLeft) {
  Start();
  CMainFrame& frame = *Frame();
  CToolBar& bar = frame.m_wndToolBar;
  RECT button{};
  bar.GetItemRect(bar.CommandToIndex(33141), &button);
  bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2));
  EXPECT_EQ(std::string(frame.m_wndStatusBar.GetPaneText(0)), "Utskriftscentral");
  bar.SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(std::string(frame.m_wndStatusBar.GetPaneText(0)), "Tryck på F1 för hjälp");
}

// The record commands name themselves in the status bar, and the bar's buttons name them in their tips: the text
// before the line break is the status line, the one after it the tip.
TEST_F(MainFrameTest, TheRecordCommandsNameThemselvesInTheStatusBarAndTheirTips) {
  Start();
  CMainFrame& frame = *Frame();
  const struct {
    UINT id;
    const char* status;
    const char* tip;  // nullptr: the command has no button on the main tool bar
  } rows[] = {
      {40800, "Skapa ny", nullptr},
      {40801, "Ändra uppgifter", nullptr},
      {40803, "Radera", "Radera (Ctrl+R)"},
      {40804, "Spara uppgifterna", nullptr},
      {40805, "Ångra ändring", nullptr},
      {40806, "Visa första", "Första (Ctrl+Home)"},
      {40807, "Visa föregående", "Föregående (Ctrl+PgUp)"},
      {40808, "Visa nästa", "Nästa (Ctrl+PgDn)"},
      {40809, "Visa sista", "Sista (Ctrl+End)"},
      {32865, "Visa fjolmarstransaktioner", nullptr},
  };
  CToolBar& bar = frame.m_wndToolBar;
  const HWND tips = bar.GetToolTips();
  for (const auto& row : rows) {
    frame.SendMessage(WM_SETMESSAGESTRING, row.id, 0);
    EXPECT_EQ(std::string(frame.m_wndStatusBar.GetPaneText(0)), row.status) << row.id;
    if (!row.tip) continue;
    ASSERT_GE(bar.CommandToIndex(row.id), 0) << row.id;
    char text[128] = {};
    TOOLINFOA info{};
    info.cbSize = sizeof(info);
    info.hwnd = bar.m_hWnd;
    info.uId = uintptr_t(bar.CommandToIndex(row.id) + 1);  // the bar's tools count its buttons from 1
    info.lpszText = text;
    ::SendMessage(tips, TTM_GETTEXTA, WPARAM(sizeof(text)), LPARAM(reinterpret_cast<intptr_t>(&info)));
    EXPECT_EQ(std::string(text), row.tip) << row.id;
  }
}

// A saved bar state is read back only when every bar it names is one of the frame's bars.
TEST_F(MainFrameTest, ADockStateNamingAMissingBarIsIgnored) {
  Start();
  CMainFrame& frame = *Frame();
  frame.GetNavigateBar()->Dock(NavDock::kRight);
  frame.SaveBarState(kBarStateName);
  EXPECT_TRUE(frame.IsBarStateValid(kBarStateName));
  frame.GetNavigateBar()->Dock(NavDock::kLeft);
  frame.LoadBarState(kBarStateName);
  EXPECT_EQ(frame.GetNavigateBar()->GetDockSide(), NavDock::kRight);
  // A bar id above 65535 counts by its low word.
  app.WriteProfileInt("FjolmarBarState-Bar0", "BarID", 0x10000 + 0xE800);
  EXPECT_TRUE(frame.IsBarStateValid(kBarStateName));
  app.WriteProfileInt("FjolmarBarState-Bar1", "BarID", 0xE8F0);  // no such bar
  EXPECT_FALSE(frame.IsBarStateValid(kBarStateName));
  app.WriteProfileInt("FjolmarBarState-Summary", "Bars", 0);
  EXPECT_FALSE(frame.IsBarStateValid(kBarStateName)) << "nothing saved";
}

// The exit writes the signature of a standalone start and keeps the last-opened closing and backup folder written
// when they were chosen; after a start from the bureau product it asks whether to start that product when it is
// not running.
TEST_F(MainFrameTest, TheExitWritesItsValuesAndKeepsTheLastOpenedClosing) {
  Start();
  CMainFrame& frame = *Frame();
  SetStandaloneStart(true);
  GetCurrentCompanyData().signature = "EVA";
  SetRecentClosing("556677-8899", "Bokslut 2012");
  SetLastDiskPath("C:\\Backup\\");
  frame.PrepareExit(1);
  PumpWaitingMessages();
  const CString section = app.GetProfileSection();
  EXPECT_EQ(GetSignature(), CString("EVA"));
  EXPECT_EQ(app.GetProfileString(section, "SenastOpenedBolag", ""), CString("556677-8899"));
  EXPECT_EQ(app.GetProfileString(section, "SenastOpenedFjolmar", ""), CString("Bokslut 2012"));
  EXPECT_EQ(app.GetProfileString(section, "SenastDiskPath", ""), CString("C:\\Backup\\"));
  EXPECT_EQ(app.GetProfileString(section, "StartMax", ""), CString("1")) << "the frame starts maximised";
}

TEST_F(MainFrameTest, AfterAStartFromTheBureauProductTheExitAsksToStartIt) {
  Start();
  SetStandaloneStart(false);
  CNVAppData& company = GetCurrentCompanyData();
  company.productName = "KAXO Norvang";
  company.norvangExe = "C:\\Norvang\\norvang.exe";
  CBoxScript boxes;
  boxes.Answer(2);  // "&Nej"
  Frame()->PrepareExit(0);
  PumpWaitingMessages();
  EXPECT_EQ(boxes.Asked(), std::vector<std::string>{"Ska KAXO Norvang startas?"});
  EXPECT_FALSE(boxes.AnswersLeft());
}

// The settings' e-mail address changed only in letter case is written again but keeps the company page.
TEST_F(MainFrameTest, TheSettingsKeepTheCompanyPageForAnAddressChangedOnlyInCase) {
  Start();
  SetStandaloneStart(true);
  SetTidvyEmail("eva@exempel.se");
  SetTidvyCompanyGuid("{1234}");
  const std::pair<const char*, const char*> rows[] = {{"EVA@Exempel.se", "{1234}"}, {"per@exempel.se", ""}};
  for (const auto& [typed, guid] : rows) {
    CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
    script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDC_APPSETUP_EMAIL); });
    script.Then([&](HWND) {
      SendMessage(GetFocus(), EM_SETSEL, 0, -1);
      driver.TypeText(typed);
    });
    script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDC_APPSETUP_OK); });
    Command(33057);
    EXPECT_FALSE(script.StepsLeft()) << typed;
    EXPECT_EQ(GetTidvyEmail(), CString(typed));
    EXPECT_EQ(GetTidvyCompanyGuid(), CString(guid)) << typed;
  }
}

}  // namespace

namespace {

// The list commands follow the page shown: on the basic-data view only the chart of accounts takes them, and
// neither a group's start page nor the start page does; the closing-check view's done mark waits for its check.
TEST_F(MainFrameTest, ThePageShownDecidesTheListCommands) {
  Start();
  LoadClosing();
  struct Row {
    UINT pageCommand;
    int page;
    bool listCommands;
  };
  const Row rows[] = {{33104, 11004, true}, {33102, 11002, false}, {33101, 11001, false},
                      {32803, 10000, false}, {33104, 11004, true}};
  for (const Row& row : rows) {
    Command(row.pageCommand);
    ASSERT_EQ(ShownPage(), row.page);
    for (const UINT id : {40800u, 40801u, 40803u, 40806u, 40809u}) {
      const CProbeCmdUI probe = Probe(id);
      EXPECT_EQ(probe.enabled, row.listCommands) << row.page << " " << id;
      EXPECT_NE(probe.checked, 1) << row.page << " " << id;
    }
  }
  Command(33116);  // the finishing group's start page
  EXPECT_FALSE(Probe(33033).enabled);
}

}  // namespace

namespace {

// A dialog hosted in a child window of the main frame: a small page with one edit.
constexpr UINT kHostedTemplate = 9901;
constexpr int kHostedEdit = 9902;
const DialogItemTemplate kHostedItems[] = {
    {WC_EDIT, "", kHostedEdit, 7, 7, 80, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
};
const DialogTemplate kHostedDialog{int(kHostedTemplate), WS_CHILD | DS_CONTROL, 0, 0, 0, 120, 40, "", "MS Sans Serif", 8,
                                   kHostedItems, nullptr};
const CDialogTemplateRegistration kHostedRegistration("Fjolmar2012", kHostedDialog);

// The hosted dialog fills its frame's client area, except while the frame is minimised, and takes the focus the
// first time the frame gets it.
TEST_F(MainFrameTest, AHostedDialogFollowsItsFrameExceptWhileMinimised) {
  Start();
  auto* frame = new CBaseMDI;  // owned by its window
  ASSERT_TRUE(frame->Create(kHostedTemplate, 0, false));
  ASSERT_TRUE(frame->Host(std::make_unique<CMDIDialog>(kHostedTemplate, frame)));
  CMDIDialog* dialog = frame->GetHosted();
  ASSERT_NE(dialog, nullptr);
  const auto fills = [&] {
    RECT client{}, hosted{};
    frame->GetClientRect(&client);
    dialog->GetWindowRect(&hosted);
    frame->ScreenToClient(&hosted);
    return hosted.left == 0 && hosted.top == 0 && hosted.right == client.right && hosted.bottom == client.bottom;
  };
  Frame()->SetFocus();  // the frame had the focus from its activation, before the dialog came
  frame->SetFocus();
  PumpWaitingMessages();
  EXPECT_EQ(GetFocus(), dialog->GetDlgItem(kHostedEdit)->m_hWnd) << "the focus goes on to the dialog";
  frame->MoveWindow(10, 10, 400, 300, TRUE);
  EXPECT_TRUE(fills());
  RECT before{};
  dialog->GetWindowRect(&before);
  frame->ShowWindow(SW_MINIMIZE);
  PumpWaitingMessages();
  RECT minimised{};
  dialog->GetWindowRect(&minimised);
  EXPECT_EQ(minimised.right - minimised.left, before.right - before.left) << "not resized while minimised";
  frame->ShowWindow(SW_RESTORE);
  frame->MoveWindow(20, 20, 500, 350, TRUE);
  PumpWaitingMessages();
  EXPECT_TRUE(fills()) << "restored, it fills the frame again";
  const HWND frameWindow = frame->m_hWnd, dialogWindow = dialog->m_hWnd;
  frame->RequestClose();
  PumpWaitingMessages();
  EXPECT_FALSE(IsWindow(dialogWindow));
  EXPECT_FALSE(IsWindow(frameWindow)) << "the frame went with its dialog";
}

}  // namespace

namespace {

// Ctrl+Q's mapping table opens over the main window with a closing; "Spara" marks the closing changed, "Avbryt"
// leaves it as it was.
TEST_F(MainFrameTest, TheMappingTableOpensFromItsCommandAndOnlyOkChangesTheClosing) {
  Start();
  CModalScript none([](const std::string& problem) { ADD_FAILURE() << problem; });  // no dialog may open
  Command(32853);
  EXPECT_EQ(GetActiveWindow(), Frame()->m_hWnd) << "nothing opens without a closing";
  LoadClosing();
  const std::pair<int, bool> rows[] = {{IDCANCEL, false}, {IDC_KOPPLING_SAVE, true}};
  Command(33104);  // from the chart of accounts, as Ctrl+Q is used
  for (const auto& [button, modified] : rows) {
    app.bokfData.SetModified(false);
    std::string caption;
    CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
    script.Then([&, button = button](HWND dialog) {
      char text[128] = {};
      ::GetWindowText(dialog, text, sizeof text);
      caption = text;
      driver.ClickDialogItem(dialog, button);
    });
    Command(32853);
    EXPECT_FALSE(script.StepsLeft()) << button;
    EXPECT_NE(caption.find("Kopplingstabell"), std::string::npos) << caption;
    EXPECT_EQ(app.bokfData.IsModified(), modified) << button;
    EXPECT_EQ(ShownPage(), 11004) << "the page stays";
  }
}

}  // namespace

// "Återställ säkerhetskopia" closes the open closing before it asks how to restore: while it asks, the caption
// names no closing, as the menus and the navigation tree name none.
TEST_F(MainFrameTest, WhileTheRestoreAsksTheCaptionNamesNoClosing) {
  Start();
  LoadClosing();
  Frame()->OnUpdateFrameTitle(TRUE);
  auto title = [&] {
    char text[256] = {};
    GetWindowText(Frame()->m_hWnd, text, sizeof text);
    return std::string(text);
  };
  ASSERT_NE(title().find("Gammalt namn"), std::string::npos) << title();
  std::string asking;
  bool loadedWhileAsking = true;
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  script.Then([&](HWND box) {
    asking = title();
    loadedWhileAsking = app.bokfData.IsClosingLoaded();
    driver.ClickDialogItem(box, MessageBoxButtonId(3));  // "Avbryt"
  });
  Command(33087);
  EXPECT_FALSE(script.StepsLeft()) << "the question did not come";
  EXPECT_FALSE(loadedWhileAsking);
  EXPECT_EQ(asking.find("Gammalt namn"), std::string::npos) << asking;
}

// The appendix list's right-button items that the main window takes: "Fjolmarstransaktioner" shows the
// transactions, and "Skriv ut bilaga" without an appendix selected says what to do instead of nothing.
TEST_F(MainFrameTest, TheAppendixListsItemsReachTheMainWindowsWork) {
  Start();
  LoadClosing();
  Command(33110);  // "Bilagor"
  ASSERT_EQ(ShownPage(), 12002);
  std::string said;
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  script.Then([&](HWND box) {
    char text[256] = {};
    GetWindowText(GetDlgItem(box, kMessageBoxTextId), text, sizeof text);
    said = text;
    driver.ClickDialogItem(box, MessageBoxButtonId(1));
  });
  Command(33091);  // "Skriv ut bilaga"
  EXPECT_EQ(said, "Markera den bilaga som ska skrivas ut.");
  // "Fjolmarstransaktioner" as the list's right-button menu sends it to the list.
  auto* list = dynamic_cast<CBilageListDialogView*>(GetActiveDialogView());
  ASSERT_TRUE(list && list->GetPage());
  list->GetPage()->SendMessage(WM_COMMAND, 32865, 0);
  PumpWaitingMessages();
  EXPECT_EQ(ShownPage(), 12003);
}

// --- The sweep of the main window's commands ---

namespace {

// Every command of the main window's menu bar, its actions drop-down and its tool bar.
std::set<UINT> MenuAndToolBarCommands() {
  std::set<UINT> ids;
  for (const int menuId : {IDR_MAINFRAME_MENU, IDR_ACTIONS_MENU}) {
    const HMENU menu = LoadMenu(GetResourceModule(), menuId);
    CollectMenuItemCommands(menu, ids);
    DestroyMenu(menu);
  }
  for (const UINT id : kMainToolbarButtons)
    if (id != 0) ids.insert(id);
  return ids;
}

// What the user sees of the program between two commands.
struct SeenState {
  int page = -1;
  HWND activeChild = nullptr;
  std::set<HWND> shownWindows;  // top-level windows on the screen
  size_t messages = 0;
  std::string title;
  bool navigationShown = false;

  bool operator==(const SeenState&) const = default;
};

}  // namespace

// Every command of the main window's menus and tool bar, on a closing, either does something the user sees (opens
// a window, changes the page, shows a message) or is disabled: none is silent, and none leaves a window that does
// not go again with Escape or its close box. "Avsluta" ends the program and is left out.
TEST_F(MainFrameTest, EveryMenuAndToolBarCommandIsSeenOrDisabled) {
  Start();
  SetStandaloneStart(true);
  CMainFrame& frame = *Frame();
  auto seen = [&] {
    SeenState state;
    state.page = ShownPage();
    state.activeChild = frame.MDIGetActive() ? frame.MDIGetActive()->m_hWnd : nullptr;
    for (HWND top : ui::TopLevelWindows())
      if (IsWindowVisible(top)) state.shownWindows.insert(top);
    state.messages = boxes.Boxes().size();
    char title[256] = {};
    GetWindowText(frame.m_hWnd, title, sizeof title);
    state.title = title;
    CNavigateBar* navigation = frame.GetNavigateBar();
    state.navigationShown = navigation && IsWindowVisible(navigation->m_hWnd);
    return state;
  };
  std::vector<std::string> silent, stuck, disabled;
  // A user's commands lie further apart than one key press that reaches the program twice.
  CTickCountOverride clock;
  for (const UINT id : MenuAndToolBarCommands()) {
    if (id == 57665) continue;  // "Avsluta"
    SCOPED_TRACE(id);
    clock.Advance(2 * GetDoubleClickTime() + 1);
    frame.CloseAllChildren();
    PumpWaitingMessages();
    LoadClosing();
    if (!Probe(id).enabled) {
      disabled.push_back(std::to_string(id));
      continue;
    }
    const SeenState before = seen();
    // Each window that waits for the user is answered as a user leaves it: Escape, and its close box when Escape
    // leaves it standing; a message box with its last button.
    std::vector<std::string> opened;
    HWND lastAnswered = nullptr;
    int tries = 0;
    CModalScript script([&](const std::string& problem) { stuck.push_back(std::to_string(id) + ": " + problem); });
    std::function<void(HWND)> leave = [&](HWND active) {
      char caption[128] = {};
      GetWindowText(active, caption, sizeof caption);
      if (active != lastAnswered) opened.push_back(caption);
      const bool again = active == lastAnswered;
      lastAnswered = active;
      if (++tries < 12) script.Then(leave);
      if (HWND text = GetDlgItem(active, kMessageBoxTextId); text && !again) {
        for (int button = 6; button >= 1; --button)
          if (HWND each = GetDlgItem(active, MessageBoxButtonId(button)); each && IsWindowVisible(each)) {
            driver.ClickDialogItem(active, MessageBoxButtonId(button));
            return;
          }
      }
      if (again)
        PostMessage(active, WM_CLOSE, 0, 0);
      else
        driver.PressKey(VK_ESCAPE);
    };
    script.Then(leave);
    Command(id);
    const SeenState after = seen();
    // A window that stays after the command is one the user left open: it must close from its close box.
    for (HWND top : after.shownWindows)
      if (!before.shownWindows.count(top)) {
        char caption[128] = {};
        GetWindowText(top, caption, sizeof caption);
        opened.push_back(caption);
        PostMessage(top, WM_CLOSE, 0, 0);
        PumpWaitingMessages();
        if (IsWindow(top) && IsWindowVisible(top)) stuck.push_back(std::to_string(id) + ": \"" + caption + "\" stays");
      }
    if (opened.empty() && after == before) silent.push_back(std::to_string(id));
  }
  EXPECT_EQ(silent, std::vector<std::string>{}) << "commands that do nothing the user sees";
  EXPECT_EQ(stuck, std::vector<std::string>{}) << "windows the user cannot leave";
  EXPECT_LT(disabled.size(), MenuAndToolBarCommands().size() / 2) << "the closing offers most commands";
}
