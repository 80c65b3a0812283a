// Painting layout pages: recorded into metafiles and enumerated, and the header, footer and closing-appendix
// pages drawn on the screen and on paper into PNG snapshots.

#include <gtest/gtest.h>

#include <algorithm>

#include "closing/forms/engine/blkdescr.h"
#include "framework/print/pagedc.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/gdiobj.h"
#include "platform/appfw/metafiledc.h"
#include "platform/gdi/png.h"
#include "platform/gdi/units.h"
#include "tests/closing/forms/engine/layouttestkit.h"

namespace {

constexpr COLORREF kYellow = 0xC0FFFF;

constexpr const char* kValues = R"L(layout 815
label 850 500 3000 800 font 18 on screen print "Summa"
field 3100 500 6000 800 id 1300 font 18 lines b align left on screen print
field 3100 900 4280 1200 id 1310 font 18 lines b align right on screen print
computed 3100 1300 3900 1600 id 1340 font 18 lines b align right on screen print
field 850 900 3000 1200 id 1320 font 18 lines b on screen print
field 850 1300 3000 1600 id 1330 font 18 check on screen print
field2 6100 500 9000 800 id 40 font 18 lines b align left on screen print
button 6100 900 9000 1200 id 9001 font 18 lines ltrb on screen "Ber"
)L";
constexpr const char* kBlkdescrpaintTitled = R"L(layout 816 newsheet
title 850 100 9000 400 font 2 fill 1 lines ltrb on screen "Sida tva"
field 850 500 3000 800 id 1300 font 18 lines b on screen print
)L";

constexpr const char* kDotted = R"L(layout 60107
field 850 500 3010 800 id 1399 font 18 dots b on screen print
)L";

// A page of a closing appendix as its form binds it: header copies and one hundred rows.
class CClosingPageForm : public CLayoutForm {
 public:
  CClosingPageForm() {
    for (int r = 0; r < 100; ++r) {
      rows[r].account.Bind(this, 1000 + r, 0, kBlkLong, 999999);
      rows[r].text.Bind(this, 2000 + r, 0, kBlkText, 50);
      rows[r].amount.Bind(this, 3000 + r, 0, kBlkNum2, 50);
      rows[r].balance.Bind(this, 4000 + r, 0, kBlkText, 30);
      rows[r].previous.Bind(this, 5000 + r, 0, kBlkText, 30);
      rows[r].heading.Bind(this, 6000 + r, 0, kBlkText, 50);
    }
    orgNumber.Bind(this, 990, 0, kBlkText, 13);
    pageStatus.Bind(this, 2500, 0, kBlkText, 50);
    closing.Bind(this, 7000, 0, kBlkDate, 10);
    previousClosing.Bind(this, 8000, 0, kBlkDate, 10);
  }
  void FillRows() {
    FillIn();
    SetFieldText(990, "556000-0000", 0);
    SetFieldText(2500, "Klar", 0);
    SetFieldText(7000, "2012-12-31", 0);
    SetFieldText(8000, "2011-12-31", 0);
    SetFieldText(6000, "Kundfordringar", 0);
    SetFieldText(1001, "1510", 0);
    SetFieldText(2001, "Kundfordringar", 0);
    SetFieldText(4001, "123 456,50", 0);
    SetFieldText(5001, "98 000,00", 0);
    SetFieldText(2002, "Faktura 1045", 0);
    SetFieldText(3002, "100000", 0);
    SetFieldText(2003, "Faktura 1046", 0);
    SetFieldText(3003, "23456,50", 0);
  }

  struct CRow {
    CBlkLongE account;
    CBlkString text, balance, previous, heading;
    CBlkNum2E amount;
  };
  std::array<CRow, 100> rows;
  CBlkString orgNumber, pageStatus;
  CBlkDate closing, previousClosing;
};

