// The "@" markup device context: tags, line breaking and cutting, print-mode page ends, and tags whose digits
// the text does not hold.

#include "framework/markup/mldc.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/framework/print/pagerecords.h"

namespace {

using printtest::PageRecords;

// A page context on the reference printer with a 10-point markup context lent to it; what was drawn is read
// back from the metafile.
class MarkupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateReferencePrinterDC(reference));
    ASSERT_TRUE(CreatePageMetaFileDC(page, &reference, nullptr));
    markup.LendContext(page.m_hDC, page.m_hAttribDC);
    markup.SetBaseFont("Arial", -200, false, false, false);
  }
  void TearDown() override {
    markup.ReturnContext();
    if (page.m_hDC) DeleteEnhMetaFile(page.CloseEnhanced());
  }
  PageRecords Drawn() {
    markup.ReturnContext();
    const HENHMETAFILE metafile = page.CloseEnhanced();
    PageRecords records = printtest::RecordsOf(metafile);
    DeleteEnhMetaFile(metafile);
    return records;
  }
  int Draw(const char* text, const CRect& box, int mode = kMarkupPrint, UINT format = DT_NOPREFIX) {
    return markup.DrawMarkup(mode, text, -1, &box, 0, 0, format, TRUE);
  }

  CDC reference;
  CMetaFileDC page;
  CMLDC markup;
  const CRect wide{1000, 1000, 9000, 12000};
};

TEST_F(MarkupFixture, StylesChangeWithinALineAndTheLiteralAtStays) {
  Draw("a@fb@nc mail@@x.se", wide);
  const PageRecords drawn = Drawn();
  ASSERT_EQ(drawn.texts.size(), 5u);
  EXPECT_EQ(drawn.texts[0].text, "a");
  EXPECT_EQ(drawn.texts[1].text, "b");
  EXPECT_EQ(drawn.texts[2].text, "c mail");
  EXPECT_EQ(drawn.texts[3].text, "@");
  EXPECT_EQ(drawn.texts[4].text, "x.se");
  for (size_t i = 1; i < drawn.texts.size(); ++i) {
    EXPECT_EQ(drawn.texts[i].at.y, drawn.texts[0].at.y);  // one line
    EXPECT_GT(drawn.texts[i].at.x, drawn.texts[i - 1].at.x);
  }
}

TEST_F(MarkupFixture, LinesBreakAtSpacesAndLongWordsBreakOnlyAtALinesStart) {
  const CRect narrow(1000, 1000, 2200, 12000);
  const int height = Draw("Tillg\xE5ngarochskulderutanmellanrum och mer", narrow);
  const PageRecords drawn = Drawn();
  ASSERT_GE(drawn.texts.size(), 3u);
  EXPECT_EQ(drawn.texts[0].text.substr(0, 4), "Till");  // broken between characters
  EXPECT_LT(drawn.texts[0].text.size(), 30u);
  EXPECT_GT(drawn.texts[1].at.y, drawn.texts[0].at.y);
  EXPECT_EQ(drawn.texts.back().text.back(), 'r');
  EXPECT_GT(height, 2 * markup.GetLineHeight());
}

TEST_F(MarkupFixture, OnlyTheFirstLineMayOverrunTheRectangle) {
  const int line = markup.GetLineHeight();
  const CRect shallow(1000, 1000, 9000, 1000 + line / 2);
  Draw("f\xF6rsta\r\nandra", shallow);
  EXPECT_EQ(markup.GetStopPosition(), 8);  // the second line did not fit
  Draw("f\xF6rsta\r\nandra", shallow, kMarkupPrint, DT_NOPREFIX | DT_NOCLIP);
  EXPECT_EQ(markup.GetStopPosition(), 13);
  const PageRecords drawn = Drawn();
  EXPECT_EQ(drawn.AllText(), "f\xF6rsta f\xF6rsta andra");
}

TEST_F(MarkupFixture, AnUnwrappedRunIsCutWithAnEllipsisAtItsEnd) {
  Draw("@j10En mycket l\xE5ng text som inte f\xE5r plats@40efter", wide);
  const PageRecords drawn = Drawn();
  ASSERT_EQ(drawn.texts.size(), 2u);
  const std::string& cut = drawn.texts[0].text;
  EXPECT_EQ(drawn.texts[0].at.x, wide.left + MulDiv(wide.Width(), 10, 100));
  EXPECT_EQ(cut.back(), '\x85');
  EXPECT_LT(cut.size(), std::string("En mycket l\xE5ng text som inte f\xE5r plats").size());
  EXPECT_EQ(drawn.texts[1].text, "efter");
  EXPECT_EQ(drawn.texts[1].at.x, wide.left + MulDiv(wide.Width(), 40, 100));
}

TEST_F(MarkupFixture, PageEndsStopPrintingButNotTheScreen) {
  const char* text = "sida ett\r\n@psida tv\xE5";
  Draw(text, wide, kMarkupPrint);
  EXPECT_EQ(markup.GetStopPosition(), 12);  // just past "@p"
  Draw(text, wide, kMarkupScreen);
  EXPECT_EQ(markup.GetStopPosition(), int(std::strlen(text)));
}

// Tags at the very end of the text whose digits are missing read them as 0 and stop at the end.
TEST_F(MarkupFixture, MissingDigitsAtTheEndCountAsZero) {
  const char* texts[] = {"ab@F", "ab@F1", "ab@j", "ab@v9", "ab@r", "ab@l00", "ab@l000x12", "ab@h", "@"};
  for (const char* text : texts) {
    // The text is copied to a buffer of its own size, so that reading past its end is caught.
    const std::string exact(text);
    const std::unique_ptr<char[]> buffer(new char[exact.size() + 1]);
    std::memcpy(buffer.get(), exact.c_str(), exact.size() + 1);
    markup.DrawMarkup(kMarkupPrint, buffer.get(), -1, &wide, 0, 0, DT_NOPREFIX, TRUE);
    EXPECT_EQ(markup.GetStopPosition(), int(exact.size())) << text;
  }
  // A length shorter than the text ends the text there too.
  markup.DrawMarkup(kMarkupPrint, "ab@F100cd", 4, &wide, 0, 0, DT_NOPREFIX, FALSE);
  EXPECT_EQ(markup.GetStopPosition(), 4);
}

}  // namespace
