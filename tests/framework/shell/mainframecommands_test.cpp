// The main frame's commands that reach outside the program: the version news, the update from CD, a folder shown
// on request, and a click on the frame closing an open drop-down.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/controls/opendropdown.h"
#include "framework/shell/appmainframe.h"
#include "framework/services/explorerwindows.h"
#include "framework/messages/messageboxservice.h"
#include "framework/services/shellhelpers.h"
#include "platform/appfw/cmdtarget.h"
#include "platform/base/drives.h"
#include "platform/base/shellexec.h"
#include "platform/ui/message.h"
#include "platform/ui/screen.h"
#include "platform/ui/windowimpl.h"
#include "tests/framework/shell/shelltestkit.h"
#include "tests/support/fakeprogram.h"

namespace {

using namespace shelltest;

class CInfoFileApp : public CTestApp {
 public:
  CString GetInfoFileName() override { return "Nyheter-shelltest.txt"; }
};

class MainFrameCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddResources();
    SetScreenSize(1024, 768);
    app.m_pszProfileName = "C:\\FJOLMAR.INI";
    ASSERT_TRUE(app.CApp::InitInstance());
    frame = dynamic_cast<CTestMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
  }
  void TearDown() override {
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
  }
  std::filesystem::path Host(const CString& windowsPath) {
    std::string host;
    EXPECT_EQ(WindowsPathToHost(windowsPath, host), DWORD(ERROR_SUCCESS));
    return host;
  }
  CString Profile(const char* key) { return app.GetProfileString(app.section(), key, "?"); }
  // Runs a command as the frame's command routing does once its update has allowed it.
  void Run(UINT id) { frame->OnCmdMsg(id, CN_COMMAND, nullptr); }
  bool Enabled(UINT id) {
    CCmdUI ui;
    ui.m_nID = id;
    ui.DoUpdate(frame, TRUE);
    return ui.m_bEnabled != FALSE;
  }

  CScratchTree tree;
  CInfoFileApp app;
  CTestMainFrame* frame = nullptr;
  CScriptedMessageBox boxes;
};

class CFakeDropDown : public COpenDropDown {
 public:
  void CloseFromOutside() override { ++closed; }
  HWND GetDropDownWindow() const override { return nullptr; }
  int closed = 0;
};

}  // namespace

TEST_F(MainFrameCommandsTest, VersionNewsOpensTheInfoFileOrSaysWhyNot) {
  // The messages name the file by its place on this computer, not by a drive letter of the program's.
  const CString path = app.GetProgramFolder() + app.GetInfoFileName();
  const std::filesystem::path file = Host(path);
  const CString shown(file.string());
  ASSERT_EQ(shown.Find(":\\"), -1);
  frame->SendMessage(WM_COMMAND, ID_VERSION_NEWS, 0);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Hittar ej filen '" + shown + "'");

  std::ofstream(file) << "Nytt i denna version\n";
  {
    const CFakeProgram opener(tree.Root(), "xdg-open");
    frame->SendMessage(WM_COMMAND, ID_VERSION_NEWS, 0);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(opener.Arguments(true).find(file.filename().string()), std::string::npos);
    opener.Hide();  // a desktop without a program for it
    frame->SendMessage(WM_COMMAND, ID_VERSION_NEWS, 0);
  }
  std::filesystem::remove(file);
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[1].text, "Kan ej starta program för att visa filen '" + shown + "'");
}

TEST_F(MainFrameCommandsTest, UpdateFromCdAsksForTheDiscUntilTheInstallerStarts) {
  // No CD drive: the installer has no drive, the user is asked and cancels.
  boxes.Answer(IDCANCEL);
  Run(ID_UPDATE_FROM_CD);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Sätt i CD-skivan med " + app.m_pszAppName + " (INSTALL.EXE) och tryck därefter OK.");
  EXPECT_TRUE(frame->exitFlags.empty());
  EXPECT_EQ(Profile("CDUppdatering"), CString("1"));

  // A disc in drive E: with the installer on it starts, and the program makes way for it.
  const std::filesystem::path disc = std::filesystem::path(tree.Root()) / "cd";
  std::filesystem::create_directories(disc);
  std::ofstream(disc / "INSTALL.EXE") << "MZ";
  const CDriveMappingOverride drive('E', CDriveMapping{disc.string(), DRIVE_CDROM});
  const CFakeProgram opener(tree.Root(), "xdg-open");
  Run(ID_UPDATE_FROM_CD);
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_NE(opener.Arguments(true).find("INSTALL.EXE"), std::string::npos);
  EXPECT_EQ(frame->exitFlags, std::vector<int>{1});
  EXPECT_EQ(frame->waitedMs, 15000u);
  EXPECT_EQ(Profile("CDUppdatering"), CString("0"));
}

TEST_F(MainFrameCommandsTest, WebCommandsNeedAProgramForWebPages) {
  EXPECT_TRUE(Enabled(ID_CALCULATOR));
  EXPECT_TRUE(Enabled(ID_VERSION_NEWS));
  for (UINT id : {ID_HOME_PAGE, ID_WEB_SUPPORT, ID_UPDATE_FROM_CD, ID_UPDATE_INTERNET, ID_WEB_RESERVED})
    EXPECT_EQ(Enabled(id), HasHtmlHandler()) << id;
}

TEST_F(MainFrameCommandsTest, FolderShownOnRequestReportsAFailureOnlyWhenAsked) {
  static const CString missing = "C:\\Saknas";
  frame->SendMessage(WM_OPEN_FOLDER_LATER, reinterpret_cast<WPARAM>(&missing), 0);
  EXPECT_TRUE(boxes.Boxes().empty());
  frame->SendMessage(WM_OPEN_FOLDER_LATER, reinterpret_cast<WPARAM>(&missing), 1);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, CString("Det gick inte att öppna filen '" + std::string(PathAsUserKnowsIt("C:\\Saknas")) + "'"));
}

TEST_F(MainFrameCommandsTest, AClickOnTheFrameClosesAnOpenDropDown) {
  CFakeDropDown dropDown;
  SetOpenDropDown(&dropDown);
  frame->SendMessage(WM_LBUTTONDOWN, 0, 0);
  frame->SendMessage(WM_NCLBUTTONDOWN, 0, 0);
  SetOpenDropDown(nullptr);
  EXPECT_EQ(dropDown.closed, 2);
}
