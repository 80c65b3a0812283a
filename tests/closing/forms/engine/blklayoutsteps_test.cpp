// The loading steps on plain item lists: repeat groups, band collapse and the scaling to a screen.

#include <gtest/gtest.h>

#include "closing/forms/engine/blklayoutsteps.h"
#include "platform/gdi/units.h"

namespace {

BlkLayoutItem Item(int32_t y1, int32_t y2, uint8_t band = 0, int32_t fieldId = 0, int32_t kind = kItemText) {
  BlkLayoutItem item;
  item.x1 = 1000, item.x2 = 3000, item.y1 = y1, item.y2 = y2;
  item.band = band, item.fieldId = fieldId, item.kind = kind;
  item.style = LayoutStyle::kScreen | LayoutStyle::kPrinted;
  return item;
}

// A frame around a group of one row (text 1000, amount 1100), and a total below it.
BlkLayoutBuffer GroupPage(const char* count) {
  BlkLayoutBuffer page;
  page.AddText("");
  BlkLayoutItem start = Item(0, 0, 0, 0, kItemRepeatStart);
  start.label = page.AddText(count);
  BlkLayoutItem row = Item(2000, 2200, 0, 1000);
  row.frame = LayoutFrame::Side(1, 2) | LayoutFrame::Side(3, 2);  // rules above and below
  page.items = {Item(500, 700, 0, 10), start, row, Item(2000, 2200, 0, 1100), Item(0, 0, 0, 0, kItemRepeatEnd),
                Item(1900, 2300, 0, 0, kItemFrame), Item(2400, 2600, 0, 1200)};
  return page;
}

TEST(ExpandRepeats, ThirtyFiveRowsNumberTheirFieldsAndPushWhatFollows) {
  BlkLayoutBuffer page = GroupPage("35");
  ASSERT_TRUE(ExpandRepeats(page));
  ASSERT_EQ(page.items.size(), 1u + 70 + 2);
  EXPECT_EQ(page.items[0].fieldId, 10);  // above the group: unchanged
  EXPECT_EQ(page.items[0].y1, 500);
  for (int j = 0; j < 35; ++j) {
    const BlkLayoutItem& text = page.items[size_t(1 + 2 * j)];
    const BlkLayoutItem& amount = page.items[size_t(2 + 2 * j)];
    EXPECT_EQ(text.fieldId, 1000 + j);
    EXPECT_EQ(amount.fieldId, 1100 + j);
    EXPECT_EQ(text.y1, 2000 + 200 * j);
    EXPECT_EQ(amount.y2, 2200 + 200 * j);
    // The first item of every row turns its rules into lines of its own.
    EXPECT_EQ(text.frame, LayoutFrame::kTop | LayoutFrame::kBottom);
  }
  const BlkLayoutItem& frame = page.items[71];
  EXPECT_EQ(frame.y1, 1900);  // encloses the group: its top stays, its bottom grows by 34 rows
  EXPECT_EQ(frame.y2, 2300 + 34 * 200);
  EXPECT_EQ(page.items[72].y1, 2400 + 34 * 200);
  EXPECT_EQ(page.items[72].fieldId, 1200);
}

TEST(ExpandRepeats, ZeroOrMissingCountsGiveOneRow) {
  for (const char* count : {"0", "", "x"}) {
    BlkLayoutBuffer page = GroupPage(count);
    ASSERT_TRUE(ExpandRepeats(page));
    ASSERT_EQ(page.items.size(), 5u) << count;
    EXPECT_EQ(page.items[1].fieldId, 1000);
    EXPECT_EQ(page.items[3].y2, 2300) << count;
  }
}

TEST(ExpandRepeats, AnExpansionBeyondAPageOfItemsIsRefusedAndChangesNothing) {
  BlkLayoutBuffer page = GroupPage("20000");
  const auto before = page.items;
  EXPECT_FALSE(ExpandRepeats(page));
  EXPECT_EQ(page.items, before);
}

struct CCollapseCase {
  const char* name;
  std::vector<int32_t> bands;
  std::vector<int32_t> tops;  // y1 of every item afterwards, -1 removed
  int32_t removed;
};

// Items: band 0 at 100; band 5 at 1000 and 1200; band 6 at 2000; band 0 at 3000; band 91 at 4000; band 0 at 5000;
// band 120 at 6000; band 0 at 7000.
std::vector<BlkLayoutItem> BandPage() {
  return {Item(100, 300), Item(1000, 1200, 5), Item(1200, 1400, 5), Item(2000, 2200, 6), Item(3000, 3200),
          Item(4000, 4200, 91), Item(5000, 5200), Item(6000, 6200, 120), Item(7000, 7200)};
}

TEST(CollapseBands, CodesBelowNinetyBetweenAndFromOneHundred) {
  const CCollapseCase cases[] = {
      {"next band exists: it moves up to the top of the collapsed one", {5, 255},
       {100, -1, -1, 1000, 2000, 3000, 4000, 5000, 6000}, 1000},
      {"no next band: the items only disappear", {6, 255}, {100, 1000, 1200, -1, 3000, 4000, 5000, 6000, 7000}, 0},
      {"90-99: the first later item below it moves up", {91, 255}, {100, 1000, 1200, 2000, 3000, -1, 4000, 5000, 6000},
       1000},
      {"100 and above only remove", {120, 255}, {100, 1000, 1200, 2000, 3000, 4000, 5000, -1, 7000}, 0},
      {"a code without items moves nothing", {40, 255}, {100, 1000, 1200, 2000, 3000, 4000, 5000, 6000, 7000}, 0},
      {"the list ends at 255", {255, 5}, {100, 1000, 1200, 2000, 3000, 4000, 5000, 6000, 7000}, 0},
  };
  for (const CCollapseCase& c : cases) {
    std::vector<BlkLayoutItem> items = BandPage();
    EXPECT_EQ(CollapseBands(items, c.bands), c.removed) << c.name;
    std::vector<int32_t> tops;
    for (const BlkLayoutItem& item : items) tops.push_back(item.Removed() ? -1 : item.y1);
    EXPECT_EQ(tops, c.tops) << c.name;
  }
}

TEST(ScaleItems, TwipsBecomeWholePixelsAtNinetySixDpi) {
  std::vector<BlkLayoutItem> items = {Item(1000, 1000)};
  items[0].x1 = items[0].x2 = 1000;
  ScaleItems(items, CLayoutScale{.dpiX = 96, .dpiY = 96});
  EXPECT_EQ(items[0].y1, 66);  // 1000 / 15 = 66 rows of 15 twips, 990 twips
  EXPECT_EQ(items[0].x1, 67);  // 66.67 rounded
}

TEST(ScaleItems, EachDeviceKeepsItsOwnItemsAndOffsetsAndZoomApply) {
  BlkLayoutItem screenOnly = Item(100, 200), printedOnly = Item(100, 200), editFrame = Item(100, 200);
  screenOnly.style = LayoutStyle::kScreen;
  printedOnly.style = LayoutStyle::kPrinted;
  editFrame.fill = 2;
  std::vector<BlkLayoutItem> items = {screenOnly, printedOnly, editFrame};
  ScaleItems(items, CLayoutScale{.printer = true, .xOffset = 100, .yOffset = 50, .zoomX = 50});
  EXPECT_TRUE(items[0].Removed());
  EXPECT_FALSE(items[1].Removed());
  EXPECT_TRUE(items[2].Removed());  // fill 2 stays off paper unless the form shows its edit frames
  EXPECT_EQ(items[1].x1, 550);      // (1000 + 100) x 50 %
  EXPECT_EQ(items[1].y1, 150);
  std::vector<BlkLayoutItem> kept = {editFrame};
  ScaleItems(kept, CLayoutScale{.printer = true, .showEditFrames = true});
  EXPECT_FALSE(kept[0].Removed());
}

TEST(MulDivRound, RoundsHalfAwayFromZero) {
  EXPECT_EQ(TenthsMmToTwips(254), 1440);
  EXPECT_EQ(MulDivRound(1, 1, 2), 1);
  EXPECT_EQ(MulDivRound(-1, 1, 2), -1);
  EXPECT_EQ(MulDivRound(-80, 1440, 254), -454);
}

}  // namespace
