#include "platform/base/fileapi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratchtree.h"

namespace {

std::vector<std::string> Search(const char* pattern, DWORD* error = nullptr) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  const HANDLE search = FindFirstFileA(pattern, &data);
  if (error) *error = GetLastError();
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    names.emplace_back(data.cFileName);
  } while (FindNextFileA(search, &data));
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  FindClose(search);
  return names;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(FileApi, SearchWithWildcardsAndDots) {
  CScratchTree tree;
  tree.Write("D/b.TXT");
  tree.Write("D/a.txt");
  tree.Write("D/readme");
  tree.Write("D/c.txt.bak");
  tree.MakeFolder("D/Sub");
  tree.MakeFolder("Empty");
  struct Case {
    const char* pattern;
    Names names;
  };
  const Case cases[] = {
      {"C:\\D\\*.*", {".", "..", "a.txt", "b.TXT", "c.txt.bak", "readme", "Sub"}},
      {"C:\\d\\*.txt", {"a.txt", "b.TXT"}},
      {"C:\\D\\?.*", {".", "..", "a.txt", "b.TXT", "c.txt.bak"}},
      {"C:\\D\\readme.*", {"readme"}},
      {"C:\\D\\*.", {".", "..", "readme", "Sub"}},
      {"C:\\D\\A.TXT", {"a.txt"}},
      {"C:\\Empty\\*.*", {".", ".."}},
      {"C:\\*.*", {"D", "Empty"}},  // a drive root has no dot entries
  };
  for (const Case& c : cases) EXPECT_EQ(Search(c.pattern), c.names) << c.pattern;
  DWORD error = 0;
  EXPECT_TRUE(Search("C:\\D\\*.doc", &error).empty());
  EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(Search("C:\\Missing\\*.*", &error).empty());
  EXPECT_EQ(error, ERROR_PATH_NOT_FOUND);
}

