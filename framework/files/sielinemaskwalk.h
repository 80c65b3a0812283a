#pragma once
// The mask walk itself, included by each of its builds: everything here has internal linkage, so that the build for
// the newer processors lends the other build no function of its instructions. Only the compiler's built-ins are
// used for the bit operations, for the same reason.

#include <emmintrin.h>
#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "framework/files/sielinemasks.h"

namespace {  // NOLINT(google-build-namespaces): one copy for each build

__extension__ using Mask128 = unsigned __int128;

constexpr std::size_t kBits64 = 64;

inline int LowestBit(uint64_t bits) { return __builtin_ctzll(bits); }
inline int LowestBit(Mask128 bits) {
  const uint64_t low = uint64_t(bits);
#if defined(__BMI__)
  // The instruction counts 64 for no bits: the high half is added only then, without a jump.
  const uint64_t inLow = _tzcnt_u64(low);
  return int(inLow + (_tzcnt_u64(uint64_t(bits >> 64)) & (0 - (inLow >> 6))));
#else
  return low ? __builtin_ctzll(low) : 64 + __builtin_ctzll(uint64_t(bits >> 64));
#endif
}

inline int HighestBit(uint64_t bits) { return 63 - __builtin_clzll(bits); }
inline int HighestBit(Mask128 bits) {
  const uint64_t high = uint64_t(bits >> 64);
  return high ? 127 - __builtin_clzll(high) : 63 - __builtin_clzll(uint64_t(bits));
}

inline std::size_t CountBits(uint64_t bits) {
#if defined(__POPCNT__)
  return std::size_t(__builtin_popcountll(bits));
#else
  // Without the instruction the built-in is a library call.
  bits -= (bits >> 1) & 0x5555555555555555u;
  bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return std::size_t((bits * 0x0101010101010101u) >> 56);
#endif
}
inline std::size_t CountBits(Mask128 bits) { return CountBits(uint64_t(bits)) + CountBits(uint64_t(bits >> 64)); }

// Each bit set when an odd number of bits at or below it are: the bytes from an opening quote up to, not including,
// its closing quote.
inline uint64_t PrefixXor(uint64_t bits) {
#if defined(__PCLMUL__)
  // Carry-less multiplication by all ones sums every bit into those above it.
  const __m128i product = _mm_clmulepi64_si128(_mm_set_epi64x(0, int64_t(bits)), _mm_set1_epi8(-1), 0);
  return uint64_t(_mm_cvtsi128_si64(product));
#else
  bits ^= bits << 1;
  bits ^= bits << 2;
  bits ^= bits << 4;
  bits ^= bits << 8;
  bits ^= bits << 16;
  bits ^= bits << 32;
  return bits;
#endif
}
inline Mask128 PrefixXor(Mask128 bits) {
  const uint64_t low = PrefixXor(uint64_t(bits));
  // An odd count in the low half turns the whole high half over.
  const uint64_t high = PrefixXor(uint64_t(bits >> 64)) ^ (0 - (low >> 63));
  return (Mask128(high) << 64) | low;
}

// The bits of mask where keep has its bits, moved down over the bits that keep has not, as the kept bytes of a line
// move when the others are dropped.
inline uint64_t Compacted(uint64_t mask, uint64_t keep) {
#if defined(__BMI2__)
  return _pext_u64(mask, keep);
#else
  uint64_t compacted = 0;
  for (int out = 0; keep;) {
    const int start = __builtin_ctzll(keep);
    const uint64_t run = keep & ~(keep + (uint64_t(1) << start));  // the lowest run of kept bits
    compacted |= ((mask & run) >> start) << out;
    out += int(CountBits(run));
    keep &= ~run;
  }
  return compacted;
#endif
}
inline Mask128 Compacted(Mask128 mask, Mask128 keep) {
  const uint64_t keepLow = uint64_t(keep);
  const Mask128 high = Compacted(uint64_t(mask >> 64), uint64_t(keep >> 64));
  return Compacted(uint64_t(mask), keepLow) | (high << CountBits(keepLow));
}

// The bytes that follow a run of an odd number of backslashes: a backslash escapes the next byte unless it is
// escaped itself, and of the bytes escaped only a quote counts otherwise than it would (it neither opens nor closes).
// A run that starts at an even place ends at an odd one when its length is odd, and the other way round; adding
// the run's first bit carries past its end.
template <class Mask>
Mask AfterOddBackslashRuns(Mask backslashes) {
  const Mask even = Mask(~Mask(0)) / 3;  // 0101...01: the even places
  const Mask starts = backslashes & ~(backslashes << 1);
  const Mask afterEvenStarts = (backslashes + (starts & even)) & ~backslashes;
  const Mask afterOddStarts = (backslashes + (starts & ~even)) & ~backslashes;
  return (afterEvenStarts & ~even) | (afterOddStarts & even);
}

// The bits below position, for a position up to the mask's width.
template <class Mask>
Mask Below(std::size_t position) {
  return position >= sizeof(Mask) * 8 ? ~Mask(0) : (Mask(1) << position) - 1;
}
// The bits below a bit's position.
template <class Mask>
Mask BelowBit(int position) {
  return (Mask(1) << position) - 1;
}
// The bits above a bit's position.
template <class Mask>
Mask Above(int position) {
  return (~Mask(0) << position) << 1;
}

// The bits of a line's bytes for each kind of byte the split looks at.
template <class Mask>
struct LineBytes {
  Mask quote = 0;
  Mask backslash = 0;
  Mask blank = 0;  // a blank or a tab
  Mask tab = 0;
  Mask carriageReturn = 0;
  Mask open = 0;
  Mask close = 0;
  Mask beyondAscii = 0;
  Mask lineFeed = 0;
};

// Sixteen or 32 bytes at a time, as wide as the processor compares: the bits of the block's bytes, shifted to
// where the block stands.
#if defined(__AVX2__)
using Block = __m256i;
constexpr std::size_t kBlock = 32;
inline Block LoadBlock(const char* at) { return _mm256_loadu_si256(reinterpret_cast<const Block*>(at)); }
inline Block Equal(Block block, char c) { return _mm256_cmpeq_epi8(block, _mm256_set1_epi8(c)); }
inline Block Either(Block a, Block b) { return _mm256_or_si256(a, b); }
inline uint64_t HighBits(Block block) { return uint32_t(_mm256_movemask_epi8(block)); }
inline void StoreBlock(char* at, Block block) { _mm256_storeu_si256(reinterpret_cast<Block*>(at), block); }
inline Block Both(Block a, Block b) { return _mm256_and_si256(a, b); }
// Each byte its place in the block, and the places before count marked.
inline Block Places() {
  return _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                          25, 26, 27, 28, 29, 30, 31);
}
inline Block Before(Block places, std::size_t count) {
  return _mm256_cmpgt_epi8(_mm256_set1_epi8(char(count)), places);
}
// The marked bytes changed by flipping the given bits.
inline Block Flip(Block block, Block marked, char bits) {
  return _mm256_xor_si256(block, _mm256_and_si256(marked, _mm256_set1_epi8(bits)));
}
#else
using Block = __m128i;
constexpr std::size_t kBlock = 16;
inline Block LoadBlock(const char* at) { return _mm_loadu_si128(reinterpret_cast<const Block*>(at)); }
inline Block Equal(Block block, char c) { return _mm_cmpeq_epi8(block, _mm_set1_epi8(c)); }
inline Block Either(Block a, Block b) { return _mm_or_si128(a, b); }
inline uint64_t HighBits(Block block) { return uint32_t(_mm_movemask_epi8(block)); }
inline void StoreBlock(char* at, Block block) { _mm_storeu_si128(reinterpret_cast<Block*>(at), block); }
inline Block Both(Block a, Block b) { return _mm_and_si128(a, b); }
inline Block Places() { return _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15); }
inline Block Before(Block places, std::size_t count) { return _mm_cmpgt_epi8(_mm_set1_epi8(char(count)), places); }
inline Block Flip(Block block, Block marked, char bits) {
  return _mm_xor_si128(block, _mm_and_si128(marked, _mm_set1_epi8(bits)));
}
#endif

