#pragma once
// The stored record of one node of the closing's appendix tree, and the node list that holds the records in the
// closing file: the list's signature, the version of the program that wrote it, the node count and the records in
// tree order. Plain bytes in and out, so that the records can be read, tested and fuzzed apart from the file.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CRecordSink;
class CRecordSource;

inline constexpr int kBilageRowKeyCount = 10;

struct CBilageNodeRecord {
  std::string text;
  int32_t kind = 0;
  int32_t level = 0;
  int32_t expanded = 0;
  int32_t dataWord = 1;
  int32_t formType = -1;
  int32_t formUid = -1;
  std::string internalCode;
  int32_t parentFormType = -1;
  int32_t parentFormUid = -1;
  std::array<int32_t, kBilageRowKeyCount> rowKeys = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int32_t origin = 0;
};

// Writes the record as the newest program stores it (ten row keys); false, with the record partly written, for a
// text too long for the file.
bool WriteBilageNodeRecord(CRecordSink& sink, const CBilageNodeRecord& record);
// Reads a record written by a closing file of the version and converts its form types and text by that version;
// false, with the record partly filled, when the bytes end inside it.
bool ReadBilageNodeRecord(CRecordSource& source, int32_t fileVersion, CBilageNodeRecord& record);
// The form types of an older file as the newest program numbers them.
int32_t ConvertStoredFormType(int32_t formType, int32_t fileVersion);

// The node list: "SBT", the writing program's version, the count and the records; false when a record could not
// be written.
bool WriteBilageNodeList(CRecordSink& sink, int32_t version, const std::vector<CBilageNodeRecord>& records);
// False for a list that is not one, a count the bytes left cannot hold, or bytes that end inside a record; the
// records read before a failure stay in records.
bool ReadBilageNodeList(CRecordSource& source, int32_t fileVersion, std::vector<CBilageNodeRecord>& records);
