// The main window's folder helpers on a scratch drive: the free import name, the name rule, copying a closing's
// data file, and the two deletions with what each leaves behind.

#include "windows/mainframe/folderhelpers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/filesystem/paths.h"
#include "tests/support/scratchtree.h"

namespace {

// Checks the helpers against real files in a scratch tree that is addressed in two ways: the tests
// lay out and inspect files by relative host paths, while the helpers get drive paths, so
// "Sie/imp1.se" and "C:\Sie\imp1.se" are the same file. The copy and deletion tests look at the
// files left behind as well as the answer, since a FALSE can still mean that work was done. The
// name rule is pure text and needs no tree.
TEST(FolderHelpersImportName, TakesTheSmallestFreeNumber) {
  CScratchTree tree;
  struct Row {
    std::vector<std::string> present;
    const char* expected;
  };
  const Row rows[] = {
      {{}, "C:\\Sie\\imp1.se"},
      {{"imp1.se", "imp3.se"}, "C:\\Sie\\imp2.se"},
      {{"imp1.se", "imp2.se"}, "C:\\Sie\\imp3.se"},
  };
  for (const Row& row : rows) {
    // Files of the previous row must go first: with imp3.se left over from the second row, the
    // third would find 1, 2 and 3 taken and get imp4.se.
    std::filesystem::remove_all(tree.Host("Sie"));
    tree.MakeFolder("Sie");
    for (const std::string& name : row.present) tree.Write("Sie/" + name);
    EXPECT_EQ(MakeFreeImportFileName("C:\\Sie"), CString(row.expected)) << row.expected;
    // The same number comes back because the first call only proposes a name and creates no file.
    EXPECT_EQ(MakeFreeImportFileName("C:\\Sie\\"), CString(row.expected)) << "with the backslash";
  }
}

TEST(FolderHelpersNames, RefuseTheTenCharactersAndTheDot) {
  const std::pair<const char*, bool> rows[] = {
      {"Bokslut 2012", true}, {"Bokslut-2012", true}, {"Bokslut.2012", false}, {"a/b", false}, {"a\\b", false},
      {"C:", false},         {"a*", false},           {"a?", false},           {"\"a\"", false}, {"<a>", false},
      {"a|b", false},        {"..", false},           {"Åkesson & Co", true},
  };
  for (const auto& [name, valid] : rows) EXPECT_EQ(IsValidFolderName(name), valid) << name;
}

TEST(FolderHelpersCopy, CopiesOverTheTargetAndCountsOnlyTheTableAndItsIndex) {
  CScratchTree tree;
  tree.Write("Ny/placeholder");
  tree.Write("Gammal/bin/BlkData.bin", "ny data");
  tree.Write("Ny/bin/BlkData.bin", "gammal data");
  // With TRUE last, the file is bin\BlkData.bin below the closing; with FALSE, the name stands for
  // the .dbf, .mdx and .dbt files in the folder itself.
  EXPECT_TRUE(CopyClosingDataFile("C:\\Gammal\\", "C:\\Ny\\", "BlkData", true));
  std::ifstream copied(tree.Host("Ny/bin/BlkData.bin"));
  std::string content((std::istreambuf_iterator<char>(copied)), {});
  EXPECT_EQ(content, "ny data") << "an existing target is overwritten";

  tree.Write("Gammal/KONTO.dbf");
  tree.Write("Gammal/KONTO.mdx");
  EXPECT_TRUE(CopyClosingDataFile("C:\\Gammal\\", "C:\\Ny\\", "KONTO", false)) << "no memo file is needed";
  EXPECT_TRUE(tree.Exists("Ny/KONTO.mdx"));
  tree.Write("Gammal/TRANS.dbf");
  tree.Write("Gammal/TRANS.dbt");
  // FALSE does not mean that nothing was copied: the missing .mdx decides the answer, but the
  // files that exist still reach the target.
  EXPECT_FALSE(CopyClosingDataFile("C:\\Gammal\\", "C:\\Ny\\", "TRANS", false)) << "the index is missing";
  EXPECT_TRUE(tree.Exists("Ny/TRANS.dbt")) << "the memo file is copied all the same";
  EXPECT_FALSE(CopyClosingDataFile("C:\\Gammal\\", "C:\\Ny\\", "Saknas", true));
}

TEST(FolderHelpersDelete, FilesOnlyKeepsSubfoldersAndAnswersWhetherTheFolderWent) {
  CScratchTree tree;
  tree.Write("Bolag/Bokslut/BIN/BlkData.bin");
  tree.Write("Bolag/Bokslut/rapport.txt");
  // FALSE here is no failure to delete files; it tells the caller that the folder itself remains.
  EXPECT_FALSE(DeleteFolderFilesOnly("C:\\Bolag\\Bokslut\\")) << "the folder still holds BIN";
  EXPECT_FALSE(tree.Exists("Bolag/Bokslut/rapport.txt"));
  EXPECT_TRUE(tree.Exists("Bolag/Bokslut/BIN/BlkData.bin"));

  tree.Write("Bolag/Tom/fil.txt");
  EXPECT_TRUE(DeleteFolderFilesOnly("C:\\Bolag\\Tom"));
  EXPECT_FALSE(tree.Exists("Bolag/Tom"));
}

TEST(FolderHelpersDelete, RecursiveRemovesTheTreeAndLeavesTheCurrentDirectoryFirst) {
  CScratchTree tree;
  tree.Write("Bolag/Bokslut/BIN/BlkData.bin");
  tree.Write("Bolag/Bokslut/KraschadTemp/BIN/BlkData.bin");
  tree.Write("Bolag/Bokslut/rapport.txt");
  tree.Write("Utanfor/kvar.txt");
  // A link inside goes as the link: what it points to stays.
  std::filesystem::create_directory_symlink(tree.Host("Utanfor"), tree.Host("Bolag/Bokslut/Lank"));
  // Windows does not remove a directory that is a process's current one, so the helper has to step
  // out to the parent, C:\Bolag, before it deletes.
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\Bolag\\Bokslut\\BIN"));
  EXPECT_TRUE(DeleteFolderRecursive("C:\\Bolag\\Bokslut\\"));
  EXPECT_FALSE(tree.Exists("Bolag/Bokslut"));
  EXPECT_TRUE(tree.Exists("Bolag"));
  EXPECT_TRUE(tree.Exists("Utanfor/kvar.txt"));
  CString current = GetCurrentDir();
  EXPECT_EQ(current.CompareNoCase("C:\\Bolag"), 0) << current.c_str();
}

}  // namespace
