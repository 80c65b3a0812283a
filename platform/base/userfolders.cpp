#include "platform/base/userfolders.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace {

std::string XdgFolder(const char* variable, const char* fallbackBelowHome) {
  if (const char* value = std::getenv(variable); value && *value == '/') return value;
  const std::string home = UserHomeFolder();
  return home.empty() ? "" : home + "/" + fallbackBelowHome;
}

}  // namespace

std::string UserHomeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home == '/' ? home : "";
}

std::string UserDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::string UserCacheFolder() { return XdgFolder("XDG_CACHE_HOME", ".cache"); }

std::string UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

// XDG_DOCUMENTS_DIR from the user-dirs file ("$HOME/Dokument"), else ~/Documents.
std::string UserDocumentsFolder() {
  const std::string home = UserHomeFolder();
  std::ifstream file(UserConfigFolder() + "/user-dirs.dirs");
  std::string line;
  constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
  while (std::getline(file, line)) {
    if (!line.starts_with(kKey) || line.back() != '"') continue;
    std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
    if (value.starts_with("$HOME")) value = home + value.substr(5);
    if (!value.empty() && value[0] == '/') return value;
  }
  return home.empty() ? "" : home + "/Documents";
}

std::vector<CUserFolderDrive> UserFolderDrives() {
  return {{kUserConfigDrive, UserConfigFolder()},
          {kUserCacheDrive, UserCacheFolder()},
          {kUserDataDrive, UserDataFolder()},
          {kUserDocumentsDrive, UserDocumentsFolder()}};
}
