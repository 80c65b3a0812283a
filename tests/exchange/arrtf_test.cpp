// The annual report to an RTF file: the page heading's company name (a blank for none, the fixed text for one of
// sixteen lines), the completion message only from the menu, the failures without a report, and the deletion that
// keeps the report while a window stays open or the promised copy failed.

#include "exchange/arrtf.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "annualreport/closingreport.h"
#include "annualreport/reportctrl.h"
#include "closingdata/closingattachments.h"
#include "closingdocument/bokfdata.h"
#include "closingfiles/closingopen.h"
#include "framework/print/printdatartf.h"
#include "settings/startstate.h"
#include "tests/support/appfixture.h"
#include "tests/support/boxscript.h"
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

}  // namespace
