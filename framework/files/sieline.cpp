#include "framework/files/sieline.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "framework/values/numtext.h"
#include "platform/base/codepage.h"
#include "platform/base/oemcodepage.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool IsTrailingSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The quote marks of a line, worked out character by character as they are asked for, in increasing positions:
// a line is walked once, with nothing allocated.
class QuoteWalk {
 public:
  // A line without quotes and backslashes, as most are, has nothing but 0 marks.
  explicit QuoteWalk(std::string_view line)
      : line_(line),
        plain_(line.empty() || (!memchr(line.data(), '"', line.size()) && !memchr(line.data(), '\\', line.size()))) {}

  char MarkAt(size_t pos) {
    if (plain_) return 0;
    while (next_ <= pos) Step();
    return mark_;
  }

 private:
  void Step() {
    const char c = line_[next_++];
    const bool wasEscaped = escaped_;
    if (escaped_) {
      mark_ = inside_;
    } else if (inside_) {
      mark_ = 1;
      if (c == '"') inside_ = false;
    } else {
      mark_ = c == '"';
      inside_ = mark_;
    }
    // A backslash escapes the next character unless it is escaped itself: "\\\\" is one backslash, so that a
    // quoted text may end in a backslash.
    escaped_ = !wasEscaped && c == '\\';
  }

  std::string_view line_;
  bool plain_;
  size_t next_ = 0;
  char mark_ = 0;
  bool inside_ = false;
  bool escaped_ = false;
};

// Whether the keyword list holds the label as one whole keyword, and where.
int KeywordPosition(std::string_view keywords, std::string_view label) {
  if (label.find('\t') != std::string_view::npos) {
    // A label with a tab can only match across keywords: search the list as one text, tabs around it.
    std::string paddedList = "\t";
    paddedList.append(keywords).append("\t");
    const size_t match = paddedList.find("\t" + std::string(label) + "\t");
    if (match == std::string::npos) return -1;
    return int(std::count(paddedList.begin(), paddedList.begin() + std::ptrdiff_t(match), '\t'));
  }
  // Keywords are short: compared where they stand, without a search for each tab.
  int index = 0;
  size_t matched = 0;  // characters of the label matched so far in the current keyword; npos after a mismatch
  for (const char c : keywords) {
    if (c == '\t') {
      if (matched == label.size()) return index;
      ++index;
      matched = 0;
    } else if (matched != std::string_view::npos) {
      matched = matched < label.size() && label[matched] == c ? matched + 1 : std::string_view::npos;
    }
  }
  return matched == label.size() ? index : -1;
}

}  // namespace

std::vector<char> SieMarkQuotedChars(std::string_view line) {
  std::vector<char> marks(line.size());
  QuoteWalk walk(line);
  for (size_t i = 0; i < line.size(); ++i) marks[i] = walk.MarkAt(i);
  return marks;
}

void SieTrimTrailingSpace(std::string& line) {
  if (line.empty() || !IsTrailingSpace(line.back())) return;  // as most lines are
  size_t length = line.size();
  while (length > 0 && IsTrailingSpace(line[length - 1])) --length;
  line.resize(length);
}

