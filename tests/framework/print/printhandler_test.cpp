// The print job on a machine without a printer: recorded pages, page ranges, copies and one document a page on
// the virtual printer, landscape pages, PDF output and its failures, a job for a PDF file only, mail, and a
// printer that cannot be made.

#include "framework/print/printhandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "framework/print/metafilecreater.h"
#include "platform/base/cfile.h"
#include "platform/base/drives.h"
#include "platform/gdi/metafile.h"
#include "platform/ui/testdriver.h"
#include "tests/framework/print/pagerecords.h"
#include "tests/framework/print/printjob.h"
#include "tests/support/fakeprogram.h"
#include "tests/support/filedialogscript.h"
#include "tests/support/pdftools.h"

namespace {

using printtest::CPagesDocument;
using printtest::JobFixture;
using printtest::PageRecords;

std::vector<std::string> Texts(int pages) {
  std::vector<std::string> texts;
  for (int i = 1; i <= pages; ++i) texts.push_back("Sida nummer " + std::to_string(i));
  return texts;
}

TEST_F(JobFixture, RecordedPagesCarryThePageSizeAndMapTwips) {
  CPrintHandler job;
  job.AddOwned(new CPagesDocument(Texts(2)), 0);
  ASSERT_TRUE(job.RecordPages(0, 0));
  ASSERT_EQ(job.GetStore().GetPageCount(), 2);
  ENHMETAHEADER header;
  ASSERT_TRUE(GetEnhMetaFileHeader(job.GetStore().GetPage(0)->metafile, sizeof header, &header));
  // A4 in hundredths of a millimetre, as near as whole pixels at 600 dots per inch come.
  EXPECT_NEAR(header.rclFrame.right, 21000, 1);
  EXPECT_NEAR(header.rclFrame.bottom, 29700, 1);
  const PageRecords page = printtest::RecordsOf(job.GetStore().GetPage(1)->metafile);
  ASSERT_NE(page.Find("Sida nummer 2"), nullptr);
  const std::vector<DWORD>& types = page.types;
  EXPECT_NE(std::find(types.begin(), types.end(), EMR_SETMAPMODE), types.end());
  EXPECT_NE(std::find(types.begin(), types.end(), EMR_SETWINDOWEXTEX), types.end());
  // 25 mm margins in twips: the text starts at 1417 twips from the left edge.
  EXPECT_EQ(page.Find("Sida nummer 2")->at.x, MulDiv(250, 1440, 254));
}

TEST_F(JobFixture, ARangeThatIsNoRangeKeepsTheOneBefore) {
  struct Case {
    int first, last, expectFirst, expectLast;
  };
  const Case cases[] = {{0, 0, 1, 10000}, {5, 3, 1, 10000}, {-1, 4, 1, 10000}, {2, 3, 2, 3}, {0, 9, 2, 3}};
  CPrintHandler job;
  for (const Case& c : cases) {
    job.RecordPages(c.first, c.last);
    EXPECT_EQ(job.GetFirstPage(), c.expectFirst) << c.first << ".." << c.last;
    EXPECT_EQ(job.GetLastPage(), c.expectLast) << c.first << ".." << c.last;
  }
}

TEST_F(JobFixture, OnlyThePagesOfTheRangeAreRecorded) {
  CPrintHandler job;
  job.AddOwned(new CPagesDocument(Texts(5)), 0);
  ASSERT_TRUE(job.RecordPages(2, 3));
  ASSERT_EQ(job.GetStore().GetPageCount(), 2);
  EXPECT_NE(printtest::RecordsOf(job.GetStore().GetPage(0)->metafile).Find("Sida nummer 2"), nullptr);
  EXPECT_NE(printtest::RecordsOf(job.GetStore().GetPage(1)->metafile).Find("Sida nummer 3"), nullptr);
}

// Documents and their pages as the virtual printer spools them.
TEST_F(JobFixture, CopiesSelectionsAndOneDocumentAPageGiveTheirDocuments) {
  struct Case {
    const char* name;
    int pages;
    CPageSelection selection;
    int onePerDocument;
    std::vector<int> documentPages;
  };
  const Case cases[] = {
      {"all", 3, CPageSelection{}, 0, {3}},
      {"three copies", 2, CPageSelection{0, 32767, 3, true, true}, 0, {2, 2, 2}},
      {"one document a page", 3, CPageSelection{}, 1, {1, 1, 1}},
      {"second page", 3, CPageSelection{1, 1, 1, true, true}, 0, {1}},
      {"even pages", 5, CPageSelection{0, 32767, 1, false, true}, 0, {2}},
      {"first after last", 3, CPageSelection{2, 1, 1, true, true}, 0, {}},
  };
  for (const Case& c : cases) {
    support_.onePagePerDocument = c.onePerDocument;
    const size_t before = NewSpooledFiles().size();
    CPrintHandler job;
    job.showPrintDialog = false;
    job.AddOwned(new CPagesDocument(Texts(c.pages)), 0);
    ASSERT_TRUE(job.RecordPages(0, 0)) << c.name;
    int expectedSent = 0;
    for (int pages : c.documentPages) expectedSent += pages;
    EXPECT_EQ(job.GetStore().PrintPages(false, &c.selection), expectedSent) << c.name;
    const std::vector<std::string> files = NewSpooledFiles();
    ASSERT_EQ(files.size() - before, c.documentPages.size()) << c.name;
    for (size_t i = 0; i < c.documentPages.size(); ++i)
      EXPECT_EQ(pdftools::PageCount(files[before + i]), c.documentPages[i]) << c.name << " document " << i;
  }
}

// The dialog's copies go into the printer mode, which prints them into the one document, collated or page by
// page; its page range narrows the pages sent.
TEST_F(JobFixture, ThePrintDialogChoosesCopiesCollationAndPagesOrCancels) {
  CPrintHandler job;
  job.AddOwned(new CPagesDocument(Texts(3)), 0);
  ASSERT_TRUE(job.RecordPages(0, 0));
  PrintDialogAnswer cancel;
  cancel.ok = false;
  QueuePrintDialogAnswer(cancel);
  EXPECT_FALSE(job.PrintRecorded(nullptr));
  EXPECT_TRUE(NewSpooledFiles().empty());
  struct Case {
    int copies, collate, from, to;
    std::vector<std::string> pages;
  };
  const Case cases[] = {
      {2, 1, 2, 3, {"Sida nummer 2", "Sida nummer 3", "Sida nummer 2", "Sida nummer 3"}},
      {2, 0, 2, 3, {"Sida nummer 2", "Sida nummer 2", "Sida nummer 3", "Sida nummer 3"}},
      {1, 0, 0, 0, {"Sida nummer 1", "Sida nummer 2", "Sida nummer 3"}},
  };
  for (const Case& c : cases) {
    PrintDialogAnswer answer;
    answer.copies = c.copies, answer.collate = c.collate, answer.fromPage = c.from, answer.toPage = c.to;
    QueuePrintDialogAnswer(answer);
    const size_t before = NewSpooledFiles().size();
    EXPECT_TRUE(job.PrintRecorded(nullptr));
    ASSERT_EQ(NewSpooledFiles().size(), before + 1) << c.copies << " copies, pages " << c.from << ".." << c.to;
    EXPECT_EQ(pdftools::PageTexts(NewSpooledFiles().back()), c.pages)
        << c.copies << " copies, collate " << c.collate << ", pages " << c.from << ".." << c.to;
  }
}

// Where the ink of a rendered page lies, in points: the first and one past the last column and row.
struct PaperInk {
  int left = 0, top = 0, right = 0, bottom = 0;
};
PaperInk PaperInkOf(const pdftools::Picture& page) {
  PaperInk ink{page.width, page.height, 0, 0};
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (page.At(x, y) != 0xFFFFFF) {
        ink.left = std::min(ink.left, x), ink.top = std::min(ink.top, y);
        ink.right = std::max(ink.right, x + 1), ink.bottom = std::max(ink.bottom, y + 1);
      }
  return ink;
}

// A page scale other than 100 % reaches the paper: the page is played into that share of the sheet, each way.
TEST_F(JobFixture, APageScaleShrinksThePageOnPaper) {
  struct Case {
    int scaleX, scaleY;
  };
  const Case cases[] = {{100, 100}, {50, 50}, {50, 100}, {100, 75}};
  PaperInk full;
  for (const Case& c : cases) {
    CPrintHandler job;
    job.showPrintDialog = false;
    auto* context = new CPrintInfoStruct;
    context->scaleX = c.scaleX, context->scaleY = c.scaleY;
    job.AddOwnedWithContext(new CPagesDocument({"Skalad sida MMMMMMMMMM"}), context);
    ASSERT_TRUE(job.RecordPages(0, 0));
    ASSERT_EQ(job.GetStore().GetPage(0)->scaleX, c.scaleX);
    ASSERT_TRUE(job.PrintRecorded(nullptr));
    const PaperInk ink = PaperInkOf(pdftools::Render(NewSpooledFiles().back(), 1));
    ASSERT_GT(ink.right, ink.left) << c.scaleX << "x" << c.scaleY << ": nothing on the paper";
    if (c.scaleX == 100 && c.scaleY == 100) full = ink;
    const double sx = c.scaleX / 100.0, sy = c.scaleY / 100.0;
    EXPECT_NEAR(ink.left, full.left * sx, 2) << c.scaleX << "x" << c.scaleY;
    EXPECT_NEAR(ink.right, full.right * sx, 3) << c.scaleX << "x" << c.scaleY;
    EXPECT_NEAR(ink.top, full.top * sy, 2) << c.scaleX << "x" << c.scaleY;
    EXPECT_NEAR(ink.bottom, full.bottom * sy, 3) << c.scaleX << "x" << c.scaleY;
  }
}

// The save dialog never opens with an empty name: the name a caller offers, else "Utskrift.pdf", with ".pdf".
// Cancelled, it writes nothing.
TEST_F(JobFixture, ThePdfDialogProposesAFileName) {
  struct Case {
    const char* offered;
    const char* proposed;
  };
  const Case cases[] = {{"", "Utskrift.pdf"}, {nullptr, "Utskrift.pdf"}, {"Bokslut 2026", "Bokslut 2026.pdf"},
                        {"Bokslut.PDF", "Bokslut.PDF"}};
  for (const Case& c : cases) {
    CPrintHandler job;
    job.AddOwned(new CPagesDocument(Texts(1)), 0);
    ASSERT_TRUE(job.RecordPages(0, 0));
    CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
    CUiDriver driver;
    std::string shown, title;
    QueueFileDialogAnswer(script, driver, "", &shown, &title);
    CString folder = "C:\\";
    EXPECT_FALSE(job.PrintToPdf(false, false, &folder, nullptr, false, "", nullptr, c.offered)) << c.proposed;
    EXPECT_EQ(title, "Utskrift till PDF-fil");
    EXPECT_EQ(shown, c.proposed);
    EXPECT_FALSE(std::filesystem::exists(Host(c.proposed))) << c.proposed;
  }
}

TEST_F(JobFixture, ALandscapePageIsA4TurnedOnPaperAndInPdf) {
  CPrintHandler job;
  job.showPrintDialog = false;
  auto* context = new CPrintInfoStruct;
  context->orientation = 2;
  job.AddOwnedWithContext(new CPagesDocument(Texts(1)), context);
  ASSERT_TRUE(job.RecordPages(0, 0));
  CString target = "C:\\liggande.pdf";
  ASSERT_TRUE(job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, ""));
  const auto [pdfWidth, pdfHeight] = pdftools::PageSize(Host("liggande.pdf"));
  EXPECT_NEAR(pdfWidth, 842, 0.5);
  EXPECT_NEAR(pdfHeight, 595, 0.5);
  ASSERT_TRUE(job.PrintRecorded(nullptr));
  ASSERT_EQ(NewSpooledFiles().size(), 1u);
  pdftools::Render(NewSpooledFiles()[0], 1, (std::filesystem::current_path() / "print_landscape_paper").string());
  const auto [paperWidth, paperHeight] = pdftools::PageSize(NewSpooledFiles()[0]);
  EXPECT_NEAR(paperWidth, 842, 0.5);
  EXPECT_NEAR(paperHeight, 595, 0.5);
}