class BlkDescrPaint : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { AddTestLayouts({kValues, kBlkdescrpaintTitled, kDotted}); }

  void SetUp() override {
    form.FillIn();
    form.SetFieldText(kBodyText, "Ett mycket langt namn pa en kund", 0);
    form.SetFieldText(kBodyAmount, "1234567,89", 0);
    form.SetFieldText(kBodyComputed, "1234567,89", 0);
    form.SetFieldText(kBodyDisabled, "Spärrad", 0);
    form.SetFieldText(kBodyCheck, "Ja", 0);
  }

  // The page recorded on a screen metafile.
  CPaintedPage PaintScreen(CBlkDescr& layout, std::vector<int> pages, CBlkData& data) {
    pages.push_back(-1);
    EXPECT_GT(layout.Load(pages.data(), nullptr, 100, nullptr, nullptr, &data, 0), 0);
    CMetaFileDC recorder;
    EXPECT_TRUE(recorder.CreateEnhanced(nullptr, nullptr, nullptr, nullptr));
    layout.DrawPage(nullptr, &recorder, &data, 1, 0);
    const HENHMETAFILE metafile = recorder.CloseEnhanced();
    CPaintedPage page = CPaintedPageReader::Read(metafile);
    DeleteEnhMetaFile(metafile);
    return page;
  }

  // The page recorded as a print job records it: twips on the reference printer.
  HENHMETAFILE RecordPaper(CBlkDescr& layout, CBlkData& data, int mode) {
    CDC reference;
    EXPECT_TRUE(CreateReferencePrinterDC(reference));
    CMetaFileDC recorder;
    const CRect frame(0, 0, 21000, 29700);
    EXPECT_TRUE(CreatePageMetaFileDC(recorder, &reference, &frame));
    layout.DrawPage(nullptr, &recorder, &data, 1, mode);
    return recorder.CloseEnhanced();
  }
  CPaintedPage PaintPaper(std::vector<int> pages, int mode) {
    CBlkDescr layout(1);
    pages.push_back(-1);
    EXPECT_GT(layout.Load(pages.data(), nullptr, 100, nullptr, nullptr, &form, 1), 0);
    const HENHMETAFILE metafile = RecordPaper(layout, form, mode);
    CPaintedPage page = CPaintedPageReader::Read(metafile);
    DeleteEnhMetaFile(metafile);
    return page;
  }

  CLayoutForm form;
};

bool Inside(const RECT& inner, const BlkItem& item) {
  return inner.left >= item.x1 && inner.right <= item.x2 && inner.top >= item.y1 && inner.bottom <= item.y2;
}

TEST_F(BlkDescrPaint, YellowLiesOnlyBehindEnabledEnterableFields) {
  CBlkDescr layout(0);
  const CPaintedPage page = PaintScreen(layout, {815}, form);
  std::vector<int> yellowFields;
  for (const CPaintedFill& fill : page.fills) {
    if (fill.colour != kYellow) continue;
    for (const BlkItem& item : layout.GetPage(0)->items)
      if (item.kind == kItemText && item.fieldId && Inside(fill.rect, item)) yellowFields.push_back(item.fieldId);
  }
  std::sort(yellowFields.begin(), yellowFields.end());
  // Entered fields and the title (values-only printing leaves it out, the screen does not); not the disabled
  // field, the computed one, the check box or the button.
  EXPECT_EQ(yellowFields, (std::vector<int>{40, kBodyText, kBodyAmount}));
  EXPECT_EQ(page.FillsOf(kYellow), 3);
}

TEST_F(BlkDescrPaint, NumbersLoseTheirBlanksThenAlignLeftAndTextsAreNeverCompressed) {
  CBlkDescr layout(0);
  const CPaintedPage page = PaintScreen(layout, {815}, form);
  const BlkItem* amount = layout.GetItem(kBodyAmount);
  const BlkItem* narrow = layout.GetItem(kBodyComputed);
  ASSERT_TRUE(amount && narrow);
  // Wide enough without blanks: still right-aligned, ending 4 pixels in.
  const CPaintedText* shrunk = nullptr;
  const CPaintedText* left = nullptr;
  for (const CPaintedText& text : page.texts) {
    if (text.text != "1234567,89") continue;
    if (text.at.x < amount->x1 + 5 && text.at.x >= narrow->x1) left = &text;
    if (text.at.x > amount->x1 + 5) shrunk = &text;
  }
  ASSERT_TRUE(shrunk) << "the amount without blanks";
  ASSERT_TRUE(left) << "the narrow amount";
  EXPECT_EQ(left->at.x, narrow->x1 + 4);
  EXPECT_EQ(page.Find("1\xA0" "234\xA0" "567,89"), nullptr);
  // A text wider than its whole field is not compressed: on the screen it ends in "..." at the field's edge rather
  // than running into the next column; on paper it is whole.
  const std::string longName = "Ett mycket langt namn pa en kund";
  EXPECT_EQ(page.Find(longName), nullptr);
  const bool cutAtTheEdge = std::any_of(page.texts.begin(), page.texts.end(), [](const CPaintedText& painted) {
    return painted.text.rfind("Ett mycket", 0) == 0 && painted.text.size() > 3 &&
           painted.text.compare(painted.text.size() - 3, 3, "...") == 0;
  });
  EXPECT_TRUE(cutAtTheEdge);
  EXPECT_NE(PaintPaper({815}, 0).Find(longName), nullptr);
  EXPECT_NE(page.Find("Summa"), nullptr);
  EXPECT_EQ(page.Find("Ber"), nullptr);  // a button is a control on the screen
}

