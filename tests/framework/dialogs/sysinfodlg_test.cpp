// The system information dialog: its rows on older and newer systems, the values of the folder kinds, the
// right-button menu of a row and the security centre's failure.

#include "framework/dialogs/sysinfodlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/scratchtree.h"
#include "tests/framework/controls/appsupport_testkit.h"
#include "framework/controls/papp.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/types/messageboxservice.h"
#include "platform/base/systemstatus.h"
#include "platform/ui/controls.h"
#include "platform/ui/menu.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/windowimpl.h"

namespace {

CPWinVersion Windows2000() {
  CPWinVersion version;
  version.win2000 = true;
  return version;
}

CPWinVersion WindowsXP() {
  CPWinVersion version;
  version.winXP = true;
  return version;
}

const SystemInfoRow kRows[] = {{1811, 5}, {61561, 11}, {1819, 13}, {1810, 9}};

// The texts and states of the shown menu, "-" for a separator and "(grayed)" after a disabled item.
std::vector<std::string> MenuItems(HMENU menu) {
  std::vector<std::string> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[128] = {};
    GetMenuString(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
    const UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
    if (state & MF_SEPARATOR) {
      items.emplace_back("-");
      continue;
    }
    items.push_back(std::string(text) + ((state & MF_GRAYED) ? " (grayed)" : ""));
  }
  return items;
}

class SystemInfoTest : public ::testing::Test {
 protected:
  SystemInfoTest() {
    support_.dataFolder = "C:\\Saknas";
    support_.defaultFolder = "C:\\Dokument";
  }
  ~SystemInfoTest() override {
    for (HWND top : std::vector<HWND>(ui::TopLevelWindows())) DestroyWindow(top);
    PumpWaitingMessages();
  }
  static POINT RowPoint(HWND dialog, int row) {
    HWND list = GetDlgItem(dialog, IDC_SYSTEMINFO_GRID);
    RECT item{};
    SendMessage(list, LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&item));
    return POINT{item.left + 5, (item.top + item.bottom) / 2};
  }

