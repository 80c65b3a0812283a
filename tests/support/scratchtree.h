#pragma once
// A scratch folder for file tests: drive C: and the temporary base point into it for the life of the object,
// and the current folder is C:\ .

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/drives.h"
#include "platform/base/fileapi.h"
#include "platform/base/specialfolders.h"

class CScratchTree {
 public:
  CScratchTree() : root_(MakeRoot()), drive_('C', CDriveMapping{root_ + "/c"}) {
    std::filesystem::create_directories(root_ + "/c");
    std::filesystem::create_directories(root_ + "/temp");
    SetTempBase(root_ + "/temp");
    SetCurrentDirectoryA("C:\\");
  }
  ~CScratchTree() {
    SetTempBase("");
    std::error_code ignored;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(root_, ignored);
  }
  CScratchTree(const CScratchTree&) = delete;
  CScratchTree& operator=(const CScratchTree&) = delete;

  // Host paths: the scratch folder, drive C:'s folder, and a host path below drive C: ("a/b" gives .../c/a/b).
  const std::string& Root() const { return root_; }
  std::string Host(const std::string& below) const { return root_ + "/c/" + below; }

  // Writes a host file below drive C:, creating its folders.
  void Write(const std::string& below, const std::string& content = "x") const {
    const std::filesystem::path path = Host(below);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  void MakeFolder(const std::string& below) const { std::filesystem::create_directories(Host(below)); }
  // The files below a host folder (a folder of the tree or any other), as sorted paths relative to it.
  static std::vector<std::string> FilesBelow(const std::string& hostFolder) {
    std::vector<std::string> files;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(hostFolder, error), end; !error && it != end;
         it.increment(error))
      if (it->is_regular_file()) files.push_back(std::filesystem::relative(it->path(), hostFolder).generic_string());
    std::sort(files.begin(), files.end());
    return files;
  }
  bool Exists(const std::string& below) const {
    struct stat info;
    return lstat(Host(below).c_str(), &info) == 0;
  }

 private:
  static std::string MakeRoot() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/fjolmar-test-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
  }

  std::string root_;
  CDriveMappingOverride drive_;
};

// The bytes of a host file, empty where it cannot be read.
inline std::string ReadHostText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}
