// The shipped annual-report template printed as a closing's report: to RTF through the export command, read back
// as a word processor reads it, and to PDF through the preview's job, whose pages are kept as pictures.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "annualreport/closingreport.h"
#include "annualreport/reportctrl.h"
#include "closingdocument/bokfdata.h"
#include "exchange/arrtf.h"
#include "framework/print/printhandler.h"
#include "platform/appfw/winapp.h"
#include "reportprint/repvisitorprint.h"
#include "settings/startstate.h"
#include "tests/support/appfixture.h"
#include "tests/support/pdftools.h"
#include "tests/support/rtftools.h"

namespace {

void ChooseAll(CRepDiffRub& node) {
  node.chosen = 1;
  for (auto& child : node.children) ChooseAll(*child);
}

class ArReportFixtureTest : public AppTest {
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
    // Every standard document of the template joined, as the editor's choice of them all does.
    CRepDiffDoc& diff = GetClosingReportCtrl()->CompareDocs();
    for (int i = 0; i < diff.GetNodeCount(); ++i) ChooseAll(*diff.GetNode(i));
    diff.Apply();
    CReportDoc& doc = *GetClosingReportCtrl()->GetDoc();
    ASSERT_GT(doc.GetRubCount(), 5);
    doc.fieldTab.SetValue("Företagsnamn", "Fjällbo Åkeri AB");
    doc.fieldTab.SetValue("Orgnr", "556677-8899");
    doc.fieldTab.SetValue("Räkenskapsår", "2011-01-01 - 2011-12-31");
    doc.fieldTab.SetValue("Räkår", "2011");
    SetAnnualReportRtfDocument(&NewAnnualReportPrint);
  }
  void TearDown() override {
    SetAnnualReportRtfDocument(nullptr);
    CloseClosingReportCtrl();
    AppTest::TearDown();
  }

  CWinApp app{"Fjolmar"};
  CBokfData closing;
};

// The texts in the order given, each after the one before.
::testing::AssertionResult InOrder(const std::string& text, const std::vector<std::string>& parts) {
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
  EXPECT_TRUE(InOrder(text, {"Årsredovisning för", "Fjällbo Åkeri AB", "Räkenskapsåret", "Förvaltningsberättelse",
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
