// Feeds arbitrary bytes to the reader of "BlkOLE.bin", checking what must hold for any input: a list that reads
// holds no more than the bytes, and written again gives the very bytes it was read from; one that does not read
// leaves the list empty.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "windows/forms/ole/olefile.h"

namespace {

void Check(bool condition) {
  if (!condition) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<COleFileItem> items{COleFileItem{1, "left over", "", ""}};
  if (!DecodeOleFile(bytes, items)) {
    Check(items.empty());
    return 0;
  }
  size_t held = 0;
  for (const COleFileItem& item : items) held += item.fileName.size() + item.kind.size() + item.bytes.size();
  Check(held <= size);
  Check(EncodeOleFile(items) == bytes);
  return 0;
}
