// A grid model printed through a print job into a PDF file, read back with pdftotext: the title row, the rows and
// "X" for ticked check boxes; and the export of a grid to a tab-separated text file.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "framework/gridwindows/pexport.h"
#include "framework/gridwindows/pgriddata.h"
#include "tests/framework/print/printjob.h"
#include "tests/support/pdftools.h"

namespace {

using printtest::JobFixture;

// Four accounts with a name, an amount and a check box.
class CAccountsData : public CPGridData {
 public:
  int GetRowCount() override { return 4; }
  int GetColCount() override { return 4; }
  // The caller must keep row and col within 0 to 3, as nothing checks them before the lookup. The
  // export test expects the letter ö from these texts as the single byte \xF6, so the encoding
  // this source is saved and compiled in matters.
  CString GetCellText(int row, int col) override {
    static const char* const cells[4][4] = {{"1910", "Kassa", "1 200,5", "1"},
                                            {"1930", "Företagskonto", "25 000", "0"},
                                            {"2440", "Leverantörsskulder", "-3 500,25", "1"},
                                            {"3010", "Försäljning", "", "0"}};
    return cells[row][col];
  }
  CString GetColumnTitle(int col) override {
    static const char* const titles[] = {"Konto", "Benämning", "Belopp", "Klar"};
    return titles[col];
  }
  bool PrintsColumnTitles() override { return true; }
  // The 0 for column 1 goes with GetStretchColumn, which names the same column; move both
  // together.
  int GetColumnWidth(int col) override { return col == 1 ? 0 : 20; }
  int GetStretchColumn() override { return 1; }
  // Type 10 makes the amounts right-aligned in print and rewritten on export, "1 200,5" as
  // "1200,50". Type 1 leaves the other texts as they are.
  int GetCellType(int, int col) override { return col == 2 ? 10 : 1; }
  // Control 611 turns a "1" into an X on paper and a "0" into nothing. The cell type stays 1, so
  // the text export still writes the digits.
  int GetCellControlId(int row, int col) override { return col == 3 ? 611 : CPGridData::GetCellControlId(row, col); }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // pdftotext ends a page with a form feed, which would otherwise count as one more line and upset
  // the line counts below.
  for (std::string line; std::getline(in, line);)
    if (line.find_first_not_of(" \f") != std::string::npos) lines.push_back(line);
  return lines;
}

TEST_F(JobFixture, AGridPrintsItsTitlesItsRowsAndAnXForTickedBoxes) {
  // The job is given the model's address, so the model is declared first and outlives it.
  CAccountsData model;
  CPrintHandler job;
  job.showPrintDialog = false;
  job.Add(&model, 0);
  ASSERT_TRUE(job.RecordPages(0, 0));
  CString target = "C:\\tabell.pdf";
  ASSERT_TRUE(job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, ""));
  const std::string path = Host("tabell.pdf");
  // Nothing checks this picture of page 1; it is left in the working directory for viewing.
  pdftools::Render(path, 1, (std::filesystem::current_path() / "pgrid_print_page1").string());
  const std::vector<std::string> lines = Lines(pdftools::Text(path));
  // One title row and four account rows.
  ASSERT_EQ(5u, lines.size()) << pdftools::Text(path);
  // Splitting at blanks makes the comparison independent of column spacing, but also cuts an
  // amount at its grouping blank: "1 200,5" gives "1" and "200,5".
  const auto words = [](const std::string& line) {
    std::vector<std::string> found;
    std::istringstream in(line);
    for (std::string word; in >> word;) found.push_back(word);
    return found;
  };
  EXPECT_EQ((std::vector<std::string>{"Konto", "Ben\xC3\xA4mning", "Belopp", "Klar"}), words(lines[0]));
  EXPECT_EQ((std::vector<std::string>{"1910", "Kassa", "1", "200,5", "X"}), words(lines[1]));
  EXPECT_EQ((std::vector<std::string>{"1930", "F\xC3\xB6retagskonto", "25", "000"}), words(lines[2]));
  EXPECT_EQ((std::vector<std::string>{"2440", "Leverant\xC3\xB6rsskulder", "-3", "500,25", "X"}), words(lines[3]));
  // The empty amount and the unticked box leave no words behind.
  EXPECT_EQ((std::vector<std::string>{"3010", "F\xC3\xB6rs\xC3\xA4ljning"}), words(lines[4]));
  // The amounts are right-aligned: their ends line up (to a character of the text layout).
  EXPECT_NEAR(double(lines[1].find("200,5") + 5), double(lines[2].find("25 000") + 6), 1.0);
}

