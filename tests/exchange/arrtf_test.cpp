// The annual report to an RTF file: the page heading's company name (a blank for none, the fixed text for one of
// sixteen lines), the completion message only from the menu, the failures without a report, and the deletion that
// keeps the report while a window stays open or the promised copy failed. The shipped template's report printed
// to RTF, read back as a word processor reads it, and to PDF through the preview's job, its pages kept as pictures.

#include "exchange/arrtf.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "annualreport/closingreport.h"
#include "annualreport/reportctrl.h"
#include "closingdata/closingattachments.h"
#include "closingdocument/bokfdata.h"
#include "closingfiles/closingopen.h"
#include "framework/print/printdatartf.h"
#include "framework/print/printhandler.h"
#include "platform/appfw/winapp.h"
#include "reportprint/repvisitorprint.h"
#include "settings/startstate.h"
#include "tests/support/appfixture.h"
#include "tests/support/boxscript.h"
#include "tests/support/pdftools.h"
#include "tests/support/rtftools.h"

namespace {

class CArRtfReport : public CPrintDataRTF {
 public:
  int Print(uint32_t) override {
    NewPage();
    PrintValue(0, "Förvaltningsberättelse", 1);
    return 1;
  }
};

class ArRtfTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    PrepareProgramStart();
    closing.loadedState = 1;
    GetCurrentCompanyData().companyName = "Fjällbo Åkeri AB";
    GetCurrentCompanyData().dataFolder = "C:\\Data\\5566778899\\2011.2\\";
    tree.MakeFolder("Data/5566778899/2011.2/BIN");
    tree.MakeFolder("Ut");
    ASSERT_TRUE(WithClosingReport({}).load());
    ASSERT_NE(GetClosingReportCtrl(), nullptr);
    if (!GetClosingReportCtrl()->GetDoc()) GetClosingReportCtrl()->NewDataDoc();
    SetAnnualReportRtfDocument([] { return std::make_unique<CArRtfReport>(); });
  }
  void TearDown() override {
    SetAnnualReportRtfDocument(nullptr);
    SetClosingOpenHooks({});
    CloseClosingReportCtrl();
    AppTest::TearDown();
  }
  std::string Header(const char* below) { return rtftools::HeaderText(rtftools::ReadFile(tree.Host(below))); }

  CBokfData closing;
  CBoxScript boxes;
};

TEST_F(ArRtfTest, ThePageHeadingCarriesTheNameForReports) {
  struct Case {
    const char* name;
    const char* shown;
  } cases[] = {
      {"Fjällbo Åkeri AB  ", "Fjällbo Åkeri AB"},
      {"", " "},
      {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\n16",
       "Företagsnamnet innehåller för många rader"},
  };
  for (const Case& c : cases) {
    GetCurrentCompanyData().companyName = c.name;
    CString error;
    ASSERT_TRUE(ExportArToRtf("C:\\Ut\\ar.rtf", error, false)) << error.c_str();
    EXPECT_TRUE(error.IsEmpty());
    const std::string header = Header("Ut/ar.rtf");
    EXPECT_NE(header.find(c.shown), std::string::npos) << c.shown << " in " << header;
  }
  EXPECT_TRUE(boxes.Asked().empty()) << "without the completion flag nothing is said";
  EXPECT_NE(rtftools::PlainText(rtftools::ReadFile(tree.Host("Ut/ar.rtf"))).find("Förvaltningsberättelse"),
            std::string::npos);
}

TEST_F(ArRtfTest, TheMenusExportSaysItIsDoneAndFailuresAreToldOnce) {
  boxes.Answer(1);
  CString error;
  EXPECT_TRUE(ExportArToRtf("C:\\Ut\\ar.rtf", error, true));
  EXPECT_EQ(boxes.Asked(), std::vector<std::string>{"Export av årsredovisningshandlingar är klar."});
  // Automation hears of a folder that is not there in the error text alone.
  EXPECT_FALSE(ExportArToRtf("C:\\Saknas\\ar.rtf", error, true, true));
  EXPECT_EQ(std::string(error), "Kan ej skapa 'C:\\Saknas\\ar.rtf'.");
  EXPECT_EQ(boxes.Asked().size(), 1u);
  CloseClosingReportCtrl();
  EXPECT_FALSE(ExportArToRtf("C:\\Ut\\ar2.rtf", error, true));
  EXPECT_EQ(std::string(error), "Årsredovisningshandlingarna har inte skapats i detta företag ännu.");
  EXPECT_EQ(boxes.Asked().size(), 1u) << "a closing without a report is not said";
  EXPECT_FALSE(tree.Exists("Ut/ar2.rtf"));
}

