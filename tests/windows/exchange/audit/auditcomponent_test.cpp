// "Revisionsunderlag till Zelko Kortemo..." on the data-exchange component's own library, registered as the
// installer registers it: the package reaches the chosen file with the whole audit material, the auditor's side of
// the component reads its header and unpacks it, the work files go and the closing is stamped.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/automation/bstr.h"
#include "platform/automation/cocreate.h"
#include "platform/base/drives.h"
#include "tests/platform/automation/scratchregistry.h"
#include "tests/support/boxscript.h"
#include "tests/support/filedialogscript.h"
#include "tests/windows/exchange/export/exportfixture.h"
#include "testpaths.h"
#include "windows/exchange/audit/auditexport.h"
#include "windows/exchange/audit/closingexchange.h"
#include "windows/forms/ole/olehandler.h"

namespace auditcomponent {

class AuditComponentTest : public ExportClosingTest {
 protected:
  void SetUp() override {
    ExportClosingTest::SetUp();
    GetOleHandler().Init();
    AddFixtureAppendices();
    tree.MakeFolder("Ut");
    tree.MakeFolder("Revisor");
    GetStartParameterData().dataFolder = "C:\\Data\\";
    closing.SetModified(false);
    ASSERT_EQ(RegisterClosingExchange(HostPathToWindows(FJOLMAR_XALEXCHANGE)), S_OK);
  }
  void TearDown() override {
    EXPECT_FALSE(script.StepsLeft());
    ExportClosingTest::TearDown();
  }

  CScratchRegistry registry;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  std::vector<std::string> asked;
};

TEST_F(AuditComponentTest, ThePackageHoldsTheWholeMaterialAndTheAuditorsSideReadsIt) {
  QueueFileDialogAnswer(script, driver, "C:\\Ut\\revision_1.KTR");
  QueueBoxAnswer(script, driver, asked, 1);
  EXPECT_TRUE(ExportToKortemo(true, CString()));
  ASSERT_EQ(asked.size(), 1u);
  const CString file = PathAsUserKnowsIt("C:\\Ut\\revision_1.KTR");
  const std::string told = "Filen '" + std::string(static_cast<const char*>(file)) + "' inneh\xE5llande revisionsunderlaget";
  EXPECT_EQ(asked[0].rfind(told, 0), 0u) << asked[0];
  ASSERT_TRUE(tree.Exists("Ut/revision_1.KTR"));
  EXPECT_EQ(std::string(closing.statusTexts[kStatusAuditExportDate].GetString()),
            std::string(CPDate::Today().GetTextFullYear('-')));
  // Nothing of the package's making is left beside the closing.
  for (const std::string& file : CScratchTree::FilesBelow(tree.Host("Data/5566778899/2010/SIE-Lager")))
    EXPECT_NE(file.rfind("Fjm2Rev", 0), 0u) << file;
  for (const std::string& file : CScratchTree::FilesBelow(tree.Host("Data")))
    EXPECT_EQ(file.find(".KTR"), std::string::npos) << file;

  // The auditor's installation: the header, then the material unpacked.
  CXALExchangeDriver auditor;
  ASSERT_TRUE(auditor.CreateDispatch(kClosingExchangeProgId));
  CBstr orgNr, kundNr, namn, rakAr;
  auditor.SetHeaderText("Zelko Kortemo");
  auditor.GetRevisionInfo("C:\\Ut\\revision_1.KTR", &orgNr, &kundNr, &namn, &rakAr);
  EXPECT_EQ(std::string(orgNr.Ansi()), "556677-8899");
  EXPECT_EQ(std::string(kundNr.Ansi()), "revision");
  EXPECT_EQ(std::string(namn.Ansi()), "Ek Tr\xE4 AB");
  EXPECT_EQ(std::string(rakAr.Ansi()), "20100101-20101231");
  auditor.ReceiveRevision("C:\\Ut\\revision_1.KTR", "C:\\Revisor\\");
  auditor.ReleaseDispatch();
  const std::vector<std::string> received = CScratchTree::FilesBelow(tree.Host("Revisor"));
  for (const char* expected :
       {"SIE-lager/Fjm2Rev2010-12-31556677-8899.xse", "SIE-lager/Fjm2Rev2010-12-31556677-8899.bin",
        "SIE-lager/FJM_Atgarder.xml", "SIE-lager/FJM_ATG.xml"})
    EXPECT_NE(std::find(received.begin(), received.end(), expected), received.end()) << expected;
}

}  // namespace auditcomponent