inline void ClassifyBlock(const char* text, std::size_t at, LineBytes<uint64_t>& bytes) {
  const Block block = LoadBlock(text + at);
  const auto bitsOf = [at](Block found) { return HighBits(found) << at; };
  const Block tab = Equal(block, '\t');
  bytes.quote |= bitsOf(Equal(block, '"'));
  bytes.backslash |= bitsOf(Equal(block, '\\'));
  bytes.blank |= bitsOf(Either(Equal(block, ' '), tab));
  bytes.tab |= bitsOf(tab);
  bytes.carriageReturn |= bitsOf(Equal(block, '\r'));
  bytes.open |= bitsOf(Equal(block, '{'));
  bytes.close |= bitsOf(Equal(block, '}'));
  bytes.beyondAscii |= bitsOf(block);
  bytes.lineFeed |= bitsOf(Equal(block, '\n'));
}

// The bytes from text + from up to text + to (multiples of the block) classified into bytes.
template <std::size_t from, std::size_t to>
inline void Classify(const char* text, LineBytes<uint64_t>& bytes) {
  if constexpr (from < to) {
    ClassifyBlock(text, from, bytes);
    Classify<from + kBlock, to>(text, bytes);
  }
}

// Every tab among the first size bytes made a blank, a block at a time: the bytes past them are written back as
// they were read, within the bytes a reader may read past a line.
inline void BlanksForTabs(char* text, std::size_t size) {
  const Block places = Places();
  for (std::size_t at = 0; at < size; at += kBlock) {
    const Block block = LoadBlock(text + at);
    const std::size_t left = size - at < kBlock ? size - at : kBlock;
    const Block tabs = Both(Equal(block, '\t'), Before(places, left));
    StoreBlock(text + at, Flip(block, tabs, '\t' ^ ' '));
  }
}

