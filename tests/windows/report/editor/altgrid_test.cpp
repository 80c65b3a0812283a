// The editor's table grid in a window: its picture with a table (the grey heading row, the locked first column of
// an electronic K2 table, the amounts), typing into a value cell, Ctrl+Enter left to the editor window, and the
// cells' own formats: fonts, alignment and the blue corner marks of a row's and a cell's own format.

#include <gtest/gtest.h>

#include <algorithm>

#include "closing/report/model/replangdb.h"
#include "framework/dialogs/pdialog.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/closing/report/editordata/editorbench.h"
#include "tests/platform/ui/uitestkit.h"
#include "tests/support/closingfixture.h"
#include "tests/support/windowpicture.h"
#include "windows/report/editor/altgrid.h"

namespace {

constexpr int kAltGridHostId = 7934;
const DialogItemTemplate kAltGridHostItems[] = {
    {"GXWND", "", IDC_AR_TABLE_GRID, 5, 5, 300, 90, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
};
const DialogTemplate kAltGridHostTemplate{kAltGridHostId, WS_POPUP | WS_VISIBLE, 0, 0, 0, 310, 100, "",
                                          "MS Sans Serif", 8, kAltGridHostItems};
const CDialogTemplateRegistration kAltGridHostRegistration("Fjolmar2012", kAltGridHostTemplate);

class AltGridWindowTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    uitest::ResetWindows();
    bench.bench.SetRegime(true, true);
    CReportRub& rub = bench.AddTop("Nettoomsättning", "S9001");
    auto alt = MakeBenchAlt("Eget");
    auto table = std::make_unique<CRepTabell>();
    table->AddKol(std::make_unique<CRepTabellKol>(kRepKindText, "Post", 50, ""));
    table->AddKol(std::make_unique<CRepTabellKol>(kRepKindTal2, "2012", 25, ""));
    table->AddKol(std::make_unique<CRepTabellKol>(kRepKindTal2, "2011", 25, ""));
    for (const char* name : {"Varor", "Tjänster"}) {
      auto row = std::make_unique<CRepTabellRad>(3);
      row->xbrlTax = "Nettoomsattning";
      row->SetCellText(0, name);
      row->SetCellText(1, "1234,5");
      row->SetCellText(2, "12,505");
      table->AddRad(std::move(row));
    }
    alt->AddTabell(std::move(table));
    rub.SetChosenAlt(std::move(alt));
    bench.ctrl.RebuildTree();
    bench.ctrl.SelectItem(bench.Row("Nettoomsättning"), true);
    data.SetItemIndex(1);
    data.SetController(&bench.ctrl);
    ASSERT_TRUE(host.Create(kAltGridHostId));
    ASSERT_TRUE(grid.AttachGridData(&host, IDC_AR_TABLE_GRID, &data));
  }
  void TearDown() override {
    grid.DetachData();
    uitest::ResetWindows();
    ClosingTest::TearDown();
  }
  // Whether a pixel inside the cell's rectangle (grid coordinates) passes the test.
  template <class Test>
  bool CellAny(const CWindowPicture& picture, int gridRow, int gridCol, Test test) {
    const CRect cell = grid.GetCellRect(gridRow, gridCol);
    for (int y = cell.top + 1; y < cell.bottom - 1; ++y)
      for (int x = cell.left + 1; x < cell.right - 1; ++x)
        if (test(picture.At(grid.m_hWnd, x, y))) return true;
    return false;
  }
  bool CellHas(const CWindowPicture& picture, int gridRow, int gridCol, COLORREF colour) {
    return CellAny(picture, gridRow, gridCol, [&](COLORREF pixel) { return pixel == colour; });
  }
  // Text drawn grey: channels alike, between light grey and black.
  bool CellGreyText(const CWindowPicture& picture, int gridRow, int gridCol) {
    return CellAny(picture, gridRow, gridCol, [](COLORREF pixel) {
      const int r = GetRValue(pixel);
      return r == GetGValue(pixel) && r == GetBValue(pixel) && r >= 0x70 && r <= 0xA0;
    });
  }
  bool CellDark(const CWindowPicture& picture, int gridRow, int gridCol) {
    return CellAny(picture, gridRow, gridCol, [](COLORREF pixel) {
      return GetRValue(pixel) < 90 && GetGValue(pixel) < 90 && GetBValue(pixel) < 90;
    });
  }

