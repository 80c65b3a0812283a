// The grid export writer: each cell type as the text it becomes, rows of tab-separated cells to a text file and
// the same text on the clipboard.

#include "framework/gridwindows/pexport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/services/clipboard.h"
#include "framework/values/numtext.h"
#include "platform/base/drives.h"

namespace {

// Maps drive C: to a temporary directory named by the process id, so that a path like
// C:\export.txt lands in it. The expected texts depend on the comma and the space set here as
// decimal and thousand separators.
class PExportTest : public ::testing::Test {
 protected:
  PExportTest()
      : root_(std::filesystem::temp_directory_path() / ("pexport-" + std::to_string(::getpid()))),
        drive_('C', CDriveMapping{(std::filesystem::create_directories(root_), root_.string())}) {
    SetDecimalSeparator(',');
    SetThousandSeparator(' ');
  }
  ~PExportTest() override { std::filesystem::remove_all(root_); }

  // Two rows of three cells written through the writer of the given type.
  CString WriteTable(CPExport& writer, int exportType, CPExportSettings& settings) {
    // The writer is driven in a fixed order: Begin, Open, the cells of each row closed by EndRow,
    // the text read, then Finish.
    EXPECT_TRUE(writer.Begin(exportType, 3));
    EXPECT_TRUE(writer.Open(settings, 0));
    const char* rows[2][3] = {{"Konto", "Namn", "Belopp"}, {"1930", "Bank", "1 234,5"}};
    const int types[2][3] = {{1, 1, 1}, {1, 1, 10}};  // the header row is text
    for (int r = 0; r < 2; ++r) {
      // The last argument asks for a tab before the cell. It is false for the first cell, so three
      // cells get two tabs and no trailing one.
      for (int c = 0; c < 3; ++c) EXPECT_TRUE(writer.WriteCell(rows[r][c], types[r][c], c > 0));
      EXPECT_TRUE(writer.EndRow());
    }
    const CString text = writer.GetText();
    EXPECT_TRUE(writer.Finish(settings));
    return text;
  }

  std::filesystem::path root_;
  CDriveMappingOverride drive_;
};

TEST_F(PExportTest, EachCellTypeIsWrittenByItsDecimals) {
  struct Case {
    int cellType;
    const char* text;
    bool written;
    const char* expected;
  };
  // Types 1, 6 and 18 pass the text through unchanged. The number types lose the thousand spaces
  // and get fixed decimals: type 8 rounds 1 234,5 to 1235 and type 13 writes 3,00000. An empty
  // text stays empty, a text that is no number becomes #, and types 5 and 99 are refused with
  // nothing written.
  const Case cases[] = {
      {1, "Fritt 1 234,5", true, "Fritt 1 234,5"},
      {6, "2012-12-31", true, "2012-12-31"},
      {18, "2012-12-31 12:00", true, "2012-12-31 12:00"},
      {2, "1 234", true, "1234"},
      {4, "-2 147 483 648", true, "-2147483648"},  // a 32-bit whole number, as the 16-bit one
      {8, "1 234,5", true, "1235"},
      {9, "1 234,54", true, "1234,5"},
      {10, "1 234,5", true, "1234,50"},
      {11, "0,1234", true, "0,123"},
      {12, "-7", true, "-7,0000"},
      {13, "3,000004", true, "3,00000"},
      {3, "1,5", true, "1,500000"},
      {14, "2", true, "2,000000"},
      {10, "", true, ""},
      {10, "ett", true, "#"},
      {5, "1", false, ""},
      {99, "1", false, ""},
  };
  for (const Case& c : cases) {
    CPExport writer;
    CPExportSettings settings;
    writer.Begin(CPExport::kClipboard, 1);
    writer.Open(settings, 0);
    EXPECT_EQ(writer.WriteCell(c.text, c.cellType, false), c.written) << c.cellType << " " << c.text;
    EXPECT_EQ(writer.GetText(), CString(c.expected)) << c.cellType << " " << c.text;
  }
}

TEST_F(PExportTest, ATextFileAndTheClipboardGetTheSameTabSeparatedLines) {
  const CString expected = "Konto\tNamn\tBelopp\r\n1930\tBank\t1234,50\r\n";
  CPExportSettings fileSettings;
  fileSettings.path = "C:\\export.txt";
  CPExport fileWriter;
  WriteTable(fileWriter, CPExport::kTextFile, fileSettings);
  // Opened in binary so that the \r\n row ends are compared byte for byte.
  std::ifstream in(root_ / "export.txt", std::ios::binary);
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_EQ(written.str(), std::string(expected));

  CPExportSettings clipboardSettings;
  CPExport clipboardWriter;
  WriteTable(clipboardWriter, CPExport::kClipboard, clipboardSettings);
  CPClipboard clipboard;
  EXPECT_EQ(clipboard.GetText(), expected);
}

TEST_F(PExportTest, TheSpreadsheetTypeAndAnUncreatableFileCannotBeOpened) {
  CPExportSettings settings;
  // No directory saknas is made under the mapped root, so the file cannot be created.
  settings.path = "C:\\saknas\\export.txt";
  CPExport writer;
  writer.Begin(CPExport::kTextFile, 1);
  EXPECT_FALSE(writer.Open(settings, 0));
  writer.Begin(CPExport::kSpreadsheet, 1);
  EXPECT_FALSE(writer.Open(settings, 0));
}

}  // namespace
