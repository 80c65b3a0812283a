#include "closing/forms/kit/appendixextra.h"

#include <algorithm>

#include "closing/forms/engine/recordio.h"

namespace {

constexpr int kReservedWords = 6;

void WriteText(CRecordSink& sink, const std::string& text) {
  const uint32_t length = uint32_t(std::min<size_t>(text.size(), 0xFFFF));
  sink.WriteInt16(int16_t(uint16_t(length)));
  sink.Write(text.data(), length);
  sink.Write("", 1);
}

bool ReadText(CRecordSource& source, std::string& text) {
  uint16_t length = 0;
  if (!source.ReadUInt16(length)) return false;
  std::string bytes(size_t(length) + 1, '\0');
  if (!source.Read(bytes.data(), uint32_t(bytes.size()))) return false;
  text.assign(bytes.c_str());  // up to the first zero byte
  return true;
}

bool ReadWord(CRecordSource& source, int32_t& value) {
  uint16_t word = 0;
  if (!source.ReadUInt16(word)) return false;
  value = word;
  return true;
}

bool ReadFlag(CRecordSource& source, bool& flag) {
  int32_t word = 0;
  if (!ReadWord(source, word)) return false;
  flag = word != 0;
  return true;
}

bool ReadHeaderPart(CRecordSource& source, int32_t version, CAppendixExtra& extra) {
  if (!ReadText(source, extra.appendixNumber) || !ReadFlag(source, extra.pageNumberEmpty) ||
      !ReadWord(source, extra.pageNumber) || !ReadFlag(source, extra.accountEmpty))
    return false;
  if (version >= kWideAccountVersion) {
    if (!source.ReadInt32(extra.account)) return false;
  } else if (!ReadWord(source, extra.account)) {
    return false;
  }
  return ReadText(source, extra.preparedBy) && ReadText(source, extra.preparedOn);
}

bool ReadStatusPart(CRecordSource& source, CAppendixExtra& extra) {
  if (!ReadWord(source, extra.status) || !ReadWord(source, extra.appendixNumberEntered) ||
      !ReadWord(source, extra.reservedValue))
    return false;
  for (int word = 0; word < kReservedWords; ++word)
    if (!ReadWord(source, extra.reservedRead[word / 2])) return false;  // the second word of a pair wins
  return true;
}

}  // namespace

void WriteAppendixExtra(CRecordSink& sink, const CAppendixExtra& extra) {
  WriteText(sink, extra.appendixNumber);
  sink.WriteInt16(extra.pageNumberEmpty ? 1 : 0);
  sink.WriteInt16(int16_t(extra.pageNumber));
  sink.WriteInt16(extra.accountEmpty ? 1 : 0);
  sink.WriteInt32(extra.account);
  WriteText(sink, extra.preparedBy);
  WriteText(sink, extra.preparedOn);
  sink.WriteInt16(int16_t(extra.status));
  sink.WriteInt16(int16_t(extra.appendixNumberEntered));
  sink.WriteInt16(int16_t(extra.reservedValue));
  for (int word = 0; word < kReservedWords; ++word) sink.WriteInt16(0);
  WriteText(sink, extra.title);
  sink.WriteInt32(extra.statementRowKey);
  WriteText(sink, extra.storedText);
  sink.WriteInt16(extra.transactionsMade ? 1 : 0);
  extra.rows.Save(sink);
}

bool ReadAppendixExtra(CRecordSource& source, int32_t version, CAppendixExtra& extra) {
  if (!ReadHeaderPart(source, version, extra) || !ReadStatusPart(source, extra)) return false;
  if (!ReadText(source, extra.title) || !source.ReadInt32(extra.statementRowKey) ||
      !ReadText(source, extra.storedText))
    return false;
  if (version >= kTransactionsMadeVersion) {
    int32_t word = 0;
    if (!ReadWord(source, word)) return false;
    extra.transactionsMade = word == 1;
  }
  return extra.rows.Load(source);
}
