#include "platform/base/cstring.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/resources.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

size_t ClampIndex(int index, size_t size) {
  if (index < 0) return 0;
  return std::min(size_t(index), size);
}

}  // namespace

CString::CString(const char* text, int length) {
  if (text && length > 0) data_.assign(text, strnlen(text, size_t(length)));
}

char CString::GetAt(int index) const {
  if (index < 0 || size_t(index) >= data_.size()) return '\0';
  return data_[size_t(index)];
}

void CString::SetAt(int index, char ch) {
  if (index >= 0 && size_t(index) < data_.size()) data_[size_t(index)] = ch;
}

CString& CString::operator=(const char* text) {
  data_ = text ? text : "";
  return *this;
}

CString& CString::operator=(char ch) {
  data_.assign(1, ch);
  return *this;
}

CString& CString::operator+=(const CString& text) {
  data_ += text.data_;
  return *this;
}

CString& CString::operator+=(const char* text) {
  if (text) data_ += text;
  return *this;
}

CString& CString::operator+=(char ch) {
  data_ += ch;
  return *this;
}

CString operator+(const CString& a, const CString& b) { return CString(a.data_ + b.data_); }
CString operator+(const CString& a, const char* b) { return CString(a.data_ + (b ? b : "")); }
CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.data_); }
CString operator+(const CString& a, char b) { return CString(a.data_ + b); }
CString operator+(char a, const CString& b) { return CString(a + b.data_); }

