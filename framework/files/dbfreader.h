#pragma once
// CDbfReader: the read-only reader of the dBase tables (".DBF") and memo files (".DBT") that very old closings
// kept in their folder. A table is a 32-byte header (record count at bytes 4-7, header length at 8-9, record
// length at 10-11), 32-byte field descriptors up to the header length, then the records; a record starts with a
// flag byte ("*" for a deleted record) and holds its fields in descriptor order. The reader finds a field of a
// record by name and hands back its text trimmed of blanks; texts stay in the table's DOS code page. It never
// writes, and file errors become false results.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

// Where the table's bytes come from: the file, or bytes in memory.
class CDbfBytes {
 public:
  virtual ~CDbfBytes() = default;
  // True and count bytes from position, or false when fewer are there.
  virtual bool ReadAt(uint64_t position, void* buffer, uint32_t count) = 0;
  // The number of bytes there are.
  virtual uint64_t Size() = 0;
};

class CDbfReader {
 public:
  static constexpr uint8_t kNoDecimals = 255;

  CDbfReader() = default;
  ~CDbfReader() { Close(); }
  CDbfReader(const CDbfReader&) = delete;
  CDbfReader& operator=(const CDbfReader&) = delete;

  // Opens the table file (callers pass read-only) and reads its header, descriptors and first record; false, and
  // closed again, when the file cannot be opened or any of these comes short, or when the header is damaged: a
  // record length of 0 (no room for the flag byte), fields running past the record, or more records than the
  // file holds.
  bool Open(const char* path, UINT openFlags);
  // The same over a table's bytes.
  bool OpenBytes(std::string bytes);
  void Close();

  // The field of the record (record -1: the one in the buffer). Deleted records are skipped, and the caller's
  // record number follows the record used. False for an unknown field name or a record past the end; the text
  // is then empty, the type 0 and the decimals 255.
  bool GetField(int32_t& record, const char* fieldName, CString& text, char& type, uint8_t& decimals);
  bool GetField(int32_t& record, const char* fieldName, CString& text);

  // The memo that starts at the block of a 512-byte-block memo file, up to its first zero byte; trailing blanks
  // (ReadMemoTrimmed: blanks at both ends) removed. Empty when the memo file cannot be opened.
  static CString ReadMemo(const char* memoPath, int32_t block);
  static CString ReadMemoTrimmed(const char* memoPath, int32_t block);

  uint32_t GetRecordCount() const { return recordCount_; }
  // Whether the open table has a field of that name (letter case aside).
  bool HasField(const char* name) const { return FindField(name) != nullptr; }

 private:
  struct Field {
    std::string name;  // upper case
    char type = 0;
    uint8_t length = 0;
    uint8_t decimals = 0;
    uint32_t offset = 0;  // in the record, after the flag byte
  };

  bool ReadHeader();
  bool HeaderIsSound(uint32_t fieldBytes);
  bool ReadRecordAt(uint32_t record);
  bool ReadNextRecord();
  const Field* FindField(const char* name) const;

  std::unique_ptr<CDbfBytes> bytes_;
  uint32_t recordCount_ = 0;
  uint16_t headerLength_ = 0;
  uint16_t recordLength_ = 0;
  std::vector<Field> fields_;
  std::vector<char> record_;  // the record and a zero byte
  uint64_t nextRecordPosition_ = 0;
};

// Blanks removed at both ends, and at the end only.
CString TrimDbfText(const std::string& text);
