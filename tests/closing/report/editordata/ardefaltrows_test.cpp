// The column definitions of the change-document dialog: the width rule, the kind names, typed cells, inserting,
// deleting and counting columns with the spares that bring a deleted column back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/report/editordata/arctrl.h"
#include "closing/report/editordata/ardefaltrows.h"

namespace {

std::string DefAltWidths(const std::vector<int>& widths) {
  std::string text;
  for (int width : widths) text += (text.empty() ? "" : "/") + std::to_string(width);
  return text;
}

// The active rows as "heading:kind:width" joined with blanks.
std::string DefAltShown(const CArDefAltRows& rows) {
  std::string text;
  for (int i = 0; i < rows.GetActiveCount(); ++i) {
    const CArDefAltRad& row = rows.GetRow(i);
    text += (text.empty() ? "" : " ") + row.heading.str() + ":" + std::to_string(row.kind) + ":" +
            std::to_string(row.width);
  }
  return text;
}

CArDefAltRows DefAltLoaded(const std::vector<CArColumnPart>& columns) {
  CArDefAltRows rows;
  rows.Load(columns);
  return rows;
}

constexpr int kDefAltT = kRepKindText;
constexpr int kDefAltN = kRepKindTal;
constexpr int kDefAltB = kRepKindBelopp;

TEST(DistributeColumnWidths, CompletesUnsetWidthsByTheRule) {
  struct Case {
    const char* what;
    std::vector<int> kinds;
    std::vector<int> widths;
    const char* after;
  };
  const Case cases[] = {
      {"a text and two numbers", {kDefAltT, kDefAltN, kDefAltN}, {0, 0, 0}, "66/17/17"},
      {"two texts beside a set amount", {kDefAltT, kDefAltT, kDefAltB}, {0, 0, 40}, "30/30/40"},
      {"a typed text width gives way while a column is unset", {kDefAltT, kDefAltT, kDefAltN}, {50, 0, 0}, "41/41/17"},
      {"three texts share 99", {kDefAltT, kDefAltT, kDefAltT}, {0, 0, 0}, "33/33/33"},
      {"ten numbers stay at 17: none can give the excess", std::vector<int>(10, kDefAltN), std::vector<int>(10, 0),
       "17/17/17/17/17/17/17/17/17/17"},
      {"widths all set are never touched, even over 100", {kDefAltT, kDefAltN, kDefAltN}, {60, 30, 30}, "60/30/30"},
      {"a text column is never narrower than 10; the excess then comes off the first column wide enough",
       {kDefAltT, kDefAltN, kDefAltN, kDefAltN, kDefAltN, kDefAltN, kDefAltN},
       {0, 0, 0, 0, 0, 0, 0},
       "10/5/17/17/17/17/17"},
      {"set number widths keep their excess to the first wide column", {kDefAltN, kDefAltN, kDefAltT}, {80, 30, 0},
       "60/30/10"},
      {"older kind codes count as numbers", {kDefAltT, kRepKindTalSumma, kRepKindBeloppSumma}, {0, 0, 0}, "66/17/17"},
      {"text-like kinds share as texts", {kRepKindTalText, kRepKindNotRef}, {0, 0}, "50/50"},
  };
  for (const Case& c : cases) {
    std::vector<int> widths = c.widths;
    DistributeColumnWidths(c.kinds.data(), widths.data(), int(widths.size()));
    EXPECT_EQ(DefAltWidths(widths), c.after) << c.what;
  }
  DistributeColumnWidths(nullptr, nullptr, 0);
}

TEST(DistributeColumnWidths, NumberKindsAreTheNumberCodes) {
  for (int kind : {63041, 63042, 63043, 63044, 63079, 63080, 63081}) EXPECT_TRUE(IsNumberColumnType(kind)) << kind;
  for (int kind : {63040, 63045, 63078, 63082, 63099, 63101, -1, 0}) EXPECT_FALSE(IsNumberColumnType(kind)) << kind;
}

TEST(ArDefAltRows, KindNamesReadBackToTheCurrentCodes) {
  struct Case {
    int kind;
    const char* name;
    int readBack;
  };
  const Case cases[] = {
      {63040, "Text", 63040},
      {63041, "Tal", 63041},
      {63042, "Tal", 63041},
      {63043, "Belopp ingen decimal", 63043},
      {63044, "Belopp ingen decimal", 63043},
      {63079, "Tal ingen decimal", 63079},
      {63080, "Tal 1 decimal", 63080},
      {63081, "Tal 2 decimaler", 63081},
      {63099, "TalText", 63099},
      {63101, "NotRef", 63101},
      {12345, "", 63040},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CArDefAltRows::NameFromType(c.kind).str(), c.name) << c.kind;
    EXPECT_EQ(CArDefAltRows::TypeFromName(c.name), c.readBack) << c.kind;
  }
  EXPECT_EQ(CArDefAltRows::TypeFromName("tal"), 63040) << "names compare with case";
}

TEST(ArDefAltRows, EditingAnOldKindStoresItsSuccessor) {
  CArDefAltRows rows = DefAltLoaded({{"A", "", 63042, 30}, {"B", "", 63044, 30}, {"C", "", kDefAltT, 40}});
  rows.StoreCellText(0, CArDefAltRows::kColumnKind, rows.GetCellText(0, CArDefAltRows::kColumnKind));
  rows.StoreCellText(1, CArDefAltRows::kColumnKind, rows.GetCellText(1, CArDefAltRows::kColumnKind));
  EXPECT_EQ(DefAltShown(rows), "A:63041:30 B:63043:30 C:63040:40");
}

