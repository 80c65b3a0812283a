#include "platform/base/dynlib.h"

#include "platform/base/drives.h"
#include "platform/base/errors.h"

#include <dlfcn.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

namespace {

struct LoadedLibrary {
  void* handle = nullptr;
  int loads = 0;
};

struct LibraryTable {
  std::mutex lock;
  std::map<HMODULE, LoadedLibrary> libraries;
};

LibraryTable& Libraries() {
  static LibraryTable table;
  return table;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

bool HasDriveLetter(const char* path) {
  return std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// The host path of a library: a Windows path through its drive; otherwise folder separators made host ones and
// the file name matched without case.
std::string ResolveLibraryPath(const char* path) {
  if (HasDriveLetter(path)) {
    std::string mapped;
    return WindowsPathToHost(path, mapped) == ERROR_SUCCESS ? mapped : std::string();
  }
  std::string hostPath = path;
  for (char& ch : hostPath) {
    if (ch == '\\') ch = '/';
  }
  std::filesystem::path wanted(hostPath);
  std::error_code error;
  if (std::filesystem::is_regular_file(wanted, error)) return hostPath;
  std::filesystem::path folder = wanted.has_parent_path() ? wanted.parent_path() : std::filesystem::path(".");
  const std::string name = wanted.filename().string();
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && EqualNoCase(it->path().filename().string(), name)) return it->path().string();
  }
  return std::string();
}

// "_Name@8" -> "Name"; empty when the name is not decorated that way.
std::string UndecoratedName(const std::string& name) {
  const size_t at = name.rfind('@');
  if (name.size() < 3 || name[0] != '_' || at == std::string::npos || at < 2 || at + 1 == name.size()) return {};
  for (size_t i = at + 1; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return {};
  }
  return name.substr(1, at - 1);
}

}  // namespace

HMODULE LoadLibraryA(LPCSTR path) {
  if (!path || !*path) return nullptr;
  const std::string hostPath = ResolveLibraryPath(path);
  if (hostPath.empty()) return nullptr;
  const std::string canonical = std::filesystem::weakly_canonical(hostPath).string();
  auto& table = Libraries();
  std::lock_guard guard(table.lock);
  void* handle = dlopen(canonical.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  HMODULE module = GetModuleByName(("dynlib:" + canonical).c_str());
  LoadedLibrary& entry = table.libraries[module];
  if (entry.loads > 0) dlclose(handle);  // the first handle stands for every load
  else entry.handle = handle;
  ++entry.loads;
  return module;
}

BOOL FreeLibrary(HMODULE module) {
  auto& table = Libraries();
  std::lock_guard guard(table.lock);
  auto it = table.libraries.find(module);
  if (it == table.libraries.end()) return FALSE;
  if (--it->second.loads == 0) {
    dlclose(it->second.handle);
    table.libraries.erase(it);
  }
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  if (!name) return nullptr;
  auto& table = Libraries();
  std::lock_guard guard(table.lock);
  auto it = table.libraries.find(module);
  if (it == table.libraries.end()) return nullptr;
  void* address = dlsym(it->second.handle, name);
  if (!address) {
    const std::string plain = UndecoratedName(name);
    if (!plain.empty()) address = dlsym(it->second.handle, plain.c_str());
  }
  return reinterpret_cast<FARPROC>(address);
}
