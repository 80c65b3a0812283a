// Feeds arbitrary bytes to the closing file's transaction section and action-list section, checking what must
// hold for any file: nothing read past the bytes, no more records than the bytes could hold, and a section read
// whole writes back in the newest layout to bytes that read again to the same records.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "closing/forms/engine/recordio.h"
#include "closing/transactions/atgardpost.h"
#include "closing/transactions/trans.h"

namespace {

void Check(bool condition) {
  if (!condition) abort();
}

void ReadTransactions(const std::string& bytes, int32_t version) {
  CMemoryRecords file(bytes);
  std::vector<std::unique_ptr<CTrans>> read;
  const bool whole = ReadTransSection(file, version, read);
  Check(file.GetPosition() <= file.GetLength());
  Check(read.size() * 38 <= bytes.size());
  if (!whole) return;
  CMemoryRecords again;
  if (!WriteTransSection(again, read)) return;
  again.SeekTo(0);
  std::vector<std::unique_ptr<CTrans>> reread;
  Check(ReadTransSection(again, 119, reread) && again.BytesLeft() == 0 && reread.size() == read.size());
  for (size_t i = 0; i < read.size(); ++i) Check(reread[i]->Equals(*read[i]));
}

void ReadActions(const std::string& bytes, int32_t version) {
  CMemoryRecords file(bytes);
  std::vector<std::unique_ptr<CAtgardPost>> read;
  const bool whole = ReadActionSection(file, version, read);
  Check(file.GetPosition() <= file.GetLength());
  Check(read.size() * 38 <= bytes.size());
  if (!whole) return;
  CMemoryRecords again;
  if (!WriteActionSection(again, read)) return;
  again.SeekTo(0);
  std::vector<std::unique_ptr<CAtgardPost>> reread;
  Check(ReadActionSection(again, 119, reread) && again.BytesLeft() == 0 && reread.size() == read.size());
  CMemoryRecords third;
  Check(WriteActionSection(third, reread) && third.Bytes() == again.Bytes());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const int32_t versions[] = {79, 114, 115, 83, 100, 108, 109};
  const int choice = data[0] % 7;
  if (choice < 3)
    ReadTransactions(bytes, versions[choice]);
  else
    ReadActions(bytes, versions[choice]);
  return 0;
}
