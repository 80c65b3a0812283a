// The line printer's output: rules, table cells, shortened texts, long marked-up texts over pages, and a titled
// page drawn to PNG.

#include <gtest/gtest.h>

#include <string>

#include "framework/print/lineprint.h"
#include "framework/markup/mldc.h"
#include "platform/appfw/gdiobj.h"
#include "platform/gdi/png.h"
#include "tests/framework/print/pagerecords.h"

namespace {

using printtest::LayoutFixture;
using printtest::PageRecords;

TEST_F(LayoutFixture, ZeroHeightFillsAreDrawnAsLines) {
  document.SetTextStyle(0);
  document.PrintValue(0, "Summa", 0);
  document.DrawRule(0, 100, 1, RGB(0, 0, 128));
  const PageRecords page = Replay(1);
  EXPECT_TRUE(page.fills.empty());
  ASSERT_EQ(page.lines.size(), 1u);
  const printtest::LineRecord& rule = page.lines.front();
  EXPECT_EQ(rule.from.x, lineprint.XFromPercent(0));
  EXPECT_EQ(rule.to.x, lineprint.XFromPercent(100));
  EXPECT_EQ(rule.from.y, rule.to.y);
  EXPECT_EQ(rule.from.y % 20, 0);  // rules sit on a 20-twip grid
  EXPECT_EQ(rule.color, RGB(0, 0, 128));
}

TEST_F(LayoutFixture, ACellIsFilledFramedAndWritesOneLineOnItsBottomEdge) {
  document.SetTextStyle(0);
  int x = 0, y = 0, pageIndex = 0;
  document.GetPrintPosition(&x, &y, &pageIndex);
  const int line = lineprint.LineHeight();
  document.PrintCell(10, 60, 0, 0, 0, 0, DT_LEFT | DT_BOTTOM, "Kundfordringar", RGB(255, 255, 0), 1, true);
  const int left = lineprint.XFromPercent(10), right = lineprint.XFromPercent(60);
  const PageRecords page = Replay(1);
  ASSERT_EQ(page.fills.size(), 1u);
  EXPECT_EQ(CRect(page.fills[0].rect), CRect(left, y, right, y + line));
  EXPECT_EQ(page.fills[0].color, RGB(255, 255, 0));
  // The frame: left edge upwards, top rightwards, right downwards, bottom leftwards, in one stroke.
  ASSERT_EQ(page.lines.size(), 4u);
  EXPECT_EQ(page.strokes, 1);
  EXPECT_EQ(page.lines[0].from, CPoint(left, y + line));
  EXPECT_EQ(page.lines[0].to, CPoint(left, y));
  EXPECT_EQ(page.lines[1].to, CPoint(right, y));
  EXPECT_EQ(page.lines[2].to, CPoint(right, y + line));
  EXPECT_EQ(page.lines[3].to, CPoint(left, y + line));
  const printtest::TextRecord* text = page.Find("Kundfordringar");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->at.x, left + 25);
  EXPECT_LE(text->at.y, y + line);  // bottom-aligned against the line's bottom edge
  EXPECT_GT(text->at.y, y);
}

TEST_F(LayoutFixture, AWrappedCellWritesUpwardsSoThatItsLastLineStartsOnTheEdge) {
  document.SetTextStyle(0);
  document.LineFeed(1000);
  int x = 0, y = 0, pageIndex = 0;
  document.GetPrintPosition(&x, &y, &pageIndex);
  const int line = lineprint.LineHeight();
  TEXTMETRICA metrics;
  layout.GetTextMetrics(&metrics);
  document.PrintCell(0, 20, 5, 5, 5, 0, DT_LEFT, "F\xF6rutbetalda kostnader och upplupna int\xE4kter", kNoFill, 1,
                     true);
  int after = 0;
  document.GetPrintPosition(&x, &after, &pageIndex);
  EXPECT_EQ(after, y);  // the row is the caller's to advance
  const PageRecords page = Replay(1);
  ASSERT_GE(page.texts.size(), 3u);
  EXPECT_TRUE(page.fills.empty());
  const int lines = int(page.texts.size());
  EXPECT_EQ(page.texts.front().at.y, y + line - (lines - 1) * metrics.tmHeight);
  EXPECT_EQ(page.texts.back().at.y, y + line);
  ASSERT_EQ(page.lines.size(), 1u);  // only the bottom edge is solid; style 5 draws nothing
  EXPECT_EQ(page.lines[0].from.y, y + line);
}

TEST_F(LayoutFixture, FitTextShortensFromTheEndOrTheStart) {
  document.SetTextStyle(0);
  const CString text = "Avskrivningar enligt plan p\xE5 inventarier";
  const int room = lineprint.XFromPercent(20) - lineprint.XFromPercent(0);
  struct Case {
    int mode;
    bool keepsStart;
  };
  for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
    CString fitted;
    document.FitText(fitted, text, 0, 20, c.mode);
    const std::string s(fitted);
    ASSERT_GT(s.size(), 3u);
    EXPECT_LT(layout.GetTextExtent(fitted).cx, room);
    if (c.keepsStart) {
      EXPECT_EQ(s.substr(s.size() - 3), "...");
      EXPECT_EQ(std::string(text).find(s.substr(0, s.size() - 3)), 0u);
    } else {
      EXPECT_EQ(s.substr(0, 3), "...");
      const std::string tail = s.substr(3);
      EXPECT_EQ(std::string(text).substr(text.GetLength() - tail.size()), tail);
    }
  }
  CString fits;
  document.FitText(fits, "Kort", 0, 100, 0);
  EXPECT_STREQ(fits, "Kort");
  CString never;
  document.FitText(never, "Omöjligt", 0, 0, 0);  // no room: nothing but "..." is left, the text comes back
  EXPECT_STREQ(never, "Omöjligt");
}

