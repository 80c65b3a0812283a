/*
 * Checks directory search against a scratch folder tree that is seen as drive C:. A search has two
 * steps: FindFile starts it and tells whether something matches, and FindNextFile must then be
 * called before the first entry can be read. The cases cover the order and filtering of entries,
 * the attributes, paths and times of the current entry, and one finder used for several searches
 * in turn.
 */
#include "framework/filesystem/pfilefind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/values/date.h"
#include "framework/values/timeofday.h"
#include "platform/base/cfile.h"
#include "tests/support/scratchtree.h"

namespace {

// A search that finds nothing gives an empty list, so a pattern without matches can be compared
// like the others.
std::vector<std::string> Walk(CPFileFind& finder, const char* pattern) {
  std::vector<std::string> names;
  if (!finder.FindFile(pattern)) return names;
  while (finder.FindNextFile()) names.push_back(finder.GetFileName().str());
  return names;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(CPFileFind, VisitsDotsAndMatchesOnceEach) {
  CScratchTree tree;
  tree.MakeFolder("Empty");
  tree.Write("Data/a.txt", "12345");
  tree.Write("Data/b.TXT");
  tree.Write("Data/c.doc");
  tree.MakeFolder("Data/Sub");
  struct Case {
    const char* pattern;
    Names names;
  };
  const Case cases[] = {
      {"C:\\Empty\\*.*", {".", ".."}},
      {"C:\\Data\\*.txt", {"a.txt", "b.TXT"}},
      {"C:\\Data\\a.txt", {"a.txt"}},
      {"C:\\Data\\*.*", {".", "..", "a.txt", "b.TXT", "c.doc", "Sub"}},
      {"C:\\Data\\*.pdf", {}},
  };
  // One finder serves all five patterns in turn, so each FindFile must start afresh whatever state
  // the previous walk left.
  CPFileFind finder;
  for (const Case& c : cases) EXPECT_EQ(Walk(finder, c.pattern), c.names) << c.pattern;
  EXPECT_FALSE(finder.FindFile("C:\\Data\\*.pdf"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(finder.FindNextFile());
}

TEST(CPFileFind, DotsAndAttributesOfTheCurrentEntry) {
  CScratchTree tree;
  tree.MakeFolder("Empty");
  CPFileFind finder;
  ASSERT_TRUE(finder.FindFile("C:\\Empty\\*.*"));
  ASSERT_TRUE(finder.FindNextFile());
  EXPECT_TRUE(finder.IsDots());
  ASSERT_TRUE(finder.FindNextFile());
  EXPECT_TRUE(finder.IsDots());
  EXPECT_TRUE(finder.IsDirectory());
  EXPECT_FALSE(finder.IsSubfolder());
  EXPECT_FALSE(finder.FindNextFile());

  tree.Write("Data/a.txt", "12345");
  // The link leads to the scratch root, above its own folder, so a walk that took it for a
  // subfolder would go round in circles.
  std::filesystem::create_directory_symlink(tree.Root(), tree.Host("Data/out"));
  // The lower-case folder and the upper-case extension differ from the names on disk, so the match
  // must ignore case.
  ASSERT_TRUE(finder.FindFile("C:\\data\\a.TXT"));
  ASSERT_TRUE(finder.FindNextFile());
  EXPECT_EQ(finder.GetLength(), 5u);
  EXPECT_TRUE(finder.IsArchived());
  EXPECT_FALSE(finder.IsReadOnly());
  EXPECT_FALSE(finder.IsDots());
  EXPECT_EQ(finder.GetFileTitle(), "a");
  FILETIME written;
  EXPECT_TRUE(finder.GetLastWriteTime(written));
  EXPECT_NE(FileTimeValue(written), 0u);
  EXPECT_FALSE(finder.FindNextFile());

  ASSERT_TRUE(finder.FindFile("C:\\Data\\out"));
  ASSERT_TRUE(finder.FindNextFile());
  EXPECT_TRUE(finder.IsDirectory());
  EXPECT_TRUE(finder.IsLink());
  EXPECT_FALSE(finder.IsSubfolder());
}

TEST(CPFileFind, PathsOfTheCurrentEntry) {
  CScratchTree tree;
  tree.Write("Data/a.txt");
  tree.Write("top.txt");
  CPFileFind finder;
  ASSERT_TRUE(finder.FindFile("C:\\Data\\*.*"));
  EXPECT_EQ(finder.GetFileName(), "");
  // A non-zero start value shows that the failed call clears the time instead of leaving it alone.
  FILETIME time{1, 1};
  EXPECT_FALSE(finder.GetCreationTime(time));
  EXPECT_EQ(FileTimeValue(time), 0u);
  EXPECT_EQ(finder.GetRoot(), "C:\\Data");
  // Steps past . and .. and stops with a.txt as the current entry.
  while (finder.FindNextFile() && finder.IsDots()) {
  }
  EXPECT_EQ(finder.GetFilePath(), "C:\\Data\\a.txt");
  EXPECT_EQ(finder.GetFileURL(), "file://C:\\Data\\a.txt");
  ASSERT_TRUE(finder.FindFile("C:\\*.*"));  // a second search ends the first
  EXPECT_EQ(finder.GetRoot(), "C:");
  ASSERT_TRUE(finder.FindNextFile());
  EXPECT_EQ(finder.GetFilePath(), "C:\\Data");
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\Data"));
  ASSERT_TRUE(finder.FindFile());
  EXPECT_EQ(finder.GetRoot(), "C:\\Data");
  finder.Close();
  EXPECT_FALSE(finder.FindNextFile());
}

TEST(CPFileFind, StampsInLocalTime) {
  CScratchTree tree;
  // The zone must be set, and tzset called, before stamps are converted, or the expected hour 12
  // would depend on the machine.
  setenv("TZ", "Europe/Stockholm", 1);
  tzset();
  tree.Write("Data/a.txt");
  CFileStatus status;
  ASSERT_TRUE(CFile::GetStatus("C:\\Data\\a.txt", status));
  status.m_mtime = 1704107045;  // 2024-01-01 11:04:05 UTC, 12:04:05 in Stockholm
  CFile::SetStatus("C:\\Data\\a.txt", status);
  CPFileFind finder;
  CPDate date;
  CPTime time;
  ASSERT_TRUE(finder.FindFile("C:\\Data\\a.txt"));
  // Before FindNextFile there is no current entry, so the call fails and both values stay unset.
  EXPECT_FALSE(finder.GetLastWriteTime(date, time));
  EXPECT_FALSE(date.HasValue());
  EXPECT_FALSE(time.IsValid());
  ASSERT_TRUE(finder.FindNextFile());
  ASSERT_TRUE(finder.GetLastWriteTime(date, time));
  EXPECT_EQ(date.GetYear(), 2024);
  EXPECT_EQ(date.GetMonth(), 1);
  EXPECT_EQ(date.GetDay(), 1);
  EXPECT_EQ(time.GetText(2, ':'), "12:04:05");
  EXPECT_TRUE(finder.GetCreationTime(date, time));
  EXPECT_TRUE(finder.GetLastAccessTime(date, time));
}
