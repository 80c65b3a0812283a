// The grid kit on its own: a plain grid over a table shows letters and numbers as headers, keeps its scroll bars
// as the modes say, finds column borders and cells under the mouse, passes over disabled cells, and lays its rows
// out by the standard font.

#include "platform/grid/gridwnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/grid/combocell.h"
#include "platform/grid/editcell.h"
#include "platform/ui/controls.h"
#include "platform/ui/editlayout.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/windowimpl.h"
#include "tests/support/windowpicture.h"

namespace {

class CPlainGrid : public CGridWnd {
 public:
  int rows = 30;
  int disabledCol = -1;
  int editorId = 0;  // the control of every data cell when set
  int amountCol = -1;  // a column of right-aligned amounts
  const char* choices = "";
  int QueryRowCount() override { return rows; }
  int QueryColCount() override { return 4; }
  BOOL GetStyleRowCol(int row, int col, CGridCellStyle& style, int) override {
    if (row == 0 || col == 0) return FALSE;
    style.value.Format("%d:%d", row, col);
    if (col == amountCol) style.value = "12 345,50", style.horzAlign = 2;
    style.enabled = col != disabledCol;
    if (editorId) style.controlId = editorId;
    style.choiceList = choices;
    return TRUE;
  }
};

class GridKit : public ::testing::Test {
 protected:
  void SetUp() override {
    parent.CreateEx(0, "GXWND", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
    ASSERT_TRUE(grid.CreateGrid(WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 300, 200), &parent, 7));
  }
  void TearDown() override {
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
  }
  CWnd parent;
  CPlainGrid grid;
};

TEST_F(GridKit, HeadersShowLettersAndNumbersUnlessSwitchedOff) {
  EXPECT_EQ(CString("C"), grid.ComposeStyle(0, 3).value);
  EXPECT_EQ(CString("12"), grid.ComposeStyle(12, 0).value);
  EXPECT_EQ(CString("2:3"), grid.ComposeStyle(2, 3).value);
  grid.Params().autoColumnLetters = false;
  EXPECT_TRUE(grid.ComposeStyle(0, 3).value.IsEmpty());
}

TEST_F(GridKit, ScrollBarsFollowTheirModes) {
  grid.UpdateScrollbars();
  EXPECT_TRUE(grid.GetStyle() & WS_VSCROLL) << "thirty rows do not fit";
  grid.rows = 2;
  grid.UpdateScrollbars();
  EXPECT_FALSE(grid.GetStyle() & WS_VSCROLL);
  grid.Params().vScrollMode = kGridScrollAlways;
  grid.UpdateScrollbars();
  EXPECT_TRUE(grid.GetStyle() & WS_VSCROLL);
  grid.rows = 30;
  grid.Params().vScrollMode = kGridScrollNone;
  grid.UpdateScrollbars();
  EXPECT_FALSE(grid.GetStyle() & WS_VSCROLL);
}

TEST_F(GridKit, HitTestsFindBordersInTheHeaderRowAndCellsElsewhere) {
  const CRect header = grid.GetCellRect(0, 2);
  int row = -1, col = -1;
  EXPECT_EQ(kGridHitColBorder, grid.HitTest(CPoint(header.right + 1, header.top + 3), &row, &col));
  EXPECT_EQ(2, col);
  const CRect cell = grid.GetCellRect(3, 2);
  EXPECT_EQ(kGridHitCell, grid.HitTest(CPoint(cell.right - 1, cell.top + 2), &row, &col));
  EXPECT_EQ(3, row);
  EXPECT_EQ(2, col);
  grid.Params().colTracking = kGridTrackNone;
  EXPECT_EQ(kGridHitCell, grid.HitTest(CPoint(header.right + 1, header.top + 3), &row, &col));
}

TEST_F(GridKit, MovesPassOverDisabledCellsAndScrollTheCellIntoView) {
  grid.disabledCol = 2;
  EXPECT_FALSE(grid.SetCurrentCell(1, 2));
  ASSERT_TRUE(grid.SetCurrentCell(1, 1));
  EXPECT_TRUE(grid.MoveCurrentCell(kGridMoveRight));
  int row = 0, col = 0;
  grid.GetCurrentCell(&row, &col);
  EXPECT_EQ(3, col);
  EXPECT_TRUE(grid.SetCurrentCell(25, 1));
  EXPECT_GT(grid.GetTopRow(), 1);
  CRect client;
  grid.GetClientRect(&client);
  EXPECT_LE(grid.GetCellRect(25, 1).bottom, client.bottom);
  EXPECT_FALSE(grid.SetCurrentCell(31, 1));
}

TEST_F(GridKit, TheDefaultRowHeightFollowsTheStandardFont) {
  const int small = grid.GetDefaultRowHeight();
  EXPECT_EQ(small, grid.GetRowHeight(5));
  grid.StandardStyle().font.pointSize = 16;
  const int large = grid.GetDefaultRowHeight();
  EXPECT_GT(large, small + 5);
  EXPECT_EQ(large, grid.GetCellRect(2, 1).Height()) << "rows are laid out with the new font";
  grid.StandardStyle().font.pointSize = 8;
  EXPECT_EQ(small, grid.GetDefaultRowHeight());
  grid.SetDefaultRowHeight(40);
  EXPECT_EQ(40, grid.GetRowHeight(5));
}

// The current cell after each key, from a start cell, in a grid of 200 rows whose page shows some 10: Page Up and
// Page Down move the cell and the page by the rows that fit, Ctrl+Home and Ctrl+End go to the first and the last
// cell, Home and End to the row's first and last cell; all of them also while the cell's editor is open.
class GridKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    parent.CreateEx(0, "GXWND", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
    grid.rows = 200;
    ASSERT_TRUE(grid.CreateGrid(WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 300, 200), &parent, 7));
  }
  void TearDown() override {
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
  }
  void OpenEditors() {
    auto editor = std::make_unique<CGridEditCell>(&grid);
    ASSERT_TRUE(editor->CreateCell(100));
    grid.RegisterControl(100, std::move(editor));
    grid.editorId = 100;
    grid.Params().activateFlags = kGridActivateOnEnter;
  }
  void Press(UINT key, bool control) {
    if (control) driver.PressKeyWith(VK_CONTROL, key);
    else driver.PressKey(key);
  }
  void CheckKeys();
  CWnd parent;
  CPlainGrid grid;
  CUiDriver driver;
};