  CScratchTree tree_;
  CPApp app_;
  CTestAppSupport support_;
  CModalScript script_{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver_;
};

TEST_F(SystemInfoTest, SecurityRowExistsFromWindowsXPOn) {
  CSystemInfoGridData older(Windows2000());
  older.SetRows(kRows, 4);
  EXPECT_EQ(older.GetRowCount(), 4);
  EXPECT_STREQ(older.GetCellText(4, 0), "");

  CSystemInfoGridData newer(WindowsXP());
  newer.SetRows(kRows, 4);
  ASSERT_EQ(newer.GetRowCount(), 5);
  EXPECT_STREQ(newer.GetCellText(4, 0), "S\xE4kerhet");
  EXPECT_STREQ(newer.GetCellText(4, 1), "Windows S\xE4kerhetscenter");
  EXPECT_STREQ(newer.GetCellText(5, 0), "");
  EXPECT_STREQ(newer.GetCellText(-1, 0), "");
}

TEST_F(SystemInfoTest, ValuesOfTheKinds) {
  support_.dataFilesFolder = "C:\\Program\\Data\\";
  const struct {
    int kind;
    const char* value;
  } cases[] = {
      {11, "C:\\Program\\Data\\"}, {13, "C:\\Saknas"}, {14, "C:\\Dokument"}, {6, "C:\\WINDOWS"},
      {7, "C:\\WINDOWS\\system32"}, {9, ""},          {10, ""},            {42, ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(SystemInfoValue(c.kind), c.value) << c.kind;
  EXPECT_STREQ(FreeMemoryText(37), "63%");
  EXPECT_STREQ(FreeMemoryText(0), "100%");
  const CString memory = SystemInfoValue(3);
  EXPECT_EQ(memory.Right(3), " KB");
  EXPECT_NE(SystemInfoValue(1), "");
  EXPECT_NE(SystemInfoValue(2).Find('.'), -1);
  MEMORYSTATUS status;
  GlobalMemoryStatus(&status);
  EXPECT_LE(status.dwMemoryLoad, 100u);
}

TEST_F(SystemInfoTest, TheTableCannotBeEdited) {
  CSystemInfoGridData data(WindowsXP());
  data.SetRows(kRows, 4);
  const CString before = data.GetCellText(1, 1);
  EXPECT_FALSE(data.AllowsEditing());
  EXPECT_TRUE(data.StoreCellText(1, 1, "C:\\Annat"));
  EXPECT_EQ(data.GetCellText(1, 1), before);
  EXPECT_TRUE(data.AnswersColumnQuery(1, 0));
  EXPECT_FALSE(data.AnswersColumnQuery(1, 1));
}

TEST_F(SystemInfoTest, TableOfNoRowsShowsTheDialogsOwnSeven) {
  CSystemInfoDlg dialog;
  dialog.SetRows(kRows, 0);
  int lines = 0;
  char first[256] = {};
  bool formulasShown = true;
  script_.Then([&](HWND window) {
    lines = int(SendDlgItemMessage(window, IDC_SYSTEMINFO_GRID, LB_GETCOUNT, 0, 0));
    SendDlgItemMessage(window, IDC_SYSTEMINFO_GRID, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
    formulasShown = IsWindowVisible(GetDlgItem(window, IDC_SYSTEMINFO_FORMULAS));
    driver_.PressKey(VK_RETURN);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(lines, dialog.GetGridData().GetRowCount());
  EXPECT_GE(lines, 7);
  EXPECT_EQ(std::string(first).rfind("Operativsystem\t", 0), 0u) << first;
  EXPECT_FALSE(formulasShown);
}

TEST_F(SystemInfoTest, OpenFolderIsOfferedOnlyForAnExistingFolder) {
  tree_.MakeFolder("Finns");
  const struct {
    const char* dataFolder;
    const char* item;
  } cases[] = {{"C:\\Saknas", "\xD6ppna mapp ... (grayed)"}, {"C:\\Finns", "\xD6ppna mapp ..."}};
  for (const auto& c : cases) {
    support_.dataFolder = c.dataFolder;
    CSystemInfoDlg dialog;
    dialog.SetRows(kRows, 4);
    std::vector<std::string> items;
    script_.Then([&](HWND window) {
      const POINT point = RowPoint(window, 2);  // the ini folder's row
      driver_.ClickClientPoint(GetDlgItem(window, IDC_SYSTEMINFO_GRID), point.x, point.y);
      HWND list = GetDlgItem(window, IDC_SYSTEMINFO_GRID);
      SendMessage(list, WM_RBUTTONDOWN, 0, PointToLParam(point.x, point.y));
      SendMessage(list, WM_RBUTTONUP, 0, PointToLParam(point.x, point.y));
    });
    script_.Then([&](HWND) {
      EXPECT_EQ(dialog.GetCurrentRow(), 2);
      items = MenuItems(GetTrackedMenu());
      CancelTrackedMenu();
    });
    script_.Then([&](HWND) { driver_.PressKey(VK_ESCAPE); });
    dialog.DoModal();
    EXPECT_EQ(dialog.GetCurrentRow(), -1);  // the window is gone
    ASSERT_EQ(items.size(), 1u) << c.dataFolder;
    EXPECT_EQ(items[0], c.item) << c.dataFolder;
  }
}

TEST_F(SystemInfoTest, SecurityCenterThatCannotStartIsReported) {
  CScriptedMessageBox boxes;
  CSystemInfoDlg dialog;
  dialog.SetRows(kRows, 4);
  std::vector<std::string> items;
  script_.Then([&](HWND window) {
    if (dialog.GetGridData().GetRowCount() <= 4) {  // no security row on this system
      driver_.PressKey(VK_ESCAPE);
      return;
    }
    const POINT point = RowPoint(window, 4);
    HWND list = GetDlgItem(window, IDC_SYSTEMINFO_GRID);
    SendMessage(list, WM_RBUTTONUP, 0, PointToLParam(point.x, point.y));
  });
  script_.Then([&](HWND) {
    items = MenuItems(GetTrackedMenu());
    EXPECT_TRUE(ChooseTrackedMenuItem(kRButtonMenuFirstId));
  });
  script_.Then([&](HWND) { driver_.PressKey(VK_ESCAPE); });
  dialog.DoModal();
  if (items.empty()) GTEST_SKIP() << "the system reports no security centre";
  EXPECT_EQ(items, (std::vector<std::string>{"\xD6ppna S\xE4kerhetscenter"}));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_STREQ(boxes.Boxes()[0].text, "Det gick inte att starta Windows S\xE4kerhetscenter.");
}

}  // namespace
