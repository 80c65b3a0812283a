#pragma once
// The layout of the compressed stream, shared by implode and explode.
//
// A stream begins with two bytes: the literal mode (0 binary, 1 ASCII) and the dictionary size as the number of
// low distance bits (4, 5 or 6 for 1024, 2048 or 4096 bytes). Then follow tokens, packed into bytes from the
// lowest bit up. A token begins with one bit: 0 for a literal byte, 1 for a copy of earlier output.
// - A literal is eight plain bits in binary mode, or the byte's literal code in ASCII mode.
// - A copy is a length code with its extra bits (base + extra gives the length, 2 to 518), then a distance code
//   holding the high six bits of distance - 1, then its low bits as they are: two for a copy of length 2,
//   otherwise the dictionary's 4, 5 or 6. A copy of length 519 is the end mark.
// The codes are fixed. Within one code, shorter codes come first and codes of one length follow symbol order;
// each code travels from its most significant bit down, every bit inverted. The last byte is filled with zeros.

#include <array>
#include <cstddef>
#include <cstdint>

namespace streamcodes {

inline constexpr uint32_t kHeaderSize = 2;
inline constexpr uint32_t kMinLength = 2;
inline constexpr uint32_t kMaxLength = 518;
inline constexpr uint32_t kEndMarkLength = 519;
inline constexpr uint32_t kShortCopyLowBits = 2;  // low distance bits of a copy of length 2
inline constexpr uint32_t kDistanceHighSymbols = 64;
inline constexpr uint32_t kMaxDictionaryBits = 6;
inline constexpr uint32_t kMaxDictionarySize = kDistanceHighSymbols << kMaxDictionaryBits;

// The low distance bits for a dictionary size, 0 when the size is not one of the three.
constexpr uint32_t DictionaryBits(uint32_t dictionarySize) {
  switch (dictionarySize) {
    case 1024: return 4;
    case 2048: return 5;
    case 4096: return 6;
    default: return 0;
  }
}

// The length symbols: each covers base .. base + 2^extra - 1.
inline constexpr std::array<uint16_t, 16> kLengthBase = {3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
inline constexpr std::array<uint8_t, 16> kLengthExtraBits = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
inline constexpr std::array<uint8_t, 16> kLengthCodeLengths = {2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7};

// The code lengths of the 64 high parts of a distance.
inline constexpr std::array<uint8_t, 64> kDistanceCodeLengths = {
    2, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};

// The code lengths of the 256 literal bytes in ASCII mode, one row for each sixteen byte values.
inline constexpr std::array<uint8_t, 256> kLiteralCodeLengths = {
    11, 12, 12, 12, 12, 12, 12, 12, 12, 8,  7,  12, 12, 7,  12, 12,  // 0x00
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 13, 12, 12, 12, 12, 12,  // 0x10
    4,  10, 8,  12, 10, 12, 10, 8,  7,  7,  8,  9,  7,  6,  7,  8,   // 0x20
    7,  6,  7,  7,  7,  7,  8,  7,  7,  8,  8,  12, 11, 7,  9,  11,  // 0x30
    12, 6,  7,  6,  6,  5,  7,  8,  8,  6,  11, 9,  6,  7,  6,  6,   // 0x40
    7,  11, 6,  6,  6,  7,  9,  8,  9,  9,  11, 8,  11, 9,  12, 8,   // 0x50
    12, 5,  6,  6,  6,  5,  6,  6,  6,  5,  11, 7,  5,  6,  5,  5,   // 0x60
    6,  10, 5,  5,  5,  5,  8,  7,  8,  8,  10, 11, 11, 12, 12, 12,  // 0x70
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,  // 0x80
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,  // 0x90
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,  // 0xA0
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,  // 0xB0
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,  // 0xC0
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,  // 0xD0
    13, 12, 13, 13, 13, 12, 13, 13, 13, 12, 13, 13, 13, 13, 12, 13,  // 0xE0
    13, 13, 12, 12, 12, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,  // 0xF0
};

inline constexpr uint32_t kMaxLiteralCodeLength = 13;
inline constexpr uint32_t kMaxLengthCodeLength = 7;
inline constexpr uint32_t kMaxDistanceCodeLength = 8;

// One code as it travels: bits[0] is the first bit of the stream.
struct StreamCode {
  uint16_t bits = 0;
  uint8_t count = 0;
};

// The stream form of every symbol's code, from the code lengths alone.
template <size_t N>
constexpr std::array<StreamCode, N> BuildStreamCodes(const std::array<uint8_t, N>& lengths) {
  std::array<uint32_t, 17> perLength{};
  for (uint8_t length : lengths) ++perLength[length];
  std::array<uint32_t, 17> next{};
  uint32_t code = 0;
  for (size_t length = 1; length <= 16; ++length) {
    code = (code + perLength[length - 1]) << 1;
    next[length] = code;
  }
  std::array<StreamCode, N> codes{};
  for (size_t symbol = 0; symbol < N; ++symbol) {
    const uint32_t length = lengths[symbol];
    const uint32_t inverted = ~next[length]++;
    uint32_t bits = 0;
    for (uint32_t i = 0; i < length; ++i) bits |= ((inverted >> (length - 1 - i)) & 1u) << i;
    codes[symbol] = {uint16_t(bits), uint8_t(length)};
  }
  return codes;
}

// A decoding table indexed by the next IndexBits bits of the stream: the symbol whose code they begin with and
// that code's length.
struct DecodeEntry {
  uint8_t symbol = 0;
  uint8_t length = 0;
};

template <uint32_t IndexBits, size_t N>
constexpr std::array<DecodeEntry, size_t(1) << IndexBits> BuildDecodeTable(const std::array<uint8_t, N>& lengths) {
  std::array<DecodeEntry, size_t(1) << IndexBits> table{};
  const std::array<StreamCode, N> codes = BuildStreamCodes(lengths);
  for (size_t symbol = 0; symbol < N; ++symbol) {
    const StreamCode code = codes[symbol];
    for (uint32_t rest = 0; rest < (1u << (IndexBits - code.count)); ++rest)
      table[code.bits | (rest << code.count)] = {uint8_t(symbol), code.count};
  }
  return table;
}

}  // namespace streamcodes