struct GridKeyCase {
  const char* what;
  int startRow;
  int startCol;
  UINT key;
  bool control;
  int pagesDown;  // the expected row as start + pages * page (with the page from the grid), or -1: expectedRow
  int expectedRow;
  int expectedCol;
};

const GridKeyCase kGridKeyCases[] = {
    {"Page Down", 3, 2, VK_NEXT, false, 1, 0, 2},
    {"Page Up", 60, 2, VK_PRIOR, false, -1, 0, 2},
    {"Page Up near the top stops on row 1", 4, 2, VK_PRIOR, false, 0, 1, 2},
    {"Page Down near the end stops on the last row", 197, 3, VK_NEXT, false, 0, 200, 3},
    {"Ctrl+End", 5, 2, VK_END, true, 0, 200, 4},
    {"Ctrl+Home", 150, 3, VK_HOME, true, 0, 1, 1},
    {"Home", 40, 3, VK_HOME, false, 0, 40, 1},
    {"End", 40, 2, VK_END, false, 0, 40, 4},
};

void GridKeys::CheckKeys() {
  for (const GridKeyCase& c : kGridKeyCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(grid.SetCurrentCell(c.startRow, c.startCol));
    const int page = grid.GetRowsInPage();
    ASSERT_GT(page, 3);
    ASSERT_LT(page, 20);
    const int topBefore = grid.GetTopRow();
    Press(c.key, c.control);
    int row = 0, col = 0;
    grid.GetCurrentCell(&row, &col);
    const int expected = c.pagesDown != 0 ? c.startRow + c.pagesDown * page : c.expectedRow;
    EXPECT_EQ(row, expected);
    EXPECT_EQ(col, c.expectedCol);
    if (c.pagesDown != 0) {
      EXPECT_EQ(grid.GetTopRow(), topBefore + c.pagesDown * page) << "the page moved with the cell";
    }
    CRect client;
    grid.GetClientRect(&client);
    const CRect cell = grid.GetCellRect(row, col);
    EXPECT_GE(cell.top, grid.GetRowHeight(0));
    EXPECT_LE(cell.bottom, client.bottom) << "the cell shows";
  }
}

