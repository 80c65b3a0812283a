// The export folder and the names in it: where "SIE-Lager" lies for the two kinds of start, names from the
// closing's data kept inside the folder, and the clean-up of the transfers' work files.

#include "windows/exchange/export/exportfolder.h"

#include <gtest/gtest.h>

#include <string>

#include "closing/document/file/bokfdata.h"
#include "closing/settings/startstate.h"
#include "framework/values/date.h"
#include "platform/base/codepage.h"
#include "tests/support/closingfixture.h"

namespace {

class ExportFolderTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    closing.loadedState = 1;
    closing.fiscalYearEnd = CPDate(2010, 8, 31);
    GetCurrentCompanyData().dataFolder = "C:\\Data\\5566778899\\2010\\";
    GetCurrentCompanyData().signature = "EVA";
    tree.MakeFolder("Data/5566778899/2010");
  }
  CBokfData closing;
};

TEST_F(ExportFolderTest, StandaloneFolderIsMadeOnceInTheDataFolder) {
  SetStandaloneStart(true);
  EXPECT_FALSE(tree.Exists("Data/5566778899/2010/SIE-Lager"));
  EXPECT_EQ(std::string(GetSieExportFolder().c_str()), "C:\\Data\\5566778899\\2010\\SIE-Lager\\");
  EXPECT_TRUE(tree.Exists("Data/5566778899/2010/SIE-Lager"));
  tree.Write("Data/5566778899/2010/SIE-Lager/kvar.txt");
  EXPECT_EQ(std::string(GetSieExportFolder().c_str()), "C:\\Data\\5566778899\\2010\\SIE-Lager\\");
  EXPECT_TRUE(tree.Exists("Data/5566778899/2010/SIE-Lager/kvar.txt")) << "a second call finds the folder";
  GetCurrentCompanyData().dataFolder = "";
  EXPECT_TRUE(GetSieExportFolder().IsEmpty()) << "no data folder, no export folder at the drive's root";
}

TEST_F(ExportFolderTest, NamesFromTheClosingStayInsideTheFolder) {
  struct Case {
    const char* text;
    const char* name;
  } cases[] = {
      {"Ek & Son AB", "Ek & Son AB"}, {"..\\..\\Windows\\x", "....Windowsx"}, {"a/b:c*d?e\"f<g>h|i", "abcdefghi"},
      {"..", "_"},                    {"", "_"},                               {"Namn. ", "Namn"},
      {"rad\r\nbrytning", "radbrytning"},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(ExportFileNamePart(c.text).c_str()), c.name) << c.text;
  GetCurrentCompanyData().companyName = "A/B \"Ek\" <Trä>: 1|2";
  EXPECT_EQ(std::string(GetCompanyFileName().c_str()), "AB Ek Trä 12");
  for (const char* hostile : {"..", "..\\..\\", "\x01.\t."}) {
    GetCurrentCompanyData().companyName = hostile;
    EXPECT_EQ(std::string(GetCompanyFileName().c_str()), "_") << hostile;
  }
  EXPECT_EQ(std::string(GetFerdalBaseName().c_str()), "Fjolmar inför Tax 2011");
}

TEST_F(ExportFolderTest, WorkFilesGoAndEverythingElseStays) {
  SetStandaloneStart(true);
  // Host names are UTF-8; the program's names are ANSI.
  const auto host = [](const char* name) { return "Data/5566778899/2010/SIE-Lager/" + Cp1252ToUtf8(name); };
  for (const char* name : {"Fjolmar inför Tax 2011.xse", "Fjolmar inför Tax 2011.se", "Fjm2Kon.xse", "Fjm2KonBr.bin",
                           "Fjm2KonRr.bin", "Fjm2KonRrFunk.bin", "Fjolmar inför Tax 2010.xse", "FJM556677 x.xml"})
    tree.Write(host(name));
  tree.MakeFolder(host("Fjolmar inför Tax 2011.d"));
  DeleteTransferWorkFiles();
  for (const char* name : {"Fjolmar inför Tax 2011.xse", "Fjolmar inför Tax 2011.se", "Fjm2Kon.xse", "Fjm2KonBr.bin",
                           "Fjm2KonRr.bin", "Fjm2KonRrFunk.bin"})
    EXPECT_FALSE(tree.Exists(host(name))) << host(name);
  for (const char* name : {"Fjolmar inför Tax 2010.xse", "FJM556677 x.xml", "Fjolmar inför Tax 2011.d"})
    EXPECT_TRUE(tree.Exists(host(name))) << host(name);
  DeleteTransferWorkFiles();  // nothing left to delete: passes quietly
}

TEST_F(ExportFolderTest, StampIsTodayAndTheSignature) {
  closing.SetModified(false);
  StampClosingExport(kStatusExportDate);
  EXPECT_EQ(std::string(closing.statusTexts[kStatusExportDate].GetString().c_str()),
            CPDate::Today().GetTextFullYear('-').c_str());
  EXPECT_EQ(std::string(closing.statusTexts[kStatusExportDate + 1].GetString().c_str()), "EVA");
  EXPECT_TRUE(closing.IsModified());
}

}  // namespace
