#include "platform/base/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/hostfile.h"
#include "tests/support/childprocesses.h"

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("registry-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    SetRegistryFolder(folder_.string());
  }
  void TearDown() override {
    SetRegistryFolder("");
    std::filesystem::remove_all(folder_);
  }

  // Forgets what was read, as a new start of the program does.
  void Restart() { SetRegistryFolder(folder_.string()); }

  static HKEY Create(HKEY root, const char* path, DWORD* disposition = nullptr) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                              disposition),
              LONG(ERROR_SUCCESS));
    return key;
  }

  static void SetString(HKEY key, const char* name, const char* text) {
    EXPECT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), DWORD(std::strlen(text) + 1)),
              LONG(ERROR_SUCCESS));
  }

  static std::string QueryString(HKEY root, const char* path, const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != LONG(ERROR_SUCCESS)) return "<no key>";
    char buffer[64] = {};
    DWORD size = sizeof buffer;
    DWORD type = 0;
    const LONG result = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (result != LONG(ERROR_SUCCESS)) return "<no value>";
    return type == REG_SZ ? std::string(buffer) : "<type " + std::to_string(type) + ">";
  }

  std::filesystem::path folder_;
};

}  // namespace

TEST_F(RegistryTest, ValuesSurviveARestart) {
  DWORD disposition = 0;
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\KAXO\\Fjolmar\\Settings", &disposition);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  SetString(key, "BackupPath", "C:\\Backup\\ ~%50 ");  // blanks and escape characters in the value
  SetString(key, "Odd Name\\%", "x");
  SetString(key, "", "default");
  const DWORD number = 0x12345678;
  EXPECT_EQ(RegSetValueExA(key, "CacheFile", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4),
            LONG(ERROR_SUCCESS));
  RegCloseKey(key);
  Create(HKEY_CURRENT_USER, "Software\\Empty");
  SetString(HKEY_CURRENT_USER, "OnTheRoot", "root value");

  Restart();
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "", "OnTheRoot"), "root value");
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "software\\kaxo\\FJOLMAR\\settings", "backuppath"), "C:\\Backup\\ ~%50 ");
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\KAXO\\Fjolmar\\Settings", "odd name\\%"), "x");
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\KAXO\\Fjolmar\\Settings", nullptr), "default");
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\KAXO\\Fjolmar\\Settings", "CacheFile"), "<type 4>");
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\Empty", "x"), "<no value>");
  EXPECT_EQ(QueryString(HKEY_LOCAL_MACHINE, "Software\\KAXO", "x"), "<no key>");  // roots are separate stores
  Create(HKEY_CURRENT_USER, "Software\\Empty", &disposition);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);

  // The write replaced the file whole: no leftover new file beside it.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

// A value set again as it stands is not written again (the program sets its class registrations at every start);
// a value of another content or type is, and reads back so after a restart.
TEST_F(RegistryTest, AValueSetAsItStandsLeavesTheFileAlone) {
  HKEY key = Create(HKEY_CLASSES_ROOT, "CLSID\\{0}\\LocalServer32");
  SetString(key, "", "/opt/fjolmar/fjolmar");
  const std::filesystem::path file = folder_ / "HKEY_CLASSES_ROOT.reg";
  // A write replaces the file by a new one: another inode.
  const auto inode = [&file] {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? std::to_string(info.st_ino) : std::string();
  };
  const std::string written = inode();
  SetString(key, "", "/opt/fjolmar/fjolmar");
  EXPECT_EQ(inode(), written) << "the same text again";
  const DWORD number = 7;
  EXPECT_EQ(RegSetValueExA(key, "", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), LONG(ERROR_SUCCESS));
  EXPECT_NE(inode(), written) << "another type";
  SetString(key, "", "/opt/fjolmar/fjolmar2");
  RegCloseKey(key);
  Restart();
  EXPECT_EQ(QueryString(HKEY_CLASSES_ROOT, "CLSID\\{0}\\LocalServer32", nullptr), "/opt/fjolmar/fjolmar2");
}

TEST_F(RegistryTest, QueryReportsSizesAsThePlatformDoes) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\A");
  SetString(key, "Name", "abcdef");
  DWORD size = 0;
  DWORD type = 0;
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, &type, nullptr, &size), LONG(ERROR_SUCCESS));
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(type, REG_SZ);
  char small[4];
  size = sizeof small;
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size),
            LONG(ERROR_MORE_DATA));
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, nullptr, nullptr, &size), LONG(ERROR_FILE_NOT_FOUND));
  RegCloseKey(key);
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, nullptr, &size), LONG(ERROR_INVALID_HANDLE));
}

TEST_F(RegistryTest, ReadOnlyHandlesAndKeyDeletion) {
  RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\A\\B"));
  HKEY readOnly = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\A", 0, KEY_READ, &readOnly), LONG(ERROR_SUCCESS));
  const BYTE one[] = {1};
  EXPECT_EQ(RegSetValueExA(readOnly, "x", 0, REG_BINARY, one, 1), LONG(ERROR_ACCESS_DENIED));
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\A"), LONG(ERROR_ACCESS_DENIED));  // has a subkey
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\A\\b"), LONG(ERROR_SUCCESS));
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\A"), LONG(ERROR_SUCCESS));
  EXPECT_EQ(RegQueryValueExA(readOnly, "x", nullptr, nullptr, nullptr, nullptr), LONG(ERROR_KEY_DELETED));
  RegCloseKey(readOnly);
  Restart();
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\A", "x"), "<no key>");
}

