// Recording print output as RTF: cells, tab stops, table rows, fonts, page breaks, and a recorded document
// against golden files in both table settings, read back by unrtf.
#include "framework/print/printdatartf.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/print/fontnames.h"
#include "platform/base/drives.h"
#include "testpaths.h"
#include "tests/framework/print/pagerecords.h"
#include "tests/support/rtftools.h"

namespace {

// A small statement: a heading, a text of several lines, and a table with a rule and a sum.
class RecordedStatement : public CPrintDataRTF {
 public:
  // A last argument of 0 leaves the line open for further columns and 1 ends it, so the three
  // prints of "Kassa", "1 200" and "900" make one row. The text block brings its own line ends and
  // a pair of braces, which RTF uses as group marks and which must therefore come back as plain
  // text.
  int Print(uint32_t) override {
    NewPage();
    SetFont("Times New Roman", 0, 14, true, false, false);
    PrintValue(0, "Balansräkning", 1);
    SetFont("Arial", 0, 10, false, false, false);
    PrintHere("Företaget har under året ökat sin omsättning.\r\nÅrets resultat {se nedan}.\r\n", 1);
    // Three columns take four edges, in per cent of the line. Alignment 0 comes out as a
    // left-aligned cell and 2 as a right-aligned one, and the amounts are printed at 80 and 100,
    // the right edges of their columns.
    static const int edges[] = {0, 60, 80, 100};
    static const int aligns[] = {0, 2, 2};
    SetRtfTable(3, edges, aligns);
    PrintValue(0, "Kassa", 0);
    PrintRight(80, "1 200", 0);
    PrintRight(100, "900", 1);
    PrintValue(0, "Kundfordringar", 0);
    PrintRight(80, "3 050", 0);
    PrintRight(100, "2 875", 1);
    // The rule takes a row of its own between the amounts and the sum. From 60 to 100 it covers
    // the middles of the second and third columns, 70 and 90, but not that of the first, 30.
    PrintCellRtf(60, 100, 1);
    SetFont("Arial", 0, 10, true, false, false);
    PrintValue(0, "Summa", 0);
    PrintRight(80, "4 250", 0);
    PrintRight(100, "3 775", 1);
    // A count of -1 ends the table, so that what follows is ordinary paragraphs again.
    SetRtfTable(-1, nullptr, nullptr);
    NewPage();
    PrintCentred(40, 60, "Sida två", 1);
    return 1;
  }
};

// GoogleTest builds a new fixture for each test, but tests in one process share the folder's path,
// so TearDown removes the whole folder before the next test creates it again.
class PrintDataRtfTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(folder_); }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Opens an export the way the program does, lets the body record, and answers the file's bytes.
  std::string Exported(CPrintDataRTF& data, int tableSetting, const std::function<void(CPrintDataRTF&)>& body) {
    // The file has two spellings: OpenRtf is given the Windows form of the path, while ReadFile at
    // the end reads the same file by its host path.
    const std::string path = (folder_ / "export.rtf").string();
    data.tableSetting = tableSetting;
    // EXPECT rather than ASSERT, since GoogleTest's fatal assertions only work in functions that
    // return void and this one answers a string.
    EXPECT_EQ(data.OpenRtf(HostPathToWindows(path), CFile::modeCreate | CFile::modeReadWrite |
                                                        CFile::typeBinary | CFile::shareDenyWrite),
              1);
    // The order of the collection decides the numbers the tests look for: Arial becomes f0 and
    // Times New Roman f1. The fonts and the header texts are handed over before WriteRtfHeader, as
    // an RTF file carries its font table ahead of the text.
    for (int i = 0; i < fonts_.GetCount(); ++i) data.AddRtfFont(fonts_.GetName(i), 32);
    data.SetRtfHeaderTexts("Fjällbo Åkeri AB", "556677-8899");
    data.WriteRtfHeader("", "");
    data.fontNames = &fonts_;
    body(data);
    // The file has to be closed before it is read back, so that its bytes are complete.
    EXPECT_TRUE(data.CloseRtf());
    EXPECT_FALSE(data.InRtfMode());
    return rtftools::ReadFile(path);
  }

  CFontNameCollection fonts_ = [] {
    CFontNameCollection fonts;
    fonts.Add("Arial");
    fonts.Add("Times New Roman");
    return fonts;
  }();
  // The process id keeps test processes that run at the same time out of each other's folders.
  std::filesystem::path folder_ = std::filesystem::temp_directory_path() / ("printdatartf-" + std::to_string(::getpid()));
};

