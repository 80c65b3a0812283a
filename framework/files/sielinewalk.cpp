// The one walk over a line read from a keyword-line file: every line of an import passes here, so the line is looked
// at sixteen bytes at a time, each byte class as a bit mask, and the fields are split from the masks' bits without
// a second look at the bytes between them.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/files/sieline.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr size_t kWalkBlock = 16;
constexpr uint32_t kWalkBlockBits = 0xFFFF;

// One bit for each byte of a block, in the order of the bytes, for each class of byte the walk looks for.
struct WalkMasks {
  uint32_t blank = 0;
  uint32_t tab = 0;
  uint32_t quote = 0;
  uint32_t backslash = 0;
  uint32_t open = 0;
  uint32_t close = 0;
  uint32_t beyondAscii = 0;
};

// Inlined into the walk, which keeps the masks in registers.
#if defined(__SSE2__)
[[gnu::always_inline]] inline WalkMasks ClassifyWalkBlock(const char* bytes) {
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  const auto equal = [block](char c) {
    return uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(c))));
  };
  return {equal(' '), equal('\t'), equal('"'), equal('\\'), equal('{'), equal('}'), uint32_t(_mm_movemask_epi8(block))};
}
#else
[[gnu::always_inline]] inline WalkMasks ClassifyWalkBlock(const char* bytes) {
  WalkMasks masks;
  for (size_t i = 0; i < kWalkBlock; ++i) {
    const uint32_t bit = uint32_t(1) << i;
    const char c = bytes[i];
    masks.blank |= c == ' ' ? bit : 0;
    masks.tab |= c == '\t' ? bit : 0;
    masks.quote |= c == '"' ? bit : 0;
    masks.backslash |= c == '\\' ? bit : 0;
    masks.open |= c == '{' ? bit : 0;
    masks.close |= c == '}' ? bit : 0;
    masks.beyondAscii |= (c & 0x80) ? bit : 0;
  }
  return masks;
}
#endif

// The masks of the last count bytes of a block that ends where the line ends, from the block of the line's last
// sixteen bytes: the line is not read beyond its end.
WalkMasks LastBytesOfBlock(const WalkMasks& masks, size_t count) {
  const unsigned shift = unsigned(kWalkBlock - count);
  return {masks.blank >> shift, masks.tab >> shift,  masks.quote >> shift,      masks.backslash >> shift,
          masks.open >> shift,  masks.close >> shift, masks.beyondAscii >> shift};
}

// Each bit set where an odd number of quotes stand at or before it: inside quotes, the opening quote included and
// the closing one not. Without backslashes every quote opens or closes.
uint32_t InsideQuotes(uint32_t quotes) {
  quotes ^= quotes << 1;
  quotes ^= quotes << 2;
  quotes ^= quotes << 4;
  quotes ^= quotes << 8;
  return quotes & kWalkBlockBits;
}

// The quotes of a block that open or close: a backslash escapes the next character unless it is escaped itself, and
// an escaped quote changes nothing. escaped carries whether the block's first byte is escaped, and then whether the
// next block's is. Few lines hold a backslash: their blocks are walked byte by byte.
uint32_t UnescapedQuotes(const char* bytes, size_t count, uint32_t quotes, bool& escaped) {
  for (size_t i = 0; i < count; ++i) {
    if (escaped) {
      quotes &= ~(uint32_t(1) << i);
      escaped = false;
    } else {
      escaped = bytes[i] == '\\';
    }
  }
  return quotes;
}

}  // namespace

// The fields as the general split makes them: a blank outside quotes ends a field; a brace where a field begins
// opens a group that runs to the first "}" outside quotes and may be followed directly by the next field, and a
// group that is not closed is empty and ends the fields. Here the blanks and braces outside quotes come as events
// in the order of the line, and only they are looked at. A backslash matters only to the quotes: a blank or a brace
// outside quotes counts, escaped or not.
size_t CSieFields::SplitInOneWalk(std::string_view line) {
  const char* text = line.data();
  const size_t size = line.size();
  if (size == 0 || text[0] == ' ') return std::string::npos;
  line_ = line;
  count_ = 0;
  if (spans_.size() < size + 1) spans_.resize(size + 1);
  Span* spans = spans_.data();
  size_t fieldStart = 0;
  size_t groupStart = std::string::npos;  // where an open group's brace stands
  size_t skipBlank = std::string::npos;   // the blank right after a group, which ends no field
  bool ended = false;                     // a group closed at the end of the line
  bool inside = false;                    // inside quotes at the end of the last block
  bool lastBlank = false;                 // the last block ended in a blank
  bool escaped = false;                   // the next block's first byte is escaped
  size_t firstBeyondAscii = size;
  for (size_t base = 0; base < size; base += kWalkBlock) {
    const size_t count = std::min(size - base, kWalkBlock);
    WalkMasks masks;
    if (count == kWalkBlock) {
      masks = ClassifyWalkBlock(text + base);
    } else if (size >= kWalkBlock) {
      masks = LastBytesOfBlock(ClassifyWalkBlock(text + size - kWalkBlock), count);
    } else {
      // A short line, with zero bytes after it that belong to no class.
      char tail[kWalkBlock] = {};
      std::memcpy(tail, text + base, count);
      masks = ClassifyWalkBlock(tail);
    }
    const uint32_t pairedBlanks = masks.blank & ((masks.blank << 1) | uint32_t(lastBlank));
    if (masks.backslash || escaped) masks.quote = UnescapedQuotes(text + base, count, masks.quote, escaped);
    lastBlank = (masks.blank >> (kWalkBlock - 1)) & 1;
    if (masks.beyondAscii && firstBeyondAscii == size)
      firstBeyondAscii = base + size_t(std::countr_zero(masks.beyondAscii));
    uint32_t outside = kWalkBlockBits;
    if (masks.quote || inside) {
      const uint32_t quoted = InsideQuotes(masks.quote) ^ (inside ? kWalkBlockBits : 0);
      inside = (quoted >> (kWalkBlock - 1)) & 1;
      outside = ~quoted & kWalkBlockBits;
    }
    // Inside quotes a tab or a run of blanks is text and stays; outside, the line needs its blanks normalised. Both
    // blanks of a pair stand on the same side of the quotes.
    if ((masks.tab | pairedBlanks) & outside) return std::string::npos;
    for (uint32_t events = (masks.blank | masks.open | masks.close) & outside; events && !ended;
         events &= events - 1) {
      const size_t at = base + size_t(std::countr_zero(events));
      const char c = text[at];
      if (groupStart != std::string::npos) {
        if (c != '}') continue;
        spans[count_++] = {groupStart + 1, at - groupStart - 1, true};
        groupStart = std::string::npos;
        fieldStart = at + 1;
        if (fieldStart < size && text[fieldStart] == ' ') skipBlank = fieldStart++;
        ended = fieldStart >= size;
      } else if (c == '{') {
        if (at == fieldStart) groupStart = at;
      } else if (c == ' ' && at != skipBlank) {
        spans[count_++] = {fieldStart, at - fieldStart, false};
        fieldStart = at + 1;
      }
    }
  }
  if (groupStart != std::string::npos)
    spans[count_++] = {groupStart, 0, true};
  else if (!ended)
    spans[count_++] = {fieldStart, size - fieldStart, false};
  return firstBeyondAscii;
}
