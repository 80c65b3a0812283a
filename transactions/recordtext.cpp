/*
 * Stores texts, dates and amounts in a record as length-prefixed texts and reads them back. Dates
 * and amounts are turned into text first and pass through ReadRecordText and WriteRecordText, with
 * an empty text standing for null. A reader returns false when the source runs short, and the
 * calls must come in the order in which the record was written.
 */
#include "transactions/recordtext.h"

#include <cstring>
#include <string>

#include "forms/engine/recordio.h"
#include "framework/values/numtext.h"

namespace {
// The largest length the two-byte prefix can hold.
constexpr uint32_t kRecordTextMax = 0xFFFF;
}  // namespace

bool ReadRecordText(CRecordSource& source, CString& text) {
  uint16_t length = 0;
  if (!source.ReadUInt16(length)) return false;
  // One byte more than the length, for the closing zero that WriteRecordText also stores.
  std::string bytes(size_t(length) + 1, '\0');
  if (!source.Read(bytes.data(), uint32_t(bytes.size()))) return false;
  bytes.resize(strlen(bytes.c_str()));  // the text ends at its first zero byte, as the typed file reads it
  text = CString(std::move(bytes));
  return true;
}

bool WriteRecordText(CRecordSink& sink, const CString& text) {
  const uint32_t length = uint32_t(text.GetLength());
  // Checked before the first write, so a text that is too long leaves the sink untouched.
  if (length > kRecordTextMax) return false;
  // Low byte first: a length of 300 is stored as 2C 01.
  const unsigned char prefix[2] = {uint8_t(length), uint8_t(length >> 8)};
  sink.Write(prefix, 2);
  sink.Write(text.c_str(), length + 1);
  return true;
}

CString RecordDateText(const CPDateEx& date) {
  if (date.IsNull()) return CString();
  // Keeps an invalid date distinct from a null one, which is the empty text.
  if (!date.IsValid()) return CString("#");
  CString text;
  text.Format("%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
  return text;
}

// True means that the text could be read, not that it held a valid date.
bool ReadRecordDate(CRecordSource& source, CPDateEx& date) {
  CString text;
  if (!ReadRecordText(source, text)) return false;
  if (text.IsEmpty())
    date.SetNull();
  else
    date.Parse(text);
  return true;
}

bool WriteRecordDate(CRecordSink& sink, const CPDateEx& date) { return WriteRecordText(sink, RecordDateText(date)); }

bool ReadRecordAmount(CRecordSource& source, CNum2& amount) {
  CString text;
  if (!ReadRecordText(source, text)) return false;
  if (text.IsEmpty())
    amount.SetNull();
  else
    amount.SetText(text, '.', 0);
  return true;
}

bool WriteRecordAmount(CRecordSink& sink, const CNum2& amount) {
  if (amount.IsNull()) return WriteRecordText(sink, CString());
  return WriteRecordText(sink, amount.GetText(kStylePlain, '.', 0));
}

// Bounds a count before the caller relies on it: with 100 bytes left and at least 8 per item, 12
// passes and 13 fails. leastBytes must not be zero, and `count` may already be set when the result
// is false.
bool ReadRecordCount(CRecordSource& source, uint32_t leastBytes, int32_t& count) {
  if (!source.ReadInt32(count)) return false;
  return count >= 0 && uint64_t(count) <= source.BytesLeft() / leastBytes;
}
