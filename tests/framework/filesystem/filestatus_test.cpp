#include "framework/filesystem/filestatus.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/cfile.h"
#include "platform/base/fileapi.h"
#include "tests/support/scratchtree.h"

TEST(FileStatus, StampsSizeAttributeAndName) {
  CScratchTree tree;
  setenv("TZ", "Europe/Stockholm", 1);
  tzset();
  tree.Write("Data/a.txt", "12345");
  CFileStatus raw;
  ASSERT_TRUE(CFile::GetStatus("C:\\Data\\a.txt", raw));
  raw.m_mtime = 1719835200;  // 2024-07-01 12:00 UTC, 14:00 in Stockholm
  raw.m_attribute |= FILE_ATTRIBUTE_READONLY;
  CFile::SetStatus("C:\\Data\\a.txt", raw);
  CPFileStatus status;
  ASSERT_TRUE(GetFileStatus("C:\\data\\A.txt", status));
  CPDateTime expected;
  ASSERT_TRUE(expected.Set(2024, 7, 1, 14, 0, 0));
  EXPECT_EQ(status.modified, expected);
  EXPECT_TRUE(status.created.IsValid());
  EXPECT_TRUE(status.accessed.IsValid());
  EXPECT_EQ(status.size, 5);
  EXPECT_EQ(status.attribute, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_STREQ(status.fullName, "C:\\data\\A.txt");
}

TEST(FileStatus, FailureClearsSizeAttributeAndName) {
  CScratchTree tree;
  CPFileStatus status;
  status.size = 7;
  status.attribute = 1;
  status.fullName[0] = 'x';
  EXPECT_FALSE(GetFileStatus("C:\\missing.txt", status));
  EXPECT_EQ(status.size, 0);
  EXPECT_EQ(status.attribute, 0);
  EXPECT_STREQ(status.fullName, "");
}
