// Check-box cells: values from the cell's attributes or "1" and "0", the tri-state cycle, toggling by space and by
// a click in the hot area, refusals, and the box in the picture.

#include "framework/gridcells/pgridcheckbutton.h"

#include "tests/framework/gridcells/gridtestkit.h"
#include "tests/support/windowpicture.h"

namespace gridtest {
namespace {

// Checks how a check cell's value moves from one state to the next, first through the static
// NextValue alone and then through a live grid. The fixture places the check control in two cells,
// one holding "1" and one "0", and the tests send keys and clicks to the grid window. Results are
// read back from the cell texts, the dialog's message list and pixels of a picture. Cell arrays
// count from 0 while grid positions count from 1, so cells[0][2] is the cell at row 1, column 3.
struct CycleCase {
  const char* value;
  bool triState;
  const char* next;
};

class CheckCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(CheckCycle, NextValue) {
  const CycleCase& c = GetParam();
  EXPECT_EQ(CString(c.next), CPGridCheckButton::NextValue(c.value, "1", "0", c.triState));
}

// With two states, whatever is not the checked text, here "0", "x" or empty, goes to "1". With
// three, "1" goes to "0", "0" to empty and empty back to "1".
INSTANTIATE_TEST_SUITE_P(Values, CheckCycle,
                         ::testing::Values(CycleCase{"1", false, "0"}, CycleCase{"0", false, "1"},
                                           CycleCase{"", false, "1"}, CycleCase{"x", false, "1"},
                                           CycleCase{"1", true, "0"}, CycleCase{"0", true, ""},
                                           CycleCase{"", true, "1"}));

class GridCheck : public GridFixture {
 protected:
  void SetUp() override {
    GridFixture::SetUp();
    // The value texts are reached through static calls, not through one grid, so they are reset
    // before each test to keep texts such as "J" and "N" from carrying over.
    CPGridCheckButton::ResetValueTexts();
    grid.controls[{0, 2}] = kGridCheckCtrl;
    grid.controls[{1, 2}] = kGridCheckCtrl;
    grid.cells[0][2] = "1";
    grid.cells[1][2] = "0";
  }
  CRect Box(int row) { return GridCheckBoxRect(grid.GetCellRect(row, 3), grid.ComposeStyle(row, 3)); }
  void ClickGridPoint(int x, int y) { driver.ClickClientPoint(grid.m_hWnd, x, y); }
};

TEST_F(GridCheck, SpaceTogglesAndTriStateCellsPassThroughEmpty) {
  AttachGrid();
  grid.SetCurrentCell(1, 3, kGridMoveByProgram);
  SetFocus(grid.m_hWnd);
  dialog->received.clear();
  driver.PressKey(VK_SPACE);
  EXPECT_EQ(CString("0"), grid.cells[0][2]);
  driver.PressKey(VK_SPACE);
  EXPECT_EQ(CString("1"), grid.cells[0][2]);
  EXPECT_EQ(CString("1"), CPGridCheckButton::CheckedText());
  const WPARAM changed = MakeCtrlWParam(0x300, kGridId);
  // Only the first four messages are compared, since the second press has added to the list too.
  // The question carries the control's id, the later messages the grid's.
  EXPECT_EQ((std::vector<Received>{{PWM_QUERY_CHANGE, MakeCtrlWParam(0, kGridCheckCtrl)},
                                   {PWM_CHANGED, changed},
                                   {PWM_COMMITTED, changed},
                                   {PWM_CHANGED, WPARAM(kGridId)}}),
            std::vector<Received>(dialog->received.begin(), dialog->received.begin() + 4));

  // The cell holds "1" again here, so two presses lead through "0" to empty and a third brings "1"
  // back.
  grid.triState = true;
  driver.PressKey(VK_SPACE);
  driver.PressKey(VK_SPACE);
  EXPECT_EQ(CString(""), grid.cells[0][2]);
  driver.PressKey(VK_SPACE);
  EXPECT_EQ(CString("1"), grid.cells[0][2]);
}

TEST_F(GridCheck, RefusedOrReadOnlyBoxesStay) {
  AttachGrid();
  grid.SetCurrentCell(2, 3, kGridMoveByProgram);
  SetFocus(grid.m_hWnd);
  dialog->allowChange = 0;
  driver.PressKey(VK_SPACE);
  EXPECT_EQ(CString("0"), grid.cells[1][2]);
  // The dialog's consent is restored first, so that the read-only mark alone has to stop the
  // second press.
  dialog->allowChange = 1;
  grid.readOnly = {{1, 2}};
  driver.PressKey(VK_SPACE);
  EXPECT_EQ(CString("0"), grid.cells[1][2]);
  EXPECT_TRUE(grid.stored.empty());
}

TEST_F(GridCheck, APressBelowTheBoxTogglesOneRightOfTheHotAreaDoesNot) {
  AttachGrid();
  const CRect box = Box(2);
  // The cell starts at "0". The press 2 pixels below the box makes it "1", the one 9 pixels to the
  // right leaves it, and the one 5 pixels to the right makes it "0", so the hot area ends between
  // those two distances.
  ClickGridPoint(box.CenterPoint().x, box.bottom + 2);
  EXPECT_EQ(CString("1"), grid.cells[1][2]);
  ClickGridPoint(box.right + 9, box.CenterPoint().y);
  EXPECT_EQ(CString("1"), grid.cells[1][2]);
  ClickGridPoint(box.right + 5, box.CenterPoint().y);
  EXPECT_EQ(CString("0"), grid.cells[1][2]);
}

TEST_F(GridCheck, CheckedTextComesFromTheCellAttributes) {
  grid.attributes = {{kGridAttrCheckedValue, "J"}, {kGridAttrUncheckedValue, "N"}};
  grid.cells[0][2] = "J";
  AttachGrid();
  grid.SetCurrentCell(1, 3, kGridMoveByProgram);
  SetFocus(grid.m_hWnd);
  driver.PressKey(VK_SPACE);
  EXPECT_EQ(CString("N"), grid.cells[0][2]);
  driver.PressKey(VK_SPACE);
  EXPECT_EQ(CString("J"), grid.cells[0][2]);
}

TEST_F(GridCheck, PictureShowsTheMarkOnlyInCheckedBoxes) {
  AttachGrid();
  const CWindowPicture picture(dialog->m_hWnd, "grid_check_boxes.png");
  const CRect checked = Box(1), unchecked = Box(2);
  // The point 5 right and 7 down from the box's corner lies on the green mark when checked and on
  // white when not.
  EXPECT_EQ(RGB(0, 128, 0), picture.At(grid.m_hWnd, checked.left + 5, checked.top + 7));
  EXPECT_EQ(RGB(255, 255, 255), picture.At(grid.m_hWnd, unchecked.left + 5, unchecked.top + 7));
  EXPECT_EQ(RGB(192, 192, 192), picture.At(grid.m_hWnd, unchecked.left, unchecked.top)) << "frame";
}

}  // namespace
}  // namespace gridtest
