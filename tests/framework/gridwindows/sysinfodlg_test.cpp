// The system information dialog: its rows on older and newer systems, the values of the folder kinds, the
// right-button menu of a row and the security centre's failure.

#include "framework/gridwindows/sysinfodlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/scratchtree.h"
#include "tests/framework/controls/appsupport_testkit.h"
#include "framework/controls/papp.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/messages/messageboxservice.h"
#include "platform/base/systemstatus.h"
#include "platform/ui/controls.h"
#include "platform/ui/menu.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/windowimpl.h"
#include "tests/support/windowpicture.h"

namespace {

// The version is handed to CSystemInfoGridData's constructor, so the tests that build the model
// directly can choose a system. The tests that open the whole dialog take the system they get.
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

// The second number is the kind that SystemInfoValue takes. The tests count on the positions: row
// 2 holds kind 13, which follows support_.dataFolder, and row 3 holds kind 9, which is no folder.
const SystemInfoRow kRows[] = {{1811, 5}, {61561, 11}, {1819, 13}, {1810, 9}};

// The texts and states of the shown menu, "-" for a separator and "(grayed)" after a disabled item.
std::vector<std::string> MenuItems(HMENU menu) {
  // A count of zero or less skips the loop and gives an empty vector, which the callers read as no
  // menu seen.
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
    // No folder of this name is made in the scratch tree, so it stands for a setting whose folder
    // is absent.
    support_.dataFolder = "C:\\Saknas";
    support_.defaultFolder = "C:\\Dokument";
  }
  ~SystemInfoTest() override {
    // The loop walks its own copy of the handles, so destroying windows cannot disturb the
    // iteration.
    for (HWND top : std::vector<HWND>(ui::TopLevelWindows())) DestroyWindow(top);
    PumpWaitingMessages();
  }
  // The centre of a table cell in the grid's client coordinates.
  static POINT CellPoint(CSystemInfoDlg& dialog, int row, int column) {
    // The grid counts its cells from 1 where the model counts from 0, even though this table shows
    // no column headers. Model cell (2, 1) is grid cell (3, 2).
    return dialog.GetGridData().GetGrid()->GetCellRect(row + 1, column + 1).CenterPoint();
  }

