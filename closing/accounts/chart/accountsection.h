#pragma once
// The account section of the closing file: the per-account text map (key "%d" of the number, value), then, from
// file version 75, the account count and the records in chart order. Integers are 32-bit little-endian; a text is
// a 16-bit length, its bytes and a zero byte; an amount is a text with "." and two decimals, empty for an empty
// amount and "#" for an invalid one. Records of versions 75 to 79 carry three more amounts after the booked
// balance, which are read and dropped. The section is always written in the newest layout.

#include <cstdint>
#include <utility>
#include <vector>

#include "closing/accounts/chart/konto.h"
#include "platform/base/cstring.h"

class CRecordSink;
class CRecordSource;

inline constexpr int32_t kAccountRecordsFileVersion = 75;
inline constexpr int32_t kAccountWithoutExtraAmountsVersion = 80;

struct CAccountSection {
  std::vector<std::pair<CString, CString>> texts;  // in file order
  bool hasAccounts = false;  // versions before 75 keep the accounts in the old account table
  std::vector<CKonto> accounts;
};

// False when the file is damaged: a count that is negative or larger than the bytes left could hold, or an entry
// cut off by the end. What was read before stays in section.
bool ReadAccountSection(CRecordSource& source, int32_t fileVersion, CAccountSection& section);
// False when a text is too long for its 16-bit length (nothing further is written).
bool WriteAccountSection(CRecordSink& sink, const CAccountSection& section);

bool ReadAccountRecord(CRecordSource& source, int32_t fileVersion, CKonto& account);
bool WriteAccountRecord(CRecordSink& sink, const CKonto& account);
