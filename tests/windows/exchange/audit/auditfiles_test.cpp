// The audit export's clean-up: the six work files and the export folder they leave empty, the component's tables
// while nobody holds their lock, and a folder that other files keep.

#include "windows/exchange/audit/auditfiles.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/base/cfile.h"
#include "tests/support/closingfixture.h"
#include "windows/exchange/audit/auditnames.h"

namespace {

class AuditFilesTest : public ClosingTest {
 protected:
  bool Exists(const std::string& below) const {
    struct stat info {};
    return ::stat(tree.Host(below).c_str(), &info) == 0;
  }
  static std::vector<CString> Names(const char* stem) {
    std::vector<CString> names;
    const CAuditWorkFiles files = AuditWorkFiles(stem);
    for (const CString* name : files.All()) names.push_back(*name);
    return names;
  }
  void WriteWorkFiles(const char* folder, const char* stem) {
    const CAuditWorkFiles files = AuditWorkFiles(stem);
    for (const CString* name : files.All()) tree.Write(std::string(folder) + "/" + name->c_str(), "x");
  }
};

TEST_F(AuditFilesTest, TheWorkFilesGoAndTheExportFolderWithThemWhenNothingElseIsLeft) {
  WriteWorkFiles("SIE-Lager", "2012-12-31556036-0793");
  tree.MakeFolder("SIE-Lager/Tom/Tomare");
  DeleteAuditWorkFiles("C:\\SIE-Lager\\", Names("2012-12-31556036-0793"));
  EXPECT_FALSE(Exists("SIE-Lager"));

  // Another closing's work files and the user's own file stay, and so does the folder.
  WriteWorkFiles("SIE-Lager", "2012-12-31556036-0793");
  WriteWorkFiles("SIE-Lager", "2011-12-31556036-0793");
  tree.Write("SIE-Lager/Fjolmar.se", "SIE");
  DeleteAuditWorkFiles("C:\\SIE-Lager\\", Names("2012-12-31556036-0793"));
  EXPECT_FALSE(Exists("SIE-Lager/Fjm2Rev2012-12-31556036-0793.xse"));
  EXPECT_FALSE(Exists("SIE-Lager/Fjm2RevRrFunk2012-12-31556036-0793.bin"));
  EXPECT_TRUE(Exists("SIE-Lager/Fjm2Rev2011-12-31556036-0793.xse"));
  EXPECT_TRUE(Exists("SIE-Lager/Fjolmar.se"));
}

// Only the files the run made go: a work file it did not write (a copy that failed) stays, and a name that is not
// one plain name of the export folder deletes nothing anywhere.
TEST_F(AuditFilesTest, OnlyTheFilesTheRunMadeGoAndNothingOutsideTheFolder) {
  WriteWorkFiles("Data/SIE-Lager", "2012-12-31X");
  tree.Write("Data/BOLAG.bin", "bolag");
  tree.Write("Data/SIE-Lager/BOLAG.bin", "i exportmappen");
  DeleteAuditWorkFiles("C:\\Data\\SIE-Lager\\",
                       {"Fjm2Rev2012-12-31X.xse", "Fjm2Rev2012-12-31X.bin", "..\\BOLAG.bin", "Fjm2Rev\\..\\..\\BOLAG.bin",
                        "C:BOLAG.bin", ".."});
  EXPECT_FALSE(Exists("Data/SIE-Lager/Fjm2Rev2012-12-31X.xse"));
  EXPECT_FALSE(Exists("Data/SIE-Lager/Fjm2Rev2012-12-31X.bin"));
  EXPECT_TRUE(Exists("Data/SIE-Lager/Fjm2RevOLE2012-12-31X.bin")) << "not made by this run";
  EXPECT_EQ(ReadHost("Data/BOLAG.bin"), "bolag");
  EXPECT_EQ(ReadHost("Data/SIE-Lager/BOLAG.bin"), "i exportmappen");
}

TEST_F(AuditFilesTest, TheComponentsTablesGoOnlyWhileNobodyHoldsTheirLock) {
  for (const char* name : {"Filer.dbf", "Konton.mdx", "Verif.dbt", "Version.mdx", "XALData.ver", "XALData.lck"})
    tree.Write(std::string("Data/XALData/") + name, "t");
  tree.Write("Data/XALData/Egen.txt", "behålls");
  {
    CFile held;
    ASSERT_TRUE(held.Open("C:\\Data\\XALData\\XALData.lck",
                          CFile::modeReadWrite | CFile::shareDenyWrite | CFile::typeBinary));
    EXPECT_FALSE(DeleteXalDataTables("C:\\Data\\"));
    EXPECT_TRUE(Exists("Data/XALData/Filer.dbf"));
  }
  EXPECT_TRUE(DeleteXalDataTables("C:\\Data\\"));
  for (const char* name : {"Filer.dbf", "Konton.mdx", "Verif.dbt", "Version.mdx", "XALData.ver", "XALData.lck"})
    EXPECT_FALSE(Exists(std::string("Data/XALData/") + name)) << name;
  EXPECT_EQ(ReadHost("Data/XALData/Egen.txt"), "behålls");

  tree.Write("Ny/XALData/Saldon.dbf", "t");
  EXPECT_TRUE(DeleteXalDataTables("C:\\Ny\\"));
  EXPECT_FALSE(Exists("Ny/XALData"));
  EXPECT_TRUE(DeleteXalDataTables("C:\\Saknas\\"));
}

}  // namespace