namespace {

constexpr uint64_t kEveryByte = 0x0101010101010101u;
constexpr uint64_t kLowSeven = 0x7F7F7F7F7F7F7F7Fu;

uint64_t LoadWord(const char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The high bit set in exactly the bytes of the word that equal the byte given; no borrow runs into a neighbour.
uint64_t BytesEqual(uint64_t word, char byte) {
  const uint64_t x = word ^ (kEveryByte * static_cast<unsigned char>(byte));
  return ~(((x & kLowSeven) + kLowSeven) | x | kLowSeven);
}

// The place in memory of the first byte whose high bit a BytesEqual mask sets.
int FirstMarkedByte(uint64_t mask) {
  if constexpr (std::endian::native == std::endian::little) return std::countr_zero(mask) / 8;
  return std::countl_zero(mask) / 8;
}

// No tab and no two blanks side by side. Every line read passes here, so eight bytes are looked at a time: the
// word at i and the word one byte on hold each pair of neighbours in the same byte position. The last step is
// taken back so that it ends with the line, as a short line's tail would cost more byte by byte.
bool IsNormalised(std::string_view line) {
  const char* bytes = line.data();
  const size_t size = line.size();
  if (size <= sizeof(uint64_t)) {
    for (size_t i = 0; i < size; ++i)
      if (bytes[i] == '\t' || (bytes[i] == ' ' && i + 1 < size && bytes[i + 1] == ' ')) return false;
    return true;
  }
  const auto clean = [bytes](size_t i) {
    const uint64_t here = LoadWord(bytes + i);
    const uint64_t next = LoadWord(bytes + i + 1);
    return !(BytesEqual(here, '\t') | BytesEqual(next, '\t') | (BytesEqual(here, ' ') & BytesEqual(next, ' ')));
  };
  for (size_t i = 0; i + sizeof(uint64_t) + 1 <= size; i += sizeof(uint64_t))
    if (!clean(i)) return false;
  return clean(size - sizeof(uint64_t) - 1);
}

}  // namespace

void SieNormalizeBlanks(std::string& line) {
  if (line.empty()) return;
  // Most lines are written normalised already: no tab, no two blanks side by side, no blank in front.
  if (line.front() != ' ' && IsNormalised(line)) {
    SieTrimTrailingSpace(line);
    return;
  }
  // One walk: each character's quote mark as QuoteWalk gives it, a tab outside quotes taken as a blank, and of two
  // blanks side by side outside quotes the first dropped, the line compacted behind the walk.
  bool inside = false;
  bool escaped = false;
  bool lastKeptBlankOutside = false;  // the character written last is a blank outside quotes
  bool leading = true;
  size_t out = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    const bool wasEscaped = escaped;
    bool mark = false;
    if (escaped) {
      mark = inside;
    } else if (inside) {
      mark = true;
      if (c == '"') inside = false;
    } else {
      mark = c == '"';
      inside = mark;
    }
    escaped = !wasEscaped && c == '\\';
    if (c == '\t' && !mark) c = ' ';
    if (c == ' ' && leading) continue;
    leading = false;
    if (c == ' ' && lastKeptBlankOutside) --out;
    line[out++] = c;
    lastKeptBlankOutside = c == ' ' && !mark;
  }
  line.resize(out);
  SieTrimTrailingSpace(line);
}

namespace {

bool IsQuoted(std::string_view field) { return !field.empty() && field.front() == '"' && field.back() == '"'; }

// The text between a field's quotes with its escapes resolved: "\\\\" is a backslash, "\\\"" a quote; any other
// backslash stands for itself.
std::string Unescaped(std::string_view quoted) {
  std::string text;
  for (size_t i = 0; i < quoted.size(); ++i) {
    if (quoted[i] == '\\' && i + 1 < quoted.size() && (quoted[i + 1] == '\\' || quoted[i + 1] == '"')) ++i;
    text += quoted[i];
  }
  return text;
}

// A group is an object list: its items are quoted one by one, and a group of blanks is an empty list.
std::string_view Unquoted(std::string_view field, bool group) {
  if (group) return field.find_first_not_of(' ') == std::string_view::npos ? std::string_view() : field;
  if (IsQuoted(field)) return field.size() == 1 ? std::string_view() : field.substr(1, field.size() - 2);
  return field;
}

}  // namespace

void CSieFields::Split(std::string_view line, char separator) { SplitUpTo(line, separator, SIZE_MAX); }

namespace {

// The quote state of a line read from its start: inside quotes after an opening quote, escaped after a backslash
// that is not escaped itself (the character after it changes no state). A separator or a group's "}" counts only
// outside quotes, escaped or not, as the quote marks of SieMarkQuotedChars have it.
struct SieQuoteState {
  bool inside = false;
  bool escaped = false;

  void Pass(char c) {
    if (escaped) {
      escaped = false;
      return;
    }
    inside ^= c == '"';
    escaped = c == '\\';
  }
  // The first position from pos on that holds target outside quotes, passing the characters before it; the size
  // of the text when there is none. Characters other than quotes, backslashes and, outside quotes, the target change
  // no state and end no search: they are passed eight at a time.
  size_t Find(const char* text, size_t size, size_t pos, char target) {
    while (pos < size) {
      if (!escaped && pos + sizeof(uint64_t) <= size) {
        const uint64_t word = LoadWord(text + pos);
        const uint64_t special =
            BytesEqual(word, '"') | BytesEqual(word, '\\') | (inside ? 0 : BytesEqual(word, target));
        if (!special) {
          pos += sizeof(uint64_t);
          continue;
        }
        pos += size_t(FirstMarkedByte(special));
      }
      const char c = text[pos];
      if (c == target && !inside) return pos;
      Pass(c);
      ++pos;
    }
    return size;
  }
};

}  // namespace

// The one walk that splits a line into fields, field after field, each character looked at once. A field ends at
// the first separator outside quotes; a brace where a field begins opens a group, which runs to the first "}"
// outside quotes and may be followed directly by the next field. A group that is not closed is empty and ends the
// line's fields.
void CSieFields::SplitUpTo(std::string_view line, char separator, size_t count) {
  line_ = line;
  count_ = SplitInto(line, separator, count);
  lineSpans_ = spans_.data();
}

