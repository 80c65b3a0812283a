// The grid kit on its own: a plain grid over a table shows letters and numbers as headers, keeps its scroll bars
// as the modes say, finds column borders and cells under the mouse, passes over disabled cells, and lays its rows
// out by the standard font.

#include "platform/grid/gridwnd.h"

#include <gtest/gtest.h>

#include "platform/ui/controls.h"
#include "platform/ui/message.h"
#include "platform/ui/windowimpl.h"

namespace {

class CPlainGrid : public CGridWnd {
 public:
  int rows = 30;
  int disabledCol = -1;
  int QueryRowCount() override { return rows; }
  int QueryColCount() override { return 4; }
  BOOL GetStyleRowCol(int row, int col, CGridCellStyle& style, int) override {
    if (row == 0 || col == 0) return FALSE;
    style.value.Format("%d:%d", row, col);
    style.enabled = col != disabledCol;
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

}  // namespace
