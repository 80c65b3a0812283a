#include "platform/base/drives.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/codepage.h"
#include "platform/base/fileapi.h"
#include "tests/support/scratchtree.h"

TEST(Drives, FullPathsResolveAgainstTheCurrentFolder) {
  CScratchTree tree;
  tree.MakeFolder("Data/Sub");
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\Data"));
  struct Case {
    const char* path;
    const char* full;
  };
  const Case cases[] = {
      {"b.txt", "C:\\Data\\b.txt"},
      {"Sub\\", "C:\\Data\\Sub\\"},
      {"..\\..\\..\\x", "C:\\x"},
      {"C:/A//B/./c", "C:\\A\\B\\c"},
      {"\\Top", "C:\\Top"},
      {"C:rel", "C:\\Data\\rel"},
      {"D:rel", "D:\\rel"},
      {"z:\\usr\\..\\etc", "Z:\\etc"},
      {"\\\\srv\\share\\d\\..\\f", "\\\\srv\\share\\f"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetFullWindowsPath(c.path), c.full) << c.path;
}

TEST(Drives, NamesAreFoundIgnoringCase) {
  CScratchTree tree;
  tree.Write("BIN/BlkData.bin", "data");
  std::string host;
  ASSERT_EQ(WindowsPathToHost("C:\\bin\\blkdata.BIN", host), ERROR_SUCCESS);
  EXPECT_EQ(host, tree.Host("BIN/BlkData.bin"));
  // A name that does not exist yet keeps its case below the folder that was found.
  ASSERT_EQ(WindowsPathToHost("C:\\bin\\New\\File.TXT", host), ERROR_SUCCESS);
  EXPECT_EQ(host, tree.Host("BIN/New/File.TXT"));
}

TEST(Drives, SwedishNamesRoundTripToTheDisk) {
  CScratchTree tree;
  const std::u8string hostName = u8"Årsbokslut åäö.txt";
  const std::string ansiName = Utf8ToCp1252(std::string(hostName.begin(), hostName.end()));
  ASSERT_EQ(ansiName.size(), 18u);  // one byte a letter inside the system
  std::string host;
  ASSERT_EQ(WindowsPathToHost(("C:\\" + ansiName).c_str(), host), ERROR_SUCCESS);
  EXPECT_EQ(host, tree.Host(std::string(hostName.begin(), hostName.end())));
  tree.Write(std::string(hostName.begin(), hostName.end()));
  WIN32_FIND_DATAA data;
  const HANDLE search = FindFirstFileA("C:\\ÅRSBOKSLUT*", &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_EQ(std::string(data.cFileName), ansiName);
  FindClose(search);
  EXPECT_EQ(HostPathToWindows(host), CString("C:\\") + ansiName.c_str());
}

TEST(Drives, HostPathsBecomeWindowsPathsThroughTheClosestDrive) {
  CScratchTree tree;
  EXPECT_EQ(HostPathToWindows(tree.Host("Bolag/BIN")), "C:\\Bolag\\BIN");
  EXPECT_EQ(HostPathToWindows(tree.Root() + "/c"), "C:\\");
  EXPECT_EQ(HostPathToWindows("/usr/share/doc"), "Z:\\usr\\share\\doc");
  {
    CDriveMappingOverride noZ('Z', CDriveMapping{});
    EXPECT_EQ(HostPathToWindows("/usr/share/doc"), "");
  }
}

TEST(Drives, UnmappedDrivesAndNetworkPathsFail) {
  CScratchTree tree;
  std::string host;
  EXPECT_EQ(WindowsPathToHost("Q:\\x", host), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(WindowsPathToHost("\\\\srv\\share\\x", host), ERROR_BAD_NETPATH);
  EXPECT_EQ(WindowsPathToHost("C:\\a|b", host), ERROR_INVALID_NAME);
  EXPECT_EQ(GetDriveTypeA("Q:\\"), DRIVE_NO_ROOT_DIR);
  EXPECT_EQ(GetDriveTypeA("C:\\"), DRIVE_FIXED);
  CDriveMappingOverride cd('E', CDriveMapping{tree.Root(), DRIVE_CDROM, 1234});
  EXPECT_EQ(GetDriveTypeA("e:\\"), DRIVE_CDROM);
  ULONGLONG freeBytes = 0;
  ASSERT_TRUE(GetDiskFreeSpaceExA("E:\\", &freeBytes, nullptr, nullptr));
  EXPECT_EQ(freeBytes, 1234u);
  ULONGLONG total = 0;
  ASSERT_TRUE(GetDiskFreeSpaceExA("C:\\", &freeBytes, &total, nullptr));
  EXPECT_GT(total, 0u);
  EXPECT_LE(freeBytes, total);
  EXPECT_FALSE(GetDiskFreeSpaceExA("Q:\\", &freeBytes, nullptr, nullptr));
  EXPECT_TRUE(GetLogicalDrives() & (1u << 4));
}
