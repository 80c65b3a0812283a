#include "framework/filesystem/inifile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "framework/filesystem/appprofile.h"
#include "platform/base/drives.h"

namespace {

// C: and the registry in a scratch folder; the application's ini file is C:\App.ini.
class IniFileTest : public ::testing::Test {
 protected:
  IniFileTest()
      : root_(std::filesystem::temp_directory_path() / ("inifile-" + std::to_string(::getpid()))),
        drive_('C', CDriveMapping{(std::filesystem::create_directories(root_), root_.string())}) {
    SetRegistryFolder((root_ / "Registry").string());
    CApplicationProfile profile;
    profile.iniPath = "C:\\App.ini";
    profile.section = "KAXO Fjolmar";
    SetApplicationProfile(profile);
  }
  ~IniFileTest() override {
    SetApplicationProfile(CApplicationProfile());
    SetRegistryFolder("");
    std::filesystem::remove_all(root_);
  }

  static void SetValue(HKEY root, const char* path, const char* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), LONG(ERROR_SUCCESS));
    ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size), LONG(ERROR_SUCCESS));
    RegCloseKey(key);
  }

  std::filesystem::path root_;
  CDriveMappingOverride drive_;
};

}  // namespace

TEST_F(IniFileTest, MissingFileNamesNeverReachTheSystem) {
  EXPECT_EQ(IniReadInt("S", "k", 7, ""), 0);
  EXPECT_EQ(IniReadInt("S", "k", 7, nullptr), 0);
  EXPECT_FALSE(IniReadBool("S", "k", true, ""));
  EXPECT_EQ(IniReadString("S", "k", "d", ""), "");
  EXPECT_FALSE(IniWriteString("S", "k", "v", ""));
  EXPECT_FALSE(IniWriteString("S", nullptr, "v", "C:\\a.ini"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "a.ini"));
  EXPECT_EQ(IniReadString("S", "k", nullptr, "C:\\a.ini"), "");  // a null default reads nothing
  EXPECT_EQ(IniReadInt("S", "k", 7, "C:\\a.ini"), 7);            // a missing file is empty
}

TEST_F(IniFileTest, RoundTripsOfLongValuesBooleansAndDeletion) {
  CPIniFile ini("C:\\Settings.ini", "Web");
  const CString longValue(std::string(500, 'x') + "end");
  EXPECT_TRUE(ini.WriteString("Long", longValue));
  EXPECT_EQ(ini.GetString("Long", ""), longValue);  // the buffer grows from 200 through 400 to 800
  const CString exactly198(std::string(198, 'y'));   // fills the first buffer up to its last two characters
  EXPECT_TRUE(ini.WriteString("Edge", exactly198));
  EXPECT_EQ(ini.GetString("Edge", ""), exactly198);
  EXPECT_TRUE(ini.WriteBool("On", true));
  EXPECT_EQ(IniReadString("Web", "On", "", "C:\\Settings.ini"), "1");
  EXPECT_TRUE(ini.GetBool("On", false));
  EXPECT_TRUE(ini.GetBool("Missing", true));
  EXPECT_TRUE(ini.WriteInt("Count", -12));
  EXPECT_EQ(ini.GetInt("Count", 0), -12);
  ini.DeleteKey("Count");
  EXPECT_EQ(ini.GetInt("Count", 5), 5);
  ini.DeleteSection();
  EXPECT_EQ(ini.GetString("Long", "gone"), "gone");
}

TEST_F(IniFileTest, MigratedSettingsMoveFromTheApplicationFile) {
  ASSERT_TRUE(IniWriteString("KAXO Fjolmar", "Server", "old.example", "C:\\App.ini"));
  ASSERT_TRUE(IniWriteString("KAXO Fjolmar", "Port", "abc", "C:\\App.ini"));
  ASSERT_TRUE(IniWriteString("KAXO Fjolmar", "Retries", "3", "C:\\App.ini"));
  CPIniFile ini("C:\\Web.ini", "Web");
  EXPECT_EQ(ini.GetStringMigrated("Server", "none"), "old.example");
  EXPECT_EQ(IniReadString("Web", "Server", "", "C:\\Web.ini"), "old.example");
  EXPECT_EQ(IniReadString("KAXO Fjolmar", "Server", "gone", "C:\\App.ini"), "gone");
  EXPECT_EQ(ini.GetStringMigrated("Server", "none"), "old.example");  // now from the object's own file
  EXPECT_EQ(ini.GetStringMigrated("Missing", "none"), "none");
  EXPECT_EQ(ini.GetIntMigrated("Port", 80), 80);
  EXPECT_EQ(ini.GetIntMigrated("Retries", 1), 3);
  EXPECT_TRUE(ini.GetBoolMigrated("Retries", false));
}

TEST_F(IniFileTest, DestroyingAnObjectOfAMissingFileCreatesNothing) {
  { CPIniFile ini("C:\\Never.ini", "S"); }
  EXPECT_FALSE(std::filesystem::exists(root_ / "Never.ini"));
}

TEST_F(IniFileTest, RegistryReaders) {
  const DWORD number = 42;
  SetValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\KAXO", "Number", REG_DWORD, &number, 4);
  SetValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\KAXO", "Text", REG_SZ, "abc", 4);
  SetValue(HKEY_CLASSES_ROOT, ".htm", nullptr, REG_SZ, "htmlfile", 9);
  SetValue(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command", nullptr, REG_SZ, "\"C:\\B\\b.exe\" %1", 16);
  EXPECT_EQ(ReadRegistryDword(HKEY_LOCAL_MACHINE, "SOFTWARE\\KAXO", "Number"), 42u);
  EXPECT_EQ(ReadRegistryDword(HKEY_LOCAL_MACHINE, "SOFTWARE\\KAXO", "Text"), 0u);  // not a REG_DWORD
  EXPECT_EQ(ReadRegistryDword(HKEY_LOCAL_MACHINE, "SOFTWARE\\None", "Number"), 0u);
  EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\KAXO", "Text"), "abc");
  EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\KAXO", "None"), "");
  char out[64] = "x";
  ReadClassesRootValue(".htm", "", out, sizeof out);
  EXPECT_STREQ(out, "htmlfile");
  ReadClassesRootValue("htmlfile", "shell\\open\\command", out, sizeof out);
  EXPECT_STREQ(out, "\"C:\\B\\b.exe\" %1");
  char small[5];
  ReadClassesRootValue("htmlfile", "shell\\open\\command", small, sizeof small);
  EXPECT_STREQ(small, "");  // a value larger than the room is not read
  ReadClassesRootValue(".none", "", out, sizeof out);
  EXPECT_STREQ(out, "");
}

TEST_F(IniFileTest, ApplicationProfileFromTheIniFileOrTheRegistry) {
  ASSERT_TRUE(IniWriteInt("KAXO Fjolmar", "SafeShellExecute", 1, "C:\\App.ini"));
  EXPECT_EQ(GetAppProfileInt("KAXO Fjolmar", "SafeShellExecute", 0), 1);
  CApplicationProfile profile = GetApplicationProfile();
  profile.registryKey = "KAXO";
  profile.profileName = "Fjolmar";
  SetApplicationProfile(profile);
  EXPECT_EQ(GetAppProfileInt("KAXO Fjolmar", "SafeShellExecute", 0), 0);
  const DWORD two = 2;
  SetValue(HKEY_CURRENT_USER, "Software\\KAXO\\Fjolmar\\KAXO Fjolmar", "SafeShellExecute", REG_DWORD, &two, 4);
  EXPECT_EQ(GetAppProfileInt("KAXO Fjolmar", "SafeShellExecute", 0), 2);
}
