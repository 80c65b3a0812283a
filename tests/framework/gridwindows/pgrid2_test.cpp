/*
 * Drives a CPGrid2 over small in-memory models inside a recording dialog, with simulated keys and
 * clicks, and checks the model's rows, the messages the dialog received and the pixels drawn.
 * AttachData ties grid, dialog and model together before a cell is made current. Grid coordinates
 * count the title as row 0 and start the data at (1,1), while the model counts from 0, so grid
 * cell (2,3) is rows[1][2]. The dialog's allowChange decides whether an edit goes through, and its
 * list of received messages is cleared before the steps whose messages are checked.
 */
#include "framework/gridwindows/pgrid2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <vector>

#include "../../support/windowpicture.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/gridwindows/pgridcombo2.h"
#include "framework/gridwindows/pgriddata2.h"
#include "framework/gridwindows/pgridedit2.h"
#include "framework/lists/listheaderdlg.h"
#include "tests/framework/gridcells/gridtestkit.h"
#include "platform/grid/editcell.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/menu.h"
#include "platform/ui/windowimpl.h"

namespace {

using gridtest::Cell;
using gridtest::CRecordingDialog;
using gridtest::kAfterId;
using gridtest::kBeforeId;
using gridtest::Received;

// Four accounts in three columns; the name column is edited with the combo cell.
class CAccounts : public CPGridData2 {
 public:
  // Not in account order, so that a sort shows: sorting by column 0 moves 3010 from the first row
  // to the last.
  std::vector<std::array<CString, 3>> rows = {{"3010", "Försäljning", "Bank"},
                                              {"1910", "Kassa", "Kassa"},
                                              {"2440", "Leverantörer", "Bank"},
                                              {"1930", "Bankkonto", "Bank"}};
  // Holds zero-based model cells, as do the check box cells below; grid cell (4,1) is {3, 0} here.
  std::set<Cell> readOnly;
  std::set<Cell> checkBoxes;
  bool skipReadOnly = false;
  bool searchable = false;
  // Stays -1 until SortByColumn has run.
  int sortedBy = -1;
  std::vector<int> deletedRows;

  int GetRowCount() override { return int(rows.size()); }
  int GetColCount() override { return 3; }
  CString GetCellText(int row, int col) override { return rows[size_t(row)][size_t(col)]; }
  void StoreCellText(int row, int col, const char* text) override { rows[size_t(row)][size_t(col)] = text; }
  CString GetColumnTitle(int col) override {
    static const char* const titles[] = {"Konto", "Benämning", "Betalsätt"};
    return titles[col];
  }
  bool IsCellReadOnly(int row, int col) override { return readOnly.count({row, col}) != 0; }
  bool SkipReadOnlyCells() override { return skipReadOnly; }
  // The check box set is looked at first, so it can override the combo of column 2 as well as the
  // edit of the other columns.
  int GetCellControl(int row, int col) override {
    if (checkBoxes.count({row, col})) return kGrid2CheckBoxCtrl;
    return col == 2 ? kGrid2ComboCtrl : kGrid2EditCtrl;
  }
  bool CanSearchColumn(int, int col) override { return searchable && col == 1; }
  // Only records the row. The rows themselves stay, so the row count the grid sees does not
  // change.
  void DeleteRow(int row) override { deletedRows.push_back(row); }
  CString GetChoiceList(int, int) override { return "Bank\nKassa\nPlusgiro"; }
  // Sorts by the text of one column, keeping rows with equal texts in their order, and hands the
  // column back to the caller through the sortInfo reference.
  void SortByColumn(int col, int& sortInfo) override {
    std::stable_sort(rows.begin(), rows.end(), [col](const auto& a, const auto& b) {
      return a[size_t(col)].Compare(b[size_t(col)]) < 0;
    });
    sortedBy = sortInfo = col;
  }
};

// Gives each test a fresh model, grid and dialog, already attached to one another and with the
// waiting messages handled.
class Grid2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog = std::make_unique<CRecordingDialog>(gridtest::kItems);
    ASSERT_TRUE(grid.AttachData(dialog.get(), gridtest::kGridId, &data));
    PumpWaitingMessages();
  }
  // The grid's window is taken down while the dialog it stands in still exists.
  void TearDown() override {
    grid.DestroyWindow();
    dialog.reset();
  }
  // Gives the current cell in grid coordinates, the same as SetCurrentCell takes, not in the
  // model's zero-based ones.
  Cell Current() {
    int row = 0, col = 0;
    grid.CGridWnd::GetCurrentCell(&row, &col);
    return {row, col};
  }
  // Gives the middle of a cell in screen coordinates, which the driver's clicks use; GetCellRect
  // answers in the grid's client coordinates.
  POINT CellPoint(int row, int col) {
    POINT point = grid.GetCellRect(row, col).CenterPoint();
    ClientToScreen(grid.m_hWnd, &point);
    return point;
  }

  CAccounts data;
  CPGrid2 grid;
  std::unique_ptr<CRecordingDialog> dialog;
  CUiDriver driver;
};

