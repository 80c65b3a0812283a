#include "closing/forms/engine/blockrecord.h"

namespace {

bool ReadId(CRecordSource& source, int32_t version, int32_t& id) {
  if (version >= kWideIdsVersion) return source.ReadInt32(id);
  int16_t narrow = 0;
  if (!source.ReadInt16(narrow)) return false;
  id = narrow;
  return true;
}

bool ReadHead(CRecordSource& source, int32_t version, CBlockRecord& record) {
  if (!source.ReadInt16(record.index) || !source.ReadInt16(record.modified) ||
      !source.ReadInt16(record.appendixNumber) || !source.ReadInt16(record.parentType) ||
      !source.ReadInt16(record.parentIndex) || !source.ReadInt32(record.uid) || !source.ReadInt32(record.parentUid) ||
      !ReadId(source, version, record.reserved))
    return false;
  record.reservedBytes.assign(kReservedHeadBytes, '\0');
  if (!source.Read(record.reservedBytes.data(), kReservedHeadBytes)) return false;
  record.hasPageCount = version >= kPageCountVersion;
  return !record.hasPageCount || source.ReadInt32(record.pageCount);
}

// The value length of a type code; a text's length comes first in the record, and the codes without a value of
// their own take the length of the entry before.
bool ReadValueLength(CRecordSource& source, int16_t type, uint32_t& length, std::string& prefix) {
  switch (type) {
    case 2: length = 3; return true;
    case 4:
    case 5: length = 5; return true;
    case 15: length = 2; return true;
    case 1:
    case 6:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 14: {
      uint16_t stored = 0;
      if (!source.ReadUInt16(stored)) return false;
      length = stored;
      prefix.assign({char(stored & 0xFF), char(stored >> 8)});
      return true;
    }
    default: return true;
  }
}

}  // namespace

ERecordRead ReadBlockRecord(CRecordSource& source, int32_t version, CBlockRecord& record) {
  record.fields.clear();
  int16_t count = 0;
  if (!ReadHead(source, version, record) || !source.ReadInt16(count)) return ERecordRead::kEndedEarly;
  uint32_t length = 0;
  int32_t id = 0;
  while (count > 0) {
    if (!ReadId(source, version, id)) return ERecordRead::kEndedEarly;
    if (id == -1) break;
    CStoredField field;
    field.id = id;
    if (!source.ReadInt16(field.type)) return ERecordRead::kEndedEarly;
    --count;
    if (field.type != 0) {
      std::string prefix;
      if (!ReadValueLength(source, field.type, length, prefix)) return ERecordRead::kEndedEarly;
      if (length > uint32_t(kMaxEntryBytes)) return ERecordRead::kValueTooLong;
      field.value = prefix + std::string(length, '\0');
      if (!source.Read(field.value.data() + prefix.size(), length)) return ERecordRead::kEndedEarly;
    }
    record.fields.push_back(std::move(field));
  }
  int32_t marker = 0;
  if (!ReadId(source, version, marker)) return ERecordRead::kEndedEarly;
  return count == 0 && marker == -1 ? ERecordRead::kOk : ERecordRead::kDamaged;
}

void WriteRecordHead(CRecordSink& sink, const CBlockRecord& record) {
  sink.WriteInt16(record.index);
  sink.WriteInt16(record.modified);
  sink.WriteInt16(record.appendixNumber);
  sink.WriteInt16(record.parentType);
  sink.WriteInt16(record.parentIndex);
  sink.WriteInt32(record.uid);
  sink.WriteInt32(record.parentUid);
}

void WriteBlockRecord(CRecordSink& sink, const CBlockRecord& record) {
  WriteRecordHead(sink, record);
  sink.WriteInt32(record.reserved);
  std::string reserved = record.reservedBytes;
  reserved.resize(kReservedHeadBytes, '\0');
  sink.Write(reserved.data(), kReservedHeadBytes);
  sink.WriteInt32(record.pageCount);
  sink.WriteInt16(int16_t(record.fields.size()));
  for (const CStoredField& field : record.fields) {
    sink.WriteInt32(field.id);
    sink.WriteInt16(field.type);
    sink.Write(field.value.data(), uint32_t(field.value.size()));
  }
  sink.WriteInt32(-1);
}

std::string EncodeTextValue(std::string_view text) {
  const size_t length = std::min(text.size(), size_t(kMaxStoredTextLength)) + 1;
  std::string value{char(length & 0xFF), char(length >> 8)};
  value.append(text.substr(0, length - 1));
  value.push_back('\0');
  return value;
}

std::string EncodeInt16Value(int32_t value, bool empty) {
  const uint16_t low = uint16_t(value);
  return std::string{char(low & 0xFF), char(low >> 8), char(empty ? 1 : 0)};
}

std::string EncodeInt32Value(int32_t value, bool empty) {
  const uint32_t u = uint32_t(value);
  return std::string{char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF), char(u >> 24),
                     char(empty ? 1 : 0)};
}

std::string EncodeCheckValue(int32_t value) {
  const uint16_t low = uint16_t(value);
  return std::string{char(low & 0xFF), char(low >> 8)};
}

std::string DecodeTextValue(const std::string& value) {
  if (value.size() < 2) return std::string();
  const std::string body = value.substr(2);
  return body.substr(0, body.find('\0'));
}

int32_t DecodeIntegerValue(const std::string& value, bool& empty) {
  const auto byte = [&](size_t i) { return i < value.size() ? uint32_t(uint8_t(value[i])) : 0u; };
  empty = false;
  if (value.size() == 2) return int16_t(uint16_t(byte(0) | byte(1) << 8));
  if (value.size() == 3) {
    empty = byte(2) == 1;
    return int16_t(uint16_t(byte(0) | byte(1) << 8));
  }
  empty = byte(4) == 1;
  return int32_t(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
}