TEST_F(JobFixture, PdfOutputHasTheTextsInPageOrderInEmbeddedFonts) {
  CPrintHandler job;
  job.AddOwned(new CPagesDocument({"F\xF6rsta sidan", "Andra sidan", "Tredje sidan"}), 0);
  ASSERT_TRUE(job.RecordPages(0, 0));
  CString target = "C:\\utskrift.pdf";
  ASSERT_TRUE(job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, ""));
  const std::string path = Host("utskrift.pdf");
  // A look at the first page: print_pdf_page1.png in the test's build folder.
  pdftools::Render(path, 1, (std::filesystem::current_path() / "print_pdf_page1").string());
  EXPECT_EQ(pdftools::PageCount(path), 3);
  const std::string text = pdftools::Text(path);
  const size_t first = text.find("F\xC3\xB6rsta sidan"), second = text.find("Andra sidan"),
               third = text.find("Tredje sidan");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  const std::vector<std::string> fonts = pdftools::Fonts(path);
  ASSERT_FALSE(fonts.empty());
  for (const std::string& font : fonts) EXPECT_NE(font.find(" yes "), std::string::npos) << font;
}

TEST_F(JobFixture, AFileThatCannotBeOpenedIsNamedInTheWarning) {
  CPrintHandler job;
  job.AddOwned(new CPagesDocument(Texts(1)), 0);
  ASSERT_TRUE(job.RecordPages(0, 0));
  CString target = "C:\\saknas\\utskrift.pdf";
  EXPECT_FALSE(job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, ""));
  EXPECT_NE(GetCollectedMessages(false).Find(
                ("Det gick inte att \xF6ppna " + std::string(PathAsUserKnowsIt("C:\\saknas\\utskrift.pdf")) +
                 ". Filen anv\xE4nds f\xF6rmodligen av ett annat program.")
                    .c_str()),
            -1)
      << GetCollectedMessages(false);
}

