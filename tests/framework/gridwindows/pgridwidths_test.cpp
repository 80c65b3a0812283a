// Column widths: the mode-2 layout of shares, the stored widths of a drag with the neighbour giving the
// difference, their text form, the round trip through the profile when the dialog closes and opens again, the
// reset, and the modes that store nothing.

#include "framework/gridwindows/pgriddata.h"
#include "tests/framework/gridwindows/pgridtestkit.h"

namespace pgridtest {
namespace {

class GridWidths : public GridWindowFixture {
 protected:
  static void Percents(CTestGridData& model, std::vector<int> shares) {
    for (size_t i = 0; i < shares.size(); ++i) model.percents[int(i)] = shares[i];
  }
  std::vector<int> Widths(int cols) {
    std::vector<int> widths;
    for (int col = 1; col <= cols; ++col) widths.push_back(grid.GetColWidth(col));
    return widths;
  }
  static CString Key() {
    CString key;
    key.Format("CWidth%d", kDialogId * 0x10000 + kGridId);
    return key;
  }
};

TEST_F(GridWidths, ModeTwoLaysTheSharesOutAndTheLastColumnEndsInsideTheGrid) {
  CTestGridData model;
  model.sizing = 2;
  Percents(model, {33, 15, 52});
  Open(model);
  SetClientWidth(300);
  EXPECT_EQ((std::vector<int>{99, 45, 155}), Widths(3));
  SetClientWidth(200);
  EXPECT_EQ((std::vector<int>{66, 30, 103}), Widths(3)) << "the layout follows the size";
}

TEST_F(GridWidths, ADragInModeTwoMakesTheRightNeighbourGiveTheDifference) {
  const struct {
    int width;
    int neighbour;
  } cases[] = {{130, 10}, {150, 3}, {90, 50}};
  for (const auto& c : cases) {
    CTestGridData model;
    model.sizing = 2;
    Percents(model, {33, 15, 52});
    Open(model);
    grid.SetColWidth(1, 1, 100);
    grid.SetColWidth(2, 2, 40);
    model.OnColumnWidthChanged(0, c.width);
    ASSERT_TRUE(model.HasStoredWidths());
    EXPECT_EQ(c.width, model.GetStoredWidths()[0].width);
    EXPECT_EQ(1, model.GetStoredWidths()[0].changed);
    EXPECT_EQ(c.neighbour, model.GetStoredWidths()[1].width) << c.width;
    CloseDialog();
  }
  CTestGridData model;
  model.sizing = 2;
  Open(model);
  model.OnColumnWidthChanged(2, 70);
  ASSERT_EQ(3u, model.GetStoredWidths().size());
  EXPECT_EQ(0, model.GetStoredWidths()[2].changed) << "the last column cannot be set in mode 2";
}

TEST_F(GridWidths, TheTextFormLoadsOnlyIntoAModelOfTheSameColumnCount) {
  CTestGridData three(4, 3), four(4, 4);
  three.ParseColumnWidths("3;0;0;100;150;80;330");
  four.ParseColumnWidths("3;0;0;100;150;80;330");
  EXPECT_EQ(CString("3;0;0;100;150;80;330"), three.FormatColumnWidths());
  EXPECT_FALSE(four.HasStoredWidths());
  EXPECT_EQ(CString(""), four.FormatColumnWidths());
  EXPECT_EQ(30, three.GetStoredPercent(0));
  EXPECT_EQ(45, three.GetStoredPercent(1));
  three.ParseColumnWidths("3;0;0;100;150;80;0");
  EXPECT_EQ(330, three.GetReferenceWidth()) << "a text without a reference width takes nothing";
}

TEST_F(GridWidths, DraggedWidthsComeBackFromTheProfileWhenTheDialogOpensAgain) {
  std::vector<int> dragged;
  {
    CTestGridData model;
    model.sizing = 2;
    Percents(model, {33, 15, 52});
    Open(model);
    SetClientWidth(300);
    EXPECT_EQ(Key(), model.GetProfileKey());
    model.OnColumnWidthChanged(0, 129);  // from 99: the neighbour gives 30 and keeps 15
    grid.LayoutColumns();
    dragged = Widths(3);
    EXPECT_EQ((std::vector<int>{129, 15, 155}), dragged);
    CloseDialog();  // saves on WM_DESTROY
  }
  const std::string profile = ProfileText();
  EXPECT_NE(profile.find("[KAXO Fjolmar]"), std::string::npos) << profile;
  EXPECT_NE(profile.find(std::string(Key()) + "=3;0;0;129;15;155;300"), std::string::npos) << profile;
  CTestGridData model;
  model.sizing = 2;
  Percents(model, {33, 15, 52});
  Open(model);
  SetClientWidth(300);
  EXPECT_TRUE(model.HasStoredWidths());
  EXPECT_EQ(dragged, Widths(3));
  // Reset: the model's shares again, and nothing left to save.
  grid.SendMessage(WM_COMMAND, ID_GRID_RESET_WIDTHS, 0);
  EXPECT_FALSE(model.HasStoredWidths());
  EXPECT_EQ((std::vector<int>{99, 45, 155}), Widths(3));
  CloseDialog();
  EXPECT_EQ(ProfileText().find(std::string(Key())), std::string::npos) << "an empty text removes the key";
}

TEST_F(GridWidths, ModesZeroAndOneNeverWriteTheProfile) {
  for (int mode : {0, 1}) {
    CTestGridData model;
    model.sizing = mode;
    Percents(model, {33, 15, 52});
    Open(model);
    grid.SetColWidth(1, 1, 100);
    model.OnColumnWidthChanged(0, 120);
    EXPECT_FALSE(model.SaveColumnWidths()) << mode;
    CloseDialog();
    EXPECT_EQ(ProfileText().find("CWidth"), std::string::npos) << mode;
  }
}

TEST_F(GridWidths, ModeFourStretchesStoredWidthsToFillTheGrid) {
  CTestGridData model;
  model.sizing = 4;
  Percents(model, {50, 50, 0});
  Open(model);
  SetClientWidth(300);
  // Taken at a reference width below their sum (the grid had shrunk): the 120 spare pixels are spread, 40 each,
  // and the last column ends one pixel inside the grid.
  model.ParseColumnWidths("3;0;0;60;60;60;179");
  grid.LayoutColumns();
  EXPECT_EQ((std::vector<int>{100, 100, 99}), Widths(3));
  // Taken at a width at least their sum: they stay as stored.
  model.ParseColumnWidths("3;0;0;60;60;60;200");
  grid.LayoutColumns();
  EXPECT_EQ((std::vector<int>{60, 60, 60}), Widths(3));
}

}  // namespace
}  // namespace pgridtest
