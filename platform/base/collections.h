#pragma once
// The class library's collections as far as the system uses them. Indexes are 0-based ints; an index outside
// the array is a programmer's mistake and stops the program rather than touching foreign memory.

#include <vector>

#include "platform/base/cstring.h"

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
