#pragma once
// Host trees whose entries carry names that are no Windows names, for tests of the walks over folder trees. On the
// host a backslash is an ordinary character, so such a name reads as a path that leads out of its folder.

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/scratchtree.h"

struct CHostileShape {
  const char* what;
  const char* hostEntry;  // below drive C:, created with a file "inner.txt" inside when it is a folder
  bool folder;
};

inline const std::vector<CHostileShape>& HostileShapes() {
  static const std::vector<CHostileShape> shapes = {
      {"file ..\\victim.txt", "Tree/..\\victim.txt", false},
      {"folder ..\\Other", "Tree/..\\Other", true},
      {"folder x\\..", "Tree/x\\..", true},
  };
  return shapes;
}

// What lies beside the tree: C:\victim.txt and C:\Other\keep.txt, then the hostile entry and an ordinary file in
// C:\Tree.
inline void MakeHostileTree(const CScratchTree& tree, const CHostileShape& shape) {
  tree.Write("victim.txt", "victim");
  tree.Write("Other/keep.txt", "keep");
  tree.Write("Tree/plain.txt", "plain");
  tree.Write(std::string(shape.hostEntry) + (shape.folder ? "/inner.txt" : ""), "hostile");
}

// Every host path below drive C: with the content of its files, so that a test sees any change anywhere.
inline std::set<std::string> HostSnapshot(const CScratchTree& tree, const std::string& leaveOut = "") {
  std::set<std::string> entries;
  const std::string root = tree.Host("");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string relative = std::filesystem::relative(entry.path(), root).string();
    if (!leaveOut.empty() && relative.rfind(leaveOut, 0) == 0) continue;
    std::string content;
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      content.assign(std::istreambuf_iterator<char>(in), {});
    }
    entries.insert(relative + "=" + content);
  }
  return entries;
}
