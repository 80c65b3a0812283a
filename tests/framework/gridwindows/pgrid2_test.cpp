#include "framework/gridwindows/pgrid2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <vector>

#include "../../support/windowpicture.h"
#include "framework/gridwindows/pgridcombo2.h"
#include "framework/gridwindows/pgriddata2.h"
#include "tests/framework/gridcells/gridtestkit.h"
#include "platform/grid/editcell.h"

namespace {

using gridtest::Cell;
using gridtest::CRecordingDialog;
using gridtest::kAfterId;
using gridtest::kBeforeId;
using gridtest::Received;

// Four accounts in three columns; the name column is edited with the combo cell.
class CAccounts : public CPGridData2 {
 public:
  std::vector<std::array<CString, 3>> rows = {{"3010", "Försäljning", "Bank"},
                                              {"1910", "Kassa", "Kassa"},
                                              {"2440", "Leverantörer", "Bank"},
                                              {"1930", "Bankkonto", "Bank"}};
  std::set<Cell> readOnly;
  bool skipReadOnly = false;
  int sortedBy = -1;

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
  int GetCellControl(int, int col) override { return col == 2 ? kGrid2ComboCtrl : kGrid2EditCtrl; }
  CString GetChoiceList(int, int) override { return "Bank\nKassa\nPlusgiro"; }
  void SortByColumn(int col, int& sortInfo) override {
    std::stable_sort(rows.begin(), rows.end(), [col](const auto& a, const auto& b) {
      return a[size_t(col)].Compare(b[size_t(col)]) < 0;
    });
    sortedBy = sortInfo = col;
  }
};

class Grid2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog = std::make_unique<CRecordingDialog>(gridtest::kItems);
    ASSERT_TRUE(grid.AttachData(dialog.get(), gridtest::kGridId, &data));
    PumpWaitingMessages();
  }
  void TearDown() override {
    grid.DestroyWindow();
    dialog.reset();
  }
  Cell Current() {
    int row = 0, col = 0;
    grid.CGridWnd::GetCurrentCell(&row, &col);
    return {row, col};
  }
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
    DWORD kind;
    bool fills;
  };
  // CBS_AUTOHSCROLL with a drop-down or a drop-down list; the window layer gives WS_VSCROLL to the list.
  const Case cases[] = {{kGrid2ComboCtrl, 0x42, true}, {kGrid2ComboListCtrl, 0x43, false}};
  for (const Case& c : cases) {
    auto* combo = dynamic_cast<CPGridCombo2*>(grid.GetRegisteredControl(c.id));
    ASSERT_NE(nullptr, combo) << c.id;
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
  combo->SetChoices("År\t\tKvartal\tMånad");
  EXPECT_EQ(3, combo->GetCount());
  combo->SelectByText("Kvartal");
  EXPECT_EQ(1, combo->GetCurSel());
  plain.DestroyWindow();
}

TEST_F(Grid2Test, EnterInTheComboStoresTheCellAndTellsTheDialog) {
  ::SetFocus(grid.m_hWnd);
  ASSERT_TRUE(grid.SetCurrentCell(2, 3));
  CPGridCombo2* combo = grid.GetComboCell();
  ASSERT_EQ(combo, grid.GetCurrentCellControl());
  ASSERT_TRUE(combo->IsActive());
  EXPECT_EQ(3, combo->GetCount());  // filled from the choice list
  dialog->received.clear();
  driver.TypeText("P");
  {
    CWindowPicture picture(dialog->m_hWnd, "grid2_combo.png");
    EXPECT_TRUE(picture.AnyDark(combo->m_hWnd));
  }
  driver.PressKey(VK_RETURN);
  EXPECT_STREQ("Plusgiro", data.rows[1][2]);  // completed from the list and stored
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

TEST_F(Grid2Test, ArrowMovesWrapByColumnAndByRowAndLeaveAtTheEnds) {
  struct Case {
    const char* name;
    Cell from;
    int direction;
    Cell to;
    int focusId;  // 0: the focus stays in the grid
  };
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
  data.readOnly = {{3, 0}, {0, 1}, {1, 1}};
  ASSERT_TRUE(grid.SetCurrentCell(3, 1));
  grid.MoveCurrentCell(kGridMoveDown);  // over (4,1), the wrap, (1,2) and (2,2)
  EXPECT_EQ(Cell(3, 2), Current());
}

TEST_F(Grid2Test, ClickOnAColumnTitleSortsAndKeepsTheCurrentCell) {
  ASSERT_TRUE(grid.SetCurrentCell(2, 2));
  driver.ClickAt(CellPoint(0, 1));
  EXPECT_EQ(0, data.sortedBy);
  EXPECT_STREQ("1910", data.rows[0][0]);
  EXPECT_STREQ("3010", data.rows[3][0]);
  EXPECT_EQ(Cell(2, 2), Current());
  CWindowPicture picture(dialog->m_hWnd, "grid2_sorted.png");
  const CRect title = grid.GetCellRect(0, 1);
  bool dark = false;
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
  grid.Redraw();
  for (const FindRowCase& c : kFindRowCases) {
    SCOPED_TRACE(c.what);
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
  bool GetCellHeading(int row, int col, int&, CString& text) override {
    if (row != 1 || col != 1) return false;
    text = "Not 3";
    return true;
  }
};

class CMarkedGrid : public CPGrid2 {
 public:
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
  ASSERT_TRUE(grid.SetCurrentCell(1, 1, kGridMoveByProgram));
  const CWindowPicture picture(dialog.m_hWnd, "grid2_marks.png");
  ASSERT_TRUE(picture.Written());
  const auto pixel = [&](int x, int y) { return picture.At(grid.m_hWnd, x, y); };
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
    EXPECT_EQ(pixel(marked.left + 1, marked.top) == blue, kitCol == 1) << "the left mark in the first column only";
    const CRect plain = grid.GetCellRect(2, kitCol);
    EXPECT_NE(pixel(plain.right - 2, plain.top), blue) << "an unmarked row";
  }
  grid.DestroyWindow();
}

}  // namespace