TEST_F(Grid2Test, ComboCellsAreMadeWithTheirStylesAndRegistered) {
  struct Case {
    int id;
    // The low byte of the window style: CBS_AUTOHSCROLL is 0x40, CBS_DROPDOWN 0x02 and
    // CBS_DROPDOWNLIST 0x03, which makes 0x42 and 0x43.
    DWORD kind;
    bool fills;
  };
  // CBS_AUTOHSCROLL with a drop-down or a drop-down list; the window layer gives WS_VSCROLL to the list.
  const Case cases[] = {{kGrid2ComboCtrl, 0x42, true}, {kGrid2ComboListCtrl, 0x43, false}};
  for (const Case& c : cases) {
    auto* combo = dynamic_cast<CPGridCombo2*>(grid.GetRegisteredControl(c.id));
    ASSERT_NE(nullptr, combo) << c.id;
    // The mask drops the general window styles such as WS_VSCROLL, which lie above the low byte.
    EXPECT_EQ(c.kind, DWORD(GetWindowLong(combo->m_hWnd, GWL_STYLE)) & 0xFF) << c.id;
    EXPECT_EQ(c.fills, combo->fillFromChoiceList) << c.id;
    EXPECT_EQ(c.id, combo->GetControlId());
    EXPECT_EQ(&grid, combo->GetOwnerGrid());
  }
  // On a plain kit grid, as the report editor makes them: editable, filled by their owner.
  CGridWnd plain;
  ASSERT_TRUE(plain.CreateGrid(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 60), dialog.get(), 77));
  CPGridCombo2* combo = CPGridCombo2::MakeOn(&plain, nullptr, 63039, false, false);
  EXPECT_EQ(combo, plain.GetRegisteredControl(63039));
  EXPECT_EQ(DWORD(0x42), DWORD(GetWindowLong(combo->m_hWnd, GWL_STYLE)) & 0xFF);
  EXPECT_FALSE(combo->fillFromChoiceList);
  // The empty entry between the two tabs is dropped: three choices remain and Kvartal has index 1,
  // where keeping it would give four and index 2.
  combo->SetChoices("År\t\tKvartal\tMånad");
  EXPECT_EQ(3, combo->GetCount());
  combo->SelectByText("Kvartal");
  EXPECT_EQ(1, combo->GetCurSel());
  plain.DestroyWindow();
}

TEST_F(Grid2Test, EnterInTheComboStoresTheCellAndTellsTheDialog) {
  ::SetFocus(grid.m_hWnd);
  // Grid cell (2,3) is rows[1][2], which holds Kassa and is edited with the combo since it lies in
  // model column 2.
  ASSERT_TRUE(grid.SetCurrentCell(2, 3));
  CPGridCombo2* combo = grid.GetComboCell();
  ASSERT_EQ(combo, grid.GetCurrentCellControl());
  ASSERT_TRUE(combo->IsActive());
  EXPECT_EQ(3, combo->GetCount());  // filled from the choice list
  dialog->received.clear();
  // Plusgiro is the only choice that begins with P, so one letter is enough for the completion
  // checked below.
  driver.TypeText("P");
  {
    CWindowPicture picture(dialog->m_hWnd, "grid2_combo.png");
    EXPECT_TRUE(picture.AnyDark(combo->m_hWnd));
  }
  driver.PressKey(VK_RETURN);
  EXPECT_STREQ("Plusgiro", data.rows[1][2]);  // completed from the list and stored
  // Filters the record down to the two messages named. The commit has to be the last of them,
  // after any report of a change.
  const auto stored = dialog->Only({PWM_CHANGED, PWM_COMMITTED});
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ((Received{PWM_COMMITTED, WPARAM(gridtest::kGridId)}), stored.back());

  // A dialog that refuses changes keeps the text: the key is dropped and the refusal reported.
  dialog->allowChange = 0;
  dialog->received.clear();
  driver.TypeText("B");
  driver.PressKey(VK_RETURN);
  EXPECT_STREQ("Plusgiro", data.rows[1][2]);
  EXPECT_FALSE(dialog->Only({PWM_CHANGE_REFUSED}).empty());
}

