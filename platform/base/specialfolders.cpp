#include "platform/base/specialfolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>

#include "platform/base/codepage.h"
#include "platform/base/drives.h"

namespace {

constexpr HRESULT kFailed = HRESULT(0x80004005u);
constexpr int kMaxPath = 260;

struct FolderState {
  std::mutex mutex;
  std::map<int, std::string> overrides;
  std::string tempBase;
};

FolderState& State() {
  static FolderState state;
  return state;
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home == '/' ? home : "";
}

std::string XdgFolder(const char* variable, const char* fallbackBelowHome) {
  if (const char* value = std::getenv(variable); value && *value == '/') return value;
  const std::string home = HomeFolder();
  return home.empty() ? "" : home + "/" + fallbackBelowHome;
}

// XDG_DOCUMENTS_DIR from the user-dirs file ("$HOME/Dokument"), else ~/Documents.
std::string DocumentsFolder() {
  const std::string home = HomeFolder();
  const std::string config = XdgFolder("XDG_CONFIG_HOME", ".config");
  std::ifstream file(config + "/user-dirs.dirs");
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

std::string DefaultFolder(int csidl) {
  switch (csidl) {
    case CSIDL_PERSONAL:
      return DocumentsFolder();
    case CSIDL_APPDATA:
      return XdgFolder("XDG_DATA_HOME", ".local/share");
    case CSIDL_LOCAL_APPDATA:
      return XdgFolder("XDG_CACHE_HOME", ".cache");
    case CSIDL_COMMON_APPDATA:
      return GetDataRoot().empty() ? "" : GetDataRoot() + "/ProgramData";
    case CSIDL_CDBURN_AREA: {
      const std::string local = XdgFolder("XDG_CACHE_HOME", ".cache");
      return local.empty() ? "" : local + "/CD Burning";
    }
    default:
      return "";
  }
}

std::string HostFolderOf(int csidl) {
  FolderState& state = State();
  {
    std::lock_guard lock(state.mutex);
    const auto it = state.overrides.find(csidl);
    if (it != state.overrides.end()) return it->second;
  }
  return DefaultFolder(csidl);
}

// True when the folder is a real folder of the user's own that no one else may enter.
bool IsPrivateFolder(const std::string& folder) {
  struct stat info;
  return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
         (info.st_mode & 0077) == 0;
}

std::string MakeDefaultTempBase() {
  const std::string cache = XdgFolder("XDG_CACHE_HOME", ".cache");
  if (!cache.empty()) {
    const std::string base = cache + "/Fjolmar/Temp";
    std::error_code ignored;
    std::filesystem::create_directories(base, ignored);
    chmod(base.c_str(), 0700);
    if (IsPrivateFolder(base)) return base;
  }
  char pattern[] = "/tmp/fjolmar-XXXXXX";
  const char* made = mkdtemp(pattern);
  return made ? made : "";
}

}  // namespace

HRESULT SHGetFolderPathA(void* /*owner*/, int csidl, void* /*token*/, DWORD /*flags*/, char* path) {
  if (!path) return kFailed;
  *path = '\0';
  const std::string host = HostFolderOf(csidl & 0xFF);
  if (host.empty()) return kFailed;
  if (csidl & CSIDL_FLAG_CREATE) {
    std::error_code ignored;
    std::filesystem::create_directories(host, ignored);
  }
  CString windowsPath = HostPathToWindows(host);
  if (windowsPath.GetLength() > 3 && windowsPath[windowsPath.GetLength() - 1] == '\\') {
    windowsPath = windowsPath.Left(windowsPath.GetLength() - 1);
  }
  if (windowsPath.IsEmpty() || windowsPath.GetLength() >= kMaxPath) return kFailed;
  std::memcpy(path, windowsPath.c_str(), size_t(windowsPath.GetLength()) + 1);
  return 0;
}

CString GetSpecialFolderDisplayNameOf(int csidl) {
  const std::string host = HostFolderOf(csidl & 0xFF);
  if (host.empty()) return {};
  return CString(Utf8ToCp1252(std::filesystem::path(host).filename().string()));
}

CSpecialFolderOverride::CSpecialFolderOverride(int csidl, const std::string& hostFolder) : csidl_(csidl) {
  FolderState& state = State();
  std::lock_guard lock(state.mutex);
  state.overrides[csidl] = hostFolder;
}

CSpecialFolderOverride::~CSpecialFolderOverride() {
  FolderState& state = State();
  std::lock_guard lock(state.mutex);
  state.overrides.erase(csidl_);
}

std::string GetTempBase() {
  FolderState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.tempBase.empty()) state.tempBase = MakeDefaultTempBase();
  return state.tempBase;
}

void SetTempBase(const std::string& hostFolder) {
  FolderState& state = State();
  std::lock_guard lock(state.mutex);
  state.tempBase = hostFolder;
}
