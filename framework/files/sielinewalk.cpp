// The one walk over a line read from a keyword-line file: every line of an import passes here. The walk goes field
// by field: the bytes of a field up to the next that matters (a blank, a tab, a quote, a backslash, a group's "}")
// are found sixteen at a time, as a field is mostly shorter, and the blanks are normalised behind the walk.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "framework/files/sieline.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The bytes that end a run of plain ones; which of them count depends on where the walk stands.
enum : uint8_t { kBlank = 1, kQuote = 2, kBackslash = 4, kClose = 8 };

constexpr std::array<uint8_t, 256> kByteClasses = [] {
  std::array<uint8_t, 256> classes{};
  classes[size_t(' ')] = kBlank;
  classes[size_t('\t')] = kBlank;
  classes[size_t('"')] = kQuote;
  classes[size_t('\\')] = kBackslash;
  classes[size_t('}')] = kClose;
  return classes;
}();

uint8_t ClassOf(char c) { return kByteClasses[static_cast<unsigned char>(c)]; }

#if defined(__SSE2__)
constexpr size_t kStep = 16;

// One bit for each byte of the block, in their order, that is of the classes given.
template <uint8_t stops>
[[gnu::always_inline]] inline unsigned StopsIn(__m128i block) {
  const auto equal = [block](char c) { return _mm_cmpeq_epi8(block, _mm_set1_epi8(c)); };
  __m128i found = _mm_or_si128(equal('"'), equal('\\'));
  if constexpr ((stops & kBlank) != 0) found = _mm_or_si128(found, _mm_or_si128(equal(' '), equal('\t')));
  if constexpr ((stops & kClose) != 0) found = _mm_or_si128(found, equal('}'));
  return unsigned(_mm_movemask_epi8(found));
}
#endif

// The line as read (in) and as normalised (out) at once: normalising only ever drops bytes, so the normalised line
// is written over the line behind the walk.
struct LineWalk {
  char* text;
  size_t size;
  size_t in = 0;
  size_t out = 0;

  bool AtEnd() const { return in >= size; }
  void Keep() { text[out++] = text[in++]; }
  // Keeps plain bytes up to the first of the classes given, or the end. Sixteen bytes are looked at a time, as a
  // field or a quoted text is mostly shorter: one step finds its end.
  template <uint8_t stops>
  void KeepUntil() {
#if defined(__SSE2__)
    while (in < size) {
      const size_t count = std::min(size - in, kStep);
      const unsigned found = StopsAt<stops>(count);
      const size_t plain = found ? size_t(std::countr_zero(found)) : count;
      // Nothing dropped yet: the bytes stay where they stand.
      if (out != in) std::memmove(text + out, text + in, plain);
      in += plain;
      out += plain;
      if (found) return;
    }
#else
    while (in < size && !(ClassOf(text[in]) & stops)) Keep();
#endif
  }
#if defined(__SSE2__)
  // The stops among the count bytes from in on (at most sixteen), read without reading beyond the line: the end of
  // a line is read as the last sixteen bytes of it, which the walk has not changed from in on.
  template <uint8_t stops>
  unsigned StopsAt(size_t count) const {
    if (count == kStep) return StopsIn<stops>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + in)));
    if (size >= kStep)
      return StopsIn<stops>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + size - kStep))) >> (kStep - count);
    char tail[kStep] = {};
    std::memcpy(tail, text + in, count);
    return StopsIn<stops>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(tail)));
  }
