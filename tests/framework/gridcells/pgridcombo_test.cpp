// The grid's combo cells: the list filled from the current cell's choice list, a selection stored when the cell
// is left, and the item data texts.

#include "framework/gridcells/pgridcombo.h"

#include "tests/framework/gridcells/gridtestkit.h"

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