  // The longest run of dark pixels on one line of the cell: an underline runs under the whole text.
  int LongestDarkRun(const CWindowPicture& picture, int gridRow, int gridCol) {
    const CRect cell = grid.GetCellRect(gridRow, gridCol);
    int longest = 0;
    for (int y = cell.top + 1; y < cell.bottom - 1; ++y) {
      int run = 0;
      for (int x = cell.left + 1; x < cell.right - 1; ++x) {
        const COLORREF pixel = picture.At(grid.m_hWnd, x, y);
        run = GetRValue(pixel) < 90 && GetGValue(pixel) < 90 && GetBValue(pixel) < 90 ? run + 1 : 0;
        longest = std::max(longest, run);
      }
    }
    return longest;
  }

  CEditorBench bench;
  CAltGridData data;
  CPDialog host{kAltGridHostId};
  CAltGrid grid;
  CUiDriver driver;
};

TEST_F(AltGridWindowTest, ThePictureShowsTheTableWithItsHeadingRowAndLockedColumn) {
  EXPECT_EQ(data.GetCellText(1, 1), "1\xA0" "234,50");
  EXPECT_EQ(data.GetCellText(1, 2), "12,505");
  CWindowPicture picture(host.m_hWnd, "altgrid_table.png");
  ASSERT_TRUE(picture.Written());
  // Grid coordinates are one more than the data's: the kit's own header row and column are hidden.
  EXPECT_TRUE(CellHas(picture, 1, 2, COLORREF(0xD2D2D2))) << "the heading row's background";
  EXPECT_TRUE(CellGreyText(picture, 1, 2)) << "the locked heading 2012 shows in grey";
  EXPECT_FALSE(CellDark(picture, 1, 2));
  EXPECT_TRUE(CellGreyText(picture, 2, 1)) << "the locked caption is grey";
  EXPECT_FALSE(CellDark(picture, 2, 1)) << "and nothing of it black";
  EXPECT_TRUE(CellDark(picture, 2, 2)) << "an open amount is drawn dark";
}

TEST_F(AltGridWindowTest, ATypedAmountIsStoredAndCtrlEnterIsLeftToTheEditor) {
  ASSERT_TRUE(grid.SetCurrentCell(2, 1));
  grid.SetFocus();
  driver.TypeText("99");
  driver.PressKey(VK_TAB);
  EXPECT_EQ(bench.ctrl.GetCellText(1, 1, 1), "99");
  EXPECT_EQ(data.GetCellText(2, 1), "99,00");
  int row = -1;
  int col = -1;
  ASSERT_TRUE(grid.GetCurrentCell(row, col));
  driver.KeyDown(VK_CONTROL);
  driver.PressKey(VK_RETURN);
  driver.KeyUp(VK_CONTROL);
  int rowAfter = -1;
  int colAfter = -1;
  ASSERT_TRUE(grid.GetCurrentCell(rowAfter, colAfter));
  EXPECT_EQ(rowAfter, row) << "Ctrl+Enter does not move the grid";
  EXPECT_EQ(colAfter, col);
}