#endif
  // Passes a run of blanks and tabs; true when a byte follows it, for which one blank is kept.
  bool SeparateRun() {
    while (in < size && ClassOf(text[in]) == kBlank) ++in;
    if (in >= size) return false;
    text[out++] = ' ';
    return true;
  }
  // A backslash escapes a quote or a backslash after it: neither then changes the quote state. Any other byte after it
  // counts as it would without it.
  void KeepEscape() {
    Keep();
    if (in < size && (text[in] == '"' || text[in] == '\\')) Keep();
  }
  // From an opening quote to the byte after its closing quote, or the end.
  void KeepQuoted() {
    Keep();
    for (;;) {
      KeepUntil<kQuote | kBackslash>();
      if (AtEnd()) return;
      if (text[in] == '"') {
        Keep();
        return;
      }
      KeepEscape();
    }
  }
  // Up to a blank or tab outside quotes, or the end; for a group up to its "}" outside quotes, blanks and tabs
  // normalised on the way. True when the stop was found.
  template <uint8_t stop>
  bool KeepFieldUntil() {
    for (;;) {
      KeepUntil<stop | kBlank | kQuote | kBackslash>();
      if (AtEnd()) return false;
      const uint8_t cls = ClassOf(text[in]);
      if (cls & stop) return true;
      if (cls == kQuote) {
        KeepQuoted();
      } else if (cls == kBackslash) {
        KeepEscape();
      } else if (!SeparateRun()) {
        return false;  // blanks that end the line (the line is read without them)
      }
    }
  }
};

}  // namespace

// The line normalised as SieNormalizeBlanks does (a tab outside quotes is a blank, a run of them one blank, blanks in
// front go) and split as the general split splits the normalised line: a field ends at a blank outside quotes; a
// brace where a field begins opens a group that runs to the first "}" outside quotes and may be followed directly
// by the next field, and a group that is not closed is empty and ends the fields. The quote state starts afresh at
// every field, as it stands outside quotes there.
void CSieFields::SplitInOneWalk(std::string& line) {
  LineWalk walk{line.data(), line.size()};
  count_ = 0;
  if (spans_.size() < line.size() + 1) spans_.resize(line.size() + 1);
  Span* spans = spans_.data();
  while (!walk.AtEnd() && ClassOf(walk.text[walk.in]) == kBlank) ++walk.in;
  while (!walk.AtEnd()) {
    const size_t start = walk.out;
    if (walk.text[walk.in] != '{') {
      const bool separated = walk.KeepFieldUntil<kBlank>();
      spans[count_++] = {start, walk.out - start, false};
      if (!separated || !walk.SeparateRun()) break;
      continue;
    }
    walk.Keep();
    if (!walk.KeepFieldUntil<kClose>()) {
      spans[count_++] = {start, 0, true};
      break;
    }
    spans[count_++] = {start + 1, walk.out - start - 1, true};
    walk.Keep();
    if (!walk.AtEnd() && ClassOf(walk.text[walk.in]) == kBlank && !walk.SeparateRun()) break;
  }
  // A line of nothing but blanks has one empty field, as the general split gives it.
  if (count_ == 0) spans[count_++] = {0, 0, false};
  line.resize(walk.out);
  line_ = line;
}

namespace {

#if defined(__SSE2__)
// A mask of one bit per byte of a line, the first byte lowest: 64 bits for most lines, 128 for the longer ones.
__extension__ using Mask128 = unsigned __int128;

int LowestBit(uint64_t bits) { return std::countr_zero(bits); }
int LowestBit(Mask128 bits) {
  const uint64_t low = uint64_t(bits);
  return low ? std::countr_zero(low) : 64 + std::countr_zero(uint64_t(bits >> 64));
}

// The bits set, counted without a library call where the processor has no instruction for it.
size_t CountBits(uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555u;
  bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return size_t((bits * 0x0101010101010101u) >> 56);
}
size_t CountBits(Mask128 bits) { return CountBits(uint64_t(bits)) + CountBits(uint64_t(bits >> 64)); }

// Each bit set when an odd number of bits at or below it are: the bytes from an opening quote up to, not
// including, its closing quote.
template <class Mask>
Mask PrefixXor(Mask bits) {
  bits ^= bits << 1;
  bits ^= bits << 2;
  bits ^= bits << 4;
  bits ^= bits << 8;
  bits ^= bits << 16;
  bits ^= bits << 32;
  if constexpr (sizeof(Mask) > sizeof(uint64_t)) bits ^= bits << 64;
  return bits;
}

// The bits of a line's bytes for each kind of byte the split looks at.
template <class Mask>
struct LineBytes {
  Mask quote = 0;
  Mask backslash = 0;
  Mask blank = 0;  // a blank or a tab
  Mask tab = 0;
  Mask close = 0;
  Mask beyondAscii = 0;
  Mask lineFeed = 0;
};

// The bits below position, for a position up to the mask's width.
template <class Mask>
Mask Below(size_t position) {
  return position >= sizeof(Mask) * 8 ? ~Mask(0) : (Mask(1) << position) - 1;
}

// All blocks of sixteen bytes that the mask covers are looked at, whatever the line's length (the bytes past it are
// readable and masked off by Within): a loop that ended with the line would take a wrong turn at about every line.
template <class Mask>
LineBytes<Mask> ClassifyBytes(const char* text) {
  constexpr size_t kBits = sizeof(Mask) * 8;
  LineBytes<Mask> bytes;
  const auto classify = [&bytes, text](size_t at) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
    const auto where = [block, at](char c) {
      return Mask(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(c))))) << at;
    };
    const Mask tab = where('\t');
    bytes.quote |= where('"');
    bytes.backslash |= where('\\');
    bytes.blank |= where(' ') | tab;
    bytes.tab |= tab;
    bytes.close |= where('}');
    bytes.beyondAscii |= Mask(unsigned(_mm_movemask_epi8(block))) << at;
    bytes.lineFeed |= where('\n');
  };
  [&classify]<size_t... block>(std::index_sequence<block...>) {
    (classify(block * kStep), ...);
  }(std::make_index_sequence<kBits / kStep>{});
  return bytes;
}

