// Printers: names and mode blocks, the scripted print dialog, printer contexts that record pages on the sheet of
// their mode and hand each document to the renderer, and no CUPS printers without a server.

#include "platform/printer/spooler.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/metafile.h"
#include "platform/printer/printdlg.h"
#include "platform/printer/printers.h"

namespace {

struct RenderedDocument {
  std::string path;
  std::vector<std::pair<double, double>> pageSizes;
  std::vector<RECT> frames;
  std::vector<std::pair<int, int>> scales;
  std::vector<HENHMETAFILE> metafiles;
};
std::vector<RenderedDocument> g_rendered;

bool CaptureRenderer(const std::string& hostPath, const std::vector<SpooledPage>& pages) {
  RenderedDocument document{hostPath, {}, {}, {}, {}};
  for (const SpooledPage& page : pages) {
    document.pageSizes.emplace_back(page.widthPoints, page.heightPoints);
    document.scales.emplace_back(page.scaleX, page.scaleY);
    document.metafiles.push_back(page.metafile);
    ENHMETAHEADER header;
    GetEnhMetaFileHeader(page.metafile, sizeof header, &header);
    document.frames.push_back(header.rclFrame);
  }
  g_rendered.push_back(document);
  return true;
}

class SpoolerTest : public ::testing::Test {
 protected:
  SpoolerTest() {
    g_rendered.clear();
    previous_ = SetSpoolRenderer(CaptureRenderer);
    SetVirtualPrinterFolder(::testing::TempDir() + "spool");
  }
  ~SpoolerTest() override {
    SetSpoolRenderer(previous_);
    SetVirtualPrinterFolder("");
  }
  SpoolRenderer previous_ = nullptr;
};

TEST(DevBlocksTest, NamesReadBackAndABrokenBlockIsRefused) {
  HGLOBAL names = MakeDevNames("winspool", kVirtualPrinterName, "PDF:", true);
  CString driver, device, output;
  ASSERT_TRUE(ReadDevNames(names, &driver, &device, &output));
  EXPECT_EQ(driver, CString("winspool"));
  EXPECT_EQ(device, CString(kVirtualPrinterName));
  EXPECT_EQ(output, CString("PDF:"));
  auto* header = static_cast<DEVNAMES*>(GlobalLock(names));
  header->wDeviceOffset = WORD(GlobalSize(names) + 10);
  EXPECT_FALSE(ReadDevNames(names, &driver, &device, &output));
  EXPECT_EQ(GlobalFree(names), nullptr);
  EXPECT_FALSE(ReadDevNames(names, &driver, &device, &output));
}

TEST(PrintDialogTest, ScriptedAnswersSetThePrinterCopiesAndRange) {
  ClearPrintDialogAnswers();
  PRINTDLGA data;
  data.Flags = PD_RETURNDEFAULT;
  ASSERT_TRUE(PrintDlgA(&data));
  CString device;
  ASSERT_TRUE(ReadDevNames(data.hDevNames, nullptr, &device, nullptr));
  EXPECT_EQ(device, CString(kVirtualPrinterName));
  EXPECT_FALSE(PrintDlgA(&data)) << "blocks given with PD_RETURNDEFAULT";

  struct Case {
    DWORD flags;
    PrintDialogAnswer answer;
    BOOL ok;
    int modeCopies;
    int dialogCopies;
    int from;
  };
  PrintDialogAnswer cancel;
  cancel.ok = false;
  PrintDialogAnswer unknown;
  unknown.printer = "Finns inte";
  PrintDialogAnswer three;
  three.copies = 3;
  three.fromPage = 2;
  three.toPage = 4;
  const Case cases[] = {
      {0, cancel, FALSE, 1, 1, 0},
      {0, unknown, FALSE, 1, 1, 0},
      {PD_USEDEVMODECOPIES, three, TRUE, 3, 1, 2},
      {0, three, TRUE, 1, 3, 2},
  };
  for (const Case& c : cases) {
    PRINTDLGA dialog;
    dialog.Flags = c.flags;
    QueuePrintDialogAnswer(c.answer);
    EXPECT_EQ(PrintDlgA(&dialog), c.ok);
    if (!c.ok) continue;
    DEVMODEA mode;
    ASSERT_TRUE(ReadDevMode(dialog.hDevMode, &mode));
    EXPECT_EQ(mode.dmCopies, c.modeCopies);
    EXPECT_EQ(dialog.nCopies, c.dialogCopies);
    EXPECT_EQ(dialog.nFromPage, c.from);
    EXPECT_TRUE(dialog.Flags & PD_PAGENUMS);
    GlobalFree(dialog.hDevMode);
    GlobalFree(dialog.hDevNames);
  }
  GlobalFree(data.hDevMode);
  GlobalFree(data.hDevNames);
}

TEST_F(SpoolerTest, PagesAreRecordedOnTheSheetOfTheMode) {
  HDC printer = CreatePrinterDCByName(kVirtualPrinterName, nullptr);
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(GetDeviceCaps(printer, LOGPIXELSX), 600);
  EXPECT_EQ(GetDeviceCaps(printer, PHYSICALOFFSETX), 0);
  EXPECT_EQ(GetDeviceCaps(printer, PHYSICALWIDTH), 4961);
  ASSERT_GT(StartDocA(printer, nullptr), 0);
  ASSERT_GT(StartPage(printer), 0);
  Rectangle(printer, 600, 600, 1200, 1200);
  ASSERT_GT(EndPage(printer), 0);
  EXPECT_EQ(ResetDCA(printer, nullptr), nullptr);
  DEVMODEA landscape = DefaultDevMode(DefaultPrinter());
  landscape.dmOrientation = DMORIENT_LANDSCAPE;
  ASSERT_EQ(ResetDCA(printer, &landscape), printer);
  EXPECT_EQ(GetDeviceCaps(printer, PHYSICALWIDTH), 7016);
  ASSERT_GT(StartPage(printer), 0);
  ASSERT_GT(EndPage(printer), 0);
  ASSERT_GT(EndDoc(printer), 0);
  ASSERT_EQ(g_rendered.size(), 1u);
  const RenderedDocument& document = g_rendered[0];
  ASSERT_EQ(document.pageSizes.size(), 2u);
  EXPECT_NEAR(document.pageSizes[0].first, 595.28, 0.01);
  EXPECT_NEAR(document.pageSizes[1].first, 841.89, 0.01);
  EXPECT_NEAR(document.frames[1].right, 29700, 1);
  EXPECT_NE(document.path.find("Utskrift"), std::string::npos) << "a document without a name";
  DeleteDC(printer);
}

TEST_F(SpoolerTest, ADocumentNeedsARendererAndAnOpenPage) {
  HDC printer = CreatePrinterDCByName(kVirtualPrinterName, nullptr);
  EXPECT_EQ(StartPage(printer), SP_ERROR) << "no document";
  SetSpoolRenderer(nullptr);
  EXPECT_EQ(StartDocA(printer, nullptr), SP_ERROR);
  SetSpoolRenderer(CaptureRenderer);
  DOCINFOA info;
  info.lpszDocName = "Bokslut/2012";
  ASSERT_GT(StartDocA(printer, &info), 0);
  EXPECT_EQ(StartDocA(printer, &info), SP_ERROR) << "one document at a time";
  ASSERT_GT(StartPage(printer), 0);
  ASSERT_GT(EndDoc(printer), 0) << "the open page ends with the document";
  ASSERT_EQ(g_rendered.size(), 1u);
  EXPECT_NE(g_rendered[0].path.find("Bokslut_2012.pdf"), std::string::npos) << g_rendered[0].path;
  EXPECT_EQ(CreatePrinterDCByName("Finns inte", nullptr), nullptr);
  DeleteDC(printer);
}

// A page scale holds for its page only and is refused outside a page; the copies of a mode repeat the document's
// pages in the one file, whole runs when collated, else each page its copies at once.
TEST_F(SpoolerTest, PageScalesAndCopiesReachTheRenderedDocument) {
  struct Case {
    short copies;
    short collate;
    std::vector<int> order;  // indexes of the drawn pages, as rendered
  };
  const Case cases[] = {{1, 0, {0, 1}}, {2, 1, {0, 1, 0, 1}}, {3, 0, {0, 0, 0, 1, 1, 1}}};
  for (const Case& c : cases) {
    g_rendered.clear();
    DEVMODEA mode = DefaultDevMode(DefaultPrinter());
    mode.dmCopies = c.copies, mode.dmCollate = c.collate;
    mode.dmFields |= DM_COPIES | DM_COLLATE;
    HDC printer = CreatePrinterDCByName(kVirtualPrinterName, &mode);
    ASSERT_NE(printer, nullptr);
    EXPECT_FALSE(SetPageScale(printer, 50, 50)) << "outside a page";
    ASSERT_GT(StartDocA(printer, nullptr), 0);
    ASSERT_GT(StartPage(printer), 0);
    EXPECT_TRUE(SetPageScale(printer, 50, 75));
    EXPECT_FALSE(SetPageScale(printer, 0, 75));
    ASSERT_GT(EndPage(printer), 0);
    ASSERT_GT(StartPage(printer), 0);
    ASSERT_GT(EndPage(printer), 0);
    ASSERT_GT(EndDoc(printer), 0);
    ASSERT_EQ(g_rendered.size(), 1u) << c.copies << " copies";
    const RenderedDocument& document = g_rendered[0];
    ASSERT_EQ(document.metafiles.size(), c.order.size()) << c.copies << " copies";
    for (size_t i = 0; i < c.order.size(); ++i) {
      EXPECT_EQ(document.metafiles[i], document.metafiles[size_t(c.order[0] == c.order[i] ? 0 : c.order.size() - 1)])
          << c.copies << " copies, sheet " << i;
      const std::pair<int, int> expected = c.order[i] == 0 ? std::pair{50, 75} : std::pair{100, 100};
      EXPECT_EQ(document.scales[i], expected) << c.copies << " copies, sheet " << i;
    }
    DeleteDC(printer);
  }
}

TEST(CupsPrintersTest, NoServerListsOnlyTheVirtualPrinter) {
  const char* saved = std::getenv("CUPS_SERVER");
  const std::string previous = saved ? saved : "";
  setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);
  EXPECT_TRUE(CupsPrinterNames().empty());
  const std::vector<PrinterDescription> printers = ListPrinters();
  ASSERT_EQ(printers.size(), 1u);
  EXPECT_TRUE(printers[0].isVirtual);
  if (saved) setenv("CUPS_SERVER", previous.c_str(), 1);
  else unsetenv("CUPS_SERVER");
}

}  // namespace
