/*
 * Checks how a folder's window is found by its title and how a folder is opened, either at once or
 * through a message posted to the main window. The windows are created for each test with class
 * names that decide whether the search may return them. A fake xdg-open records the path it is
 * given, which shows both what was opened and that a posted request starts nothing by itself.
 */
#include "framework/services/explorerwindows.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "framework/messages/messageboxservice.h"
#include "platform/base/drives.h"
#include "platform/base/resources.h"
#include "platform/ui/message.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "tests/support/fakeprogram.h"

namespace {

const StringResource kTitle[] = {{2, "Fjolmar"}};

// Top-level windows of three classes: another program's, a file manager's and the application's own.
class ExplorerWindowsTest : public ::testing::Test {
 protected:
  // The scratch folder is created while drive_ is initialised, so it exists before opener_ is set
  // up in it.
  ExplorerWindowsTest()
      : root_(std::filesystem::temp_directory_path() / ("explorer-" + std::to_string(::getpid()))),
        drive_('C', CDriveMapping{(std::filesystem::create_directories(root_ / "Export"), root_.string())}),
        opener_(root_, "xdg-open") {
    AddStringTable(GetProgramModule(), kTitle);
    for (const char* name : {"OtherProgram", "CabinetWClass", "QORVI_Fjolmar_Frame"}) {
      WNDCLASS wc;
      wc.lpfnWndProc = DefWindowProc;
      wc.lpszClassName = name;
      RegisterClass(&wc);
    }
  }
  ~ExplorerWindowsTest() override {
    // A window left behind could match a title search in a later test.
    for (HWND window : windows_) DestroyWindow(window);
    std::filesystem::remove_all(root_);
  }

  HWND Make(const char* className, const char* title) {
    windows_.push_back(CreateWindow(className, title, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                    nullptr));
    return windows_.back();
  }

  std::filesystem::path root_;
  CDriveMappingOverride drive_;
  CFakeProgram opener_;
  std::vector<HWND> windows_;
};

}  // namespace

TEST_F(ExplorerWindowsTest, FindsWindowsByTheirTitle) {
  const HWND explorer = Make("CabinetWClass", "C:\\Export");
  Make("QORVI_Fjolmar_Frame", "Fjolmar - c:\\bureau\\kund");
  EXPECT_FALSE(IsFolderWindowOpen("c:\\export"));  // only a file manager shows it
  // True searches for a file manager's window, false for another program's. Upper and lower case
  // are treated as equal.
  EXPECT_EQ(FindExplorerWindow("C:\\EXPORT", true), explorer);
  EXPECT_FALSE(IsFolderWindowOpen("C:\\Bureau\\Kund"));  // the application's own window is never taken
  // The path need only be part of the title: here it follows a program name and a hyphen.
  const HWND other = Make("OtherProgram", "Byr\xE5program - C:\\Bureau\\Kund");
  EXPECT_EQ(FindExplorerWindow("c:\\bureau\\kund", false), other);
  EXPECT_FALSE(IsFolderWindowOpen("C:\\Nothing"));
}

TEST_F(ExplorerWindowsTest, OpeningAFolder) {
  CScriptedMessageBox box;
  // The second argument decides whether a failure is shown: false stays silent, true gives one
  // message box.
  EXPECT_FALSE(OpenFolderInExplorer("C:\\Missing\\", false, false));
  EXPECT_TRUE(box.Boxes().empty());
  EXPECT_FALSE(OpenFolderInExplorer("C:\\Missing\\", true, false));
  ASSERT_EQ(box.Boxes().size(), 1u);
  EXPECT_EQ(box.Boxes()[0].text, "Det gick inte att \xF6ppna filen '" + std::string(PathAsUserKnowsIt("C:\\Missing\\")) + "'");
  // The opener receives the real path behind the drive mapping: "C:\Export\" arrives as the
  // scratch folder's Export, without the closing separator.
  EXPECT_TRUE(OpenFolderInExplorer("C:\\Export\\", true, false));
  EXPECT_EQ(opener_.Arguments(true), (root_ / "Export").string() + "\n");
}

TEST_F(ExplorerWindowsTest, APostedOpeningReachesTheMainWindow) {
  const HWND main = Make("OtherProgram", "Main");
  SetFolderOpeningWindow(main);
  // The third argument posts the request to the registered window instead of opening the folder
  // now.
  EXPECT_TRUE(OpenFolderInExplorer("C:\\Export\\", true, true));
  MSG msg;
  // The same value as lower and upper limit picks out this one message and skips others in the
  // queue.
  ASSERT_TRUE(PeekMessage(&msg, main, WM_OPEN_FOLDER_LATER, WM_OPEN_FOLDER_LATER, PM_REMOVE));
  EXPECT_EQ(*reinterpret_cast<const CString*>(msg.wParam), "C:\\Export\\");
  EXPECT_EQ(msg.lParam, 1);
  // The registration outlasts the test, so it is cleared before the fixture destroys the window.
  SetFolderOpeningWindow(nullptr);
  EXPECT_FALSE(opener_.WasRun());
}
