#pragma once
// The archive's content model: modules, each with submodules, each with files. The engine owns every entry.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/cstring.h"

struct CPFileInfo {
  CString name;       // relative to the module's folder; the writer strips a leading backslash
  uint64_t size = 0;  // taken when the writer opens the file
};

struct CPSubmoduleInfo {
  CString name;
  std::vector<std::unique_ptr<CPFileInfo>> files;
};

struct CPModuleInfo {
  CString name;
  CString folder;  // ends in a backslash: the source when writing, the target when restoring
  uint16_t volume = 0;
  int32_t compressed = 0;
  int32_t selected = 0;
  uint64_t offset = 0;  // of the module's "HM" record in its volume
  std::vector<std::unique_ptr<CPSubmoduleInfo>> submodules;
};

// Info entries are modules named "^~iNfO~^", tab, key, tab, value.
inline constexpr const char* kInfoModulePrefix = "^~iNfO~^";
bool IsInfoModuleName(const char* name);
