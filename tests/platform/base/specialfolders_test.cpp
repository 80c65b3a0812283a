#include "platform/base/specialfolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/base/drives.h"
#include "platform/base/fileapi.h"
#include "platform/base/userfolders.h"
#include "tests/support/scratchtree.h"

namespace {

CString FolderPath(int csidl) {
  char path[MAX_PATH];
  return SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) >= 0 ? CString(path) : CString("<failed>");
}

// Sets an environment variable for the life of the object.
class CEnvironmentOverride {
 public:
  CEnvironmentOverride(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old, hadPrevious_ = true;
    setenv(name, value.c_str(), 1);
  }
  ~CEnvironmentOverride() {
    if (hadPrevious_) {
      setenv(name_, previous_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string previous_;
  bool hadPrevious_ = false;
};

// Maps the drives of the user's folders again when it goes, after the environment is back as it was.
class CUserDrivesRestore {
 public:
  CUserDrivesRestore() = default;
  CUserDrivesRestore(const CUserDrivesRestore&) = delete;
  CUserDrivesRestore& operator=(const CUserDrivesRestore&) = delete;
  ~CUserDrivesRestore() { MapUserFolderDrives(); }
};

}  // namespace

TEST(SpecialFolders, TakenFromTheXdgFolders) {
  CScratchTree tree;
  CEnvironmentOverride home("HOME", tree.Host("home"));
  CEnvironmentOverride data("XDG_DATA_HOME", tree.Host("home/data"));
  CEnvironmentOverride config("XDG_CONFIG_HOME", tree.Host("home/config"));
  CEnvironmentOverride cache("XDG_CACHE_HOME", tree.Host("home/cache"));
  tree.MakeFolder("home/config");
  std::ofstream(tree.Host("home/config/user-dirs.dirs")) << "# dirs\nXDG_DOCUMENTS_DIR=\"$HOME/Dokument\"\n";
  EXPECT_EQ(FolderPath(CSIDL_PERSONAL), "C:\\home\\Dokument");
  EXPECT_EQ(FolderPath(CSIDL_APPDATA), "C:\\home\\data");
  EXPECT_EQ(FolderPath(CSIDL_COMMON_APPDATA), "C:\\ProgramData");
  EXPECT_EQ(FolderPath(CSIDL_CDBURN_AREA), "C:\\home\\cache\\CD Burning");
  EXPECT_EQ(FolderPath(0x30), "<failed>");
  EXPECT_EQ(GetSpecialFolderDisplayNameOf(CSIDL_PERSONAL), "Dokument");
  EXPECT_FALSE(tree.Exists("home/Dokument"));
  EXPECT_EQ(FolderPath(CSIDL_PERSONAL | CSIDL_FLAG_CREATE), "C:\\home\\Dokument");
  EXPECT_TRUE(tree.Exists("home/Dokument"));
  {
    CSpecialFolderOverride gone(CSIDL_PERSONAL, "");
    EXPECT_EQ(FolderPath(CSIDL_PERSONAL), "<failed>");
    EXPECT_EQ(GetSpecialFolderDisplayNameOf(CSIDL_PERSONAL), "");
  }
  EXPECT_EQ(FolderPath(CSIDL_PERSONAL), "C:\\home\\Dokument");
}

TEST(SpecialFolders, TheTemporaryBaseIsPrivateToTheUser) {
  CScratchTree tree;
  CEnvironmentOverride cache("XDG_CACHE_HOME", tree.Host("cache"));
  SetTempBase("");
  const std::string base = GetTempBase();
  EXPECT_EQ(base, tree.Host("cache/Fjolmar/Temp"));
  struct stat info;
  ASSERT_EQ(lstat(base.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(info.st_uid, geteuid());
  // A base that someone else could enter is not taken: a fresh private folder is made instead.
  SetTempBase("");
  chmod(base.c_str(), 0777);
  std::filesystem::remove(base);
  std::filesystem::create_directory_symlink(tree.Root(), base);
  const std::string fallback = GetTempBase();
  EXPECT_NE(fallback, base);
  ASSERT_EQ(lstat(fallback.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  std::filesystem::remove(fallback);
}

// A home folder whose name Windows-1252 cannot spell: the user's folders are reached through drive letters of
// their own, so application data, documents, the local data and the temporary base all have usable paths.
TEST(SpecialFolders, AHomeFolderOfAnyNameIsNeverSpelled) {
  CUserDrivesRestore restore;  // after the environment below is restored
  CScratchTree tree;
  const std::string home = tree.Root() + "/\xC5\x81ukasz";  // "Łukasz" in UTF-8
  CEnvironmentOverride homeVariable("HOME", home);
  CEnvironmentOverride data("XDG_DATA_HOME", "");
  CEnvironmentOverride cache("XDG_CACHE_HOME", "");
  CEnvironmentOverride config("XDG_CONFIG_HOME", "");
  std::filesystem::create_directories(home + "/Documents");
  MapUserFolderDrives();
  SetTempBase("");
  struct Case {
    int csidl;
    const char* path;
    std::string host;
  };
  const Case cases[] = {
      {CSIDL_APPDATA, "W:\\", home + "/.local/share"},
      {CSIDL_LOCAL_APPDATA, "V:\\", home + "/.cache"},
      {CSIDL_PERSONAL, "X:\\", home + "/Documents"},
      {CSIDL_CDBURN_AREA, "V:\\CD Burning", home + "/.cache/CD Burning"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderPath(c.csidl | CSIDL_FLAG_CREATE), c.path);
    std::string host;
    ASSERT_EQ(WindowsPathToHost(c.path, host), ERROR_SUCCESS);
    EXPECT_TRUE(std::filesystem::equivalent(host, c.host)) << host;
  }
  char temp[MAX_PATH] = {};
  ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
  EXPECT_STREQ(temp, "V:\\Fjolmar\\Temp\\");
  EXPECT_EQ(GetFileAttributesA(temp) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
  SetTempBase("");
}