std::string LongText() {
  std::string text;
  for (int i = 1; i <= 400; ++i) text += "Ord" + std::to_string(i) + (i % 37 == 0 ? " @ffet@n " : " ");
  return text;
}

// The words of a page's replayed text pieces, in order.
std::string WordsOf(const PageRecords& page, int top) {
  std::string words;
  for (const printtest::TextRecord& t : page.texts)
    if (t.at.y >= top) words += t.text + " ";
  return words;
}

TEST_F(LayoutFixture, ALongMarkedUpTextContinuesOnTheNextPageWhereTheLayoutBrokeIt) {
  document.SetTextStyle(0);
  for (int i = 0; i < 40; ++i) document.PrintValue(0, "Rad", 1);
  int x = 0, y = 0, pageIndex = 0;
  document.GetPrintPosition(&x, &y, &pageIndex);
  const std::string text = LongText();

  // Where the text must break: laid out on the layout context in the first page's box.
  CMLDC measure;
  measure.LendContext(layout.m_hDC, layout.m_hAttribDC);
  measure.SetBaseFont("Arial", -200, false, false, false);
  const CRect box(lineprint.XFromPercent(0), y, lineprint.XFromPercent(100), lineprint.GetUsableLimit());
  measure.DrawMarkup(kMarkupPrint, text.c_str(), -1, &box, 0, 0, DT_NOPREFIX, FALSE);
  const int stop = measure.GetStopPosition();
  measure.ReturnContext();
  ASSERT_GT(stop, 0);
  ASSERT_LT(stop, int(text.size()));

  document.PrintText(text.c_str(), "Arial", 10, 0, 100, false, false, false);
  ASSERT_EQ(lineprint.GetPageCount(), 2);
  const PageRecords first = Replay(1);
  const PageRecords second = Replay(2);
  const std::string onFirst = WordsOf(first, y);
  const std::string onSecond = WordsOf(second, 0);
  // The first page ends with the last word before the break, the second starts with the first word after it.
  std::string before = text.substr(0, size_t(stop));
  while (!before.empty() && before.back() == ' ') before.pop_back();
  const std::string lastWord = before.substr(before.rfind(' ') + 1);
  const std::string after = text.substr(size_t(stop));
  const std::string firstWord = after.substr(0, after.find(' '));
  EXPECT_EQ(onFirst.substr(onFirst.size() - lastWord.size() - 1), lastWord + " ");
  EXPECT_EQ(onSecond.substr(0, firstWord.size()), firstWord);
  EXPECT_EQ(second.Find("Ord1"), nullptr);
  EXPECT_NE(first.Find("fet"), nullptr);
}

TEST_F(LayoutFixture, ATitledPageDrawsToPng) {
  class Report : public CPrintData {
   public:
    int Print(uint32_t) override {
      m_title = "Balansr\xE4kning 2012-12-31";
      SetTextStyle(1);
      PrintValue(0, "Tillg\xE5ngar", 0);
      PrintRight(100, "2012-12-31", 1);
      SetTextStyle(0);
      const char* rows[][2] = {{"Kassa", "12 500"}, {"Bank", "348 210"}, {"Kundfordringar", "98 000"}};
      for (const auto& row : rows) {
        PrintValue(0, row[0], 0);
        PrintRight(100, row[1], 1);
      }
      DrawRule(60, 100, 1, 0);
      PrintCell(0, 100, 0, 0, 0, 0, DT_LEFT, "Summa tillg\xE5ngar", RGB(230, 230, 230), 1, true);
      LineFeed(100);
      return 1;
    }
  } report;
  report.SetLinePrint(&lineprint);
  CHeader header("Fj\xF6lmar AB 556000-0000", "Bokslut", "", 1, 1, &report, 0, nullptr);
  header.SetLinePrint(&lineprint);
  header.Print(0);
  report.Print(0);
  FinishLayout();

  CMetaFileDC recorder;
  const CRect frame(0, 0, 21000, 29700);
  ASSERT_TRUE(CreatePageMetaFileDC(recorder, &reference, &frame));
  lineprint.PlayPage(&recorder, 1, 0);
  const HENHMETAFILE metafile = recorder.CloseEnhanced();
  ASSERT_NE(metafile, nullptr);

  // A4 at 100 dots per inch; the reference printer's printable area starts 100 of its 600 dots in.
  constexpr int kWidth = 827, kHeight = 1169, kOffset = 17;
  CDC picture;
  picture.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
  CBitmap* old = picture.SelectObject(&bitmap);
  picture.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
  const CRect target(kOffset, kOffset, kOffset + kWidth, kOffset + kHeight);  // the frame is the paper
  ASSERT_TRUE(picture.PlayMetaFile(metafile, &target));
  // The title band's grey lies across the text width below the header line: a title starts at most 680 twips
  // down, and the header line lies above that.
  const int bandY = MulDiv(680, 100, 1440) + 10;
  EXPECT_EQ(picture.GetPixel(kWidth / 2, bandY), RGB(192, 192, 192));
  EXPECT_EQ(picture.GetPixel(kWidth / 2, MulDiv(680, 100, 1440) - 10), RGB(255, 255, 255));
  picture.SelectObject(old);
  EXPECT_TRUE(WriteBitmapPng(bitmap, "print_titled_page.png"));
  DeleteEnhMetaFile(metafile);
}

}  // namespace
