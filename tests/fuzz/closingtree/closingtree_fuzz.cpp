// Feeds arbitrary bytes to the reader of the appendix tree's node list, checking what must hold for any input.
// The first byte chooses the closing-file version around the versions that changed the records. A list that reads
// is written again in the newest layout and must read back the same.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "closing/forms/engine/recordio.h"
#include "closing/forms/tree/bilagenoderecord.h"

namespace {

void Check(bool condition) {
  if (!condition) abort();
}

constexpr int32_t kVersions[] = {1, 16, 22, 47, 48, 63, 64, 120};

bool SameRecord(const CBilageNodeRecord& a, const CBilageNodeRecord& b) {
  return a.text == b.text && a.kind == b.kind && a.level == b.level && a.formType == b.formType &&
         a.formUid == b.formUid && a.internalCode == b.internalCode && a.parentFormType == b.parentFormType &&
         a.parentFormUid == b.parentFormUid && a.rowKeys == b.rowKeys && a.origin == b.origin;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int32_t version = kVersions[data[0] % 8];
  CMemoryRecords source(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  std::vector<CBilageNodeRecord> records;
  const bool read = ReadBilageNodeList(source, version, records);
  Check(source.GetPosition() <= source.GetLength());
  // Every record takes at least 42 bytes: no count can make more records than the bytes hold.
  Check(records.size() * 42 <= size);
  if (!read) return 0;
  CMemoryRecords again;
  Check(WriteBilageNodeList(again, 120, records));  // a text that was read is never too long
  again.SeekTo(0);
  std::vector<CBilageNodeRecord> reread;
  // The newest version converts nothing more.
  Check(ReadBilageNodeList(again, 120, reread));
  Check(again.BytesLeft() == 0 && reread.size() == records.size());
  for (size_t n = 0; n < records.size(); ++n) Check(SameRecord(records[n], reread[n]));
  return 0;
}