inline LineBytes<Mask128> Joined(const LineBytes<uint64_t>& low, const LineBytes<uint64_t>& high) {
  const auto join = [](uint64_t a, uint64_t b) { return (Mask128(b) << 64) | a; };
  return {join(low.quote, high.quote),       join(low.backslash, high.backslash),
          join(low.blank, high.blank),       join(low.tab, high.tab),
          join(low.carriageReturn, high.carriageReturn),
          join(low.open, high.open),         join(low.close, high.close),
          join(low.beyondAscii, high.beyondAscii), join(low.lineFeed, high.lineFeed)};
}

inline bool IsSpaceBeforeLineEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

#if defined(__AVX2__)
// For each eight bits of kept bytes, the places of its kept bytes in order, as a byte shuffle picks them; the
// places past them pick the first byte again, written where the next kept bytes go or past the line.
struct KeepPicks {
  uint64_t of[256] = {};
  constexpr KeepPicks() {
    for (unsigned bits = 0; bits < 256; ++bits) {
      unsigned picked = 0;
      for (unsigned place = 0; place < 8; ++place)
        if ((bits >> place) & 1) of[bits] |= uint64_t(place) << (8 * picked++);
    }
  }
};
inline constexpr KeepPicks kKeepPicks{};

// The kept bytes of the sixteen at text + at written at text + length, each half's picked by a shuffle; the
// length with them. What it writes ends before text + at + 16 and no later than eight bytes past the new length.
template <class Mask>
[[gnu::always_inline]] inline std::size_t KeepSixteen(char* text, std::size_t at, std::size_t length, Mask kept) {
  const uint64_t bits = uint64_t(kept >> at);
  const uint64_t low = bits & 0xFF;
  const uint64_t high = (bits >> 8) & 0xFF;
  const __m128i picks = _mm_set_epi64x(int64_t(kKeepPicks.of[high] + 0x0808080808080808u),
                                       int64_t(kKeepPicks.of[low]));
  const __m128i packed =
      _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at)), picks);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(text + length), packed);
  length += CountBits(low);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(text + length), _mm_unpackhi_epi64(packed, packed));
  return length + CountBits(high);
}
#endif

