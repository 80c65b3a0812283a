// The editor grid base: column fitting that shares the rest, headings and automatic widths, the current cell
// moving across row ends and out of the grid, the current cell as window text, and what the owner hears.

#include "framework/shell/basegrid.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/controls/ctrlmessages.h"
#include "framework/shell/basedialog2.h"
#include "platform/base/resources.h"
#include "platform/grid/combocell.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"
#include "tests/support/windowpicture.h"

namespace {

constexpr int kTemplate = 7410, kBasegridName = 1001, kGrid = 1164, kOk = 1002;
constexpr UINT kHeadings = 7411;
constexpr DWORD kBasegridStop = WS_VISIBLE | WS_TABSTOP;

// The order of the items is the tab order, and the arrow test relies on it: leaving the grid
// backwards leads to the edit, forwards to the OK button.
const DialogItemTemplate kBasegridItems[] = {
    {WC_EDIT, "", kBasegridName, 5, 5, 60, 12, kBasegridStop | WS_BORDER},
    {CGridWnd::kWindowClass, "", kGrid, 5, 20, 190, 60, kBasegridStop},
    {WC_BUTTON, "OK", kOk, 5, 85, 40, 14, kBasegridStop | BS_PUSHBUTTON},
};
const DialogTemplate kDialog{kTemplate, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 0, 200, 105, "Rutn\xE4t",
                             "MS Sans Serif", 8, kBasegridItems};
const CDialogTemplateRegistration kRegistration("Fjolmar2012", kDialog);
// Columns refer to these tab-separated fields by index from zero: 0 is "Nr" and 4 is "Belopp".
// Index 9, used in the headings test, has no field.
constexpr StringResource kStrings[] = {
    {kHeadings, "Nr\tKonto\tBenämning av raden\tEn rubrik med tjugofem tkn\tBelopp"}};

// The owner dialog: records what the grid tells it.
class COwner : public CBaseDialog2 {
 public:
  COwner() : CBaseDialog2(kTemplate, nullptr) {}
  std::vector<std::pair<WPARAM, LPARAM>> stored;
  std::vector<WPARAM> clicked;
  std::vector<LPARAM> cancels;

 protected:
  // Stored and clicked notices are noted and still passed to the base class. The change query is
  // answered with 77, a value the test can recognise, and IDCANCEL is recorded and swallowed, so
  // Escape in the grid does not close the owner.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == PWM_BASEGRID_STORED) stored.emplace_back(wParam, lParam);
    if (message == PWM_BASEGRID_CLICKED) clicked.push_back(wParam);
    if (message == PWM_QUERY_CHANGE) return 77;
    if (message == WM_COMMAND && LOWORD(DWORD(wParam)) == IDCANCEL) {
      cancels.push_back(lParam);
      return 0;
    }
    return CBaseDialog2::WindowProc(message, wParam, lParam);
  }
};

// Opens up the base grid's table and column count to the tests and supplies the two answers a real
// grid would give: which cells can be edited and how they look.
class CTestGrid : public CBaseGrid {
 public:
  // Only the pointer is stored, so the table has to exist for as long as the grid lays itself out
  // by it.
  void UseTable(const CBaseGridColumnTable* table) { columnTable = table; }
  void SetColumnCount(int count) { colCount = count; }
  // Column 2 alone is editable. The lock query in the window text test depends on this: 0 in
  // column 2, 1 in column 1.
  BOOL IsCellEditable(int, int col) override { return col == 2; }
  // Column 3 of the data rows shows a drop-down list.
  BOOL GetStyleRowCol(int row, int col, CGridCellStyle& style, int mode) override {
    // The base class fills in the style first and the drop-down is laid over it. Row 0 holds the
    // headings and keeps the base style even in column 3.
    const BOOL found = CBaseGrid::GetStyleRowCol(row, col, style, mode);
    if (row < 1 || col != 3) return found;
    style.controlId = kComboControl;
    style.choiceList = "1930\n1940";
    return TRUE;
  }
  static constexpr int kComboControl = 20;
};

