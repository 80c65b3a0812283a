#pragma once
// Inside the window system: the items of a list box or a combo box's list, with the searches and the sorted
// insertion that both controls share.

#include <compare>
#include <cstdint>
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

// The collation weights of a text's first sixteen bytes, packed so that comparing two keys orders as the
// collation does wherever the keys differ; equal keys leave the order to the whole texts.
struct CSortKey {
  uint64_t high = 0;
  uint64_t low = 0;
  auto operator<=>(const CSortKey&) const = default;
};
CSortKey SortKeyOf(const std::string& text);

// The items of a list in blocks of a few hundred: an insert or erase in the middle moves the slot numbers of one
// block only, and an index finds its block by a binary search over the blocks' first indexes, so that a sorted
// list filled in random order stays near linear. The items themselves stay in their slots: moving a slot number
// is a plain copy, where moving an item is a string's move. Each entry keeps its item's sort key beside the slot,
// so that a sorted insert compares within the block's own memory and reads a text only where keys tie. The key is
// taken on insert: an item's text is never changed in place (the controls replace an item by erasing it).
class CItemSequence {
 public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  ListItem& operator[](size_t index);
  const ListItem& operator[](size_t index) const;
  void insert(size_t index, ListItem item);
  void erase(size_t index);
  void clear();
  // The first index whose item sorts after text by the collation, as std::upper_bound does.
  size_t CollatedUpperBound(const std::string& text) const;
  template <class Visit>
  void ForEach(Visit visit) {
    for (const auto& block : blocks_)
      for (const Entry& entry : block) visit(slots_[entry.slot]);
  }

 private:
  struct Entry {
    CSortKey key;
    uint32_t slot = 0;
  };
  size_t BlockOf(size_t index) const;
  uint32_t TakeSlot(ListItem item);
  // Negative, 0 or positive as the text with its key sorts against the entry's item.
  int CompareWith(const std::string& text, const CSortKey& key, const Entry& entry) const;

  std::vector<ListItem> slots_;   // the items, in no order
  std::vector<uint32_t> free_;    // slots of erased items, used again first
  std::vector<std::vector<Entry>> blocks_;  // the items' slots and sort keys in list order
  std::vector<size_t> starts_;  // the index of each block's first item
  size_t size_ = 0;
};

class CListItems {
 public:
  CItemSequence items;

  int Count() const { return int(items.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  // Where a text goes in a sorted list: after every item that does not sort behind it by the Swedish collation.
  int SortedPosition(const std::string& text) const;
  // Searches start after `start` and wrap around; -1 (or any invalid start) searches from the beginning. Texts
  // compare without letter case; a prefix search matches items that begin with the text. -1 when none.
  int FindPrefix(int start, const std::string& text) const;
  int FindExact(int start, const std::string& text) const;
  int FindData(int start, uintptr_t data) const;
};

bool EqualNoCase(const std::string& a, const std::string& b);
int CompareNoCase(const std::string& a, const std::string& b);
int CollateItems(const std::string& a, const std::string& b);

}  // namespace ui