// The moves are asked for directly through MoveCurrentCell, so this covers the grid's walking
// order and not the handling of keys.
TEST_F(Grid2Test, ArrowMovesWrapByColumnAndByRowAndLeaveAtTheEnds) {
  struct Case {
    const char* name;
    Cell from;
    int direction;
    Cell to;
    int focusId;  // 0: the focus stays in the grid
  };
  // With four rows and three columns, up and down walk column by column while left and right walk
  // row by row. Leaving past the last cell (4,3) puts the current cell back at (1,1); leaving
  // before the first cell keeps it there.
  const Case cases[] = {
      {"down in the last row: top of the next column", {4, 1}, kGridMoveDown, {1, 2}, 0},
      {"up in the first row: bottom of the previous column", {1, 2}, kGridMoveUp, {4, 1}, 0},
      {"right in the last column: start of the next row", {2, 3}, kGridMoveRight, {3, 1}, 0},
      {"left in the first column: end of the previous row", {3, 1}, kGridMoveLeft, {2, 3}, 0},
      {"down in the last cell: the next control", {4, 3}, kGridMoveDown, {1, 1}, kAfterId},
      {"up in the first cell: the previous control", {1, 1}, kGridMoveUp, {1, 1}, kBeforeId},
      {"left in the first cell: the previous control", {1, 1}, kGridMoveLeft, {1, 1}, kBeforeId},
  };
  for (const Case& c : cases) {
    ::SetFocus(grid.m_hWnd);
    ASSERT_TRUE(grid.SetCurrentCell(c.from.first, c.from.second)) << c.name;
    grid.MoveCurrentCell(c.direction);
    EXPECT_EQ(c.to, Current()) << c.name;
    if (c.focusId) {
      EXPECT_EQ(GetDlgItem(dialog->m_hWnd, c.focusId), ::GetFocus()) << c.name;
    }
  }
}

TEST_F(Grid2Test, SkippedReadOnlyCellsArePassedAcrossTheColumnWrap) {
  data.skipReadOnly = true;
  // In grid coordinates these are (4,1), (1,2) and (2,2): the end of the first column and the
  // start of the second, so the skipping has to go on across the wrap.
  data.readOnly = {{3, 0}, {0, 1}, {1, 1}};
  ASSERT_TRUE(grid.SetCurrentCell(3, 1));
  grid.MoveCurrentCell(kGridMoveDown);  // over (4,1), the wrap, (1,2) and (2,2)
  EXPECT_EQ(Cell(3, 2), Current());
}

TEST_F(Grid2Test, ClickOnAColumnTitleSortsAndKeepsTheCurrentCell) {
  ASSERT_TRUE(grid.SetCurrentCell(2, 2));
  // Row 0 is the title row, and grid column 1 is model column 0, hence the 0 expected in sortedBy.
  driver.ClickAt(CellPoint(0, 1));
  EXPECT_EQ(0, data.sortedBy);
  EXPECT_STREQ("1910", data.rows[0][0]);
  EXPECT_STREQ("3010", data.rows[3][0]);
  // The position is kept, not the account: (2,2) showed Kassa before the sort and shows Bankkonto
  // after it, as 1930 is now the second row.
  EXPECT_EQ(Cell(2, 2), Current());
  CWindowPicture picture(dialog->m_hWnd, "grid2_sorted.png");
  const CRect title = grid.GetCellRect(0, 1);
  bool dark = false;
  // Scans the middle pixel row of the title and stops at the first dark pixel.
  for (int x = title.left; x < title.right && !dark; ++x)
    dark = GetRValue(picture.At(grid.m_hWnd, x, title.CenterPoint().y)) < 100;
  EXPECT_TRUE(dark);  // the title "Konto" is drawn
}

