// Feeds arbitrary bytes to the reading of the form-block records: the framing and each block's record, as the
// closing file's version in the first byte chooses, checking what must hold for any file. A record is read back
// after being written again in the newest layout, so the writer and the reader must agree on it.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "closing/forms/engine/blockframing.h"
#include "closing/forms/engine/blockrecord.h"

namespace {

void Check(bool condition) {
  if (!condition) abort();
}

class CRecordChecker : public IBlockStreamReader {
 public:
  explicit CRecordChecker(int32_t version) : version_(version) {}

  EBlock ReadBlock(const CFrame& frame, CRecordSource& record) override {
    Check(frame.type >= 1 && frame.type <= kLastFormType);
    CBlockRecord read;
    const ERecordRead result = ReadBlockRecord(record, version_, read);
    Check(record.GetPosition() <= record.GetLength());
    for (const CStoredField& field : read.fields) Check(field.value.size() <= size_t(kMaxEntryBytes) + 2);
    if (result == ERecordRead::kEndedEarly) return EBlock::kEndedEarly;
    if (result != ERecordRead::kOk) return EBlock::kRead;
    CMemoryRecords again;
    WriteBlockRecord(again, read);
    again.SeekTo(0);
    CBlockRecord reread;
    Check(ReadBlockRecord(again, kNewestFileVersion, reread) == ERecordRead::kOk);
    Check(reread.fields.size() == read.fields.size() && again.BytesLeft() == 0);
    return EBlock::kRead;
  }

 private:
  int32_t version_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the file's version: unframed, narrow ids, no page count, or the newest.
  const int32_t versions[] = {12, 16, 20, 22, 23, 24, 63, 119};
  const int32_t version = versions[data[0] % 8];
  CMemoryRecords file(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  CRecordChecker checker(version);
  ReadBlockStream(file, version, checker);
  Check(file.GetPosition() <= file.GetLength());
  return 0;
}
