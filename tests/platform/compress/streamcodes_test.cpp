#include "platform/compress/streamcodes.h"

#include <gtest/gtest.h>

#include <string>

using namespace streamcodes;

namespace {

// A code as the stream carries it, first bit first.
template <size_t N>
std::string StreamBits(const std::array<StreamCode, N>& codes, size_t symbol) {
  std::string text;
  for (uint32_t i = 0; i < codes[symbol].count; ++i) text += ((codes[symbol].bits >> i) & 1) ? '1' : '0';
  return text;
}

// Every bit pattern decodes to exactly one symbol: the code lengths fill the code space with nothing left over.
template <size_t N>
uint32_t CodeSpaceUsed(const std::array<uint8_t, N>& lengths) {
  uint32_t used = 0;
  for (uint8_t length : lengths) used += 1u << (16 - length);
  return used;
}

template <uint32_t IndexBits, size_t N>
void ExpectEverySymbolDecodes(const std::array<uint8_t, N>& lengths) {
  const auto codes = BuildStreamCodes(lengths);
  const auto table = BuildDecodeTable<IndexBits>(lengths);
  for (size_t symbol = 0; symbol < N; ++symbol) {
    const DecodeEntry entry = table[codes[symbol].bits];
    EXPECT_EQ(entry.symbol, symbol);
    EXPECT_EQ(entry.length, lengths[symbol]);
  }
}

}  // namespace

TEST(StreamCodes, EveryCodeIsCompleteAndDecodes) {
  EXPECT_EQ(CodeSpaceUsed(kLiteralCodeLengths), 1u << 16);
  EXPECT_EQ(CodeSpaceUsed(kLengthCodeLengths), 1u << 16);
  EXPECT_EQ(CodeSpaceUsed(kDistanceCodeLengths), 1u << 16);
  ExpectEverySymbolDecodes<kMaxLiteralCodeLength>(kLiteralCodeLengths);
  ExpectEverySymbolDecodes<kMaxLengthCodeLength>(kLengthCodeLengths);
  ExpectEverySymbolDecodes<kMaxDistanceCodeLength>(kDistanceCodeLengths);
}

TEST(StreamCodes, LengthAndDistanceCodesTravelAsPublished) {
  struct Case {
    uint32_t symbol;
    const char* bits;
  };
  // Lengths 3, 2, 4, 6, 9, 10-11, 24-39, 136-263 and 264-519 (the end mark's symbol).
  const Case lengths[] = {{0, "11"},    {1, "101"},    {2, "100"},     {4, "0101"},   {7, "00101"},
                          {8, "00100"}, {11, "000011"}, {14, "0000001"}, {15, "0000000"}};
  const auto lengthCodes = BuildStreamCodes(kLengthCodeLengths);
  for (const Case& c : lengths) EXPECT_EQ(StreamBits(lengthCodes, c.symbol), c.bits) << c.symbol;

  const Case distances[] = {{0, "11"}, {1, "1011"}, {2, "1010"}, {3, "10011"}, {63, "00000000"}};
  const auto distanceCodes = BuildStreamCodes(kDistanceCodeLengths);
  for (const Case& c : distances) EXPECT_EQ(StreamBits(distanceCodes, c.symbol), c.bits) << c.symbol;
}

TEST(StreamCodes, LengthSymbolsCoverTwoTo519WithoutGaps) {
  std::array<int, kEndMarkLength + 1> covered{};
  for (size_t symbol = 0; symbol < kLengthBase.size(); ++symbol)
    for (uint32_t extra = 0; extra < (1u << kLengthExtraBits[symbol]); ++extra) ++covered[kLengthBase[symbol] + extra];
  for (uint32_t length = 0; length <= kEndMarkLength; ++length)
    EXPECT_EQ(covered[length], length >= kMinLength ? 1 : 0) << length;
}

TEST(StreamCodes, DictionarySizes) {
  EXPECT_EQ(DictionaryBits(1024), 4u);
  EXPECT_EQ(DictionaryBits(2048), 5u);
  EXPECT_EQ(DictionaryBits(4096), 6u);
  for (uint32_t size : {0u, 512u, 1000u, 2047u, 8192u}) EXPECT_EQ(DictionaryBits(size), 0u) << size;
}
