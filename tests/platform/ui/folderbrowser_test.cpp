#include "platform/ui/folderbrowser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/support/scratchtree.h"

namespace {

struct Heard {
  std::vector<std::string> events;
  const char* initial = nullptr;
};

std::string PathOf(LPCITEMIDLIST item) {
  char path[MAX_PATH];
  return SHGetPathFromIDListA(item, path) ? std::string(path) : std::string("(none)");
}

int Callback(HWND browser, UINT message, LPARAM data, LPARAM callbackData) {
  auto* heard = reinterpret_cast<Heard*>(callbackData);
  if (message == BFFM_INITIALIZED) {
    heard->events.push_back("init");
    SendMessage(browser, BFFM_SETSELECTIONA, TRUE, LPARAM(heard->initial));
    SendMessage(browser, BFFM_SETSTATUSTEXTA, 0, LPARAM("status"));
  } else if (message == BFFM_SELCHANGED) {
    heard->events.push_back("sel " + PathOf(reinterpret_cast<LPCITEMIDLIST>(data)));
  }
  return 0;
}

int IndexOf(HWND browser, const char* item) {
  return int(SendDlgItemMessage(browser, kFolderBrowserList, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(item)));
}

void Choose(HWND browser, const char* item, WORD code) {
  SendDlgItemMessage(browser, kFolderBrowserList, LB_SETCURSEL, WPARAM(IndexOf(browser, item)), 0);
  SendMessage(browser, WM_COMMAND, MAKEWPARAM(kFolderBrowserList, code), 0);
}

class FolderBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.MakeFolder("Data/Kopior/Gamla");
    tree.MakeFolder("Data/Arkiv");
  }
  BROWSEINFOA Info(Heard& heard) {
    BROWSEINFOA info;
    info.pszDisplayName = displayName;
    info.lpszTitle = "Välj mapp:";
    info.ulFlags = BIF_NEWDIALOGSTYLE;
    info.lpfn = Callback;
    info.lParam = LPARAM(&heard);
    return info;
  }
  CScratchTree tree;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  char displayName[MAX_PATH] = {};
};

TEST_F(FolderBrowserTest, StartsAtTheCallersFolderAndAnswersTheChosenOne) {
  Heard heard;
  heard.initial = "C:\\Data\\Kopior";
  BROWSEINFOA info = Info(heard);
  std::string status, title;
  script.Then([&](HWND browser) {
    char text[100] = {};
    GetDlgItemText(browser, kFolderBrowserStatus, text, sizeof text);
    status = text;
    GetDlgItemText(browser, kFolderBrowserTitle, text, sizeof text);
    title = text;
    Choose(browser, "Kopior", LBN_DBLCLK);  // into the folder: its subfolders show
    Choose(browser, "Gamla", LBN_SELCHANGE);
    driver.ClickDialogItem(browser, IDOK);
  });
  LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
  ASSERT_NE(nullptr, chosen);
  EXPECT_EQ("C:\\Data\\Kopior\\Gamla", PathOf(chosen));
  EXPECT_STREQ("Gamla", displayName);
  EXPECT_EQ("status", status);
  EXPECT_EQ("Välj mapp:", title);
  EXPECT_EQ((std::vector<std::string>{"init", "sel C:\\Data\\Kopior", "sel C:\\Data\\Kopior",
                                      "sel C:\\Data\\Kopior\\Gamla"}),
            heard.events);
  ILFree(chosen);
}

TEST_F(FolderBrowserTest, CancelAnswersNullAndTheComputerHasNoPath) {
  Heard heard;
  heard.initial = "C:\\";
  BROWSEINFOA info = Info(heard);
  script.Then([&](HWND browser) { driver.ClickDialogItem(browser, IDCANCEL); });
  EXPECT_EQ(nullptr, SHBrowseForFolderA(&info));

  script.Then([&](HWND browser) {
    Choose(browser, "C:\\", LBN_DBLCLK);  // into the drive, listed under the computer
    SendDlgItemMessage(browser, kFolderBrowserList, LB_SETCURSEL, 0, 0);
    SendMessage(browser, WM_COMMAND, MAKEWPARAM(kFolderBrowserList, LBN_DBLCLK), 0);  // up from a drive
    driver.ClickDialogItem(browser, IDOK);
  });
  LPITEMIDLIST computer = SHBrowseForFolderA(&info);
  ASSERT_NE(nullptr, computer);
  EXPECT_EQ("(none)", PathOf(computer));
  ILFree(computer);
  EXPECT_EQ(nullptr, ILCreateFromPathA("C:\\Saknas"));
}

}  // namespace