// Type-to-find over the name column: the search starts after the current row, wraps round and ends on the current
// row itself; leading blanks of a cell, letter case and accents aside, but Ä is its own letter after Z.
struct FindRowCase {
  const char* what;
  int currentRow;  // data row of the current cell before the search
  const char* search;
  int foundRow;  // data row that becomes current, -1 when none matches
  const char* answer;
};

// The order of the search decides the answers. From row 1 it goes to 2 and 3 and finds Kassakonto;
// from row 3 it goes to 4, 0 and 1 and finds Kassa; from row 4 it looks at 0 to 3 before it comes
// back to 4. The answer is the cell's text with its leading blanks kept.
const FindRowCase kFindRowCases[] = {
    {"the next row that begins with it, leading blanks aside", 0, "kassa", 1, "  Kassa"},
    {"starts after the current row", 1, "KASSA", 3, "Kassakonto"},
    {"wraps round from the last row", 3, "kassa", 1, "  Kassa"},
    {"ends on the current row itself", 4, "Äld", 4, "Äldre skulder"},
    {"case of Ö aside", 2, "FÖR", 0, "Försäljning"},
    {"A does not find Ä", 0, "Ald", -1, ""},
    {"longer than every text", 0, "Kassakonton", -1, ""},
    {"an empty search finds nothing", 0, "", -1, ""},
};

TEST_F(Grid2Test, FindRowByTextMakesTheNextMatchingRowCurrent) {
  data.rows = {{"3010", "Försäljning", "Bank"},
               {"1910", "  Kassa", "Kassa"},
               {"2440", "Leverantörer", "Bank"},
               {"1911", "Kassakonto", "Bank"},
               {"2890", "Äldre skulder", "Bank"}};
  // The model has just grown from four rows to five, and one case makes the fifth row current, so
  // the grid is refreshed first.
  grid.Redraw();
  for (const FindRowCase& c : kFindRowCases) {
    SCOPED_TRACE(c.what);
    // Starts in the first column on purpose: a find moves to the name column, grid column 2, so a
    // hit differs from a miss even when it ends on the same row.
    ASSERT_TRUE(grid.SetCurrentCell(c.currentRow + 1, 1));
    EXPECT_STREQ(c.answer, data.FindRowByText(c.search, 1));
    if (c.foundRow >= 0) {
      EXPECT_EQ(Cell(c.foundRow + 1, 2), Current());
    } else {
      EXPECT_EQ(Cell(c.currentRow + 1, 1), Current()) << "the current cell stays";
    }
  }
}

// Headings from the data along the top of a cell, and the grid's blue corner marks: the right one in any column, the
// left one in the first column only.
class CMarkedAccounts : public CAccounts {
 public:
  // Gives a heading to model cell (1,1) alone, which is grid cell (2,2).
  bool GetCellHeading(int row, int col, int&, CString& text) override {
    if (row != 1 || col != 1) return false;
    text = "Not 3";
    return true;
  }
};

class CMarkedGrid : public CPGrid2 {
 public:
  // Asks for both marks in every column of model row 2, which is grid row 3. That the left one
  // shows in the first column only is therefore the grid's own doing.
  bool GetCellCornerMarks(int row, int, bool& topRight, bool& topLeft) override {
    topRight = topLeft = row == 2;
    return row == 2;
  }
};