// A read-only target is named as such and stays as it was; nobody else is said to hold it.
TEST_F(JobFixture, AReadOnlyTargetIsNamedReadOnlyAndKept) {
  CPrintHandler job;
  job.AddOwned(new CPagesDocument(Texts(1)), 0);
  ASSERT_TRUE(job.RecordPages(0, 0));
  const std::string host = Host("skyddad.pdf");
  { std::ofstream(host) << "gammal"; }
  std::filesystem::permissions(host, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  CString target = "C:\\skyddad.pdf";
  EXPECT_FALSE(job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, ""));
  const CString messages = GetCollectedMessages(false);
  EXPECT_NE(messages.Find(("Det gick inte att \xF6ppna " + std::string(PathAsUserKnowsIt("C:\\skyddad.pdf")) +
                           ". Filen \xE4r skrivskyddad.")
                              .c_str()),
            -1)
      << messages;
  EXPECT_EQ(messages.Find("annat program"), -1) << messages;
  std::ifstream kept(host);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "gammal");
}

TEST_F(JobFixture, ASelectionWithoutStoredPagesWritesNothing) {
  CPrintHandler job;
  job.AddOwned(new CPagesDocument(Texts(1)), 0);
  ASSERT_TRUE(job.RecordPages(0, 0));
  const CPageSelection evenOnly{0, 32767, 1, false, true};
  CString target = "C:\\jamna.pdf";
  EXPECT_FALSE(job.PrintToPdf(false, false, &target, &evenOnly, true, "", nullptr, ""));
  EXPECT_NE(GetCollectedMessages(false).Find("Utskrift till PDF-fil misslyckades"), -1);
  EXPECT_FALSE(std::filesystem::exists(Host("jamna.pdf")));
}

