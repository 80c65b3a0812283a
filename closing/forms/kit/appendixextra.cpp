/*
 * Writes and reads the appendix's own part of a record in one fixed order, which both directions
 * must share because nothing in the stream names a field. The writer knows a single layout, while
 * the reader takes the file's version and narrows the account or skips the transactions-made word
 * for older files. Reading stops at the first failure.
 */
#include "closing/forms/kit/appendixextra.h"

#include "closing/forms/engine/recordio.h"

namespace {

// Two words fall to each slot of reservedRead, so a higher count would need a longer array.
constexpr int kReservedWords = 6;

// Widens without sign: the bytes FF FF give 65535, not -1.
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
  if (!BlkReadString(source, extra.appendixNumber) || !ReadFlag(source, extra.pageNumberEmpty) ||
      !ReadWord(source, extra.pageNumber) || !ReadFlag(source, extra.accountEmpty))
    return false;
  // Version 100 holds two bytes here and version 101 four; the wrong width would shift every later
  // field.
  if (version >= kWideAccountVersion) {
    if (!source.ReadInt32(extra.account)) return false;
  } else if (!ReadWord(source, extra.account)) {
    return false;
  }
  return BlkReadString(source, extra.preparedBy) && BlkReadString(source, extra.preparedOn);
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

bool WriteAppendixExtra(CRecordSink& sink, const CAppendixExtra& extra) {
  if (!BlkWriteString(sink, extra.appendixNumber)) return false;
  sink.WriteInt16(extra.pageNumberEmpty ? 1 : 0);
  // The low 16 bits are stored, so a number from 0 to 65535 reads back unchanged.
  sink.WriteInt16(int16_t(extra.pageNumber));
  sink.WriteInt16(extra.accountEmpty ? 1 : 0);
  sink.WriteInt32(extra.account);
  if (!BlkWriteString(sink, extra.preparedBy) || !BlkWriteString(sink, extra.preparedOn)) return false;
  sink.WriteInt16(int16_t(extra.status));
  sink.WriteInt16(int16_t(extra.appendixNumberEntered));
  sink.WriteInt16(int16_t(extra.reservedValue));
  // The zeros hold the place of the words ReadStatusPart consumes before the title.
  for (int word = 0; word < kReservedWords; ++word) sink.WriteInt16(0);
  if (!BlkWriteString(sink, extra.title)) return false;
  sink.WriteInt32(extra.statementRowKey);
  if (!BlkWriteString(sink, extra.storedText)) return false;
  sink.WriteInt16(extra.transactionsMade ? 1 : 0);
  extra.rows.Save(sink);
  return true;
}

bool ReadAppendixExtra(CRecordSource& source, int32_t version, CAppendixExtra& extra) {
  if (!ReadHeaderPart(source, version, extra) || !ReadStatusPart(source, extra)) return false;
  if (!BlkReadString(source, extra.title) || !source.ReadInt32(extra.statementRowKey) ||
      !BlkReadString(source, extra.storedText))
    return false;
  // For an older file transactionsMade keeps the value it had on entry.
  if (version >= kTransactionsMadeVersion) {
    int32_t word = 0;
    if (!ReadWord(source, word)) return false;
    // Just 1 counts as set here, whereas ReadFlag accepts any nonzero word.
    extra.transactionsMade = word == 1;
  }
  return extra.rows.Load(source);
}