TEST(Grid2Marks, HeadingsAndCornerMarksAreDrawnOnTheirCells) {
  CMarkedGrid grid;  // first: its window class is the dialog's placeholder
  CRecordingDialog dialog(gridtest::kItems);
  CMarkedAccounts data;
  data.rows[0][1] = data.rows[1][1] = "";  // the bands compared hold no cell text
  ASSERT_TRUE(grid.AttachData(&dialog, gridtest::kGridId, &data));
  PumpWaitingMessages();
  // The current cell is put at (1,1), away from the cells whose pixels are examined, so that its
  // frame does not disturb them.
  ASSERT_TRUE(grid.SetCurrentCell(1, 1, kGridMoveByProgram));
  const CWindowPicture picture(dialog.m_hWnd, "grid2_marks.png");
  ASSERT_TRUE(picture.Written());
  const auto pixel = [&](int x, int y) { return picture.At(grid.m_hWnd, x, y); };
  // Counts dark pixels in the top ten pixel rows of a cell, leaving out its side edges where grid
  // lines run. Pure blue has a red value of 0 and would count as dark, but the two cells measured
  // are not in the marked row.
  const auto darkInBand = [&](const CRect& cell) {
    int dark = 0;
    for (int y = cell.top; y < cell.top + 10; ++y)
      for (int x = cell.left + 1; x < cell.right - 2; ++x) dark += GetRValue(pixel(x, y)) < 100;
    return dark;
  };
  EXPECT_GT(darkInBand(grid.GetCellRect(2, 2)), 8) << "the heading is drawn at the top of its cell";
  EXPECT_EQ(darkInBand(grid.GetCellRect(1, 2)), 0) << "and not on the cell above it";

  const COLORREF blue = RGB(0, 0, 255);
  for (int kitCol = 1; kitCol <= 2; ++kitCol) {  // the two columns shown whole
    SCOPED_TRACE(kitCol);
    const CRect marked = grid.GetCellRect(3, kitCol);
    // Right: rows of 4, 3, 2, 1 pixels ending just left of the grid line.
    EXPECT_EQ(pixel(marked.right - 2, marked.top), blue);
    EXPECT_EQ(pixel(marked.right - 5, marked.top), blue);
    EXPECT_NE(pixel(marked.right - 6, marked.top), blue);
    EXPECT_EQ(pixel(marked.right - 2, marked.top + 3), blue);
    EXPECT_NE(pixel(marked.right - 3, marked.top + 3), blue);
    // Both sides are compared as truth values: blue is required in column 1 and forbidden in
    // column 2.
    EXPECT_EQ(pixel(marked.left + 1, marked.top) == blue, kitCol == 1) << "the left mark in the first column only";
    const CRect plain = grid.GetCellRect(2, kitCol);
    EXPECT_NE(pixel(plain.right - 2, plain.top), blue) << "an unmarked row";
  }
  // Locals go in reverse order, the dialog before the grid, so the grid's window is destroyed by
  // hand while the dialog still exists.
  grid.DestroyWindow();
}

// The edit cell in the name column of the second row, open for editing with its text "Kassa".
class Grid2EditTest : public Grid2Test {
 protected:
  void SetUp() override {
    Grid2Test::SetUp();
    ::SetFocus(grid.m_hWnd);
    ASSERT_TRUE(grid.SetCurrentCell(2, 2));
    edit = dynamic_cast<CPGridEdit2*>(grid.GetCurrentCellControl());
    ASSERT_NE(nullptr, edit);
    ASSERT_TRUE(edit->IsActive());
    // Drops what was recorded while the cell was opened, so that a test sees only the messages it
    // causes itself.
    dialog->received.clear();
  }
  CString EditText() const { return edit->GetEditText(); }

  CPGridEdit2* edit = nullptr;
};

