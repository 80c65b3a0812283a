#include "platform/compress/crc32.h"

#include <zlib.h>

#include <algorithm>

// zlib's CRC-32 is this one (the same polynomial, reflected, inverted at both ends), and computes it many bytes a
// step; its length is an unsigned int, so longer data goes in pieces.
uint32_t Crc32(uint32_t crc, const void* data, size_t size) {
  const auto* bytes = static_cast<const Bytef*>(data);
  uLong value = crc;
  while (size > 0) {
    const size_t piece = std::min<size_t>(size, 1u << 30);
    value = crc32(value, bytes, uInt(piece));
    bytes += piece;
    size -= piece;
  }
  return uint32_t(value);
}
