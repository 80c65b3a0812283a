#pragma once
// Inside the window system: the items of a list box or a combo box's list, with the searches and the sorted
// insertion that both controls share.

#include <array>
#include <compare>
#include <cstdint>
#include <memory>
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

// The collation weights of a text's first sixteen bytes as six-bit codes, packed so that comparing two keys orders
// as the collation does wherever the keys differ; equal keys leave the order to the whole texts. Letters, digits and
// the common marks have a code each; a rarer mark takes the code of all marks between its neighbours and ends the
// key there, as the texts from that mark on may order either way.
struct CSortKey {
  uint64_t high = 0;  // the first 64 bits of the codes
  uint64_t low = 0;   // the last 32 bits of the codes, in the upper half; the lower half is 0
  auto operator<=>(const CSortKey&) const = default;
};
CSortKey SortKeyOf(const std::string& text);

// The items of a list in blocks of 64 to 128: an insert or erase in the middle moves the slot numbers of one
// block only, and an index finds its block by a binary search over the blocks' first indexes (kept in two levels),
// so that a sorted list filled in random order stays near linear. The items themselves stay in their slots, which are kept in
// chunks of fixed size that never move: a list that grows takes a new chunk instead of copying all its items to a
// larger array. Moving a slot number is a plain copy, where moving an item is a string's move. Each entry keeps its
// item's sort key beside the slot, and the first key of every block is kept in one array of its own, so that a
// sorted insert finds its block and its place by comparing keys in memory read a moment ago, and reads a text only
// where keys tie. The key is taken on insert: an item's text is never changed in place (the controls replace an
// item by erasing it).
class CItemSequence {
 public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  ListItem& operator[](size_t index);
  const ListItem& operator[](size_t index) const;
  void insert(size_t index, ListItem item);
  // The same, with the sort key of the item's text already taken (SortKeyOf).
  void insert(size_t index, ListItem item, const CSortKey& key);
  void erase(size_t index);
  void clear();
  // The first index whose item sorts after text (whose key is given) by the collation, as std::upper_bound does.
  size_t CollatedUpperBound(const std::string& text, const CSortKey& key) const;
  // True when text sorts after the last item or is equal to it, so that a sorted insert goes at the end.
  bool SortsLast(const std::string& text, const CSortKey& key) const;
  template <class Visit>
  void ForEach(Visit visit) {
    for (const auto& block : blocks_)
      for (const Entry& entry : block) visit(Slot(entry.SlotNumber()));
  }
  // The same, with each item's index.
  template <class Visit>
  void ForEachIndexed(Visit visit) const {
    size_t index = 0;
    for (const auto& block : blocks_)
      for (const Entry& entry : block) visit(index++, Slot(entry.SlotNumber()));
  }

 private:
  // Sixteen bytes, as a sorted insert moves half a block of them: the slot number in the lower half of the key's
  // low word, which it leaves free, so that an entry read as one 128-bit number orders as its key.
  struct Entry {
    uint64_t lowAndSlot = 0;
    uint64_t high = 0;
    Entry() = default;
    Entry(const CSortKey& key, uint32_t slot) : lowAndSlot(key.low | slot), high(key.high) {}
    uint32_t SlotNumber() const { return uint32_t(lowAndSlot); }
    CSortKey Key() const { return {high, lowAndSlot & ~uint64_t(0xFFFFFFFF)}; }
  };
  static constexpr size_t kChunkBits = 10;  // 1,024 items a chunk
  using Chunk = std::array<ListItem, size_t(1) << kChunkBits>;

  ListItem& Slot(uint32_t slot) { return (*chunks_[slot >> kChunkBits])[slot & ((1u << kChunkBits) - 1)]; }
  const ListItem& Slot(uint32_t slot) const {
    return (*chunks_[slot >> kChunkBits])[slot & ((1u << kChunkBits) - 1)];
  }
  size_t BlockOf(size_t index) const;
  // The index of the block's first item.
  size_t StartOf(size_t block) const { return size_t(groupStarts_[block / kGroupBlocks]) + offsets_[block]; }
  // Adds change (1 or -1) to the starts of the blocks after block.
  void ShiftStarts(size_t block, uint32_t change);
  // The starts of the blocks from the given one on worked out anew from their sizes, after it was split or removed
  // (a list filled in its order splits its last block only).
  void RebuildStarts(size_t from = 0);
  // The block whose place a text with its key takes: the last whose first item does not sort after it.
  size_t BlockForText(const std::string& text, const CSortKey& key) const;
  // How many of the count entries (in list order) do not sort after the text with its key.
  size_t EntriesNotAfter(const Entry* entries, size_t count, const std::string& text, const CSortKey& key) const;
  uint32_t TakeSlot(ListItem item);
  // Negative, 0 or positive as the text with its key sorts against the entry's item.
  int CompareWith(const std::string& text, const CSortKey& key, const Entry& entry) const;

  std::vector<std::unique_ptr<Chunk>> chunks_;  // the items, in no order
  uint32_t slotsUsed_ = 0;                      // slots ever taken since the last clear
  std::vector<uint32_t> free_;                  // slots of erased items, used again first
  std::vector<std::vector<Entry>> blocks_;      // the items' slots and sort keys in list order
  // The index of each block's first item in two levels, 32 bits wide as the controls' indexes are: the blocks in
  // groups of kGroupBlocks, each group's first index, and each block's first index from its group's. An insert or
  // erase steps over the blocks after its own in its group and over the later groups, not over every later block.
  static constexpr size_t kGroupBlocks = 32;
  std::vector<uint32_t> groupStarts_;
  std::vector<uint32_t> offsets_;
  std::vector<Entry> fronts_;                   // each block's first entry
  size_t size_ = 0;
  // The block the last sorted search ended in: the insert at the index it found goes there without a search.
  mutable size_t searchedBlock_ = 0;
};

class CListItems {
 public:
  CItemSequence items;

  int Count() const { return int(items.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  // Where a text goes in a sorted list: after every item that does not sort behind it by the Swedish collation.
  int SortedPosition(const std::string& text) const;
  // The same with the text's sort key, which the insert that follows takes again.
  int SortedPosition(const std::string& text, const CSortKey& key) const;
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