void CSieFields::GrowSpans() { spans_.resize(std::max<size_t>(kFirstSpans, 2 * spans_.size())); }

namespace {

// Whether the line holds a quote or a backslash: without either no field walk needs to keep a quote state.
bool HasQuoteOrEscape(const char* text, size_t size) {
  size_t i = 0;
  for (; i + sizeof(uint64_t) <= size; i += sizeof(uint64_t)) {
    const uint64_t word = LoadWord(text + i);
    if (BytesEqual(word, '"') | BytesEqual(word, '\\')) return true;
  }
  for (; i < size; ++i)
    if (text[i] == '"' || text[i] == '\\') return true;
  return false;
}

// The first position from pos on that holds the byte, eight bytes looked at a time; the size when there is none.
size_t FindPlain(const char* text, size_t size, size_t pos, char target) {
  for (; pos + sizeof(uint64_t) <= size; pos += sizeof(uint64_t))
    if (const uint64_t found = BytesEqual(LoadWord(text + pos), target)) return pos + size_t(FirstMarkedByte(found));
  while (pos < size && text[pos] != target) ++pos;
  return pos;
}

}  // namespace

// The spans are written field by field into the storage kept from the lines before, and counted here: every line
// of a file passes this loop. The storage grows with the fields a line has, never with its bytes: a line of a
// megabyte without a blank is one field.
size_t CSieFields::SplitInto(std::string_view line, char separator, size_t count) {
  const char* text = line.data();
  const size_t size = line.size();
  size_t used = 0;
  const auto push = [this, &used](size_t start, size_t length, bool group) {
    if (used == spans_.size()) GrowSpans();
    spans_[used++] = {start, length, group};
  };
  // Most lines hold neither quotes nor escapes: every separator ends a field and a group ends at its first "}",
  // found without a quote state.
  if (!HasQuoteOrEscape(text, size)) {
    size_t pos = 0;
    while (used < count) {
      if (pos < size && text[pos] == '{') {
        const size_t close = FindPlain(text, size, pos + 1, '}');
        if (close == size) {
          push(pos, 0, true);
          return used;
        }
        push(pos + 1, close - pos - 1, true);
        pos = close + 1;
        if (pos < size && text[pos] == separator) ++pos;
        if (pos >= size) return used;
        continue;
      }
      const size_t end = FindPlain(text, size, pos, separator);
      push(pos, end - pos, false);
      if (end == size) return used;
      pos = end + 1;
    }
    return used;
  }
  SieQuoteState state;
  size_t pos = 0;  // where the rest of the line begins; the state is that before it
  while (used < count) {
    // A brace opens a group only where a field begins, never inside a quoted text that a separator split.
    if (pos < size && text[pos] == '{' && !state.inside) {
      state.Pass(text[pos]);
      const size_t close = state.Find(text, size, pos + 1, '}');
      if (close == size) {
        push(pos, 0, true);
        return used;
      }
      push(pos + 1, close - pos - 1, true);
      state.Pass(text[close]);
      pos = close + 1;
      if (pos < size && text[pos] == separator) state.Pass(text[pos++]);
      if (pos >= size) return used;
      continue;
    }
    const size_t end = state.Find(text, size, pos, separator);
    if (end == size) {
      push(pos, size - pos, false);
      return used;
    }
    push(pos, end - pos, false);
    state.Pass(text[end]);
    pos = end + 1;
  }
  return used;
}

std::string CSieFields::FieldText(int n) const {
  const Span* span = At(n);
  if (!span) return {};
  const std::string_view raw = line_.substr(span->start, span->length);
  if (span->group || !IsQuoted(raw) || raw.size() == 1) return std::string(Unquoted(raw, span->group));
  return Unescaped(raw.substr(1, raw.size() - 2));
}

template <class Find>
int CSieFields::FindLabel(Find find) const {
  if (line_.size() == 1 && line_[0] == '{') return -2;
  if (line_.size() == 1 && line_[0] == '}') return -3;
  const std::string_view field = Raw(0);
  if (field.size() <= 1 || field[0] != '#') return -1;
  // A label is short: upper-cased on the stack, without a copy of the line.
  char label[32];
  // A quoted label may hold a blank; the label ends there. A plain one is short: looked through without a call.
  const std::string_view name =
      field.substr(1, size_t(std::find(field.begin() + 1, field.end(), ' ') - field.begin()) - 1);
  if (name.size() > sizeof label) {
    std::string longLabel(name);
    std::transform(longLabel.begin(), longLabel.end(), longLabel.begin(), ToUpperAnsi);
    return find(std::string_view(longLabel));
  }
  // Labels are ASCII as a rule: their letters are upper-cased here, anything else as the code page has it.
  std::transform(name.begin(), name.end(), label, [](char c) {
    return c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : (c & 0x80) ? ToUpperAnsi(c) : c;
  });
  return find(std::string_view(label, name.size()));
}