TEST_F(BlkDescrPaint, PaperCrossesAYesCheckBoxAndShowsNoButtonsOrTitles) {
  const CPaintedPage titled = PaintPaper({816, 815}, 0);
  EXPECT_EQ(titled.Find("Ber"), nullptr);
  EXPECT_EQ(titled.Find("Sida tva"), nullptr);
  EXPECT_EQ(titled.FillsOf(kYellow), 0);
  EXPECT_NE(titled.Find("Summa"), nullptr);
  const CPaintedPage page = PaintPaper({815}, 0);
  // The check box: a square of 284 twips at the bottom left, two diagonals 80 twips in from its corners.
  const int left = 850 + 2, bottom = 1600 + 2;  // an unframed item moves 2 twips off its place
  int diagonals = 0;
  for (const CPaintedLine& line : page.lines)
    if (line.from.x == left + 80 && line.from.y == bottom - 284 + 80) ++diagonals;
    else if (line.from.x == left + 284 - 80 && line.from.y == bottom - 284 + 80) ++diagonals;
  EXPECT_EQ(diagonals, 2);

  form.SetFieldText(kBodyCheck, "Nej", 0);
  const CPaintedPage empty = PaintPaper({815}, 0);
  EXPECT_EQ(empty.lines.size() + 2, page.lines.size());
  for (const CPaintedLine& line : empty.lines) EXPECT_NE(line.from.x, left + 80);
}

TEST_F(BlkDescrPaint, ValuesOnlyPrintingDrawsValuesAndCrossesAlone) {
  const CPaintedPage full = PaintPaper({815}, 0);
  const CPaintedPage values = PaintPaper({815}, 2);
  const CPaintedPage valuesButTitle = PaintPaper({815}, 1);
  EXPECT_EQ(values.Find("Summa"), nullptr);
  EXPECT_EQ(values.rectangles, 0);
  EXPECT_LT(values.lines.size(), full.lines.size());
  EXPECT_EQ(values.lines.size(), 2u);  // the cross
  EXPECT_NE(values.Find("Kundfordringar"), nullptr);
  EXPECT_EQ(valuesButTitle.Find("Kundfordringar"), nullptr);  // field 40 is left out in mode 1
  EXPECT_NE(valuesButTitle.Find("1234567,89"), nullptr);
}

TEST_F(BlkDescrPaint, APageThatDoesNotExistDrawsNothing) {
  CBlkDescr layout(1);
  const int pages[] = {815, -1};
  ASSERT_GT(layout.Load(pages, nullptr, 100, nullptr, nullptr, &form, 1), 0);
  const HENHMETAFILE metafile = RecordPaper(layout, form, 0);
  CMetaFileDC recorder;
  ASSERT_TRUE(recorder.CreateEnhanced(nullptr, nullptr, nullptr, nullptr));
  layout.DrawPage(nullptr, &recorder, &form, 2, 0);
  const HENHMETAFILE none = recorder.CloseEnhanced();
  EXPECT_TRUE(CPaintedPageReader::Read(none).texts.empty());
  EXPECT_FALSE(CPaintedPageReader::Read(metafile).texts.empty());
  DeleteEnhMetaFile(none);
  DeleteEnhMetaFile(metafile);
}

// The snapshots: a page drawn into a bitmap and written as PNG into the build folder.
class PageSnapshot {
 public:
  PageSnapshot(int width, int height) : width_(width), height_(height) {
    dc_.CreateCompatibleDC(nullptr);
    bitmap_.CreateBitmap(width, height, 1, 32, nullptr);
    old_ = dc_.SelectObject(&bitmap_);
    dc_.FillSolidRect(0, 0, width, height, 0xFFFFFF);
  }
  ~PageSnapshot() { dc_.SelectObject(old_); }
  CDC& Dc() { return dc_; }
  COLORREF Pixel(int x, int y) const { return dc_.GetPixel(x, y); }
  // Dark pixels (text, lines) in a rectangle.
  int DarkPixels(int x1, int y1, int x2, int y2) const {
    int dark = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) {
        const COLORREF c = dc_.GetPixel(x, y);
        dark += (c & 0xFF) < 100 && ((c >> 8) & 0xFF) < 100 && ((c >> 16) & 0xFF) < 100;
      }
    return dark;
  }
  bool Write(const char* name) { return WriteBitmapPng(bitmap_, name); }

 private:
  int width_, height_;
  CDC dc_;
  CBitmap bitmap_;
  CBitmap* old_ = nullptr;
};