TEST_F(Grid2EditTest, ARefusingDialogIsAskedBeforeEveryChangeAndTheTextStays) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*press)(CUiDriver&);
    bool beeps;  // the refusal is reported to the dialog
  };
  const Case cases[] = {
      {"Delete", [](CUiDriver& d) { d.PressKey(VK_DELETE); }, true},
      {"Shift+Insert", [](CUiDriver& d) { d.PressKeyWith(VK_SHIFT, VK_INSERT); }, true},
      {"Backspace", [](CUiDriver& d) { d.PressKey(VK_BACK); }, true},
      {"a typed letter", [](CUiDriver& d) { d.TypeText("x"); }, true},
      {"Ctrl+X", [](CUiDriver& d) { d.PressKeyWith(VK_CONTROL, 'X'); }, true},
      {"Ctrl+V", [](CUiDriver& d) { d.PressKeyWith(VK_CONTROL, 'V'); }, true},
      {"Ctrl+Z", [](CUiDriver& d) { d.PressKeyWith(VK_CONTROL, 'Z'); }, true},
  };
  // A text other than Kassa, so that a paste which slipped through would show.
  SetClipboardText("Plusgiro");
  dialog->allowChange = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialog->received.clear();
    // With the whole text selected, each of the deleting, cutting and typing keys has something to
    // change; without a selection some of them could pass by doing nothing.
    edit->SetSel(0, -1);
    c.press(driver);
    EXPECT_STREQ("Kassa", EditText());
    EXPECT_FALSE(dialog->Only({PWM_QUERY_CHANGE}).empty()) << "the dialog was asked";
    EXPECT_EQ(c.beeps, !dialog->Only({PWM_CHANGE_REFUSED}).empty());
    EXPECT_EQ(Cell(2, 2), Current());
  }
  dialog->received.clear();
  driver.PressKey(VK_ESCAPE);
  EXPECT_TRUE(dialog->Only({PWM_CHANGE_REFUSED}).empty()) << "Escape changes nothing: no beep";
  // The cell is entered again and its edit fetched anew after Escape, and the test goes on only if
  // the edit is active.
  ASSERT_TRUE(grid.SetCurrentCell(2, 2));
  edit = dynamic_cast<CPGridEdit2*>(grid.GetCurrentCellControl());
  ASSERT_TRUE(edit && edit->IsActive());
  // The edit commands: copying changes nothing and is never refused; cutting asks first.
  edit->SetSel(0, 2);
  edit->SendMessage(WM_COMMAND, ID_EDIT_CUT, 0);
  EXPECT_STREQ("Kassa", EditText());
  // Changes are still refused here, yet the copy goes through and replaces Plusgiro on the
  // clipboard with the two selected letters.
  edit->SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
  CString copied;
  ASSERT_TRUE(GetClipboardText(copied));
  EXPECT_STREQ("Ka", copied);

  // Once the dialog allows changes the same keys edit the cell.
  dialog->allowChange = 1;
  edit->SetSel(5, 5);
  driver.TypeText("n");
  EXPECT_STREQ("Kassan", EditText());
  edit->SetSel(0, -1);
  // Pastes over the whole text what the copy above left on the clipboard, hence Ka.
  driver.PressKeyWith(VK_CONTROL, 'V');
  EXPECT_STREQ("Ka", EditText());
}

TEST_F(Grid2EditTest, CtrlShiftArrowsSelectWordsInsideTheCellInsteadOfMovingTheCursor) {
  edit->SetTextQuietly("Kassa och bank");
  // The text has 14 characters, with och starting at 6 and bank at 10. From the end, the first
  // Ctrl+Shift+Left goes to 10 and the second to 6.
  edit->SetSel(14, 14);
  driver.KeyDown(VK_CONTROL);
  driver.KeyDown(VK_SHIFT);
  driver.PressKey(VK_LEFT);
  driver.PressKey(VK_LEFT);
  driver.KeyUp(VK_SHIFT);
  driver.KeyUp(VK_CONTROL);
  int start = 0, end = 0;
  edit->GetSel(start, end);
  EXPECT_EQ(6, start) << "two words back: \"och bank\"";
  EXPECT_EQ(14, end);
  EXPECT_EQ(Cell(2, 2), Current());
  driver.KeyDown(VK_CONTROL);
  // Shift is up now, so the selection is dropped; the cursor goes from 6 to the next word at 10
  // and both ends meet there.
  driver.PressKey(VK_RIGHT);
  driver.KeyUp(VK_CONTROL);
  edit->GetSel(start, end);
  EXPECT_EQ(10, start) << "Ctrl+Right: to the start of the next word";
  EXPECT_EQ(10, end);
}