TEST_F(PrintDataRtfTest, PercentPositionsBecomeTwipsOfTheLine) {
  // The line is 9025 twips wide and halves round away from zero: 50 per cent is 4512.5 and gives
  // 4513, -10 per cent is -902.5 and gives -903. Positions outside 0 to 100 are converted as they
  // are, not clamped.
  const int cases[][2] = {{0, 0}, {50, 4513}, {100, 9025}, {-10, -903}, {150, 13538}};
  for (const auto& c : cases) EXPECT_EQ(CPrintDataRTF::PercentToTwips(c[0]), c[1]) << c[0];
}

TEST_F(PrintDataRtfTest, ALineOfThreeTextsGetsCentredAndRightTabStops) {
  CPrintDataRTF data;
  const std::string rtf = Exported(data, 1, [](CPrintDataRTF& d) {
    d.PrintValue(0, "Vänster", 0);
    d.PrintCentred(40, 60, "Mitt", 0);
    d.PrintRight(100, "Höger", 1);
  });
  // The tab stops stand in front of the first text, so the line can only be written once its last
  // text is known. The centred text gets its stop at 50, the middle of 40 to 60, which is 4513
  // twips; the text at 0 needs none.
  EXPECT_NE(rtf.find("{\\tqc\\tx4513\\tqr\\tx9025 {\\f0\\fs20 V\\'e4nster\\tab Mitt\\tab H\\'f6ger\\par }}\r\n"),
            std::string::npos)
      << rtf;
}

TEST_F(PrintDataRtfTest, AFontChangeIsWrittenOnceInFrontOfItsText) {
  CPrintDataRTF data;
  const std::string rtf = Exported(data, 1, [](CPrintDataRTF& d) {
    d.SetFont("Times New Roman", 0, 12, true, false, true);
    d.PrintValue(0, "Rubrik", 1);
    d.PrintValue(0, "Samma typsnitt", 1);
  });
  // RTF counts font sizes in half points, so 12 points is fs24. Each paragraph is a group of its
  // own and a group's formatting ends with it, which is why the second line names the same font
  // again.
  EXPECT_NE(rtf.find("{\\f1\\fs24 {\\b\\ul Rubrik}\\par }\r\n{\\f1\\fs24 {\\b\\ul Samma typsnitt}\\par }\r\n"),
            std::string::npos)
      << rtf;
  EXPECT_EQ(rtf.find("\\f1\\fs24 \\f1"), std::string::npos);
}

TEST_F(PrintDataRtfTest, OnlyTheSecondPageBreakWritesAPageBreak) {
  CPrintDataRTF data;
  const std::string rtf = Exported(data, 1, [](CPrintDataRTF& d) {
    // With nothing printed yet, this break opens the section that carries the page header; only
    // the later one separates two pages.
    d.NewPage();
    d.PrintValue(0, "Ett", 1);
    d.NewPage();
  });
  const size_t header = rtf.find("\\sect\\sectd \\pgnrestart\\pgnstarts1{\\header");
  const size_t page = rtf.find("\\page ");
  ASSERT_NE(header, std::string::npos) << rtf;
  ASSERT_NE(page, std::string::npos);
  EXPECT_LT(header, rtf.find("Ett"));
  EXPECT_GT(page, rtf.find("Ett"));
  // The search resumes just past the first hit, so a second page break anywhere later in the file
  // would be found.
  EXPECT_EQ(rtf.find("\\page ", page + 1), std::string::npos);
}

// A document that begins without a page break, as a report whose first heading starts no page: the exported file
// carries the page header with the company and its organisation number in front of the first text, and the
// document's page break is a page break.
class CTwoPageDocument : public CPrintDataRTF {
 public:
  int Print(uint32_t) override {
    PrintValue(0, "Ett", 1);
    NewPage();
    PrintValue(0, "Två", 1);
    return 1;
  }
};

