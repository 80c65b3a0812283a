#include "platform/automation/guid.h"

#include <cstdio>
#include <cstring>
#include <tuple>

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads count hexadecimal digits at text into value; false on any other character.
bool ReadHex(const char* text, int count, uint32_t& value) {
  value = 0;
  for (int i = 0; i < count; ++i) {
    const int digit = HexValue(text[i]);
    if (digit < 0) return false;
    value = (value << 4) | uint32_t(digit);
  }
  return true;
}

}  // namespace

bool operator<(const GUID& a, const GUID& b) {
  return std::tie(a.Data1, a.Data2, a.Data3) < std::tie(b.Data1, b.Data2, b.Data3) ||
         (std::tie(a.Data1, a.Data2, a.Data3) == std::tie(b.Data1, b.Data2, b.Data3) &&
          std::memcmp(a.Data4, b.Data4, sizeof a.Data4) < 0);
}

void GuidToText(REFGUID guid, char text[39]) {
  std::snprintf(text, 39, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(guid.Data1),
                unsigned(guid.Data2), unsigned(guid.Data3), guid.Data4[0], guid.Data4[1], guid.Data4[2],
                guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
}

HRESULT GuidFromText(const char* text, GUID* guid) {
  if (!guid) return E_POINTER;
  if (!text || std::strlen(text) != 38 || text[0] != '{' || text[37] != '}') return CO_E_CLASSSTRING;
  if (text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-') return CO_E_CLASSSTRING;
  GUID result;
  uint32_t part = 0;
  if (!ReadHex(text + 1, 8, result.Data1)) return CO_E_CLASSSTRING;
  if (!ReadHex(text + 10, 4, part)) return CO_E_CLASSSTRING;
  result.Data2 = uint16_t(part);
  if (!ReadHex(text + 15, 4, part)) return CO_E_CLASSSTRING;
  result.Data3 = uint16_t(part);
  static constexpr int kByteOffsets[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    if (!ReadHex(text + kByteOffsets[i], 2, part)) return CO_E_CLASSSTRING;
    result.Data4[i] = uint8_t(part);
  }
  *guid = result;
  return S_OK;
}
