/*
 * Exercises copying and moving of files and folder trees where the old target must survive a
 * failure. The copies are first written beside the old files under temporary names, then compared
 * with the source, and the old files are replaced after that; the tests check these steps one by
 * one and as a whole. Results are 0 for success, -2 for a cancelled copy, -1 for a failed
 * comparison and otherwise a Windows error code. Many checks compare a listing of the tree before
 * and after the call.
 */
#include "framework/filesystem/safecopy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "framework/messages/appmessages.h"
#include "framework/filesystem/fileops.h"
#include "framework/messages/messageboxservice.h"
#include "platform/base/cfile.h"
#include "tests/support/hostiletrees.h"
#include "tests/support/scratchtree.h"
#include "tests/support/scriptedfileservices.h"

namespace {

namespace fs = std::filesystem;

// Every file below a host folder with its content, relative names with slashes.
std::map<std::string, std::string> FilesBelow(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Folders leave no entry, so two trees with the same files but different empty folders compare
    // equal.
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // Keys relative to the folder let the listings of Src and Dst be compared directly.
    files[fs::relative(entry.path(), folder).string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

int64_t WriteTime(const std::string& host) {
  CFileStatus status;
  return CFile::GetStatus(HostPathToWindows(host), status) ? status.m_mtime : -1;
}

class SafeCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.Write("Src/a.txt", "aaa");
    tree.Write("Src/Sub/b.txt", "bbbb");
    tree.Write("Src/Sub/Deeper/c.txt", "c");
    tree.Write("Dst/a.txt", "old a");
    tree.Write("Dst/extra.txt", "not in the source");
    tree.Write("Dst/Sub/b.txt", "old b");
    // Three days back, so a kept stamp can be told from one made by the copying.
    fs::last_write_time(tree.Host("Src/a.txt"), fs::file_time_type::clock::now() - std::chrono::hours(72));
    ASSERT_EQ(SetReadOnly("C:\\Src\\Sub\\b.txt", true), 0u);
  }

  CScratchTree tree;
  CScriptedFileServices services;
};

}  // namespace