TEST_F(PrintDataRtfTest, ThePageHeaderLeadsAnExportThatBeginsWithoutAPageBreak) {
  CTwoPageDocument data;
  const std::string rtf = Exported(data, 1, [](CPrintDataRTF& d) { d.PrintToRtf(0); });
  const size_t header = rtf.find("{\\header");
  ASSERT_NE(header, std::string::npos) << rtf;
  EXPECT_LT(header, rtf.find("Ett"));
  EXPECT_NE(rtf.find("Fj\\'e4llbo \\'c5keri AB", header), std::string::npos) << rtf.substr(header);
  EXPECT_NE(rtf.find("556677-8899", header), std::string::npos);
  const size_t page = rtf.find("\\page ");
  ASSERT_NE(page, std::string::npos) << rtf;
  EXPECT_GT(page, rtf.find("Ett"));
  EXPECT_LT(page, rtf.find("Tv\\'e5"));
}

TEST_F(PrintDataRtfTest, TablesAreRowsWithTheSettingOnAndTabStopsWithItOff) {
  // One body serves both exports, so the table setting alone accounts for the difference between
  // them.
  const auto body = [](CPrintDataRTF& d) {
    static const int edges[] = {0, 50, 100};
    static const int aligns[] = {0, 2};
    d.SetRtfTable(2, edges, aligns);
    d.PrintValue(0, "A", 0);
    d.PrintRight(100, "1", 1);
    d.SetRtfTable(-1, nullptr, nullptr);
  };
  CPrintDataRTF rows;
  const std::string on = Exported(rows, 1, body);
  // The cell ends are the right edges of the columns, 50 and 100 per cent, as 4513 and 9025 twips.
  // The paragraph reset after the row belongs to the expected text: it takes the following
  // paragraphs out of the table.
  EXPECT_NE(on.find("\\trowd \\cellx4513 \\cellx9025 \\intbl\r\n{{\\f0\\fs20 \\ql A\\cell \\qr 1\\cell }}{\\row}\r\n"
                    "\\pard\r\n"),
            std::string::npos)
      << on;
  CPrintDataRTF tabs;
  const std::string off = Exported(tabs, 0, body);
  EXPECT_EQ(off.find("\\trowd"), std::string::npos);
  // Without rows the right-aligned column turns into a right tab stop at its edge, and the table
  // calls leave no other trace in the line.
  EXPECT_NE(off.find("{\\tqr\\tx9025 {\\f0\\fs20 A\\tab 1\\par }}"), std::string::npos) << off;
}

// A rule in a table row is a top border over the columns whose middle it spans, and its cell writes no text; in
// tab-stop paragraphs it stays an empty line.
TEST_F(PrintDataRtfTest, ARuleBordersTheColumnsItSpansInATableRow) {
  struct Case {
    int left, right;
    const char* definition;
  };
  // The columns 0-60, 60-80 and 80-100 have their middles at 30, 70 and 90. A rule from 60 to 100
  // holds 70 and 90 and borders two columns, while one from 75 to 85 overlaps two columns but
  // holds no middle and borders none.
  const Case cases[] = {
      {60, 100,
       "\\trowd \\cellx5415 \\clbrdrt\\brdrs\\brdrw10 \\cellx7220 \\clbrdrt\\brdrs\\brdrw10 \\cellx9025 \\intbl"},
      {0, 100, "\\trowd \\clbrdrt\\brdrs\\brdrw10 \\cellx5415 \\clbrdrt\\brdrs\\brdrw10 \\cellx7220 "
               "\\clbrdrt\\brdrs\\brdrw10 \\cellx9025 \\intbl"},
      {80, 100, "\\trowd \\cellx5415 \\cellx7220 \\clbrdrt\\brdrs\\brdrw10 \\cellx9025 \\intbl"},
      {75, 85, "\\trowd \\cellx5415 \\cellx7220 \\cellx9025 \\intbl"},  // spans no column's middle
  };
  const auto table = [](int left, int right) {
    // The edges of the rule are captured by value, because the returned function runs after this
    // call's parameters are gone.
    return [left, right](CPrintDataRTF& d) {
      static const int edges[] = {0, 60, 80, 100};
      static const int aligns[] = {0, 2, 2};
      d.SetRtfTable(3, edges, aligns);
      d.PrintValue(0, "Kassa", 0);
      d.PrintRight(100, "900", 1);
      d.PrintCellRtf(left, right, 1);
      d.SetRtfTable(-1, nullptr, nullptr);
    };
  };
  for (const Case& c : cases) {
    CPrintDataRTF rows;
    const std::string rtf = Exported(rows, 1, table(c.left, c.right));
    // The rule's row still has one empty cell for each of the three columns, matching the three
    // cell ends in its definition.
    const std::string expected =
        std::string(c.definition) + "\r\n{{\\f0\\fs20 \\cell \\cell \\cell }}{\\row}\r\n";
    EXPECT_NE(rtf.find(expected), std::string::npos) << c.left << "-" << c.right << "\n" << rtf;
    EXPECT_NE(rtf.find("\\trowd \\cellx5415 \\cellx7220 \\cellx9025 \\intbl\r\n{{\\f0\\fs20 \\ql Kassa"),
              std::string::npos)
        << "the text row has no border\n" << rtf;
  }
  CPrintDataRTF tabs;
  const std::string off = Exported(tabs, 0, table(60, 100));
  EXPECT_EQ(off.find("clbrdr"), std::string::npos);
}

