#include "platform/ui/listitems.h"

#include <algorithm>

#include "platform/base/codepage.h"

namespace ui {
namespace {

template <class Match>
int FindFrom(const CListItems& list, int start, Match match) {
  const int count = list.Count();
  if (count == 0) return -1;
  const int first = list.Valid(start) ? start + 1 : 0;
  for (int i = 0; i < count; ++i) {
    const int index = (first + i) % count;
    if (match(list.items[size_t(index)])) return index;
  }
  return -1;
}

}  // namespace

// Letter case folded as the strings' own comparison folds it, without copying either text.
int CompareNoCase(const std::string& a, const std::string& b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const auto ca = static_cast<unsigned char>(ToLowerAnsi(a[i]));
    const auto cb = static_cast<unsigned char>(ToLowerAnsi(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool EqualNoCase(const std::string& a, const std::string& b) { return a.size() == b.size() && CompareNoCase(a, b) == 0; }

int CListItems::SortedPosition(const std::string& text) const {
  const auto after = std::upper_bound(items.begin(), items.end(), text, [](const std::string& wanted, const ListItem& item) {
    return CompareNoCase(wanted, item.text) < 0;
  });
  return int(after - items.begin());
}

int CListItems::FindPrefix(int start, const std::string& text) const {
  return FindFrom(*this, start, [&](const ListItem& item) {
    return item.text.size() >= text.size() && EqualNoCase(item.text.substr(0, text.size()), text);
  });
}

int CListItems::FindExact(int start, const std::string& text) const {
  return FindFrom(*this, start, [&](const ListItem& item) { return EqualNoCase(item.text, text); });
}

int CListItems::FindData(int start, uintptr_t data) const {
  return FindFrom(*this, start, [&](const ListItem& item) { return item.data == data; });
}

}  // namespace ui
