/*
 * Turns field texts of old dBase tables into the closing's values and opens such tables for
 * import. Empty dates and amounts become null instead of being parsed. OpenOldTable tells a
 * missing table from an unreadable one, and closes the latter again before it returns.
 */
#include "closing/transactions/oldtables.h"

#include <cstdlib>
#include <string>

#include "platform/base/cfile.h"
#include "platform/base/fileapi.h"
#include "platform/base/oemcodepage.h"

CString OldTableText(const CString& oem) {
  std::string converted(oem.c_str());
  // Converting in place works because each byte becomes one byte.
  OemToCharBuffA(converted.data(), converted.data(), DWORD(converted.size()));
  return CString(std::move(converted));
}

int32_t OldTableNumber(const CString& text) { return int32_t(strtol(text.c_str(), nullptr, 10)); }

void OldTableDate(const CString& text, CPDateEx& date) {
  if (text.IsEmpty())
    date.SetNull();
  else
    date.Parse(text);
}

void OldTableAmount(const CString& text, CNum2& amount) {
  if (text.IsEmpty())
    amount.SetNull();
  else
    amount.SetText(text, '.', 0);
}

// Parts count from 0: in "a\tb", part 1 is "b" and part 2 is empty.
CString TabPart(const CString& text, int part) {
  int start = 0;
  for (int i = 0; i < part; ++i) {
    const int tab = text.Find('\t', start);
    if (tab < 0) return CString();
    start = tab + 1;
  }
  const int end = text.Find('\t', start);
  return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

EOldTable OpenOldTable(CDbfReader& table, const CString& path, const char* keyField) {
  if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return EOldTable::kMissing;
  if (!table.Open(path, CFile::modeRead | CFile::shareDenyNone) || !table.HasField(keyField)) {
    table.Close();
    return EOldTable::kUnreadable;
  }
  return EOldTable::kOpened;
}
