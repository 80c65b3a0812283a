#include "platform/ui/listitems.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/base/codepage.h"
#include "platform/base/collation.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// A key's codes by byte, in the order of the bytes' collation weights. Weight 0 (a blank, and where a text ends) is
// code 0; the letters and digits (weights from 113) and the marks common in account names have a code each; the
// marks between two of those share one code, which ends a key. Were there more weights than six bits hold, the
// heaviest would share the last code and end the key too.
constexpr uint8_t kEndsKey = 0x80;
constexpr uint8_t kLastCode = 63;
constexpr int kLettersAndDigits = 113;
constexpr int kCommonMarks[] = {33, 34, 48, 49, 50, 51, 53, 54, 55, 56};  // ' - % & ( ) , . / :

std::array<uint8_t, 256> KeyCodesByByte() {
  std::array<bool, 256> present{};
  for (int c = 0; c < 256; ++c) present[size_t(CollationWeight(char(c)))] = true;
  std::array<uint8_t, 256> byWeight{};
  int next = 1;
  bool sharing = false;
  for (int weight = 1; weight < 256; ++weight) {
    if (!present[size_t(weight)]) continue;
    const bool own = weight >= kLettersAndDigits || std::find(std::begin(kCommonMarks), std::end(kCommonMarks),
                                                              weight) != std::end(kCommonMarks);
    if (own || !sharing) ++next;
    const int code = next - 1;
    if (code >= kLastCode)
      byWeight[size_t(weight)] = kLastCode | kEndsKey;
    else
      byWeight[size_t(weight)] = uint8_t(code | (own ? 0 : kEndsKey));
    sharing = !own;
  }
  std::array<uint8_t, 256> byByte{};
  for (int c = 0; c < 256; ++c) byByte[size_t(c)] = byWeight[size_t(CollationWeight(char(c)))];
  return byByte;
}

}  // namespace

CSortKey SortKeyOf(const std::string& text) {
  // The codes looked up in a table of their own: a key is taken for every item a sorted list takes.
  static const std::array<uint8_t, 256> codes = KeyCodesByByte();
  // The codes gathered in a row of bytes and read as two words, where a text that ends leaves 0, as the collation's
  // shorter text sorts first; so does every place after a code that ends the key.
  uint8_t row[16] = {};
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  if (text.size() >= sizeof row) {
    for (size_t i = 0; i < sizeof row; ++i) row[i] = codes[bytes[i]];  // a fixed count, unrolled
  } else {
    for (size_t i = 0; i < text.size(); ++i) row[i] = codes[bytes[i]];
  }
  uint64_t first = 0;
  uint64_t second = 0;
  std::memcpy(&first, row, 8);
  std::memcpy(&second, row + 8, 8);
  static_assert(std::endian::native == std::endian::little, "the row's first byte is the word's lowest");
  constexpr uint64_t kEndFlags = 0x8080808080808080u;
  constexpr uint64_t kCodeBits = 0x3F3F3F3F3F3F3F3Fu;
  size_t kept = sizeof row;
  if (first & kEndFlags)
    kept = size_t(std::countr_zero(first & kEndFlags)) / 8 + 1;
  else if (second & kEndFlags)
    kept = 8 + size_t(std::countr_zero(second & kEndFlags)) / 8 + 1;
  const auto keptBytes = [](size_t count) { return count >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * count)) - 1; };
  first &= keptBytes(kept) & kCodeBits;
  second &= keptBytes(kept > 8 ? kept - 8 : 0) & kCodeBits;
  // Eight codes of six bits from a word's bytes, the first in the highest bits: pairs, then fours, then the eight.
  const auto packed = [](uint64_t word) {
    word = __builtin_bswap64(word);
    word = (word & 0x003F003F003F003Fu) | ((word & 0x3F003F003F003F00u) >> 2);
    word = (word & 0x00000FFF00000FFFu) | ((word & 0x0FFF00000FFF0000u) >> 4);
    return (word & 0x0000000000FFFFFFu) | ((word & 0x00FFFFFF00000000u) >> 8);
  };
  const uint64_t front = packed(first);
  const uint64_t back = packed(second);
  return CSortKey{(front << 16) | (back >> 32), back << 32};
}

int CListItems::SortedPosition(const std::string& text, const CSortKey& key) const {
  // Lists are mostly filled in their order already: such a text goes to the end without a search.
  if (items.SortsLast(text, key)) return Count();
  return int(items.CollatedUpperBound(text, key));
}

int CListItems::SortedPosition(const std::string& text) const { return SortedPosition(text, SortKeyOf(text)); }

// The blocks.