int CSieFields::LabelIndex(std::string_view keywords) const {
  return FindLabel([keywords](std::string_view label) { return KeywordPosition(keywords, label); });
}

namespace {

// A word of ASCII bytes with its lower-case letters made upper-case, all bytes at once: the sums carry into a byte's
// high bit exactly when it lies at or above 'a', and above 'z'.
uint64_t UpperCaseAscii(uint64_t word) {
  const uint64_t fromA = word + kEveryByte * (0x80 - 'a');
  const uint64_t pastZ = word + kEveryByte * (0x80 - 'z' - 1);
  return word - ((fromA & ~pastZ & (kEveryByte << 7)) >> 2);
}

}  // namespace

int CSieFields::LabelIndex(const CSieKeywords& keywords) const {
  // Every line's label is looked up, and nearly every label is "#" and up to eight ASCII letters with more of the
  // line behind it: read as one word, upper-cased and looked up whole.
  // The braces of a voucher's rows stand alone on their lines.
  if (line_.size() == 1) return line_[0] == '{' ? -2 : line_[0] == '}' ? -3 : -1;
  if (std::endian::native == std::endian::little && count_ != 0) {
    const Span& label = lineSpans_[0];
    const size_t length = label.length - 1;
    if (length - 1 < sizeof(uint64_t) && !label.group && line_.size() - label.start > sizeof(uint64_t) &&
        line_[label.start] == '#') {
      const uint64_t word =
          LoadWord(line_.data() + label.start + 1) & (~uint64_t(0) >> (8 * (sizeof(uint64_t) - length)));
      // A blank or a tab stands in a label only after a quote, and such a label is read the long way, as is one
      // with letters beyond ASCII; where no keyword has either, neither way finds such a label.
      if (keywords.Plain() || !((word & (kEveryByte << 7)) | BytesEqual(word, '"')))
        return keywords.FindPacked(UpperCaseAscii(word), length);
    }
  }
  return LabelIndexOtherwise(keywords);
}

int CSieFields::LabelIndexOtherwise(const CSieKeywords& keywords) const {
  return FindLabel([&keywords](std::string_view label) { return keywords.Find(label); });
}

CSieKeywords::CSieKeywords(std::string_view keywords) : text_(keywords) {
  for (size_t start = 0;;) {
    const size_t end = std::min(keywords.find('\t', start), keywords.size());
    keywords_.emplace_back(keywords.substr(start, end - start));
    for (const char c : keywords_.back()) plain_ = plain_ && c > ' ' && c < 0x7F && c != '"';
    if (end == keywords.size()) break;
    start = end + 1;
  }
  if (keywords_.size() > 64) return;
  packable_ = true;
  packed_.resize(kSlots);
  for (size_t i = 0; i < keywords_.size(); ++i) {
    const std::string& keyword = keywords_[i];
    candidates_[Bucket(keyword.empty() ? '\0' : keyword[0], keyword.size())] |= uint64_t(1) << i;
    if (keyword.empty() || keyword.size() > sizeof(uint64_t)) continue;
    uint64_t word = 0;
    std::memcpy(&word, keyword.data(), keyword.size());
    // A keyword listed twice is found at its first place.
    size_t slot = Slot(word);
    while (packed_[slot].length != 0 && !(packed_[slot].word == word && packed_[slot].length == keyword.size()))
      slot = (slot + 1) % kSlots;
    if (packed_[slot].length == 0) packed_[slot] = {word, uint32_t(keyword.size()), int32_t(i)};
  }
}

int CSieKeywords::FindUnpacked(uint64_t word, size_t length) const {
  char label[sizeof word];
  std::memcpy(label, &word, sizeof word);
  return Find(std::string_view(label, length));
}

