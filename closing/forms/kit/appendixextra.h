#pragma once
// The appendix's own part of its form-block record, after the common part: header values that are not fields of
// the registry, the work status, the statement row key, the stored text, the transactions-made flag and the row
// table. Integers are little-endian; a text is a 16-bit length n, n bytes and a zero byte. Files before version
// 101 hold the account number in 16 bits, files before version 63 have no transactions-made word.

#include <cstdint>
#include <string>

#include "closing/forms/kit/blkrowinfo.h"

class CRecordSink;
class CRecordSource;

inline constexpr int32_t kWideAccountVersion = 101;
inline constexpr int32_t kTransactionsMadeVersion = 63;

struct CAppendixExtra {
  std::string appendixNumber;
  bool pageNumberEmpty = false;
  int32_t pageNumber = 1;
  bool accountEmpty = true;
  int32_t account = 0;
  std::string preparedBy;
  std::string preparedOn;  // YYYY-MM-DD, empty for no date
  int32_t status = 0;
  int32_t appendixNumberEntered = 0;
  int32_t reservedValue = 0;
  int32_t reservedRead[3] = {0, 0, 0};  // read from the reserved words, never written back
  std::string title;
  int32_t statementRowKey = -1;
  std::string storedText;
  bool transactionsMade = false;
  CBlkRowInfo rows;
};

// Writes the part as a file of the newest version holds it; false, with the part cut off, for a text too long for
// the file.
bool WriteAppendixExtra(CRecordSink& sink, const CAppendixExtra& extra);
// Reads the part as a file of the version holds it: false when the bytes end inside it or the row table's
// count is more than the record can hold; what was read before stays in extra.
bool ReadAppendixExtra(CRecordSource& source, int32_t version, CAppendixExtra& extra);
