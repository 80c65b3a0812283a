// The grid's combo cells: the list filled from the current cell's choice list, a selection stored when the cell
// is left, and the item data texts.

#include "framework/gridcells/pgridcombo.h"

#include "tests/framework/gridcells/gridtestkit.h"
#include "tests/support/windowpicture.h"

namespace gridtest {
namespace {

class GridCombo : public GridFixture {};

TEST_F(GridCombo, TakesTheChoicesOfItsCellAndStoresASelection) {
  grid.controls[{1, 1}] = kGridComboCtrl;
  grid.cells[1][1] = "Nej";
  AttachGrid();
  ClickCell(2, 2);
  CPGridCombo* combo = grid.GetComboControl();
  ASSERT_TRUE(combo->IsActive());
  EXPECT_TRUE(combo->IsWindowVisible());
  EXPECT_EQ(3, combo->GetCount());
  EXPECT_EQ(1, combo->GetCurSel());
  dialog->received.clear();
  combo->SetCurSel(2);
  combo->OnWindowNotify(CBN_SELCHANGE);
  const WPARAM changed = MakeCtrlWParam(0x300, kGridId);
  EXPECT_EQ((std::vector<Received>{{PWM_CHANGED, WPARAM(kGridId)}, {PWM_CHANGED, changed}, {PWM_COMMITTED, changed}}),
            dialog->Only({PWM_CHANGED, PWM_COMMITTED}));
  grid.SetCurrentCell(3, 2);
  EXPECT_EQ(CString("Kanske"), grid.cells[1][1]);
  EXPECT_FALSE(combo->IsWindowVisible());
}

// The combo with an edit field takes the keys in its inner edit; Tab there moves on to the next cell, as from any
// other cell, and stores what was typed, instead of leaving the grid for the dialog's next control.
TEST_F(GridCombo, TabFromTheInnerEditMovesToTheNextCell) {
  grid.controls[{1, 1}] = kGridComboCtrl;
  AttachGrid();
  ClickCell(2, 2);
  CPGridCombo* combo = grid.GetComboControl();
  ASSERT_TRUE(combo->IsActive());
  const HWND inner = GetWindow(combo->m_hWnd, GW_CHILD);
  ASSERT_EQ(inner, GetFocus()) << "the inner edit has the focus";
  combo->SetEditSel(0, -1);
  driver.TypeText("Ja");
  const CWindowPicture typed(dialog->m_hWnd, "grid_combo_typed.png");
  EXPECT_TRUE(typed.AnyDark(inner));
  driver.PressKey(VK_TAB);
  EXPECT_EQ(Cell(2, 3), Current());
  EXPECT_TRUE(grid.HasFocus()) << "the focus stays in the grid";
  EXPECT_EQ(CString("Ja"), grid.cells[1][1]);
  const CWindowPicture moved(dialog->m_hWnd, "grid_combo_tab_next_cell.png");
  EXPECT_TRUE(moved.Written());
  driver.PressKeyWith(VK_SHIFT, VK_TAB);
  EXPECT_EQ(Cell(2, 2), Current()) << "Shift+Tab goes back to the combo cell";
  EXPECT_EQ(inner, GetFocus());
}

TEST_F(GridCombo, ItemsCarryDataTexts) {
  AttachGrid();
  CPGridCombo* combo = grid.GetListComboControl();
  combo->ResetContent();
  combo->AddItems("Kassa|1910\tBank|1930");
  combo->AddItemInt("Hyra", 5010);
  EXPECT_EQ(3, combo->GetCount());
  EXPECT_EQ(1, combo->SelectByData("1930"));
  int number = 0;
  EXPECT_EQ(1, combo->GetSelectedDataInt(number));
  EXPECT_EQ(1930, number);
  EXPECT_EQ(2, combo->SelectByDataInt(5010));
  EXPECT_EQ(-1, combo->SelectByData("9999"));
  EXPECT_EQ(-1, combo->GetCurSel());
  CString data;
  combo->GetItemData(data, -1);
  EXPECT_TRUE(data.IsEmpty());
  combo->FreeItemData(0);
  combo->GetItemData(data, 0);
  EXPECT_TRUE(data.IsEmpty());
}

}  // namespace
}  // namespace gridtest
