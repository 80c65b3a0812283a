#include "platform/base/versionres.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/base/codepage.h"
#include "platform/base/drives.h"

namespace {

constexpr char kBlockMagic[4] = {'F', 'J', 'V', 'R'};
constexpr size_t kFixedOffset = 4;
constexpr size_t kTranslationOffset = kFixedOffset + sizeof(VS_FIXEDFILEINFO);
constexpr size_t kHasTranslationOffset = kTranslationOffset + 4;
constexpr size_t kStringsOffset = kHasTranslationOffset + 4;

std::map<HINSTANCE, const VersionResource*>& VersionresResources() {
  static std::map<HINSTANCE, const VersionResource*> resources;
  return resources;
}

std::map<HINSTANCE, CString>& FileNameOverrides() {
  static std::map<HINSTANCE, CString> names;
  return names;
}

bool VersionresEqualNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    if (ToUpperAnsi(*a) != ToUpperAnsi(*b)) return false;
  }
  return *a == *b;
}

CString ProgramFilePath() {
  char host[4096];
  const ssize_t length = ::readlink("/proc/self/exe", host, sizeof host - 1);
  if (length <= 0) return CString();
  return HostPathToWindows(Utf8ToCp1252(std::string(host, size_t(length))));
}

CString ModuleFilePath(HINSTANCE module) {
  if (const auto found = FileNameOverrides().find(module); found != FileNameOverrides().end()) return found->second;
  const CString program = ProgramFilePath();
  if (module == GetProgramModule() || program.IsEmpty()) return program;
  const char* name = GetModuleName(module);
  if (!name) return CString();
  return program.Left(program.ReverseFind('\\') + 1) + name + ".dll";
}

// The module whose file is file, or null.
const VersionResource* FindResourceOfFile(LPCSTR file) {
  if (!file || !*file) return nullptr;
  for (const auto& [module, resource] : VersionresResources()) {
    if (VersionresEqualNoCase(ModuleFilePath(module), file)) return resource;
  }
  return nullptr;
}

// The block: magic, fixed information, translation, whether it exists, then "sub-block\0value\0" pairs.
std::string BuildBlock(const VersionResource& resource) {
  std::string block(kBlockMagic, sizeof kBlockMagic);
  block.append(reinterpret_cast<const char*>(&resource.fixed), sizeof resource.fixed);
  const WORD translation[2] = {resource.language, resource.codePage};
  block.append(reinterpret_cast<const char*>(translation), sizeof translation);
  const DWORD hasTranslation = resource.hasTranslation ? 1 : 0;
  block.append(reinterpret_cast<const char*>(&hasTranslation), sizeof hasTranslation);
  for (const VersionStringTable& table : resource.tables) {
    for (const VersionString& entry : table.strings) {
      block += std::string("\\StringFileInfo\\") + table.languageCodePage + "\\" + entry.key;
      block += '\0';
      block += entry.value;
      block += '\0';
    }
  }
  block += '\0';
  return block;
}

}  // namespace

void SetModuleVersionResource(HINSTANCE module, const VersionResource* resource) {
  if (resource) {
    VersionresResources()[module] = resource;
  } else {
    VersionresResources().erase(module);
  }
}

DWORD GetModuleFileNameA(HINSTANCE module, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  const CString path = ModuleFilePath(module ? module : GetProgramModule());
  if (path.IsEmpty()) return 0;
  const DWORD length = DWORD(path.GetLength());
  const DWORD copied = length < size ? length : size - 1;
  std::memcpy(buffer, path.c_str(), copied);
  buffer[copied] = '\0';
  return length < size ? length : size;
}

void SetModuleFileNameOverride(HINSTANCE module, const char* windowsPath) {
  if (windowsPath && *windowsPath) {
    FileNameOverrides()[module] = windowsPath;
  } else {
    FileNameOverrides().erase(module);
  }
}

DWORD GetFileVersionInfoSizeA(LPCSTR file, DWORD* handle) {
  if (handle) *handle = 0;
  const VersionResource* resource = FindResourceOfFile(file);
  return resource ? DWORD(BuildBlock(*resource).size()) : 0;
}

BOOL GetFileVersionInfoA(LPCSTR file, DWORD, DWORD size, LPVOID data) {
  const VersionResource* resource = FindResourceOfFile(file);
  if (!resource || !data) return FALSE;
  const std::string block = BuildBlock(*resource);
  if (size < block.size()) return FALSE;
  std::memcpy(data, block.data(), block.size());
  return TRUE;
}

BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, UINT* length) {
  if (!block || !subBlock || !buffer || !length) return FALSE;
  const char* bytes = static_cast<const char*>(block);
  if (std::memcmp(bytes, kBlockMagic, sizeof kBlockMagic) != 0) return FALSE;
  if (std::strcmp(subBlock, "\\") == 0) {
    *buffer = const_cast<char*>(bytes + kFixedOffset);
    *length = sizeof(VS_FIXEDFILEINFO);
    return TRUE;
  }
  if (VersionresEqualNoCase(subBlock, "\\VarFileInfo\\Translation")) {
    DWORD hasTranslation;
    std::memcpy(&hasTranslation, bytes + kHasTranslationOffset, sizeof hasTranslation);
    if (!hasTranslation) return FALSE;
    *buffer = const_cast<char*>(bytes + kTranslationOffset);
    *length = 4;
    return TRUE;
  }
  for (const char* entry = bytes + kStringsOffset; *entry;) {
    const char* value = entry + std::strlen(entry) + 1;
    if (VersionresEqualNoCase(entry, subBlock)) {
      *buffer = const_cast<char*>(value);
      *length = UINT(std::strlen(value) + 1);
      return TRUE;
    }
    entry = value + std::strlen(value) + 1;
  }
  return FALSE;
}

BOOL GetVersionExA(OSVERSIONINFOEXA* info) {
  if (!info || info->dwOSVersionInfoSize < sizeof(OSVERSIONINFOEXA)) return FALSE;
  *info = OSVERSIONINFOEXA();
  info->dwMajorVersion = 6;
  info->dwMinorVersion = 2;
  info->dwBuildNumber = 9200;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  info->wProductType = VER_NT_WORKSTATION;
  return TRUE;
}

void GetNativeSystemInfo(SYSTEM_INFO* info) {
  if (!info) return;
  *info = SYSTEM_INFO();
#if UINTPTR_MAX > 0xFFFFFFFFu  // a 64-bit host is reported as x64: callers only tell 32 from 64 bits
  info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_AMD64;
#else
  info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_INTEL;
#endif
  const long processors = ::sysconf(_SC_NPROCESSORS_ONLN);
  info->dwNumberOfProcessors = processors > 0 ? DWORD(processors) : 1;
}

BOOL GetProductInfo(DWORD, DWORD, DWORD, DWORD, DWORD* productType) {
  if (!productType) return FALSE;
  *productType = PRODUCT_PROFESSIONAL;
  return TRUE;
}

bool IsRemoteSession() { return std::getenv("SSH_CONNECTION") != nullptr; }
