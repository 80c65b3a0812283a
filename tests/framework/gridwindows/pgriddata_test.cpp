// The grid model: the defaults of a model that gives only its counts and texts, the longest inputs by cell type,
// the colours of shaded, marked and current cells, the column marks and the row moves without a grid.

#include "framework/gridwindows/pgriddata.h"

#include <memory>

#include "framework/controls/colorscheme.h"
#include "framework/dialogs/dialogcolors.h"
#include "framework/dialogs/errorwarning.h"
#include "framework/gridwindows/ptabgriddata.h"
#include "tests/framework/gridwindows/pgridtestkit.h"

namespace pgridtest {
namespace {

// Gives only what every model must give.
class CMinimalData : public CPGridData {
 public:
  int GetRowCount() override { return 3; }
  int GetColCount() override { return 2; }
  CString GetCellText(int, int) override { return "x"; }
};

TEST(GridData, AModelWithOnlyCountsAndTextsHasTheDefaults) {
  CMinimalData model;
  int align = -1;
  uint8_t noTip = 1, keep = 0;
  EXPECT_FALSE(model.HasColumnHeaders());
  EXPECT_FALSE(model.HasRowHeaders());
  EXPECT_TRUE(model.IsCellEditable(2, 1)) << "every cell is editable unless the model says otherwise";
  EXPECT_EQ(1, model.GetCellType(0, 0));
  EXPECT_EQ(-1, model.GetCellMaxLength(0, 0)) << "plain text has no limit";
  EXPECT_FALSE(model.GetCellHorzAlign(0, 0, align));
  EXPECT_EQ(608, model.GetCellControlId(0, 0));
  EXPECT_EQ(730, model.GetTitleControlId(-1, 0));
  EXPECT_EQ(0, model.GetColumnSizing());
  EXPECT_FALSE(model.AllowsColumnResize());
  EXPECT_EQ(1, model.AllowsColumnTracking());
  EXPECT_FALSE(model.SavesColumnWidths());
  EXPECT_EQ(1, model.SkipsReadOnlyCells());
  EXPECT_TRUE(model.IsVScrollBarAlways());
  EXPECT_TRUE(model.WrapsColumnTitles());
  EXPECT_EQ(RGB(192, 192, 192), model.GetGridLineColor());
  EXPECT_EQ(RGB(192, 192, 192), model.GetColumnTitleColor(0)) << "the background colour";
  EXPECT_EQ(kGridActivateOnEnter, model.GetActivation());
  EXPECT_FALSE(model.IsColumnSearchable(0, 0));
  EXPECT_EQ(CString(""), model.GetTitleTipText(kNoTipRow - 100, kNoTipCol, noTip, keep));
  EXPECT_EQ(0, noTip);
  EXPECT_EQ(CString("x"), model.GetTitleTipText(1, 1, noTip, keep));
  EXPECT_EQ(CString("Arial"), model.GetPrintFontName());
  EXPECT_EQ(7, model.GetPrintFontSize());
  EXPECT_DOUBLE_EQ(1.5, model.GetPrintScale());
  EXPECT_EQ(CString(""), model.FindRowByPrefix("x", 0)) << "no grid";
  EXPECT_TRUE(model.CommitCurrentCell()) << "nothing to commit without a grid";
}

TEST(GridData, TheLongestInputFollowsTheValueClassOfTheCellType) {
  struct CTyped : CMinimalData {
    int type = 1;
    int GetCellType(int, int) override { return type; }
  } model;
  const std::pair<int, int> cases[] = {{2, 14},  {4, 14},  {6, 10},  {7, 8},   {8, 23},  {10, 23}, {14, 23},
                                       {19, 23}, {16, 13}, {17, 13}, {1, -1},  {18, -1}, {15, -1},
                                       {0x40A, 23} /* type flags above the low five bits */};
  for (const auto& [type, length] : cases) {
    model.type = type;
    EXPECT_EQ(length, model.GetCellMaxLength(0, 0)) << "type " << type;
    CGridCellStyle style;
    model.ApplyCellStyle(style, 0, 0);
    EXPECT_EQ(length, style.maxLength) << "type " << type;
  }
}

TEST(GridData, ColumnMarksAndRowMovesWithoutAGrid) {
  CMinimalData model;
  EXPECT_EQ(CString(""), model.GetColumnMark(0));
  EXPECT_EQ(CString(""), model.GetColumnMark(-1));
  model.SetMarkedColumn(1);
  EXPECT_EQ(CString(" (f)"), model.GetColumnMark(1));
  EXPECT_EQ(CString(""), model.GetColumnMark(0));
  model.SetMarkedColumn(0, false);
  EXPECT_EQ(CString(" (s)"), model.GetColumnMark(0));
  EXPECT_FALSE(model.GotoFirstRow());
  EXPECT_FALSE(model.GotoNextRow());
  int row = 5, col = 5;
  EXPECT_FALSE(model.GetCurrentCell(row, col));
  EXPECT_EQ(-1, row);
}

// A window that detaches its model and then lets its grid go before the model (members destroyed in that order):
// the model must not reach back into the grid that is gone.
TEST_F(GridWindowFixture, AModelOutlivingItsDetachedGridForgetsIt) {
  CTestGridData model;
  {
    auto own = std::make_unique<CPGrid>();
    dialog = std::make_unique<CGridDialog>();
    ASSERT_TRUE(dialog->Create(UINT(kDialogId)));
    ASSERT_TRUE(own->AttachData(dialog.get(), kGridId, &model, nullptr));
    EXPECT_EQ(model.GetGrid(), own.get());
    own->DetachData();
    EXPECT_EQ(model.GetGrid(), nullptr);
    if (own->m_hWnd) own->DestroyWindow();
  }
  EXPECT_EQ(model.GetGrid(), nullptr);
}

class GridColours : public GridWindowFixture {
 protected:
  void TearDown() override { CPGridData::SetShadeAlternateRows(false); }
};

TEST_F(GridColours, ShadedOddRowsMarkedCellsAndTheCurrentReadOnlyCell) {
  CPGridData::SetShadeAlternateRows(true);
  CTestGridData model;
  CPGridData::SetShadeAlternateRows(false);  // read when the model is made
  model.readOnly = {{2, 2}};
  Open(model);
  EXPECT_EQ(RGB(255, 255, 255), model.GetEditableCellColor(0, 0));
  EXPECT_EQ(kAlternateRowColor, model.GetEditableCellColor(1, 0));
  EXPECT_EQ(kAlternateRowColor, model.GetReadOnlyCellColor(3, 2));
  CErrorWarningHandler handler;
  handler.AddCellError(kGridId, 1, 1, "Fel");
  model.SetCheckHandler(&handler);
  EXPECT_EQ(RGB(255, 192, 192), model.GetEditableCellColor(1, 1)) << "marked whatever its row";
  EXPECT_EQ(RGB(255, 192, 192), model.GetReadOnlyCellColor(1, 1));
  EXPECT_EQ(kAlternateRowColor, model.GetEditableCellColor(1, 0));
  model.SetCheckHandler(nullptr);
  // The current read-only cell of a focused grid has the scheme's focus tint.
  grid.SetFocus();
  grid.SetCurrentCellProgrammatic(2, 2);
  EXPECT_EQ(GetNearestDisplayColor(SchemeColor(kColorFocusTint)), model.GetReadOnlyCellColor(2, 2));
  EXPECT_EQ(RGB(255, 255, 255), model.GetReadOnlyCellColor(0, 2)) << "other read-only cells";
  EXPECT_EQ(0u, model.GetCellTextColor(2, 2)) << "no highlighted row";
}

// A table grid whose column table names its titles by string ids shows their texts; the caller's table stays as
// it was.
TEST_F(GridWindowFixture, ATableGridWithTitleIdsShowsTheTextsOfTheIds) {
  static constexpr StringResource kTitles[] = {{61901, "Konto"}, {61902, "Namn"}};
  AddStringTable(GetProgramModule(), kTitles);
  static const CPTabGridColumn kTable[] = {{nullptr, 1, 30, 1, 0, 0, 0}, {nullptr, 1, 0, 1, 0, 0, 0}};
  const UINT ids[] = {61901, 61902};
  class CAccountTable : public CPTabGridData {
   public:
    int GetRowCount() override { return 1; }
    CString GetCellText(int, int col) override { return col == 0 ? "1930" : "Bank"; }
  } model;
  dialog = std::make_unique<CGridDialog>();
  ASSERT_TRUE(dialog->Create(UINT(kDialogId)));
  ASSERT_TRUE(model.AttachWithTitleIds(dialog.get(), kGridId, 2, kTable, ids, nullptr));
  EXPECT_EQ(model.GetColumnTitle(0), "Konto");
  EXPECT_EQ(model.GetColumnTitle(1), "Namn");
  EXPECT_EQ(model.GetColumnDef(0)->width, 30) << "the rest of the record is copied";
  EXPECT_EQ(kTable[0].title, nullptr);
  CloseDialog();
  RemoveStringTable(GetProgramModule(), kTitles);
}

}  // namespace
}  // namespace pgridtest
