#include "platform/base/specialfolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include "platform/base/codepage.h"
#include "platform/base/drives.h"
#include "platform/base/userfolders.h"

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

std::string SpecialfoldersDefaultFolder(int csidl) {
  switch (csidl) {
    case CSIDL_PERSONAL:
      return UserDocumentsFolder();
    case CSIDL_APPDATA:
      return UserDataFolder();
    case CSIDL_LOCAL_APPDATA:
      return UserCacheFolder();
    case CSIDL_COMMON_APPDATA:
      return GetDataRoot().empty() ? "" : GetDataRoot() + "/ProgramData";
    case CSIDL_CDBURN_AREA: {
      const std::string local = UserCacheFolder();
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
  return SpecialfoldersDefaultFolder(csidl);
}

// True when the folder is a real folder of the user's own that no one else may enter.
bool IsPrivateFolder(const std::string& folder) {
  struct stat info;
  return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
         (info.st_mode & 0077) == 0;
}

std::string MakeDefaultTempBase() {
  const std::string cache = UserCacheFolder();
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