TEST_F(BlkDescrPaint, HeaderAndFooterOnTheScreenSnapshot) {
  CBlkDescr layout(0);
  const int pages[] = {158, 156, -1};
  ASSERT_GT(layout.Load(pages, nullptr, 100, nullptr, nullptr, &form, 0), 0);
  const BlkPage& page = *layout.GetPage(0);
  PageSnapshot snapshot(page.width + 20, page.height);
  layout.DrawPage(nullptr, &snapshot.Dc(), &form, 1, 0);
  ASSERT_TRUE(snapshot.Write("layout_header_footer_screen.png"));
  // Yellow behind the appendix number and the footer's signature, white behind the computed company name.
  const BlkItem* appendix = layout.GetItem(30);
  const BlkItem* signature = layout.GetItem(30000);
  const BlkItem* company = layout.GetItem(10);
  EXPECT_EQ(snapshot.Pixel(appendix->x2 - 3, appendix->y2 - 3), kYellow);
  EXPECT_EQ(snapshot.Pixel(signature->x2 - 3, signature->y2 - 3), kYellow);
  EXPECT_EQ(snapshot.Pixel(company->x2 - 3, company->y2 - 3), 0xFFFFFFu);
  EXPECT_GT(snapshot.DarkPixels(company->x1, company->y1, company->x2, company->y2), 30);  // "Fjolmar Test AB"
  EXPECT_GT(snapshot.DarkPixels(signature->x1, signature->y1, signature->x2, signature->y2), 30);
  // The bottom line of the account field and the header's rule.
  const BlkItem* account = layout.GetItem(60);
  for (const BlkItem* field : {account, appendix, company}) {
    EXPECT_EQ(snapshot.Pixel((field->x1 + field->x2) / 2, field->y2), 0u) << field->fieldId;  // the bottom line
    EXPECT_EQ(snapshot.Pixel((field->x1 + field->x2) / 2, field->y2 - 1), 0xFFFFFFu) << field->fieldId;
  }
}

// On paper a dotted edge is one stroke of a dashed pen: a dot every 1/32 inch (45 twips) from the edge's first
// point up to its last, as the dots once drawn one stroke each lay; played at 288 dots per inch, one dark run every
// 9 pixels along the edge.
TEST_F(BlkDescrPaint, ADottedEdgeOnPaperIsOneStrokeOfItsDots) {
  CBlkDescr layout(1);
  const int pages[] = {60107, -1};
  ASSERT_GT(layout.Load(pages, nullptr, 100, nullptr, nullptr, &form, 1), 0);
  const HENHMETAFILE metafile = RecordPaper(layout, form, 0);
  std::vector<CPaintedLine> edges;
  for (const CPaintedLine& line : CPaintedPageReader::Read(metafile).lines)
    if (line.from.y == line.to.y && line.from.y >= 500 && line.from.y <= 810) edges.push_back(line);
  ASSERT_EQ(edges.size(), 1u);
  const int length = edges[0].to.x - edges[0].from.x;
  EXPECT_GE(length, 3010 - 850 - 4);
  EXPECT_LE(length, 3010 - 850 + 45 + 3);
  constexpr int kDpi = 288, kOffset = 17 * kDpi / 100;
  const auto dots = [&](int twips) { return kOffset + MulDiv(twips, kDpi, 1440); };
  PageSnapshot snapshot(dots(3200), dots(900));
  const CRect target(kOffset, kOffset, kOffset + MulDiv(21000, kDpi, 2540), kOffset + MulDiv(29700, kDpi, 2540));
  ASSERT_TRUE(snapshot.Dc().PlayMetaFile(metafile, &target));
  DeleteEnhMetaFile(metafile);
  ASSERT_TRUE(snapshot.Write("layout_dotted_edge_paper.png"));
  std::vector<int> runStarts;
  bool wasDark = false;
  for (int x = dots(800); x < dots(3200); ++x) {
    const bool dark = snapshot.DarkPixels(x, dots(edges[0].from.y) - 3, x + 1, dots(edges[0].from.y) + 4) > 0;
    if (dark && !wasDark) runStarts.push_back(x);
    wasDark = dark;
  }
  ASSERT_EQ(int(runStarts.size()), length / 45 + 1);
  for (size_t i = 1; i < runStarts.size(); ++i) EXPECT_NEAR(runStarts[i] - runStarts[i - 1], 9, 1) << i;
}