namespace {

// A block splits in two when it grows to twice this. An insert moves the entries after it in its block and steps
// over the starts of the blocks after its own: this size keeps the two about even for lists of 100,000 items.
constexpr size_t kItemBlockSize = 64;

}  // namespace

size_t CItemSequence::BlockOf(size_t index) const {
  const auto laterGroup = std::upper_bound(groupStarts_.begin(), groupStarts_.end(), uint32_t(index));
  const size_t group = size_t(laterGroup - groupStarts_.begin()) - 1;
  const auto first = offsets_.begin() + std::ptrdiff_t(group * kGroupBlocks);
  const auto last = offsets_.begin() + std::ptrdiff_t(std::min(offsets_.size(), (group + 1) * kGroupBlocks));
  const auto later = std::upper_bound(first, last, uint32_t(index - groupStarts_[group]));
  return size_t(later - offsets_.begin()) - 1;
}

// Four starts at a time where the processor has the instructions for it: every insert into a list of many blocks
// takes this step.
void CItemSequence::ShiftStarts(size_t block, uint32_t change) {
  const auto shift = [change](uint32_t* starts, size_t from, size_t to) {
    size_t b = from;
#if defined(__SSE2__)
    const __m128i step = _mm_set1_epi32(int(change));
    for (; b + 4 <= to; b += 4) {
      __m128i* at = reinterpret_cast<__m128i*>(starts + b);
      _mm_storeu_si128(at, _mm_add_epi32(_mm_loadu_si128(at), step));
    }
#endif
    for (; b < to; ++b) starts[b] += change;
  };
  const size_t group = block / kGroupBlocks;
  shift(offsets_.data(), block + 1, std::min(offsets_.size(), (group + 1) * kGroupBlocks));
  shift(groupStarts_.data(), group + 1, groupStarts_.size());
}

void CItemSequence::RebuildStarts(size_t from) {
  offsets_.resize(blocks_.size());
  groupStarts_.resize((blocks_.size() + kGroupBlocks - 1) / kGroupBlocks);
  // The blocks before the changed one's group keep their starts, and so does that group.
  const size_t first = std::min(from, blocks_.size()) / kGroupBlocks * kGroupBlocks;
  uint32_t start = first == 0 ? 0 : groupStarts_[first / kGroupBlocks];
  for (size_t block = first; block < blocks_.size(); ++block) {
    if (block % kGroupBlocks == 0) groupStarts_[block / kGroupBlocks] = start;
    offsets_[block] = start - groupStarts_[block / kGroupBlocks];
    start += uint32_t(blocks_[block].size());
  }
}

ListItem& CItemSequence::operator[](size_t index) {
  const size_t block = BlockOf(index);
  return Slot(blocks_[block][index - StartOf(block)].SlotNumber());
}

const ListItem& CItemSequence::operator[](size_t index) const {
  const size_t block = BlockOf(index);
  return Slot(blocks_[block][index - StartOf(block)].SlotNumber());
}

uint32_t CItemSequence::TakeSlot(ListItem item) {
  uint32_t slot = 0;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = slotsUsed_++;
    if ((slot >> kChunkBits) >= chunks_.size()) chunks_.push_back(std::make_unique<Chunk>());
  }
  Slot(slot) = std::move(item);
  return slot;
}

void CItemSequence::insert(size_t index, ListItem item) {
  const CSortKey key = SortKeyOf(item.text);
  insert(index, std::move(item), key);
}

void CItemSequence::insert(size_t index, ListItem item, const CSortKey& key) {
  if (blocks_.empty()) {
    blocks_.emplace_back().reserve(2 * kItemBlockSize);
    fronts_.emplace_back();
    RebuildStarts();
  }
  // An index at the end goes into the last block; any other into the block that holds it now, or at its end, as the
  // block of the search that found the index does.
  size_t block = blocks_.size() - 1;
  if (index < size_) {
    const bool searched = searchedBlock_ < blocks_.size() && index >= StartOf(searchedBlock_) &&
                          index <= StartOf(searchedBlock_) + blocks_[searchedBlock_].size();
    block = searched ? searchedBlock_ : BlockOf(index);
  }
  std::vector<Entry>& slots = blocks_[block];
  const size_t offset = index - StartOf(block);
  slots.insert(slots.begin() + std::ptrdiff_t(offset), Entry(key, TakeSlot(std::move(item))));
  if (offset == 0) fronts_[block] = slots.front();
  ++size_;
  // Every later block starts one further on: a step over the starts alone, without reading the blocks.
  ShiftStarts(block, 1);
  if (slots.size() < 2 * kItemBlockSize) return;
  std::vector<Entry> upper(slots.begin() + kItemBlockSize, slots.end());
  slots.resize(kItemBlockSize);
  upper.reserve(2 * kItemBlockSize);
  const Entry upperFront = upper.front();
  blocks_.insert(blocks_.begin() + std::ptrdiff_t(block) + 1, std::move(upper));
  fronts_.insert(fronts_.begin() + std::ptrdiff_t(block) + 1, upperFront);
  RebuildStarts(block);
}

