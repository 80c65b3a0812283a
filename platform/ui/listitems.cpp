#include "platform/ui/listitems.h"

#include <algorithm>
#include <array>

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

// Letter case folded as the strings' own comparison folds it, without copying either text. The folding is looked
// up in a table: a sorted list compares long common prefixes on every insert.
int CompareNoCase(const std::string& a, const std::string& b) {
  static const std::array<unsigned char, 256> lower = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) table[size_t(c)] = static_cast<unsigned char>(ToLowerAnsi(char(c)));
    return table;
  }();
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const unsigned char ca = lower[static_cast<unsigned char>(a[i])];
    const unsigned char cb = lower[static_cast<unsigned char>(b[i])];
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool EqualNoCase(const std::string& a, const std::string& b) { return a.size() == b.size() && CompareNoCase(a, b) == 0; }

int CListItems::SortedPosition(const std::string& text) const {
  // Lists are mostly filled in their order already: such a text goes to the end without a search.
  if (items.empty() || CompareNoCase(text, items.back().text) >= 0) return Count();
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