// The table's first row bold and italic of its own, the second row's amount of this year left-aligned in a face of
// its own: the grid shows the looks and marks the corners; the cells that set nothing show neither.
TEST_F(AltGridWindowTest, OwnFormatsShowInTheCellsAndMarkTheirCorners) {
  bench.bench.SetRegime(false, false);
  CRepTabell* table = data.GetTable();
  ASSERT_NE(table, nullptr);
  table->GetRad(0)->bold = 1;
  table->GetRad(0)->italic = 1;
  CRepTabellCell* cell = table->GetCell(1, 1);
  ASSERT_NE(cell, nullptr);
  cell->fontName = "Courier New";
  cell->textPlacement = "VÄNSTER";
  data.RedrawAll();

  CGridCellStyle own, plain;
  data.ApplyCellStyle(own, 1, 0);
  data.ApplyCellStyle(plain, 2, 0);
  EXPECT_EQ(own.font.weight, 700);
  EXPECT_TRUE(own.font.italic);
  EXPECT_EQ(plain.font.weight, 400);
  EXPECT_FALSE(plain.font.italic);
  EXPECT_EQ(plain.font.faceName, "Arial") << "the table font of the settings";
  CGridCellStyle faced;
  data.ApplyCellStyle(faced, 2, 1);
  EXPECT_EQ(faced.font.faceName, "Courier New");
  int align = -1;
  ASSERT_TRUE(data.GetCellHorzAlign(2, 1, align));
  EXPECT_EQ(align, DT_LEFT) << "the cell's own placement over the amount column's right";
  ASSERT_TRUE(data.GetCellHorzAlign(2, 2, align));
  EXPECT_EQ(align, DT_RIGHT);

  const struct {
    int row, col;
    bool topRight, topLeft;
  } marks[] = {{1, 0, false, true}, {1, 2, false, true}, {2, 1, true, false}, {2, 0, false, false}, {0, 1, false, false}};
  for (const auto& m : marks) {
    bool topRight = false, topLeft = false;
    data.GetCornerMarks(m.row, m.col, topRight, topLeft);
    EXPECT_EQ(topRight, m.topRight) << m.row << "," << m.col;
    EXPECT_EQ(topLeft, m.topLeft) << m.row << "," << m.col;
  }

  CWindowPicture picture(host.m_hWnd, "altgrid_formats.png");
  ASSERT_TRUE(picture.Written());
  const COLORREF blue = RGB(0, 0, 255);
  // Grid coordinates are one more than the data's. The row's mark stands in its first column's top-left corner.
  const CRect rowMarked = grid.GetCellRect(2, 1);
  EXPECT_EQ(picture.At(grid.m_hWnd, rowMarked.left + 1, rowMarked.top + 1), blue) << "the row's own format";
  const CRect cellMarked = grid.GetCellRect(3, 2);
  EXPECT_EQ(picture.At(grid.m_hWnd, cellMarked.right - 4, cellMarked.top + 1), blue) << "the cell's own format";
  EXPECT_FALSE(CellHas(picture, 3, 1, blue)) << "a cell that sets nothing has no mark";
  EXPECT_FALSE(CellHas(picture, 3, 3, blue));
  EXPECT_FALSE(CellHas(picture, 2, 2, blue)) << "the row's mark is in its first column only";
  EXPECT_TRUE(CellDark(picture, 2, 1)) << "the bold caption shows";
  EXPECT_TRUE(CellDark(picture, 3, 2)) << "the amount in its own face shows";
}

// A cell underlined by its own format is drawn underlined; the same text in a cell that sets nothing is not.
TEST_F(AltGridWindowTest, AnUnderlinedCellIsDrawnUnderlined) {
  bench.bench.SetRegime(false, false);
  CRepTabell* table = data.GetTable();
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->SetCellText(0, 0, "Kassa och bank"));
  ASSERT_TRUE(table->SetCellText(0, 1, "Kassa och bank"));
  CRepTabellCell* cell = table->GetCell(0, 0);
  ASSERT_NE(cell, nullptr);
  cell->underline = 1;
  data.RedrawAll();
  CGridCellStyle underlined, plain;
  data.ApplyCellStyle(underlined, 1, 0);
  data.ApplyCellStyle(plain, 2, 0);
  EXPECT_TRUE(underlined.font.underline);
  EXPECT_FALSE(plain.font.underline);

  CWindowPicture picture(host.m_hWnd, "altgrid_underline.png");
  ASSERT_TRUE(picture.Written());
  // The same caption in both rows (grid rows are one more than the data's): only the underlined one has a line
  // as long as several letters.
  const int withLine = LongestDarkRun(picture, 2, 1);
  const int without = LongestDarkRun(picture, 3, 1);
  EXPECT_GT(withLine, 3 * std::max(without, 1)) << withLine << " against " << without;
}

}  // namespace