TEST_F(ArRtfTest, TheDeletionKeepsTheReportWhenAWindowStaysOrTheCopyFailed) {
  CClosingOpenHooks hooks;
  bool windowsClose = false;
  hooks.closeWindows = [&windowsClose] { return windowsClose; };
  SetClosingOpenHooks(hooks);
  EXPECT_FALSE(DeleteAnnualReport(""));
  EXPECT_NE(GetClosingReportCtrl()->GetDoc(), nullptr) << "a window stayed open";

  windowsClose = true;
  boxes.Answer(1);
  EXPECT_FALSE(DeleteAnnualReport("C:\\Saknas\\kopia.rtf"));
  EXPECT_EQ(boxes.Asked(), std::vector<std::string>{"Kan ej skapa 'C:\\Saknas\\kopia.rtf'."});
  EXPECT_NE(GetClosingReportCtrl()->GetDoc(), nullptr) << "the promised copy failed";

  EXPECT_TRUE(DeleteAnnualReport("C:\\Ut\\kopia.rtf"));
  EXPECT_TRUE(tree.Exists("Ut/kopia.rtf"));
  EXPECT_EQ(GetClosingReportCtrl()->GetDoc(), nullptr);
  EXPECT_TRUE(closing.IsModified());
  EXPECT_EQ(boxes.Asked().size(), 1u) << "the copy is not reported";
}


// The shipped template's report in full: every standard document joined, the report's own name fields set, and the
// real print document installed for the export.
void ChooseAllDocuments(CRepDiffRub& node) {
  node.chosen = 1;
  for (auto& child : node.children) ChooseAllDocuments(*child);
}

class ArReportFixtureTest : public ArRtfTest {
 protected:
  void SetUp() override {
    ArRtfTest::SetUp();
    CRepDiffDoc& diff = GetClosingReportCtrl()->CompareDocs();
    for (int i = 0; i < diff.GetNodeCount(); ++i) ChooseAllDocuments(*diff.GetNode(i));
    diff.Apply();
    CReportDoc& doc = *GetClosingReportCtrl()->GetDoc();
    ASSERT_GT(doc.GetRubCount(), 5);
    // The company's name, number and year are the closing's own fields of the report.
    GetCurrentCompanyData().orgNumber.SetText("556677-8899", false);
    closing.fiscalYearStart = CPDate(2011, 1, 1);
    closing.fiscalYearEnd = CPDate(2011, 12, 31);
    SetAnnualReportRtfDocument(&NewAnnualReportPrint);
  }

  CWinApp app{"Fjolmar"};
};

// The texts in the order given, each after the one before.
::testing::AssertionResult ArTextsInOrder(const std::string& text, const std::vector<std::string>& parts) {
  size_t at = 0;
  for (const std::string& part : parts) {
    const size_t found = text.find(part, at);
    if (found == std::string::npos) return ::testing::AssertionFailure() << "'" << part << "' missing after " << at;
    at = found + part.size();
  }
  return ::testing::AssertionSuccess();
}

TEST_F(ArReportFixtureTest, TheReportWrittenAsRtfReadsBackInOrder) {
  CString error;
  ASSERT_TRUE(ExportArToRtf("C:\\Ut\\ar.rtf", error, false)) << error.c_str();
  const std::string rtf = rtftools::ReadFile(tree.Host("Ut/ar.rtf"));
  EXPECT_TRUE(rtftools::BracesBalance(rtf));
  const std::string text = rtftools::PlainText(rtf);
  // The template's sub-headings carry no heading text of their own: their texts and tables follow the document's.
  EXPECT_TRUE(ArTextsInOrder(text, {"Årsredovisning för", "Fjällbo Åkeri AB", "Räkenskapsåret", "Förvaltningsberättelse",
                             "Styrelsen för Fjällbo Åkeri AB får härmed avge årsredovisning för räkenskapsåret 2011.",
                             "Belopp vid årets utgång", "Rörelseintäkter", "Summa tillgångar", "Not 1",
                             "Till bolagsstämman i Fjällbo Åkeri AB"}))
      << text;
  EXPECT_EQ(text.find("#Företagsnamn#"), std::string::npos) << "fields are filled in";
  EXPECT_EQ(text.find("@f"), std::string::npos) << "the markup became RTF";
}

TEST_F(ArReportFixtureTest, TheReportPrintsToPdfPageByPage) {
  CPrintHandler job;
  job.showPrintDialog = false;
  ASSERT_TRUE(RenderReportPreview(job, GetClosingReportCtrl(), nullptr));
  CString target = "C:\\Ut\\ar.pdf";
  ASSERT_TRUE(job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, ""));
  const std::string pdf = tree.Host("Ut/ar.pdf");
  const std::vector<std::string> pages = pdftools::PageTexts(pdf);
  ASSERT_GE(pages.size(), 4u);
  // pdftotext gives UTF-8: the markers are the ASCII parts of the titles.
  EXPECT_NE(pages[0].find("rsredovisning f"), std::string::npos) << pages[0];
  // The pictures of the pages that show each kind of document, kept beside the test for a look.
  const auto keep = [&](const char* sought, const char* name) {
    for (size_t page = 0; page < pages.size(); ++page) {
      if (pages[page].find(sought) == std::string::npos) continue;
      const pdftools::Picture picture =
          pdftools::Render(pdf, int(page) + 1, name);
      EXPECT_GT(picture.width, 0) << name;
      return int(page);
    }
    ADD_FAILURE() << sought << " is on no page";
    return -1;
  };
  keep("rsredovisning f", "arprint_cover");
  keep("Belopp vid", "arprint_management");
  keep("Not 1", "arprint_notes");
  keep("ordf", "arprint_signatures");
}


}  // namespace
