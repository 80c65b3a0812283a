// The automation's "XML" and "KTR" exports on the program's own exporters and the registered data-exchange
// component, on the small export closing: no box is shown, no message kept, each file lies in its numbered
// folder, and each reads back with a reader of its own: the XML file with Python's parser, the package with the
// auditor's side of the component, which reads its header and unpacks it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/filesystem/fileops.h"
#include "framework/filesystem/paths.h"
#include "framework/filesystem/tempfiles.h"
#include "platform/automation/bstr.h"
#include "platform/automation/localserver.h"
#include "platform/base/drives.h"
#include "platform/ui/testdriver.h"
#include "tests/framework/controls/appsupport_testkit.h"
#include "tests/platform/automation/scratchregistry.h"
#include "tests/windows/exchange/export/exportfixture.h"
#include "tests/support/fulldisk.h"
#include "testpaths.h"
#include "windows/exchange/audit/auditexport.h"
#include "windows/exchange/audit/closingexchange.h"
#include "windows/exchange/automation/automationexports.h"
#include "windows/exchange/automation/automationmessages.h"
#include "windows/forms/ole/olehandler.h"

namespace automationrealexports {

std::string ReadBytesOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string HostOf(const CString& path) {
  std::string host;
  EXPECT_EQ(WindowsPathToHost(path, host), 0) << path.str();
  return host;
}

class AutomationRealExportTest : public ExportClosingTest {
 protected:
  void SetUp() override {
    ExportClosingTest::SetUp();
    program.silent = true;  // a program started for automation runs without a window
    GetOleHandler().Init();
    AddFixtureAppendices();
    tree.MakeFolder("Revisor");
    GetStartParameterData().dataFolder = "C:\\Data\\";
    closing.SetModified(false);
    ASSERT_EQ(RegisterClosingExchange(HostPathToWindows(FJOLMAR_XALEXCHANGE)), S_OK);
    SetAutomationExportRunners({});  // the program's own exports
  }
  // The export of the kind as the automation object runs it on the open closing, its messages kept: the file's
  // host path, after checking that it stands alone in a numbered folder and nothing was said.
  std::string Export(const char* kind, const char* fileName) {
    CCollectedMessages messages;
    CAutomationExportResult result;
    EXPECT_TRUE(RunAutomationExport(kind, result));
    EXPECT_EQ(result.errorText.str(), "");
    EXPECT_EQ(messages.TakeFirst().str(), "") << "a box the automated program would have shown";
    EXPECT_EQ(GetFileNameOfPath(result.path).str(), fileName);
    const std::string file = HostOf(result.path);
    const std::string folder = std::filesystem::path(file).parent_path().filename().string();
    EXPECT_EQ(folder.rfind(kExportTempFolderName, 0), 0u) << file;
    return file;
  }
  void TearDown() override {
    EXPECT_FALSE(script.StepsLeft());
    EXPECT_EQ(script.StallCount(), 0) << "a dialog waited for a user";
    for (const std::string& folder : made) std::filesystem::remove_all(folder);
    ExportClosingTest::TearDown();
  }

