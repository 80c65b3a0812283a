// The application bases: settings read with their fall-backs and written back, the recent-file count, the key
// filter that sends its commands to the current dialog only, and help requests that arrive twice at once.

#include "framework/shell/bokbaseapp.h"

#include <gtest/gtest.h>

#include "framework/shell/currentdialog.h"
#include "platform/base/clock.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"
#include "tests/framework/shell/shelltestkit.h"

namespace {

using namespace shelltest;

// The profile name, the current dialog and the windows a test leaves open are set up or cleared
// here, so a test starts without anything from the one before it.
class BokBaseAppTest : public ::testing::Test {
 protected:
  void SetUp() override { app.m_pszProfileName = "C:\\FJOLMAR.INI"; }
  // The current dialog is global, so it is cleared before the windows go; otherwise it would still
  // name a destroyed window. Messages are pumped last, to take those that the destruction itself
  // has queued.
  void TearDown() override {
    ExchangeCurrentDialog(nullptr);
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
  }
  void Write(const char* key, const char* value) { app.WriteProfileString(app.section(), key, value); }
  // The fall-back "?" tells an entry that is missing from one that is stored empty.
  CString Read(const char* key) { return app.GetProfileString(app.section(), key, "?"); }

  CScratchTree tree;
  CTestApp app;
};

TEST_F(BokBaseAppTest, SettingsOutOfRangeFallBackToTheirDefaults) {
  struct Case {
    const char* bodySize;
    const char* margins;
    const char* rtfTable;
    int expectedBody;
    RECT expectedMargins;
    int expectedRtf;
  };
  // One bad margin replaces all four: "10,10,10,250" gives 43,40,20,12 and not 10,10,10,12, and so
  // does "1,2,3", which has too few numbers. Negative margins are accepted down to at least -50.
  // Body sizes 5 and 33 both become 10, and the RTF values 7 and -1 both become 1.
  const Case cases[] = {
      {"12", "1,2,3,4", "0", 12, {1, 2, 3, 4}, 0},
      {"5", "10,10,10,250", "7", 10, {43, 40, 20, 12}, 1},
      {"33", "-50,-50,-50,-50", "1", 10, {-50, -50, -50, -50}, 1},
      {"x", "1,2,3", "-1", 10, {43, 40, 20, 12}, 1},
  };
  // The same application loads every row, so a fall-back has to overwrite the value of the row
  // before: the second row expects 10 after the first has set 12.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.margins);
    Write("BodySize", c.bodySize);
    Write("Margins", c.margins);
    Write("RTFTable", c.rtfTable);
    app.LoadSettings();
    const CProgramPrintSettings& print = GetProgramPrintSettings();
    EXPECT_EQ(print.bodySize, c.expectedBody);
    EXPECT_EQ(print.margins.left, c.expectedMargins.left);
    EXPECT_EQ(print.margins.bottom, c.expectedMargins.bottom);
    EXPECT_EQ(print.rtfTable, c.expectedRtf);
  }
}

TEST_F(BokBaseAppTest, SavedSettingsLoadAgainAndReadOnlyOnesAreNotWritten) {
  // Nothing has been written yet, so the three checks that follow show the defaults.
  app.LoadSettings();
  EXPECT_STREQ(GetProgramPrintSettings().tableFont, "Arial");
  EXPECT_EQ(app.zeroBalanceText, CString("-"));
  EXPECT_TRUE(app.hideNavigateBarInReport);
  std::snprintf(GetProgramPrintSettings().tableFont, 32, "%s", "Verdana");
  GetProgramPrintSettings().margins = RECT{5, 6, 7, 8};
  app.zeroBalanceText = "0";
  app.hideNavigateBarInReport = false;
  app.pdfPath = "C:\\PDF\\";
  app.SaveSettings();
  EXPECT_EQ(Read("Margins"), CString("5,6,7,8"));
  // SaveSettings leaves these two entries out, so Read gets its fall-back.
  EXPECT_EQ(Read("RTFTable"), CString("?"));
  EXPECT_EQ(Read("KortRRRubrik"), CString("?"));
  // The second application starts with its own members, so its zero text, bar setting and path can
  // come only from the profile file that both share.
  CTestApp next;
  next.m_pszProfileName = app.m_pszProfileName;
  next.LoadSettings();
  EXPECT_STREQ(GetProgramPrintSettings().tableFont, "Verdana");
  EXPECT_EQ(next.zeroBalanceText, CString("0"));
  EXPECT_FALSE(next.hideNavigateBarInReport);
  EXPECT_EQ(next.pdfPath, CString("C:\\PDF\\"));
}