TEST_F(Grid2EditTest, ALetterInASearchableColumnOpensTheSearchThatMovesTheCurrentCell) {
  data.searchable = true;
  // Looks through the top-level windows for a visible one with the search caption and gives null
  // when there is none, so it serves to check that no popup has opened as well.
  const auto findPopup = [] {
    for (HWND top : ui::TopLevelWindows()) {
      char caption[128] = {};
      GetWindowText(top, caption, sizeof caption);
      if (CString(caption) == "S\xF6k p\xE5 kolumn: Ben\xE4mning" && IsWindowVisible(top)) return top;
    }
    // The cast gives both returns of the lambda the same type, which its deduced return type
    // needs.
    return HWND(nullptr);
  };
  edit->SetSel(5, 5);
  driver.TypeText("-");  // punctuation is input for the cell
  EXPECT_EQ(nullptr, findPopup());
  EXPECT_STREQ("Kassa-", EditText());
  // Puts back the text the hyphen changed, so that the check on rows[1][1] below concerns the
  // letter alone.
  edit->SetTextQuietly("Kassa");
  // The search starts after model row 1 and finds Leverantörer in row 2, which is grid row 3.
  driver.TypeText("L");
  const HWND popup = findPopup();
  ASSERT_TRUE(popup) << "the popup shows the column's title";
  EXPECT_EQ(Cell(3, 2), Current()) << "Leverant\xF6rer";
  EXPECT_STREQ("Kassa", data.rows[1][1]) << "the letter went to the search, not into the cell";
  EXPECT_STREQ("Leverant\xF6rer", EditText());
  char typed[16] = {};
  GetWindowText(GetDlgItem(popup, IDC_LISTSEARCH_TEXT), typed, sizeof typed);
  EXPECT_STREQ("L", typed) << "the letter opened the search as its first text";
  {
    const CWindowPicture picture(popup, "grid2_search.png");
    ASSERT_TRUE(picture.Written());
    EXPECT_TRUE(picture.AnyDark(GetDlgItem(popup, IDC_LISTSEARCH_TEXT)));
  }
  RECT placed{};
  GetWindowRect(popup, &placed);
  POINT gridTop{0, 0};
  ClientToScreen(grid.m_hWnd, &gridTop);
  EXPECT_LE(placed.top, gridTop.y) << "the popup stands on the grid's top edge";
  // The popup takes this key too and its text becomes Lx. A miss moves nothing, and Enter then
  // closes the popup with the found cell still current.
  driver.TypeText("x");
  EXPECT_EQ(Cell(3, 2), Current()) << "no name begins with Lx: the cell stays";
  driver.PressKey(VK_RETURN);
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_EQ(Cell(3, 2), Current());
}

// A grid that offers a row deletion on its cells; its dialog adds one item of its own.
class CMenuGrid : public CPGrid2 {
 public:
  void AddCellMenuItems(int, int) override {
    // The menu can be absent, so it is tested before use. Naming the grid as the target sends the
    // command to the grid, which is how it ends in the model's DeleteRow.
    if (CRButtonMenu* menu = GetRightButtonMenu()) menu->AddItem("&Ta bort rad", 505, true, this);
  }
};

class CMenuDialog : public CRecordingDialog {
 public:
  using CRecordingDialog::CRecordingDialog;
  std::vector<Cell> collectedFor;
  int dialogCommands = 0;

 protected:
  // Answers the request to collect menu items by noting the cell it carries, row in wParam and
  // column in lParam, and adding a separator and an item aimed at this dialog. The item's command
  // is counted and then still passed on to the base class.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == PWM_COLLECT_MENU) {
      collectedFor.push_back({int(wParam), int(lParam)});
      CRButtonMenu* menu = GetRightButtonMenu();
      menu->AddSeparator();
      menu->AddItem("Dialogens val", 4711, true, this);
      return 1;
    }
    if (message == WM_COMMAND && LOWORD(DWORD(wParam)) == 4711) ++dialogCommands;
    return CRecordingDialog::WindowProc(message, wParam, lParam);
  }
};