TEST_F(GridKeys, PagingAndEndKeysMoveTheCurrentCellFromTheGrid) {
  ::SetFocus(grid.m_hWnd);
  CheckKeys();
}

TEST_F(GridKeys, PagingAndEndKeysMoveTheCurrentCellWhileTheEditorIsOpen) {
  OpenEditors();
  ::SetFocus(grid.m_hWnd);
  ASSERT_TRUE(grid.SetCurrentCell(2, 2));
  CGridControl* editor = grid.GetCurrentCellControl();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->IsActive());
  ASSERT_EQ(::GetFocus(), editor->GetWindowHandle()) << "the keys go to the editor";
  CheckKeys();
}

// A grid of many rows: scrolling to the end leaves a full last page, and a far row comes into view as the page's
// last row in one move.
TEST_F(GridKit, TheEndShowsAFullPageAndAFarRowIsReachedAtOnce) {
  grid.rows = 100000;
  grid.UpdateScrollbars();
  CRect client;
  grid.GetClientRect(&client);
  const int height = grid.GetDefaultRowHeight();
  grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  const CRect last = grid.GetCellRect(100000, 1);
  EXPECT_LE(last.bottom, client.bottom);
  EXPECT_GT(last.bottom, client.bottom - height) << "no second row would fit under the last";
  grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(grid.GetCellRect(100000, 1).bottom, last.bottom) << "paging on stays at the end";
  grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
  ASSERT_TRUE(grid.SetCurrentCell(77777, 2));
  const CRect far = grid.GetCellRect(77777, 2);
  EXPECT_LE(far.bottom, client.bottom);
  EXPECT_GT(far.bottom, client.bottom - height) << "the row is the page's last";
  int row = 0, col = 0;
  EXPECT_EQ(kGridHitCell, grid.HitTest(far.CenterPoint(), &row, &col));
  EXPECT_EQ(row, 77777);
  EXPECT_EQ(kGridHitNone, grid.HitTest(CPoint(far.left + 2, client.bottom + 5), &row, &col));
}