class BaseGridTest : public ::testing::Test {
 protected:
  // The order matters: the owner window must exist before the grid can attach to its control, and
  // the grid before the combo cell can be created in it. EXPECT is used because googletest's
  // ASSERT macros cannot be used in a constructor.
  BaseGridTest() {
    AddStringTable(GetProgramModule(), kStrings);
    EXPECT_TRUE(owner.CreateModeless());
    // The grid gets 2 data rows and 3 data columns, so the cells run from (1, 1) to (2, 3), the
    // corners where the arrow test leaves it.
    EXPECT_TRUE(grid.Attach(&owner, kGrid, 2, 3, 1, 0));
    auto combo = std::make_unique<CGridComboCell>(&grid);
    combo->fillFromChoiceList = true;
    EXPECT_TRUE(combo->CreateCell(CTestGrid::kComboControl, true));
    // The plain pointer is taken before the move, since the unique_ptr is empty afterwards. The
    // grid owns the cell from then on.
    combo_ = combo.get();
    grid.RegisterControl(CTestGrid::kComboControl, std::move(combo));
  }
  // The window is destroyed here, while the owner and grid objects are still alive, because
  // members are destroyed only after this body has run.
  ~BaseGridTest() override {
    owner.DestroyWindow();
    PumpWaitingMessages();
  }
  // Sizes the grid so that its client area is width pixels wide, then lays the table out.
  void LayOut(const CBaseGridColumnTable& table, int width) {
    grid.UseTable(&table);
    grid.MoveWindow(0, 0, width, 120, TRUE);
    CRect client;
    grid.GetClientRect(&client);
    // The expected widths are exact pixel counts, so a border or scroll bar that took space from
    // the client area has to be caught before they are compared.
    ASSERT_EQ(client.Width(), width);
    grid.SetColumnHeadings(kHeadings);
  }
  // Sends the key straight to the grid's window, so the dialog's own keyboard handling has no part
  // in the result.
  void Key(UINT key) { grid.SendMessage(WM_KEYDOWN, key, 0); }
  std::pair<int, int> Current() {
    int row = 0, col = 0;
    grid.GetCurrentCell(&row, &col);
    return {row, col};
  }

  COwner owner;
  CTestGrid grid;
  CGridComboCell* combo_ = nullptr;
};

// Column 0 is the hidden row header; 1 keeps its width; 2 and 3 share the rest.
const CBaseGridColumn kShared[] = {
    {-1, false, false, 0}, {0, true, false, 40}, {1, true, true, 30}, {2, true, true, 30}};
const CBaseGridColumnTable kSharedTable{4, kShared};

TEST_F(BaseGridTest, StretchableColumnsShareTheRestAndTheRemainderGoesToTheFirst) {
  // One pixel of the client width always stays unused. At 106 the columns may fill 105; 40 + 30 +
  // 30 leaves 5, which is 2 each and 1 more for the first. At 96 they are 5 too wide, so 3 and 2
  // are taken off.
  const struct {
    int clientWidth;
    int first, second;
  } cases[] = {
      {106, 33, 32},  // 5 pixels free: 3 and 2
      {101, 30, 30},  // nothing free
      {96, 27, 28},   // 5 too many: taken 3 and 2
      {100, 29, 30},  // 1 too many
      {202, 81, 80},  // 101 free: 50 each and one more for the first
  };
  for (const auto& c : cases) {
    LayOut(kSharedTable, c.clientWidth);
    EXPECT_EQ(grid.GetColWidth(0), 0);
    EXPECT_EQ(grid.GetColWidth(1), 40) << c.clientWidth;
    EXPECT_EQ(grid.GetColWidth(2), c.first) << c.clientWidth;
    EXPECT_EQ(grid.GetColWidth(3), c.second) << c.clientWidth;
    // After the first fit the widths already add up to the client width less one, so a second call
    // has nothing left to share.
    grid.FitColumns();  // fitted columns stay as they are
    EXPECT_EQ(grid.GetColWidth(2), c.first) << c.clientWidth;
  }
}

TEST_F(BaseGridTest, WithoutStretchableColumnsTheLastVisibleTakesTheRest) {
  const CBaseGridColumn columns[] = {{-1, false, false, 0}, {0, true, false, 40}, {1, true, false, 30},
                                     {2, false, false, 25}};
  const CBaseGridColumnTable table{4, columns};
  LayOut(table, 200);
  EXPECT_EQ(grid.GetColWidth(1), 40);
  // The declared 30 is overridden: 200 less column 1 and the spare pixel gives 159. The 25 of the
  // hidden column 3 is not subtracted.
  EXPECT_EQ(grid.GetColWidth(2), 200 - 40 - 1);  // column 3 is hidden and takes nothing
  EXPECT_TRUE(grid.IsColHidden(3));
  EXPECT_EQ(grid.GetColWidth(3), 0);
}

