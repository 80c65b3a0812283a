#pragma once
// The page-layout resources (type 257) as bytes and as the plain item list that loading works on. A resource is a
// head (new-sheet and footer flags, four reserved words), a block of 0-terminated label texts that items point
// into by offset, and 21-byte item records. The reader takes only what the bytes hold; the writer makes the exact
// bytes back, which the layout compiler uses. Nothing here needs more than the standard library, so the reader is
// fuzzed on its own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kLayoutResourceType = 257;
inline constexpr int kLayoutItemBytes = 21;
inline constexpr int kLayoutHeadBytes = 14;
inline constexpr uint8_t kBandRemoved = 255;

// Item kinds (bits 0-3 of the type word).
enum BlkItemKind : int32_t {
  kItemFrame = 0,
  kItemText = 1,
  kItemButton = 2,
  kItemPageBreak = 3,
  kItemGroupText = 4,  // the text part of a sub-kind 7 item, made by loading; not used by the resources
  kItemElement = 5,
  kItemOwnControl = 6,  // a control of its own that takes the focus as a button does; not used by the resources
  kItemRepeatStart = 7,
  kItemRepeatEnd = 8,
};

// Sub-kinds (bits 6-9 of the type word).
enum BlkSubKind : int32_t {
  kSubNone = 0,
  kSubLabel = 1,
  kSubEntryNotValuesOnly = 2,  // enterable, left out by values-only printing in mode 1
  kSubEntry = 3,
  kSubComputed = 4,
  kSubTitle = 6,
  kSubGroupText = 7,
  kSubShown = 8,  // a button, or a field the form has shown at run time
};

// Frame word: three bits a side (solid, dotted, solid that does not frame), rounded, vertical alignment.
namespace LayoutFrame {
inline constexpr uint16_t kLeft = 0x0001, kTop = 0x0008, kRight = 0x0040, kBottom = 0x0200;  // solid
inline constexpr uint16_t kRounded = 0x1000;
inline constexpr uint16_t kVTop = 0x2000, kVCentre = 0x4000, kVBottom = 0x8000;
// The bits of side s (0 left, 1 top, 2 right, 3 bottom), kind k (0 solid, 1 dotted, 2 rule).
constexpr uint16_t Side(int s, int k) { return uint16_t(1u << (s * 3 + k)); }
}  // namespace LayoutFrame

// Style word: horizontal alignment, wrap, kept extras, check box, device filter.
namespace LayoutStyle {
inline constexpr uint16_t kLeft = 0x0001, kCentre = 0x0002, kRight = 0x0004, kWrap = 0x0008;
inline constexpr uint16_t kKeep4 = 0x0010, kRaise = 0x0020, kCheckBox = 0x0040;
inline constexpr uint16_t kScreen = 0x0080, kPrinted = 0x0100;
}  // namespace LayoutStyle

// One item as read from its record, with the type word taken apart; forms change and add these in their layout
// hooks. A form may give fill codes above 3, which the type word cannot hold.
struct BlkLayoutItem {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // twips until scaled
  uint8_t band = 0;
  int32_t kind = 0;
  int32_t fill = 0;
  int32_t subKind = 0;
  int32_t font = 0;
  int32_t fieldId = 0;
  uint16_t frame = 0;
  uint16_t style = 0;
  int32_t label = 0;   // offsets into the label block
  int32_t second = 0;

  bool Removed() const { return band == kBandRemoved; }
  bool operator==(const BlkLayoutItem&) const = default;
};

struct BlkLayoutHead {
  int16_t newSheet = 0;
  int16_t footer = 0;
  int16_t reserved[4] = {0, 0, 0, 0};
};

// One resource while it loads: its head, its label block and its items. A form's hook may add texts with AddText.
struct BlkLayoutBuffer {
  BlkLayoutHead head;
  std::string labels;  // 0-terminated texts, back to back
  std::vector<BlkLayoutItem> items;

  // The text at an offset: empty when the offset lies outside the block.
  std::string_view TextAt(int32_t offset) const;
  // Appends a text and answers its offset.
  int32_t AddText(std::string_view text);
};

// The type word of an item and back; a fill code above 3 does not fit and is written as its low two bits.
uint16_t EncodeTypeWord(const BlkLayoutItem& item);
void DecodeTypeWord(uint16_t word, BlkLayoutItem& item);

// Reads a resource: nothing when the bytes end early, a length or count is negative, or an item is cut. Bytes after
// the last item are not read.
std::optional<BlkLayoutBuffer> ParseLayoutResource(std::string_view bytes);
// The bytes of a resource; positions are written as 16-bit words (y unsigned).
std::string WriteLayoutResource(const BlkLayoutBuffer& layout);