// The temporary file lies in PDFTEMP; the mail program gets the mail layer's own copy, which is still there after
// the temporary file is gone.
TEST_F(JobFixture, MailGetsACopyOfTheTemporaryPdf) {
  std::filesystem::create_directories(root_ / "pdftemp");
  setenv("PDFTEMP", (root_ / "pdftemp").c_str(), 1);
  CFakeProgram mailer(root_, "xdg-email");
  struct Case {
    const char* fileName;
    const char* attached;
  };
  const Case cases[] = {{"Rapport", "Rapport.pdf"}, {"BOKSLUT.PDF", "BOKSLUT.PDF"}, {nullptr, "Utskrift.pdf"}};
  CPrintHandler job;
  job.AddOwned(new CPagesDocument(Texts(1)), 0);
  ASSERT_TRUE(job.RecordPages(0, 0));
  for (const Case& c : cases) {
    mailer.Forget();
    EXPECT_TRUE(job.PrintToPdf(true, false, nullptr, nullptr, false, "eva@exempel.se", c.fileName, ""));
    EXPECT_FALSE(std::filesystem::exists(root_ / "pdftemp" / c.attached)) << "the temporary file goes";
    std::istringstream lines(mailer.Arguments());
    std::string attached;
    for (std::string line; std::getline(lines, line);)
      if (line.size() > 4 && line.find(c.attached) != std::string::npos) attached = line;
    ASSERT_FALSE(attached.empty()) << mailer.Arguments();
    EXPECT_EQ(pdftools::PageCount(attached), 1) << attached;
  }
  unsetenv("PDFTEMP");
}

// Numbered pages whose references carry their section's page count ("2(12)"), which is known only once the whole
// section is laid out. A document may start a section of its own, and tells how many pages laid out before it
// still held their commands when its layout began.
class CNumberedPagesDocument : public CPrintData {
 public:
  explicit CNumberedPagesDocument(int pages, const char* name = "Sida nummer", int firstNumber = 1,
                                  bool ownSection = false)
      : pages_(pages), name_(name), firstNumber_(firstNumber), ownSection_(ownSection) {}
  int Print(uint32_t) override {
    CLinePrint* layout = GetLinePrint();
    for (int page = 0; page + 1 < layout->GetPageCount(); ++page) heldBefore += layout->GetPageList(page) ? 1 : 0;
    if (ownSection_) BeginBlock(0);
    for (int page = firstNumber_; page < firstNumber_ + pages_; ++page) {
      if (page > firstNumber_) NewPage();
      SetTextStyle(0);
      PrintValue(0, (name_ + " " + std::to_string(page)).c_str(), 1);
      PrintPageReference(100, page, true, false);
    }
    NewPage();
    return 0;
  }
  int PrintWithContext(CPrintInfoStruct*) override { return Print(0); }
  int heldBefore = 0;