TEST(FileApi, AttributesOfFilesFoldersAndLinks) {
  CScratchTree tree;
  tree.Write("f.txt");
  tree.Write(".hidden");
  tree.MakeFolder("Dir");
  std::filesystem::create_directory_symlink(tree.Root(), tree.Host("link"));
  EXPECT_EQ(GetFileAttributesA("C:\\F.TXT"), FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(GetFileAttributesA("C:\\.hidden"), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(GetFileAttributesA("C:\\Dir\\"), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesA("C:\\"), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesA("C:\\link"), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
  struct Missing {
    const char* path;
    DWORD error;
  };
  const Missing missing[] = {
      {"C:\\nothing.txt", ERROR_FILE_NOT_FOUND},
      {"C:\\No\\nothing.txt", ERROR_PATH_NOT_FOUND},
      {"Q:\\x", ERROR_PATH_NOT_FOUND},
      {"\\\\srv\\share\\x", ERROR_BAD_NETPATH},
  };
  for (const Missing& m : missing) {
    EXPECT_EQ(GetFileAttributesA(m.path), INVALID_FILE_ATTRIBUTES) << m.path;
    EXPECT_EQ(GetLastError(), m.error) << m.path;
  }
}

TEST(FileApi, ReadOnlyFilesRefuseDeletionAndOverwriting) {
  CScratchTree tree;
  tree.Write("ro.txt", "old");
  tree.Write("src.txt", "new");
  ASSERT_TRUE(SetFileAttributesA("C:\\ro.txt", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributesA("C:\\ro.txt"), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_FALSE(DeleteFileA("C:\\ro.txt"));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(CopyFileA("C:\\src.txt", "C:\\ro.txt", FALSE));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(MoveFileExA("C:\\src.txt", "C:\\ro.txt", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  ASSERT_TRUE(SetFileAttributesA("C:\\ro.txt", FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(DeleteFileA("C:\\ro.txt"));
  EXPECT_FALSE(tree.Exists("ro.txt"));
}

TEST(FileApi, AttributesOfALinkNeverReachItsTarget) {
  CScratchTree tree;
  tree.Write("outside.txt");
  std::filesystem::create_symlink(tree.Host("outside.txt"), tree.Host("link.txt"));
  ASSERT_TRUE(SetFileAttributesA("C:\\link.txt", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributesA("C:\\outside.txt"), FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_TRUE(DeleteFileA("C:\\link.txt"));
  EXPECT_TRUE(tree.Exists("outside.txt"));
}

TEST(FileApi, CopyKeepsTimeAndAttributes) {
  CScratchTree tree;
  tree.Write("a.txt", "contents");
  const auto stamp = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
  std::filesystem::last_write_time(tree.Host("a.txt"), stamp);
  ASSERT_TRUE(SetFileAttributesA("C:\\a.txt", FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(CopyFileA("C:\\A.txt", "C:\\b.txt", TRUE));
  EXPECT_EQ(std::filesystem::last_write_time(tree.Host("b.txt")), stamp);
  EXPECT_EQ(std::filesystem::file_size(tree.Host("b.txt")), 8u);
  EXPECT_TRUE(GetFileAttributesA("C:\\b.txt") & FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(CopyFileA("C:\\a.txt", "C:\\b.txt", TRUE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_FALSE(CopyFileA("C:\\missing.txt", "C:\\c.txt", FALSE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(FileApi, CopyOfALinkCopiesTheLinkOnlyWhenAsked) {
  CScratchTree tree;
  tree.Write("target.txt", "abc");
  std::filesystem::create_symlink("target.txt", tree.Host("link.txt"));
  ASSERT_TRUE(CopyFileExA("C:\\link.txt", "C:\\linkcopy.txt", nullptr, nullptr, nullptr, COPY_FILE_COPY_SYMLINK));
  EXPECT_TRUE(std::filesystem::is_symlink(tree.Host("linkcopy.txt")));
  EXPECT_EQ(std::filesystem::read_symlink(tree.Host("linkcopy.txt")), "target.txt");
  ASSERT_TRUE(CopyFileA("C:\\link.txt", "C:\\plain.txt", FALSE));
  EXPECT_FALSE(std::filesystem::is_symlink(tree.Host("plain.txt")));
  EXPECT_EQ(std::filesystem::file_size(tree.Host("plain.txt")), 3u);
}

TEST(FileApi, MoveDoesNotReplaceUnlessAsked) {
  CScratchTree tree;
  tree.Write("a.txt", "a");
  tree.Write("b.txt", "bb");
  EXPECT_FALSE(MoveFileA("C:\\a.txt", "C:\\b.txt"));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  ASSERT_TRUE(MoveFileExA("C:\\a.txt", "C:\\b.txt", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(std::filesystem::file_size(tree.Host("b.txt")), 1u);
  ASSERT_TRUE(MoveFileA("C:\\b.txt", "C:\\B.TXT"));  // a change of case alone
  EXPECT_TRUE(tree.Exists("B.TXT"));
  EXPECT_FALSE(tree.Exists("b.txt"));
  tree.MakeFolder("Dir/Sub");
  ASSERT_TRUE(MoveFileA("C:\\Dir", "C:\\Moved"));
  EXPECT_TRUE(tree.Exists("Moved/Sub"));
}

TEST(FileApi, FoldersAreCreatedAndRemovedOneLevelAtATime) {
  CScratchTree tree;
  EXPECT_FALSE(CreateDirectoryA("C:\\A\\B", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  ASSERT_TRUE(CreateDirectoryA("C:\\A", nullptr));
  EXPECT_FALSE(CreateDirectoryA("C:\\a\\", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  ASSERT_TRUE(CreateDirectoryA("C:\\a\\B", nullptr));
  EXPECT_FALSE(RemoveDirectoryA("C:\\A"));
  EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\A\\B"));
  EXPECT_FALSE(RemoveDirectoryA("C:\\A\\B"));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  ASSERT_TRUE(SetCurrentDirectoryA(".."));
  char current[MAX_PATH];
  EXPECT_EQ(GetCurrentDirectoryA(MAX_PATH, current), 4u);
  EXPECT_STREQ(current, "C:\\A");
  EXPECT_TRUE(RemoveDirectoryA("B"));
  EXPECT_FALSE(RemoveDirectoryA("C:\\"));
  EXPECT_FALSE(DeleteFileA("C:\\A"));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(FileApi, BufferProtocolAndTemporaryFolder) {
  CScratchTree tree;
  char small[4];
  const DWORD needed = GetTempPathA(sizeof small, small);
  ASSERT_GT(needed, sizeof small);
  std::string buffer(needed, '\0');
  EXPECT_EQ(GetTempPathA(needed, buffer.data()), needed - 1);
  buffer.resize(needed - 1);
  EXPECT_EQ(buffer.back(), '\\');
  EXPECT_EQ(GetFileAttributesA(buffer.c_str()), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(HostPathToWindows(tree.Root() + "/temp") + "\\", buffer.c_str());
  char full[MAX_PATH];
  char* filePart = nullptr;
  ASSERT_EQ(GetFullPathNameA("Data\\f.txt", MAX_PATH, full, &filePart), 13u);
  EXPECT_STREQ(full, "C:\\Data\\f.txt");
  EXPECT_STREQ(filePart, "f.txt");
}
