// Loading page layouts on the screen and for a printer: stacking, sheets, form pages, label runs and the field
// queries of the views.

#include <gtest/gtest.h>

#include "closing/forms/engine/blkdescr.h"
#include "closing/forms/engine/blklayoutsteps.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/gdiobj.h"
#include "tests/closing/forms/engine/layouttestkit.h"

namespace {

constexpr const char* kBody = R"L(layout 811
label 850 2200 3000 2500 font 18 on screen print "Summa"
field 3100 2200 6000 2500 id 1300 font 18 lines b align left on screen print
field 6100 2200 9000 2500 id 1310 font 18 lines b align right on screen print
field 850 2600 3000 2900 id 1320 font 18 lines b on screen print
computed 3100 2600 6000 2900 id 1340 font 18 on screen print
button 6100 2600 9000 2900 id 9001 font 18 lines ltrb on screen "Ber"
)L";
constexpr const char* kRuns = R"L(layout 813
label 850 500 9000 800 font 19 on screen print "SUMMA\f18 (+ skatteskuld/- skattefordran)"
label 850 1000 5000 2500 font 18 valign bottom on screen print "Rad ett\nRad tva\nRad tre"
)L";
constexpr const char* kTitled = R"L(layout 814 newsheet
title 850 100 9000 400 font 2 fill 1 lines ltrb on screen "Sida tva"
field 850 500 3000 800 id 1300 font 18 lines b on screen print
)L";

class BlkDescrLoad : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { AddTestLayouts({kBody, kRuns, kTitled}); }

  static int ScreenDpiY() {
    CDC screen;
    screen.CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    return screen.GetDeviceCaps(LOGPIXELSY);
  }
  // A twips y on the screen, as the loader places it.
  static int ScreenY(int twips) {
    const int dpi = ScreenDpiY();
    const int step = 1440 / dpi;
    return MulDivRound(step * (twips / step), dpi, 1440);
  }

  CLayoutForm form;
};

TEST_F(BlkDescrLoad, HeaderBodyAndFooterStackIntoOneScreenPage) {
  CBlkDescr layout(0);
  const int pages[] = {158, 811, 156, -1};
  ASSERT_EQ(layout.Load(pages, nullptr, 100, nullptr, nullptr, &form, 0), 1);
  EXPECT_EQ(layout.GetPageCount(), 1);
  const BlkItem* company = layout.GetItem(10);
  const BlkItem* body = layout.GetItem(kBodyText);
  const BlkItem* preparedBy = layout.GetItem(30000);
  ASSERT_TRUE(company && body && preparedBy);
  EXPECT_EQ(company->y1, ScreenY(820));
  // The body lies below all of the header; the footer keeps its place on the sheet.
  CBlkDescr header(0);
  const int headerOnly[] = {158, -1};
  ASSERT_GT(header.Load(headerOnly, nullptr, 100, nullptr, nullptr, &form, 0), 0);
  EXPECT_EQ(body->y1, header.GetPage(0)->height + ScreenY(2200));
  EXPECT_EQ(preparedBy->y1, ScreenY(15109));
  // A second load counts only the reference; releases free the pages at the last.
  EXPECT_EQ(layout.Load(pages, nullptr, 100, nullptr, nullptr, &form, 0), 2);
  EXPECT_EQ(layout.Release(), 1);
  EXPECT_EQ(layout.Release(), 0);
  EXPECT_EQ(layout.GetPage(0), nullptr);
  EXPECT_EQ(layout.Release(), -1);
}

TEST_F(BlkDescrLoad, ASecondHeaderOnTheScreenStartsAPageSectionAndItsFooterFollowsIt) {
  CBlkDescr layout(0);
  const int pages[] = {158, 811, 156, 158, 811, 156, -1};
  ASSERT_GT(layout.Load(pages, nullptr, 100, nullptr, nullptr, &form, 0), 0);
  EXPECT_EQ(layout.GetPageCount(), 2);
  const int breakTop = layout.GetPageTop(2) + 1;
  EXPECT_GT(breakTop, ScreenY(15420));
  std::vector<int> footerTops;
  for (const BlkItem& item : layout.GetPage(0)->items)
    if (item.fieldId == 30000 && item.kind == kItemText) footerTops.push_back(item.y1);
  ASSERT_EQ(footerTops.size(), 2u);
  EXPECT_EQ(footerTops[1], breakTop + footerTops[0]);
  EXPECT_EQ(layout.GetPageBottom(1), breakTop - 2);
}

TEST_F(BlkDescrLoad, PrinterListsOpenASheetForEveryHeader) {
  const struct {
    std::vector<int> pages;
    int sheets;
  } cases[] = {{{158, 811, 156, -1}, 1}, {{158, 811, 156, 158, 811, 156, -1}, 2}, {{811, 156, -1}, 1}};
  for (const auto& c : cases) {
    CBlkDescr layout(1);
    ASSERT_GT(layout.Load(c.pages.data(), nullptr, 100, nullptr, nullptr, &form, 1), 0);
    EXPECT_EQ(layout.GetPageCount(), c.sheets);
    // A printer layout stays in twips.
    EXPECT_EQ(layout.GetItem(30000)->y1, 15109);
  }
}

