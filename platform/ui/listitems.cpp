#include "platform/ui/listitems.h"

#include "platform/base/cstring.h"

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

int CompareNoCase(const std::string& a, const std::string& b) { return CString(a).CompareNoCase(b.c_str()); }

bool EqualNoCase(const std::string& a, const std::string& b) { return a.size() == b.size() && CompareNoCase(a, b) == 0; }

int CListItems::SortedPosition(const std::string& text) const {
  int position = 0;
  while (position < Count() && CompareNoCase(items[size_t(position)].text, text) <= 0) ++position;
  return position;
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