TEST_F(BlkDescrPaint, HeaderAndFooterOnPaperSnapshot) {
  CBlkDescr layout(1);
  const int pages[] = {158, 156, -1};
  ASSERT_GT(layout.Load(pages, nullptr, 100, nullptr, nullptr, &form, 1), 0);
  const HENHMETAFILE metafile = RecordPaper(layout, form, 0);
  // A4 at 100 dots per inch; the reference printer's printable area starts 17 of these dots in.
  constexpr int kWidth = 827, kHeight = 1169, kOffset = 17;
  PageSnapshot snapshot(kWidth, kHeight);
  const CRect target(kOffset, kOffset, kOffset + kWidth, kOffset + kHeight);
  ASSERT_TRUE(snapshot.Dc().PlayMetaFile(metafile, &target));
  DeleteEnhMetaFile(metafile);
  ASSERT_TRUE(snapshot.Write("layout_header_footer_paper.png"));
  const auto dots = [&](int twips) { return kOffset + MulDiv(twips, 100, 1440); };
  EXPECT_GT(snapshot.DarkPixels(dots(850), dots(820), dots(5780), dots(1120)), 30);      // company
  EXPECT_GT(snapshot.DarkPixels(dots(6293), dots(15109), dots(8334), dots(15420)), 30);  // signature
  EXPECT_GT(snapshot.DarkPixels(dots(4649), dots(15109), dots(6066), dots(15420)), 20);  // "Upprättad av"
  for (int x = dots(8700); x < dots(9880); ++x) EXPECT_NE(snapshot.Pixel(x, dots(1000)), kYellow);
}

TEST(ClosingAppendixPage, OnTheScreenAndOnPaperSnapshots) {
  AddTestLayouts({});
  CClosingPageForm form;
  form.FillRows();
  const int pages[] = {100, -1};
  CBlkDescr screen(0);
  ASSERT_GT(screen.Load(pages, nullptr, 100, nullptr, nullptr, &form, 0), 0);
  const BlkPage& page = *screen.GetPage(0);
  PageSnapshot onScreen(page.width + 20, page.height);
  screen.DrawPage(nullptr, &onScreen.Dc(), &form, 1, 0);
  ASSERT_TRUE(onScreen.Write("layout_closing_appendix_screen.png"));
  const BlkItem* lineAmount = screen.GetItem(3002);
  const BlkItem* lastRow = screen.GetItem(2099);
  ASSERT_TRUE(lineAmount && lastRow);
  EXPECT_GT(onScreen.DarkPixels(lineAmount->x1, lineAmount->y1, lineAmount->x2, lineAmount->y2 + 2), 10);
  EXPECT_EQ(onScreen.Pixel(lastRow->x2 - 3, lastRow->y2 - 2), kYellow);
  EXPECT_LT(lastRow->y2, screen.GetItem(30000)->y1);

  CBlkDescr paper(1);
  ASSERT_GT(paper.Load(pages, nullptr, 100, nullptr, nullptr, &form, 1), 0);
  EXPECT_EQ(paper.GetPageCount(), 1);
  // Everything lies inside the printable area of an A4 sheet (a sixth of an inch in from each edge).
  EXPECT_LT(paper.GetPageBottom(1), 16838 - 480);
  CDC reference;
  ASSERT_TRUE(CreateReferencePrinterDC(reference));
  CMetaFileDC recorder;
  const CRect frame(0, 0, 21000, 29700);
  ASSERT_TRUE(CreatePageMetaFileDC(recorder, &reference, &frame));
  paper.DrawPage(nullptr, &recorder, &form, 1, 0);
  const HENHMETAFILE metafile = recorder.CloseEnhanced();
  constexpr int kWidth = 827, kHeight = 1169, kOffset = 17;
  PageSnapshot onPaper(kWidth, kHeight);
  const CRect target(kOffset, kOffset, kOffset + kWidth, kOffset + kHeight);
  ASSERT_TRUE(onPaper.Dc().PlayMetaFile(metafile, &target));
  DeleteEnhMetaFile(metafile);
  ASSERT_TRUE(onPaper.Write("layout_closing_appendix_paper.png"));
  const BlkItem* printedAmount = paper.GetItem(3002);
  const auto dots = [&](int twips) { return kOffset + MulDiv(twips, 100, 1440); };
  EXPECT_GT(onPaper.DarkPixels(dots(printedAmount->x1), dots(printedAmount->y1) - 2, dots(printedAmount->x2),
                               dots(printedAmount->y2) + 2),
            10);
}

}  // namespace