 private:
  int pages_;
  std::string name_;
  int firstNumber_;
  bool ownSection_;
};

// The numbered pages to the PDF file target (a path on C:) through a job that stores its pages or one for a PDF
// file only; the most metafiles the job held at once beyond those there before.
int PrintNumberedPages(int pages, bool pdfOnly, const char* target) {
  const int before = GetLiveEnhMetaFileCount();
  ResetEnhMetaFilePeak();
  CPrintHandler job;
  job.pdfOnly = pdfOnly;
  job.AddOwned(new CNumberedPagesDocument(pages), 0);
  EXPECT_TRUE(job.RecordPages(0, 0));
  EXPECT_EQ(job.GetRecordedPageCount(), pages);
  EXPECT_EQ(job.GetStore().GetPageCount(), pdfOnly ? 0 : pages) << "a job for a file only stores no page";
  CString file = target;
  EXPECT_TRUE(job.PrintToPdf(false, false, &file, nullptr, true, "", nullptr, ""));
  return GetPeakEnhMetaFileCount() - before;
}

// A job for a PDF file only writes each page as it is recorded: it never holds more than the page being written,
// the file is the one a job that keeps its pages writes, page numbers and page counts included, and its
// temporary file goes with the job.
TEST_F(JobFixture, AJobForAPdfFileOnlyHoldsOnePageAtATimeAndWritesTheSameFile) {
  std::filesystem::create_directories(root_ / "pdftemp");
  setenv("PDFTEMP", (root_ / "pdftemp").c_str(), 1);
  constexpr int kPages = 12;
  EXPECT_GE(PrintNumberedPages(kPages, false, "C:\\lagrade.pdf"), kPages);
  EXPECT_LE(PrintNumberedPages(kPages, true, "C:\\direkt.pdf"), 2);
  EXPECT_TRUE(std::filesystem::is_empty(root_ / "pdftemp")) << "the temporary file goes with the job";
  unsetenv("PDFTEMP");

  const std::vector<std::string> stored = pdftools::PageTexts(Host("lagrade.pdf"));
  const std::vector<std::string> streamed = pdftools::PageTexts(Host("direkt.pdf"));
  ASSERT_EQ(streamed.size(), size_t(kPages));
  EXPECT_EQ(streamed, stored);
  for (int page = 1; page <= kPages; ++page) {
    const std::string& text = streamed[size_t(page - 1)];
    EXPECT_NE(text.find("Sida nummer " + std::to_string(page)), std::string::npos) << text;
    EXPECT_NE(text.find(std::to_string(page) + "(" + std::to_string(kPages) + ")"), std::string::npos) << text;
  }
  EXPECT_EQ(pdftools::PageSize(Host("direkt.pdf")), pdftools::PageSize(Host("lagrade.pdf")));
  const pdftools::Picture streamedLast = pdftools::Render(Host("direkt.pdf"), kPages);
  ASSERT_GT(streamedLast.width, 0);
  EXPECT_EQ(streamedLast.rgb, pdftools::Render(Host("lagrade.pdf"), kPages).rgb) << "the last page as drawn";
}

CPrintInfoStruct* Landscape() {
  auto* context = new CPrintInfoStruct;
  context->orientation = 2;
  return context;
}

