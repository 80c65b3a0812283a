// An OLE appendix printed: a PDF page larger than the paper squeezed into the page in each direction, an image at
// its own size, and the fallback line for a kind that cannot be drawn, each page replayed and looked at as PNG.

#include <algorithm>
#include <filesystem>

#include "framework/print/lineprint.h"
#include "framework/print/pagedc.h"
#include "framework/print/printmargins.h"
#include "platform/appfw/gdiobj.h"
#include "platform/gdi/png.h"
#include "platform/gdi/units.h"
#include "tests/framework/print/pagerecords.h"
#include "tests/windows/forms/ole/olebench.h"
#include "windows/forms/ole/olecommand.h"

namespace {

// A4 in 0.01 mm, drawn at 100 dots an inch.
constexpr int kPageWidth = 827, kPageHeight = 1169;
// A played page is moved up and left by the reference printer's unprintable edge; the paper's picture moves it
// back.
constexpr int kPrinterOffset = 17;
constexpr COLORREF kBlue = RGB(51, 102, 204), kBlack = RGB(0, 0, 0), kRed = RGB(200, 0, 0);

bool Near(COLORREF a, COLORREF b) {
  const auto channel = [](COLORREF c, int shift) { return int((c >> shift) & 0xFF); };
  for (int shift : {0, 8, 16})
    if (std::abs(channel(a, shift) - channel(b, shift)) > 40) return false;
  return true;
}

struct CBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

class OleCommandTest : public OleBench {
 protected:
  void SetUp() override {
    OleBench::SetUp();
    ClearDefaultPrintMargins();
    ASSERT_TRUE(CreateReferencePrinterDC(reference_));
    ASSERT_TRUE(CreatePageMetaFileDC(layout_, &reference_, nullptr));
    lineprint_.Begin(&layout_);
  }
  void TearDown() override {
    Finish();
    lineprint_.ClearPages();
    OleBench::TearDown();
  }
  void Finish() {
    if (!layout_.m_hDC) return;
    RestoreEarlierFont(layout_.m_hDC);
    DeleteEnhMetaFile(layout_.CloseEnhanced());
  }
  // The appendix's page printed, replayed into a bitmap of the paper and written as PNG into the build folder.
  int PrintToPng(CBlkData& appendix, const char* png) {
    appendix.SetLinePrint(&lineprint_);
    const int printed = appendix.Print(0);
    Finish();
    ToPng([&](CDC& page) { lineprint_.PlayPage(&page, 1, 0); }, png, kPrinterOffset);
    return printed;
  }
  // The command alone played on a page.
  void PlayToPng(COLECommand& command, const char* png) {
    ToPng([&](CDC& page) { command.Play(&page, 0); }, png, 0);
  }
  void ToPng(const std::function<void(CDC&)>& play, const char* png, int offset) {
    const CRect frame(0, 0, 21000, 29700);
    CMetaFileDC dc;
    EXPECT_TRUE(CreatePageMetaFileDC(dc, &reference_, &frame));
    play(dc);
    const HENHMETAFILE metafile = dc.CloseEnhanced();
    records_ = printtest::RecordsOf(metafile);
    paper_.CreateCompatibleDC(nullptr);
    bitmap_.CreateBitmap(kPageWidth, kPageHeight, 1, 32, nullptr);
    old_ = paper_.SelectObject(&bitmap_);
    paper_.FillSolidRect(0, 0, kPageWidth, kPageHeight, 0xFFFFFF);
    const CRect target(offset, offset, offset + kPageWidth, offset + kPageHeight);
    EXPECT_TRUE(paper_.PlayMetaFile(metafile, &target));
    DeleteEnhMetaFile(metafile);
    const std::string path = std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/" + png;
    EXPECT_TRUE(WriteBitmapPng(bitmap_, path.c_str()));
  }
  void ReleasePaper() {
    if (old_) paper_.SelectObject(old_);
  }
  // The smallest box around the pixels near the colour.
  CBox BoxOf(COLORREF colour) {
    CBox box;
    for (int y = 0; y < kPageHeight; ++y)
      for (int x = 0; x < kPageWidth; ++x)
        if (Near(paper_.GetPixel(x, y), colour)) {
          box.left = std::min(box.left, x), box.right = std::max(box.right, x);
          box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        }
    return box;
  }
  int DarkPixels() {
    int dark = 0;
    for (int y = 0; y < kPageHeight; ++y)
      for (int x = 0; x < kPageWidth; ++x) dark += (paper_.GetPixel(x, y) & 0xFF) < 128;
    return dark;
  }