// The bits of the first size bytes alone.
template <class Mask>
LineBytes<Mask> Within(LineBytes<Mask> bytes, size_t size) {
  const Mask line = Below<Mask>(size);
  bytes.quote &= line;
  bytes.backslash &= line;
  bytes.blank &= line;
  bytes.tab &= line;
  bytes.close &= line;
  bytes.beyondAscii &= line;
  bytes.lineFeed &= line;
  return bytes;
}

bool IsSpaceBeforeLineEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The kept bytes of the line, run by run, into out (which has eight bytes to spare): eight bytes are copied at a
// time, the spare bytes of a run's last step written over by the next run.
template <class Mask>
size_t CopyKept(const char* text, Mask kept, char* out) {
  size_t length = 0;
  while (kept) {
    const int start = LowestBit(kept);
    const int run = LowestBit(Mask(~(kept >> start)));
    for (int at = 0; at < run; at += 8) std::memcpy(out + length + size_t(at), text + start + at, 8);
    length += size_t(run);
    kept &= kept + (kept & (~kept + 1));  // the lowest run of ones cleared
  }
  return length;
}
#endif

}  // namespace

#if defined(__SSE2__)
// With the bytes' kinds as bit masks, the quote state of every byte is worked out at once: without backslashes a
// byte is inside quotes when an odd number of quotes stand before it, as the walk above has it (an unclosed quote
// runs to the end, so its starting afresh at every field changes nothing). The separators, the blanks dropped and
// the ends of groups then follow from masks, and the kept bytes are copied a run at a time.
template <class Bytes>
void CSieFields::SplitClassified(char* text, size_t size, const Bytes& bytes, std::string& line, bool& beyondAscii) {
  using Mask = decltype(bytes.quote);
  const Mask inside = PrefixXor(bytes.quote);
  const Mask separators = bytes.blank & ~inside;
  for (Mask tabs = bytes.tab & ~inside; tabs; tabs &= tabs - 1) text[LowestBit(tabs)] = ' ';
  // Blanks in front go, and of a run of blanks the first stays.
  const Mask dropped = (separators & ~(separators + 1)) | (separators & (separators << 1));
  if (dropped) {
    char kept[sizeof(Mask) * 8 + 8];
    line.assign(kept, CopyKept(text, Mask(Below<Mask>(size) & ~dropped), kept));
  } else {
    line.assign(text, size);
  }
  if (spans_.size() < size + 1) spans_.resize(size + 1);
  count_ = 0;
  // A field keeps its bytes and a run of separators leaves one blank (none in front), so where each field stands in
  // the normalised line is counted as the fields are passed; only a group may have blanks dropped inside it. The
  // line ends in a byte that is not a blank or tab, so every run of separators is followed by a field.
  const auto from = [](size_t position) { return ~Mask(0) << position; };
  size_t pos = size_t(LowestBit(Mask(~separators)));
  size_t out = 0;
  for (;;) {
    if (line[out] == '{') {
      const Mask closes = bytes.close & ~inside & (from(pos) << 1);
      if (!closes) {
        spans_[count_++] = {out, 0, true};
        break;
      }
      const size_t close = size_t(LowestBit(closes));
      const Mask droppedInside = dropped & (from(pos) << 1) & ~from(close);
      const size_t length = close - pos - 1 - (droppedInside ? CountBits(droppedInside) : 0);
      spans_[count_++] = {out + 1, length, true};
      out += length + 2;
      pos = close + 1;
      if (pos >= size) break;
      if (separators & (Mask(1) << pos)) {
        pos = size_t(LowestBit(Mask(~separators & from(pos))));
        ++out;
      }
      continue;
    }
    const Mask ends = separators & from(pos);
    const size_t end = ends ? size_t(LowestBit(ends)) : size;
    spans_[count_++] = {out, end - pos, false};
    out += end - pos;
    if (end == size) break;
    pos = size_t(LowestBit(Mask(~separators & from(end))));
    ++out;
  }
  line_ = line;
  beyondAscii = bytes.beyondAscii != 0;
}

