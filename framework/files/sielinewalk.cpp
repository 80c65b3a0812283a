// The one walk over a line read from a keyword-line file: every line of an import passes here, so the line is looked
// at sixteen bytes at a time, each byte class as a bit mask, its blanks are normalised and its fields split from the
// masks' bits without a second look at the bytes between them.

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

// The bytes of a block that the walk keeps, copied to out in their order: runs of kept bytes between the dropped
// blanks. bytes holds the block as it was read, with its tabs outside quotes already made blanks.
size_t CompactWalkBlock(char* text, size_t out, const char* bytes, uint32_t kept) {
  while (kept) {
    const unsigned start = unsigned(std::countr_zero(kept));
    const unsigned length = unsigned(std::countr_one(kept >> start));
    std::memmove(text + out, bytes + start, length);
    out += length;
    kept &= ~(((uint32_t(1) << length) - 1) << start);
  }
  return out;
}

}  // namespace

// The fields as the general split makes them, of the line as normalising makes it: a tab outside quotes is a blank,
// a run of blanks outside quotes one blank, and blanks in front go. The line is normalised in the same walk, behind
// it: a block that loses no blank is left where it stands (its tabs outside quotes made blanks), and the first one
// that loses some starts moving the rest of the line up. A blank outside quotes ends a field; a brace where a field
// begins opens a group that runs to the first "}" outside quotes and may be followed directly by the next field,
// and a group that is not closed is empty and ends the fields. Here the blanks and braces outside quotes come as
// events in the order of the line, and only they are looked at, at the places they take in the normalised line. A
// backslash matters only to the quotes: a blank or a brace outside quotes counts, escaped or not. Normalising drops
// no quote, backslash or brace, so the quote state of the line as read is that of the normalised line.
size_t CSieFields::SplitInOneWalk(std::string& line) {
  char* text = line.data();
  const size_t size = line.size();
  count_ = 0;
  if (spans_.size() < size + 1) spans_.resize(size + 1);
  Span* spans = spans_.data();
  size_t fieldStart = 0;
  size_t groupStart = std::string::npos;  // where an open group's brace stands
  size_t skipBlank = std::string::npos;   // the blank right after a group, which ends no field
  bool ended = false;                     // a group closed at the end of the line
  bool inside = false;                    // inside quotes at the end of the last block
  bool lastSeparator = false;             // the last block ended in a blank or tab outside quotes
  bool leading = true;                    // no byte but blanks and tabs yet
  bool escaped = false;                   // the next block's first byte is escaped
  size_t out = 0;                         // where the next kept byte goes: the normalised line's length so far
  size_t firstBeyondAscii = std::string::npos;
  // A blank or brace outside quotes, at its place in the normalised line and in the line as read.
  const auto takeEvent = [&](size_t at, size_t source) {
    const char c = text[source] == '\t' ? ' ' : text[source];
    if (groupStart != std::string::npos) {
      if (c != '}') return;
      spans[count_++] = {groupStart + 1, at - groupStart - 1, true};
      groupStart = std::string::npos;
      fieldStart = at + 1;
      // The byte after a group's brace is never dropped: a blank or tab there is the normalised line's blank.
      const size_t next = source + 1;
      if (next < size && (text[next] == ' ' || text[next] == '\t')) skipBlank = fieldStart++;
      ended = next >= size;
    } else if (c == '{') {
      if (at == fieldStart) groupStart = at;
    } else if (c == ' ' && at != skipBlank) {
      spans[count_++] = {fieldStart, at - fieldStart, false};
      fieldStart = at + 1;
    }
  };
  for (size_t base = 0; base < size; base += kWalkBlock) {
    const size_t count = std::min(size - base, kWalkBlock);
    const uint32_t blockBits = count == kWalkBlock ? kWalkBlockBits : (uint32_t(1) << count) - 1;
    WalkMasks masks;
    if (count == kWalkBlock) {
      masks = ClassifyWalkBlock(text + base);
    } else if (size >= kWalkBlock && out == base) {
      // Nothing moved yet: the line's last sixteen bytes are still as they were read, but for blanks that were tabs.
      masks = LastBytesOfBlock(ClassifyWalkBlock(text + size - kWalkBlock), count);
    } else {
      // A short line or tail, with zero bytes after it that belong to no class.
      char tail[kWalkBlock] = {};
      std::memcpy(tail, text + base, count);
      masks = ClassifyWalkBlock(tail);
    }
    if (masks.backslash || escaped) masks.quote = UnescapedQuotes(text + base, count, masks.quote, escaped);
    uint32_t outside = kWalkBlockBits;
    if (masks.quote || inside) {
      const uint32_t quoted = InsideQuotes(masks.quote) ^ (inside ? kWalkBlockBits : 0);
      inside = (quoted >> (kWalkBlock - 1)) & 1;
      outside = ~quoted & kWalkBlockBits;
    }
    // Inside quotes a tab or a run of blanks is text and stays. Outside, a tab is a blank, and a blank that
    // follows another goes, as does every blank in front.
    const uint32_t separators = (masks.blank | masks.tab) & outside & blockBits;
    uint32_t dropped = separators & ((separators << 1) | uint32_t(lastSeparator));
    lastSeparator = (separators >> (kWalkBlock - 1)) & 1;
    if (leading) {
      const uint32_t others = ~separators & blockBits;
      dropped |= others ? separators & ((uint32_t(1) << std::countr_zero(others)) - 1) : separators;
      leading = others == 0;
    }
    const uint32_t events = (separators | masks.open | masks.close) & outside & ~dropped;
    const uint32_t tabs = masks.tab & separators & ~dropped;
    const size_t shift = base - out;  // the bytes dropped before this block
    if (!dropped) {
      // As most blocks are: every byte stays, where it stands or moved up as one.
      if (masks.beyondAscii && firstBeyondAscii == std::string::npos)
        firstBeyondAscii = base - shift + size_t(std::countr_zero(masks.beyondAscii));
      for (uint32_t each = events; each && !ended; each &= each - 1) {
        const size_t at = base + size_t(std::countr_zero(each));
        takeEvent(at - shift, at);
      }
      for (uint32_t each = tabs; each; each &= each - 1) text[base + size_t(std::countr_zero(each))] = ' ';
      if (shift) std::memmove(text + out, text + base, count);
      out += count;
      continue;
    }
    // The events and the dropped blanks both in the order of the block: each event's place is its own less the
    // blanks dropped before it.
    size_t droppedBefore = shift;
    uint32_t droppedLeft = dropped;
    const auto placeOf = [&](size_t bit) {
      for (; droppedLeft && size_t(std::countr_zero(droppedLeft)) < bit; droppedLeft &= droppedLeft - 1) ++droppedBefore;
      return base + bit - droppedBefore;
    };
    for (uint32_t each = events; each && !ended; each &= each - 1) {
      const size_t bit = size_t(std::countr_zero(each));
      takeEvent(placeOf(bit), base + bit);
    }
    if (masks.beyondAscii && firstBeyondAscii == std::string::npos) {
      const size_t bit = size_t(std::countr_zero(masks.beyondAscii));
      size_t before = shift;
      for (uint32_t each = dropped & ((uint32_t(1) << bit) - 1); each; each &= each - 1) ++before;
      firstBeyondAscii = base + bit - before;
    }
    char bytes[kWalkBlock];
    std::memcpy(bytes, text + base, count);
    for (uint32_t each = tabs; each; each &= each - 1) bytes[std::countr_zero(each)] = ' ';
    out = CompactWalkBlock(text, out, bytes, ~dropped & blockBits);
  }
  line.resize(out);
  line_ = line;
  if (groupStart != std::string::npos)
    spans[count_++] = {groupStart, 0, true};
  else if (!ended)
    spans[count_++] = {fieldStart, out - fieldStart, false};
  return firstBeyondAscii == std::string::npos ? out : firstBeyondAscii;
}
