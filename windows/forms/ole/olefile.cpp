/*
 * Turns a list of attached documents into one byte string and back. The encoder appends numbers
 * and length-led texts; the decoder takes them off the front through CByteReader in the same
 * order, so a change of layout must be made on both sides. Each read checks what is left before it
 * takes anything from the view.
 */
#include "windows/forms/ole/olefile.h"

#include <cstring>

namespace {

void PutUInt32(std::string& out, uint32_t value) {
  // The lowest byte goes first: 258 is written as 02 01 00 00.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(char((value >> shift) & 0xFF));
}

void PutSized(std::string& out, const std::string& text) {
  PutUInt32(out, uint32_t(text.size()));
  out += text;
}

// Reads from the front of the bytes; a read that the bytes cannot fill fails and takes nothing.
class CByteReader {
 public:
  explicit CByteReader(std::string_view bytes) : rest_(bytes) {}
  bool UInt32(uint32_t& value) {
    if (rest_.size() < 4) return false;
    value = 0;
    // Starts at the highest byte, so 02 01 00 00 gives 258 again. The cast stops a char above 127
    // from spreading its sign bits over the value.
    for (int n = 3; n >= 0; --n) value = value << 8 | uint8_t(rest_[size_t(n)]);
    rest_.remove_prefix(4);
    return true;
  }
  bool Sized(std::string& text) {
    uint32_t length = 0;
    if (!UInt32(length) || length > rest_.size()) return false;
    text.assign(rest_.substr(0, length));
    rest_.remove_prefix(length);
    return true;
  }
  bool Magic() {
    if (rest_.size() < sizeof kOleFileMagic || std::memcmp(rest_.data(), kOleFileMagic, sizeof kOleFileMagic) != 0)
      return false;
    rest_.remove_prefix(sizeof kOleFileMagic);
    return true;
  }
  size_t Left() const { return rest_.size(); }

 private:
  std::string_view rest_;
};

// The id and three lengths: the least an item takes.
constexpr size_t kSmallestItem = 16;

}  // namespace

std::string EncodeOleFile(const std::vector<COleFileItem>& items) {
  std::string out(kOleFileMagic, sizeof kOleFileMagic);
  PutUInt32(out, kOleFileVersion);
  PutUInt32(out, uint32_t(items.size()));
  for (const COleFileItem& item : items) {
    PutUInt32(out, item.appendixId);
    PutSized(out, item.fileName);
    PutSized(out, item.kind);
    PutSized(out, item.bytes);
  }
  return out;
}

bool DecodeOleFile(std::string_view bytes, std::vector<COleFileItem>& items) {
  items.clear();
  CByteReader reader(bytes);
  uint32_t version = 0, count = 0;
  if (!reader.Magic() || !reader.UInt32(version) || version != kOleFileVersion || !reader.UInt32(count)) return false;
  // No count can promise more items than the bytes hold.
  if (count > reader.Left() / kSmallestItem) return false;
  // Items are read into a local list, so a failure midway leaves the caller's list empty, as
  // cleared above.
  std::vector<COleFileItem> read(count);
  for (COleFileItem& item : read)
    if (!reader.UInt32(item.appendixId) || !reader.Sized(item.fileName) || !reader.Sized(item.kind) ||
        !reader.Sized(item.bytes))
      return false;
  // Bytes after the last item mean that this is not a whole file of this format.
  if (reader.Left() != 0) return false;
  items = std::move(read);
  return true;
}
