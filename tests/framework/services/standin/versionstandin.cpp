// Reports version 6.1, build 7601, to a caller that names the record's size right; refuses any other size.

#include <cstdint>

namespace {

struct VersionRecord {
  uint32_t size;
  uint32_t major;
  uint32_t minor;
  uint32_t build;
  uint32_t platform;
};

constexpr int32_t kInvalidArgument = int32_t(0x80070057);

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t DllGetVersion(VersionRecord* record) {
  if (!record || record->size != sizeof(VersionRecord)) return kInvalidArgument;
  record->major = 6;
  record->minor = 1;
  record->build = 7601;
  record->platform = 2;
  return 0;
}