// The kept bytes of the line's size bytes moved to its front; the size kept. The eight bytes behind the line (its
// line end, or the next line's) are as they were.
template <class Mask>
[[gnu::always_inline]] inline std::size_t KeepBytes(char* text, std::size_t size, Mask kept) {
  std::size_t length = 0;
#if defined(__AVX2__)
  // Sixteen bytes a step, each read before the kept bytes are written no further than where it began; what a step
  // writes past the kept bytes, at most eight bytes behind the line, is put back.
  uint64_t behind = 0;
  std::memcpy(&behind, text + size, 8);
  for (std::size_t at = 0; at < size; at += 16) length = KeepSixteen(text, at, length, kept);
  std::memcpy(text + size, &behind, 8);
#else
  // Run by run into a copy, sixteen bytes at a time, the spare bytes of a run's last step written over by the next
  // run.
  (void)size;
  char out[sizeof(Mask) * 8 + 16];
  while (kept) {
    const int start = LowestBit(kept);
    const int run = LowestBit(Mask(~(kept >> start)));
    for (int at = 0; at < run; at += 16) std::memcpy(out + length + std::size_t(at), text + start + at, 16);
    length += std::size_t(run);
    kept &= kept + (kept & (~kept + 1));  // the lowest run of ones cleared
  }
  std::memcpy(text, out, length);
#endif
  return length;
}

// The fields whose first and last bytes are marked, the k-th start with the k-th end, as plain spans; their count.
template <class Mask>
[[gnu::always_inline]] inline std::size_t WriteSpans(Mask starts, Mask ends, SieFieldSpan* spans) {
  std::size_t count = 0;
  for (; starts; starts &= starts - 1, ends &= ends - 1) {
    const int start = LowestBit(starts);
    spans[count++] = {std::size_t(start), std::size_t(LowestBit(ends) - start + 1), false};
  }
  return count;
}
#if defined(__BMI__)
// Four spans a step without a test for each: how many fields a line has follows no pattern. The instruction counts
// 64 for no bits, so that the spans past the last are written harmlessly into room the caller keeps for them.
template <>
[[gnu::always_inline]] inline std::size_t WriteSpans(uint64_t starts, uint64_t ends, SieFieldSpan* spans) {
  const std::size_t count = CountBits(starts);
  for (std::size_t done = 0; done < count; done += 4) {
#pragma GCC unroll 4
    for (std::size_t k = done; k < done + 4; ++k) {
      const uint64_t start = _tzcnt_u64(starts);
      spans[k] = {start, _tzcnt_u64(ends) - start + 1, false};
      starts = _blsr_u64(starts);
      ends = _blsr_u64(ends);
    }
  }
  return count;
}

// The positions of the bits, plus offset, handed to put with their order from first on, four a step as above.
template <class Put>
[[gnu::always_inline]] inline void PutBitPositions(uint64_t bits, std::size_t first, std::size_t offset, Put put) {
  const std::size_t end = first + CountBits(bits);
  for (std::size_t done = first; done < end; done += 4) {
#pragma GCC unroll 4
    for (std::size_t k = done; k < done + 4; ++k) {
      put(k, offset + _tzcnt_u64(bits));
      bits = _blsr_u64(bits);
    }
  }
}

// A line past 64 bytes: the starts half by half, then the ends, as a field may start in one half and end in the
// other. What a half writes past its last goes under the next half's or into the caller's room.
template <>
[[gnu::always_inline]] inline std::size_t WriteSpans(Mask128 starts, Mask128 ends, SieFieldSpan* spans) {
  const auto putStart = [spans](std::size_t k, std::size_t at) { spans[k] = {at, 0, false}; };
  const auto putEnd = [spans](std::size_t k, std::size_t at) { spans[k].length = at - spans[k].start + 1; };
  const std::size_t lowStarts = CountBits(uint64_t(starts));
  PutBitPositions(uint64_t(starts), 0, 0, putStart);
  PutBitPositions(uint64_t(starts >> 64), lowStarts, kBits64, putStart);
  PutBitPositions(uint64_t(ends), 0, 0, putEnd);
  PutBitPositions(uint64_t(ends >> 64), CountBits(uint64_t(ends)), kBits64, putEnd);
  return lowStarts + CountBits(uint64_t(starts >> 64));
}
#endif

