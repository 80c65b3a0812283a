#pragma once
// dBase tables written by hand for tests: a 32-byte header, one 32-byte descriptor per field, the terminating byte
// 0x0D, then records of a flag byte and the fields padded with blanks to their lengths.

#include <cstdint>
#include <string>
#include <vector>

struct CDbfFieldSpec {
  std::string name;
  char type = 'C';
  uint8_t length = 10;
  uint8_t decimals = 0;
};

class CDbfTableBytes {
 public:
  explicit CDbfTableBytes(std::vector<CDbfFieldSpec> fields) : fields_(std::move(fields)) {}

  // One record; deleted ones carry the flag "*". Values are padded with blanks (left-padded when padLeft).
  CDbfTableBytes& Record(const std::vector<std::string>& values, bool deleted = false) {
    std::string record(1, deleted ? '*' : ' ');
    for (size_t i = 0; i < fields_.size(); ++i) {
      std::string value = i < values.size() ? values[i] : "";
      value.resize(fields_[i].length, ' ');
      record += value;
    }
    records_.push_back(record);
    return *this;
  }

  std::string Bytes(int32_t declaredCount = -1) const {
    uint16_t recordLength = 1;
    for (const CDbfFieldSpec& f : fields_) recordLength = uint16_t(recordLength + f.length);
    const uint16_t headerLength = uint16_t(32 + 32 * fields_.size() + 1);
    const uint32_t count = declaredCount < 0 ? uint32_t(records_.size()) : uint32_t(declaredCount);
    std::string bytes(32, '\0');
    bytes[0] = 0x03;
    Put(bytes, 4, count, 4);
    Put(bytes, 8, headerLength, 2);
    Put(bytes, 10, recordLength, 2);
    for (const CDbfFieldSpec& f : fields_) {
      std::string descriptor(32, '\0');
      descriptor.replace(0, f.name.size(), f.name);
      descriptor[11] = f.type;
      descriptor[16] = char(f.length);
      descriptor[17] = char(f.decimals);
      bytes += descriptor;
    }
    bytes += '\x0D';
    for (const std::string& r : records_) bytes += r;
    return bytes + '\x1A';
  }

 private:
  static void Put(std::string& bytes, size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + size_t(i)] = char((value >> (8 * i)) & 0xFF);
  }

  std::vector<CDbfFieldSpec> fields_;
  std::vector<std::string> records_;
};