int CSieKeywords::Find(std::string_view label) const {
  // A label with a tab can only match across keywords, which the whole text answers.
  if (std::find(label.begin(), label.end(), '\t') != label.end()) return KeywordPosition(text_, label);
  // Every line's label is looked up: its first letter and length pick the few keywords it may be.
  if (keywords_.size() <= 64) {
    for (uint64_t candidates = candidates_[Bucket(label.empty() ? '\0' : label[0], label.size())]; candidates;
         candidates &= candidates - 1) {
      const std::string& keyword = keywords_[size_t(std::countr_zero(candidates))];
      if (keyword == label) return std::countr_zero(candidates);
    }
    return -1;
  }
  for (size_t i = 0; i < keywords_.size(); ++i) {
    const std::string& keyword = keywords_[i];
    if (keyword.size() == label.size() &&
        (label.empty() || (keyword[0] == label[0] && std::memcmp(keyword.data(), label.data(), label.size()) == 0)))
      return int(i);
  }
  return -1;
}

namespace {

// The fields of a line up to the n-th, for the one-field calls.
CSieFields& FieldsUpTo(std::string_view line, int n, char separator) {
  thread_local CSieFields fields;
  fields.SplitUpTo(line, separator, size_t(n < 0 ? 0 : n) + 1);
  return fields;
}

}  // namespace

std::string SieSplitField(std::string_view line, int n, char separator) {
  return std::string(FieldsUpTo(line, n, separator).Raw(n));
}

std::string SieGetField(std::string_view line, int n) { return std::string(FieldsUpTo(line, n, ' ').Field(n)); }

std::string SieGetFieldText(std::string_view line, int n) { return FieldsUpTo(line, n, ' ').FieldText(n); }

int SieGetLabelIndex(std::string_view line, std::string_view keywords) {
  return FieldsUpTo(line, 0, ' ').LabelIndex(keywords);
}

namespace {

#if defined(__SSE2__)
// The size bytes of text, up to sixteen, in the low bytes of a word pair and zeros above them: read in overlapping
// steps of a fixed size and put together in registers, so that nothing waits for a copy to be stored.
__extension__ using Word128 = unsigned __int128;
Word128 LoadShortText(const char* text, size_t size) {
  const auto load = [text](size_t at, size_t count) {
    uint64_t word = 0;
    std::memcpy(&word, text + at, count);
    return word;
  };
  if (size >= 8) {
    // The last eight bytes moved down to where they stand past the first eight.
    const Word128 last = Word128(load(size - 8, 8)) << (8 * (size - 8));
    return last | load(0, 8);
  }
  if (size >= 4) return load(0, 4) | (load(size - 4, 4) << (8 * (size - 4)));
  uint64_t word = 0;
  for (size_t i = 0; i < size; ++i) word |= uint64_t(static_cast<unsigned char>(text[i])) << (8 * i);
  return word;
}

// An amount of up to sixteen characters with up to eight whole digits, as exports write them, read without a walk
// over its digits; false for any other text, which the walk then reads.
bool ParseShortAmount(std::string_view text, int64_t& hundredths, SieAmountParse& parse) {
  const size_t size = text.size();
  if (size == 0 || size > 16) return false;
  const Word128 word = LoadShortText(text.data(), size);
  const __m128i bytes = _mm_set_epi64x(int64_t(uint64_t(word >> 64)), int64_t(uint64_t(word)));
  const __m128i values = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  const unsigned within = (1u << size) - 1;
  const unsigned digits =
      unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(9)), values))) & within;
  const unsigned points = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.')))) & within;
  const unsigned minus = (uint64_t(word) & 0xFF) == '-' ? 1 : 0;
  if ((digits | points | minus) != within || (points & (points - 1)) != 0 || digits == 0) return false;
  const unsigned point = points ? unsigned(std::countr_zero(points)) : unsigned(size);
  if (point - minus > 8) return false;
  // The eight bytes up to the point as eight digits, the first one highest (bytes before the text and its minus
  // read as 0): pairs, then fours, then all eight.
  const Word128 wholeDigits = word & ~Word128(minus * 0xFFu);  // without a jump: a sign follows no pattern
  uint64_t whole = point >= 8 ? uint64_t(wholeDigits >> (8 * (point - 8))) : uint64_t(wholeDigits << (8 * (8 - point)));
  whole = ((whole & 0x0F0F0F0F0F0F0F0Fu) * 2561) >> 8;
  whole = ((whole & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
  whole = ((whole & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
  // The decimals beyond the text read as 0. Half away from zero: the third decimal decides; any decimal beyond the
  // second that is not 0 rounds.
  const uint64_t decimals = uint64_t(word >> (8 * point)) >> 8;
  const auto decimal = [decimals](unsigned place) { return (decimals >> (8 * place)) & 0x0F; };
  const uint64_t value = whole * 100 + decimal(0) * 10 + decimal(1) + (decimal(2) >= 5 ? 1 : 0);
  const unsigned zeros = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('0'))));
  const bool rounded = (digits & ~zeros & ~((2u << (point + 2)) - 1)) != 0;
  hundredths = minus ? -int64_t(value) : int64_t(value);
  parse = rounded ? SieAmountParse::rounded : SieAmountParse::exact;
  return true;
}
#endif

