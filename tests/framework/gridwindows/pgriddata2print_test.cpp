// The second family's grid model printed through a print job into a PDF file, read back with pdftotext (titles,
// rows, headings, a covered block once, a page break the model asks for), and its exports: a part-by-part export
// through the writer into a text file, the plain text file, and the names a sheet may carry.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "framework/gridwindows/pexport.h"
#include "framework/gridwindows/pgriddata2.h"
#include "framework/values/numtext.h"
#include "tests/framework/print/printjob.h"
#include "tests/support/pdftools.h"

namespace {

// The print job's surroundings, under a name of this file's own.
class Data2PrintTest : public printtest::JobFixture {};

// Four rows of an appendix table: a text column, a stretched name column and an amount column.
class CNoteRows : public CPGridData2 {
 public:
  std::vector<std::vector<CString>> cells = {{"1910", "Kassa", "1 200,5"},
                                             {"1930", "F\xF6retagskonto", "25 000"},
                                             {"2440", "Leverant\xF6rsskulder", "-3 500,25"},
                                             {"3010", "F\xF6rs\xE4ljning", ""}};
  int breakBefore = -1;
  int amountType = 10;

  int GetRowCount() override { return int(cells.size()); }
  int GetColCount() override { return 3; }
  CString GetCellText(int row, int col) override { return cells[size_t(row)][size_t(col)]; }
  CString GetColumnTitle(int col) override {
    static const char* const titles[] = {"Konto", "Ben\xE4mning", "Belopp"};
    return titles[col];
  }
  bool PrintsColumnTitles() override { return true; }
  int GetColumnPercent(int col) override { return col == 1 ? 0 : 20; }
  int GetStretchColumn() override { return 1; }
  int GetCellType(int, int col) override { return col == 2 ? amountType : 1; }
  bool BreakPageBefore(int row) override { return row == breakBefore; }
};

std::vector<std::string> Data2PdfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find_first_not_of(" \f") != std::string::npos) lines.push_back(line);
  return lines;
}

std::vector<std::string> Data2Words(const std::string& line) {
  std::vector<std::string> found;
  std::istringstream in(line);
  for (std::string word; in >> word;) found.push_back(word);
  return found;
}

std::string Data2FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Prints the model alone into C:\name and answers the PDF's text.
std::string Data2PrintedText(CPrintData& model, const char* name, const std::string& host) {
  CPrintHandler job;
  job.showPrintDialog = false;
  job.Add(&model, 0);
  EXPECT_TRUE(job.RecordPages(0, 0));
  CString target = CString("C:\\") + name;
  EXPECT_TRUE(job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, ""));
  return pdftools::Text(host);
}

TEST_F(Data2PrintTest, ASecondFamilyTablePrintsItsTitlesAndRowsAlignedByType) {
  CNoteRows model;
  const std::string text = Data2PrintedText(model, "not.pdf", Host("not.pdf"));
  pdftools::Render(Host("not.pdf"), 1, (std::filesystem::current_path() / "pgrid2_print_page1").string());
  const std::vector<std::string> lines = Data2PdfLines(text);
  ASSERT_EQ(5u, lines.size()) << text;
  EXPECT_EQ((std::vector<std::string>{"Konto", "Ben\xC3\xA4mning", "Belopp"}), Data2Words(lines[0]));
  EXPECT_EQ((std::vector<std::string>{"1910", "Kassa", "1", "200,5"}), Data2Words(lines[1]));
  EXPECT_EQ((std::vector<std::string>{"3010", "F\xC3\xB6rs\xC3\xA4ljning"}), Data2Words(lines[4]));
  // The amounts are right-aligned: their ends line up.
  EXPECT_NEAR(double(lines[1].find("200,5") + 5), double(lines[2].find("25 000") + 6), 1.0);
}