// The grid's own vertical bar under the mouse: the down arrow shows the next row first, and the thumb dragged to
// the end shows the last page; the pictures differ in the first data row's text.
TEST_F(GridKit, TheScrollBarsArrowTrackAndThumbMoveTheGrid) {
  grid.rows = 300;
  grid.UpdateScrollbars();
  CUiDriver driver;
  const auto parts = [this] {
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    GetScrollInfo(grid.m_hWnd, SB_VERT, &info);
    CScrollBarParts laid = LayOutScrollBar(GetNonClientLayout(grid.m_hWnd).verticalBar, true, info, true);
    CRect window;
    grid.GetWindowRect(&window);
    for (RECT* part : {&laid.first, &laid.second, &laid.track, &laid.thumb})
      OffsetRect(part, window.left, window.top);
    return laid;
  };
  const auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
  // The first data row's pixels as they are now: the picture is the window's own and changes with it.
  const CRect firstRow = grid.GetCellRect(1, 1);
  std::vector<COLORREF> rowBefore;
  {
    const CWindowPicture before(grid.m_hWnd, "grid_bar_before.png");
    ASSERT_TRUE(before.Written());
    for (int x = firstRow.left; x < firstRow.right; ++x)
      for (int y = firstRow.top; y < firstRow.bottom; ++y) rowBefore.push_back(before.At(nullptr, x, y));
  }
  const CScrollBarParts atTop = parts();
  driver.ClickAt(centre(atTop.second));
  EXPECT_EQ(grid.GetTopRow(), 2);
  EXPECT_EQ(GetScrollPos(grid.m_hWnd, SB_VERT), 1) << "the thumb follows";
  {
    const CWindowPicture oneDown(grid.m_hWnd, "grid_bar_line_down.png");
    ASSERT_TRUE(oneDown.Written());
    int differing = 0;
    size_t i = 0;
    for (int x = firstRow.left; x < firstRow.right; ++x)
      for (int y = firstRow.top; y < firstRow.bottom; ++y) differing += rowBefore[i++] != oneDown.At(nullptr, x, y);
    EXPECT_GT(differing, 3) << "the first data row shows the next row's text";
  }
  const int page = grid.GetRowsInPage();
  const CScrollBarParts afterLine = parts();
  driver.ClickAt(POINT{centre(afterLine.track).x, afterLine.track.bottom - 2});
  EXPECT_EQ(grid.GetTopRow(), 2 + page) << "a track click pages";
  const CScrollBarParts paged = parts();
  driver.DragFromTo(centre(paged.thumb), POINT{centre(paged.thumb).x, paged.track.bottom + 40});
  CRect client;
  grid.GetClientRect(&client);
  const CRect last = grid.GetCellRect(300, 1);
  EXPECT_LE(last.bottom, client.bottom);
  EXPECT_GT(last.bottom, client.bottom - grid.GetDefaultRowHeight()) << "the thumb's end shows the last page, full";
  const CScrollBarParts end = parts();
  EXPECT_EQ(end.thumb.bottom, end.track.bottom);
  const CWindowPicture atEnd(grid.m_hWnd, "grid_bar_thumb_end.png");
  ASSERT_TRUE(atEnd.Written());
  EXPECT_TRUE(atEnd.AnyDark(grid.m_hWnd));
}

// A combo cell with five choices drops a list that shows all five, and its field and list use the cell's font.
TEST_F(GridKeys, AComboCellDropsAllItsChoicesInTheCellsFont) {
  auto combo = std::make_unique<CGridComboCell>(&grid);
  ASSERT_TRUE(combo->CreateCell(101, true));
  combo->fillFromChoiceList = true;
  grid.RegisterControl(101, std::move(combo));
  grid.editorId = 101;
  grid.choices = "Kassa\nBank\nMoms\nLöner\nSkatter";
  grid.Params().activateFlags = kGridActivateOnEnter;
  ::SetFocus(grid.m_hWnd);
  ASSERT_TRUE(grid.SetCurrentCell(3, 2));
  CGridControl* control = grid.GetCurrentCellControl();
  ASSERT_NE(control, nullptr);
  const HWND field = control->GetWindowHandle();
  ASSERT_TRUE(control->IsActive());
  ASSERT_EQ(::SendMessage(field, CB_GETCOUNT, 0, 0), 5);
  EXPECT_EQ(HFONT(::SendMessage(field, WM_GETFONT, 0, 0)), grid.GetStyleFont(grid.ComposeStyle(3, 2).font));
  ::SendMessage(field, CB_SHOWDROPDOWN, TRUE, 0);
  HWND dropped = nullptr;
  for (HWND top : ui::TopLevelWindows())
    if (ui::HasClass(top, WC_COMBOLBOX) && ::IsWindowVisible(top)) dropped = top;
  ASSERT_NE(dropped, nullptr);
  RECT list{};
  ::GetClientRect(dropped, &list);
  const int itemHeight = int(::SendMessage(field, CB_GETITEMHEIGHT, 0, 0));
  EXPECT_GE(list.bottom, 5 * itemHeight) << "all five choices show";
  const CWindowPicture picture(dropped, "grid_combo_dropped.png");
  ASSERT_TRUE(picture.Written());
  // Every row of the list holds text: the fifth row too.
  EXPECT_TRUE(picture.AnyDark(dropped));
  bool fifthRowDark = false;
  for (int y = 4 * itemHeight; y < 5 * itemHeight && !fifthRowDark; ++y)
    for (int x = 0; x < list.right && !fifthRowDark; ++x) {
      const COLORREF pixel = picture.At(dropped, x, y);
      fifthRowDark = GetRValue(pixel) < 100 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100;
    }
  EXPECT_TRUE(fifthRowDark) << "the fifth choice is drawn";
  ::SendMessage(field, CB_SHOWDROPDOWN, FALSE, 0);
}