// The amount without the bound of the program's amounts.
SieAmountParse ParseAnyAmount(std::string_view text, int64_t& hundredths) {
#if defined(__SSE2__)
  if (SieAmountParse parse; ParseShortAmount(text, hundredths, parse)) return parse;
#endif
  const char* at = text.data();
  const char* const end = at + text.size();
  const bool negative = at != end && *at == '-';
  at += negative ? 1 : 0;
  const auto digitAt = [&end](const char* where, unsigned& digit) {
    return where != end && (digit = unsigned(static_cast<unsigned char>(*where)) - '0') <= 9;
  };
  // Whole units that a CNum still holds in millionths, with room for the decimals.
  constexpr uint64_t kLimit = INT64_MAX / 1000000 - 1;
  const char* const whole = at;
  uint64_t value = 0;
  for (unsigned digit = 0; digitAt(at, digit); ++at) {
    value = value * 10 + digit;
    if (value > kLimit) return SieAmountParse::damaged;
  }
  size_t digits = size_t(at - whole);
  value *= 100;  // in hundredths
  bool rounded = false;
  if (at != end && *at == '.') {
    const char* const decimals = ++at;
    for (unsigned digit = 0; digitAt(at, digit); ++at) {
    }
    const size_t count = size_t(at - decimals);
    digits += count;
    if (count > 0) value += 10 * unsigned(decimals[0] - '0');
    if (count > 1) value += unsigned(decimals[1] - '0');
    // Half away from zero: the third decimal decides; any decimal beyond the second that is not 0 rounds.
    if (count > 2) {
      value += decimals[2] >= '5' ? 1 : 0;
      rounded = std::any_of(decimals + 2, at, [](char c) { return c != '0'; });
    }
  }
  if (at != end || digits == 0) return SieAmountParse::damaged;
  hundredths = negative ? -int64_t(value) : int64_t(value);
  return rounded ? SieAmountParse::rounded : SieAmountParse::exact;
}

}  // namespace

// The bound is the rounded amount's: 999999999999.995 is 1000000000000.00, one whole digit too many.
SieAmountParse SieParseAmount(std::string_view text, int64_t& hundredths) {
  constexpr int64_t kHundredthsLimit = kAmountWholePartLimit * 100;
  const SieAmountParse parse = ParseAnyAmount(text, hundredths);
  if (parse == SieAmountParse::damaged) return parse;
  return hundredths >= kHundredthsLimit || hundredths <= -kHundredthsLimit ? SieAmountParse::tooLarge : parse;
}

