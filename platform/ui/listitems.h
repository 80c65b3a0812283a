#pragma once
// Inside the window system: the items of a list box or a combo box's list, with the searches and the sorted
// insertion that both controls share.

#include <string>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

namespace ui {

struct ListItem {
  std::string text;
  uintptr_t data = 0;
  bool selected = false;
  int height = 0;
};

class CListItems {
 public:
  std::vector<ListItem> items;

  int Count() const { return int(items.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  // Where a text goes in a sorted list: after every item that does not sort behind it (case-insensitive).
  int SortedPosition(const std::string& text) const;
  // Searches start after `start` and wrap around; -1 (or any invalid start) searches from the beginning. Texts
  // compare without letter case; a prefix search matches items that begin with the text. -1 when none.
  int FindPrefix(int start, const std::string& text) const;
  int FindExact(int start, const std::string& text) const;
  int FindData(int start, uintptr_t data) const;
};

bool EqualNoCase(const std::string& a, const std::string& b);
int CompareNoCase(const std::string& a, const std::string& b);

}  // namespace ui