// Documents of sections of their own and one that goes on in its predecessor's section, one under a running header
// with page numbers and one turned landscape: a job for a PDF file only writes the same pages as one that keeps
// them, each reference with its section's count, while it lets go of every page once nothing later can change it
// (a page waits while its section's count is still open).
TEST_F(JobFixture, AJobForAPdfFileOnlyLetsGoOfFinishedPagesAndKeepsTheSectionCountsRight) {
  std::filesystem::create_directories(root_ / "pdftemp");
  setenv("PDFTEMP", (root_ / "pdftemp").c_str(), 1);
  struct Part {
    const char* name;
    int pages, firstNumber;
    bool ownSection;
    int total;  // of the section its pages belong to
    int heldBeforeStored, heldBeforeStreamed;
  };
  // A page is counted as held from the moment its successor has opened.
  const Part parts[] = {{"Del A", 3, 1, true, 3, 0, 0},  {"Del B", 2, 1, true, 4, 2, 2},
                        {"Del C", 2, 3, false, 4, 4, 1}, {"Del D", 1, 1, true, 1, 6, 3},
                        {"Del E", 2, 1, true, 2, 7, 0}};
  std::vector<std::vector<std::string>> printed;
  for (const bool pdfOnly : {false, true}) {
    CPrintHandler job;
    job.pdfOnly = pdfOnly;
    std::vector<std::unique_ptr<CNumberedPagesDocument>> documents;
    for (const Part& part : parts) {
      documents.push_back(
          std::make_unique<CNumberedPagesDocument>(part.pages, part.name, part.firstNumber, part.ownSection));
      CNumberedPagesDocument* document = documents.back().get();
      if (std::string(part.name) == "Del B") job.AddWithHeaderEx("Rubrik", "", "", 1, 0, document, 0, nullptr);
      if (std::string(part.name) == "Del D")
        job.AddWithContext(document, Landscape());
      else
        job.Add(document, 0);
    }
    ASSERT_TRUE(job.RecordPages(0, 0));
    CString file = pdfOnly ? "C:\\direkt.pdf" : "C:\\lagrade.pdf";
    ASSERT_TRUE(job.PrintToPdf(false, false, &file, nullptr, true, "", nullptr, ""));
    for (size_t i = 0; i < documents.size(); ++i)
      EXPECT_EQ(documents[i]->heldBefore, pdfOnly ? parts[i].heldBeforeStreamed : parts[i].heldBeforeStored)
          << parts[i].name << (pdfOnly ? " streamed" : " stored");
    printed.push_back(pdftools::PageTexts(Host(pdfOnly ? "direkt.pdf" : "lagrade.pdf")));
  }
  unsetenv("PDFTEMP");
  EXPECT_EQ(printed[1], printed[0]);
  size_t index = 0;
  for (const Part& part : parts) {
    for (int number = part.firstNumber; number < part.firstNumber + part.pages; ++number, ++index) {
      ASSERT_LT(index, printed[1].size());
      const std::string& text = printed[1][index];
      EXPECT_NE(text.find(std::string(part.name) + " " + std::to_string(number)), std::string::npos) << text;
      EXPECT_NE(text.find(std::to_string(number) + "(" + std::to_string(part.total) + ")"), std::string::npos)
          << text;
    }
  }
  EXPECT_EQ(printed[1].size(), index);
  EXPECT_NE(printed[1][3].find("Rubrik"), std::string::npos) << printed[1][3];
}

// Cancels the job when it is laid out.
class CCancellingDocument : public CPrintData {
 public:
  int Print(uint32_t) override {
    PrintValue(0, "Avbruten", 1);
    AbortPrinting();
    return 0;
  }
};

// A job tells what its layout made beside what it recorded, so that a print cut short can be told: a range that
// ends early leaves pages out, and a layout cancelled after a first document records nothing, even for a file
// that had taken that document's finished pages.
TEST_F(JobFixture, ALayoutCutShortOrCancelledShowsInItsCounts) {
  std::filesystem::create_directories(root_ / "pdftemp");
  setenv("PDFTEMP", (root_ / "pdftemp").c_str(), 1);
  for (const bool pdfOnly : {false, true}) {
    CPrintHandler ranged;
    ranged.pdfOnly = pdfOnly;
    ranged.AddOwned(new CPagesDocument(Texts(5)), 0);
    ASSERT_TRUE(ranged.RecordPages(1, 2));
    EXPECT_EQ(ranged.GetRecordedPageCount(), 2) << pdfOnly;
    EXPECT_EQ(ranged.GetLaidOutPageCount(), 5) << pdfOnly;

    CPrintHandler cancelled;
    cancelled.pdfOnly = pdfOnly;
    cancelled.AddOwned(new CPagesDocument(Texts(3)), 0);
    cancelled.AddOwned(new CCancellingDocument, 0);
    EXPECT_FALSE(cancelled.RecordPages(0, 0)) << pdfOnly;
    EXPECT_EQ(cancelled.GetRecordedPageCount(), 0) << pdfOnly;
  }
  EXPECT_TRUE(std::filesystem::is_empty(root_ / "pdftemp")) << "the cancelled file goes";
  unsetenv("PDFTEMP");
}