std::string SieQuoteField(std::string_view text) {
  // A text that begins with a brace would read as a group.
  const bool needsQuotes = text.empty() || text.front() == '{' || text.find_first_of("\" \t") != std::string_view::npos;
  if (!needsQuotes) return std::string(text);
  std::string quoted = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A quote is escaped; so is a backslash that would otherwise escape what follows it: a quote, another
    // backslash, or the closing quote.
    const bool escapesNext = c == '\\' && (i + 1 == text.size() || text[i + 1] == '"' || text[i + 1] == '\\');
    if (c == '"' || escapesNext) quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

bool CSieLineSplitter::Refill() {
  if (atEnd_) return false;
  std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  if (end_ == Capacity()) buffer_.resize(2 * Capacity() + kReadAhead);
  const std::ptrdiff_t count = source_(buffer_.data() + end_, Capacity() - end_);
  if (count <= 0) {
    failed_ = count < 0;
    atEnd_ = true;
    return false;
  }
  const size_t first = end_;
  end_ += size_t(count);
  // In text mode the data ends at a byte 0x1A; nothing after it is ever read.
  if (const void* eof = memchr(buffer_.data() + first, 0x1A, end_ - first)) {
    end_ = size_t(static_cast<const char*>(eof) - buffer_.data());
    atEnd_ = true;
    endMarked_ = true;
  }
  if (lineEnds_ == LineEnds::crOnly) CrToLf(first);
  return true;
}

void CSieLineSplitter::CrToLf(size_t from) {
  char* const end = buffer_.data() + end_;
  for (char* at = buffer_.data() + from; (at = static_cast<char*>(memchr(at, '\r', size_t(end - at)))); ++at) *at = '\n';
}

bool CSieLineSplitter::TakeCrOnlyLineEnds() {
  if (lineEnds_ != LineEnds::undecided) return false;
  const char* const start = buffer_.data() + begin_;
  const void* cr = memchr(start, '\r', end_ - begin_);
  if (!cr) return false;
  const size_t after = size_t(buffer_.data() + end_ - static_cast<const char*>(cr)) - 1;
  if (after < kCrOnlyLookAhead && !atEnd_) return false;
  lineEnds_ = LineEnds::crOnly;
  CrToLf(begin_);
  return true;
}

bool CSieLineSplitter::NextTakenOtherwise(char*& text, const SieMaskedLine*& line, const SieFieldSpan*& spans) {
  for (;;) {
    if (aheadNext_ == aheadCount_) {
      const SieMaskWalk* walk = SieChosenMaskWalk();
      if (!walk) return false;
      if (ahead_.empty()) {
        ahead_.resize(kLinesAhead);
        aheadSpans_.resize(kLinesAhead * 8 + SieMaskWalk::kMostFields);
      }
      aheadNext_ = 0;
      aheadCount_ = walk->takeLines(buffer_.data() + begin_, end_ - begin_, ahead_.data(), ahead_.size(),
                                   aheadSpans_.data(), aheadSpans_.size());
      if (aheadCount_ == 0) return false;
    }
    const SieMaskedLine& next = ahead_[aheadNext_++];
    text = buffer_.data() + begin_;
    PassLine(next.passed);
    if (next.kind == SieMaskedLine::line) {
      line = &next;
      spans = aheadSpans_.data() + next.firstSpan;
      return true;
    }
  }
}

bool CSieLineSplitter::NextLineInPlace(char*& text, size_t& size) {
  // A line the mask walk took ahead, as it left it: normalised, or blank.
  if (aheadNext_ < aheadCount_) {
    const SieMaskedLine& next = ahead_[aheadNext_++];
    text = buffer_.data() + begin_;
    size = next.passed - 1;
    if (next.kind == SieMaskedLine::line) size = next.size;
    else if (size > 0 && text[size - 1] == '\r') --size;
    PassLine(next.passed);
    return true;
  }
  // The bytes from begin_ on looked through for LF so far.
  size_t searched = 0;
  for (;;) {
    char* start = buffer_.data() + begin_;
    const size_t available = end_ - begin_;
    if (const void* lf = memchr(start + searched, '\n', available - searched)) {
      if (lineEnds_ == LineEnds::undecided) lineEnds_ = LineEnds::lf;
      size_t length = size_t(static_cast<const char*>(lf) - start);
      begin_ += length + 1;
      if (length > 0 && start[length - 1] == '\r') --length;
      ++lineNumber_;
      text = start;
      size = length;
      return true;
    }
    searched = available;
    if (TakeCrOnlyLineEnds()) {
      searched = 0;
      continue;
    }
    if (available > kLongestLine) {
      RefuseLongLine();
      return false;
    }
    if (Refill()) continue;
    // At the data's end a CR-ended last line can still be told.
    if (!TakeCrOnlyLineEnds()) break;
    searched = 0;
  }
  // The data ended: the bytes after the last LF are a line of their own, unless reading failed.
  if (begin_ == end_ || failed_) return false;
  text = buffer_.data() + begin_;
  size = end_ - begin_;
  begin_ = end_;
  ++lineNumber_;
  endedInsideLine_ = !endMarked_;
  return true;
}

// The data ends at the line too long, which counts as the line read last; the buffer it grew to goes.
void CSieLineSplitter::RefuseLongLine() {
  tooLong_ = true;
  atEnd_ = true;
  ++lineNumber_;
  begin_ = end_ = 0;
  aheadCount_ = aheadNext_ = 0;
  std::vector<char>((std::size_t(1) << 16) + kReadAhead).swap(buffer_);
}

bool CSieLineSplitter::NextLine(std::string& line) {
  char* text = nullptr;
  size_t size = 0;
  if (!NextLineInPlace(text, size)) {
    line.clear();
    return false;
  }
  line.assign(text, size);
  return true;
}

void CSieUtf8Detector::Feed(const char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count && valid_; ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (pending_ > 0) {
      valid_ = c >= low_ && c <= high_;
      low_ = 0x80;
      high_ = 0xBF;
      --pending_;
      continue;
    }
    if (c < 0x80) continue;
    multiByte_ = true;
    // The lead byte fixes the length and the range of the first continuation byte: no overlong forms, no
    // surrogates, nothing above U+10FFFF.
    low_ = 0x80;
    high_ = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      pending_ = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      pending_ = 2;
      if (c == 0xE0) low_ = 0xA0;
      if (c == 0xED) high_ = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      pending_ = 3;
      if (c == 0xF0) low_ = 0x90;
      if (c == 0xF4) high_ = 0x8F;
    } else {
      valid_ = false;
    }
  }
}

