#include "framework/files/dbfreader.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

constexpr uint32_t kHeaderBytes = 32;
constexpr uint32_t kDescriptorBytes = 32;
constexpr uint32_t kNameBytes = 11;
constexpr char kDeletedFlag = '*';

class CMemoryDbfBytes : public CDbfBytes {
 public:
  explicit CMemoryDbfBytes(std::string bytes) : bytes_(std::move(bytes)) {}
  bool ReadAt(uint64_t position, void* buffer, uint32_t count) override {
    if (position > bytes_.size() || count > bytes_.size() - position) return false;
    if (count) memcpy(buffer, bytes_.data() + position, count);
    return true;
  }
  uint64_t Size() override { return bytes_.size(); }

 private:
  std::string bytes_;
};

uint32_t LittleEndian(const unsigned char* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

std::string UpperCase(const char* text) {
  std::string upper(text ? text : "");
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace

CString TrimDbfText(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return CString();
  return CString(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

bool CDbfReader::OpenBytes(std::string bytes) {
  Close();
  bytes_ = std::make_unique<CMemoryDbfBytes>(std::move(bytes));
  if (ReadHeader()) return true;
  Close();
  return false;
}

void CDbfReader::Close() {
  bytes_.reset();
  fields_.clear();
  record_.clear();
  recordCount_ = 0;
  headerLength_ = 0;
  recordLength_ = 0;
  nextRecordPosition_ = 0;
}

bool CDbfReader::ReadHeader() {
  unsigned char header[kHeaderBytes];
  if (!bytes_->ReadAt(0, header, kHeaderBytes)) return false;
  recordCount_ = LittleEndian(header + 4, 4);
  headerLength_ = uint16_t(LittleEndian(header + 8, 2));
  recordLength_ = uint16_t(LittleEndian(header + 10, 2));
  const uint32_t descriptors = headerLength_ >= kHeaderBytes ? (headerLength_ - kHeaderBytes) / kDescriptorBytes : 0;
  uint32_t offset = 0;
  for (uint32_t i = 0; i < descriptors; ++i) {
    unsigned char descriptor[kDescriptorBytes];
    if (!bytes_->ReadAt(kHeaderBytes + uint64_t(i) * kDescriptorBytes, descriptor, kDescriptorBytes)) return false;
    Field field;
    field.name = UpperCase(std::string(reinterpret_cast<const char*>(descriptor), kNameBytes).c_str());
    field.type = char(descriptor[11]);
    field.length = descriptor[16];
    field.decimals = descriptor[17];
    field.offset = offset;
    offset += field.length;
    fields_.push_back(std::move(field));
  }
  if (!HeaderIsSound(offset)) return false;
  record_.assign(size_t(recordLength_) + 1, '\0');
  return recordCount_ == 0 || ReadRecordAt(0);
}

// A record of length 0 would make every record the same one and a reader of "the next record" never end; a table
// that claims more than its file holds was cut off.
bool CDbfReader::HeaderIsSound(uint32_t fieldBytes) {
  if (recordLength_ == 0 || headerLength_ < kHeaderBytes) return false;
  if (uint64_t(fieldBytes) + 1 > recordLength_) return false;
  return uint64_t(headerLength_) + uint64_t(recordCount_) * recordLength_ <= bytes_->Size();
}

bool CDbfReader::ReadRecordAt(uint32_t record) {
  nextRecordPosition_ = headerLength_ + uint64_t(record) * recordLength_;
  return ReadNextRecord();
}

bool CDbfReader::ReadNextRecord() {
  // The records the header counts, and no bytes after them, are the table.
  const uint64_t end = uint64_t(headerLength_) + uint64_t(recordCount_) * recordLength_;
  if (!bytes_ || nextRecordPosition_ + recordLength_ > end) return false;
  if (!bytes_->ReadAt(nextRecordPosition_, record_.data(), recordLength_)) return false;
  record_[recordLength_] = '\0';
  nextRecordPosition_ += recordLength_;
  return true;
}

const CDbfReader::Field* CDbfReader::FindField(const char* name) const {
  const std::string wanted = UpperCase(name);
  const auto found = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return f.name == wanted; });
  return found == fields_.end() ? nullptr : &*found;
}

bool CDbfReader::GetField(int32_t& record, const char* fieldName, CString& text, char& type, uint8_t& decimals) {
  text.Empty();
  type = 0;
  decimals = kNoDecimals;
  if (!bytes_) return false;
  if (record != -1 && (record < 0 || uint32_t(record) >= recordCount_ || !ReadRecordAt(uint32_t(record))))
    return false;
  while (record_[0] == kDeletedFlag) {
    if (!ReadNextRecord()) return false;
    if (record != -1) ++record;
  }
  const Field* field = FindField(fieldName);
  if (!field) return false;
  const uint32_t start = 1 + field->offset;
  if (start >= recordLength_) {
    text.Empty();
  } else {
    const uint32_t length = std::min<uint32_t>(field->length, recordLength_ - start);
    const char* bytes = record_.data() + start;
    text = TrimDbfText(std::string(bytes, strnlen(bytes, length)));
  }
  type = field->type;
  decimals = field->decimals;
  return true;
}

bool CDbfReader::GetField(int32_t& record, const char* fieldName, CString& text) {
  char type = 0;
  uint8_t decimals = 0;
  return GetField(record, fieldName, text, type, decimals);
}