template <class Mask>
bool CSieFields::SplitMaskedLine(char* text, size_t size, std::string& line, bool& beyondAscii) {
  const LineBytes<Mask> bytes = Within(ClassifyBytes<Mask>(text), size);
  // A backslash escapes what follows it, which the masks do not follow.
  if (bytes.backslash) return false;
  SplitClassified(text, size, bytes, line, beyondAscii);
  return true;
}
#endif

bool CSieFields::SplitShortLine(char* text, size_t size, std::string& line, bool& beyondAscii) {
#if defined(__SSE2__)
  if (size == 0 || size > 128 || ClassOf(text[size - 1]) == kBlank) return false;
  return size <= 64 ? SplitMaskedLine<uint64_t>(text, size, line, beyondAscii)
                    : SplitMaskedLine<Mask128>(text, size, line, beyondAscii);
#else
  (void)text, (void)size, (void)line, (void)beyondAscii;
  return false;
#endif
}

#if defined(__SSE2__)
// The line that the classified bytes begin with, when its LF lies among them: passed when it is blank, split when it
// holds no backslash.
template <class Bytes>
CSieFields::Taken CSieFields::TakeClassified(CSieLineSplitter& splitter, char* text, size_t available,
                                             const Bytes& bytes, std::string& line, bool& beyondAscii) {
  using Mask = decltype(bytes.quote);
  const Mask lineFeeds = bytes.lineFeed & Below<Mask>(available);
  if (!lineFeeds) return Taken::none;
  const size_t lineFeed = size_t(LowestBit(lineFeeds));
  size_t size = lineFeed;
  while (size > 0 && IsSpaceBeforeLineEnd(text[size - 1])) --size;
  if (size == 0) {
    splitter.PassLine(lineFeed + 1);
    return Taken::blank;
  }
  const Bytes within = Within(bytes, size);
  if (within.backslash) return Taken::none;
  splitter.PassLine(lineFeed + 1);
  SplitClassified(text, size, within, line, beyondAscii);
  return Taken::line;
}
#endif

// The line's LF is looked for in the same masks as the bytes that steer the split: a line of up to 64 bytes, as
// most are, is found, trimmed and split without a separate search for its end.
bool CSieFields::TakeShortLine(CSieLineSplitter& splitter, std::string& line, bool& beyondAscii) {
#if defined(__SSE2__)
  for (;;) {
    char* text = nullptr;
    size_t available = 0;
    splitter.Unread(text, available);
    const Taken taken = TakeClassified(splitter, text, available, ClassifyBytes<uint64_t>(text), line, beyondAscii);
    if (taken != Taken::blank) return taken == Taken::line;
  }
#else
  (void)splitter, (void)line, (void)beyondAscii;
  return false;
#endif
}
