#include "platform/base/collation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Collation weight of each Windows-1252 byte; characters of one weight compare equal.
constexpr std::array<unsigned char, 256> kCollationWeight = {
      0,   1,   2,   3,   4,   5,   6,   7,   8,  39,  40,  41,  42,  43,   9,  10,  // 00
     11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  // 10
      0,  44,  45,  46,  47,  48,  49,  33,  50,  51,  52,  86,  53,  34,  54,  55,  // 20
    113, 117, 118, 119, 120, 121, 122, 123, 124, 125,  56,  57,  87,  88,  89,  58,  // 30
     59, 126, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141,  // 40
    143, 144, 145, 146, 148, 151, 152, 152, 153, 154, 155,  60,  61,  62,  63,  64,  // 50
     65, 126, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141,  // 60
    143, 144, 145, 146, 148, 151, 152, 152, 153, 154, 155,  66,  67,  68,  69,  27,  // 70
    112,  28,  80, 132,  83, 110, 107, 108,  63, 111, 146,  84, 142,  29, 155,  30,  // 80
     31,  78,  79,  81,  82, 109,  36,  37,  77, 150, 146,  85, 142,  32, 155, 154,  // 90
     38,  70,  95,  96,  97,  98,  71,  99,  72, 100, 126,  91, 101,  35, 102,  73,  // A0
    103,  90, 118, 119,  74, 104, 105, 106,  75, 117, 141,  92, 114, 115, 116,  76,  // B0
    126, 126, 126, 126, 157, 156, 127, 129, 131, 131, 131, 131, 135, 135, 135, 135,  // C0
    130, 140, 141, 141, 141, 141, 158,  93, 158, 151, 151, 151, 154, 154, 149, 147,  // D0
    126, 126, 126, 126, 157, 156, 127, 129, 131, 131, 131, 131, 135, 135, 135, 135,  // E0
    130, 140, 141, 141, 141, 141, 158,  94, 158, 151, 151, 151, 154, 154, 149, 154,  // F0
};

// Looked up here rather than through the exported function, which a shared library cannot inline.
int WeightOf(char c) { return kCollationWeight[static_cast<unsigned char>(c)]; }

}  // namespace

int CollationWeight(char c) { return WeightOf(c); }

int CollateNoCase(const char* a, int lengthA, const char* b, int lengthB) {
  const int common = std::min(lengthA, lengthB);
  int i = 0;
  // Equal bytes weigh alike: sorted lists compare long common beginnings, skipped here eight bytes at a time.
  for (; i + 8 <= common; i += 8) {
    uint64_t wordA = 0;
    uint64_t wordB = 0;
    std::memcpy(&wordA, a + i, sizeof wordA);
    std::memcpy(&wordB, b + i, sizeof wordB);
    if (wordA != wordB) break;
  }
  for (; i < common; ++i) {
    if (a[i] == b[i]) continue;
    const int difference = WeightOf(a[i]) - WeightOf(b[i]);
    if (difference != 0) return difference;
  }
  return lengthA - lengthB;
}
