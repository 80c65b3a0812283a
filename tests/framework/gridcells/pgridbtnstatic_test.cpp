// Button-static cells: a press in the cell or a typed character reaches the grid's button operation, also for the
// variant whose button stays hidden; only the variant with a loaded bitmap shows its button.

#include "framework/gridcells/pgridbtnstatic.h"

#include "tests/framework/gridcells/gridtestkit.h"
#include "tests/support/windowpicture.h"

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

// Pixels of the button's face colour and of its dark glyph in the button area at the cell's right end.
struct ButtonPixels {
  int face = 0;
  int glyph = 0;
};

ButtonPixels ButtonArea(const CWindowPicture& picture, HWND grid, const CRect& cell, int width) {
  ButtonPixels counted;
  for (int y = cell.top; y < cell.bottom - 1; ++y)
    for (int x = cell.right - width - 1; x < cell.right - 1; ++x) {
      const COLORREF pixel = picture.At(grid, x, y);
      counted.face += pixel == RGB(192, 192, 192);
      counted.glyph += pixel == RGB(0, 0, 0);
    }
  return counted;
}

TEST_F(GridButtonStatic, TheButtonsShowTheProgramsOwnBitmaps) {
  grid.controls[{0, 1}] = kGridBtnStaticCtrl;
  grid.controls[{1, 1}] = kGridBtnStatic2Ctrl;
  grid.controls[{2, 1}] = kGridBtnStatic2HiddenCtrl;
  AttachGrid();
  grid.SetCurrentCell(4, 1, kGridMoveByProgram);
  const CWindowPicture picture(dialog->m_hWnd, "grid_button_statics.png");
  ASSERT_TRUE(picture.Written());
  struct Case {
    int id;
    int row;  // kit row
    bool shown;
  } const kCases[] = {{kGridBtnStaticCtrl, 1, true}, {kGridBtnStatic2Ctrl, 2, true}, {kGridBtnStatic2HiddenCtrl, 3, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    auto* control = static_cast<CPGridBtnStatic*>(grid.GetRegisteredControl(c.id));
    EXPECT_EQ(c.shown, control->ShowsButton());
    const ButtonPixels button = ButtonArea(picture, grid.m_hWnd, grid.GetCellRect(c.row, 2), 15);
    if (c.shown) {
      EXPECT_GT(button.face, 100) << "the button's face";
      EXPECT_GE(button.glyph, 6) << "its dots or arrow";
    } else {
      EXPECT_EQ(0, button.face);
    }
  }
}

}  // namespace
}  // namespace gridtest
