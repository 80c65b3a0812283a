// Print documents: without a line printer nothing happens; with one, the title band heads every page and takes
// its suffix from the second page on.

#include "framework/print/printdata.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/print/printhandler.h"
#include "tests/framework/print/pagerecords.h"
#include "tests/framework/print/printjob.h"
#include "tests/support/pdftools.h"

namespace {

using printtest::JobFixture;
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

// The title once came out as an empty grey bar with the title written under it.
TEST_F(LayoutFixture, TheTitleBandWritesItsTitleInsideItsGreyCell) {
  document.m_title = "Balansr\xE4kning";
  document.PrintPageTitleEx(0, 0);
  const PageRecords page = Replay(1);
  const printtest::FillRecord* band = nullptr;
  for (const printtest::FillRecord& fill : page.fills)
    if (fill.color == kTitleFill) band = &fill;
  ASSERT_NE(band, nullptr);
  const printtest::TextRecord* title = page.Find("Balansr\xE4kning");
  ASSERT_NE(title, nullptr);
  // The text's top and at least a 14 point capital's height below it lie in the band.
  EXPECT_GE(title->at.y, band->rect.top);
  EXPECT_LE(title->at.y + 14 * 20 * 7 / 10, band->rect.bottom);
  EXPECT_GE(title->at.x, band->rect.left);
}

class CTitledDocument : public CPrintData {
 public:
  int Print(uint32_t) override {
    m_title = "Balansr\xE4kning";
    PrintPageTitleEx(0, 0);
    PrintValue(0, "Tillg\xE5ngar", 1);
    return 0;
  }
};

// On paper: the grey band's rows hold the title's ink.
TEST_F(JobFixture, TheTitleBandOnPaperHasItsTextInsideTheBand) {
  CPrintHandler job;
  job.AddOwned(new CTitledDocument, 0);
  ASSERT_TRUE(job.RecordPages(0, 0));
  CString target = "C:\\titel.pdf";
  ASSERT_TRUE(job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, ""));
  const pdftools::Picture picture =
      pdftools::Render(Host("titel.pdf"), 1, (std::filesystem::current_path() / "print_title_band").string());
  ASSERT_GT(picture.height, 0);
  const int probeX = 75;  // inside the band, left of the title's first letter (25 mm margin is 71 points)
  int bandTop = -1, bandBottom = -1;
  for (int y = 0; y < picture.height; ++y) {
    if (picture.At(probeX, y) != 0xC0C0C0) continue;
    if (bandTop < 0) bandTop = y;
    bandBottom = y;
  }
  ASSERT_GE(bandTop, 0) << "no grey band";
  int inkInBand = 0;
  for (int y = bandTop; y <= bandBottom; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const long pixel = picture.At(x, y);
      inkInBand += ((pixel >> 16) & 0xFF) < 100 && ((pixel >> 8) & 0xFF) < 100 && (pixel & 0xFF) < 100;
    }
  EXPECT_GT(inkInBand, 20);
}

}  // namespace
