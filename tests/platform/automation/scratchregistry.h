#pragma once
// A registry of its own for one test: a new folder (unique across the test processes that run at once), removed
// again with the object.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/registry.h"

class CScratchRegistry {
 public:
  CScratchRegistry() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fjolmar-registry-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
    SetRegistryFolder(folder_);
  }
  ~CScratchRegistry() {
    SetRegistryFolder("");
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  CScratchRegistry(const CScratchRegistry&) = delete;
  CScratchRegistry& operator=(const CScratchRegistry&) = delete;

  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
};