TEST_F(BokBaseAppTest, RecentFileCountIsClamped) {
  AddResources();
  for (const auto& [stored, count] : {std::pair{"-3", 0u}, std::pair{"40", 16u}, std::pair{"", 4u}}) {
    // A null value removes the entry, which the "40" of the row before would otherwise leave
    // behind. The row then shows the default count, 4, while -3 is raised to 0 and 40 is lowered
    // to 16.
    app.WriteProfileString(app.section(), "MaxMRU", *stored ? stored : nullptr);  // "": no entry
    // The qualified call runs the base class's InitInstance even if the test application overrides
    // it. It creates a main window in each round, which is why the loop destroys one each time.
    ASSERT_TRUE(app.CApp::InitInstance());
    EXPECT_EQ(app.GetRecentFileCount(), count) << stored;
    app.m_pMainWnd->DestroyWindow();
  }
}

// A window that records the commands it gets.
class CRecorder : public CWnd {
 public:
  std::vector<UINT> commands;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // Menu and accelerator commands come with a zero lParam, and a control's notification carries
    // its window handle there. The high word only tells menu from accelerator, so the low word
    // alone is kept.
    if (!lParam) commands.push_back(LOWORD(DWORD(wParam)));  // commands, not control notifications
    return TRUE;
  }
};

TEST_F(BokBaseAppTest, KeyFilterSendsCommandsToTheCurrentDialogOnly) {
  CRecorder main, dialog, other;
  ASSERT_TRUE(main.CreateEx(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  ASSERT_TRUE(dialog.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
  ASSERT_TRUE(other.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100, nullptr, nullptr));
  const HWND field = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, dialog.m_hWnd, nullptr, nullptr, nullptr);
  app.m_pMainWnd = &main;
  ExchangeCurrentDialog(dialog.m_hWnd);
  CUiDriver driver;
  // Focus is in a child of the current dialog, as when a user types in a field, so the filter has
  // to get from the field to the dialog around it.
  SetFocus(field);
  driver.PressKeyWith(VK_CONTROL, VK_NEXT);
  driver.PressKeyWith(VK_CONTROL, 'N');
  driver.PressKeyWith(VK_CONTROL, 0xDE);
  driver.PressKey(VK_NEXT);  // without Ctrl: nothing
  driver.PressKey(VK_F8);
  EXPECT_EQ(dialog.commands, (std::vector<UINT>{ID_RECORD_NEXT, ID_RECORD_NEW, ID_RECORD_CHANGE}));
  // F8 goes to the main window even though the focus is inside the dialog; the record keys go to
  // the dialog.
  EXPECT_EQ(main.commands, std::vector<UINT>{ID_CALCULATOR});
  // The dialog is still registered as the current one, but another window now has the focus. The
  // same Ctrl+Page Down that worked before must leave the count at 3.
  SetActiveWindow(other.m_hWnd);
  SetFocus(other.m_hWnd);
  driver.PressKeyWith(VK_CONTROL, VK_NEXT);
  EXPECT_EQ(dialog.commands.size(), 3u) << "a window that is not the current dialog sends nothing";
  // The application belongs to the fixture and outlives the local window, so its pointer is
  // cleared before that window is destroyed.
  app.m_pMainWnd = nullptr;
}

TEST_F(BokBaseAppTest, TheSameHelpRequestTwiceAtOnceOpensTheHelpOnce) {
  // With the clock held still, the first two calls fall on the same tick.
  CTickCountOverride clock;
  app.WinHelp(0, HELP_CONTENTS);
  app.WinHelp(0, HELP_CONTENTS);
  EXPECT_EQ(app.helpShownCount, 1);
  app.WinHelp(5, HELP_CONTEXT);
  EXPECT_EQ(app.helpShownCount, 2) << "another request";
  // Moves past the time in which a repeat is dropped: with a double-click time of 500 ms the clock
  // advances 1001 ms, and the same request counts again.
  clock.Advance(2 * GetDoubleClickTime() + 1);
  app.WinHelp(5, HELP_CONTEXT);
  EXPECT_EQ(app.helpShownCount, 3);
}

}  // namespace