TEST(ArDefAltRows, AKindChangeAcrossTextAndNumberResetsTheWidth) {
  CArDefAltRows rows = DefAltLoaded({{"A", "", kDefAltT, 60}, {"B", "", kDefAltT, 20}, {"C", "", kDefAltN, 20}});
  rows.StoreCellText(1, CArDefAltRows::kColumnKind, "Tal");
  EXPECT_EQ(DefAltShown(rows), "A:63040:63 B:63041:17 C:63041:20") << "Text to Tal: 17 filled in at once";
  rows.StoreCellText(1, CArDefAltRows::kColumnKind, "Tal 1 decimal");
  EXPECT_EQ(rows.GetRow(1).width, 17) << "number to number keeps the width";
  rows.StoreCellText(2, CArDefAltRows::kColumnWidth, "25");
  rows.StoreCellText(2, CArDefAltRows::kColumnKind, "Text");
  EXPECT_EQ(DefAltShown(rows), "A:63040:41 B:63080:17 C:63040:41") << "Tal to Text: the texts share again";
}

TEST(ArDefAltRows, TypedCellsKeepWhatTheColumnAllows) {
  CArDefAltRows rows = DefAltLoaded({{"A", "Aktuellt", kDefAltT, 0}, {"B", "", kDefAltN, 0}});
  rows.StoreCellText(0, CArDefAltRows::kColumnYear, "Nästa");
  EXPECT_EQ(rows.GetRow(0).yearType.str(), "Aktuellt") << "an unknown year label is ignored";
  rows.StoreCellText(0, CArDefAltRows::kColumnYear, "FFöregående");
  EXPECT_EQ(rows.GetRow(0).yearType.str(), "FFöregående");
  rows.StoreCellText(1, CArDefAltRows::kColumnWidth, "25 %");
  EXPECT_EQ(rows.GetRow(1).width, 25) << "the leading number";
  rows.StoreCellText(1, CArDefAltRows::kColumnWidth, "bred");
  EXPECT_EQ(rows.GetRow(1).width, 17) << "no number clears the width and the rule fills it in";
  rows.StoreCellText(0, CArDefAltRows::kColumnHeading, "#AktÅrBR#");
  EXPECT_EQ(rows.GetCellText(0, CArDefAltRows::kColumnHeading).str(), "#AktÅrBR#");
  EXPECT_EQ(rows.GetCellText(0, CArDefAltRows::kColumnWidth).str(), "83");
  EXPECT_EQ(rows.GetCellText(2, CArDefAltRows::kColumnHeading).str(), "") << "outside the active rows";
}

TEST(ArDefAltRows, ADeletedColumnComesBackAsASpareWhenTheCountRises) {
  CArDefAltRows rows = DefAltLoaded({{"A", "", kDefAltT, 0}, {"B", "", kDefAltN, 0}, {"C", "", kDefAltN, 30}});
  EXPECT_EQ(DefAltShown(rows), "A:63040:53 B:63041:17 C:63041:30");
  ASSERT_TRUE(rows.DeleteRow(1));
  EXPECT_EQ(DefAltShown(rows), "A:63040:70 C:63041:30");
  EXPECT_EQ(rows.GetRecordCount(), 3) << "the deleted column stays behind as a spare";
  EXPECT_EQ(rows.SetColumnCount(3), 3);
  EXPECT_EQ(DefAltShown(rows), "A:63040:53 C:63041:30 B:63041:17") << "back at the end, width filled in";
  EXPECT_EQ(rows.SetColumnCount(4), 4);
  EXPECT_EQ(DefAltShown(rows), "A:63040:36 C:63041:30 B:63041:17 :63041:17") << "a new one of the last kind";
  EXPECT_EQ(rows.SetColumnCount(2), 2);
  EXPECT_EQ(DefAltShown(rows), "A:63040:70 C:63041:30") << "fewer columns: the text widths are shared anew";
}

TEST(ArDefAltRows, TheLastColumnIsNeverDeleted) {
  CArDefAltRows rows = DefAltLoaded({{"A", "", kDefAltT, 0}});
  EXPECT_FALSE(rows.DeleteRow(0));
  EXPECT_EQ(DefAltShown(rows), "A:63040:100");
}

TEST(ArDefAltRows, AnInsertedColumnTakesThePositionAndTheLastKind) {
  CArDefAltRows rows =
      DefAltLoaded({{"A", "", kDefAltT, 0}, {"B", "", kDefAltT, 0}, {"C", "", kDefAltT, 0}, {"D", "", kDefAltN, 0}});
  ASSERT_TRUE(rows.DeleteRow(0));
  rows.InsertRow(2);
  EXPECT_EQ(DefAltShown(rows), "B:63040:33 C:63040:33 :63041:17 D:63041:17") << "the spare stays behind";
  EXPECT_EQ(rows.GetRecordCount(), 5);
  EXPECT_EQ(rows.GetRow(4).heading.str(), "A");
  EXPECT_EQ(rows.GetWidthSum(), 100);
}

}  // namespace
