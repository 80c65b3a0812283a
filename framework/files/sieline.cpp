#include "framework/files/sieline.h"

#include <algorithm>
#include <cstring>

#include "platform/base/codepage.h"
#include "platform/base/oemcodepage.h"

namespace {

bool IsTrailingSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The first '}' at or after pos whose mark is not 1; npos when there is none.
size_t FindGroupEnd(std::string_view line, const std::vector<char>& marks, size_t pos) {
  for (; pos < line.size(); ++pos)
    if (line[pos] == '}' && marks[pos] != 1) return pos;
  return std::string_view::npos;
}

// The first separator at or after pos whose mark is not 1; npos when there is none.
size_t FindFieldEnd(std::string_view line, const std::vector<char>& marks, size_t pos, char separator) {
  for (; pos < line.size(); ++pos)
    if (line[pos] == separator && marks[pos] != 1) return pos;
  return std::string_view::npos;
}

}  // namespace

std::vector<char> SieMarkQuotedChars(std::string_view line) {
  std::vector<char> marks(line.size());
  bool inside = false;
  bool escaped = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (escaped) {
      marks[i] = inside;
    } else if (inside) {
      marks[i] = 1;
      if (c == '"') inside = false;
    } else if (c == '"') {
      marks[i] = 1;
      inside = true;
    }
    // Two backslashes in a row still escape the next character.
    escaped = c == '\\';
  }
  return marks;
}

void SieTrimTrailingSpace(std::string& line) {
  size_t length = line.size();
  while (length > 0 && IsTrailingSpace(line[length - 1])) --length;
  line.resize(length);
}

void SieNormalizeBlanks(std::string& line) {
  if (line.empty()) return;
  const std::vector<char> marks = SieMarkQuotedChars(line);
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '\t' && marks[i] == 0) line[i] = ' ';
  size_t start = 0;
  while (start < line.size() && line[start] == ' ') ++start;
  size_t out = 0;
  for (size_t i = start; i < line.size(); ++i) {
    // Of two blanks side by side the first goes, unless it stands inside quotes.
    const bool dropped = line[i] == ' ' && i + 1 < line.size() && line[i + 1] == ' ' && marks[i] != 1;
    if (!dropped) line[out++] = line[i];
  }
  line.resize(out);
  SieTrimTrailingSpace(line);
}

std::string SieSplitField(std::string_view line, int n, char separator) {
  const std::vector<char> marks = SieMarkQuotedChars(line);
  size_t pos = 0;  // where the rest of the line begins
  while (n > 0) {
    if (pos < line.size() && line[pos] == '{') {
      const size_t close = FindGroupEnd(line, marks, pos);
      if (close == std::string_view::npos) return {};
      pos = close + 1;
      --n;
      if (pos < line.size() && line[pos] == separator) ++pos;
    } else {
      const size_t next = line.find(separator, pos);
      if (next == std::string_view::npos) return {};
      pos = next + 1;
      // A separator inside quotes is passed over without counting.
      if (marks[next] == 0) --n;
    }
  }
  if (pos < line.size() && line[pos] == '{') {
    const size_t close = FindGroupEnd(line, marks, pos + 1);
    if (close == std::string_view::npos) return {};
    return std::string(line.substr(pos + 1, close - pos - 1));
  }
  const size_t end = FindFieldEnd(line, marks, pos, separator);
  return std::string(line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
}

std::string SieGetField(std::string_view line, int n) {
  std::string field = SieSplitField(line, n, ' ');
  if (!field.empty() && field.front() == '"' && field.back() == '"')
    field = field.size() == 1 ? std::string() : field.substr(1, field.size() - 2);
  return field;
}

int SieGetLabelIndex(std::string_view line, std::string_view keywords) {
  if (line == "{") return -2;
  if (line == "}") return -3;
  std::string label = SieSplitField(line, 0, ' ');
  if (label.size() <= 1 || label[0] != '#') return -1;
  label.erase(0, 1);
  label.resize(std::min(label.size(), label.find(' ')));
  std::transform(label.begin(), label.end(), label.begin(), ToUpperAnsi);
  std::string paddedList = "\t";
  paddedList.append(keywords).append("\t");
  const size_t match = paddedList.find("\t" + label + "\t");
  if (match == std::string::npos) return -1;
  return int(std::count(paddedList.begin(), paddedList.begin() + std::ptrdiff_t(match), '\t'));
}

std::string SieQuoteField(std::string_view text) {
  if (text.empty()) return "\"\"";
  if (text.find_first_of("\" \t") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '\\';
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

bool SieReadRecordLine(CSieLineSplitter& splitter, bool raw, std::string& line) {
  do {
    if (!splitter.NextLine(line)) return false;
    SieTrimTrailingSpace(line);
  } while (line.empty());
  SieNormalizeBlanks(line);
  if (!raw) OemToCharBuffA(line.data(), line.data(), DWORD(line.size()));
  return true;
}
