#include "platform/base/dynlib.h"

#include "platform/base/codepage.h"
#include "platform/base/drives.h"
#include "platform/base/errors.h"
#include "platform/base/modulestate.h"
#include "platform/base/versionres.h"

#include <dlfcn.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

namespace {

struct LoadedLibrary {
  void* handle = nullptr;
  std::string hostPath;  // canonical
  int loads = 0;
};

// Recursive: a library's start-up code may load libraries of its own.
struct LibraryTable {
  std::recursive_mutex lock;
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

// A library's module is named after its file without the extension, as the platform names modules, so that the
// texts a library registers under its module name are found through the handle it was loaded by. A second file
// of the same name from another folder gets a module of its own.
HMODULE ModuleForLibrary(LibraryTable& table, const std::string& canonical) {
  const std::filesystem::path path(canonical);
  HMODULE module = GetModuleByName(path.stem().string().c_str());
  const auto loaded = table.libraries.find(module);
  if (module == GetProgramModule() || (loaded != table.libraries.end() && loaded->second.hostPath != canonical)) {
    module = GetModuleByName(("dynlib:" + canonical).c_str());
  }
  return module;
}

// Opens the library for its first load. Its start-up code runs in the module's own state, so that an application
// object it constructs belongs to it, and knows the module's file.
void* OpenFirstLoad(HMODULE module, const std::string& canonical) {
  SetModuleFileNameOverride(module, HostPathToWindows(Utf8ToCp1252(canonical)));
  AFX_MAINTAIN_STATE2 ownState(GetModuleStateOf(module));
  void* handle = dlopen(canonical.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) SetModuleFileNameOverride(module, nullptr);
  return handle;
}

// Closes the library for its last load; its clean-up code runs in its own state too. What the library put into its
// state (its application object and name, its resource module) goes with it.
void CloseLastLoad(HMODULE module, void* handle) {
  AFX_MODULE_STATE* state = GetModuleStateOf(module);
  {
    AFX_MAINTAIN_STATE2 ownState(state);
    dlclose(handle);
  }
  *state = AFX_MODULE_STATE();
  state->m_hCurrentInstanceHandle = module;
  SetModuleFileNameOverride(module, nullptr);
}

// The system libraries the platform provides, by their lower-case names without ".dll".
struct SystemLibrary {
  HMODULE module = nullptr;
  std::map<std::string, FARPROC> exports;
  int loads = 0;
};

std::map<std::string, SystemLibrary>& SystemLibraries() {
  static std::map<std::string, SystemLibrary> libraries;
  return libraries;
}

std::string SystemLibraryKey(const char* name) {
  std::string key = name;
  for (char& ch : key) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  if (key.size() > 4 && key.compare(key.size() - 4, 4, ".dll") == 0) key.resize(key.size() - 4);
  return key;
}

SystemLibrary* FindSystemLibrary(HMODULE module) {
  for (auto& [name, library] : SystemLibraries())
    if (library.module == module) return &library;
  return nullptr;
}

}  // namespace

void RegisterSystemLibrary(const char* name, std::initializer_list<SystemExport> exports) {
  auto& table = Libraries();
  std::lock_guard guard(table.lock);
  const std::string key = SystemLibraryKey(name);
  SystemLibrary& library = SystemLibraries()[key];
  library.module = GetModuleByName(("system:" + key).c_str());
  for (const SystemExport& entry : exports) library.exports[entry.name] = entry.address;
}

HMODULE LoadLibraryA(LPCSTR path) {
  if (!path || !*path) return nullptr;
  if (!std::strpbrk(path, "\\/:")) {
    auto& table = Libraries();
    std::lock_guard guard(table.lock);
    if (const auto system = SystemLibraries().find(SystemLibraryKey(path)); system != SystemLibraries().end()) {
      ++system->second.loads;
      return system->second.module;
    }
  }
  const std::string hostPath = ResolveLibraryPath(path);
  if (hostPath.empty()) return nullptr;
  const std::string canonical = std::filesystem::weakly_canonical(hostPath).string();
  auto& table = Libraries();
  std::lock_guard guard(table.lock);
  const HMODULE module = ModuleForLibrary(table, canonical);
  if (const auto loaded = table.libraries.find(module); loaded != table.libraries.end()) {
    ++loaded->second.loads;  // the first handle stands for every load
    return module;
  }
  void* handle = OpenFirstLoad(module, canonical);
  if (!handle) return nullptr;
  table.libraries[module] = LoadedLibrary{handle, canonical, 1};
  return module;
}

BOOL FreeLibrary(HMODULE module) {
  auto& table = Libraries();
  std::lock_guard guard(table.lock);
  if (SystemLibrary* system = FindSystemLibrary(module)) {
    if (system->loads == 0) return FALSE;
    --system->loads;  // the platform's own code stays
    return TRUE;
  }
  auto it = table.libraries.find(module);
  if (it == table.libraries.end()) return FALSE;
  if (--it->second.loads == 0) {
    void* handle = it->second.handle;
    table.libraries.erase(it);
    CloseLastLoad(module, handle);
  }
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  if (!name) return nullptr;
  auto& table = Libraries();
  std::lock_guard guard(table.lock);
  if (SystemLibrary* system = FindSystemLibrary(module)) {
    auto found = system->exports.find(name);
    if (found == system->exports.end()) found = system->exports.find(UndecoratedName(name));
    return found == system->exports.end() ? nullptr : found->second;
  }
  auto it = table.libraries.find(module);
  if (it == table.libraries.end()) return nullptr;
  void* address = dlsym(it->second.handle, name);
  if (!address) {
    const std::string plain = UndecoratedName(name);
    if (!plain.empty()) address = dlsym(it->second.handle, plain.c_str());
  }
  return reinterpret_cast<FARPROC>(address);
}