// A line of size bytes, not ending in white space, normalised and split. A byte is inside quotes when an odd number
// of quotes that no backslash escapes stand before it, as the general walk has it (an unclosed quote runs to the
// end, so its starting afresh at every field changes nothing). A field ends at a blank
// outside quotes; a brace where a field begins opens a group that runs to the first "}" outside quotes and may be
// followed directly by the next field, and a group that is not closed is empty and ends the fields.
template <class Mask>
[[gnu::always_inline]] inline void SplitClassified(char* text, std::size_t size, const LineBytes<Mask>& bytes,
                                                   SieFieldSpan* spans, SieMaskedLine& split) {
  const Mask line = Below<Mask>(size);
  // Few lines hold a backslash: the escapes are worked out only for those that do.
  const Mask backslashes = bytes.backslash & line;
  const Mask quotes = bytes.quote & line & ~(backslashes ? AfterOddBackslashRuns(backslashes) : Mask(0));
  const Mask inside = PrefixXor(quotes);
  Mask separators = bytes.blank & line & ~inside;
  if (const Mask tabs = bytes.tab & separators) {
    if (tabs == (bytes.tab & line)) {
      BlanksForTabs(text, size);
    } else {
      // Some tab stands inside quotes and stays: the others one by one.
      for (Mask each = tabs; each; each &= each - 1) text[LowestBit(each)] = ' ';
    }
  }
  // Blanks in front go, and of a run of blanks the first stays: the bytes and the masks that place the fields move
  // down over the dropped ones alike, so that the fields are found where they stand in the normalised line.
  const Mask dropped = (separators & ~(separators + 1)) | (separators & (separators << 1));
  Mask opens = bytes.open & line;
  Mask closes = bytes.close & line & ~inside;
  split.kind = SieMaskedLine::line;
  Mask beyondAscii = bytes.beyondAscii & line;
  if (dropped) {
    const Mask keep = line & ~dropped;
    size = KeepBytes(text, size, keep);
    separators = Compacted(separators, keep);
    opens = Compacted(opens, keep);
    closes = Compacted(closes, keep);
    beyondAscii = Compacted(beyondAscii, keep);
  }
  split.size = size;
  // Without a jump, as whether a line has letters beyond ASCII follows no pattern: with none, a bit at either end
  // keeps the counts defined and the range is emptied.
  const std::size_t any = beyondAscii != 0 ? 1 : 0;
  split.beyondAsciiFirst = any * std::size_t(LowestBit(Mask(beyondAscii | (Mask(1) << (sizeof(Mask) * 8 - 1)))));
  split.beyondAsciiEnd = any * (std::size_t(HighestBit(Mask(beyondAscii | 1))) + 1);
  // A field is a run of bytes that are not separators, its first and last byte marked, the k-th start with the k-th
  // end; a group may hold several runs and is marked as one.
  const Mask kept = Below<Mask>(size) & ~separators;
  Mask starts = kept & ~(kept << 1);
  Mask ends = kept & ~(kept >> 1);
  Mask groups = 0;
  int unclosed = -1;
  for (Mask atStart = opens & starts; atStart;) {
    const int open = LowestBit(atStart);
    const Mask close = closes & Above<Mask>(open);
    if (!close) {
      starts &= BelowBit<Mask>(open);
      ends &= BelowBit<Mask>(open);
      unclosed = open;
      break;
    }
    const int end = LowestBit(close);
    const Mask after = Above<Mask>(end);
    const Mask group = ~after & ~BelowBit<Mask>(open);
    groups |= Mask(1) << open;
    // The fields go on after the "}", directly when a byte that is not a separator follows it.
    starts = (starts & ~group) | (Mask(1) << open) | (kept & after & ~(after << 1));
    ends = (ends & ~group) | (Mask(1) << end);
    atStart = opens & starts & after;
  }
  // Every field as a plain one first; then the few groups lose their braces.
  const Mask fieldStarts = starts;
  std::size_t count = WriteSpans(starts, ends, spans);
  for (; groups; groups &= groups - 1) {
    SieFieldSpan& group = spans[CountBits(Mask(fieldStarts & BelowBit<Mask>(LowestBit(groups))))];
    group = {group.start + 1, group.length - 2, true};
  }
  if (unclosed >= 0) spans[count++] = {std::size_t(unclosed), 0, true};
  split.fields = count;
}

