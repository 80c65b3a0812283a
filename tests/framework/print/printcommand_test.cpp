// Print commands replayed on their own: page-number texts, empty frames, dotted edges, the header's reach into
// the margins, and a one-line text that needs more room.

#include "framework/print/printcommand.h"

#include <gtest/gtest.h>

#include "tests/framework/print/pagerecords.h"

namespace {

using printtest::PageRecords;

class CommandFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateReferencePrinterDC(reference));
    ASSERT_TRUE(CreatePageMetaFileDC(page, &reference, nullptr));
  }
  PageRecords Replayed(CPrintCommandList& list) {
    list.Replay(&page, 0);
    const HENHMETAFILE metafile = page.CloseEnhanced();
    PageRecords records = printtest::RecordsOf(metafile);
    DeleteEnhMetaFile(metafile);
    return records;
  }
  CDC reference;
  CMetaFileDC page;
};

TEST(PrintCommandTest, PageNumbersShowTheTotalUnlessHiddenForOnePage) {
  const int32_t five = 5, one = 1;
  struct Case {
    const int32_t* total;
    bool hide;
    const char* text;
  };
  const Case cases[] = {{&five, true, "3(5)"}, {&one, true, ""}, {&one, false, "3(1)"}, {nullptr, true, "3"}};
  for (const Case& c : cases) EXPECT_STREQ(CPCPrintPageNum(3, CRect(), 0, c.hide, c.total).Text(), c.text);
}

TEST(PrintCommandTest, TheHeaderReachesIntoWideMarginsOnly) {
  struct Case {
    int margin;
    int overhang;
  };
  for (const Case& c : {Case{700, 0}, Case{1000, 280}, Case{1600, 800}})
    EXPECT_EQ(HeaderMarginOverhang(c.margin, c.margin + 500), c.overhang) << c.margin;
}

TEST_F(CommandFixture, AFrameWithoutEdgesOrFillDrawsNothingAndDottedEdgesAreDashed) {
  CPrintCommandList list;
  list.AddRect(CRect(1000, 1000, 3000, 2000), 0, false, kEdgeNone, kEdgeNone, kEdgeNone, kEdgeNone);
  list.AddRect(CRect(1000, 3000, 3000, 3000), 0, false, kEdgeNone, 1, kEdgeNone, kEdgeNone);
  const PageRecords drawn = Replayed(list);
  EXPECT_TRUE(drawn.fills.empty());
  // The dotted top edge is one stroke of a dotted pen, not a record a dot.
  ASSERT_EQ(drawn.lines.size(), 1u);
  EXPECT_EQ(drawn.lines[0].from, CPoint(1000, 3000));
  EXPECT_EQ(drawn.lines[0].to, CPoint(3000, 3000));
  EXPECT_EQ(drawn.lines[0].style & PS_STYLE_MASK, PS_DOT);
}

TEST_F(CommandFixture, AOneLineTextThatNeedsTwoLinesIsWidenedToTheLeftOnce) {
  CPrintCommandList list;
  list.AddFont(new CPCFont(&page, "Arial", 0x20, 10, false, false, false));
  const char* text = "Summa eget kapital";
  const int width = page.GetTextExtent(text, -1).cx;
  auto* command = new CPCDrawText(text, CRect(5000 - width + 5, 1000, 5000, 1200), DT_WORDBREAK | DT_RIGHT, 1);
  list.Add(command);
  const PageRecords drawn = Replayed(list);
  EXPECT_EQ(command->rect.left, 5000 - width);  // moved by as much as it needed, and kept
  ASSERT_EQ(drawn.texts.size(), 1u);
  EXPECT_EQ(drawn.texts[0].text, text);
}

}  // namespace
