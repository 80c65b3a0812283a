// The line printer's engine: geometry and margins, lazy pages and their heads, page breaks, orientation,
// line feeds and line spacing, page-numbering sections.

#include "framework/print/lineprint.h"

#include <gtest/gtest.h>

#include "framework/controls/appsupport.h"
#include "tests/framework/print/pagerecords.h"

namespace {

using printtest::LayoutFixture;
using printtest::PageRecords;

int Twips(int mm) { return MulDiv(mm * 10, 1440, 254); }

TEST_F(LayoutFixture, PercentPositionsReachAcrossTheTextAndIntoTheMargins) {
  const RECT& m = lineprint.GetMarginsTwips();
  const int width = lineprint.GetPageWidth();
  EXPECT_EQ(width, MulDiv(4961, 1440, 600));
  struct Case {
    int percent;
    int x;
  };
  const Case cases[] = {
      {-100, 0},
      {-50, MulDiv(m.left, 50, 100)},
      {0, int(m.left)},
      {50, int(m.left) + MulDiv(width - m.left - m.right, 50, 100)},
      {100, width - int(m.right)},
      {150, width - int(m.right) + MulDiv(m.right, 50, 100)},
      {200, width},
      {201, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(lineprint.XFromPercent(c.percent), c.x) << c.percent;
}

TEST_F(LayoutFixture, MarginsComeFromTheMarginsSettingOr25Millimetres) {
  EXPECT_EQ(lineprint.GetMarginsTwips().left, Twips(25));  // no setting: 25 mm
  SetDefaultPrintMargins("15,12,18,30");
  lineprint.SetPrintRect(CRect());  // empty: the defaults
  const RECT& m = lineprint.GetMarginsTwips();
  EXPECT_EQ(m.left, Twips(15));
  EXPECT_EQ(m.top, Twips(12));
  EXPECT_EQ(m.right, Twips(18));
  EXPECT_EQ(m.bottom, Twips(30));
  document.SetTextStyle(0);
  document.PrintValue(0, "V\xE4nster", 0);
  const PageRecords page = Replay(1);
  ASSERT_NE(page.Find("V\xE4nster"), nullptr);
  EXPECT_EQ(page.Find("V\xE4nster")->at.x, Twips(15));
  EXPECT_EQ(page.Find("V\xE4nster")->at.y, Twips(12));
}

TEST(PrintMarginsTest, TheSettingIsReadAsFourMillimetreValues) {
  struct Case {
    const char* text;
    RECT margins;
  };
  const Case cases[] = {
      {"10,20,30,40", {10, 20, 30, 40}},
      {"10,20", {30, 25, 20, 25}},
      {"", {30, 25, 20, 25}},
      {nullptr, {30, 25, 20, 25}},
  };
  for (const Case& c : cases) {
    const RECT m = ParsePrintMargins(c.text);
    EXPECT_EQ(CRect(m), CRect(c.margins)) << (c.text ? c.text : "null");
  }
}

class MarginsApp : public CAppSupport {
 public:
  UINT GetProfileNameId() override { return 0; }
  UINT GetProductNameId() override { return 0; }
  UINT GetAppTitleId() override { return 0; }
  CString GetProfileSection() override { return "Fjolmar"; }
  CString GetSettingString(const char* section, const char* entry, const char*) override {
    asked = CString(section) + "/" + entry;
    return "12,14,16,18";
  }
  CString asked;
};

TEST(PrintMarginsTest, TheApplicationsSettingBecomesTheDefaultForBothOrientations) {
  MarginsApp app;
  LoadDefaultPrintMargins(&app);
  EXPECT_STREQ(app.asked, "Fjolmar/Margins");
  ASSERT_NE(DefaultPrintMargins::portrait, nullptr);
  EXPECT_EQ(CRect(*DefaultPrintMargins::portrait), CRect(12, 14, 16, 18));
  EXPECT_EQ(CRect(*DefaultPrintMargins::landscape), CRect(12, 14, 16, 18));
  ClearDefaultPrintMargins();
}

TEST_F(LayoutFixture, ABreakRequestAtTheEndLeavesNoBlankPage) {
  document.SetTextStyle(0);
  document.PrintValue(0, "Sista raden", 1);
  document.NewPage();
  document.NewPage();
  EXPECT_EQ(lineprint.GetPageCount(), 1);
  document.PrintValue(0, "N\xE4sta sida", 1);
  EXPECT_EQ(lineprint.GetPageCount(), 2);
  EXPECT_NE(Replay(2).Find("N\xE4sta sida"), nullptr);
}

TEST_F(LayoutFixture, APageIsHeadedByItsFirstOutput) {
  CHeader header("Bokslut 2012", "Fj\xF6lmar AB", "Konfidentiellt", 1, 1, &document, 0, nullptr);
  header.SetLinePrint(&lineprint);
  header.Print(0);
  EXPECT_EQ(lineprint.GetPageList(0)->GetCount(), 0);  // nothing until the first output
  document.SetTextStyle(0);
  document.PrintValue(0, "Kassa", 1);
  document.NewPage();
  document.PrintValue(0, "Bank", 1);
  const PageRecords first = Replay(1);
  const PageRecords second = Replay(2);
  for (const PageRecords* page : {&first, &second}) {
    EXPECT_NE(page->Find("Bokslut 2012"), nullptr);
    EXPECT_NE(page->Find("Konfidentiellt"), nullptr);
    EXPECT_NE(page->Find("Fj\xF6lmar AB"), nullptr);
  }
  EXPECT_NE(first.Find("Sida 1"), nullptr);
  EXPECT_NE(second.Find("Sida 2"), nullptr);
  // The head comes before the body.
  EXPECT_EQ(first.texts.front().text, "Bokslut 2012");
  EXPECT_LT(first.Find("Bokslut 2012")->at.y, first.Find("Kassa")->at.y);
}

TEST_F(LayoutFixture, APageBreakInsertsABlankPageExceptOnTheRunsFirstPage) {
  document.SetTextStyle(0);
  document.PrintValue(0, "Ett", 1);
  document.NewPageBreak();
  document.PrintValue(0, "Tv\xE5", 1);
  EXPECT_EQ(lineprint.GetPageCount(), 2);  // on the run's first page: no blank page
  document.NewPageBreak();
  document.PrintValue(0, "Tre", 1);
  EXPECT_EQ(lineprint.GetPageCount(), 4);
  EXPECT_TRUE(Replay(3).texts.empty());
  EXPECT_NE(Replay(4).Find("Tre"), nullptr);
}

TEST_F(LayoutFixture, OrientationChangesOpenALandscapePageOrTurnTheUntouchedOne) {
  const int portraitWidth = lineprint.GetPageWidth();
  document.SetOrientation(2);  // at the page top: the current page turns
  EXPECT_EQ(lineprint.GetPageList(0)->orientation, 2);
  EXPECT_GT(lineprint.GetPageWidth(), portraitWidth);
  document.SetOrientation(1);
  document.SetTextStyle(0);
  document.PrintValue(0, "St\xE5" "ende", 1);
  document.SetOrientation(2);  // in the middle of a page: the next output opens a landscape page
  EXPECT_EQ(lineprint.GetPageCount(), 1);
  document.PrintValue(100, "Liggande", 0);
  ASSERT_EQ(lineprint.GetPageCount(), 2);
  EXPECT_EQ(lineprint.GetPageList(0)->orientation, 1);
  EXPECT_EQ(lineprint.GetPageList(1)->orientation, 2);
  const int landscapeRight = lineprint.XFromPercent(100);
  const PageRecords second = Replay(2);
  ASSERT_NE(second.Find("Liggande"), nullptr);
  EXPECT_EQ(second.Find("Liggande")->at.x, landscapeRight);
  EXPECT_GT(landscapeRight, portraitWidth);
}

TEST_F(LayoutFixture, LineFeedsFollowTheLineSpacing) {
  document.SetTextStyle(0);
  const int line = LineFeedHeight(120);
  struct Case {
    int spacing;
    int percent;
    int advance;
  };
  const Case cases[] = {
      {120, 100, line},
      {120, 50, MulDiv(line, 50, 100)},
      {200, 100, LineFeedHeight(200)},
      {1500, 100, LineFeedHeight(1500)},
      {1500, 50, MulDiv(LineFeedHeight(270), 50, 100)},  // wide spacing counts as 270 % for part lines
  };
  for (const Case& c : cases) {
    lineprint.SetLineSpacing(c.spacing);
    int x = 0, before = 0, after = 0, page = 0;
    lineprint.GetPosition(&x, &before, &page);
    document.LineFeed(c.percent);
    lineprint.GetPosition(&x, &after, &page);
    EXPECT_EQ(after - before, c.advance) << c.spacing << " " << c.percent;
  }
}

class SingleTitleDocument : public CPrintData {
 public:
  SingleTitleDocument() { m_title = "Noter"; }
};

TEST_F(LayoutFixture, ALineFeedAfterAPageTitleAddsNoLine) {
  SingleTitleDocument titled;
  titled.SetLinePrint(&lineprint);
  CHeader header(nullptr, nullptr, nullptr, 0, 0, &titled, 0, nullptr);
  header.SetLinePrint(&lineprint);
  header.Print(0);
  titled.LineFeed(100);  // opens page 1 with its title; the feed is absorbed
  int x = 0, y = 0, page = 0;
  titled.GetPrintPosition(&x, &y, &page);
  EXPECT_EQ(y, lineprint.GetBodyTop());
  titled.LineFeed(100);
  int after = 0;
  titled.GetPrintPosition(&x, &after, &page);
  EXPECT_GT(after, y);
}

TEST_F(LayoutFixture, PageReferencesShowTheSectionsPageCount) {
  document.SetTextStyle(0);
  for (int pageNo = 1; pageNo <= 5; ++pageNo) {
    if (pageNo > 1) document.NewPage();
    document.PrintPageReference(100, pageNo, true, true);
  }
  document.BeginBlock(0);
  document.NewPage();
  document.PrintPageReference(100, 1, true, true);  // a section of its own page alone
  document.NewPage();
  document.BeginBlock(0);
  document.PrintPageReference(100, 1, true, false);
  ASSERT_EQ(lineprint.GetPageCount(), 7);
  EXPECT_NE(Replay(3).Find("3(5)"), nullptr);
  EXPECT_NE(Replay(5).Find("5(5)"), nullptr);
  EXPECT_TRUE(Replay(6).texts.empty());         // hidden: the total is 1
  EXPECT_NE(Replay(7).Find("1(1)"), nullptr);   // shown when asked to
}

}  // namespace
