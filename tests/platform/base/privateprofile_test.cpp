#include "platform/base/privateprofile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/drives.h"
#include "tests/support/childprocesses.h"

namespace {

class PrivateProfileTest : public ::testing::Test {
 protected:
  PrivateProfileTest()
      : root_(std::filesystem::temp_directory_path() / ("profile-" + std::to_string(::getpid()))),
        drive_('C', CDriveMapping{(std::filesystem::create_directories(root_), root_.string())}) {}
  ~PrivateProfileTest() override { std::filesystem::remove_all(root_); }

  std::string HostText(const std::string& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static std::string Read(const char* section, const char* key, const char* defaultText, const char* file,
                          DWORD size = 256) {
    std::string buffer(size, 'x');
    const DWORD length = GetPrivateProfileStringA(section, key, defaultText, buffer.data(), size, file);
    return buffer.substr(0, length);
  }

  std::filesystem::path root_;
  CDriveMappingOverride drive_;
};

}  // namespace

TEST_F(PrivateProfileTest, WritesAndReadsBack) {
  EXPECT_TRUE(WritePrivateProfileStringA("KAXO Fjolmar", "CacheFile", "1", "C:\\Fjolmar.ini"));
  EXPECT_TRUE(WritePrivateProfileStringA("kaxo fjolmar", "Name", "Kassa & bank", "c:\\FJOLMAR.INI"));
  EXPECT_TRUE(WritePrivateProfileStringA("Log", "LogFile", "C:\\t.txt", "C:\\Fjolmar.ini"));
  EXPECT_EQ(HostText("Fjolmar.ini"), "[KAXO Fjolmar]\r\nCacheFile=1\r\nName=Kassa & bank\r\n\r\n[Log]\r\nLogFile=C:\\t.txt\r\n");
  EXPECT_EQ(Read("KAXO FJOLMAR", "name", "d", "C:\\Fjolmar.ini"), "Kassa & bank");
  EXPECT_EQ(Read("KAXO Fjolmar", "Missing", "def  ", "C:\\Fjolmar.ini"), "def");  // trailing blanks of the default go
  EXPECT_EQ(Read("KAXO Fjolmar", "Missing", nullptr, "C:\\Fjolmar.ini"), "");
  EXPECT_EQ(Read("KAXO Fjolmar", "CacheFile", "d", "C:\\Missing.ini"), "d");
  EXPECT_EQ(Read(nullptr, nullptr, "", "C:\\Fjolmar.ini"), std::string("KAXO Fjolmar\0Log\0", 17));
  EXPECT_EQ(Read("Log", nullptr, "", "C:\\Fjolmar.ini"), std::string("LogFile\0", 8));
  EXPECT_EQ(Read(nullptr, nullptr, "", "C:\\Fjolmar.ini", 8), std::string("KAXO Fj\0", 6));
}

TEST_F(PrivateProfileTest, LongValuesAreCutToTheBuffer) {
  const std::string value(500, 'v');
  ASSERT_TRUE(WritePrivateProfileStringA("S", "k", value.c_str(), "C:\\a.ini"));
  EXPECT_EQ(Read("S", "k", "", "C:\\a.ini", 200), std::string(199, 'v'));
  EXPECT_EQ(Read("S", "k", "", "C:\\a.ini", 501), value);
}

TEST_F(PrivateProfileTest, DeletesKeysAndSections) {
  ASSERT_TRUE(WritePrivateProfileStringA("S", "a", "1", "C:\\a.ini"));
  ASSERT_TRUE(WritePrivateProfileStringA("S", "b", "2", "C:\\a.ini"));
  ASSERT_TRUE(WritePrivateProfileStringA("T", "c", "3", "C:\\a.ini"));
  EXPECT_TRUE(WritePrivateProfileStringA("s", "A", nullptr, "C:\\a.ini"));
  EXPECT_EQ(Read("S", "a", "gone", "C:\\a.ini"), "gone");
  EXPECT_EQ(Read("S", "b", "", "C:\\a.ini"), "2");
  EXPECT_TRUE(WritePrivateProfileStringA("t", nullptr, nullptr, "C:\\a.ini"));
  EXPECT_EQ(HostText("a.ini"), "[S]\r\nb=2\r\n\r\n");
  // Removing from a missing file creates nothing.
  EXPECT_TRUE(WritePrivateProfileStringA("S", "a", nullptr, "C:\\none.ini"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "none.ini"));
  EXPECT_FALSE(WritePrivateProfileStringA("S", "a", "1", "C:\\No Folder\\x.ini"));
  EXPECT_FALSE(WritePrivateProfileStringA("S", "a", "1", ""));
}

TEST_F(PrivateProfileTest, ReadsIntegersAsThePlatformDoes) {
  const struct {
    const char* value;
    UINT expected;
  } cases[] = {{"42", 42}, {"-7", UINT(-7)}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"0x1F", 31}, {" 5 ", 5}};
  for (const auto& c : cases) {
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", c.value, "C:\\n.ini"));
    EXPECT_EQ(GetPrivateProfileIntA("S", "k", 9, "C:\\n.ini"), c.expected) << c.value;
  }
  EXPECT_EQ(GetPrivateProfileIntA("S", "missing", 9, "C:\\n.ini"), 9u);
}

