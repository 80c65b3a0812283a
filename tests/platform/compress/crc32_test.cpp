// The archive's check value: the standard check of "123456789", a value carried over pieces, and a change of one
// bit anywhere seen.

#include "platform/compress/crc32.h"

#include <gtest/gtest.h>

#include <string>

TEST(Crc32, StandardCheckValueAndPieces) {
  const std::string digits = "123456789";
  EXPECT_EQ(Crc32(0, digits.data(), digits.size()), 0xCBF43926u);
  EXPECT_EQ(Crc32(Crc32(0, digits.data(), 4), digits.data() + 4, 5), 0xCBF43926u);
  EXPECT_EQ(Crc32(0, nullptr, 0), 0u);
  const std::string zeros(64, '\0');
  EXPECT_NE(Crc32(0, zeros.data(), zeros.size()), 0u) << "zero bytes are counted";
  for (size_t at = 0; at < digits.size(); ++at)
    for (int bit = 0; bit < 8; ++bit) {
      std::string changed = digits;
      changed[at] = char(changed[at] ^ (1 << bit));
      EXPECT_NE(Crc32(0, changed.data(), changed.size()), 0xCBF43926u) << at << " " << bit;
    }
}
