// The report's looks in layers: the settings and their ini file, the fixed set of an electronically filed K2
// report, resolution of cells, rows, column headings and texts with their labels, and printing in the resolved
// format.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "closing/report/model/arformat.h"
#include "closing/report/model/replangdb.h"
#include "closing/report/model/reportalt.h"
#include "closing/report/model/reporttable.h"
#include "framework/print/printdata.h"
#include "platform/base/privateprofile.h"
#include "tests/closing/report/model/reportbench.h"
#include "tests/support/scratchtree.h"

namespace {

// What a print call did, one line a call.
class FormatRecordingPrint : public CPrintData {
 public:
  // The style words are added only when set, so bold Arial at 10 logs "font Arial 10 fet". The
  // unnamed second argument is left out of the log.
  void SetFont(const char* face, uint8_t, int size, bool bold, bool italic, bool underline) override {
    Log("font " + std::string(face) + " " + std::to_string(size) + (bold ? " fet" : "") + (italic ? " kursiv" : "") +
        (underline ? " under" : ""));
  }
  // The last argument of the three print calls is not logged, so the expectations don't depend on
  // it.
  void PrintValue(int position, const char* text, int) override { Log("left " + std::to_string(position) + " " + text); }
  void PrintCentred(int left, int right, const char* text, int) override {
    Log("centre " + std::to_string(left) + "-" + std::to_string(right) + " " + text);
  }
  void PrintRight(int position, const char* text, int) override { Log("right " + std::to_string(position) + " " + text); }
  void LineFeed(int percent) override { Log("feed " + std::to_string(percent)); }
  // Answering false keeps the printing on the same page; the log still tells how many lines were
  // asked to stay together.
  bool NeedsNewPage(int lines) override {
    Log("keep " + std::to_string(lines));
    return false;
  }
  // Calls are joined in the order they come, so one string comparison checks both their content
  // and their sequence.
  void Log(const std::string& line) { calls += (calls.empty() ? "" : "; ") + line; }
  std::string calls;
};

// A table of a label column and one amount column; the last row holds the sum, the one before a subtotal.
std::unique_ptr<CRepTabell> FormatTable() {
  auto table = std::make_unique<CRepTabell>();
  table->AddKol(std::make_unique<CRepTabellKol>(kRepKindText, "Text", 60, ""));
  table->AddKol(std::make_unique<CRepTabellKol>(kRepKindBelopp, "Belopp", 40, ""));
  // Only the amount column is filled. The rows are 0 for a plain amount, 1 for the subtotal and 2
  // for the sum, and the tests below rely on those indexes.
  for (const char* cell : {"100", "#DELSUM#", "#SUM#"}) {
    auto row = std::make_unique<CRepTabellRad>(2);
    row->SetCellText(1, cell);
    table->AddRad(std::move(row));
  }
  return table;
}

TEST(ArFormat, SettingsGoThroughTheIniFile) {
  CScratchTree tree;
  const char* ini = "C:\\FJOLMAR.INI";
  CArEgenskaper fresh;
  fresh.Read("KAXO Fjolmar", ini);
  EXPECT_EQ(fresh.tableFont, "Arial") << "no key: Arial";
  EXPECT_EQ(fresh.rubrikSize[0], 13);
  EXPECT_EQ(fresh.tableHeadingItalic, 1);

  // A key that is present but empty is another case than the missing key above, though both end in
  // Arial.
  WritePrivateProfileStringA("KAXO Fjolmar", "ARFontTabell", "", ini);
  WritePrivateProfileStringA("KAXO Fjolmar", "ARSizeTabell", "12", ini);
  CArEgenskaper read;
  // The 99s show that Read sets every one of these sizes: tableSize gets 12 from the file, while
  // bodySize, which has no key, goes back to 10 and does not keep its old value.
  read.tableSize = 99;
  read.bodySize = 99;
  read.Read("KAXO Fjolmar", ini);
  EXPECT_EQ(read.tableFont, "Arial") << "an empty font is Arial";
  EXPECT_EQ(read.tableSize, 12);
  EXPECT_EQ(read.bodySize, 10) << "the body size defaults to 10 whatever it held";

  read.rubrikFont = "Verdana";
  read.rubrikItalic[1] = 1;
  read.tableLineSpacing = 120;
  read.Write("KAXO Fjolmar", ini);
  // A fresh object is read so that the values can only come from the file. The table size 12 was
  // not changed after the first read, yet it must survive the writing too.
  CArEgenskaper back;
  back.Read("KAXO Fjolmar", ini);
  EXPECT_EQ(back.rubrikFont, "Verdana");
  EXPECT_EQ(back.rubrikItalic[1], 1);
  EXPECT_EQ(back.tableLineSpacing, 120);
  EXPECT_EQ(back.tableSize, 12);
}

TEST(ArFormat, HeadingSizesAndKinds) {
  CArEgenskaper settings;
  // 13 * 140 / 100 is 18.2, which becomes 18.
  EXPECT_EQ(settings.GetRubrikFontSize(1, 140), 18) << "13 pt at 140 %";
  EXPECT_EQ(settings.GetRubrikFontSize(5, 100), 11) << "deeper levels take level 3";
  EXPECT_EQ(GetHeadingFormatKind(1), kArFormatRubrik1);
  EXPECT_EQ(GetHeadingFormatKind(4), kArFormatRubrik3);
  auto table = FormatTable();
  // Row -1 stands for the column headings. The kinds of rows 1 and 2 follow from the "#DELSUM#"
  // and "#SUM#" markers in their cells.
  EXPECT_EQ(GetRowFormatKind(*table, -1), kArFormatTableHeading);
  EXPECT_EQ(GetRowFormatKind(*table, 0), kArFormatTable);
  EXPECT_EQ(GetRowFormatKind(*table, 1), kArFormatTableDelSum);
  EXPECT_EQ(GetRowFormatKind(*table, 2), kArFormatTableSum);
}

TEST(ArFormat, CellsResolveThroughTheirLayers) {
  CArEgenskaper settings;
  auto table = FormatTable();
  CArTextFormat format;
  // With labels on, the format also records which layer each value came from: the settings, the
  // row, or an empty label for the object's own value.
  format.labels = 1;

  // The result is false while neither the row nor the cell has looks of its own; the values then
  // come from the settings alone.
  EXPECT_FALSE(settings.ResolveCellFormat(format, *table, 2, 1, GetRowFormatKind(*table, 2), false));
  EXPECT_EQ(format.fontName, "Arial") << "an empty table font";
  EXPECT_EQ(format.size, 10);
  EXPECT_EQ(format.bold, 1) << "the sum row's bold";
  EXPECT_EQ(format.sizeLabel, kArLabelStandard);
  EXPECT_EQ(format.alignment, kArAlignByKind);

  table->GetRad(2)->fontSize = 12;
  table->GetRad(2)->notInSum = 1;
  // The row is laid over the format already resolved above, so size goes from 10 to 12 and its
  // label changes from the standard one to the row's.
  EXPECT_TRUE(settings.ApplyRowFormat(format, *table, 2));
  EXPECT_EQ(format.size, 12);
  EXPECT_EQ(format.sizeLabel, kArLabelRow);
  EXPECT_EQ(format.notInSum, 1);

  // GetCell takes the column first and then the row, the reverse of ResolveCellFormat, which is
  // given row 2 and column 1 for this same cell.
  CRepTabellCell& cell = *table->GetCell(1, 2);
  // A bold of 0 is a value and not "unset": it must win over the bold that the sum row gets from
  // the settings.
  cell.bold = 0;
  cell.roundingCell = 1;
  cell.kind = kRepKindTal2;
  EXPECT_TRUE(settings.ResolveCellFormat(format, *table, 2, 1, GetRowFormatKind(*table, 2), false));
  EXPECT_EQ(format.bold, 0);
  EXPECT_EQ(format.boldLabel, "") << "the cell's own value";
  EXPECT_EQ(format.size, 12);
  EXPECT_EQ(format.sizeLabel, kArLabelRow) << "inherited from the row";
  EXPECT_EQ(format.roundingCell, 1);
  EXPECT_EQ(format.kind, kRepKindTal2);

  // The column headings take the table's heading row and the column's own looks.
  table->GetKol(1)->textPlacement = "HÖGER";
  CArTextFormat heading;
  // Italic comes from the table heading settings and the alignment from the column: "HÖGER" gives
  // 2, although the default passed to GetAlignment is 0.
  EXPECT_TRUE(settings.ResolveCellFormat(heading, *table, -1, 1, GetRowFormatKind(*table, -1), false));
  EXPECT_EQ(heading.italic, 1);
  EXPECT_EQ(heading.GetAlignment(0), 2);
}

TEST(ArFormat, TextsTakeTheBodySettingsUnderTheirOwn) {
  CArEgenskaper settings;
  CRepText text;
  // Only the font is set on the text, so its label is empty, while the size falls through to the
  // body setting and is labelled standard.
  text.fontName = "Verdana";
  CArTextFormat format;
  format.labels = 1;
  settings.ResolveTextFormat(format, text);
  EXPECT_EQ(format.fontName, "Verdana");
  EXPECT_EQ(format.fontLabel, "");
  EXPECT_EQ(format.size, 10);
  EXPECT_EQ(format.sizeLabel, kArLabelStandard);
  EXPECT_EQ(format.lineSpacing, -1) << "body texts take no line spacing from the settings";
}

TEST(ArFormat, ElectronicK2PrintsWithTheFixedSet) {
  CScratchTree tree;
  CReportBench bench;
  // Settings held from an earlier test are dropped first, and again at the end so that later tests
  // don't inherit what was read here.
  ForgetReportFontSettings();
  bench.SetRegime(true, true);
  const CArEgenskaper& fixed = GetReportFontSettings();
  EXPECT_EQ(fixed.bodyFont, "Times new Roman");
  EXPECT_EQ(fixed.tableSize, 8);
  EXPECT_EQ(fixed.rubrikSize[0], 12);
  EXPECT_EQ(fixed.tableHeadingItalic, 0);
  // With the second argument false the fixed set no longer applies. The settings are fetched
  // again, and the first heading size is 13 where the fixed set had 12.
  bench.SetRegime(true, false);
  EXPECT_EQ(GetReportFontSettings().rubrikSize[0], 13) << "the ini set elsewhere";
  ForgetReportFontSettings();
}

TEST(ArFormat, PrintingFollowsTheAlignment) {
  CArTextFormat format;
  format.fontName = "Arial";
  format.size = 10;
  format.bold = 1;
  const struct {
    const char* alignment;
    int defaultAlignment;
    bool multiLine;
    // The default alignment counts only for "Enligt kolumntyp" and an empty name; an unknown name
    // prints to the left even with default 1. Multi-line text is split at the line break: two
    // lines are kept together, with a feed between them and none after the last. Otherwise the
    // text goes out in one call, line break included.
    const char* calls;
  } cases[] = {
      {"Centrerad", 0, false, "font Arial 10 fet; centre 10-90 Ett\r\nTvå"},
      {"HÖGER", 0, false, "font Arial 10 fet; right 90 Ett\r\nTvå"},
      {"Enligt kolumntyp", 2, false, "font Arial 10 fet; right 90 Ett\r\nTvå"},
      {"", 0, true, "font Arial 10 fet; keep 2; left 10 Ett; feed 100; left 10 Två"},
      {"okänd", 1, false, "font Arial 10 fet; left 10 Ett\r\nTvå"},
  };
  for (const auto& c : cases) {
    format.alignment = c.alignment;
    // A new recorder for each case, since the log only grows.
    FormatRecordingPrint print;
    // 10 and 90 are the edges: left alignment prints at 10, right at 90, and centring uses both.
    format.PrintText(print, "Ett\r\nTvå", 10, 90, c.defaultAlignment, c.multiLine);
    EXPECT_EQ(print.calls, c.calls) << c.alignment;
  }
}

}  // namespace
