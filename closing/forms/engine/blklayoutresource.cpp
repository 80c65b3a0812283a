/*
 * Converts page layouts between BlkLayoutBuffer and a packed form of 16-bit words, low byte first.
 * Parsing and writing go through the same sequence: head, label byte count, labels, item count,
 * items; a change on one side needs the same change on the other. Labels lie end to end as
 * null-terminated texts, addressed by the byte offset that AddText returns and TextAt resolves.
 */
#include "closing/forms/engine/blklayoutresource.h"

#include <cstring>

namespace {

class CLayoutReader {
 public:
  explicit CLayoutReader(std::string_view bytes) : bytes_(bytes) {}

  // The other methods do not check bounds, so Has must be asked before a block is read.
  bool Has(size_t count) const { return bytes_.size() - pos_ >= count; }
  uint16_t Word() {
    // Without the casts a signed char such as 0xE5 would extend its sign into the high byte. The
    // bytes 34 12 give 0x1234.
    const auto low = uint8_t(bytes_[pos_]), high = uint8_t(bytes_[pos_ + 1]);
    pos_ += 2;
    return uint16_t(low | high << 8);
  }
  int16_t Int() { return int16_t(Word()); }
  uint8_t Byte() { return uint8_t(bytes_[pos_++]); }
  std::string_view Take(size_t count) {
    const std::string_view part = bytes_.substr(pos_, count);
    pos_ += count;
    return part;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

void PutWord(std::string& out, uint16_t value) {
  out.push_back(char(value & 0xFF));
  out.push_back(char(value >> 8));
}

// Reads ten words and one byte, 21 bytes in all, which kLayoutItemBytes must match.
BlkLayoutItem ReadItem(CLayoutReader& in) {
  BlkLayoutItem item;
  item.x1 = in.Int();
  item.y1 = in.Word();
  item.x2 = in.Int();
  item.y2 = in.Word();
  item.band = in.Byte();
  DecodeTypeWord(in.Word(), item);
  item.fieldId = in.Int();
  item.frame = in.Word();
  item.style = in.Word();
  item.label = in.Int();
  item.second = in.Int();
  return item;
}

}  // namespace

// The view points into labels, so a later AddText may invalidate it. A last label without a null
// ends with the buffer.
std::string_view BlkLayoutBuffer::TextAt(int32_t offset) const {
  if (offset < 0 || size_t(offset) >= labels.size()) return {};
  const char* start = labels.data() + offset;
  return {start, strnlen(start, labels.size() - size_t(offset))};
}

int32_t BlkLayoutBuffer::AddText(std::string_view text) {
  const auto offset = int32_t(labels.size());
  labels.append(text);
  labels.push_back('\0');
  return offset;
}

uint16_t EncodeTypeWord(const BlkLayoutItem& item) {
  // Kind 3, fill 1, subKind 2 and font 5 give 3 + 16 + 128 + 5120 = 5267. Larger values are cut to
  // their bits, font to 0 through 31.
  return uint16_t((item.kind & 0xF) | (item.fill & 0x3) << 4 | (item.subKind & 0xF) << 6 | (item.font & 0x1F) << 10);
}

void DecodeTypeWord(uint16_t word, BlkLayoutItem& item) {
  item.kind = word & 0xF;
  item.fill = (word >> 4) & 0x3;
  item.subKind = (word >> 6) & 0xF;
  item.font = (word >> 10) & 0x1F;
}

std::optional<BlkLayoutBuffer> ParseLayoutResource(std::string_view bytes) {
  CLayoutReader in(bytes);
  BlkLayoutBuffer layout;
  if (!in.Has(kLayoutHeadBytes)) return std::nullopt;
  layout.head.newSheet = in.Int();
  layout.head.footer = in.Int();
  for (int16_t& word : layout.head.reserved) word = in.Int();
  const uint16_t labelBytes = in.Word();
  // The two extra bytes are the item count that follows the labels.
  if (!in.Has(labelBytes + 2u)) return std::nullopt;
  layout.labels = std::string(in.Take(labelBytes));
  const int16_t count = in.Int();
  // The whole item block is checked at once, before memory is reserved for it; bytes after the
  // last item are ignored.
  if (count < 0 || !in.Has(size_t(count) * kLayoutItemBytes)) return std::nullopt;
  layout.items.reserve(size_t(count));
  for (int i = 0; i < count; ++i) layout.items.push_back(ReadItem(in));
  return layout;
}

std::string WriteLayoutResource(const BlkLayoutBuffer& layout) {
  std::string out;
  PutWord(out, uint16_t(layout.head.newSheet));
  PutWord(out, uint16_t(layout.head.footer));
  for (int16_t word : layout.head.reserved) PutWord(out, uint16_t(word));
  PutWord(out, uint16_t(layout.labels.size()));
  out += layout.labels;
  PutWord(out, uint16_t(layout.items.size()));
  for (const BlkLayoutItem& item : layout.items) {
    PutWord(out, uint16_t(item.x1));
    PutWord(out, uint16_t(item.y1));
    PutWord(out, uint16_t(item.x2));
    PutWord(out, uint16_t(item.y2));
    out.push_back(char(item.band));
    PutWord(out, EncodeTypeWord(item));
    PutWord(out, uint16_t(item.fieldId));
    PutWord(out, item.frame);
    PutWord(out, item.style);
    PutWord(out, uint16_t(item.label));
    PutWord(out, uint16_t(item.second));
  }
  return out;
}
