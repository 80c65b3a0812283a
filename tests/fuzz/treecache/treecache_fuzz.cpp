// Feeds arbitrary bytes to the reader of a tree's cache form: it must answer, never crash or run away.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "framework/files/cachefile.h"
#include "framework/trees/treenodeptrlist.h"
#include "platform/base/drives.h"

// The fuzzer runs without windows: a warning the file services would show goes nowhere.
void ShowWarning(const char*) {}

namespace {
const std::string& Root() {
  static const std::string root = [] {
    char folder[] = "/tmp/treecache-fuzz-XXXXXX";
    return std::string(mkdtemp(folder));
  }();
  return root;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool mapped = (SetDriveMapping('C', CDriveMapping{Root()}), true);
  (void)mapped;
  const std::string host = Root() + "/tree.bin";
  FILE* out = std::fopen(host.c_str(), "wb");
  if (!out) return 0;
  std::fwrite(data, 1, size, out);
  std::fclose(out);
  CTreeNodePtrList list;
  list.ReadFromFile("C:\\tree.bin", nullptr);
  return 0;
}
