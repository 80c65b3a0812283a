#pragma once
// The common part of a form block's record in the closing file: a fixed head with the block's identity and links,
// the page count, every registered field as id, type code and value, and an end marker. The form class's own part
// follows it. Integers are little-endian. Files before version 23 hold the reserved word, field ids and the end
// marker in 2 bytes; files before version 24 have no page count. A writer always writes the newest layout.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "closing/forms/engine/recordio.h"

// The version of the closing file that this program writes.
inline constexpr int32_t kNewestFileVersion = 119;
inline constexpr int32_t kWideIdsVersion = 23;
inline constexpr int32_t kPageCountVersion = 24;
// One field entry (id, type code and value) takes at most this many bytes; a reader refuses a longer value.
inline constexpr int kMaxEntryBytes = 5000;
inline constexpr int kMaxStoredTextLength = kMaxEntryBytes - 9;  // id, type code, length, the zero byte
inline constexpr int kReservedHeadBytes = 48;

// One stored field: the value is the bytes that follow the type code, a text's length included.
struct CStoredField {
  int32_t id = 0;
  int16_t type = 0;
  std::string value;
};

struct CBlockRecord {
  int16_t index = 0;
  int16_t modified = 0;
  int16_t appendixNumber = -1;
  int16_t parentType = -1;
  int16_t parentIndex = -1;
  int32_t uid = -1;
  int32_t parentUid = -1;
  int32_t reserved = 0;
  std::string reservedBytes = std::string(kReservedHeadBytes, '\0');
  bool hasPageCount = true;
  int32_t pageCount = 1;
  std::vector<CStoredField> fields;
};

enum class ERecordRead {
  kOk,
  kValueTooLong,  // a value longer than an entry may be
  kDamaged,  // the count and the end marker disagree
  kEndedEarly,  // the bytes ran out inside the record
};

// Reads the common part as a file of the version holds it, up to and including the end marker. The head and the
// fields read before a failure are kept in record.
ERecordRead ReadBlockRecord(CRecordSource& source, int32_t version, CBlockRecord& record);
// Writes the common part in the newest layout.
void WriteBlockRecord(CRecordSink& sink, const CBlockRecord& record);
// The head's first 18 bytes (index to parent unique id) are laid out alike in every version.
inline constexpr int kRecordHeadBytes = 18;
void WriteRecordHead(CRecordSink& sink, const CBlockRecord& record);

// Value bytes of the type codes.
std::string EncodeTextValue(std::string_view text);  // cut to kMaxStoredTextLength
std::string EncodeInt16Value(int32_t value, bool empty);
std::string EncodeInt32Value(int32_t value, bool empty);
std::string EncodeCheckValue(int32_t value);
// The text of a length-prefixed value, up to its first zero byte.
std::string DecodeTextValue(const std::string& value);
// The number of a 2-byte (type 2), 4-byte (types 4 and 5) or check-box (type 15) value and its empty flag.
int32_t DecodeIntegerValue(const std::string& value, bool& empty);
