// The rate table dialog over a small rate file: the grid's rows, columns and texts, a percentage typed into a
// year cell and saved as its fraction, a text that is no number refused, an unchanged OK that writes nothing, the
// positions beyond the grid written back unchanged, the locked closing, the update from the Internet, and the
// snapshot of the dialog.

#include "windows/settings/procdlg.h"

#include "closing/document/file/bokfdata.h"

#include <string>
#include <vector>

#include "framework/dialogs/pmessageboxlabels.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"
#include "tests/support/windowpicture.h"

namespace {

// Three years; position 0 has all three, position 6 one year, position 50 (beyond the grid) two.
constexpr char kRateFile[] =
    "#TEXT \"Procentsatser\"\r\n"
    "#LÖNESKATTSPP 2010 0.2426\r\n"
    "#LÖNESKATTSPP 2011 0.2426\r\n"
    "#LÖNESKATTSPP 2012 0.2426\r\n"
    "#AVKASTNINGSSKATT 2011 0.15\r\n"
    "#Elproduktionsenhet,vindkraftverk 2011 0.002\r\n"
    "#Elproduktionsenhet,vindkraftverk 2012 0.0025\r\n";
constexpr char kRatePath[] = "Program/Fjolmar/mall/PROCENT.MAL";

class RateTableTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    tree.Write(kRatePath, kRateFile);
  }
  void TearDown() override {
    EXPECT_FALSE(script.StepsLeft());
    SetRatesDownload(nullptr);
    ClosingTest::TearDown();
  }
  // Clicks a data cell of the grid, which opens its edit.
  void ClickCell(CProcDlg& dialog, int row, int col) {
    CPGrid& grid = dialog.GetRateGrid();
    POINT point = grid.GetCellRect(row + 1, col + 1).CenterPoint();
    ClientToScreen(grid.m_hWnd, &point);
    driver.ClickAt(point);
  }
  // Script steps: click the cell (which opens its edit), type the text, leave the cell with Tab, then read what
  // the cell shows into shown.
  void TypeIntoCell(CProcDlg& dialog, int row, int col, const char* text, std::string& shown) {
    script.Then([this, &dialog, row, col](HWND) { ClickCell(dialog, row, col); });
    script.Then([this, text](HWND) { driver.TypeText(text); });
    script.Then([this](HWND) { driver.PressKey(VK_TAB); });
    script.Then([&dialog, row, col, &shown](HWND) { shown = dialog.GetRateData().GetCellText(row, col).str(); });
  }
  void Answer(int button) {
    script.Then([this, button](HWND box) {
      char text[256] = {};
      GetWindowText(GetDlgItem(box, kMessageBoxTextId), text, sizeof text);
      asked.push_back(text);
      driver.ClickDialogItem(box, MessageBoxButtonId(button));
    });
  }

  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  std::vector<std::string> asked;
};

TEST_F(RateTableTest, TheGridShowsFortyOneRatesWithTheNewestYearFirst) {
  int rows = 0, cols = 0;
  struct Cell {
    int row, col;
    const char* text;
  };
  const Cell cells[] = {
      {0, 0, "1.  LÖNESKATTSPP"}, {0, 1, "24,26"}, {0, 3, "24,26"}, {6, 0, "7.  AVKASTNINGSSKATT"},
      {6, 1, "0"},                {6, 2, "15"},    {40, 0, "41.  Inkomstbasbelopp(IBB)"},
  };
  std::vector<std::string> shown, titles;
  bool namesShow = false, valuesShow = false, whiteCells = false, yearTitleShows = false;
  script.Then([&](HWND window) {
    auto* dialog = static_cast<CProcDlg*>(CWnd::FromHandle(window));
    CProcGridData& data = dialog->GetRateData();
    rows = data.GetRowCount();
    cols = data.GetColCount();
    for (int col = 0; col < cols; ++col) titles.push_back(data.GetColumnTitle(col).str());
    for (const Cell& cell : cells) shown.push_back(data.GetCellText(cell.row, cell.col).str());
    {
      CPGrid& grid = dialog->GetRateGrid();
      const CWindowPicture picture(window, "fjolmar_rate_table.png");
      const CRect name = grid.GetCellRect(1, 1), value = grid.GetCellRect(1, 2);
      for (int x = name.left; x < name.right && !namesShow; ++x)
        for (int y = name.top; y < name.bottom && !namesShow; ++y)
          namesShow = GetRValue(picture.At(grid.m_hWnd, x, y)) < 100;
      for (int x = value.left; x < value.right && !valuesShow; ++x)
        for (int y = value.top; y < value.bottom && !valuesShow; ++y)
          valuesShow = GetRValue(picture.At(grid.m_hWnd, x, y)) < 100;
      whiteCells = picture.At(grid.m_hWnd, value.left + 2, value.top + 2) == RGB(255, 255, 255);
      const CRect year = grid.GetCellRect(0, 2);
      for (int x = year.left; x < year.right && !yearTitleShows; ++x)
        for (int y = year.top; y < year.bottom && !yearTitleShows; ++y)
          yearTitleShows = GetRValue(picture.At(grid.m_hWnd, x, y)) < 100;
    }
    driver.ClickDialogItem(window, IDCANCEL);
  });
  CProcDlg dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(rows, 41);
  EXPECT_EQ(cols, 4);
  EXPECT_EQ(titles, (std::vector<std::string>{"Värde (%)", "2012", "2011", "2010"}));
  for (size_t i = 0; i < std::size(cells); ++i) EXPECT_EQ(shown[i], cells[i].text) << cells[i].row << "," << cells[i].col;
  EXPECT_TRUE(namesShow);
  EXPECT_TRUE(valuesShow);
  EXPECT_TRUE(whiteCells);
  EXPECT_TRUE(yearTitleShows);
}

