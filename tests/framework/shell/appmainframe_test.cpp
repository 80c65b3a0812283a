// The main frame: its start on a screen of a given size, its menu bar, toolbar, status bar and page windows in a
// snapshot, the bitmap menus while a menu is open and plain again after, the choice by mnemonic (items sharing
// one selected in turn), the window menu's commands, child frames that refuse to close, and the position written
// when the frame goes.

#include "framework/shell/appmainframe.h"

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/gdi/dc.h"
#include "platform/ui/input.h"
#include "platform/ui/mdi.h"
#include "platform/ui/message.h"
#include "platform/ui/rect.h"
#include "platform/ui/screen.h"
#include "platform/ui/showstate.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/windowimpl.h"
#include "tests/framework/shell/shelltestkit.h"
#include "tests/support/windowpicture.h"

namespace {

using namespace shelltest;

class AppMainFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddResources();
    SetScreenSize(1024, 768);
    app.m_pszProfileName = "C:\\FJOLMAR.INI";
    Commands().clear();
    CommandsUnderAnOpenMenu().clear();
    CTestView::Refuses() = false;
  }
  void TearDown() override {
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
    SetScreenSize(1024, 768);
  }
  void Start() {
    ASSERT_TRUE(app.CApp::InitInstance());  // the product calls the shell's start-up as one of its steps
    frame = dynamic_cast<CTestMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    pages = new CMultiDocTemplate(kPageTemplate, RUNTIME_CLASS(CDialogDoc), RUNTIME_CLASS(CPMDIChildWnd),
                                  RUNTIME_CLASS(CTestView));
    app.AddDocTemplate(pages);
  }
  CPMDIChildWnd* OpenPage() {
    CDocument* doc = pages->OpenDocumentFile(nullptr);
    return doc ? dynamic_cast<CPMDIChildWnd*>(frame->MDIGetActive()) : nullptr;
  }
  int MenuIndex(const char* caption) {
    const HMENU bar = frame->GetMenu();
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
      char text[64] = {};
      GetMenuString(bar, UINT(i), text, sizeof text, MF_BYPOSITION);
      if (CString(text) == caption) return i;
    }
    return -1;
  }
  // Opens a pop-up of the bar and runs step while it is open.
  void WithMenuOpen(const char* caption, const std::function<void()>& step) {
    CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
    script.Then([&](HWND) { step(); });
    script.Then([](HWND) { CancelTrackedMenu(); });  // when the step's input left the menu open
    ASSERT_TRUE(TrackMenuBarItem(frame->m_hWnd, MenuIndex(caption)));
    PumpWaitingMessages();
  }
  CString Profile(const char* key) { return app.GetProfileString(app.section(), key, "?"); }

  CScratchTree tree;
  CTestApp app;
  CTestMainFrame* frame = nullptr;
  CMultiDocTemplate* pages = nullptr;
};

