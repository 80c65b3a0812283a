#include "platform/ui/listitems.h"

#include <algorithm>
#include <array>

#include "platform/base/codepage.h"
#include "platform/base/collation.h"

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

// Sorted lists order by the Swedish collation, as the user's locale sorts: Å, Ä, Ö after Z.
int CollateItems(const std::string& a, const std::string& b) {
  return CollateNoCase(a.data(), int(a.size()), b.data(), int(b.size()));
}

int CListItems::SortedPosition(const std::string& text) const {
  // Lists are mostly filled in their order already: such a text goes to the end without a search.
  if (items.empty() || CollateItems(text, items[items.size() - 1].text) >= 0) return Count();
  return int(items.UpperBound(text, CollateItems));
}

// The blocks.

namespace {

constexpr size_t kItemBlockSize = 128;  // a block splits in two when it grows to twice this

}  // namespace

size_t CItemSequence::BlockOf(size_t index) const {
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), index);
  return size_t(after - starts_.begin()) - 1;
}

ListItem& CItemSequence::operator[](size_t index) {
  const size_t block = BlockOf(index);
  return blocks_[block][index - starts_[block]];
}

const ListItem& CItemSequence::operator[](size_t index) const {
  const size_t block = BlockOf(index);
  return blocks_[block][index - starts_[block]];
}

void CItemSequence::Restart(size_t fromBlock) {
  starts_.resize(blocks_.size());
  for (size_t b = fromBlock; b < blocks_.size(); ++b) starts_[b] = b == 0 ? 0 : starts_[b - 1] + blocks_[b - 1].size();
}

void CItemSequence::insert(size_t index, ListItem item) {
  if (blocks_.empty()) blocks_.emplace_back().reserve(2 * kItemBlockSize);
  // An index at the end goes into the last block; any other into the block that holds it now.
  const size_t block = index >= size_ ? blocks_.size() - 1 : BlockOf(index);
  if (starts_.empty()) starts_.push_back(0);
  std::vector<ListItem>& items = blocks_[block];
  items.insert(items.begin() + std::ptrdiff_t(index - starts_[block]), std::move(item));
  ++size_;
  if (items.size() >= 2 * kItemBlockSize) {
    std::vector<ListItem> upper(std::make_move_iterator(items.begin() + kItemBlockSize),
                                std::make_move_iterator(items.end()));
    items.resize(kItemBlockSize);
    upper.reserve(2 * kItemBlockSize);
    blocks_.insert(blocks_.begin() + std::ptrdiff_t(block) + 1, std::move(upper));
  }
  Restart(block + 1);
}

void CItemSequence::erase(size_t index) {
  const size_t block = BlockOf(index);
  std::vector<ListItem>& items = blocks_[block];
  items.erase(items.begin() + std::ptrdiff_t(index - starts_[block]));
  --size_;
  if (items.empty() && blocks_.size() > 1) blocks_.erase(blocks_.begin() + std::ptrdiff_t(block));
  Restart(block == 0 ? 0 : block);
}

void CItemSequence::clear() {
  blocks_.clear();
  starts_.clear();
  size_ = 0;
}

size_t CItemSequence::UpperBound(const std::string& text,
                                 int (*compare)(const std::string&, const std::string&)) const {
  // The first block whose first item sorts after the text; the place lies in the block before it.
  const auto laterBlock = std::upper_bound(blocks_.begin(), blocks_.end(), text,
                                           [compare](const std::string& wanted, const std::vector<ListItem>& block) {
                                             return !block.empty() && compare(wanted, block.front().text) < 0;
                                           });
  if (laterBlock == blocks_.begin()) return 0;
  const size_t block = size_t(laterBlock - blocks_.begin()) - 1;
  const std::vector<ListItem>& items = blocks_[block];
  const auto after = std::upper_bound(items.begin(), items.end(), text, [compare](const std::string& wanted, const ListItem& item) {
    return compare(wanted, item.text) < 0;
  });
  return starts_[block] + size_t(after - items.begin());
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
