#pragma once
// CString: the class library's 8-bit text (Windows-1252 inside the system), with the behaviour its callers rely on:
// out-of-range positions are clamped rather than fatal, Find answers -1, and a text converts to a zero-terminated
// pointer wherever one is expected.

#include <cstdarg>
#include <string>
#include <string_view>

#include "platform/base/wintypes.h"

class CString {
 public:
  CString() = default;
  CString(const char* text) : data_(text ? text : "") {}  // NOLINT: implicit, as the class library's
  CString(const char* text, int length);
  CString(char ch, int repeat = 1) : data_(repeat > 0 ? size_t(repeat) : 0, ch) {}  // NOLINT
  CString(std::string_view text) : data_(text) {}  // NOLINT
  CString(std::string text) : data_(std::move(text)) {}  // NOLINT

  // Size and access.
  int GetLength() const { return int(data_.size()); }
  bool IsEmpty() const { return data_.empty(); }
  void Empty() { data_.clear(); }
  char GetAt(int index) const;
  void SetAt(int index, char ch);
  char operator[](int index) const { return GetAt(index); }
  operator const char*() const { return data_.c_str(); }  // NOLINT: implicit, as the class library's
  const char* c_str() const { return data_.c_str(); }
  const std::string& str() const { return data_; }
  std::string_view view() const { return data_; }

  // Assignment and concatenation.
  CString& operator=(const char* text);
  CString& operator=(char ch);
  CString& operator+=(const CString& text);
  CString& operator+=(const char* text);
  CString& operator+=(char ch);
  friend CString operator+(const CString& a, const CString& b);
  friend CString operator+(const CString& a, const char* b);
  friend CString operator+(const char* a, const CString& b);
  friend CString operator+(const CString& a, char b);
  friend CString operator+(char a, const CString& b);

  // Comparison: Compare is byte order; CompareNoCase folds single characters by the code page's case table.
  int Compare(const char* text) const;
  int CompareNoCase(const char* text) const;
  friend bool operator==(const CString& a, const CString& b) { return a.data_ == b.data_; }
  friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
  friend bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
  friend bool operator!=(const char* a, const CString& b) { return !(a == b); }
  friend bool operator<(const CString& a, const CString& b) { return a.data_ < b.data_; }
  friend bool operator>(const CString& a, const CString& b) { return b.data_ < a.data_; }
  friend bool operator<=(const CString& a, const CString& b) { return !(b.data_ < a.data_); }
  friend bool operator>=(const CString& a, const CString& b) { return !(a.data_ < b.data_); }

  // Extraction; positions and counts are clamped to the text.
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;
  CString SpanIncluding(const char* charSet) const;
  CString SpanExcluding(const char* charSet) const;
  CString Tokenize(const char* delimiters, int& start) const;

  // Search; -1 when not found.
  int Find(char ch, int start = 0) const;
  int Find(const char* text, int start = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(const char* charSet) const;

  // Changes in place.
  void MakeUpper();
  void MakeLower();
  void MakeReverse();
  int Replace(char from, char to);
  int Replace(const char* from, const char* to);
  int Remove(char ch);
  int Insert(int index, char ch);
  int Insert(int index, const char* text);
  int Delete(int index, int count = 1);
  CString& TrimLeft();
  CString& TrimLeft(char ch);
  CString& TrimLeft(const char* charSet);
  CString& TrimRight();
  CString& TrimRight(char ch);
  CString& TrimRight(const char* charSet);
  CString& Trim() { return TrimRight().TrimLeft(); }
  CString& Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }
  CString& Trim(const char* charSet) { return TrimRight(charSet).TrimLeft(charSet); }

  // printf formatting, for the platform's own use; the system composes its texts with its formatter.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(const char* format, va_list args);

  // A writable buffer of at least minLength characters; ReleaseBuffer takes the length back (-1: up to the zero).
  char* GetBuffer(int minLength = 0);
  char* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);
  // Room for at least capacity characters without a new allocation, and the room there is.
  void Preallocate(int capacity) { data_.reserve(capacity > 0 ? size_t(capacity) : 0); }
  int GetAllocLength() const { return int(data_.capacity()); }

  // The text of a string-table id of the current resource module; false (and empty) when it has none.
  bool LoadString(UINT id);

 private:
  std::string data_;
};