// The open editor of an amount cell shows its text at the cell's right edge, inside the black frame of the current
// cell; a click on the text puts the caret where it was clicked, and the text cell beside it stays left-aligned.
TEST_F(GridKeys, TheCurrentAmountCellShowsItsTextRightAlignedInsideAFrame) {
  OpenEditors();
  grid.amountCol = 3;
  ::SetFocus(grid.m_hWnd);
  ASSERT_TRUE(grid.SetCurrentCell(2, 3));
  CGridControl* editor = grid.GetCurrentCellControl();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->IsActive());
  const HWND edit = editor->GetWindowHandle();
  EXPECT_NE(::GetWindowLong(edit, GWL_STYLE) & ES_RIGHT, 0u);
  const CRect cell = grid.GetCellRect(2, 3);
  const CWindowPicture picture(grid.m_hWnd, "grid_amount_editing.png");
  ASSERT_TRUE(picture.Written());
  const auto dark = [](COLORREF pixel) { return GetRValue(pixel) < 90 && GetGValue(pixel) < 90 && GetBValue(pixel) < 90; };
  // The opened editor selects its text: text and highlight show where the amount is, the cell's white elsewhere.
  const auto markedInColumns = [&](int from, int to) {
    int count = 0;
    for (int y = cell.top + 2; y < cell.bottom - 3; ++y)
      for (int x = from; x < to; ++x) count += picture.At(grid.m_hWnd, x, y) != RGB(255, 255, 255);
    return count;
  };
  const int middle = (cell.left + cell.right) / 2;
  EXPECT_GT(markedInColumns(middle, cell.right - 3), 10) << "the amount stands at the right";
  EXPECT_EQ(markedInColumns(cell.left + 2, cell.left + 8), 0) << "nothing at the left";
  // The frame: the cell's left and right frame columns and its top and bottom frame rows are black along their length.
  const int midY = (cell.top + cell.bottom) / 2;
  EXPECT_TRUE(dark(picture.At(grid.m_hWnd, cell.left, midY)));
  EXPECT_TRUE(dark(picture.At(grid.m_hWnd, cell.right - 2, midY)));
  EXPECT_TRUE(dark(picture.At(grid.m_hWnd, middle, cell.top)));
  EXPECT_TRUE(dark(picture.At(grid.m_hWnd, middle, cell.bottom - 2)));

  // A click just right of the first character, measured from the right-aligned text, puts the caret after it.
  const std::string text = "12 345,50";
  const std::vector<int> extents = ui::MeasureExtents(edit, text);
  RECT client{};
  ::GetClientRect(edit, &client);
  const int textLeft = client.right - ui::kEditTextInset - extents.back();
  driver.ClickClientPoint(edit, textLeft + extents[0], client.bottom / 2);
  DWORD start = 0, end = 0;
  ::SendMessage(edit, EM_GETSEL, WPARAM(reinterpret_cast<uintptr_t>(&start)), LPARAM(reinterpret_cast<intptr_t>(&end)));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 1u);

  ASSERT_TRUE(grid.SetCurrentCell(2, 2));
  EXPECT_EQ(::GetWindowLong(editor->GetWindowHandle(), GWL_STYLE) & (ES_RIGHT | ES_CENTER), 0u)
      << "a text cell edits left-aligned again";
}

}  // namespace
