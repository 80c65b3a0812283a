#include "framework/files/sieline.h"

#include <algorithm>
#include <cstring>

#include "platform/base/codepage.h"
#include "platform/base/oemcodepage.h"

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

// The first '}' at or after pos whose mark is not 1; npos when there is none.
size_t FindGroupEnd(std::string_view line, QuoteWalk& walk, size_t pos) {
  for (; pos < line.size(); ++pos)
    if (line[pos] == '}' && walk.MarkAt(pos) != 1) return pos;
  return std::string_view::npos;
}

// The first separator at or after pos whose mark is not 1; npos when there is none.
size_t FindFieldEnd(std::string_view line, QuoteWalk& walk, size_t pos, char separator) {
  for (; pos < line.size(); ++pos)
    if (line[pos] == separator && walk.MarkAt(pos) != 1) return pos;
  return std::string_view::npos;
}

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
  int index = 0;
  for (size_t start = 0;; ++index) {
    const size_t end = std::min(keywords.find('\t', start), keywords.size());
    if (keywords.substr(start, end - start) == label) return index;
    if (end == keywords.size()) return -1;
    start = end + 1;
  }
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

void SieNormalizeBlanks(std::string& line) {
  if (line.empty()) return;
  // Most lines are written normalised already: no tab, no two blanks side by side, no blank in front.
  if (line.front() != ' ' && line.find('\t') == std::string::npos && line.find("  ") == std::string::npos) {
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

// Where the n-th field lies in a line, and whether it is a group (its braces left out of the span).
struct FieldSpan {
  size_t start = 0;
  size_t length = 0;
  bool group = false;
};

FieldSpan LocateField(std::string_view line, int n, char separator) {
  QuoteWalk walk(line);
  size_t pos = 0;  // where the rest of the line begins
  // A brace opens a group only where a field begins, never inside a quoted text that a separator split.
  const auto opensGroup = [&](size_t at) { return at < line.size() && line[at] == '{' && walk.MarkAt(at) != 1; };
  while (n > 0) {
    if (opensGroup(pos)) {
      const size_t close = FindGroupEnd(line, walk, pos);
      if (close == std::string_view::npos) return {};
      pos = close + 1;
      --n;
      if (pos < line.size() && line[pos] == separator) ++pos;
    } else {
      // The walk passes every character up to the separator anyway, so it looks for the separator too.
      size_t next = pos;
      while (next < line.size() && line[next] != separator) walk.MarkAt(next++);
      if (next >= line.size()) return {};
      pos = next + 1;
      // A separator inside quotes is passed over without counting.
      if (walk.MarkAt(next) == 0) --n;
    }
  }
  if (opensGroup(pos)) {
    const size_t close = FindGroupEnd(line, walk, pos + 1);
    if (close == std::string_view::npos) return {};
    return {pos + 1, close - pos - 1, true};
  }
  const size_t end = FindFieldEnd(line, walk, pos, separator);
  return {pos, (end == std::string_view::npos ? line.size() : end) - pos, false};
}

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

}  // namespace

std::string SieSplitField(std::string_view line, int n, char separator) {
  const FieldSpan span = LocateField(line, n, separator);
  return std::string(line.substr(span.start, span.length));
}

std::string SieGetField(std::string_view line, int n) {
  const FieldSpan span = LocateField(line, n, ' ');
  const std::string_view field = line.substr(span.start, span.length);
  // A group is an object list: its items are quoted one by one, and a group of blanks is an empty list.
  if (span.group) return field.find_first_not_of(' ') == std::string_view::npos ? std::string() : std::string(field);
  if (IsQuoted(field)) return field.size() == 1 ? std::string() : std::string(field.substr(1, field.size() - 2));
  return std::string(field);
}

std::string SieGetFieldText(std::string_view line, int n) {
  const FieldSpan span = LocateField(line, n, ' ');
  const std::string_view field = line.substr(span.start, span.length);
  if (span.group || !IsQuoted(field) || field.size() == 1) return SieGetField(line, n);
  return Unescaped(field.substr(1, field.size() - 2));
}

int SieGetLabelIndex(std::string_view line, std::string_view keywords) {
  if (line == "{") return -2;
  if (line == "}") return -3;
  std::string label = SieSplitField(line, 0, ' ');
  if (label.size() <= 1 || label[0] != '#') return -1;
  label.erase(0, 1);
  label.resize(std::min(label.size(), label.find(' ')));
  std::transform(label.begin(), label.end(), label.begin(), ToUpperAnsi);
  return KeywordPosition(keywords, label);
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
  if (encoding == SieTextEncoding::oem) OemToCharBuffA(line.data(), line.data(), DWORD(line.size()));
  if (encoding == SieTextEncoding::utf8) line = Utf8ToCp1252(line);
  return true;
}
