#include "platform/base/collections.h"

#include <cstdio>
#include <cstdlib>

void StopAtBadArrayUse(const char* arrayName, int index, int size) {
  std::fprintf(stderr, "%s: index %d outside 0..%d\n", arrayName, index, size - 1);
  std::abort();
}

void CStringArray::CheckIndex(int index) const {
  if (index < 0 || index >= GetSize()) StopAtBadArrayUse("CStringArray", index, GetSize());
}

void CStringArray::SetSize(int newSize, int /*growBy*/) { items_.resize(newSize > 0 ? size_t(newSize) : 0); }

const CString& CStringArray::GetAt(int index) const {
  CheckIndex(index);
  return items_[size_t(index)];
}

CString& CStringArray::ElementAt(int index) {
  CheckIndex(index);
  return items_[size_t(index)];
}

void CStringArray::SetAtGrow(int index, const CString& text) {
  if (index < 0) CheckIndex(index);
  if (index >= GetSize()) items_.resize(size_t(index) + 1);
  items_[size_t(index)] = text;
}

int CStringArray::Add(const CString& text) {
  items_.push_back(text);
  return GetUpperBound();
}

int CStringArray::Append(const CStringArray& other) {
  const int first = GetSize();
  items_.insert(items_.end(), other.items_.begin(), other.items_.end());
  return first;
}

void CStringArray::InsertAt(int index, const CString& text, int count) {
  if (index < 0) CheckIndex(index);
  if (count <= 0) return;
  if (index >= GetSize()) items_.resize(size_t(index));
  items_.insert(items_.begin() + index, size_t(count), text);
}

void CStringArray::RemoveAt(int index, int count) {
  if (count <= 0) return;
  CheckIndex(index);
  CheckIndex(index + count - 1);
  items_.erase(items_.begin() + index, items_.begin() + index + count);
}