TEST_F(PrivateProfileTest, NamesWithoutFolderLiveInTheWindowsFolder) {
  char folder[64];
  ASSERT_EQ(GetWindowsDirectoryA(folder, sizeof folder), 10u);
  EXPECT_STREQ(folder, "C:\\WINDOWS");
  ASSERT_TRUE(WritePrivateProfileStringA("Mail", "MAPI", "1", "win.ini"));
  EXPECT_EQ(HostText("WINDOWS/win.ini"), "[Mail]\r\nMAPI=1\r\n");
  EXPECT_EQ(GetPrivateProfileIntA("Mail", "MAPI", 0, "WIN.INI"), 1u);
}

// Two processes that write one file at the same time keep every key of both.
TEST_F(PrivateProfileTest, WritersInTwoProcessesLoseNoKey) {
  constexpr int kKeysEach = 150;
  ASSERT_TRUE(RunInChildProcesses(2, [](int writer) {
    bool written = true;
    for (int i = 0; i < kKeysEach; ++i) {
      const std::string key = "w" + std::to_string(writer) + "k" + std::to_string(i);
      written = WritePrivateProfileStringA("Shared", key.c_str(), "1", "C:\\shared.ini") && written;
    }
    return written;
  }));
  for (int writer = 0; writer < 2; ++writer) {
    for (int i = 0; i < kKeysEach; ++i) {
      const std::string key = "w" + std::to_string(writer) + "k" + std::to_string(i);
      EXPECT_EQ(Read("Shared", key.c_str(), "missing", "C:\\shared.ini"), "1") << key;
    }
  }
}

// A writer killed between writing its new file and renaming it leaves that file; the next write removes it.
TEST_F(PrivateProfileTest, ReplacementsLeftByAKilledWriterAreRemoved) {
  std::ofstream(root_ / "a.ini.new-Ab12Cd") << "[S]\r\nhalf";
  std::ofstream(root_ / "other.ini.new-Ab12Cd") << "not of this file";
  ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "v", "C:\\a.ini"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "a.ini.new-Ab12Cd"));
  EXPECT_TRUE(std::filesystem::exists(root_ / "other.ini.new-Ab12Cd"));
  EXPECT_EQ(HostText("a.ini"), "[S]\r\nk=v\r\n");
}