TEST_F(Data2PrintTest, ASecondFamilyTableBreaksThePageWhereTheModelAsksAndPrintsHeadingsAndBlocksOnce) {
  struct CMarked : CNoteRows {
    bool GetCellHeading(int row, int col, int&, CString& text) override {
      if (row != 1 || col != 1) return false;
      text = "Not 7";
      return true;
    }
    bool GetCoveredCells(int kitRow, int kitCol, CGridRange& range) override {
      if (kitRow != 4 || kitCol < 2) return false;  // the last row's name and amount are one block
      range = CGridRange{4, 2, 4, 3};
      return true;
    }
  } model;
  model.breakBefore = 2;
  model.cells[3][1] = "Summa f\xF6rs\xE4ljning";
  model.cells[3][2] = "Summa f\xF6rs\xE4ljning";
  const std::string text = Data2PrintedText(model, "block.pdf", Host("block.pdf"));
  const size_t pageBreak = text.find('\f');
  ASSERT_NE(std::string::npos, pageBreak) << text;
  const std::string first = text.substr(0, pageBreak), second = text.substr(pageBreak);
  EXPECT_NE(std::string::npos, first.find("Kassa"));
  EXPECT_NE(std::string::npos, first.find("Not 7")) << "the heading printed with its cell";
  EXPECT_EQ(std::string::npos, first.find("Leverant")) << "the row after the break is on the next page";
  EXPECT_NE(std::string::npos, second.find("Leverant"));
  const size_t once = second.find("Summa");
  ASSERT_NE(std::string::npos, once);
  EXPECT_EQ(std::string::npos, second.find("Summa", once + 1)) << "a covered block is printed once";
}

class Data2ExportTest : public printtest::JobFixture {
 protected:
  Data2ExportTest() {
    SetDecimalSeparator(',');
    SetThousandSeparator(' ');
  }
};

TEST_F(Data2ExportTest, AnExportInTwoPartsWritesBothTablesIntoOneFile) {
  CNoteRows first, second;
  second.cells.resize(1);
  CPExportSettings settings;
  settings.path = "C:\\tabeller.txt";
  CPExport writer;
  EXPECT_EQ(1, first.ExportTable(nullptr, settings, writer, 2, 0, "Noter: 1/2"));
  EXPECT_EQ(1, second.ExportTable(nullptr, settings, writer, 2, 1, nullptr));
  EXPECT_EQ(std::string("Konto\tBen\xE4mning\tBelopp\r\n"
                        "1910\tKassa\t1200,50\r\n"
                        "1930\tF\xF6retagskonto\t25000,00\r\n"
                        "2440\tLeverant\xF6rsskulder\t-3500,25\r\n"
                        "3010\tF\xF6rs\xE4ljning\t\r\n"
                        "Konto\tBen\xE4mning\tBelopp\r\n"
                        "1910\tKassa\t1200,50\r\n"),
            Data2FileText(Host("tabeller.txt")));

  // A cell of a type the writer cannot write stops the export as failed.
  CNoteRows broken;
  broken.amountType = 99;
  settings.path = "C:\\trasig.txt";
  EXPECT_EQ(0, broken.ExportGrid(nullptr, settings));
}

TEST_F(Data2ExportTest, TheTextFileWritesAmountsPlainlyAndLeavesTextsAsTheyAre) {
  CNoteRows model;
  model.cells[0][0] = "1 910";  // a text cell keeps its blank
  model.cells[2][2] = "ej belopp";  // no amount: kept, not lost
  ASSERT_TRUE(model.ExportToTextFile("C:\\platt.txt"));
  EXPECT_EQ(std::string("Konto\tBen\xE4mning\tBelopp\r\n"
                        "1 910\tKassa\t1200,50\r\n"
                        "1930\tF\xF6retagskonto\t25000,00\r\n"
                        "2440\tLeverant\xF6rsskulder\tej belopp\r\n"
                        "3010\tF\xF6rs\xE4ljning\t\r\n"),
            Data2FileText(Host("platt.txt")));
  EXPECT_FALSE(model.ExportToTextFile("C:\\saknas\\platt.txt")) << "a file that cannot be made";
}

TEST(Data2SheetNames, ForbiddenCharactersGoAndLongNamesAreCut) {
  const struct {
    const char* name;
    const char* sheet;
  } cases[] = {
      {"Not 3: Byggnader", "Not 3 Byggnader"},
      {"a\\b/c*d?e[f]g", "abcdefg"},
      {"Materiella anl\xE4ggningstillg\xE5ngar totalt", "Materiella anl\xE4ggningstillg\xE5nga"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(c.sheet, ExportSheetName(c.name)) << c.name;
    EXPECT_LE(ExportSheetName(c.name).GetLength(), 31);
  }
}

}  // namespace
