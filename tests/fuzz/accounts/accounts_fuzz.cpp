// Feeds arbitrary bytes to the reading of the closing file's account section and to the dBase table reader,
// checking what must hold for any file. The first byte chooses what is read: the account section of a file
// version, or a dBase table whose every field of every record is asked for.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "closing/accounts/chart/accountsection.h"
#include "closing/forms/engine/recordio.h"
#include "framework/files/dbfreader.h"

namespace {

void Check(bool condition) {
  if (!condition) abort();
}

void ReadSection(const std::string& bytes, int32_t version) {
  CMemoryRecords file(bytes);
  CAccountSection section;
  const bool read = ReadAccountSection(file, version, section);
  Check(file.GetPosition() <= file.GetLength());
  Check(section.texts.size() * 6 <= bytes.size() && section.accounts.size() * 51 <= bytes.size());
  if (!read) return;
  // Written again in the newest layout, the section reads back to the same bytes.
  CMemoryRecords again;
  if (!WriteAccountSection(again, section)) return;
  again.SeekTo(0);
  CAccountSection reread;
  Check(ReadAccountSection(again, kAccountWithoutExtraAmountsVersion, reread));
  Check(again.BytesLeft() == 0 && reread.accounts.size() == section.accounts.size());
  CMemoryRecords third;
  Check(WriteAccountSection(third, reread) && third.Bytes() == again.Bytes());
}

void ReadTable(const std::string& bytes) {
  CDbfReader table;
  if (!table.OpenBytes(bytes)) return;
  const char* names[] = {"KONTONR", "KONTONAMN", "BOKSALDO", "A", ""};
  for (int32_t record = 0; record < 64; ++record) {
    bool any = false;
    for (const char* name : names) {
      int32_t at = record;
      CString text;
      char type = 0;
      uint8_t decimals = 0;
      if (!table.GetField(at, name, text, type, decimals)) continue;
      any = true;
      Check(at >= record && text.GetLength() <= 255);
      Check(text.IsEmpty() || (text[0] != ' ' && text[text.GetLength() - 1] != ' '));
    }
    if (!any) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const int32_t versions[] = {26, 74, 75, 79, 80, 119};
  const int choice = data[0] % 7;
  if (choice == 6)
    ReadTable(bytes);
  else
    ReadSection(bytes, versions[choice]);
  return 0;
}