TEST_F(SafeCopy, TreeCopyMirrorsTheSource) {
  ASSERT_EQ(CopyFolderTreeSafe("C:\\Src", "C:\\Dst", true, true), 0);
  // Equal listings mean that extra.txt is gone as well, not just that the source's files have
  // arrived.
  EXPECT_EQ(FilesBelow(tree.Host("Dst")), FilesBelow(tree.Host("Src")));
  EXPECT_EQ(WriteTime(tree.Host("Dst/a.txt")), WriteTime(tree.Host("Src/a.txt")));
  // The source file is read-only, but its copy must not be.
  EXPECT_EQ(GetFileAttributesA("C:\\Dst\\Sub\\b.txt") & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_TRUE(services.warnings.empty());
}

TEST_F(SafeCopy, CancelledCopyLeavesTheTargetAsItWas) {
  const auto before = FilesBelow(tree.Host("Dst"));
  CScriptedProgress progress(2);
  EXPECT_EQ(CopyFolderTreeSafe("C:\\Src", "C:\\Dst", true, true, &progress, 1487), -2);
  EXPECT_EQ(FilesBelow(tree.Host("Dst")), before);
  ASSERT_EQ(services.warnings.size(), 1u);
  EXPECT_EQ(services.warnings[0], "Kopiering av filer misslyckades, temporära filer kommer att tas bort.");
  EXPECT_EQ(progress.lastControlId, 1487);
  EXPECT_EQ(progress.shown.size(), 2u);
}

TEST_F(SafeCopy, FailedVerificationRemovesTheCopies) {
  ASSERT_EQ(CopyToTempNames("C:\\Src", "C:\\Dst", true), 0);
  // A temporary name is the file name between two marks: b.txt becomes ~PTMP~b.txt~PTMP~.
  EXPECT_TRUE(tree.Exists("Dst/Sub/~PTMP~b.txt~PTMP~"));
  EXPECT_EQ(VerifyTempCopies("C:\\Src", "C:\\Dst", true), 0);
  // The copy now has 22 bytes where the source has 1.
  tree.Write("Dst/Sub/Deeper/~PTMP~c.txt~PTMP~", "longer than the source");
  EXPECT_EQ(VerifyTempCopies("C:\\Src", "C:\\Dst", true), -1);
  // A missing copy must fail the comparison just like a differing one.
  fs::remove(tree.Host("Dst/Sub/Deeper/~PTMP~c.txt~PTMP~"));
  EXPECT_EQ(VerifyTempCopies("C:\\Src", "C:\\Dst", true), -1);
  EXPECT_EQ(DeleteTempCopies("C:\\Dst"), 0);
  // The target's own a.txt, extra.txt and Sub/b.txt remain.
  EXPECT_EQ(FilesBelow(tree.Host("Dst")).size(), 3u);
}

TEST_F(SafeCopy, DeleteMarkedFilesLooksAtTheTrailingMark) {
  tree.Write("M/a.txt~PTMP~");
  tree.Write("M/~PTMP~a.txt~PTMP~");
  tree.Write("M/~PTMP~a.txt");
  tree.Write("M/a.txt");
  EXPECT_EQ(DeleteMarkedFiles("C:\\M", true, false), 0);
  // Two of the four names end in the mark and are gone; a mark at the front alone does not count.
  EXPECT_EQ(FilesBelow(tree.Host("M")).size(), 2u);
  EXPECT_TRUE(tree.Exists("M/~PTMP~a.txt"));
  // With false as the second argument, the files without a trailing mark are the ones deleted.
  EXPECT_EQ(DeleteMarkedFiles("C:\\M", false, false), 0);
  EXPECT_TRUE(FilesBelow(tree.Host("M")).empty());
}

TEST_F(SafeCopy, LinksAreCopiedAsLinksAndNotEntered) {
  tree.Write("Outside/secret.txt", "s");
  fs::create_directory_symlink(tree.Host("Outside"), tree.Host("Src/toOutside"));
  // Src/toOutside points at a folder beside Src. Entering it would copy, and in this move delete,
  // secret.txt.
  ASSERT_EQ(MoveFolderTreeSafe("C:\\Src", "C:\\Dst", true, true), 0);
  EXPECT_TRUE(fs::is_symlink(tree.Host("Dst/toOutside")));
  EXPECT_EQ(fs::read_symlink(tree.Host("Dst/toOutside")), tree.Host("Outside"));
  EXPECT_TRUE(tree.Exists("Outside/secret.txt"));
  // The move leaves the source's folders, empty of files and links.
  EXPECT_TRUE(tree.Exists("Src/Sub/Deeper"));
  EXPECT_FALSE(tree.Exists("Src/toOutside"));
  EXPECT_TRUE(FilesBelow(tree.Host("Src")).empty());
}

TEST_F(SafeCopy, SingleFileCopyReplacesAReadOnlyTarget) {
  tree.Write("ro.txt", "old");
  ASSERT_EQ(SetReadOnly("C:\\ro.txt", true), 0u);
  ASSERT_EQ(CopyFileSafe("C:\\Src\\a.txt", "C:\\ro.txt", true), 0);
  EXPECT_EQ(FilesBelow(tree.Host(""))["ro.txt"], "aaa");
  EXPECT_EQ(WriteTime(tree.Host("ro.txt")), WriteTime(tree.Host("Src/a.txt")));
  EXPECT_EQ(GetFileAttributesA("C:\\ro.txt") & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_FALSE(tree.Exists("~PTMP~ro.txt~PTMP~"));
  // A missing source gives 2, the Windows code for a file not found, and the target keeps its
  // text.
  EXPECT_EQ(CopyFileSafe("C:\\missing.txt", "C:\\ro.txt", true), 2);
  EXPECT_EQ(FilesBelow(tree.Host(""))["ro.txt"], "aaa");
  ASSERT_EQ(MoveFileSafe("C:\\Src\\Sub\\b.txt", "C:\\moved.txt", false), 0);
  EXPECT_FALSE(tree.Exists("Src/Sub/b.txt"));
  EXPECT_EQ(FilesBelow(tree.Host(""))["moved.txt"], "bbbb");
}

TEST_F(SafeCopy, AFailedStepIsToldByItsMessage) {
  // An open old file cannot be deleted, so the step that deletes the target's old files fails.
  CFile open("C:\\Dst\\extra.txt", CFile::modeRead | CFile::shareDenyNone);
  // The open handle does not share deletion, so the delete ends in a sharing violation, and that
  // code is the result.
  EXPECT_EQ(CopyFolderTreeSafe("C:\\Src", "C:\\Dst", true, false), int(ERROR_SHARING_VIOLATION));
  ASSERT_EQ(services.warnings.size(), 1u);
  EXPECT_EQ(services.warnings[0], "Borttagning av gamla filer misslyckades.");
  open.Close();
  EXPECT_EQ(DeleteTempCopies("C:\\Dst"), 0);
}

TEST(SafeCopyHostileNames, CopiesNeverReachOutsideTheirTrees) {
  for (const CHostileShape& shape : HostileShapes()) {
    SCOPED_TRACE(shape.what);
    {
      CScratchTree tree;
      CScriptedFileServices services;
      MakeHostileTree(tree, shape);
      const std::set<std::string> before = HostSnapshot(tree);
      EXPECT_EQ(CopyFolderTreeSafe("C:\\Tree", "C:\\Copy", true, true), 0);
      // Of the tree's entries just plain.txt is copied; the hostile entry is left out.
      EXPECT_EQ(FilesBelow(tree.Host("Copy")), (std::map<std::string, std::string>{{"plain.txt", "plain"}}));
      EXPECT_EQ(HostSnapshot(tree, "Copy"), before);
    }
    {
      CScratchTree tree;
      CScriptedFileServices services;
      MakeHostileTree(tree, shape);
      tree.Write("Src/new.txt", "new");
      const std::set<std::string> outside = HostSnapshot(tree, "Tree");
      EXPECT_EQ(CopyFolderTreeSafe("C:\\Src", "C:\\Tree", true, true), 0);
      EXPECT_EQ(HostSnapshot(tree, "Tree"), outside);
      EXPECT_TRUE(tree.Exists(shape.hostEntry));
      EXPECT_TRUE(tree.Exists("Tree/new.txt"));
      // The old file plain.txt has no counterpart in Src and is deleted, while the hostile entry
      // stays.
      EXPECT_FALSE(tree.Exists("Tree/plain.txt"));
    }
  }
}

// A source that cannot be searched, in full or in one subfolder, fails the copy with the search's error and its
// message before any old file of the target is touched.
TEST_F(SafeCopy, ASourceThatCannotBeSearchedLeavesTheTargetAsItWas) {
  // Each name is short enough for a host file system; it is the joined search path that passes the
  // Windows limit of 260 characters.
  const std::string wide(200, 'w');
  const std::string deep(50, 'd');
  tree.Write("Long/top.txt", "top");
  tree.Write("Long/" + wide + "/" + deep + "/bottom.txt", "bottom");  // C:\Long\w...\d...\*.* is 263 long
  struct Case {
    const char* source;
    const char* target;
    DWORD error;
  };
  const Case cases[] = {
      {"C:\\NoSuchFolder", "C:\\Dst", ERROR_PATH_NOT_FOUND},
      {"C:\\NoSuchFolder", "C:\\NewTarget", ERROR_PATH_NOT_FOUND},
      {"C:\\Long", "C:\\Dst", ERROR_FILENAME_EXCED_RANGE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " -> " + c.target);
    // The services live through all three cases, so the previous warning has to go first.
    services.warnings.clear();
    const std::set<std::string> before = HostSnapshot(tree);
    EXPECT_EQ(CopyFolderTreeSafe(c.source, c.target, true, true), int(c.error));
    // For NewTarget this also shows that the target folder is not created.
    EXPECT_EQ(HostSnapshot(tree), before);
    EXPECT_EQ(services.warnings,
              std::vector<std::string>{"Kopiering av filer misslyckades, temporära filer kommer att tas bort."});
  }
}

// Before the application has registered its file services the warnings still reach the user.
TEST(SafeCopyWithoutServices, WarningsGoThroughTheMessageFunctions) {
  CScratchTree tree;
  CScriptedMessageBox box;
  EXPECT_EQ(CopyFolderTreeSafe("C:\\NoSuchFolder", "C:\\Dst", true, true), int(ERROR_PATH_NOT_FOUND));
  ASSERT_EQ(box.Boxes().size(), 1u);
  EXPECT_EQ(box.Boxes()[0].text, "Kopiering av filer misslyckades, temporära filer kommer att tas bort.");
  EXPECT_EQ(box.Boxes()[0].type & MB_ICONMASK, UINT(MB_ICONWARNING));
}