  CTestAppSupport program;
  CScratchRegistry registry;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  std::vector<std::string> made;
};

TEST_F(AutomationRealExportTest, TheXmlExportWritesAFileThatAnXmlParserReads) {
  if (std::system("python3 -c 'import xml.etree.ElementTree' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  const std::string file = Export("XML", "FJMCOMXMLExport.xml");
  made.push_back(std::filesystem::path(file).parent_path().string());
  ASSERT_TRUE(std::filesystem::exists(file));
  // The account 1930 and the VAT return's amount with its field code, as the parser finds them.
  const std::string answer = file + ".read";
  const std::string command =
      "python3 -c \"import sys, xml.etree.ElementTree as T\n"
      "root = T.parse(sys.argv[1]).getroot()\n"
      "accounts = [a.get('accountId') for a in root.iter('Account')]\n"
      "sru = [s.get('Belopp') for s in root.iter('SruSaldo') if s.get('SruKod') == '48']\n"
      "print(root.tag, '1930' in accounts, ' '.join(sru))\" '" +
      file + "' > '" + answer + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << "the XML file does not parse";
  std::ifstream read(answer);
  const std::string line((std::istreambuf_iterator<char>(read)), {});
  EXPECT_NE(line.find(" True -125.5"), std::string::npos) << line;
}

TEST_F(AutomationRealExportTest, TheKtrExportIsAPackageTheAuditorsSideReads) {
  const std::string file = Export("KTR", "FJMCOMREVExport_1.ktr");
  made.push_back(std::filesystem::path(file).parent_path().string());
  ASSERT_TRUE(std::filesystem::exists(file));
  CXALExchangeDriver auditor;
  ASSERT_TRUE(auditor.CreateDispatch(kClosingExchangeProgId));
  CBstr orgNr, kundNr, namn, rakAr;
  auditor.SetHeaderText("Zelko Kortemo");
  const CString package = HostPathToWindows(file);
  auditor.GetRevisionInfo(package, &orgNr, &kundNr, &namn, &rakAr);
  EXPECT_EQ(std::string(orgNr.Ansi()), "556677-8899");
  EXPECT_EQ(std::string(namn.Ansi()), "Ek Tr\xE4 AB");
  EXPECT_EQ(std::string(rakAr.Ansi()), "20100101-20101231");
  auditor.ReceiveRevision(package, "C:\\Revisor\\");
  auditor.ReleaseDispatch();
  const std::vector<std::string> received = CScratchTree::FilesBelow(tree.Host("Revisor"));
  for (const char* expected :
       {"SIE-lager/Fjm2Rev2010-12-31556677-8899.xse", "SIE-lager/Fjm2Rev2010-12-31556677-8899.bin"})
    EXPECT_NE(std::find(received.begin(), received.end(), expected), received.end()) << expected;
}

// The export folders of automation calls in the temporary folder, as host paths.
std::vector<std::string> ExportFoldersLeft() {
  std::vector<std::string> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(HostOf(GetTempFolder()), error))
    if (entry.path().filename().string().rfind(kExportTempFolderName, 0) == 0) found.push_back(entry.path().string());
  return found;
}

// A package that cannot reach the caller's file (there, its folder is gone, as the rename onto a full temporary
// disk fails) fails the export and stays nowhere: the next export is answered at once, without a question. A
// package that an export killed before its move left in the component's place is replaced, not asked about.
TEST_F(AutomationRealExportTest, AKtrExportAfterAFailedOneIsAnsweredAndLeavesNoPackageBehind) {
  CAutomationExportRunners failingMove;
  failingMove.xml = [](const CString&) { return false; };
  failingMove.auditPackage = [](const CString& path) {
    DeleteFolderTree(GetFolderOfPath(path));
    return ExportToKortemo(false, path);
  };
  SetAutomationExportRunners(failingMove);
  {
    CCollectedMessages messages;
    CAutomationExportResult result;
    ASSERT_TRUE(RunAutomationExport("KTR", result));
    EXPECT_EQ(result.errorText.str(), "Exporten till Zelko Kortemo misslyckades.");
    EXPECT_EQ(result.path.str(), "");
  }
  EXPECT_FALSE(tree.Exists("Data/5566778899/2010_1.KTR")) << "the package of the failed export stayed";
  EXPECT_TRUE(ExportFoldersLeft().empty());

  SetAutomationExportRunners({});
  const std::string file = Export("KTR", "FJMCOMREVExport_1.ktr");
  made.push_back(std::filesystem::path(file).parent_path().string());
  EXPECT_TRUE(std::filesystem::exists(file));

  tree.Write("Data/5566778899/2010_1.KTR", "left by an export that was killed");
  const std::string again = Export("KTR", "FJMCOMREVExport_1.ktr");
  made.push_back(std::filesystem::path(again).parent_path().string());
  EXPECT_EQ(ReadBytesOf(again).substr(0, 2), ReadBytesOf(file).substr(0, 2));
  EXPECT_FALSE(tree.Exists("Data/5566778899/2010_1.KTR"));
}

// The component cannot write its package (a folder takes the name it writes under) in a program serving
// automation: its word on the failure shows no box, which nobody would answer, and the call is answered with the
// export's failure, leaving nothing behind.
TEST_F(AutomationRealExportTest, AKtrExportTheComponentCannotWriteIsAnsweredWithoutABox) {
  tree.MakeFolder("Data/5566778899/~PBTMP~2010_1.KTR~PBTMP~");
  AfxOleSetUserCtrl(FALSE);
  CCollectedMessages messages;
  CAutomationExportResult result;
  const bool known = RunAutomationExport("KTR", result);
  AfxOleSetUserCtrl(TRUE);
  ASSERT_TRUE(known);
  EXPECT_EQ(result.errorText.str(), "Exporten till Zelko Kortemo misslyckades.");
  EXPECT_EQ(result.path.str(), "");
  EXPECT_TRUE(ExportFoldersLeft().empty());
  EXPECT_FALSE(tree.Exists("Data/5566778899/2010_1.KTR"));
}

// Exports on a full disk: each is answered with its kind's failure text and the full disk, names no file and leaves
// no folder.
TEST_F(AutomationRealExportTest, ExportsOnAFullDiskAnswerTheirFailureAndLeaveNoFolder) {
  const struct {
    const char* kind;
    const char* error;
  } cases[] = {
      {"SIE", "Exporten avbr\xF6ts. Exportfil kunde ej skrivas ut p g a full disk."},
      {"TransSIE", "Exporten avbr\xF6ts. Exportfil kunde ej skrivas ut p g a full disk."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    CCollectedMessages messages;
    CAutomationExportResult result;
    {
      const CFullDisk full(64);
      ASSERT_TRUE(RunAutomationExport(c.kind, result));
    }
    EXPECT_EQ(result.errorText.str(), c.error);
    EXPECT_EQ(result.path.str(), "");
    EXPECT_TRUE(ExportFoldersLeft().empty());
  }
}

}  // namespace automationrealexports