  // Members are built in this order and destroyed in reverse, so the scratch tree outlives the
  // application, the support object and the script.
  CScratchTree tree_;
  CPApp app_;
  CTestAppSupport support_;
  // Steps given to Then run while DoModal blocks, so a test queues them before that call. A
  // problem in the script becomes a test failure instead of passing unseen.
  CModalScript script_{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver_;
};

TEST_F(SystemInfoTest, SecurityRowExistsFromWindowsXPOn) {
  CSystemInfoGridData older(Windows2000());
  older.SetRows(kRows, 4);
  EXPECT_EQ(older.GetRowCount(), 4);
  EXPECT_STREQ(older.GetCellText(4, 0), "");

  // The security row is added behind the rows that were set: four rows give a count of 5 and the
  // extra one has index 4. Indexes outside the table, here 5 and -1, give an empty text.
  CSystemInfoGridData newer(WindowsXP());
  newer.SetRows(kRows, 4);
  ASSERT_EQ(newer.GetRowCount(), 5);
  // The escape ends at the k because k is no hex digit. A letter from a to f straight after it
  // would be read as part of the number.
  EXPECT_STREQ(newer.GetCellText(4, 0), "S\xE4kerhet");
  EXPECT_STREQ(newer.GetCellText(4, 1), "Windows S\xE4kerhetscenter");
  EXPECT_STREQ(newer.GetCellText(5, 0), "");
  EXPECT_STREQ(newer.GetCellText(-1, 0), "");
}

TEST_F(SystemInfoTest, ValuesOfTheKinds) {
  // The trailing backslash is there to show that kind 11 passes the setting on unchanged.
  support_.dataFilesFolder = "C:\\Program\\Data\\";
  const struct {
    int kind;
    const char* value;
  } cases[] = {
      {11, "C:\\Program\\Data\\"}, {13, "C:\\Saknas"}, {14, "C:\\Dokument"}, {6, "C:\\WINDOWS"},
      {7, "C:\\WINDOWS\\system32"}, {9, ""},          {10, ""},            {42, ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(SystemInfoValue(c.kind), c.value) << c.kind;
  // The argument is the share in use and the text is what remains: 100 - 37 = 63.
  EXPECT_STREQ(FreeMemoryText(37), "63%");
  EXPECT_STREQ(FreeMemoryText(0), "100%");
  // These values depend on the machine, so only their form is checked.
  const CString memory = SystemInfoValue(3);
  EXPECT_EQ(memory.Right(3), " KB");
  EXPECT_NE(SystemInfoValue(1), "");
  EXPECT_NE(SystemInfoValue(2).Find('.'), -1);
  MEMORYSTATUS status;
  GlobalMemoryStatus(&status);
  // FreeMemoryText counts down from 100, so a load above that would leave a negative share.
  EXPECT_LE(status.dwMemoryLoad, 100u);
}

// A folder row shows the folder as the desktop writes it; its menu and "Öppna mapp" still reach it by the program's
// own path. Other rows show their values as they are.
TEST_F(SystemInfoTest, AFolderRowShowsTheHostPath) {
  CSystemInfoGridData data(WindowsXP());
  data.SetRows(kRows, 4);
  EXPECT_EQ(std::string(data.GetCellText(2, 1)), tree_.Root() + "/c/Saknas");  // the data folder
  EXPECT_EQ(data.FolderOfRow(2), "C:\\Saknas");
  EXPECT_EQ(data.FolderOfRow(3), "") << "the row of a value that is no folder";
  EXPECT_EQ(data.GetCellText(3, 1), SystemInfoValue(9));
}

TEST_F(SystemInfoTest, TheTableCannotBeEdited) {
  CSystemInfoGridData data(WindowsXP());
  data.SetRows(kRows, 4);
  const CString before = data.GetCellText(1, 1);
  EXPECT_FALSE(data.HasColumnHeaders());
  // The store answers true although the text is dropped; the comparison below is what proves that
  // the cell kept its value.
  EXPECT_TRUE(data.StoreCellText(1, 1, "C:\\Annat"));
  EXPECT_EQ(data.GetCellText(1, 1), before);
  EXPECT_EQ(1, data.IsCellAlwaysEditable(1, 0));
  EXPECT_EQ(0, data.IsCellAlwaysEditable(1, 1));
}

TEST_F(SystemInfoTest, TableOfNoRowsShowsTheDialogsOwnSeven) {
  CSystemInfoDlg dialog;
  // The count of 0 decides, not the pointer: the dialog falls back to its own rows although kRows
  // is passed.
  dialog.SetRows(kRows, 0);
  int lines = 0;
  CString first;
  // This flag and pictureShowsTexts start at the opposite of what is expected, so the test fails
  // if the step never runs.
  bool formulasShown = true;
  std::vector<int> widths;
  bool pictureShowsTexts = false;
  script_.Then([&](HWND window) {
    CPGrid* grid = dialog.GetGridData().GetGrid();
    lines = grid->QueryRowCount();
    // GetCellText takes the model's indexes from 0, unlike GetColWidth and GetCellRect below,
    // which count from 1.
    grid->GetCellText(first, 0, 0);
    formulasShown = IsWindowVisible(GetDlgItem(window, IDC_SYSTEMINFO_FORMULAS));
    for (int col = 1; col <= grid->QueryColCount(); ++col) widths.push_back(grid->GetColWidth(col));
    // A look at the table: systeminfo_dialog.png in the test's build folder.
    const CWindowPicture picture(window, "systeminfo_dialog.png");
    // One pixel with a red part below 100 inside the first label is enough to show that text was
    // drawn. The outer loop ends after the first row of pixels that has one.
    const CRect label = grid->GetCellRect(1, 1);
    for (int y = label.top; y < label.bottom && !pictureShowsTexts; ++y)
      for (int x = label.left; x < label.right; ++x)
        if (GetRValue(picture.At(grid->m_hWnd, x, y)) < 100) pictureShowsTexts = true;
    // The grid keeps Enter for its cells: the button closes the dialog.
    SendMessage(window, WM_COMMAND, IDOK, LPARAM(reinterpret_cast<intptr_t>(GetDlgItem(window, IDOK))));
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(lines, dialog.GetGridData().GetRowCount());
  // Seven rows are the dialog's own; a system with the security row has one more.
  EXPECT_GE(lines, 7);
  EXPECT_EQ(first, CString("Operativsystem"));
  EXPECT_FALSE(formulasShown);
  EXPECT_TRUE(pictureShowsTexts);
  ASSERT_EQ(2u, widths.size());
  // 22 / 78 is about 0.282, and the tolerance leaves room for widths rounded to whole pixels.
  EXPECT_NEAR(22.0 / 78.0, double(widths[0]) / double(widths[1]), 0.02) << "the columns share the grid 22 to 78";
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
      HWND grid = GetDlgItem(window, IDC_SYSTEMINFO_GRID);
      const POINT label = CellPoint(dialog, 2, 0);  // the ini folder's row
      driver_.ClickClientPoint(grid, label.x, label.y);
    });
    script_.Then([&](HWND window) {  // the click is taken before the right button opens its menu loop
      HWND grid = GetDlgItem(window, IDC_SYSTEMINFO_GRID);
      const POINT value = CellPoint(dialog, 2, 1);
      SendMessage(grid, WM_RBUTTONDOWN, 0, PointToLParam(value.x, value.y));
      SendMessage(grid, WM_RBUTTONUP, 0, PointToLParam(value.x, value.y));
    });
    // This step runs inside the menu loop, while the WM_RBUTTONUP sent by the step before has not
    // yet returned. Cancelling the menu is what lets that call finish.
    script_.Then([&](HWND) {
      EXPECT_EQ(dialog.GetCurrentRow(), 2);
      items = MenuItems(GetTrackedMenu());
      CancelTrackedMenu();
    });
    // Posted rather than sent, so the dialog closes from its own loop after the step has returned.
    script_.Then([&](HWND window) { PostMessage(window, WM_COMMAND, IDCANCEL, 0); });
    dialog.DoModal();
    EXPECT_EQ(dialog.GetCurrentRow(), -1);  // the window is gone
    // Stops the test before items[0] is read from an empty vector.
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
    // The four rows of kRows take indexes 0 to 3, so the security row can only be index 4. Without
    // it the dialog is closed here, items stays empty and the test is skipped below.
    if (dialog.GetGridData().GetRowCount() <= 4) {  // no security row on this system
      PostMessage(window, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    const POINT point = CellPoint(dialog, 4, 1);
    SendMessage(GetDlgItem(window, IDC_SYSTEMINFO_GRID), WM_RBUTTONUP, 0, PointToLParam(point.x, point.y));
  });
  script_.Then([&](HWND) {
    items = MenuItems(GetTrackedMenu());
    // Picking the first item runs its command, and the failure text it shows is collected in
    // boxes.
    EXPECT_TRUE(ChooseTrackedMenuItem(kRButtonMenuFirstId));
  });
  script_.Then([&](HWND window) { PostMessage(window, WM_COMMAND, IDCANCEL, 0); });
  dialog.DoModal();
  if (items.empty()) GTEST_SKIP() << "the system reports no security centre";
  EXPECT_EQ(items, (std::vector<std::string>{"\xD6ppna S\xE4kerhetscenter"}));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_STREQ(boxes.Boxes()[0].text, "Det gick inte att starta Windows S\xE4kerhetscenter.");
}

}  // namespace