TEST_F(BaseGridTest, HeadingsComeFromTheTabFieldsAndSizeAutomaticColumnsUpToALimit) {
  // Automatic widths: 2, 5, 18 and 25 characters; a field that the string lacks; the last column takes the rest.
  const CBaseGridColumn columns[] = {{-1, false, false, 0}, {0, true, false, -1}, {1, true, false, -1},
                                     {2, true, false, -1},  {3, true, false, -1}, {9, true, false, 20},
                                     {4, true, false, 10}};
  const CBaseGridColumnTable table{7, columns};
  // The table has seven entries because it includes the hidden column 0, but the count given here
  // covers the data columns only.
  grid.SetColumnCount(6);
  LayOut(table, 900);
  EXPECT_EQ(grid.GetCellValue(0, 1), "Nr");
  EXPECT_EQ(grid.GetCellValue(0, 3), "Ben\xE4mning av raden");
  EXPECT_EQ(grid.GetCellValue(0, 5), "");  // fewer fields than the column asks for
  EXPECT_EQ(grid.GetColWidth(5), 20);
  EXPECT_LT(grid.GetColWidth(1), grid.GetColWidth(2));
  EXPECT_LT(grid.GetColWidth(2), grid.GetColWidth(3));
  // Eighteen characters and one of room on each side make exactly 20, the limit; the longer
  // heading is held down to the same width.
  EXPECT_EQ(grid.GetColWidth(3), grid.GetColWidth(4));  // both at the limit of 20000 units
  // "Nr" with a character's room either side: 4 characters against the limit's 20.
  EXPECT_NEAR(grid.GetColWidth(1) * 5, grid.GetColWidth(3), 5);
  int used = 0;
  for (int col = 0; col <= 6; ++col) used += grid.GetColWidth(col);
  // The last column absorbs what the others leave, so the sum is exact although the automatic
  // widths depend on the font. Column 0 adds nothing.
  EXPECT_EQ(used, 900 - 1);
}

TEST_F(BaseGridTest, ArrowsCrossRowEndsAndLeaveTheGridAtItsFirstAndLastCell) {
  // The grid needs the real focus here, because the later steps check where it goes when an arrow
  // leaves the grid.
  grid.SetFocus();
  ASSERT_TRUE(grid.SetCurrentCell(1, 3));
  Key(VK_RIGHT);
  EXPECT_EQ(Current(), std::make_pair(2, 1));
  Key(VK_LEFT);
  EXPECT_EQ(Current(), std::make_pair(1, 3));
  Key(VK_UP);  // up stops at the first row
  EXPECT_EQ(Current(), std::make_pair(1, 3));
  ASSERT_TRUE(grid.SetCurrentCell(2, 3));
  Key(VK_DOWN);  // down stops at the last row
  EXPECT_EQ(Current(), std::make_pair(2, 3));
  Key(VK_RIGHT);
  EXPECT_EQ(::GetFocus(), owner.GetDlgItem(kOk)->m_hWnd);
  // Moving out changes the focus only; the current cell stays where it was, both here and at the
  // first cell below.
  EXPECT_EQ(Current(), std::make_pair(2, 3));
  grid.SetFocus();
  ASSERT_TRUE(grid.SetCurrentCell(1, 1));
  Key(VK_LEFT);
  EXPECT_EQ(::GetFocus(), owner.GetDlgItem(kBasegridName)->m_hWnd);
  EXPECT_EQ(Current(), std::make_pair(1, 1));
}

TEST_F(BaseGridTest, F4OpensTheDropDownOfTheCurrentCell) {
  grid.SetFocus();
  ASSERT_TRUE(grid.SetCurrentCell(1, 1));
  Key(VK_F4);  // a text cell has nothing to open
  EXPECT_FALSE(combo_->GetDroppedState());
  ASSERT_TRUE(grid.SetCurrentCell(1, 3));
  // Making the drop-down cell current must not open it by itself, so the open list seen afterwards
  // is the work of F4.
  EXPECT_FALSE(combo_->GetDroppedState());
  Key(VK_F4);
  EXPECT_TRUE(combo_->IsActive());
  EXPECT_TRUE(combo_->GetDroppedState());
}

