#include "framework/files/typedfields.h"

#include <cstring>
#include <vector>

bool CPTypedFields::WriteString(const CString& text) {
  const size_t length = std::strlen(text.c_str());
  if (length > kMaxTextLength) return false;
  const uint8_t header[2] = {uint8_t(length & 0xFF), uint8_t(length >> 8)};
  Write(header, sizeof header);
  Write(text.c_str(), UINT(length + 1));
  return true;
}

void CPTypedFields::WriteLong(int32_t value) {
  const uint32_t bits = uint32_t(value);
  const uint8_t bytes[4] = {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)};
  Write(bytes, sizeof bytes);
}

void CPTypedFields::WriteShort(int16_t value) {
  const uint16_t bits = uint16_t(value);
  const uint8_t bytes[2] = {uint8_t(bits), uint8_t(bits >> 8)};
  Write(bytes, sizeof bytes);
}

void CPTypedFields::ReadString(CString& text) {
  const UINT length = uint16_t(ReadShort());
  std::vector<char> bytes(size_t(length) + 1, 0);
  ReadCached(bytes.data(), length + 1);
  bytes.back() = 0;
  text = CString(bytes.data());
}

int32_t CPTypedFields::ReadLong() {
  uint8_t bytes[4] = {0, 0, 0, 0};
  ReadCached(bytes, sizeof bytes);
  return int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
}

int16_t CPTypedFields::ReadShort() {
  uint8_t bytes[2] = {0, 0};
  ReadCached(bytes, sizeof bytes);
  return int16_t(uint16_t(bytes[0] | bytes[1] << 8));
}

bool CPTypedFields::ReadBytes(void* buffer, UINT count) {
  ReadCached(buffer, count);
  return true;
}