TEST_F(BlkDescrLoad, LaterFormPagesOffsetTheirFieldIds) {
  CBlkDescr layout(1);
  const int pages[] = {158, 811, -2, 158, 811, -2, 158, 811, -1};
  ASSERT_GT(layout.Load(pages, nullptr, 100, nullptr, nullptr, &form, 1), 0);
  ASSERT_EQ(layout.GetPageCount(), 3);
  for (int p = 0; p < 3; ++p) {
    std::vector<int> ids;
    for (const BlkItem& item : layout.GetPage(p)->items)
      if (item.fieldId == kBodyText + p * 100000 || item.fieldId == 10 + p * 100000) ids.push_back(item.fieldId);
    EXPECT_EQ(ids, (std::vector<int>{10 + p * 100000, kBodyText + p * 100000})) << p;
  }
}

TEST_F(BlkDescrLoad, OffsetsAndBandListsFollowTheEntries) {
  CBlkDescr layout(1);
  const int pages[] = {158, 156, -1};
  const int bands[] = {119, 255, 127, 255};
  const int offsets[] = {100, 50, 0, 0, -1};  // tenths of a millimetre
  ASSERT_GT(layout.Load(pages, bands, 100, offsets, nullptr, &form, 1), 0);
  EXPECT_EQ(layout.GetItem(110), nullptr);    // the status band of the header
  EXPECT_EQ(layout.GetItem(30000), nullptr);  // the footer's band
  EXPECT_EQ(layout.GetItem(10)->x1, 850 + 567);
  EXPECT_EQ(layout.GetItem(10)->y1, 820 + 283);
}

TEST_F(BlkDescrLoad, FontEscapesSplitALabelIntoRunsAndLinesStackToTheBottom) {
  CBlkDescr layout(1);
  const int pages[] = {813, -1};
  ASSERT_GT(layout.Load(pages, nullptr, 100, nullptr, nullptr, &form, 1), 0);
  const BlkPage& page = *layout.GetPage(0);
  ASSERT_EQ(page.items.size(), 5u);
  EXPECT_STREQ(page.Text(page.items[0].text), "SUMMA");
  EXPECT_EQ(page.items[0].font, 19);
  EXPECT_STREQ(page.Text(page.items[1].text), " (+ skatteskuld/- skattefordran)");
  EXPECT_EQ(page.items[1].font, 18);
  CDC printer;
  ASSERT_TRUE(CBlkDescr::CreateLoadingDC(printer, true));
  CFont* old = printer.SelectObject(layout.GetFont(19));
  const int summa = printer.GetTextExtent("SUMMA", 5).cx;
  printer.SelectObject(old);
  EXPECT_EQ(page.items[1].x1, page.items[0].x1 + summa);

  // Three lines at the bottom: a top-aligned block whose last line ends at the item's bottom.
  const int y2 = 2500 + 2;
  const int lineHeight = page.items[2].y2 - page.items[2].y1;
  EXPECT_GT(lineHeight, 0);
  for (int line = 0; line < 3; ++line) {
    const BlkItem& run = page.items[size_t(2 + line)];
    EXPECT_EQ(run.y1, y2 - (3 - line) * lineHeight) << line;
    EXPECT_TRUE(run.flags & BlkItemBits::kVTop);
  }
  EXPECT_STREQ(page.Text(page.items[4].text), "Rad tre");
}

TEST_F(BlkDescrLoad, FieldQueriesStepHitAndCollectTabOrder) {
  CBlkDescr layout(0);
  const int pages[] = {811, 814, -1};
  ASSERT_GT(layout.Load(pages, nullptr, 100, nullptr, nullptr, &form, 0), 0);
  EXPECT_EQ(layout.GetPageCount(), 2);  // the title of 814 is a page break
  const BlkItem* text = layout.GetItem(kBodyText);
  ASSERT_TRUE(text);
  EXPECT_EQ(layout.FieldAtPoint(text->x1 + 1, text->y1 + 1), kBodyText);
  EXPECT_EQ(layout.FieldAtPoint(0, 0), -1);
  const struct {
    int from, direction, expected;
  } steps[] = {{-1, kStepFirst, kBodyText}, {kBodyText, kStepNext, kBodyAmount},
               {kBodyAmount, kStepNext, 9001},  // the disabled field and the computed one are skipped
               {9001, kStepPrevious, kBodyAmount}, {-1, kStepLast, kBodyText}};
  for (const auto& step : steps)
    EXPECT_EQ(layout.StepEnterableField(&form, step.from, step.direction), step.expected) << step.from;
  EXPECT_EQ(layout.StepField(kBodyAmount, kStepNext), kBodyDisabled);
  int ids[8];
  EXPECT_EQ(layout.CollectTabOrder(ids, 8, kBodyText, kBodyComputed, kBodyAmount, &form), 1);
  EXPECT_EQ(std::vector<int>(ids, ids + 4), (std::vector<int>{kBodyText, kBodyAmount, kBodyComputed, 0}));
  EXPECT_EQ(layout.CollectTabOrder(ids, 2, kBodyText, kBodyComputed, kBodyAmount, &form), -1);
  EXPECT_EQ(layout.CollectTabOrder(ids, 8, 4711, kBodyComputed, kBodyAmount, &form), -1);
}

