#pragma once
// The class library's collections as far as the system uses them. Indexes are 0-based ints; an index outside
// the array is a programmer's mistake and stops the program rather than touching foreign memory.

#include <vector>

#include "platform/base/cstring.h"

// Stops the program: an index outside an array (or an array appended to itself) is a programmer's mistake.
[[noreturn]] void StopAtBadArrayUse(const char* arrayName, int index, int size);

class CStringArray {
 public:
  int GetSize() const { return int(items_.size()); }
  int GetCount() const { return GetSize(); }
  bool IsEmpty() const { return items_.empty(); }
  int GetUpperBound() const { return GetSize() - 1; }

  // Grows with empty texts or cuts to newSize elements; growBy is accepted for the class library's signature.
  void SetSize(int newSize, int growBy = -1);
  void RemoveAll() { items_.clear(); }

  const CString& GetAt(int index) const;
  CString& ElementAt(int index);
  void SetAt(int index, const CString& text) { ElementAt(index) = text; }
  // Sets an element, growing the array first when the index lies beyond its end.
  void SetAtGrow(int index, const CString& text);
  const CString& operator[](int index) const { return GetAt(index); }
  CString& operator[](int index) { return ElementAt(index); }

  // Answers the index of the new element.
  int Add(const CString& text);
  // Answers the index of the first appended element.
  int Append(const CStringArray& other);
  void Copy(const CStringArray& other) { items_ = other.items_; }
  // Inserts count copies before index; an index at or beyond the end appends (growing the gap with empty texts).
  void InsertAt(int index, const CString& text, int count = 1);
  void RemoveAt(int index, int count = 1);

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }

 private:
  void CheckIndex(int index) const;

  std::vector<CString> items_;
};

// The class library's growable array of values held by value (CArray<TYPE, ARG_TYPE> with the argument type
// left out), as far as the system uses it.
template <class T>
class CArray {
 public:
  int GetSize() const { return int(items_.size()); }
  int GetCount() const { return GetSize(); }
  bool IsEmpty() const { return items_.empty(); }
  int GetUpperBound() const { return GetSize() - 1; }

  // Grows with default-made elements or cuts to newSize elements; growBy is accepted for the signature.
  void SetSize(int newSize, int /*growBy*/ = -1) { items_.resize(newSize > 0 ? size_t(newSize) : 0); }
  void RemoveAll() { items_.clear(); }

  const T& GetAt(int index) const {
    CheckIndex(index);
    return items_[size_t(index)];
  }
  T& ElementAt(int index) {
    CheckIndex(index);
    return items_[size_t(index)];
  }
  void SetAt(int index, const T& value) { ElementAt(index) = value; }
  const T& operator[](int index) const { return GetAt(index); }
  T& operator[](int index) { return ElementAt(index); }

  // Answers the index of the new element.
  int Add(const T& value) {
    items_.push_back(value);
    return GetUpperBound();
  }
  // Copies the other array's elements behind these; answers the former size.
  int Append(const CArray& other) {
    if (&other == this) StopAtBadArrayUse("CArray::Append", -1, GetSize());
    const int former = GetSize();
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
    return former;
  }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }

 private:
  void CheckIndex(int index) const {
    if (index < 0 || index >= GetSize()) StopAtBadArrayUse("CArray", index, GetSize());
  }

  std::vector<T> items_;
};