// A value written again as it stands leaves the file alone (a start writes back most of its settings unchanged);
// a changed value, one that differs only in letter case, and a new key are written.
TEST_F(PrivateProfileTest, AnUnchangedValueIsNotWrittenAgain) {
  ASSERT_TRUE(WritePrivateProfileStringA("KAXO Fjolmar", "ColorScheme", "2", "C:\\Fjolmar.ini"));
  const auto fileId = [&] {
    struct stat info {};
    ::stat((root_ / "Fjolmar.ini").c_str(), &info);
    return info.st_ino;
  };
  const ino_t first = fileId();
  struct Case {
    const char* key;
    const char* value;
    bool rewritten;
  };
  const Case cases[] = {
      {"ColorScheme", "2", false}, {"colorscheme", "2", false}, {"ColorScheme", "3", true},
      {"LastPos", "Max 1,2", true}, {"LastPos", "max 1,2", true}, {"Statbar", "1", true},
      {"Statbar", "1", false},
  };
  ino_t before = first;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    EXPECT_TRUE(WritePrivateProfileStringA("KAXO Fjolmar", c.key, c.value, "C:\\Fjolmar.ini"));
    EXPECT_EQ(fileId() != before, c.rewritten);
    before = fileId();
  }
  EXPECT_EQ(HostText("Fjolmar.ini"), "[KAXO Fjolmar]\r\nColorScheme=3\r\nLastPos=max 1,2\r\nStatbar=1\r\n");
}

// The program's own profile is read once and kept until it is written: a start reads hundreds of values. A write
// reads the disk again under the store's lock, so another process's change shows from then on; so does a flush (a
// null section), and a drive mapped anew reads afresh. Plain reads see the file as it is.
TEST_F(PrivateProfileTest, AKeptFileIsReadOnceAndKeptUntilItIsWritten) {
  const auto kept = [](const char* key, const char* file = "C:\\Fjolmar.ini") {
    std::string buffer(64, 'x');
    return buffer.substr(0, GetKeptProfileStringA("S", key, "", buffer.data(), 64, file));
  };
  std::ofstream(root_ / "Fjolmar.ini") << "[S]\r\nColorScheme=2\r\n";
  EXPECT_EQ(kept("ColorScheme"), "2");
  std::ofstream(root_ / "Fjolmar.ini") << "[S]\r\nColorScheme=5\r\nStatbar=1\r\n";  // another process
  EXPECT_EQ(kept("ColorScheme", "c:\\FJOLMAR.INI"), "2") << "the kept copy, whatever the spelling";
  EXPECT_EQ(GetKeptProfileIntA("S", "Statbar", 7, "C:\\Fjolmar.ini"), 7u);
  EXPECT_EQ(Read("S", "ColorScheme", "", "C:\\Fjolmar.ini"), "5") << "a plain read sees the file as it is";

  ASSERT_TRUE(WritePrivateProfileStringA("S", "LastPos", "Max", "C:\\Fjolmar.ini"));
  EXPECT_EQ(kept("ColorScheme"), "5") << "the write read the disk again";
  EXPECT_EQ(GetKeptProfileIntA("S", "Statbar", 7, "C:\\Fjolmar.ini"), 1u);
  EXPECT_EQ(kept("LastPos"), "Max");

  std::ofstream(root_ / "Fjolmar.ini") << "[S]\r\nColorScheme=6\r\n";
  EXPECT_EQ(kept("ColorScheme"), "5");
  EXPECT_TRUE(WritePrivateProfileStringA(nullptr, nullptr, nullptr, "C:\\Fjolmar.ini"));
  EXPECT_EQ(kept("ColorScheme"), "6") << "a flush lets go of the kept copy";

  const std::filesystem::path other = root_ / "other";
  std::filesystem::create_directories(other);
  std::ofstream(other / "Fjolmar.ini") << "[S]\r\nColorScheme=8\r\n";
  const CDriveMappingOverride elsewhere('C', CDriveMapping{other.string()});
  EXPECT_EQ(kept("ColorScheme"), "8") << "the drive's new folder";
}