  CDC reference_;
  CMetaFileDC layout_;
  CLinePrint lineprint_;
  CDC paper_;
  CBitmap bitmap_;
  CBitmap* old_ = nullptr;
  printtest::PageRecords records_;
};

// A command's rectangle of 6 x 10 inches, 600 x 1000 dots on the paper, one inch from the corner: the square page
// fills it, squeezed each way, and its corner square lands in the rectangle's corner in the rectangle's
// proportions. A page kept square would leave the lower part white.
TEST_F(OleCommandTest, ALargerPageIsSqueezedIntoTheRectangleInEachDirection) {
  CBilageNodeInfo& report = OleNode("Revisionsberättelse");
  Attach(uint32_t(report.formUid), "Revision.pdf", ReadFixture("large_page.pdf"));
  COLECommand command(&report);
  ASSERT_NE(command.object, nullptr);
  command.rect = CRect(1440, 1440, 1440 + 6 * 1440, 1440 + 10 * 1440);
  PlayToPng(command, "ole_pdf_squeezed.png");
  const CBox blue = BoxOf(kBlue), black = BoxOf(kBlack);
  ReleasePaper();
  EXPECT_NEAR(blue.left, 100, 2);
  EXPECT_NEAR(blue.top, 100, 2);
  EXPECT_NEAR(blue.Width(), 600, 3);
  EXPECT_NEAR(blue.Height(), 1000, 3);
  EXPECT_NEAR(black.right, blue.right, 2);
  EXPECT_NEAR(black.bottom, blue.bottom, 2);
  EXPECT_NEAR(black.Width(), 600 * 200 / 1700, 3);
  EXPECT_NEAR(black.Height(), 1000 * 200 / 1700, 3);
}

// Printed through the appendix, the page starts at the page's top left margin on a page of its own.
TEST_F(OleCommandTest, ThePrintedAppendixPutsItsPageAtTheMargins) {
  CBilageNodeInfo& report = OleNode("Revisionsberättelse");
  Attach(uint32_t(report.formUid), "Revision.pdf", ReadFixture("large_page.pdf"));
  ASSERT_EQ(PrintToPng(*report.GetForm(), "ole_pdf_page.png"), 1);
  const CBox blue = BoxOf(kBlue);
  ReleasePaper();
  const RECT margins = lineprint_.GetMarginsTwips();
  EXPECT_NEAR(blue.left, MulDiv(margins.left, 100, 1440), 2);
  EXPECT_NEAR(blue.top, MulDiv(margins.top, 100, 1440), 2);
  EXPECT_GT(blue.Height(), 900);
}

// A 192 x 96 image at 96 dots an inch is 2 x 1 inches: at 100 dots an inch on the paper 200 x 100 dots.
TEST_F(OleCommandTest, ASmallerImageKeepsItsSize) {
  CBilageNodeInfo& logo = OleNode("Logotyp");
  Attach(uint32_t(logo.formUid), "logo.png", ReadFixture("small_image.png"));
  ASSERT_EQ(PrintToPng(*logo.GetForm(), "ole_png_page.png"), 1);
  const CBox red = BoxOf(kRed);
  ReleasePaper();
  EXPECT_NEAR(red.Width(), 200, 3);
  EXPECT_NEAR(red.Height(), 100, 3);
}

TEST_F(OleCommandTest, AKindThatCannotBeDrawnPrintsTheFallbackLine) {
  CBilageNodeInfo& notes = OleNode("Anteckningar");
  Attach(uint32_t(notes.formUid), "Anteckningar.txt", "bara text");
  ASSERT_EQ(PrintToPng(*notes.GetForm(), "ole_fallback_page.png"), 1);
  const printtest::TextRecord* line = records_.Find("OLE-bilagan 'Anteckningar' kunde inte förhandsgranskas.");
  ASSERT_NE(line, nullptr) << records_.AllText();
  EXPECT_EQ(line->at.x, 1440);
  const CBox text = BoxOf(kBlack);
  ReleasePaper();
  // 1440 twips is one inch: 100 dots on the paper.
  EXPECT_NEAR(text.left, 100, 4);
  EXPECT_NEAR(text.top, 100, 8);
  EXPECT_GT(text.Width(), 200);
}

TEST_F(OleCommandTest, ADocumentThatCannotBeReadPrintsTheLineWithoutATitle) {
  CBilageNodeInfo& broken = OleNode("");
  broken.text.Empty();
  Attach(uint32_t(broken.formUid), "trasig.pdf", "%PDF-1.4 inget mer");
  ASSERT_EQ(PrintToPng(*broken.GetForm(), "ole_unreadable_page.png"), 1);
  ReleasePaper();
  EXPECT_NE(records_.Find("OLE-bilagan kunde inte förhandsgranskas."), nullptr) << records_.AllText();
}

TEST_F(OleCommandTest, AnAppendixWithoutItsDocumentOrNodePrintsNothing) {
  CBilageNodeInfo& lease = OleNode("Hyresavtal");
  Attach(4711, "Annat.png", ReadFixture("small_image.png"));
  ASSERT_EQ(PrintToPng(*lease.GetForm(), "ole_orphan_page.png"), 1);
  EXPECT_EQ(DarkPixels(), 0) << "the document of no appendix is never printed";
  EXPECT_TRUE(records_.texts.empty());
  ReleasePaper();
  CBlkData& unplaced = Create(kOleBilagaType);
  EXPECT_EQ(unplaced.Print(0), 0);
}

}  // namespace
