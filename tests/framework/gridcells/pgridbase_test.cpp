// The grid window base over a table of five rows and three columns in a dialog: counts and headers, moves of the
// current cell, covered cells, fitted widths and heights, a clamped border drag, the picture, the composed cell
// styles and the storing of a cell with its messages.

#include "framework/gridcells/pgridbase.h"

#include <algorithm>
#include <climits>
#include <set>
#include <utility>

#include "framework/gridcells/pgridheader.h"
#include "platform/grid/gridcontrol.h"
#include "tests/framework/gridcells/gridtestkit.h"
#include "tests/support/windowpicture.h"

namespace gridtest {
namespace {

class GridBase : public GridFixture {};

TEST_F(GridBase, CountsAndHeadersFollowTheOperations) {
  AttachGrid();
  EXPECT_EQ(5, grid.QueryRowCount());
  EXPECT_EQ(3, grid.QueryColCount());
  EXPECT_FALSE(grid.IsRowHidden(0));
  // Row 0 and column 0 are the header row and column; a header that is switched off is hidden, not
  // removed, and the counts above leave it out.
  EXPECT_TRUE(grid.IsColHidden(0));
  EXPECT_EQ(CString("Benämning"), grid.ComposeStyle(0, 2).value);
  EXPECT_EQ(kGridHeaderCtrl, grid.ComposeStyle(0, 2).controlId);
  EXPECT_EQ(CString("Kassa"), grid.ComposeStyle(1, 2).value);

  grid.columnHeaders = false;
  grid.rowHeaders = true;
  grid.ApplySettings();
  EXPECT_TRUE(grid.IsRowHidden(0));
  EXPECT_FALSE(grid.IsColHidden(0));
  EXPECT_EQ(CString("Rad 4"), grid.ComposeStyle(4, 0).value);
  // Only row headers: the corner is left to the kit, which shows nothing of its own here.
  CGridCellStyle corner;
  EXPECT_FALSE(grid.GetStyleRowCol(0, 0, corner, kGridStyleCompose));
}

TEST_F(GridBase, ClicksMoveTheCurrentCellAndTabLeavesTheGridAtItsEnd) {
  AttachGrid();
  ClickCell(2, 3);
  EXPECT_EQ(Cell(2, 3), Current());
  // The last column of a middle row goes on at the start of the next row.
  driver.PressKey(VK_TAB);
  EXPECT_EQ(Cell(3, 1), Current());
  ClickCell(5, 3);
  driver.PressKey(VK_TAB);
  // Cell (5, 3) is the last one, so Tab moves the focus to the next control, and the grid goes
  // back to its first cell.
  EXPECT_EQ(GetDlgItem(dialog->m_hWnd, kAfterId), GetFocus());
  EXPECT_EQ(Cell(1, 1), Current());
}

TEST_F(GridBase, ArrowsAtTheEdgesWrapOrLeaveForTheNeighbouringControls) {
  // Makes the cell's editor hand its arrow keys to the grid instead of using them itself.
  grid.passArrows = true;
  AttachGrid();
  ClickCell(3, 1);
  driver.PressKey(VK_LEFT);
  // Left from the first column goes to the last column of the row above: (3, 1) to (2, 3).
  EXPECT_EQ(Cell(2, 3), Current());
  driver.PressKey(VK_DOWN);
  EXPECT_EQ(Cell(3, 3), Current());
  ClickCell(1, 1);
  driver.PressKey(VK_LEFT);
  // No cell lies before (1, 1), so the key takes the focus to the control ahead of the grid.
  EXPECT_EQ(GetDlgItem(dialog->m_hWnd, kBeforeId), GetFocus());
}

TEST_F(GridBase, SkippedReadOnlyCellsAreNeverCurrentButReadOnlyOnesMayBe) {
  grid.passArrows = true;
  // In kit terms (1, 2) and (1, 3) are read-only, and just the first of them is skipped as well.
  grid.readOnly = {{0, 1}, {0, 2}};
  grid.skipped = {{0, 1}};
  AttachGrid();
  ClickCell(1, 1);
  driver.PressKey(VK_RIGHT);
  EXPECT_EQ(Cell(1, 3), Current());
  ClickCell(1, 2);
  EXPECT_EQ(Cell(1, 3), Current()) << "a click on a skipped cell leaves the current cell";
  grid.skipped.clear();
  ClickCell(1, 2);
  EXPECT_EQ(Cell(1, 2), Current());
}

TEST_F(GridBase, CoveredCellsActAsOneCell) {
  AttachGrid();
  // Row 2, columns 1 and 2 become one cell, known by its top left cell (2, 1).
  grid.SetCoveredCells(CGridRange{2, 1, 2, 2});
  const CRect covered = grid.GetCellRect(2, 2);
  EXPECT_EQ(grid.GetCellRect(2, 1), covered);
  EXPECT_EQ(grid.GetColWidth(1) + grid.GetColWidth(2), covered.Width());
  driver.ClickAt(CellPoint(2, 3));
  // Both parts now share one rectangle, so the x of column 2 is taken from the uncovered row 1;
  // the point lies in the covered part.
  POINT inSecondColumn{grid.GetCellRect(1, 2).CenterPoint().x, covered.CenterPoint().y};
  ClientToScreen(grid.m_hWnd, &inSecondColumn);
  driver.ClickAt(inSecondColumn);
  EXPECT_EQ(Cell(2, 1), Current());
  grid.passArrows = true;
  driver.PressKey(VK_RIGHT);
  // From (2, 1) the next cell is (2, 3), since column 2 belongs to the current one.
  EXPECT_EQ(Cell(2, 3), Current());
}

TEST_F(GridBase, ColumnsFitTheirTextsAndTheFirstFillsTheWindow) {
  AttachGrid();
  CRect client;
  grid.GetClientRect(&client);
  EXPECT_EQ(client.Width() - 1, grid.GetColWidth(1) + grid.GetColWidth(2) + grid.GetColWidth(3));
  const int nameWidth = grid.GetColWidth(2);
  grid.cells[2][1] = "Leverantörsskulder och upplupna kostnader";
  grid.LayoutColumns();
  EXPECT_GT(grid.GetColWidth(2), nameWidth);
  // Widening the window widens the first column only, so that the columns fill it; narrowing keeps it.
  const auto sumOfWidths = [this] { return grid.GetColWidth(1) + grid.GetColWidth(2) + grid.GetColWidth(3); };
  const int wide = sumOfWidths() + 200;
  grid.SetWindowPos(nullptr, 0, 0, wide, client.Height(), SWP_NOMOVE | SWP_NOZORDER);
  // The client area is read again because the window's border can make it smaller than the width
  // that was set.
  CRect widened;
  grid.GetClientRect(&widened);
  EXPECT_EQ(widened.Width() - 1, sumOfWidths());
  const int first = grid.GetColWidth(1);
  grid.SetWindowPos(nullptr, 0, 0, wide - 80, client.Height(), SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(first, grid.GetColWidth(1));
}

TEST_F(GridBase, RowsFitTheirWrappedTextsOnlyWhenAsked) {
  grid.cells[3][1] = "Försäljning\ninom Sverige";
  grid.autoHeights = false;
  AttachGrid();
  EXPECT_EQ(grid.GetRowHeight(3), grid.GetRowHeight(4));
  grid.autoHeights = true;
  grid.UpdateRowHeights();
  // Kit row 4 holds the two-line text and must be more than one and a half times as high as row 3:
  // if one line takes 20 pixels, over 30.
  EXPECT_GT(grid.GetRowHeight(4), grid.GetRowHeight(3) * 3 / 2);
  EXPECT_EQ(grid.GetDefaultRowHeight(), grid.GetRowHeight(3));
}

TEST_F(GridBase, ABorderDragResizesTheColumnButNeverBelowTheSmallestWidth) {
  AttachGrid();
  const CRect header = grid.GetCellRect(0, 2);
  POINT border{header.right, header.CenterPoint().y};
  ClientToScreen(grid.m_hWnd, &border);
  const int width = grid.GetColWidth(2);
  driver.DragFromTo(border, POINT{border.x + 25, border.y});
  EXPECT_EQ(width + 25, grid.GetColWidth(2));
  // The border has moved 25 pixels with the first drag, so the second has to start from there.
  POINT widened{border.x + 25, border.y};
  driver.DragFromTo(widened, POINT{widened.x - 400, widened.y});
  // A pull of 400 pixels ends at the smallest width, 6, rather than at nothing or below.
  EXPECT_EQ(6, grid.GetColWidth(2));

  grid.columnTracking = 0;
  grid.ApplySettings();
  // Applying the settings can lay the columns out anew, so the width and the border are read again
  // before the drag.
  const int laidOut = grid.GetColWidth(2);
  const CRect again = grid.GetCellRect(0, 2);
  POINT other{again.right, again.CenterPoint().y};
  ClientToScreen(grid.m_hWnd, &other);
  driver.DragFromTo(other, POINT{other.x + 30, other.y});
  EXPECT_EQ(laidOut, grid.GetColWidth(2));
}

// Whether any pixel of the rectangle (grid client coordinates) is dark, as text is.
bool AnyDarkIn(const CWindowPicture& picture, HWND grid, const CRect& rect) {
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) {
      const COLORREF pixel = picture.At(grid, x, y);
      // All three channels must be below 100, so the greys of lines, shading and header faces, 128
      // to 192, do not count as text.
      if (GetRValue(pixel) < 100 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100) return true;
    }
  return false;
}

TEST_F(GridBase, PictureShowsTextsLinesAndHeaders) {
  grid.readOnly = {{4, 0}};
  AttachGrid();
  const CWindowPicture picture(dialog->m_hWnd, "grid_table.png");
  ASSERT_TRUE(picture.Written());
  const HWND hwnd = grid.m_hWnd;
  const CRect cell = grid.GetCellRect(2, 2);
  EXPECT_TRUE(AnyDarkIn(picture, hwnd, GridTextRect(cell)));
  // Rectangles end just outside the cell, so its lines at the right and the bottom lie at right -
  // 1 and bottom - 1.
  EXPECT_EQ(RGB(192, 192, 192), picture.At(hwnd, cell.right - 1, cell.CenterPoint().y)) << "vertical line";
  EXPECT_EQ(RGB(192, 192, 192), picture.At(hwnd, cell.CenterPoint().x, cell.bottom - 1)) << "horizontal line";
  // A spot near the lower left corner, inside the lines and clear of the text, shows the
  // background.
  EXPECT_EQ(RGB(255, 255, 255), picture.At(hwnd, cell.left + 1, cell.bottom - 2)) << "editable cell";
  const CRect readOnly = grid.GetCellRect(5, 1);
  EXPECT_EQ(RGB(192, 192, 192), picture.At(hwnd, readOnly.left + 1, readOnly.bottom - 2)) << "read-only cell";
  const CRect header = grid.GetCellRect(0, 2);
  EXPECT_TRUE(AnyDarkIn(picture, hwnd, GridTextRect(header)));
  EXPECT_EQ(RGB(255, 255, 255), picture.At(hwnd, header.left, header.top + 3)) << "raised edge";
  EXPECT_EQ(RGB(128, 128, 128), picture.At(hwnd, header.right - 1, header.top + 3)) << "shaded edge";
  EXPECT_EQ(RGB(192, 192, 192), picture.At(hwnd, header.left + 2, header.bottom - 3)) << "header face";
}

TEST_F(GridBase, FlatHeadersHaveBordersInsteadOfTheRaisedLook) {
  grid.threeD = false;
  AttachGrid();
  const CWindowPicture picture(dialog->m_hWnd, "grid_flat_headers.png");
  const CRect header = grid.GetCellRect(0, 2);
  // The samples expect a border at the left and at the bottom, while the top pixel already has the
  // header's face colour.
  EXPECT_EQ(RGB(184, 184, 184), picture.At(grid.m_hWnd, header.left, header.top + 3));
  EXPECT_EQ(RGB(184, 184, 184), picture.At(grid.m_hWnd, header.left + 5, header.bottom - 1));
  EXPECT_EQ(RGB(192, 192, 192), picture.At(grid.m_hWnd, header.left + 5, header.top)) << "no top border";
}

// The sort mark's ink (RGB(64, 64, 64)) in a header cell. A picture reads the window as it is drawn now, so the
// unsorted header's ink is kept as places before the sort is set.
constexpr COLORREF kMarkInk = RGB(64, 64, 64);
using InkPlaces = std::set<std::pair<int, int>>;

// Matches one exact colour, so text pixels that happen to have the same shade are found too;
// comparing with the unsorted places takes them out again.
InkPlaces MarkInkIn(const CWindowPicture& picture, HWND grid, const CRect& header) {
  InkPlaces places;
  for (int y = header.top; y < header.bottom; ++y)
    for (int x = header.left; x < header.right; ++x)
      if (picture.At(grid, x, y) == kMarkInk) places.insert({x, y});
  return places;
}

// The ink that the sorted header shows and the unsorted did not, and how wide its top and bottom rows are: an
// ascending mark points up, a descending one down.
struct SortMarkInk {
  int pixels = 0;
  int topRowWidth = 0;
  int bottomRowWidth = 0;
};

SortMarkInk NewMarkInk(const InkPlaces& before, const InkPlaces& after) {
  SortMarkInk ink;
  // Start values that the first new place replaces. If there is no new place, the second loop
  // counts nothing either, and the zero widths stay.
  int top = INT_MAX, bottom = INT_MIN;
  for (const auto& place : after) {
    if (before.count(place)) continue;
    ++ink.pixels;
    top = std::min(top, place.second);
    bottom = std::max(bottom, place.second);
  }
  for (const auto& place : after) {
    if (before.count(place)) continue;
    ink.topRowWidth += place.second == top;
    ink.bottomRowWidth += place.second == bottom;
  }
  return ink;
}

TEST_F(GridBase, TheSortedColumnsHeaderShowsItsSortMark) {
  AttachGrid();
  const CRect sortedHeader = grid.GetCellRect(0, 2), otherHeader = grid.GetCellRect(0, 3);
  InkPlaces unsortedInk, otherInk;
  {
    const CWindowPicture unsorted(dialog->m_hWnd, "grid_unsorted.png");
    unsortedInk = MarkInkIn(unsorted, grid.m_hWnd, sortedHeader);
    otherInk = MarkInkIn(unsorted, grid.m_hWnd, otherHeader);
  }
  struct Case {
    int direction;
    const char* png;
    bool pointsUp;
  } const kCases[] = {{1, "grid_sorted_ascending.png", true}, {-1, "grid_sorted_descending.png", false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.direction);
    // Counted from 0, so 1 means kit column 2, whose header is sortedHeader.
    grid.GetHeaderControl()->sortColumn = 1;
    grid.GetHeaderControl()->sortDirection = c.direction;
    const CWindowPicture sorted(dialog->m_hWnd, c.png);
    const SortMarkInk mark = NewMarkInk(unsortedInk, MarkInkIn(sorted, grid.m_hWnd, sortedHeader));
    // Half of 8 by 7 is 28 pixels; the limit of 20 leaves room for places where the old text
    // already had the same ink.
    EXPECT_GE(mark.pixels, 20) << "an 8 by 7 triangle";
    // A triangle that points up is narrow at the top and wide at the bottom, so ascending expects
    // the top row to be the shorter.
    EXPECT_EQ(c.pointsUp, mark.topRowWidth < mark.bottomRowWidth);
    EXPECT_EQ(0, NewMarkInk(otherInk, MarkInkIn(sorted, grid.m_hWnd, otherHeader)).pixels) << "only the sort column";
  }
}

struct StyleCase {
  const char* what;
  int control;
  bool current;
  bool readOnly;
  bool skipped;
  bool skipTopRows;
  int row;  // kit row of the asked cell, column 2
  bool expectChoices;
  bool expectReadOnly;
  bool expectEnabled;
  COLORREF expectInterior;
};

class GridStyles : public GridFixture, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(GridStyles, ComposedStyle) {
  const StyleCase& c = GetParam();
  // Kit row 3, column 2 is table cell (2, 1), the form in which the grid's answers are keyed.
  const Cell data{c.row - 1, 1};
  grid.controls[data] = c.control;
  if (c.readOnly) grid.readOnly.insert(data);
  if (c.skipped) grid.skipped.insert(data);
  grid.skipTopRows = c.skipTopRows;
  AttachGrid();
  if (c.current) grid.SetCurrentCell(c.row, 2, kGridMoveByProgram);
  const CGridCellStyle style = grid.ComposeStyle(c.row, 2);
  EXPECT_EQ(c.expectChoices, !style.choiceList.IsEmpty());
  EXPECT_EQ(c.expectReadOnly, style.readOnly);
  EXPECT_EQ(c.expectEnabled, style.enabled);
  EXPECT_EQ(c.expectInterior, style.interior);
  EXPECT_EQ(c.control, style.controlId);
}

constexpr COLORREF kWhite = RGB(255, 255, 255), kSilver = RGB(192, 192, 192);
// The cases set one answer against another. A choice list is filled only for the current cell with
// a combo or list control. Read-only alone gives the silver interior, and a cell is disabled only
// when it is both read-only and to be skipped. With skipped top rows, kit row 2 is disabled while
// row 3 stays enabled.
INSTANTIATE_TEST_SUITE_P(
    Cells, GridStyles,
    ::testing::Values(StyleCase{"combo, current", kGridComboCtrl, true, false, false, false, 3, true, false, true, kWhite},
                      StyleCase{"combo, not current", kGridComboCtrl, false, false, false, false, 3, false, false, true, kWhite},
                      StyleCase{"list, current", kGridComboListCtrl, true, false, false, false, 3, true, false, true, kWhite},
                      StyleCase{"edit, current", kGridEditCtrl, true, false, false, false, 3, false, false, true, kWhite},
                      StyleCase{"read-only", kGridEditCtrl, false, true, false, false, 3, false, true, true, kSilver},
                      StyleCase{"read-only, skipped", kGridEditCtrl, false, true, true, false, 3, false, true, false, kSilver},
                      StyleCase{"skipped but editable", kGridEditCtrl, false, false, true, false, 3, false, false, true, kWhite},
                      StyleCase{"read-only top row", kGridEditCtrl, false, true, false, true, 2, false, true, false, kSilver},
                      StyleCase{"read-only third row", kGridEditCtrl, false, true, false, true, 3, false, true, true, kSilver}),
    [](const auto& info) {
      std::string name = info.param.what;
      // Test names may hold letters, digits and underscores, so "combo, current" becomes
      // combo__current.
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST_F(GridBase, ChoiceListsAreOnlyAskedForTheCurrentCell) {
  grid.controls[{1, 1}] = kGridComboCtrl;
  grid.controls[{2, 1}] = kGridComboCtrl;
  AttachGrid();
  const CWindowPicture picture(dialog->m_hWnd, "grid_combo_cells.png");
  // Drawing must not ask for the list. Reading a missing count through the map gives 0.
  EXPECT_EQ(0, grid.choiceQuestions[Cell(1, 1)]);
  grid.SetCurrentCell(2, 2, kGridMoveByProgram);
  EXPECT_GT(grid.choiceQuestions[Cell(1, 1)], 0);
  EXPECT_EQ(0, grid.choiceQuestions[Cell(2, 1)]);
}

struct AlignCase {
  int type;
  int control;
  bool centreChecks;
  int expected;
};

class GridAlignment : public GridFixture, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(GridAlignment, ByTypeAndCheckBox) {
  const AlignCase& c = GetParam();
  grid.types[{0, 0}] = c.type;
  grid.controls[{0, 0}] = c.control;
  grid.centreChecks = c.centreChecks;
  // Asked for without AttachGrid and in table coordinates: the answer depends on the type, the
  // control and the centring answer, not on a window.
  EXPECT_EQ(c.expected, grid.GetHorizontalAlignment(0, 0));
}

// Types 2, 10 and 14 give 2, the others here 0. Centring gives 1 for a check box and changes
// nothing for an edit cell, as type 2 still gives 2. The flag in 0x400 | 1 must not hide type 1.
INSTANTIATE_TEST_SUITE_P(Types, GridAlignment,
                         ::testing::Values(AlignCase{1, kGridEditCtrl, false, 0}, AlignCase{6, kGridEditCtrl, false, 0},
                                           AlignCase{7, kGridEditCtrl, false, 0}, AlignCase{15, kGridEditCtrl, false, 0},
                                           AlignCase{17, kGridEditCtrl, false, 0}, AlignCase{2, kGridEditCtrl, false, 2},
                                           AlignCase{10, kGridEditCtrl, false, 2}, AlignCase{14, kGridEditCtrl, false, 2},
                                           AlignCase{0x400 | 1, kGridEditCtrl, false, 0},
                                           AlignCase{1, kGridCheckCtrl, false, 0}, AlignCase{1, kGridCheckCtrl, true, 1},
                                           AlignCase{2, kGridEditCtrl, true, 2}));

TEST_F(GridBase, TypeFlagsMarkReadOnlyAndEditableCells) {
  grid.types[{1, 2}] = 9;
  grid.readOnly = {{1, 2}};
  // The answer is the cell type joined with one flag: 9 with the read-only flag, or the default
  // type 1 with the editable flag.
  EXPECT_EQ(9 | kGridTypeReadOnly, grid.GetCellTypeFlags(1, 2));
  EXPECT_EQ(1 | kGridTypeEditable, grid.GetCellTypeFlags(0, 0));
}

TEST_F(GridBase, AStoredCellTellsTheDialogAndRefitsTheRows) {
  AttachGrid();
  const WPARAM expected = MakeCtrlWParam(0x300, kGridId);
  const int height = grid.GetRowHeight(2);
  dialog->received.clear();
  EXPECT_TRUE(grid.StoreValue(2, 2, "Företagskonto\nhos banken"));
  // The order counts: the change is told before the commit, both for the same control.
  EXPECT_EQ((std::vector<Received>{{PWM_CHANGED, expected}, {PWM_COMMITTED, expected}}), dialog->received);
  EXPECT_GT(grid.GetRowHeight(2), height);

  dialog->received.clear();
  grid.refuseStore = true;
  // A refused store still returns true; that nothing was stored shows in the missing messages and
  // the unchanged text.
  EXPECT_TRUE(grid.StoreValue(3, 2, "Ny text"));
  EXPECT_TRUE(dialog->received.empty());
  EXPECT_EQ(CString("Leverantörsskulder"), grid.cells[2][1]);
  // Headers and base styles are not stored.
  grid.refuseStore = false;
  EXPECT_FALSE(grid.StoreValue(0, 2, "Titel"));
  EXPECT_TRUE(grid.stored.size() == 1);
}

TEST_F(GridBase, TextMessagesReadAndWriteTheCurrentCell) {
  AttachGrid();
  char buffer[64] = {};
  EXPECT_EQ(0, grid.SendMessage(WM_GETTEXT, sizeof buffer, LPARAM(reinterpret_cast<intptr_t>(buffer))));
  grid.SetCurrentCell(4, 2, kGridMoveByProgram);
  EXPECT_EQ(11, grid.SendMessage(WM_GETTEXT, sizeof buffer, LPARAM(reinterpret_cast<intptr_t>(buffer))));
  EXPECT_STREQ("Försäljning", buffer);
  // A buffer of 5 holds 4 characters and the terminating null, and the result counts the
  // characters copied.
  EXPECT_EQ(4, grid.SendMessage(WM_GETTEXT, 5, LPARAM(reinterpret_cast<intptr_t>(buffer))));
  EXPECT_STREQ("Förs", buffer);

  // The dialog's answer 0 to the change question stops WM_SETTEXT, which then returns 0 and leaves
  // the table alone.
  dialog->allowChange = 0;
  EXPECT_EQ(0, grid.SendMessage(WM_SETTEXT, 0, LPARAM(reinterpret_cast<intptr_t>("Intäkter"))));
  EXPECT_EQ(CString("Försäljning"), grid.cells[3][1]);
  dialog->allowChange = 1;
  EXPECT_EQ(1, grid.SendMessage(WM_SETTEXT, 0, LPARAM(reinterpret_cast<intptr_t>("Intäkter"))));
  EXPECT_EQ(CString("Intäkter"), grid.cells[3][1]);
  // Table cell (3, 1) is the current kit cell (4, 2), so the lock question now gets 1.
  grid.readOnly = {{3, 1}};
  EXPECT_EQ(1, grid.SendMessage(PWM_QUERY_LOCKED));
}

TEST_F(GridBase, DoubleClicksGoToTheTitleOrToTheDialog) {
  AttachGrid();
  driver.DoubleClickAt(CellPoint(0, 3));
  EXPECT_EQ(std::vector<int>{2}, grid.headerDoubleClicks);
  grid.controls[{1, 0}] = kGridCheckCtrl;
  // This click makes the cell current; its messages are then cleared, so the one message expected
  // below belongs to the double click.
  driver.ClickAt(CellPoint(2, 1));
  dialog->received.clear();
  // A check-box cell has no window of its own, so both presses reach the grid; its centre lies right of the box.
  driver.DoubleClickAt(CellPoint(2, 1));
  EXPECT_EQ((std::vector<Received>{{PWM_GRID_DBLCLK, WPARAM(kGridId)}}), dialog->Only({PWM_GRID_DBLCLK}));
}

}  // namespace
}  // namespace gridtest