// The whole file or nothing: a selection that leaves a page out is refused as one without pages, a target that
// cannot be opened is named, and the file may go out again, as mail too.
TEST_F(JobFixture, AJobForAPdfFileOnlyGivesItsWholeFileOrTellsWhyNot) {
  std::filesystem::create_directories(root_ / "pdftemp");
  setenv("PDFTEMP", (root_ / "pdftemp").c_str(), 1);
  CFakeProgram mailer(root_, "xdg-email");
  CPrintHandler job;
  job.pdfOnly = true;
  job.AddOwned(new CPagesDocument(Texts(3)), 0);
  ASSERT_TRUE(job.RecordPages(0, 0));

  const CPageSelection oddOnly{0, 32767, 1, true, false};
  CString target = "C:\\udda.pdf";
  EXPECT_FALSE(job.PrintToPdf(false, false, &target, &oddOnly, true, "", nullptr, ""));
  EXPECT_NE(GetCollectedMessages(false).Find("Utskrift till PDF-fil misslyckades"), -1);
  EXPECT_FALSE(std::filesystem::exists(Host("udda.pdf")));

  target = "C:\\saknas\\utskrift.pdf";
  EXPECT_FALSE(job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, ""));
  EXPECT_NE(GetCollectedMessages(false).Find(PathAsUserKnowsIt("C:\\saknas\\utskrift.pdf").c_str()), -1);

  const CPageSelection all;
  target = "C:\\alla.pdf";
  ASSERT_TRUE(job.PrintToPdf(false, false, &target, &all, true, "", nullptr, ""));
  EXPECT_EQ(pdftools::PageCount(Host("alla.pdf")), 3);
  EXPECT_TRUE(job.PrintToPdf(true, false, nullptr, nullptr, false, "eva@exempel.se", "Bilagor", ""));
  EXPECT_NE(mailer.Arguments().find("Bilagor.pdf"), std::string::npos) << mailer.Arguments();
  EXPECT_FALSE(std::filesystem::exists(root_ / "pdftemp" / "Bilagor.pdf")) << "the mail's file goes";
  EXPECT_FALSE(job.PrintRecorded(nullptr)) << "no stored page goes to a printer";
  unsetenv("PDFTEMP");
}

// A document whose printer cannot be made prints on the printer before it instead of on nothing.
TEST_F(JobFixture, APrinterThatCannotBeMadeLeavesTheLayoutOnThePreviousOne) {
  CPrintHandler job;
  job.AddOwned(new CPagesDocument({"Vanlig skrivare"}), 0);
  auto* other = new CPagesDocument({"Ok\xE4nd skrivare"});
  other->names = MakeDevNames("winspool", "Finns inte", "", false);
  DEVMODEA mode;
  other->mode = MakeDevMode(mode);
  job.AddOwned(other, 0);
  const HGLOBAL names = other->names, modeBlock = other->mode;
  ASSERT_TRUE(job.RecordPages(0, 0));
  std::string all;
  for (int i = 0; i < job.GetStore().GetPageCount(); ++i)
    all += printtest::RecordsOf(job.GetStore().GetPage(i)->metafile).AllText() + " ";
  EXPECT_NE(all.find("Vanlig skrivare"), std::string::npos);
  EXPECT_NE(all.find("Ok\xE4nd skrivare"), std::string::npos);
  GlobalFree(names);
  GlobalFree(modeBlock);
}

TEST_F(JobFixture, ThePageFileHoldsTheRecordedPagesAndReadsBack) {
  CPagesDocument document(Texts(2));
  const CMetaFileItem items[] = {{&document, 0}};
  CFile file;
  ASSERT_TRUE(file.Open("C:\\sidor.bin", CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary));
  std::unique_ptr<int64_t[]> offsets;
  ASSERT_EQ(CMetaFileCreater::WritePages(file, items, 1, &offsets), 2);
  file.SeekToBegin();
  int32_t count = 0;
  file.Read(&count, 4);
  ASSERT_EQ(count, 2);
  for (int page = 1; page <= count; ++page) {
    int32_t length = 0;
    file.Read(&length, 4);
    EXPECT_EQ(int64_t(file.GetPosition()), offsets[size_t(page - 1)]);
    ASSERT_GT(length, 0);
    std::vector<BYTE> bits(static_cast<size_t>(length));
    ASSERT_EQ(file.Read(bits.data(), UINT(length)), UINT(length));
    const HENHMETAFILE metafile = SetEnhMetaFileBits(UINT(length), bits.data());
    ASSERT_NE(metafile, nullptr);
    EXPECT_NE(printtest::RecordsOf(metafile).Find("Sida nummer " + std::to_string(page)), nullptr);
    DeleteEnhMetaFile(metafile);
  }
  EXPECT_EQ(int64_t(file.GetPosition()), offsets[2]);
  int32_t end = 0;
  file.Read(&end, 4);
  EXPECT_EQ(end, -1);
  file.Close();
}

