// Print documents: without a line printer nothing happens; with one, the title band heads every page and takes
// its suffix from the second page on.

#include "framework/print/printdata.h"

#include <gtest/gtest.h>

#include "tests/framework/print/pagerecords.h"

namespace {

using printtest::LayoutFixture;
using printtest::PageRecords;

TEST(PrintDataTest, ADocumentWithoutLinePrinterDoesNothing) {
  CPrintData document;
  document.SetTextStyle(3);
  document.PrintValue(0, "Balansr\xE4kning", 1);
  document.PrintCell(0, 100, 0, 0, 0, 0, 0, "Cell", kTitleFill, 1, true);
  document.LineFeed(100);
  document.NewPage();
  document.PrintPageReference(100, 1, true, true);
  int x = 0, y = 0, page = 0;
  document.GetPrintPosition(&x, &y, &page);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
  EXPECT_EQ(page, -1);
  EXPECT_FALSE(document.NeedsNewPage(5));
  EXPECT_FALSE(document.IsAtPageTop());
  CString fitted;
  document.FitText(fitted, "En mycket l\xE5ng text", 0, 1, 0);
  EXPECT_STREQ(fitted, "En mycket l\xE5ng text");
}

// A line printer that no document reached records nothing on its page.
TEST_F(LayoutFixture, AnUnattachedDocumentLeavesThePageEmpty) {
  CPrintData stranger;
  stranger.PrintValue(0, "Ingenting", 1);
  EXPECT_EQ(lineprint.GetPageCount(), 1);
  const PageRecords page = Replay(1);
  EXPECT_TRUE(page.texts.empty());
  EXPECT_TRUE(page.lines.empty());
  EXPECT_TRUE(page.fills.empty());
}

class TitledDocument : public CPrintData {
 public:
  int Print(uint32_t) override {
    m_title = "Resultatr\xE4kning";
    m_titleSuffix = " (forts.)";
    for (int i = 0; i < 80; ++i) PrintValue(0, "Rad", 1);
    return 1;
  }
};

TEST_F(LayoutFixture, TheTitleBandHeadsEveryPageWithItsSuffixFromTheSecond) {
  TitledDocument titled;
  titled.SetLinePrint(&lineprint);
  CHeader header(nullptr, nullptr, nullptr, 0, 0, &titled, 0, nullptr);
  header.SetLinePrint(&lineprint);
  header.Print(0);
  titled.SetTextStyle(0);
  titled.Print(0);
  ASSERT_GE(lineprint.GetPageCount(), 2);
  const PageRecords first = Replay(1);
  const PageRecords second = Replay(2);
  ASSERT_NE(first.Find("Resultatr\xE4kning"), nullptr);
  EXPECT_EQ(first.Find("Resultatr\xE4kning (forts.)"), nullptr);
  ASSERT_NE(second.Find("Resultatr\xE4kning (forts.)"), nullptr);
  // The band is filled light grey across the text width, and the first line of the body lies below it.
  ASSERT_FALSE(first.fills.empty());
  EXPECT_EQ(first.fills.front().color, kTitleFill);
  EXPECT_EQ(first.fills.front().rect.left, lineprint.XFromPercent(0));
  EXPECT_EQ(first.fills.front().rect.right, lineprint.XFromPercent(100));
  const printtest::TextRecord* row = first.Find("Rad");
  ASSERT_NE(row, nullptr);
  EXPECT_GT(row->at.y, first.fills.front().rect.bottom);
}

TEST_F(LayoutFixture, AdvancePositionMovesARememberedPositionForward) {
  struct Case {
    int x, y, page;           // remembered
    int cx, cy, cpage;        // current
    int ex, ey, epage;        // expected
  };
  const Case cases[] = {
      {100, 5000, 0, 2000, 3000, 1, 2000, 3000, 1},  // a later page replaces all, even a higher line
      {100, 3000, 1, 2000, 5000, 1, 2000, 5000, 1},  // a lower line on the page replaces line and x
      {3000, 5000, 1, 2000, 5000, 1, 3000, 5000, 1}, // the same line keeps the greater x
      {100, 5000, 2, 9000, 9000, 1, 100, 5000, 2},   // an earlier page changes nothing
  };
  document.SetTextStyle(0);
  document.PrintValue(0, "Sida ett", 0);
  document.NewPage();
  document.PrintValue(0, "Sida tv\xE5", 0);
  for (const Case& c : cases) {
    lineprint.SetPosition(c.cx, c.cy, c.cpage);
    int x = c.x, y = c.y, page = c.page;
    document.AdvancePosition(&x, &y, &page);
    EXPECT_EQ(x, c.ex);
    EXPECT_EQ(y, c.ey);
    EXPECT_EQ(page, c.epage);
  }
}

}  // namespace