// The line that ends at the LF at lineFeed: its trailing white space found in the masks, but for a vertical tab
// or a form feed, which are rare enough to be looked at byte by byte. Every member of split is written: it is the
// caller's slot, written straight into rather than put together in registers and copied.
template <class Mask>
[[gnu::always_inline]] inline void SplitToLineFeed(char* text, std::size_t lineFeed, const LineBytes<Mask>& bytes,
                                                   SieFieldSpan* spans, SieMaskedLine& split) {
  const Mask content = Below<Mask>(lineFeed) & ~(bytes.blank | bytes.carriageReturn);
  std::size_t size = content ? std::size_t(HighestBit(content)) + 1 : 0;
  while (size > 0 && IsSpaceBeforeLineEnd(text[size - 1])) --size;
  if (size == 0) {
    split.kind = SieMaskedLine::blank;
    split.size = split.fields = split.beyondAsciiFirst = split.beyondAsciiEnd = 0;
  } else {
    SplitClassified(text, size, bytes, spans, split);
  }
  split.passed = lineFeed + 1;
}

// The LF is looked for in the same masks as the bytes that steer the split; the bytes past the first block are
// classified only for a line longer than it, as most lines are short. False when the line is not found.
[[gnu::always_inline]] inline bool TakeLine(char* text, std::size_t available, SieFieldSpan* spans,
                                            SieMaskedLine& split) {
  LineBytes<uint64_t> first;
  Classify<0, kBlock>(text, first);
  if (const uint64_t lineFeeds = first.lineFeed & Below<uint64_t>(available < kBlock ? available : kBlock)) {
    SplitToLineFeed(text, std::size_t(LowestBit(lineFeeds)), first, spans, split);
    return true;
  }
  Classify<kBlock, kBits64>(text, first);
  if (const uint64_t lineFeeds = first.lineFeed & Below<uint64_t>(available)) {
    SplitToLineFeed(text, std::size_t(LowestBit(lineFeeds)), first, spans, split);
    return true;
  }
  if (available <= kBits64) return false;
  LineBytes<uint64_t> second;
  Classify<0, kBits64>(text + kBits64, second);
  const LineBytes<Mask128> both = Joined(first, second);
  if (const Mask128 lineFeeds = both.lineFeed & Below<Mask128>(available)) {
    SplitToLineFeed(text, std::size_t(LowestBit(lineFeeds)), both, spans, split);
    return true;
  }
  return false;
}

std::size_t TakeLines(char* text, std::size_t available, SieMaskedLine* lines, std::size_t lineRoom,
                      SieFieldSpan* spans, std::size_t spanRoom) {
  std::size_t count = 0;
  std::size_t at = 0;
  std::size_t spansUsed = 0;
  while (count < lineRoom && spansUsed + SieMaskWalk::kMostFields <= spanRoom) {
    SieMaskedLine& line = lines[count];
    if (!TakeLine(text + at, available - at, spans + spansUsed, line)) break;
    line.firstSpan = uint16_t(spansUsed);
    spansUsed += line.fields;
    at += line.passed;
    ++count;
  }
  return count;
}

SieMaskedLine SplitLine(char* text, std::size_t size, SieFieldSpan* spans) {
  SieMaskedLine split;
  if (size == 0 || size > SieMaskWalk::kReach || IsSpaceBeforeLineEnd(text[size - 1])) return split;
  LineBytes<uint64_t> first;
  Classify<0, kBits64>(text, first);
  if (size <= kBits64) {
    SplitClassified(text, size, first, spans, split);
    return split;
  }
  LineBytes<uint64_t> second;
  Classify<0, kBits64>(text + kBits64, second);
  SplitClassified(text, size, Joined(first, second), spans, split);
  return split;
}

}  // namespace
