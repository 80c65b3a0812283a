#include "framework/files/sieline.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/base/codepage.h"
#include "platform/base/oemcodepage.h"

namespace {

bool IsTrailingSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The quote marks of a line, worked out character by character as they are asked for, in increasing positions:
// a line is walked once, with nothing allocated.
class QuoteWalk {
 public:
  // A line without quotes and backslashes, as most are, has nothing but 0 marks. A walk that only looks for
  // characters outside quotes need not know that in advance: FindUnquoted passes plain text as fast.
  explicit QuoteWalk(std::string_view line, bool findPlain = true)
      : line_(line),
        plain_(findPlain &&
               (line.empty() || (!memchr(line.data(), '"', line.size()) && !memchr(line.data(), '\\', line.size())))) {}

  // Whether every mark is 0.
  bool Plain() const { return plain_; }

  char MarkAt(size_t pos) {
    if (plain_) return 0;
    while (next_ <= pos) Step();
    return mark_;
  }

  // The first position at or after pos that holds target with mark 0; npos when there is none. Runs of ordinary
  // characters are passed in tight loops: only quotes and backslashes change the walk's state.
  size_t FindUnquoted(size_t pos, char target) {
    if (plain_) return pos < line_.size() ? line_.find(target, pos) : std::string_view::npos;
    if (target == '"' || target == '\\') return FindUnquotedSlowly(pos, target);
    while (next_ < pos) Step();
    const size_t size = line_.size();
    while (next_ < size) {
      if (escaped_) {
        const size_t at = next_;
        const bool outside = !inside_;
        Step();
        if (outside && line_[at] == target) return at;
        continue;
      }
      size_t i = next_;
      if (inside_) {
        while (i < size && line_[i] != '"' && line_[i] != '\\') ++i;
      } else {
        while (i < size && line_[i] != target && line_[i] != '"' && line_[i] != '\\') ++i;
      }
      // The characters passed keep the state: inside quotes each is marked 1, outside 0.
      if (i > next_) {
        next_ = i;
        mark_ = inside_;
      }
      if (i == size) return std::string_view::npos;
      if (!inside_ && line_[i] == target) return i;
      Step();
    }
    return std::string_view::npos;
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

  size_t FindUnquotedSlowly(size_t pos, char target) {
    for (; pos < line_.size(); ++pos)
      if (line_[pos] == target && MarkAt(pos) == 0) return pos;
    return std::string_view::npos;
  }

  std::string_view line_;
  bool plain_;
  size_t next_ = 0;
  char mark_ = 0;
  bool inside_ = false;
  bool escaped_ = false;
};

// The first '}' at or after pos whose mark is not 1; npos when there is none.
size_t FindGroupEnd(QuoteWalk& walk, size_t pos) { return walk.FindUnquoted(pos, '}'); }

// The first separator at or after pos whose mark is not 1; npos when there is none.
size_t FindFieldEnd(QuoteWalk& walk, size_t pos, char separator) { return walk.FindUnquoted(pos, separator); }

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
  size_t length = line.size();
  while (length > 0 && IsTrailingSpace(line[length - 1])) --length;
  line.resize(length);
}

namespace {

// No tab and no two blanks side by side: one pass without branches, as a line is short.
bool IsNormalised(std::string_view line) {
  bool found = !line.empty() && line.back() == '\t';
  for (size_t i = 0; i + 1 < line.size(); ++i)
    found |= (line[i] == '\t') | ((line[i] == ' ') & (line[i + 1] == ' '));
  return !found;
}

}  // namespace

void SieNormalizeBlanks(std::string& line) {
  if (line.empty()) return;
  // Most lines are written normalised already: no tab, no two blanks side by side, no blank in front.
  if (line.front() != ' ' && IsNormalised(line)) {
    SieTrimTrailingSpace(line);
    return;
  }
  QuoteWalk tabs(line);
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '\t' && tabs.MarkAt(i) == 0) line[i] = ' ';
  // Blanks and tabs do not change the quote marks, so the same walk serves the changed line.
  QuoteWalk blanks(line);
  size_t start = 0;
  while (start < line.size() && line[start] == ' ') ++start;
  size_t out = 0;
  for (size_t i = start; i < line.size(); ++i) {
    // Of two blanks side by side the first goes, unless it stands inside quotes.
    // The walk reads each character before the compaction below can overwrite it.
    const char mark = blanks.MarkAt(i);
    const char c = line[i];
    line[out++] = c;
    if (c == ' ' && i + 1 < line.size() && line[i + 1] == ' ' && mark != 1) --out;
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

// The one walk that splits a line into fields, field after field. A field ends at the first separator outside
// quotes; a brace where a field begins opens a group, which runs to the first "}" outside quotes and may be
// followed directly by the next field. A group that is not closed is empty and ends the line's fields.
void CSieFields::Push(Span span) {
  if (count_ == spans_.size()) spans_.push_back(span);
  else spans_[count_] = span;
  ++count_;
}

void CSieFields::SplitUpTo(std::string_view line, char separator, size_t count) {
  line_ = line;
  count_ = 0;
  QuoteWalk walk(line, false);
  size_t pos = 0;  // where the rest of the line begins
  while (count_ < count) {
    // A brace opens a group only where a field begins, never inside a quoted text that a separator split.
    if (pos < line.size() && line[pos] == '{' && walk.MarkAt(pos) != 1) {
      const size_t close = FindGroupEnd(walk, pos + 1);
      if (close == std::string_view::npos) {
        Push({pos, 0, true});
        return;
      }
      Push({pos + 1, close - pos - 1, true});
      pos = close + 1;
      if (pos < line.size() && line[pos] == separator) ++pos;
      if (pos >= line.size()) return;
      continue;
    }
    const size_t end = FindFieldEnd(walk, pos, separator);
    if (end == std::string_view::npos) {
      Push({pos, line.size() - pos, false});
      return;
    }
    Push({pos, end - pos, false});
    pos = end + 1;
  }
}

const CSieFields::Span* CSieFields::At(int n) const {
  const size_t index = size_t(n < 0 ? 0 : n);  // a negative field number counts as the label
  return index < count_ ? &spans_[index] : nullptr;
}

std::string_view CSieFields::Raw(int n) const {
  const Span* span = At(n);
  return span ? line_.substr(span->start, span->length) : std::string_view();
}

std::string_view CSieFields::Field(int n) const {
  const Span* span = At(n);
  return span ? Unquoted(line_.substr(span->start, span->length), span->group) : std::string_view();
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
  if (line_ == "{") return -2;
  if (line_ == "}") return -3;
  const std::string_view field = Raw(0);
  if (field.size() <= 1 || field[0] != '#') return -1;
  // A label is short: upper-cased on the stack, without a copy of the line.
  char label[32];
  const std::string_view name = field.substr(1, std::min(field.size() - 1, field.find(' ') - 1));
  if (name.size() > sizeof label) {
    std::string longLabel(name);
    std::transform(longLabel.begin(), longLabel.end(), longLabel.begin(), ToUpperAnsi);
    return find(std::string_view(longLabel));
  }
  std::transform(name.begin(), name.end(), label, ToUpperAnsi);
  return find(std::string_view(label, name.size()));
}

int CSieFields::LabelIndex(std::string_view keywords) const {
  return FindLabel([keywords](std::string_view label) { return KeywordPosition(keywords, label); });
}

int CSieFields::LabelIndex(const CSieKeywords& keywords) const {
  return FindLabel([&keywords](std::string_view label) { return keywords.Find(label); });
}

CSieKeywords::CSieKeywords(std::string_view keywords) : text_(keywords) {
  for (size_t start = 0;;) {
    const size_t end = std::min(keywords.find('\t', start), keywords.size());
    keywords_.emplace_back(keywords.substr(start, end - start));
    if (end == keywords.size()) break;
    start = end + 1;
  }
}

int CSieKeywords::Find(std::string_view label) const {
  // A label with a tab can only match across keywords, which the whole text answers.
  if (label.find('\t') != std::string_view::npos) return KeywordPosition(text_, label);
  for (size_t i = 0; i < keywords_.size(); ++i)
    if (keywords_[i] == label) return int(i);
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

SieAmountParse SieParseAmount(std::string_view text, int64_t& hundredths) {
  size_t pos = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++pos;
  // Whole units that a CNum still holds in millionths, with room for the decimals.
  constexpr int64_t kLimit = INT64_MAX / 1000000 - 1;
  int64_t value = 0;  // in hundredths
  size_t digits = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++digits) {
    value = value * 10 + (text[pos] - '0');
    if (value > kLimit) return SieAmountParse::damaged;
  }
  value *= 100;
  bool roundUp = false;
  bool rounded = false;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    constexpr int64_t kScale[] = {10, 1};
    for (size_t decimal = 0; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++decimal, ++digits) {
      const int digit = text[pos] - '0';
      if (decimal < 2) value += digit * kScale[decimal];
      if (decimal == 2) roundUp = digit >= 5;  // half away from zero: the third decimal decides
      if (decimal >= 2 && digit != 0) rounded = true;
    }
  }
  if (pos != text.size() || digits == 0) return SieAmountParse::damaged;
  if (roundUp) ++value;
  hundredths = negative ? -value : value;
  return rounded ? SieAmountParse::rounded : SieAmountParse::exact;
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
  const std::ptrdiff_t count = source_(buffer_.data(), buffer_.size());
  if (count <= 0) {
    failed_ = count < 0;
    atEnd_ = true;
    return false;
  }
  begin_ = 0;
  end_ = size_t(count);
  // In text mode the data ends at a byte 0x1A; nothing after it is ever read.
  if (const void* eof = memchr(buffer_.data(), 0x1A, end_)) {
    end_ = size_t(static_cast<const char*>(eof) - buffer_.data());
    atEnd_ = true;
  }
  return true;
}

bool CSieLineSplitter::NextLine(std::string& line) {
  line.clear();
  bool readAny = false;
  for (;;) {
    if (begin_ == end_ && !Refill()) break;
    if (begin_ == end_) continue;  // a block that began with 0x1A
    const char* start = buffer_.data() + begin_;
    const size_t available = end_ - begin_;
    const void* lf = memchr(start, '\n', available);
    readAny = true;
    if (!lf) {
      line.append(start, available);
      begin_ = end_;
      continue;
    }
    const size_t length = size_t(static_cast<const char*>(lf) - start);
    line.append(start, length);
    begin_ += length + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }
  return readAny && !failed_;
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

bool SieReadRecordLine(CSieLineSplitter& splitter, SieTextEncoding encoding, std::string& line) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  do {
    if (!splitter.NextLine(line)) return false;
    if (encoding == SieTextEncoding::utf8 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
    SieTrimTrailingSpace(line);
  } while (line.empty());
  SieNormalizeBlanks(line);
  if (encoding == SieTextEncoding::oem) {
    // Most of a line is ASCII, which both code pages share: conversion starts at the first byte beyond it.
    const auto beyondAscii = std::find_if(line.begin(), line.end(), [](char c) { return (c & 0x80) != 0; });
    const size_t from = size_t(beyondAscii - line.begin());
    OemToCharBuffA(line.data() + from, line.data() + from, DWORD(line.size() - from));
  }
  if (encoding == SieTextEncoding::utf8) line = Utf8ToCp1252(line);
  return true;
}
