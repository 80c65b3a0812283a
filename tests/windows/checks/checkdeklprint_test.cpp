// The closing check's print through a job to a PDF file: the title and headings, each group's heading, a finding's
// type and description, and every reference of its chain with the detail beside it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "closing/checks/ccheck.h"
#include "closing/document/file/bokfdata.h"
#include "tests/framework/print/printjob.h"
#include "tests/support/closingfixture.h"
#include "tests/support/pdftools.h"
#include "windows/checks/checkdeklprint.h"

namespace {

class CheckDeklPrintTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    AddStringTable(GetProgramModule(), printtest::kJobStrings);
    tree.MakeFolder("spool");
    SetVirtualPrinterFolder(tree.Host("spool"));
    ClearPrintDialogAnswers();
  }
  void TearDown() override {
    SetVirtualPrinterFolder("");
    RemoveStringTable(GetProgramModule(), printtest::kJobStrings);
    ClosingTest::TearDown();
  }
  std::string Printed(const CCheckList& findings) {
    if (!printtest::PrintToPdfFile(std::make_unique<CCheckDeklPrint>(findings), "C:\\kontroll.pdf")) return "";
    return pdftools::Text(tree.Host("kontroll.pdf"));
  }

  CBokfData closing;
  CWinApp app_{"Fjolmar"};
  printtest::CJobAppSupport support_;
};

}  // namespace

TEST_F(CheckDeklPrintTest, HeadingsTypesDescriptionsAndEveryReferenceOfAChain) {
  CCheckList findings;
  findings.AddCheck(std::make_unique<CHeaderCheck>(kCheckWarning, "Fjolmarstransaktion"));
  findings.AddCheck(std::make_unique<CBrBalansCheck>(kCheckWarning, 34, "Fjolmarstransaktion\tObalans i transaktion",
                                                     "Vernr: 3\tDifferens: 1,00 kr", 0, 3));
  findings.AddCheck(std::make_unique<CBrBalansCheck>(kCheckError, 34, "Fjolmarstransaktion\tObalans i transaktion",
                                                     "Vernr: 4\tDifferens: 2,00 kr", 0, 3));
  const std::string text = Printed(findings);
  for (const char* piece : {"Fjolmarskontroll", "Referens", "Text", "Fjolmarstransaktion", "Typ: Varning",
                            "Obalans i transaktion", "Vernr: 3", "Differens: 1,00 kr", "Vernr: 4",
                            "Differens: 2,00 kr"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << " in\n" << text;
  EXPECT_EQ(text.find("Typ: Fel"), std::string::npos) << "the chained error prints as a reference of its chain";
  EXPECT_LT(text.find("Vernr: 3"), text.find("Vernr: 4"));
}