// The page number of a page header: a number field on paper, nothing in RTF, whose header has its own field.
TEST_F(PrintDataRtfTest, ThePageNumberPrintsOnPaperOnly) {
  CPrintDataRTF data;
  const std::string rtf = Exported(data, 1, [](CPrintDataRTF& d) {
    d.PrintValue(0, "Rubrik", 0);
    d.PrintLineNoRtf(190, 7, 0);
    d.LineFeed(100);
  });
  // The paragraph end follows the text directly, so the page number has not left an empty tab
  // behind either.
  EXPECT_NE(rtf.find("Rubrik\\par"), std::string::npos) << rtf;
  // The search starts at the body text because the organisation number in the page header in front
  // of it contains sevens.
  EXPECT_EQ(rtf.find('7', rtf.find("Rubrik")), std::string::npos) << rtf;
}

class RtfDocumentOnPaper : public printtest::LayoutFixture {
 protected:
  // The base class has to set up first, as the document is then attached to its line printer. No
  // RTF file is opened, so the same calls draw on the page.
  void SetUp() override {
    LayoutFixture::SetUp();
    rtfDocument.SetLinePrint(&lineprint);
  }
  CPrintDataRTF rtfDocument;
};

// Outside RTF mode the number is a page-number field whose box ends at the millimetre position given; a rule is
// drawn from one percent position to the other.
TEST_F(RtfDocumentOnPaper, ThePageNumberAndARuleDrawOnThePage) {
  rtfDocument.PrintValue(0, "Rubrik", 0);
  rtfDocument.PrintLineNoRtf(150, 7, 0);
  rtfDocument.LineFeed(100);
  rtfDocument.PrintCellRtf(60, 100, 1);
  const printtest::PageRecords page = Replay(1);
  const printtest::TextRecord* number = nullptr;
  for (const printtest::TextRecord& text : page.texts)
    if (text.text.rfind("7", 0) == 0) number = &text;
  ASSERT_NE(number, nullptr) << page.AllText();
  // Millimetres become twips at 1440 to the inch of 25.4 mm: 150 mm is 8504. The text must start
  // left of that and less than 30 mm, 1701 twips, away from it, which leaves the exact width of
  // the number open.
  const int right = MulDiv(150, 14400, 254);
  EXPECT_LT(number->at.x, right);
  EXPECT_GT(number->at.x, right - MulDiv(30, 14400, 254));
  ASSERT_EQ(page.lines.size(), 1u);
  EXPECT_EQ(page.lines[0].from.x, lineprint.XFromPercent(60));
  EXPECT_EQ(page.lines[0].to.x, lineprint.XFromPercent(100));
}

TEST_F(PrintDataRtfTest, PositionsAreNeitherReadNorMovedInEitherMode) {
  // The first two calls run before any file is open, the later ones while recording. The variables
  // must keep 7, 8 and 9, whereas a plain CPrintData without a line printer answers -1 for all
  // three.
  CPrintDataRTF data;
  int x = 7, y = 8, page = 9;
  data.GetPrintPosition(&x, &y, &page);
  data.AdvancePosition(&x, &y, &page);
  EXPECT_EQ(std::vector<int>({x, y, page}), std::vector<int>({7, 8, 9}));
  Exported(data, 1, [&](CPrintDataRTF& d) {
    d.GetPrintPosition(&x, &y, &page);
    d.SetPrintPosition(1, 2, 3);
  });
  EXPECT_EQ(std::vector<int>({x, y, page}), std::vector<int>({7, 8, 9}));
}