TEST_F(BaseGridTest, TheCurrentCellIsTheGridsWindowText) {
  char buffer[16] = "x";
  // No cell is current yet, so reading gives length 0, writing is refused with 0, the lock query
  // answers 0 and the owner hears nothing.
  EXPECT_EQ(grid.SendMessage(WM_GETTEXT, sizeof buffer, LPARAM(buffer)), 0);
  EXPECT_EQ(grid.SendMessage(WM_SETTEXT, 0, LPARAM("1930")), 0);
  EXPECT_EQ(grid.SendMessage(PWM_QUERY_LOCKED, 1, 0), 0);
  EXPECT_TRUE(owner.stored.empty());

  ASSERT_TRUE(grid.SetCurrentCell(1, 2));
  EXPECT_EQ(grid.SendMessage(WM_SETTEXT, 0, LPARAM("1930")), 1);
  EXPECT_EQ(Current(), std::make_pair(1, 2));
  EXPECT_EQ(grid.GetCellValue(1, 2), "1930");
  // The notice carries the row as wParam and the column as lParam, and it arrives exactly once for
  // the one write that was accepted.
  EXPECT_EQ(owner.stored, (std::vector<std::pair<WPARAM, LPARAM>>{{1, 2}}));
  EXPECT_EQ(grid.SendMessage(WM_GETTEXT, sizeof buffer, LPARAM(buffer)), 4);
  EXPECT_STREQ(buffer, "1930");
  // The size counts the terminating zero, as usual for WM_GETTEXT: 3 bytes hold "19" and its end,
  // and the result is 2.
  EXPECT_EQ(grid.SendMessage(WM_GETTEXT, 3, LPARAM(buffer)), 2);  // cut to the buffer
  EXPECT_STREQ(buffer, "19");
  EXPECT_EQ(grid.SendMessage(PWM_QUERY_LOCKED, 1, 0), 0);  // column 2 is editable
  ASSERT_TRUE(grid.SetCurrentCell(1, 1));
  EXPECT_EQ(grid.SendMessage(PWM_QUERY_LOCKED, 1, 0), 1);
}

TEST_F(BaseGridTest, TheOwnerHearsOfClicksEscapeAndChangeQueries) {
  const CRect cell = grid.GetCellRect(2, 1);
  // The point lies 3 pixels inside the cell, clear of its grid lines, in the client coordinates
  // that mouse messages use.
  grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.left + 3, cell.top + 3));
  grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell.left + 3, cell.top + 3));
  PumpWaitingMessages();
  // The click notice identifies the grid by its control id, whereas the Escape command below
  // carries its window handle in lParam.
  EXPECT_EQ(owner.clicked, std::vector<WPARAM>{kGrid});
  EXPECT_EQ(Current(), std::make_pair(2, 1));
  Key(VK_ESCAPE);
  EXPECT_EQ(owner.cancels, std::vector<LPARAM>{LPARAM(grid.m_hWnd)});
  EXPECT_EQ(grid.SendMessage(PWM_QUERY_CHANGE, 5, 6), 77);  // the parent answers
}

TEST_F(BaseGridTest, TheGridDrawsHeadingsOnGreyAndCellsOnWhiteWithGreyLines) {
  grid.UseTable(&kSharedTable);
  grid.SetColumnHeadings(kHeadings);
  ASSERT_TRUE(grid.SetCurrentCell(1, 2));
  grid.SendMessage(WM_SETTEXT, 0, LPARAM("1930"));
  // The current cell is moved off (1, 2), so the text written there is drawn as an ordinary cell
  // and not as the current one.
  grid.SetCurrentCell(2, 1);
  const CWindowPicture picture(owner.m_hWnd, "basegrid.png");
  ASSERT_TRUE(picture.Written());
  const HWND w = grid.m_hWnd;
  const CRect heading = grid.GetCellRect(0, 2);
  const CRect cell = grid.GetCellRect(1, 2);
  const CRect empty = grid.GetCellRect(2, 3);
  // Counts pixels with all three channels below 100, leaving out the outermost pixel on each side.
  // Grid lines at 192 are too light to count, so an empty cell gives 0.
  auto dark = [&](const CRect& r) {
    int n = 0;
    for (int y = r.top + 1; y < r.bottom - 1; ++y)
      for (int x = r.left + 1; x < r.right - 1; ++x) {
        const COLORREF p = picture.At(w, x, y);
        n += GetRValue(p) < 100 && GetGValue(p) < 100 && GetBValue(p) < 100 ? 1 : 0;
      }
    return n;
  };
  // A margin of 10 pixels is enough to prove that text was drawn without tying the test to the
  // exact shapes of the font.
  EXPECT_GT(dark(heading), 10);  // "Konto"
  EXPECT_GT(dark(cell), 10);     // "1930"
  EXPECT_EQ(dark(empty), 0);
  EXPECT_EQ(picture.At(w, empty.left + 4, empty.top + 4), RGB(255, 255, 255));
  // The line belongs to the cell on its left and takes that cell's last pixel column, hence right
  // - 1.
  EXPECT_EQ(picture.At(w, empty.right - 1, empty.top + 4), RGB(192, 192, 192));  // the vertical grid line
  // Taken 3 pixels in from the upper right corner, away from the grid line. The test only requires
  // that it is not white, not a particular grey.
  const COLORREF headingBack = picture.At(w, heading.right - 3, heading.top + 3);
  EXPECT_NE(headingBack, RGB(255, 255, 255));
}

}  // namespace
