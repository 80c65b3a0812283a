// Button-static cells: a press in the cell or a typed character reaches the grid's button operation, also for the
// variant whose button stays hidden; only the variant with a loaded bitmap shows its button.

#include "framework/gridcells/pgridbtnstatic.h"

#include "tests/framework/gridcells/gridtestkit.h"

namespace gridtest {
namespace {

class GridButtonStatic : public GridFixture {};

TEST_F(GridButtonStatic, PressesAndTypedCharactersReachTheGrid) {
  grid.controls[{0, 1}] = kGridBtnStatic2HiddenCtrl;
  AttachGrid();
  auto* hidden = static_cast<CPGridBtnStatic*>(grid.GetRegisteredControl(kGridBtnStatic2HiddenCtrl));
  EXPECT_FALSE(hidden->ShowsButton());
  grid.SetCurrentCell(1, 2, kGridMoveByProgram);
  SetFocus(grid.m_hWnd);
  driver.TypeText("a");
  ClickCell(1, 2);
  EXPECT_EQ((std::vector<std::pair<Cell, int>>{{{0, 1}, 'a'}, {{0, 1}, -1}}), grid.buttonPresses);
}

}  // namespace
}  // namespace gridtest
