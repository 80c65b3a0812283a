// The printable message list: adding past a limit with either separator, the whole text with its header and
// footer, stripped codes, a file split into header and messages, saving, and printing through a print job.

#include "framework/print/logmessage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/dialogs/longtextdlg.h"
#include "framework/print/printhandler.h"
#include "platform/base/drives.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/windowimpl.h"
#include "tests/framework/print/printjob.h"
#include "tests/support/pdftools.h"

namespace {

using printtest::JobFixture;

std::string Str(const CString& text) { return std::string(static_cast<const char*>(text)); }

TEST_F(JobFixture, MessagesPastTheLimitBecomeOneEllipsis) {
  struct Case {
    const char* separator;
    int maxCount;
    std::vector<const char*> messages;
    const char* body;  // the text between the header's empty line and the footer's line end
  };
  const Case cases[] = {
      {"\r\n", -1, {"A", "B", "C"}, "A\r\nB\r\nC\r\n"},
      {"\r\n", 2, {"A", "B", "C", "D"}, "A\r\nB\r\n...\r\n"},
      {", ", 2, {"A", "B", "C", "D"}, "A, B, ...\r\n"},
      {", ", -1, {"A", "B"}, "A, B\r\n"},
      {"\r\n", -1, {}, "<ingenting registrerat>\r\n"},
  };
  for (const Case& c : cases) {
    CLogMessage log;
    log.separator = c.separator;
    log.maxCount = c.maxCount;
    log.SetText("Rubrik");
    log.footer = "Slut";
    for (const char* message : c.messages) EXPECT_TRUE(log.Add(message));
    EXPECT_EQ(Str(log.GetText(false)), std::string("Rubrik\r\n\r\n") + c.body + "\r\nSlut") << c.separator;
    EXPECT_EQ(log.IsEmpty(), c.messages.empty());
  }
}

TEST_F(JobFixture, ASkippedSeparatorJoinsTheNextMessage) {
  CLogMessage log;
  log.separator = "; ";
  log.Add("Konto 1930");
  log.skipSeparator = 1;
  log.Add(" saknas");
  log.Add("Konto 2440");
  EXPECT_EQ(Str(log.GetText(false)), "\r\n\r\nKonto 1930 saknas; Konto 2440\r\n\r\n");
}

TEST_F(JobFixture, StrippingCodesKeepsDoubledAtSignsAndAFinalOne) {
  struct Case {
    const char* text;
    const char* stripped;
  };
  const Case cases[] = {{"@Bfet@N text", "fet text"}, {"info@@bolag.se", "info@bolag.se"}, {"slut@", "slut@"},
                        {"@@@B", "@"}, {"", ""}};
  for (const Case& c : cases) {
    CString text = c.text;
    CLogMessage::StripCodes(text);
    EXPECT_EQ(Str(text), c.stripped) << c.text;
  }
}

// The file is shown in the long text dialog; the list keeps what it read.
TEST_F(JobFixture, AFileIsSplitIntoHeaderAndMessagesAtItsFirstEmptyLine) {
  struct Case {
    const char* content;
    bool headerFlag;
    const char* text;
  };
  const Case cases[] = {
      {"Import av SIE\r\n\r\nKonto 1930\r\nKonto 2440\r\n", true,
       "Import av SIE\r\n\r\nKonto 1930\r\nKonto 2440\r\n\r\n"},
      {"Bara rubrik\r\n", true, "Bara rubrik\r\n\r\n\r\n<ingenting registrerat>\r\n\r\n"},
      {"Rad 1\r\n\r\nRad 2", false, "\r\n\r\nRad 1\r\n\r\nRad 2\r\n"},
  };
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  CUiDriver driver;
  for (const Case& c : cases) {
    std::ofstream(Host("logg.txt"), std::ios::binary) << c.content;
    CLogMessage log;
    log.title = "Importlogg";
    std::string caption;
    script.Then([&](HWND dialog) {
      char text[64] = {};
      GetWindowText(dialog, text, sizeof text);
      caption = text;
      driver.ClickDialogItem(dialog, IDC_LONGTEXT_OK);
    });
    log.ShowFile("C:\\logg.txt", c.headerFlag, -1, 0, -1, 0, -1, 11);
    EXPECT_EQ(Str(log.GetText(false)), c.text) << c.content;
    EXPECT_EQ(caption, "Importlogg");
  }
  CLogMessage missing;
  script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDC_LONGTEXT_OK); });
  missing.ShowFile("C:\\saknas.txt", true, -1, 0, -1, 0, -1, 11);
  EXPECT_NE(Str(missing.GetText(false)).find("Det gick inte att \xF6ppna filen '" + std::string(PathAsUserKnowsIt("C:\\saknas.txt")) + "'"), std::string::npos);
}

TEST_F(JobFixture, SavingCreatesOneMissingFolderLevelAndStripsOnRequest) {
  CLogMessage log;
  log.SetText("@BRubrik@N");
  log.Add("mejl@@bolag.se");
  ASSERT_TRUE(log.SaveToFile("C:\\loggar\\logg.txt", true));
  std::ifstream saved(Host("loggar/logg.txt"), std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "Rubrik\r\n\r\nmejl@bolag.se\r\n\r\n");
  EXPECT_FALSE(log.SaveToFile("C:\\inte\\heller\\logg.txt", false));
}

// Printed through a job, the text comes out in the PDF as the list holds it, the codes applied.
TEST_F(JobFixture, TheListPrintsThroughAJob) {
  CLogMessage log;
  log.SetText("Konverteringslogg");
  log.Add("Blankett K10 konverterad");
  log.Add("Blankett N7 saknar uppgifter");
  log.footer = "Klart";
  CPrintHandler job;
  job.Add(&log, 0);
  ASSERT_TRUE(job.RecordPages(0, 0));
  CString target = "C:\\logg.pdf";
  ASSERT_TRUE(job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, ""));
  const std::string text = pdftools::Text(Host("logg.pdf"));
  const size_t header = text.find("Konverteringslogg"), first = text.find("Blankett K10 konverterad"),
               second = text.find("Blankett N7 saknar uppgifter"), footer = text.find("Klart");
  ASSERT_NE(header, std::string::npos) << text;
  EXPECT_LT(header, first);
  EXPECT_LT(first, second);
  EXPECT_LT(second, footer);
  EXPECT_NE(footer, std::string::npos) << text;
}

}  // namespace