TEST_F(PrintDataRtfTest, MoreThanTwentyTextsOverwriteTheLastCell) {
  CPrintDataRTF data;
  const std::string rtf = Exported(data, 0, [](CPrintDataRTF& d) {
    // A line holds twenty texts. Numbers 1 to 19 keep their places, 20 takes the last one, and 21
    // and then 22 replace it, so 22 follows directly on 19.
    for (int i = 1; i <= 22; ++i) d.PrintValue(i * 4, CString(std::to_string(i).c_str()), 0);
    d.LineFeed(100);
  });
  EXPECT_NE(rtf.find("\\tab 19\\tab 22\\par"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("\\tab 20"), std::string::npos);
}

TEST_F(PrintDataRtfTest, AnAttachedDocumentWritesIntoTheSameFile) {
  CPrintDataRTF owner;
  const std::string rtf = Exported(owner, 1, [](CPrintDataRTF& d) {
    CPrintDataRTF part;
    // Attaching puts the part into RTF mode without a file of its own. After Detach the owner goes
    // on writing, which its last line shows.
    part.AttachTo(d);
    EXPECT_TRUE(part.InRtfMode());
    part.PrintValue(0, "Bilaga", 1);
    part.Detach();
    EXPECT_FALSE(part.InRtfMode());
    part.PrintValue(0, "Efter", 1);  // no line printer and no file: nothing
    d.PrintValue(0, "Ägaren", 1);
  });
  EXPECT_LT(rtf.find("Bilaga"), rtf.find("\\'c4garen"));
  EXPECT_EQ(rtf.find("Efter"), std::string::npos);
}

TEST_F(PrintDataRtfTest, AFileThatCannotBeOpenedLeavesTheModeOff) {
  CPrintDataRTF data;
  // Creating a file does not create its folder, and nothing makes "missing", so the open fails and
  // answers 0 instead of 1.
  EXPECT_EQ(data.OpenRtf(HostPathToWindows((folder_ / "missing" / "x.rtf").string()),
                         CFile::modeCreate | CFile::modeReadWrite),
            0);
  EXPECT_FALSE(data.InRtfMode());
}

// The recorded statement in both settings, byte for byte against its golden file and as unrtf reads it.
TEST_F(PrintDataRtfTest, ARecordedStatementMatchesItsGoldenFileInBothSettings) {
  struct Case {
    int tableSetting;
    const char* golden;
    const char* row;  // how unrtf shows the sum row
  };
  const Case cases[] = {{1, "statement-table.rtf", "Summa\t4 250\t3 775"},
                        {0, "statement-tabs.rtf", "Summa\t4 250\t3 775"}};
  for (const Case& c : cases) {
    RecordedStatement statement;
    const std::string rtf = Exported(statement, c.tableSetting, [](CPrintDataRTF& d) { d.PrintToRtf(0); });
    const std::string golden = std::string(FJOLMAR_TEST_DATA) + "/rtf/" + c.golden;
    // With the variable set, the golden file is rewritten first and the comparison below then
    // reads what was just written. The temporary stream closes at the end of this statement,
    // before that read, and binary mode keeps the line ends unchanged.
    if (std::getenv("FJOLMAR_WRITE_GOLDEN")) std::ofstream(golden, std::ios::binary) << rtf;
    EXPECT_EQ(rtf, rtftools::ReadFile(golden)) << c.golden;
    EXPECT_TRUE(rtftools::BracesBalance(rtf)) << c.golden;
    // The page is A4 in twips, 11906 by 16838, with margins of one inch, 1440 twips, on all sides.
    EXPECT_NE(rtf.find("\\paperw11906\\paperh16838\\margl1440\\margr1440\\margt1440\\margb1440"), std::string::npos);
    const std::string text = rtftools::PlainText(rtf);
    for (const char* expected : {"Balansräkning", "Företaget har under året ökat sin omsättning.",
                                 "Årets resultat {se nedan}.", "Kassa", "Kundfordringar", "2 875", "Sida två"})
      EXPECT_NE(text.find(expected), std::string::npos) << c.golden << ": " << expected << "\n" << text;
    // The rows must also come out in the order they were printed, which finding each text alone
    // would not show.
    EXPECT_LT(text.find("Kassa"), text.find("Kundfordringar"));
    EXPECT_LT(text.find("Kundfordringar"), text.find("Summa"));
    EXPECT_NE(rtftools::HeaderText(rtf).find("Fjällbo Åkeri AB"), std::string::npos) << c.golden;
  }
}

}  // namespace
