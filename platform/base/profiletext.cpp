#include "platform/base/profiletext.h"

#include <cstddef>

#include "platform/base/codepage.h"

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

bool ProfiletextEqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ToUpperAnsi(a[i]) != ToUpperAnsi(b[i])) return false;
  }
  return true;
}

// The name of a section header line ("[name]", blanks around the name ignored); false for other lines.
bool ParseSectionHeader(std::string_view line, std::string_view& name) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return false;
  const size_t close = line.find(']');
  name = Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
  return true;
}

bool IsComment(std::string_view line) {
  line = Trim(line);
  return !line.empty() && line.front() == ';';
}

// The key of a key line and the raw text behind its '='; a line without '=' is a key without a value.
bool ParseKeyLine(std::string_view line, std::string_view& key, std::string_view& rest) {
  if (IsComment(line) || Trim(line).empty()) return false;
  const size_t equals = line.find('=');
  key = Trim(line.substr(0, equals));
  rest = equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
  return true;
}

std::string_view Unquote(std::string_view value) {
  value = Trim(value);
  if (value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\'')) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

CProfileText::CProfileText(std::string_view bytes) {
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    start = end + 1;
  }
}

bool CProfileText::FindSection(std::string_view section, Span& span) const {
  std::string_view name;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (!ParseSectionHeader(lines_[i], name) || !ProfiletextEqualNoCase(name, Trim(section))) continue;
    span.header = i;
    span.end = i + 1;
    while (span.end < lines_.size() && !ParseSectionHeader(lines_[span.end], name)) ++span.end;
    return true;
  }
  return false;
}

bool CProfileText::FindKey(const Span& span, std::string_view key, size_t& line) const {
  std::string_view name;
  std::string_view rest;
  for (size_t i = span.header + 1; i < span.end; ++i) {
    if (ParseKeyLine(lines_[i], name, rest) && ProfiletextEqualNoCase(name, Trim(key))) {
      line = i;
      return true;
    }
  }
  return false;
}

bool CProfileText::GetValue(std::string_view section, std::string_view key, std::string& value) const {
  Span span;
  size_t line;
  if (!FindSection(section, span) || !FindKey(span, key, line)) return false;
  std::string_view name;
  std::string_view rest;
  ParseKeyLine(lines_[line], name, rest);
  value = Unquote(rest);
  return true;
}

std::vector<std::string> CProfileText::GetSectionNames() const {
  std::vector<std::string> names;
  std::string_view name;
  for (const std::string& line : lines_) {
    if (ParseSectionHeader(line, name)) names.emplace_back(name);
  }
  return names;
}

std::vector<std::string> CProfileText::GetKeyNames(std::string_view section) const {
  std::vector<std::string> names;
  Span span;
  if (!FindSection(section, span)) return names;
  std::string_view name;
  std::string_view rest;
  for (size_t i = span.header + 1; i < span.end; ++i) {
    if (ParseKeyLine(lines_[i], name, rest)) names.emplace_back(name);
  }
  return names;
}

void CProfileText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  std::string line = std::string(Trim(key)) + "=" + std::string(value);
  Span span;
  if (!FindSection(section, span)) {
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + std::string(Trim(section)) + "]");
    lines_.push_back(std::move(line));
    return;
  }
  size_t existing;
  if (FindKey(span, key, existing)) {
    lines_[existing] = std::move(line);
    return;
  }
  // A new key goes behind the section's last non-blank line, so blank lines before the next section stay there.
  size_t insertAt = span.end;
  while (insertAt > span.header + 1 && Trim(lines_[insertAt - 1]).empty()) --insertAt;
  lines_.insert(lines_.begin() + std::ptrdiff_t(insertAt), std::move(line));
}

bool CProfileText::DeleteKey(std::string_view section, std::string_view key) {
  Span span;
  size_t line;
  if (!FindSection(section, span) || !FindKey(span, key, line)) return false;
  lines_.erase(lines_.begin() + std::ptrdiff_t(line));
  return true;
}

bool CProfileText::DeleteSection(std::string_view section) {
  Span span;
  if (!FindSection(section, span)) return false;
  lines_.erase(lines_.begin() + std::ptrdiff_t(span.header), lines_.begin() + std::ptrdiff_t(span.end));
  return true;
}

std::string CProfileText::GetBytes() const {
  std::string bytes;
  for (const std::string& line : lines_) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}