TEST(Grid2Menu, ARightClickShowsTheGridsItemsAndTheDialogsInOneMenu) {
  CMenuGrid grid;
  CMenuDialog dialog(gridtest::kItems);
  CAccounts data;
  ASSERT_TRUE(grid.AttachData(&dialog, gridtest::kGridId, &data));
  PumpWaitingMessages();
  ASSERT_TRUE(grid.SetCurrentCell(3, 1, kGridMoveByProgram));
  const POINT at = grid.GetCellRect(3, 1).CenterPoint();
  // Sends the button messages straight to the grid, so the point stays in client coordinates,
  // unlike the screen points given to the driver.
  const auto rightClick = [&] {
    grid.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    grid.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  };
  struct Shown {
    int items = 0;
    CString first, last;
  } shown;
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  // Reads the number of items and the first and last text by position while the menu is up; the
  // test compares them once the click is done.
  const auto readMenu = [&shown] {
    const HMENU menu = GetRightButtonMenu()->GetMenuHandle();
    char text[64] = {};
    shown.items = GetMenuItemCount(menu);
    GetMenuString(menu, 0, text, sizeof text, MF_BYPOSITION);
    shown.first = text;
    GetMenuString(menu, UINT(shown.items - 1), text, sizeof text, MF_BYPOSITION);
    shown.last = text;
  };
  // The step is queued ahead of the right click, so that it is ready when the menu comes up.
  script.Then([&](HWND) {
    readMenu();
    EXPECT_TRUE(ChooseTrackedMenuItem(kRButtonMenuFirstId));
  });
  rightClick();
  PumpWaitingMessages();
  EXPECT_EQ(3, shown.items) << "the grid's item, a separator and the dialog's item, shown once";
  // The item was added with an ampersand for its mnemonic, which is gone from the text read here.
  EXPECT_STREQ("Ta bort rad", shown.first);
  EXPECT_STREQ("Dialogens val", shown.last);
  // Grid cell (3,1) reaches the dialog as model cell (2,0).
  EXPECT_EQ(std::vector<Cell>{Cell(2, 0)}, dialog.collectedFor) << "the parents hear the cell in data coordinates";
  EXPECT_EQ(std::vector<int>{2}, data.deletedRows) << "the grid's own command deletes the current row";

  // The dialog's item is third in the menu but has the second command id: the separator uses up
  // none.
  script.Then([](HWND) { EXPECT_TRUE(ChooseTrackedMenuItem(kRButtonMenuFirstId + 1)); });
  rightClick();
  PumpWaitingMessages();
  EXPECT_EQ(1, dialog.dialogCommands);
  EXPECT_FALSE(script.StepsLeft());
  grid.DestroyWindow();
}

TEST_F(Grid2Test, TheCheckBoxCellTogglesWhenTheDialogAllowsAndShowsItsMark) {
  // Model cell (2,2) is grid cell (3,3), in the column that otherwise gets the combo.
  data.checkBoxes = {{2, 2}};
  data.rows[2][2] = "0";
  grid.Redraw();
  auto* box = grid.GetRegisteredControl(kGrid2CheckBoxCtrl);
  ASSERT_NE(nullptr, box);
  ASSERT_TRUE(grid.SetCurrentCell(3, 3));
  EXPECT_EQ(box, grid.GetCurrentCellControl());
  const CRect cell = grid.GetCellRect(3, 3);
  // The box is smaller than its cell, so its place is worked out from the cell and its composed
  // style; the clicks and the pixel count both use it.
  const CRect mark = GridCheckBoxRect(cell, grid.ComposeStyle(3, 3));
  POINT centre = mark.CenterPoint();
  ClientToScreen(grid.m_hWnd, &centre);

  dialog->allowChange = 0;
  driver.ClickAt(centre);
  EXPECT_STREQ("0", data.rows[2][2]) << "refused";
  dialog->allowChange = 1;
  // Forgets the refused click, so that the commit found below belongs to the accepted one.
  dialog->received.clear();
  driver.ClickAt(centre);
  EXPECT_STREQ("1", data.rows[2][2]);
  EXPECT_FALSE(dialog->Only({PWM_COMMITTED}).empty()) << "the dialog hears of the stored value";
  const CWindowPicture picture(dialog->m_hWnd, "grid2_checkbox.png");
  ASSERT_TRUE(picture.Written());
  int marked = 0;
  // Stays one pixel inside the box so that its border is not counted. A pixel counts when its
  // green is below 200 and its red below 100; the comparisons join to 0 or 1 before they are
  // added.
  for (int y = mark.top + 1; y < mark.bottom - 1; ++y)
    for (int x = mark.left + 1; x < mark.right - 1; ++x) marked += GetGValue(picture.At(grid.m_hWnd, x, y)) < 200 &&
                                                                     GetRValue(picture.At(grid.m_hWnd, x, y)) < 100;
  EXPECT_GT(marked, 6) << "the check mark is drawn in its box";
}

}  // namespace