// A table of framed cells on every page; frame 0 solid, 1 dotted.
class CFramedTable : public CPrintData {
 public:
  explicit CFramedTable(int frame) : frame_(frame) {}
  int Print(uint32_t) override {
    for (int page = 0; page < 30; ++page) {
      if (page) NewPage();
      SetTextStyle(0);
      for (int row = 0; row < 20; ++row) {
        for (int col = 0; col < 4; ++col)
          PrintCell(col * 25, col * 25 + 25, frame_, frame_, frame_, frame_, DT_LEFT,
                    ("Cell " + std::to_string(row)).c_str(), kNoFill, 1, false);
        LineFeed(100);
      }
    }
    return 0;
  }

 private:
  int frame_;
};

// Dotted frames once went dot by dot: a 30-page list took seconds and megabytes. Now a dotted edge costs about
// what a solid one does, and still shows its gaps on paper.
TEST_F(JobFixture, DottedFramesCostAboutWhatSolidOnesDoAndShowGaps) {
  std::uintmax_t sizes[2] = {};
  for (int frame : {0, 1}) {
    CPrintHandler job;
    job.AddOwned(new CFramedTable(frame), 0);
    ASSERT_TRUE(job.RecordPages(0, 0));
    ASSERT_EQ(job.GetStore().GetPageCount(), 30);
    CString target = frame ? "C:\\prickad.pdf" : "C:\\heldragen.pdf";
    ASSERT_TRUE(job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, ""));
    sizes[frame] = std::filesystem::file_size(Host(frame ? "prickad.pdf" : "heldragen.pdf"));
  }
  EXPECT_LT(sizes[1], sizes[0] * 3 / 2) << "solid " << sizes[0] << ", dotted " << sizes[1];
  // Along the first row's top edge, between the first two cells' texts, ink and gaps alternate.
  const pdftools::Picture page = pdftools::Render(Host("prickad.pdf"), 1, "");
  int edgeRow = -1;
  for (int y = 0; y < page.height && edgeRow < 0; ++y)
    for (int x = 100; x < 200; ++x)
      if (page.At(x, y) != 0xFFFFFF) {
        edgeRow = y;
        break;
      }
  ASSERT_GE(edgeRow, 0);
  int changes = 0;
  for (int x = 100; x < 200; ++x) changes += (page.At(x, edgeRow) == 0xFFFFFF) != (page.At(x + 1, edgeRow) == 0xFFFFFF);
  EXPECT_GT(changes, 20) << "the dotted edge is drawn solid";
}

// Right-aligned amounts in a face the drawing layer does not know, as an old table-font setting names one.
class CForeignFaceAmounts : public CPrintData {
 public:
  int Print(uint32_t) override {
    for (const char* face : {"Garamond", ""}) {
      SetFont(face, 0, 10, false, false, false);
      PrintRight(100, "1 234 567,89", 1);
    }
    return 0;
  }
};

// Such a face was measured as the layer's stand-in and drawn in the PDF as another font, so that the amounts
// missed their right edge.
TEST_F(JobFixture, AFaceTheLayerDoesNotKnowIsDrawnInThePdfInTheFontItWasMeasuredIn) {
  CPrintHandler job;
  job.AddOwned(new CForeignFaceAmounts, 0);
  ASSERT_TRUE(job.RecordPages(0, 0));
  CString target = "C:\\belopp.pdf";
  ASSERT_TRUE(job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, ""));
  const std::vector<std::string> fonts = pdftools::Fonts(Host("belopp.pdf"));
  ASSERT_FALSE(fonts.empty());
  for (const std::string& font : fonts) EXPECT_NE(font.find("LiberationSans"), std::string::npos) << font;
  // Both amounts end where the text width ends (the right margin, 25 mm from the sheet's edge).
  const pdftools::Picture page = pdftools::Render(Host("belopp.pdf"), 1, "");
  std::vector<int> rightInk;
  bool inRow = false;
  int right = -1;
  for (int y = 0; y < page.height; ++y) {
    int rowRight = -1;
    for (int x = 0; x < page.width; ++x)
      if (page.At(x, y) != 0xFFFFFF) rowRight = x;
    if (rowRight >= 0) {
      right = std::max(right, rowRight);
      inRow = true;
    } else if (inRow) {
      rightInk.push_back(right);
      right = -1;
      inRow = false;
    }
  }
  ASSERT_EQ(rightInk.size(), 2u);
  const int edge = int(595.28 - 25 * 72 / 25.4);
  for (int inkEdge : rightInk) EXPECT_NEAR(inkEdge, edge, 2);
}

}  // namespace
