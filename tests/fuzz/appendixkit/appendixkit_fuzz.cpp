// Feeds arbitrary bytes to the appendix's own part of its record and to the rate file, checking what must hold
// for any input. The first byte chooses what is read: even bytes an appendix record of a file version around the
// versions that changed its layout, odd bytes a rate file under a program year in or outside the kept range. An
// appendix record that reads is written again in the newest layout and must read back the same.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "closing/forms/engine/recordio.h"
#include "closing/forms/kit/appendixextra.h"
#include "closing/forms/kit/ratefile.h"

namespace {

void Check(bool condition) {
  if (!condition) abort();
}

constexpr int32_t kVersions[] = {1, 62, 63, 100, 101, 119};
constexpr int kYears[] = {0, 2012, 2038, 1999};

void ReadExtra(uint8_t choice, const std::string& bytes) {
  const int32_t version = kVersions[(choice >> 1) % 6];
  CMemoryRecords source(bytes);
  CAppendixExtra extra;
  const bool read = ReadAppendixExtra(source, version, extra);
  Check(source.GetPosition() <= source.GetLength());
  Check(extra.rows.GetCount() <= int(CBlkRowInfo::kMaxStoredRows));
  if (!read) return;
  CMemoryRecords again;
  Check(WriteAppendixExtra(again, extra));  // a text that was read is never too long
  again.SeekTo(0);
  CAppendixExtra reread;
  Check(ReadAppendixExtra(again, 119, reread));
  Check(again.BytesLeft() == 0);
  Check(reread.account == extra.account && reread.title == extra.title &&
        reread.rows.GetCount() == extra.rows.GetCount() && reread.transactionsMade == extra.transactionsMade);
}

void ReadRates(uint8_t choice, const std::string& bytes) {
  const int year = kYears[(choice >> 1) % 4];
  const CRateTable table = ParseRateFile(bytes, year);
  for (const CRateEntry& entry : table.entries) {
    Check(entry.key >= 0 && entry.key < kRateKeyCount);
    Check(year < 2000 || year > 2038 || entry.year <= year);
  }
  Check(table.entries.size() + table.texts.size() <= bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1)
    ReadRates(data[0], bytes);
  else
    ReadExtra(data[0], bytes);
  return 0;
}
