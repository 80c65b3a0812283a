/*
 * Exercises the making of temporary names and folders: free numbered names, a named folder that is
 * emptied for reuse, a folder set by an environment variable, and an object that deletes its
 * folder when it goes out of scope. An empty string is the answer when no name or folder can be
 * given. Folder paths come back with a closing backslash, so a file name can be joined to them
 * directly.
 */
#include "framework/filesystem/tempfiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "framework/messages/messageboxservice.h"
#include "framework/filesystem/paths.h"
#include "tests/support/scratchtree.h"
#include "tests/support/scriptedfileservices.h"

namespace {

// The system's temporary folder of a scratch tree lies beside the folder for drive C:, not inside
// it.
CString TempFolderOf(const CScratchTree& tree) { return HostPathToWindows(tree.Root() + "/temp") + "\\"; }

}  // namespace

TEST(TempFiles, UniqueNamesSkipFoldersAndFiles) {
  CScratchTree tree;
  tree.MakeFolder("T/~tmp1");
  tree.Write("T/~tmp2");
  // Numbers are tried from 1; a folder holds 1 and a file holds 2, so 3 is free.
  EXPECT_EQ(MakeUniqueName("C:\\T", "~tmp"), "~tmp3");
  EXPECT_EQ(MakeUniqueName("C:\\T\\", "x"), "x1");
  EXPECT_EQ(MakeUniqueName("C:\\Missing", "~tmp"), "");
  EXPECT_EQ(MakeUniqueName("C:\\T\\~tmp2", "~tmp"), "");  // a file, not a folder
}

TEST(TempFiles, CreateTempFolderTakesTheNextFreeNumber) {
  CScratchTree tree;
  std::filesystem::create_directories(tree.Root() + "/temp/~tmp1");
  std::ofstream(tree.Root() + "/temp/~tmp2") << "file";
  const CString path = CreateTempFolder("", 718, true);
  EXPECT_EQ(path, TempFolderOf(tree) + "~tmp3\\");
  EXPECT_TRUE(PathExists(path));
}

TEST(TempFiles, CreateTempFolderEmptiesAnOldFolder) {
  CScratchTree tree;
  std::filesystem::create_directories(tree.Root() + "/temp/SeqBackupRead/Sub");
  std::ofstream(tree.Root() + "/temp/SeqBackupRead/Sub/old.bin") << "old";
  const CString path = CreateTempFolder("SeqBackupRead", 718, true);
  EXPECT_EQ(path, TempFolderOf(tree) + "SeqBackupRead\\");
  EXPECT_TRUE(PathExists(path));
  EXPECT_TRUE(std::filesystem::is_empty(tree.Root() + "/temp/SeqBackupRead"));
}

// Told through the application's file services, and before they exist through the framework's message functions.
TEST(TempFiles, NoSystemTemporaryFolderIsToldUnlessQuiet) {
  for (const bool withServices : {true, false}) {
    SCOPED_TRACE(withServices ? "file services" : "message functions");
    CScratchTree tree;
    CScriptedMessageBox box;
    std::optional<CScriptedFileServices> services;
    if (withServices) services.emplace();
    // Joins the texts of both channels, so a message told twice shows up as two.
    const auto told = [&] {
      std::vector<std::string> texts = services ? services->warnings : std::vector<std::string>();
      for (const CScriptedMessageBox::Shown& shown : box.Boxes()) texts.push_back(shown.text.str());
      return texts;
    };
    // Emptying Z: takes away the drive that could express the host root as a Windows path.
    CDriveMappingOverride noZ('Z', CDriveMapping{});
    SetTempBase("/");  // a host folder that no drive holds now
    // The last argument, true, keeps the failure quiet; CTmpDirectory below tells it.
    EXPECT_EQ(CreateTempFolder("", 718, true), "");
    EXPECT_TRUE(told().empty());
    CTmpDirectory directory;
    EXPECT_EQ(directory.Create(""), "");
    EXPECT_EQ(told(), std::vector<std::string>{"Det gick inte att skapa en temporär datakatalog."});
    EXPECT_EQ(GetTempFolder(), "c:\\");
  }
}

TEST(TempFiles, TempFolderFromTheEnvironment) {
  CScratchTree tree;
  tree.MakeFolder("Pdf");
  // A host path is turned into its Windows form, while the D: path further down is taken as it is,
  // and both gain the closing backslash.
  setenv("FJOLMAR_TEST_PDFTEMP", tree.Host("Pdf").c_str(), 1);
  EXPECT_EQ(GetTempFolder("FJOLMAR_TEST_PDFTEMP"), "C:\\Pdf\\");
  setenv("FJOLMAR_TEST_PDFTEMP", "D:\\Print", 1);
  EXPECT_EQ(GetTempFolder("FJOLMAR_TEST_PDFTEMP"), "D:\\Print\\");
  unsetenv("FJOLMAR_TEST_PDFTEMP");
  EXPECT_EQ(GetTempFolder("FJOLMAR_TEST_PDFTEMP"), TempFolderOf(tree));
  EXPECT_EQ(GetTempFolder(), TempFolderOf(tree));
}

TEST(TempFiles, TmpDirectoryDeletesItsFolderWithEverythingInIt) {
  CScratchTree tree;
  CString path;
  {
    CTmpDirectory directory;
    path = directory.Create("Work");
    ASSERT_FALSE(path.IsEmpty());
    EXPECT_EQ(directory.GetPath(), path);
    tree.Write("../temp/Work/ro.txt");
    // A read-only file must not keep the folder from being deleted.
    ASSERT_EQ(SetFileAttributesA(path + "ro.txt", FILE_ATTRIBUTE_READONLY), TRUE);
  }
  EXPECT_FALSE(PathExists(path));
  { CTmpDirectory untouched; }
  // An object that never made a folder must delete nothing, above all not the temporary folder
  // itself.
  EXPECT_TRUE(PathExists(TempFolderOf(tree)));
}