TEST_F(RateTableTest, ATypedPercentageIsSavedAsItsFractionAndTheHiddenRowsStay) {
  std::string afterTyping, afterRefused;
  CProcDlg dialog;
  TypeIntoCell(dialog, 6, 1, "26,5", afterTyping);
  TypeIntoCell(dialog, 0, 2, "tjugo", afterRefused);
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_PROCENT_OK); });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(afterTyping, "26,5");
  EXPECT_EQ(afterRefused, "24,26") << "a text that is no number keeps the cell's value";
  const std::string file = ReadHost(kRatePath);
  EXPECT_NE(file.find("#Text \"AVKASTNINGSSKATT\"\r\n#AVKASTNINGSSKATT 2012 0.265000\r\n"
                      "#AVKASTNINGSSKATT 2011 0.150000\r\n#AVKASTNINGSSKATT 2010 0.000000\r\n\r\n"),
            std::string::npos)
      << file;
  EXPECT_NE(file.find("#LÖNESKATTSPP 2011 0.242600\r\n"), std::string::npos) << "the refused text changed nothing";
  EXPECT_NE(file.find("#Text \"Elproduktionsenhet,vindkraftverk\"\r\n#Elproduktionsenhet,vindkraftverk 2012 "
                      "0.002500\r\n#Elproduktionsenhet,vindkraftverk 2011 0.002000\r\n"),
            std::string::npos)
      << "a position beyond the grid is written unchanged";
  EXPECT_NE(file.find("#Text \"Hyreshusenhet,bostäderHalv\"\r\n"), std::string::npos) << "all 55 positions";
  // The program's own table reads the saved file.
  EXPECT_DOUBLE_EQ(GetConstantHandler().GetValue(6, 2012), 0.265);
  GetConstantHandler().Clear();
}

TEST_F(RateTableTest, OkWithoutChangesWritesNothing) {
  CProcDlg dialog;
  std::string shown;
  TypeIntoCell(dialog, 0, 1, "", shown);  // opened and left without typing
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_PROCENT_OK); });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(shown, "24,26");
  EXPECT_EQ(ReadHost(kRatePath), kRateFile);
}

}  // namespace

namespace {

// Writes a file of one newer year where the rates are read from.
class CFakeDownload : public CRatesDownload {
 public:
  CFakeDownload(const CScratchTree& tree, bool succeeds) : tree_(tree), succeeds_(succeeds) {}
  bool DownloadRates() override {
    if (succeeds_) tree_.Write(kRatePath, "#LÖNESKATTSPP 2013 0.2426\r\n#AVKASTNINGSSKATT 2013 0.3\r\n");
    return succeeds_;
  }

 private:
  const CScratchTree& tree_;
  bool succeeds_;
};

class LockedRateTableTest : public RateTableTest {
 protected:
  void SetUp() override {
    RateTableTest::SetUp();
    closing.closingLocked = CInt(1);
  }
  CBokfData closing;
};

TEST_F(LockedRateTableTest, ALockedClosingKeepsTheCellsButTheUpdateStillReplacesTheRates) {
  struct {
    bool succeeds;
    const char* message;
    std::vector<std::string> titles;
    const char* shown;  // position 6, first year column
  } cases[] = {
      {false, "Importen misslyckades.", {"Värde (%)", "2012", "2011", "2010"}, "0"},
      {true, "Importen klar", {"Värde (%)", "2013"}, "30"},
  };
  for (const auto& c : cases) {
    CFakeDownload download(tree, c.succeeds);
    SetRatesDownload(&download);
    bool editable = true;
    std::vector<std::string> titles;
    std::string shown;
    CProcDlg dialog;
    script.Then([&](HWND window) {
      editable = dialog.GetRateData().IsCellEditable(6, 1);
      driver.ClickDialogItem(window, IDC_PROCENT_UPDATE);
    });
    Answer(1);
    script.Then([&](HWND window) {
      CProcGridData& data = dialog.GetRateData();
      for (int col = 0; col < data.GetColCount(); ++col) titles.push_back(data.GetColumnTitle(col).str());
      shown = data.GetCellText(6, 1).str();
      driver.ClickDialogItem(window, IDC_PROCENT_OK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(editable) << c.message;
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), c.message);
    EXPECT_EQ(titles, c.titles) << c.message;
    EXPECT_EQ(shown, c.shown) << c.message;
  }
}

}  // namespace