// A text of two lines in a cell that does not wrap prints on its one line, its line break a blank.
TEST_F(JobFixture, ALineBreakInACellThatDoesNotWrapPrintsAsABlank) {
  struct CTwoLines : CAccountsData {
    CString GetCellText(int row, int col) override {
      return row == 0 && col == 1 ? CString("Kassa\r\noch bank") : CAccountsData::GetCellText(row, col);
    }
    bool IsCellWrapped(int, int) override { return false; }
  } model;
  CPrintHandler job;
  job.showPrintDialog = false;
  job.Add(&model, 0);
  ASSERT_TRUE(job.RecordPages(0, 0));
  CString target = "C:\\rader.pdf";
  ASSERT_TRUE(job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, ""));
  const std::vector<std::string> lines = Lines(pdftools::Text(Host("rader.pdf")));
  // A break that was printed as such would give a sixth line.
  ASSERT_EQ(5u, lines.size()) << pdftools::Text(Host("rader.pdf"));
  EXPECT_NE(lines[1].find("Kassa och bank"), std::string::npos) << lines[1];
}

TEST_F(JobFixture, AModelWithoutRowsPrintsNothing) {
  struct CEmpty : CAccountsData {
    int GetRowCount() override { return 0; }
  } model;
  CPrintHandler job;
  job.showPrintDialog = false;
  job.Add(&model, 0);
  // The results of recording and printing are left unchecked, since only the empty page text
  // matters here.
  job.RecordPages(0, 0);
  CString target = "C:\\leer.pdf";
  job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, "");
  // Not even the title row may appear, although the model still asks for column titles.
  EXPECT_TRUE(Lines(pdftools::Text(Host("leer.pdf"))).empty());
  EXPECT_EQ(1, model.Print(0));
}

// Binary mode keeps each \r\n as written, so line ends are compared too. A file that cannot be
// opened reads as an empty text.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(JobFixture, AGridExportsToATabSeparatedFileWithItsTitleRow) {
  CAccountsData model;
  CPExportSettings settings;
  settings.path = "C:\\konton.txt";
  EXPECT_EQ(1, model.ExportGrid(nullptr, settings));
  // Amounts carry their class's two decimals, without grouping.
  EXPECT_EQ(std::string("Konto\tBen\xE4mning\tBelopp\tKlar\r\n"
                        "1910\tKassa\t1200,50\t1\r\n"
                        "1930\tF\xF6retagskonto\t25000,00\t0\r\n"
                        "2440\tLeverant\xF6rsskulder\t-3500,25\t1\r\n"
                        "3010\tF\xF6rs\xE4ljning\t\t0\r\n"),
            FileText(Host("konton.txt")));
  EXPECT_TRUE(model.ExportToTextFile("C:\\platt.txt", false));
  // Without flattening, the plain text file must match the writer's file byte for byte.
  EXPECT_EQ(FileText(Host("konton.txt")), FileText(Host("platt.txt")));
  EXPECT_FALSE(model.ExportToTextFile("C:\\saknas\\platt.txt", false)) << "a file that cannot be made";
}

TEST_F(JobFixture, TheFlattenedTextFileJoinsTheLinesOfATitle) {
  struct CTwoLines : CAccountsData {
    CString GetColumnTitle(int col) override {
      if (col == 0) return "Konto\r\nnummer";
      // The hyphen ending the first line becomes a spaced dash between the dates, while the
      // hyphens inside each date stay.
      if (col == 2) return "2025-01-01-\r\n2025-12-31";
      if (col == 3) return "Koncern-\nf\xF6retag";
      return CAccountsData::GetColumnTitle(col);
    }
  } model;
  ASSERT_TRUE(model.ExportToTextFile("C:\\platt.txt", true));
  // Position 0 means the file begins with the joined title.
  EXPECT_EQ(0u, FileText(Host("platt.txt")).find("Konto nummer\tBen"));
  EXPECT_NE(FileText(Host("platt.txt")).find("\t2025-01-01 - 2025-12-31\tKoncern- f\xF6retag\r\n"), std::string::npos)
      << "a period reads as the report heads write it; a word broken at its hyphen keeps it";
  ASSERT_TRUE(model.ExportToTextFile("C:\\rad.txt", false));
  // Unflattened, the title keeps its break, so the heading row covers two lines of the file.
  EXPECT_EQ(0u, FileText(Host("rad.txt")).find("Konto\r\nnummer\tBen"));
}

TEST(ExportSettings, ColumnListsSelectColumns) {
  CPExportSettings settings;
  // With no list set, no column is selected.
  EXPECT_FALSE(settings.IsColumnSelected(0));
  settings.columns = "ALL";
  EXPECT_TRUE(settings.IsColumnSelected(7));
  // Entries are separated by tabs, and one may also end the list. Whole numbers are compared, so
  // column 1 is not found inside "11".
  settings.columns = "11\t";
  EXPECT_TRUE(settings.IsColumnSelected(11));
  EXPECT_FALSE(settings.IsColumnSelected(1));
  settings.columns = "2\t5";
  EXPECT_TRUE(settings.IsColumnSelected(5));
  EXPECT_FALSE(settings.IsColumnSelected(3));
}

}  // namespace