void CItemSequence::erase(size_t index) {
  const size_t block = BlockOf(index);
  std::vector<Entry>& slots = blocks_[block];
  const auto at = slots.begin() + std::ptrdiff_t(index - StartOf(block));
  Slot(at->SlotNumber()) = ListItem{};  // its text's memory goes now, not when the slot is taken again
  free_.push_back(at->SlotNumber());
  slots.erase(at);
  --size_;
  ShiftStarts(block, uint32_t(-1));
  if (!slots.empty()) {
    fronts_[block] = slots.front();
    return;
  }
  if (blocks_.size() == 1) return;
  blocks_.erase(blocks_.begin() + std::ptrdiff_t(block));
  fronts_.erase(fronts_.begin() + std::ptrdiff_t(block));
  RebuildStarts(block);
}

void CItemSequence::clear() {
  chunks_.clear();
  slotsUsed_ = 0;
  free_.clear();
  blocks_.clear();
  groupStarts_.clear();
  offsets_.clear();
  fronts_.clear();
  size_ = 0;
}

int CItemSequence::CompareWith(const std::string& text, const CSortKey& key, const Entry& entry) const {
  if (key != entry.Key()) return key < entry.Key() ? -1 : 1;
  return CollateItems(text, Slot(entry.SlotNumber()).text);
}

bool CItemSequence::SortsLast(const std::string& text, const CSortKey& key) const {
  if (empty()) return true;
  return CompareWith(text, key, blocks_.back().back()) >= 0;
}

namespace {

__extension__ using KeyBits = unsigned __int128;
KeyBits BitsOf(uint64_t high, uint64_t low) { return (KeyBits(high) << 64) | low; }

}  // namespace

size_t CItemSequence::EntriesNotAfter(const Entry* entries, size_t count, const std::string& text,
                                      const CSortKey& key) const {
  if (count == 0) return 0;
  // By the keys first, halving without a jump: where a text falls among the others follows no pattern, and a
  // jump at every step would be guessed wrong half the time.
  // An entry read whole, its slot number included, is not after the text when it is not after the text's key
  // with the highest slot number.
  const KeyBits wanted = BitsOf(key.high, key.low | 0xFFFFFFFF);
  const Entry* base = entries;
  for (size_t n = count; n > 1;) {
    const size_t half = n / 2;
    base = BitsOf(base[half].high, base[half].lowAndSlot) <= wanted ? base + half : base;
    n -= half;
  }
  const size_t bound = size_t(base - entries) + (BitsOf(base->high, base->lowAndSlot) <= wanted ? 1 : 0);
  if (bound == 0 || entries[bound - 1].Key() != key) return bound;
  // Keys tie only for texts alike in their first sixteen letters, or up to a rare mark at the same place: those
  // entries, just before the bound, are told apart by their whole texts.
  const Entry* const tied = std::partition_point(entries, entries + bound, [&](const Entry& entry) {
    return entry.Key() < key;
  });
  const Entry* const after = std::upper_bound(tied, entries + bound, text, [&](const std::string& t, const Entry& e) {
    return CollateItems(t, Slot(e.SlotNumber()).text) < 0;
  });
  return size_t(after - entries);
}

size_t CItemSequence::BlockForText(const std::string& text, const CSortKey& key) const {
  // The first block whose first item sorts after the text; the place lies in the block before it. An emptied
  // block stands only alone, as the list's one block.
  const size_t notAfter = EntriesNotAfter(fronts_.data(), fronts_.size(), text, key);
  return notAfter == 0 ? 0 : notAfter - 1;
}

size_t CItemSequence::CollatedUpperBound(const std::string& text, const CSortKey& key) const {
  if (empty()) return 0;
  const size_t block = BlockForText(text, key);
  searchedBlock_ = block;
  const std::vector<Entry>& entries = blocks_[block];
  // The block's memory asked for at once: the halvings would otherwise wait for one line of it after another, and
  // the insert that follows moves half of it.
  const char* const bytes = reinterpret_cast<const char*>(entries.data());
  for (size_t at = 0; at < entries.size() * sizeof(Entry); at += 64) __builtin_prefetch(bytes + at);
  return StartOf(block) + EntriesNotAfter(entries.data(), entries.size(), text, key);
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