int CString::Compare(const char* text) const {
  const int r = strcmp(data_.c_str(), text ? text : "");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* text) const {
  const char* a = data_.c_str();
  const char* b = text ? text : "";
  for (;; ++a, ++b) {
    const unsigned char ca = static_cast<unsigned char>(ToLowerAnsi(*a));
    const unsigned char cb = static_cast<unsigned char>(ToLowerAnsi(*b));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  const size_t start = ClampIndex(first, data_.size());
  if (count <= 0) return CString();
  return CString(data_.substr(start, size_t(count)));
}

CString CString::Left(int count) const { return count <= 0 ? CString() : CString(data_.substr(0, size_t(count))); }

CString CString::Right(int count) const {
  if (count <= 0) return CString();
  const size_t n = std::min(size_t(count), data_.size());
  return CString(data_.substr(data_.size() - n));
}

CString CString::SpanIncluding(const char* charSet) const {
  return Left(int(strspn(data_.c_str(), charSet ? charSet : "")));
}

CString CString::SpanExcluding(const char* charSet) const {
  return Left(int(strcspn(data_.c_str(), charSet ? charSet : "")));
}

CString CString::Tokenize(const char* delimiters, int& start) const {
  const std::string_view delims = delimiters ? delimiters : "";
  if (start < 0 || size_t(start) >= data_.size()) {
    start = -1;
    return CString();
  }
  const size_t from = data_.find_first_not_of(delims, size_t(start));
  if (from == std::string::npos) {
    start = -1;
    return CString();
  }
  size_t to = data_.find_first_of(delims, from);
  if (to == std::string::npos) to = data_.size();
  start = int(std::min(to + 1, data_.size() + 1));
  return CString(data_.substr(from, to - from));
}

int CString::Find(char ch, int start) const {
  if (start < 0 || size_t(start) >= data_.size()) return -1;
  const size_t pos = data_.find(ch, size_t(start));
  return pos == std::string::npos ? -1 : int(pos);
}

int CString::Find(const char* text, int start) const {
  if (!text || start < 0 || size_t(start) > data_.size()) return -1;
  const size_t pos = data_.find(text, size_t(start));
  return pos == std::string::npos ? -1 : int(pos);
}

int CString::ReverseFind(char ch) const {
  const size_t pos = data_.rfind(ch);
  return pos == std::string::npos ? -1 : int(pos);
}

int CString::FindOneOf(const char* charSet) const {
  if (!charSet || !*charSet) return -1;
  const size_t pos = data_.find_first_of(charSet);
  return pos == std::string::npos ? -1 : int(pos);
}

void CString::MakeUpper() {
  for (char& c : data_) c = ToUpperAnsi(c);
}

void CString::MakeLower() {
  for (char& c : data_) c = ToLowerAnsi(c);
}

void CString::MakeReverse() { std::reverse(data_.begin(), data_.end()); }

int CString::Replace(char from, char to) {
  int count = 0;
  for (char& c : data_) {
    if (c == from) {
      c = to;
      ++count;
    }
  }
  return count;
}

int CString::Replace(const char* from, const char* to) {
  if (!from || !*from) return 0;
  const std::string_view pattern = from;
  const std::string_view replacement = to ? to : "";
  std::string result;
  int count = 0;
  size_t pos = 0;
  for (size_t hit; (hit = data_.find(pattern, pos)) != std::string::npos; pos = hit + pattern.size()) {
    result.append(data_, pos, hit - pos);
    result.append(replacement);
    ++count;
  }
  if (count == 0) return 0;
  result.append(data_, pos);
  data_ = std::move(result);
  return count;
}

int CString::Remove(char ch) {
  const size_t before = data_.size();
  data_.erase(std::remove(data_.begin(), data_.end(), ch), data_.end());
  return int(before - data_.size());
}

int CString::Insert(int index, char ch) {
  data_.insert(ClampIndex(index, data_.size()), 1, ch);
  return GetLength();
}

int CString::Insert(int index, const char* text) {
  if (text) data_.insert(ClampIndex(index, data_.size()), text);
  return GetLength();
}

int CString::Delete(int index, int count) {
  if (index >= 0 && count > 0 && size_t(index) < data_.size()) data_.erase(size_t(index), size_t(count));
  return GetLength();
}

CString& CString::TrimLeft() {
  const auto it = std::find_if(data_.begin(), data_.end(), [](char c) { return !IsSpace(c); });
  data_.erase(data_.begin(), it);
  return *this;
}

CString& CString::TrimLeft(char ch) {
  const size_t pos = data_.find_first_not_of(ch);
  data_.erase(0, pos == std::string::npos ? data_.size() : pos);
  return *this;
}

CString& CString::TrimLeft(const char* charSet) {
  const size_t pos = data_.find_first_not_of(charSet ? charSet : "");
  data_.erase(0, pos == std::string::npos ? data_.size() : pos);
  return *this;
}

CString& CString::TrimRight() {
  while (!data_.empty() && IsSpace(data_.back())) data_.pop_back();
  return *this;
}

CString& CString::TrimRight(char ch) {
  while (!data_.empty() && data_.back() == ch) data_.pop_back();
  return *this;
}

CString& CString::TrimRight(const char* charSet) {
  const std::string_view set = charSet ? charSet : "";
  while (!data_.empty() && set.find(data_.back()) != std::string_view::npos) data_.pop_back();
  return *this;
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::FormatV(const char* format, va_list args) {
  va_list measure;
  va_copy(measure, args);
  const int length = vsnprintf(nullptr, 0, format ? format : "", measure);
  va_end(measure);
  if (length <= 0) {
    data_.clear();
    return;
  }
  std::vector<char> buffer(size_t(length) + 1);
  vsnprintf(buffer.data(), buffer.size(), format, args);
  data_.assign(buffer.data(), size_t(length));
}

char* CString::GetBuffer(int minLength) {
  if (minLength > 0 && size_t(minLength) > data_.size()) data_.resize(size_t(minLength), '\0');
  return data_.data();
}

char* CString::GetBufferSetLength(int length) {
  data_.resize(length > 0 ? size_t(length) : 0, '\0');
  return data_.data();
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    data_.resize(strnlen(data_.c_str(), data_.size()));
  } else {
    data_.resize(std::min(size_t(newLength), data_.size()));
  }
}

bool CString::LoadString(UINT id) {
  const char* text = FindStringResource(GetResourceModule(), id);
  *this = text;
  return text != nullptr;
}