TEST_F(BlkDescrLoad, AMissingLayoutFailsWithoutAReference) {
  CBlkDescr layout(0);
  const int pages[] = {158, 999, -1};  // no form has a page 999
  EXPECT_EQ(layout.Load(pages, nullptr, 100, nullptr, nullptr, &form, 0), -1);
  EXPECT_EQ(layout.GetReferenceCount(), 0);
  EXPECT_EQ(layout.GetPage(0), nullptr);
}

// A body too tall or too wide for an upright sheet: the footer follows a body that reaches it, and the whole page
// is scaled down, fonts too, to keep inside the printable area; a form that prints landscape turns its sheet.
constexpr const char* kTallBody = R"L(layout 893
field 850 0 11000 300 id 1300 font 18 lines b on screen print
field 850 13900 11000 14200 id 1310 font 18 lines b on screen print
)L";
constexpr const char* kWideBody = R"L(layout 894
field 850 0 15000 300 id 1300 font 18 lines b on screen print
)L";

class CTurnedForm : public CLayoutForm {
 public:
  bool IsLandscape() override { return true; }
};

class BlkDescrSheet : public BlkDescrLoad {
 protected:
  static void SetUpTestSuite() { AddTestLayouts({kBody, kTallBody, kWideBody}); }
  // The body's layout between the header and the footer, loaded for the printer with a zoom and offsets.
  static void LoadOn(CBlkDescr& paper, CBlkData& form, int body, int zoom = 100, const int* offsets = nullptr) {
    const int pages[] = {158, body, 156, -1};
    ASSERT_GT(paper.Load(pages, nullptr, zoom, offsets, nullptr, &form, 1), 0);
  }
};

TEST_F(BlkDescrSheet, AFooterFollowsABodyThatReachesItAndThePageShrinksToTheSheet) {
  CBlkDescr paper(1);
  LoadOn(paper, form, 893);
  const BlkItem& last = *paper.GetItem(1310);
  const BlkItem& footer = *paper.GetItem(30000);
  EXPECT_GT(footer.y1, last.y2);
  EXPECT_LT(paper.GetFitPercent(), 100);
  EXPECT_LE(paper.GetPage(0)->height, CBlkDescr::kSheetHeight - 2 * CBlkDescr::kSheetBorder);
  EXPECT_LT(-paper.GetLogFont(18)->lfHeight, 200);  // 10 points, scaled
  // Loaded again, a body that fits leaves the footer where the sheet has it and the fonts as they are.
  CBlkDescr upright(1);
  LoadOn(upright, form, 811);
  EXPECT_EQ(upright.GetFitPercent(), 100);
  EXPECT_EQ(upright.GetItem(30000)->y1, 15109);
  EXPECT_EQ(-upright.GetLogFont(18)->lfHeight, 200);
  EXPECT_FALSE(upright.IsLandscape());
}

TEST_F(BlkDescrSheet, AWidePageTurnsItsSheetOrShrinksButTheUsersZoomAndOffsetDoNot) {
  CTurnedForm turned;
  CBlkDescr landscape(1);
  LoadOn(landscape, turned, 894);
  EXPECT_TRUE(landscape.IsLandscape());
  EXPECT_EQ(landscape.GetSheet().cx, CBlkDescr::kSheetHeight);
  EXPECT_EQ(landscape.GetFitPercent(), 100);
  // On the turned sheet the footer keeps its distance from the sheet's bottom.
  EXPECT_EQ(landscape.GetItem(30000)->y1, 15109 - (CBlkDescr::kSheetHeight - CBlkDescr::kSheetWidth));
  CBlkDescr upright(1);
  LoadOn(upright, form, 894);
  EXPECT_EQ(upright.GetFitPercent(), (CBlkDescr::kSheetWidth - 2 * CBlkDescr::kSheetBorder) * 100 / 15002);
  const int offsets[] = {100, 0, 100, 0, 100, 0, -1};  // 10 mm to the right
  for (const auto& [zoom, shifted] : {std::pair<int, const int*>{120, nullptr}, {100, offsets}}) {
    CBlkDescr user(1);
    LoadOn(user, form, 811, zoom, shifted);
    EXPECT_EQ(user.GetFitPercent(), 100) << zoom;
  }
}

}  // namespace
