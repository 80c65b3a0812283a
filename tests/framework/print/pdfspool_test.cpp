// Printer output as the spool renderer writes it: every page of a long job carries its own text, and a job whose
// document cannot be written is a failed job that leaves no file, half-written or whole, behind.

#include "framework/print/pdfspool.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "framework/print/printhandler.h"
#include "tests/framework/print/printjob.h"
#include "tests/support/fulldisk.h"
#include "tests/support/pdftools.h"

namespace {

using printtest::CPagesDocument;
using printtest::JobFixture;

std::vector<std::string> SpoolTexts(int pages) {
  std::vector<std::string> texts;
  for (int i = 1; i <= pages; ++i) texts.push_back("Spoolsida " + std::to_string(i));
  return texts;
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    names.push_back(entry.path().filename().string());
  return names;
}

// The renderer once kept the scale of one page's records for the next, so that pages 2 and on came out
// magnified many times over or blank.
TEST_F(JobFixture, EveryPageOfAThirtyPageJobOnThePrinterCarriesItsOwnText) {
  CPrintHandler job;
  job.showPrintDialog = false;
  job.AddOwned(new CPagesDocument(SpoolTexts(30)), 0);
  ASSERT_TRUE(job.RecordPages(0, 0));
  EXPECT_EQ(job.GetStore().PrintPages(false, nullptr), 30);
  ASSERT_EQ(NewSpooledFiles().size(), 1u);
  const std::string path = NewSpooledFiles()[0];
  const std::vector<std::string> pages = pdftools::PageTexts(path);
  ASSERT_EQ(pages.size(), 30u);
  for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i], "Spoolsida " + std::to_string(i + 1)) << i;
  // Page 2 as paper: its text where the first page has its own, at the left margin's height.
  const pdftools::Picture first = pdftools::Render(path, 1);
  const pdftools::Picture second = pdftools::Render(path, 2);
  ASSERT_EQ(first.width, second.width);
  int firstInk = 0, secondInk = 0;
  for (int y = 0; y < first.height; ++y)
    for (int x = 0; x < first.width; ++x) {
      firstInk += first.At(x, y) != 0xFFFFFF;
      secondInk += second.At(x, y) != 0xFFFFFF;
    }
  EXPECT_GT(firstInk, 0);
  EXPECT_NEAR(secondInk, firstInk, firstInk / 3 + 10) << "page 2 is drawn at page 1's scale";
}

TEST_F(JobFixture, APrinterFolderThatCannotBeMadeFailsTheJob) {
  std::ofstream(root_ / "inte-en-mapp") << "x";
  SetVirtualPrinterFolder((root_ / "inte-en-mapp" / "spool").string());
  CPrintHandler job;
  job.showPrintDialog = false;
  job.AddOwned(new CPagesDocument(SpoolTexts(2)), 0);
  ASSERT_TRUE(job.RecordPages(0, 0));
  EXPECT_EQ(job.GetStore().PrintPages(false, nullptr), -1);
  EXPECT_FALSE(job.PrintRecorded(nullptr));
  EXPECT_TRUE(NewSpooledFiles().empty());
}

TEST_F(JobFixture, AFullDiskFailsThePrinterJobAndLeavesNoBrokenFile) {
  CPrintHandler job;
  job.showPrintDialog = false;
  job.AddOwned(new CPagesDocument(SpoolTexts(3)), 0);
  ASSERT_TRUE(job.RecordPages(0, 0));
  int sent = 0;
  {
    CFullDisk full;
    sent = job.GetStore().PrintPages(false, nullptr);
  }
  EXPECT_EQ(sent, -1);
  EXPECT_TRUE(NewSpooledFiles().empty());
  EXPECT_TRUE(FilesIn(root_ / "spool").empty()) << FilesIn(root_ / "spool").front();
}

TEST_F(JobFixture, AFailedPdfWriteKeepsTheOldFileAndLeavesNothingElse) {
  CPrintHandler job;
  job.AddOwned(new CPagesDocument(SpoolTexts(3)), 0);
  ASSERT_TRUE(job.RecordPages(0, 0));
  std::filesystem::create_directories(root_ / "pdf");
  CString target = "C:\\pdf\\bokslut.pdf";
  ASSERT_TRUE(job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, ""));
  const std::string path = (root_ / "pdf" / "bokslut.pdf").string();
  const auto oldSize = std::filesystem::file_size(path);
  bool written = true;
  {
    CFullDisk full;
    written = job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, "");
  }
  EXPECT_FALSE(written);
  EXPECT_NE(GetCollectedMessages(false).Find("Fel, kan ej skapa PDF-fil."), -1) << GetCollectedMessages(false);
  EXPECT_EQ(std::filesystem::file_size(path), oldSize);
  EXPECT_EQ(pdftools::PageCount(path), 3);
  EXPECT_EQ(FilesIn(root_ / "pdf"), std::vector<std::string>{"bokslut.pdf"});
  // Written again with room on the disk, the new file replaces the old one.
  ASSERT_TRUE(job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, ""));
  EXPECT_EQ(FilesIn(root_ / "pdf"), std::vector<std::string>{"bokslut.pdf"});
  EXPECT_EQ(pdftools::PageCount(path), 3);
}

}  // namespace