TEST_F(RegistryTest, EnumeratesKeysByNameAndValuesInOrder) {
  HKEY parent = Create(HKEY_CLASSES_ROOT, "");
  RegCloseKey(Create(parent, ".txt"));
  RegCloseKey(Create(parent, ".HTM"));
  RegCloseKey(Create(parent, "CLSID"));
  SetString(parent, "z", "1");
  SetString(parent, "a", "2");
  const char* expectedKeys[] = {".HTM", ".txt", "CLSID"};
  for (DWORD i = 0; i < 3; ++i) {
    char name[16];
    DWORD size = sizeof name;
    ASSERT_EQ(RegEnumKeyExA(parent, i, name, &size, nullptr, nullptr, nullptr, nullptr), LONG(ERROR_SUCCESS));
    EXPECT_STREQ(name, expectedKeys[i]);
    EXPECT_EQ(size, std::strlen(expectedKeys[i]));
  }
  char name[16];
  DWORD size = sizeof name;
  EXPECT_EQ(RegEnumKeyExA(parent, 3, name, &size, nullptr, nullptr, nullptr, nullptr), LONG(ERROR_NO_MORE_ITEMS));
  size = sizeof name;
  ASSERT_EQ(RegEnumValueA(parent, 0, name, &size, nullptr, nullptr, nullptr, nullptr), LONG(ERROR_SUCCESS));
  EXPECT_STREQ(name, "z");
  EXPECT_EQ(RegDeleteValueA(parent, "Z"), LONG(ERROR_SUCCESS));
  size = sizeof name;
  ASSERT_EQ(RegEnumValueA(parent, 0, name, &size, nullptr, nullptr, nullptr, nullptr), LONG(ERROR_SUCCESS));
  EXPECT_STREQ(name, "a");
  RegCloseKey(parent);
}

TEST_F(RegistryTest, ChangesOfAnotherProcessAreReadIn) {
  RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\A"));
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\A", "v"), "<no value>");
  // Another program writes the store: one more value, the text "hi".
  ASSERT_TRUE(ReplaceHostFile((folder_ / "HKEY_CURRENT_USER.reg").string(),
                              "FJOLMAR REGISTRY 1\nK Software\nK Software\\A\nV 1 :v 686900\n"));
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\A", "v"), "hi");
  // A file that is not a store of ours reads as empty rather than as garbage.
  ASSERT_TRUE(ReplaceHostFile((folder_ / "HKEY_CURRENT_USER.reg").string(), "K Software\n"));
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software", "v"), "<no key>");
}

// Two processes that write values of one store at the same time keep every value of both, and a replacement file
// that a killed writer left is removed by the next write.
TEST_F(RegistryTest, WritersInTwoProcessesLoseNoValue) {
  constexpr int kValuesEach = 150;
  std::ofstream(folder_ / "HKEY_CURRENT_USER.reg.new-Zz9Yy8") << "half a store";
  RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\Shared"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "HKEY_CURRENT_USER.reg.new-Zz9Yy8"));
  ASSERT_TRUE(RunInChildProcesses(2, [](int writer) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Shared", 0, KEY_ALL_ACCESS, &key) != LONG(ERROR_SUCCESS)) {
      return false;
    }
    bool written = true;
    for (int i = 0; i < kValuesEach; ++i) {
      const std::string name = "w" + std::to_string(writer) + "v" + std::to_string(i);
      written = RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2) ==
                    LONG(ERROR_SUCCESS) && written;
    }
    RegCloseKey(key);
    return written;
  }));
  Restart();
  for (int writer = 0; writer < 2; ++writer) {
    for (int i = 0; i < kValuesEach; ++i) {
      const std::string name = "w" + std::to_string(writer) + "v" + std::to_string(i);
      EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\Shared", name.c_str()), "1") << name;
    }
  }
}

// A batch writes each changed root's file once, at its end, with everything set inside it; what is read inside the
// batch is what was set; a deletion inside it holds too. Nested batches write at the outer end.
TEST_F(RegistryTest, ABatchWritesEachChangedRootOnceAtItsEnd) {
  const std::filesystem::path file = folder_ / "HKEY_CLASSES_ROOT.reg";
  {
    const CRegistryBatch batch;
    HKEY key = Create(HKEY_CLASSES_ROOT, "KAXOFjolmar.Application\\CLSID");
    SetString(key, "", "{1}");
    {
      const CRegistryBatch inner;
      SetString(Create(HKEY_CLASSES_ROOT, "CLSID\\{1}\\ProgID"), "", "KAXOFjolmar.Application");
      Create(HKEY_CLASSES_ROOT, "Gone");
      EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "Gone"), LONG(ERROR_SUCCESS));
    }
    EXPECT_FALSE(std::filesystem::exists(file)) << "written before the batch ended";
    EXPECT_EQ(QueryString(HKEY_CLASSES_ROOT, "CLSID\\{1}\\ProgID", nullptr), "KAXOFjolmar.Application");
    RegCloseKey(key);
  }
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "HKEY_CURRENT_USER.reg")) << "an unchanged root is not written";
  Restart();
  EXPECT_EQ(QueryString(HKEY_CLASSES_ROOT, "KAXOFjolmar.Application\\CLSID", nullptr), "{1}");
  EXPECT_EQ(QueryString(HKEY_CLASSES_ROOT, "CLSID\\{1}\\ProgID", nullptr), "KAXOFjolmar.Application");
  EXPECT_EQ(QueryString(HKEY_CLASSES_ROOT, "Gone", "x"), "<no key>");
  // After the batch, each change is written at once again.
  SetString(HKEY_CLASSES_ROOT, "Later", "1");
  Restart();
  EXPECT_EQ(QueryString(HKEY_CLASSES_ROOT, "", "Later"), "1");
}
