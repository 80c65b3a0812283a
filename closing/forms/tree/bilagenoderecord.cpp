#include "closing/forms/tree/bilagenoderecord.h"

#include <string_view>

#include "closing/forms/engine/recordio.h"

namespace {

constexpr std::string_view kListSignature = "SBT";
// The smallest record: two empty texts (length and zero byte), nine 32-bit words and no row keys.
constexpr uint64_t kSmallestRecord = 2 * 3 + 9 * 4;

// Form types renumbered when older forms were kept beside their newer versions.
struct FormTypeChange {
  int32_t upToVersion;
  int32_t from;
  int32_t to;
};
constexpr FormTypeChange kOldFormTypes[] = {
    {22, 13, 82}, {22, 14, 83}, {22, 28, 84}, {22, 9, 85}, {22, 34, 86}, {22, 36, 87}, {22, 37, 88}, {63, 81, 97},
};
constexpr int32_t kLastLineBreakTitleVersion = 47;

// Built anew rather than replaced in place, which GCC 12 misreads as an overlapping copy once the read is inlined.
std::string JoinLineBreaks(const std::string& text) {
  std::string joined;
  joined.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    const bool lineBreak = text.compare(at, 2, "\r\n") == 0;
    joined += lineBreak ? ' ' : text[at];
    if (lineBreak) ++at;
  }
  return joined;
}

bool ReadRowKeys(CRecordSource& source, CBilageNodeRecord& record) {
  int32_t count = 0;
  if (!source.ReadInt32(count)) return false;
  // Keys beyond the ten slots are read and dropped; a count the bytes cannot hold is a damaged record.
  if (count < 0 || uint64_t(count) * 4 > source.BytesLeft()) return false;
  record.rowKeys.fill(-1);
  for (int32_t n = 0; n < count; ++n) {
    int32_t key = -1;
    if (!source.ReadInt32(key)) return false;
    if (n < kBilageRowKeyCount) record.rowKeys[size_t(n)] = key;
  }
  return true;
}

}  // namespace

int32_t ConvertStoredFormType(int32_t formType, int32_t fileVersion) {
  if (fileVersion <= 16) {
    if (formType == 62) formType = 63;
    else if (formType == 61) formType = 62;
  }
  for (const FormTypeChange& change : kOldFormTypes)
    if (fileVersion <= change.upToVersion && formType == change.from) return change.to;
  return formType;
}

bool WriteBilageNodeRecord(CRecordSink& sink, const CBilageNodeRecord& record) {
  if (!BlkWriteString(sink, record.text)) return false;
  sink.WriteInt32(record.kind);
  sink.WriteInt32(record.level);
  sink.WriteInt32(0);  // whether the node has a row in a tree control: never stored
  sink.WriteInt32(record.expanded);
  sink.WriteInt32(record.dataWord);
  sink.WriteInt32(record.formType);
  sink.WriteInt32(record.formUid);
  if (!BlkWriteString(sink, record.internalCode)) return false;
  sink.WriteInt32(record.parentFormType);
  sink.WriteInt32(record.parentFormUid);
  sink.WriteInt32(kBilageRowKeyCount);
  for (int32_t key : record.rowKeys) sink.WriteInt32(key);
  sink.WriteInt32(record.origin);
  return true;
}

bool ReadBilageNodeRecord(CRecordSource& source, int32_t fileVersion, CBilageNodeRecord& record) {
  int32_t shown = 0;
  if (!BlkReadString(source, record.text) || !source.ReadInt32(record.kind) || !source.ReadInt32(record.level) ||
      !source.ReadInt32(shown) || !source.ReadInt32(record.expanded) || !source.ReadInt32(record.dataWord) ||
      !source.ReadInt32(record.formType) || !source.ReadInt32(record.formUid) ||
      !BlkReadString(source, record.internalCode) || !source.ReadInt32(record.parentFormType) ||
      !source.ReadInt32(record.parentFormUid) || !ReadRowKeys(source, record) || !source.ReadInt32(record.origin))
    return false;
  record.formType = ConvertStoredFormType(record.formType, fileVersion);
  record.parentFormType = ConvertStoredFormType(record.parentFormType, fileVersion);
  if (fileVersion <= kLastLineBreakTitleVersion) record.text = JoinLineBreaks(record.text);
  return true;
}

bool WriteBilageNodeList(CRecordSink& sink, int32_t version, const std::vector<CBilageNodeRecord>& records) {
  if (!BlkWriteString(sink, kListSignature)) return false;
  sink.WriteInt32(version);
  sink.WriteInt32(int32_t(records.size()));
  for (const CBilageNodeRecord& record : records)
    if (!WriteBilageNodeRecord(sink, record)) return false;
  return true;
}

bool ReadBilageNodeList(CRecordSource& source, int32_t fileVersion, std::vector<CBilageNodeRecord>& records) {
  records.clear();
  std::string signature;
  int32_t writer = 0;
  int32_t count = 0;
  if (!BlkReadString(source, signature) || signature != kListSignature || !source.ReadInt32(writer) ||
      !source.ReadInt32(count))
    return false;
  // Every record takes bytes: a count that the rest of the file cannot hold is damage, not a tree.
  if (count < 0 || uint64_t(count) > source.BytesLeft() / kSmallestRecord) return false;
  for (int32_t n = 0; n < count; ++n) {
    CBilageNodeRecord record;
    if (!ReadBilageNodeRecord(source, fileVersion, record)) return false;
    records.push_back(std::move(record));
  }
  return true;
}