TEST_F(AppMainFrameTest, StartsAtTheStoredModeOnAConfigurableScreen) {
  struct Case {
    int width, height;
    const char* mode;
    const char* last;
    RECT expected;
    bool maximized;
  };
  const Case cases[] = {
      {1024, 768, "3", "", {0, 0, 802, 602}, false},
      {800, 600, "3", "", {0, 0, 800, 600}, true},
      {1280, 1024, "1", "Max 10,10,500,400", {0, 0, 1280, 1024}, true},
      {1024, 768, "1", "724,10,1324,400", {425, 10, 1025, 400}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    SetScreenSize(c.width, c.height);
    app.WriteProfileString(app.section(), "StartLastPos", c.mode);
    app.WriteProfileString(app.section(), "LastAppWindowPos", c.last);
    app.m_nCmdShow = SW_SHOWNORMAL;  // each case is a program start of its own, with the desktop's show command
    Start();
    // Showing the window again with the application's show command, as the program's start does, keeps it.
    frame->ShowWindow(app.m_nCmdShow);
    RECT rect{};
    frame->GetWindowRect(&rect);
    EXPECT_EQ(IsZoomed(frame->m_hWnd) != FALSE, c.maximized);
    EXPECT_EQ(rect.left, c.expected.left);
    EXPECT_EQ(rect.top, c.expected.top);
    EXPECT_EQ(rect.right, c.expected.right);
    EXPECT_EQ(rect.bottom, c.expected.bottom);
    if (c.maximized && CString(c.last).GetLength() > 0) {
      GetRestoredWindowRect(frame->m_hWnd, &rect);
      EXPECT_EQ(rect.right, 500) << "the stored rectangle is the one it restores to";
    }
    frame->DestroyWindow();
  }
}

TEST_F(AppMainFrameTest, WritesItsPositionWhenItGoesAndTheNextStartRestoresIt) {
  struct Case {
    const char* stored;
    bool maximize;
    RECT rect;
    const char* written;
    bool minimize = false;  // the program ends while the window is on the taskbar
  };
  const Case cases[] = {
      {"10,10,500,400", true, {}, "Max 10,10,500,400"},
      {"max 1,2,300,400", true, {}, "max 1,2,300,400"},
      {"", false, {20, 30, 620, 530}, "20,30,620,530"},
      {"", false, {20, 30, 50, 530}, ""},  // 30 wide
      {"10,10,500,400", true, {}, "Max 10,10,500,400", true},
      {"", false, {20, 30, 620, 530}, "20,30,620,530", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    app.WriteProfileString(app.section(), "StartLastPos", "0");
    app.WriteProfileString(app.section(), "LastAppWindowPos", c.stored);
    Start();
    if (c.maximize)
      frame->ShowWindow(SW_SHOWMAXIMIZED);
    else
      frame->MoveWindow(c.rect);
    if (c.minimize) frame->ShowWindow(SW_MINIMIZE);
    frame->DestroyWindow();
    EXPECT_EQ(Profile("LastAppWindowPos"), CString(c.written));
    EXPECT_EQ(app.restoreLastPosition, 1);
  }
  app.ExitInstance();
  EXPECT_EQ(Profile("StartLastPos"), CString("1"));
  EXPECT_EQ(Profile("Toolbar"), CString("1"));
}

// A second start of the program brings a minimised main window back as it was, in front.
TEST_F(AppMainFrameTest, ASecondStartBringsTheMinimisedWindowBack) {
  Start();
  frame->ShowWindow(SW_SHOWMAXIMIZED);
  frame->ShowWindow(SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(frame->m_hWnd));
  frame->SendMessage(PWM_ACTIVATE_INSTANCE, 0, 0);
  EXPECT_FALSE(IsIconic(frame->m_hWnd));
  EXPECT_TRUE(IsZoomed(frame->m_hWnd));
  EXPECT_EQ(GetActiveWindow(), frame->m_hWnd);
}

TEST_F(AppMainFrameTest, SnapshotShowsMenuBarToolbarStatusBarAndAPageWindow) {
  Start();
  ASSERT_NE(OpenPage(), nullptr);
  frame->m_wndStatusBar.SetPaneText(0, "Klar");
  frame->UpdateControlBars();
  CWindowPicture picture(frame->m_hWnd, "mainframe.png");
  ASSERT_TRUE(picture.Written());

  // "Arkiv" on the menu bar: dark strokes inside its item.
  RECT item{};
  ASSERT_TRUE(GetMenuItemRect(frame->m_hWnd, frame->GetMenu(), 0, &item));
  POINT corner{item.left, item.top};
  ScreenToClient(frame->m_hWnd, &corner);
  int dark = 0;
  for (int y = 0; y < item.bottom - item.top; ++y)
    for (int x = 0; x < item.right - item.left; ++x)
      if (GetRValue(picture.At(nullptr, corner.x + x, corner.y + y)) < 80) ++dark;
  EXPECT_GT(dark, 20) << "menu caption";

  // The calculator's button shows its green image.
  RECT button{};
  frame->m_wndToolBar.GetItemRect(frame->m_wndToolBar.CommandToIndex(ID_CALCULATOR), &button);
  EXPECT_EQ(picture.At(frame->m_wndToolBar.m_hWnd, (button.left + button.right) / 2, (button.top + button.bottom) / 2),
            kCalcImageColor);

  // The first pane's text.
  RECT pane{};
  frame->m_wndStatusBar.GetItemRect(0, &pane);
  dark = 0;
  for (int y = pane.top; y < pane.bottom; ++y)
    for (int x = pane.left; x < pane.left + 40; ++x)
      if (GetRValue(picture.At(frame->m_wndStatusBar.m_hWnd, x, y)) < 80) ++dark;
  EXPECT_GT(dark, 10) << "status pane text";

  // The page window's view is white.
  CView* view = frame->MDIGetActive()->GetActiveView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(picture.At(view->m_hWnd, 20, 20), RGB(255, 255, 255));
}

TEST_F(AppMainFrameTest, ToolbarButtonSendsItsCommandAndShowsItsTip) {
  Start();
  RECT button{};
  frame->m_wndToolBar.GetItemRect(0, &button);
  POINT middle{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
  ClientToScreen(frame->m_wndToolBar.m_hWnd, &middle);
  CUiDriver driver;
  driver.MoveMouseTo(middle);
  char tip[64] = {};
  GetWindowText(frame->m_wndToolBar.GetToolTips(), tip, sizeof tip);
  EXPECT_STREQ(tip, "Nytt");
  EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0), CString("Skapa ett nytt bokslut")) << "fly-by prompt";
  driver.ClickAt(middle);
  PumpWaitingMessages();
  EXPECT_EQ(Commands(), std::vector<UINT>{ID_FILE_NEW});
}

TEST_F(AppMainFrameTest, MenuItemsAreOwnerDrawnWhileTheMenuIsOpenAndPlainAfter) {
  Start();
  const HMENU tools = GetSubMenu(frame->GetMenu(), MenuIndex("&Verktyg"));
  WithMenuOpen("&Verktyg", [&] {
    EXPECT_EQ(frame->GetMenuEntryCount(), 3);
    EXPECT_TRUE(GetMenuState(tools, 0, MF_BYPOSITION) & MF_OWNERDRAW);
    CWindowPicture picture(GetTrackedMenuWindow(), "bitmapmenu.png");
    RECT item{};
    GetMenuItemRect(frame->m_hWnd, tools, 0, &item);
    POINT middle{item.left + (item.bottom - item.top) / 2, (item.top + item.bottom) / 2};
    ScreenToClient(GetTrackedMenuWindow(), &middle);
    EXPECT_EQ(picture.At(nullptr, middle.x, middle.y), kMenuBitmapColor) << "the item's bitmap in the icon column";
  });
  EXPECT_EQ(frame->GetMenuEntryCount(), 0);
  EXPECT_FALSE(GetMenuState(tools, 0, MF_BYPOSITION) & MF_OWNERDRAW);
  char text[64] = {};
  GetMenuString(tools, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&Räknare...\tF8|MENU_CALC");
}

// A row of an open menu that opens a submenu is enabled when any of the submenu's items is, whatever its first:
// here the first has no handler and is grey, the second has one. A submenu whose every item is grey greys its row.
TEST_F(AppMainFrameTest, ASubmenuRowFollowsAllItsItemsNotItsFirst) {
  Start();
  constexpr UINT kUnhandled = 40998;
  const HMENU tools = GetSubMenu(frame->GetMenu(), MenuIndex("&Verktyg"));
  const HMENU offered = CreatePopupMenu();
  AppendMenu(offered, MF_STRING, kUnhandled, "&Från program...");
  AppendMenu(offered, MF_STRING, ID_INTEREST, "Från &fil...");
  const HMENU greyOnly = CreatePopupMenu();
  AppendMenu(greyOnly, MF_STRING, kUnhandled, "&Från program...");
  AppendMenu(tools, MF_POPUP, reinterpret_cast<UINT_PTR>(offered), "&Import");
  AppendMenu(tools, MF_POPUP, reinterpret_cast<UINT_PTR>(greyOnly), "&Export");
  const UINT importRow = UINT(GetMenuItemCount(tools) - 2), exportRow = importRow + 1;
  const auto greyed = [](HMENU menu, UINT position) {
    return (GetMenuState(menu, position, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) != 0;
  };
  bool importGreyed = true, exportGreyed = false, firstGreyed = false, secondGreyed = true;
  WithMenuOpen("&Verktyg", [&] {
    importGreyed = greyed(tools, importRow);
    exportGreyed = greyed(tools, exportRow);
    firstGreyed = greyed(offered, 0);
    secondGreyed = greyed(offered, 1);
  });
  EXPECT_FALSE(importGreyed) << "the row followed its first item";
  EXPECT_TRUE(exportGreyed);
  EXPECT_TRUE(firstGreyed);
  EXPECT_FALSE(secondGreyed);
}

TEST_F(AppMainFrameTest, WithoutBitmapMenusTheBitmapNameIsCutOff) {
  app.WriteProfileString(app.section(), "NOBITMAPMENUES", "1");
  Start();
  const HMENU tools = GetSubMenu(frame->GetMenu(), MenuIndex("&Verktyg"));
  WithMenuOpen("&Verktyg", [&] {
    char text[64] = {};
    GetMenuString(tools, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Räknare...\tF8");
    EXPECT_FALSE(GetMenuState(tools, 0, MF_BYPOSITION) & MF_OWNERDRAW);
    EXPECT_EQ(frame->GetMenuEntryCount(), 0);
  });
}

TEST_F(AppMainFrameTest, AMnemonicSharedByItemsSelectsThemInTurnAndTheOnlyOneIsChosen) {
  Start();
  CUiDriver driver;
  const HMENU tools = GetSubMenu(frame->GetMenu(), MenuIndex("&Verktyg"));
  const auto highlighted = [&] {
    for (int i = 0; i < GetMenuItemCount(tools); ++i)
      if (GetMenuState(tools, UINT(i), MF_BYPOSITION) & MF_HILITE) return i;
    return -1;
  };
  // The menu takes each step's keys after the step, while it waits for the next.
  std::vector<int> steps;
  {
    CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
    script.Then([&](HWND) { driver.TypeText("r"); });  // "&Räknare..."
    for (int i = 0; i < 2; ++i) {
      script.Then([&](HWND) {
        steps.push_back(highlighted());
        driver.TypeText("r");  // "&Ränta" follows it, then round to the first again
      });
    }
    script.Then([&](HWND) {
      steps.push_back(highlighted());
      EXPECT_TRUE(Commands().empty()) << "a shared mnemonic chooses nothing";
      driver.TypeText("r");
      driver.PressKey(VK_RETURN);
    });
    script.Then([](HWND) { CancelTrackedMenu(); });  // when the keys left the menu open
    ASSERT_TRUE(TrackMenuBarItem(frame->m_hWnd, MenuIndex("&Verktyg")));
    PumpWaitingMessages();
  }
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 0}));
  WithMenuOpen("&Verktyg", [&] { driver.TypeText("O"); });
  PumpWaitingMessages();
  EXPECT_EQ(Commands(), (std::vector<UINT>{ID_INTEREST, ID_RECALC}));
  EXPECT_EQ(CommandsUnderAnOpenMenu(), std::vector<UINT>{}) << "the menu closes before its command runs";
  const int beeps = GetMessageBeepCount();
  WithMenuOpen("&Verktyg", [&] { driver.TypeText("x"); });
  EXPECT_EQ(GetMessageBeepCount(), beeps + 1) << "no item has x";
}

// A user who closes a menu with Escape and at once clicks its name again sees it drop down again: the press that
// opened it belonged to the menu and does not make the next one a double click.
TEST_F(AppMainFrameTest, TheSameBarItemOpensItsMenuAgainRightAfterEscapeClosedIt) {
  Start();
  const int tools = MenuIndex("&Verktyg");
  RECT item{};
  ASSERT_TRUE(GetMenuItemRect(frame->m_hWnd, frame->GetMenu(), UINT(tools), &item));
  const POINT middle{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  CUiDriver driver;
  std::vector<HMENU> opened;
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  script.Then([&](HWND) { opened.push_back(GetTrackedMenu()); driver.PressKey(VK_ESCAPE); })
      .Then([&](HWND) { opened.push_back(GetTrackedMenu()); CancelTrackedMenu(); });
  driver.ClickAt(middle);
  QueueMouseInput(WM_LBUTTONDOWN, middle);  // a user's press, soon after the first and at the same point
  QueueMouseInput(WM_LBUTTONUP, middle);
  driver.Pump();
  const HMENU popup = GetSubMenu(frame->GetMenu(), tools);
  EXPECT_EQ(opened, (std::vector<HMENU>{popup, popup})) << "the second click opened the menu again";
  EXPECT_FALSE(script.StepsLeft());
}

TEST_F(AppMainFrameTest, WindowMenuEnablesArrangingOnlyWithTwoWindows) {
  Start();
  const HMENU windows = GetSubMenu(frame->GetMenu(), MenuIndex("&Fönster"));
  const auto enabled = [&](UINT id) { return !(GetMenuState(windows, id, MF_BYCOMMAND) & MF_GRAYED); };
  ASSERT_NE(OpenPage(), nullptr);
  WithMenuOpen("&Fönster", [&] {
    EXPECT_TRUE(enabled(ID_CLOSE_WINDOW));
    EXPECT_FALSE(enabled(ID_WINDOW_CASCADE));
    EXPECT_FALSE(enabled(ID_WINDOW_TILE_VERT));
  });
  ASSERT_NE(OpenPage(), nullptr);
  WithMenuOpen("&Fönster", [&] { EXPECT_TRUE(enabled(ID_WINDOW_CASCADE)); });
  EXPECT_EQ(frame->GetMenuEntryCount(), 0);
}

TEST_F(AppMainFrameTest, NewPagesOpenMaximisedLikeTheActiveOneAndLendTheBarItsButtons) {
  Start();
  const int plainCount = GetMenuItemCount(frame->GetMenu());
  CPMDIChildWnd* first = OpenPage();
  ASSERT_NE(first, nullptr);
  first->MDIMaximize();
  EXPECT_EQ(GetMenuItemCount(frame->GetMenu()), plainCount + 4);
  CPMDIChildWnd* second = OpenPage();
  BOOL maximized = FALSE;
  EXPECT_EQ(frame->MDIGetActive(&maximized), second);
  EXPECT_TRUE(maximized);
  // The window menu is still found behind the lent items.
  WithMenuOpen("&Fönster", [&] {
    EXPECT_FALSE(GetMenuState(GetSubMenu(frame->GetMenu(), MenuIndex("&Fönster")), ID_WINDOW_CASCADE, MF_BYCOMMAND) & MF_GRAYED);
  });
  second->MDIRestore();
  EXPECT_EQ(GetMenuItemCount(frame->GetMenu()), plainCount);
}

TEST_F(AppMainFrameTest, AChildFrameThatRefusesKeepsItselfAndTheFrameOpen) {
  Start();
  CPMDIChildWnd* keeps = OpenPage();
  ASSERT_NE(OpenPage(), nullptr);
  const HWND kept = keeps->m_hWnd;
  CTestView::Refuses() = true;
  EXPECT_EQ(frame->SendMessage(PWM_QUERY_CLOSE_CHILDREN, 0, 0), 0);
  EXPECT_FALSE(frame->CloseChildFrames(nullptr));
  EXPECT_TRUE(IsWindow(kept));
  ::SendMessage(kept, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(kept)) << "WM_CLOSE asks the views too";
  EXPECT_TRUE(IsWindow(frame->m_hWnd));
  CTestView::Refuses() = false;
  EXPECT_TRUE(frame->CloseChildFrames(nullptr)) << "the next request works normally";
  EXPECT_EQ(frame->MDIGetActive(), nullptr);
  EXPECT_TRUE(pages->GetDocuments().empty());
}

TEST_F(AppMainFrameTest, CloseChildFramesKeepsTheFrameOfTheViewToKeep) {
  Start();
  CPMDIChildWnd* keep = OpenPage();
  ASSERT_NE(OpenPage(), nullptr);
  EXPECT_TRUE(frame->CloseChildFrames(keep->GetActiveView()));
  EXPECT_EQ(frame->MDIGetActive(), keep);
}

}  // namespace