namespace {

// Where the first byte beyond ASCII stands, eight bytes looked at a time; the size when there is none.
size_t FirstBeyondAscii(std::string_view line) {
  size_t i = 0;
  for (; i + sizeof(uint64_t) <= line.size(); i += sizeof(uint64_t))
    if (LoadWord(line.data() + i) & (kEveryByte << 7)) break;
  while (i < line.size() && !(line[i] & 0x80)) ++i;
  return i;
}

}  // namespace

namespace {

// The next line that is not empty or blank, where it stands in the splitter's buffer, its trailing white space gone
// and, in UTF-8, its byte order mark.
bool NextNonBlankLine(CSieLineSplitter& splitter, SieTextEncoding encoding, char*& text, size_t& size) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  do {
    if (!splitter.NextLineInPlace(text, size)) return false;
    if (encoding == SieTextEncoding::utf8 && std::string_view(text, size).starts_with(kByteOrderMark)) {
      text += kByteOrderMark.size();
      size -= kByteOrderMark.size();
    }
    while (size > 0 && IsTrailingSpace(text[size - 1])) --size;
  } while (size == 0);
  return true;
}

// Converts a normalised line to ANSI; in the OEM code page from its first byte beyond ASCII, as both code pages
// share ASCII.
void ConvertRecordLine(SieTextEncoding encoding, size_t firstBeyondAscii, std::string& line) {
  if (encoding == SieTextEncoding::oem && firstBeyondAscii < line.size())
    OemToCharBuffA(line.data() + firstBeyondAscii, line.data() + firstBeyondAscii,
                   DWORD(line.size() - firstBeyondAscii));
  if (encoding == SieTextEncoding::utf8) line = Utf8ToCp1252(line);
}

// The bytes beyond ASCII of a line that the mask walk took, where they stand.
void ConvertInPlace(SieTextEncoding encoding, char* text, const SieMaskedLine& line) {
  if (encoding == SieTextEncoding::oem && line.beyondAsciiEnd != 0)
    OemToCharBuffA(text + line.beyondAsciiFirst, text + line.beyondAsciiFirst,
                   DWORD(line.beyondAsciiEnd - line.beyondAsciiFirst));
}

}  // namespace

bool SieReadRecordLine(CSieLineSplitter& splitter, SieTextEncoding encoding, std::string& line) {
  char* text = nullptr;
  size_t size = 0;
  if (!NextNonBlankLine(splitter, encoding, text, size)) {
    line.clear();
    return false;
  }
  line.assign(text, size);
  SieNormalizeBlanks(line);
  ConvertRecordLine(encoding, FirstBeyondAscii(line), line);
  return true;
}

namespace {

// A line that the mask walk does not take: one that is not yet whole in the read buffer, ends the data, is longer
// than the masks reach, or is in UTF-8.
[[gnu::noinline]] bool ReadRecordLineOtherwise(CSieLineSplitter& splitter, SieTextEncoding encoding,
                                               std::string& storage, CSieFields& fields) {
  char* text = nullptr;
  size_t size = 0;
  if (!NextNonBlankLine(splitter, encoding, text, size)) {
    storage.clear();
    fields.Split(storage);
    return false;
  }
  if (SieMaskedLine split; encoding != SieTextEncoding::utf8 && fields.SplitMaskedLine(text, size, split)) {
    ConvertInPlace(encoding, text, split);
    return true;
  }
  storage.assign(text, size);
  fields.SplitInOneWalk(storage);
  ConvertRecordLine(encoding, FirstBeyondAscii(storage), storage);
  if (encoding == SieTextEncoding::utf8) fields.Split(storage);
  return true;
}

}  // namespace

bool SieReadRecordLine(CSieLineSplitter& splitter, SieTextEncoding encoding, std::string& storage,
                       CSieFields& fields) {
  // The conversion from the OEM code page turns no byte into a blank, a tab, a quote, a backslash or a brace, so
  // the fields split before it stand where they stood; UTF-8 changes the line's length and is split anew.
  char* text = nullptr;
  const SieMaskedLine* taken = nullptr;
  if (encoding != SieTextEncoding::utf8 && fields.TakeMaskedLine(splitter, text, taken)) {
    ConvertInPlace(encoding, text, *taken);
    return true;
  }
  return ReadRecordLineOtherwise(splitter, encoding, storage, fields);
}
