/*
 * Translates form layouts between a line-based text source and the binary layout resource, in both
 * directions. Compiling takes each line through the tokenizer to a statement handler, which
 * appends items itself or lets the placer work out their positions; the texts stay beside the
 * items until the last line is read and then go into the shared label buffer. An error in a line
 * ends the compile and is reported with its line number. Dumping parses a resource and writes one
 * statement per item with explicit positions, so placements and defaults come back as plain items.
 * Texts are UTF-8 in the source and code page 1252 in the resource.
 */
#include "forms/engine/layoutsource.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "forms/engine/layoutplacer.h"

namespace {

// Code page 1252 at 0x80-0x9F; 0 where it has no character.
constexpr std::array<char32_t, 32> kHighCodes = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The compiler searches this table by word, the dump by the pair of kind and sub-kind.
struct CKindWord {
  const char* word;
  int32_t kind;
  int32_t subKind;
};
constexpr CKindWord kKinds[] = {
    {"frame", kItemFrame, kSubNone},         {"label", kItemText, kSubLabel},
    {"field", kItemText, kSubEntry},         {"field2", kItemText, kSubEntryNotValuesOnly},
    {"computed", kItemText, kSubComputed},   {"shown", kItemText, kSubShown},
    {"button", kItemButton, kSubShown},      {"title", kItemPageBreak, kSubTitle},
    {"element", kItemElement, kSubNone},
};

struct CNamedBits {
  const char* word;
  uint16_t bits;
};
// "none" has no bits: in the source it clears an alignment taken from the defaults, and the dump
// passes over it.
constexpr CNamedBits kVAligns[] = {{"top", LayoutFrame::kVTop},
                                   {"centre", LayoutFrame::kVCentre},
                                   {"bottom", LayoutFrame::kVBottom},
                                   {"none", 0}};
constexpr CNamedBits kHAligns[] = {
    {"left", LayoutStyle::kLeft}, {"centre", LayoutStyle::kCentre}, {"right", LayoutStyle::kRight}, {"none", 0}};
constexpr CNamedBits kFlags[] = {{"wrap", LayoutStyle::kWrap},
                                 {"keep", LayoutStyle::kKeep4},
                                 {"raise", LayoutStyle::kRaise},
                                 {"check", LayoutStyle::kCheckBox}};
// The position of a word here is the line kind given to LayoutFrame::Side, and the position of a
// letter in kSides is the side.
constexpr const char* kLineWords[] = {"lines", "dots", "rules"};
constexpr const char kSides[] = "ltrb";
// The masks cover the whole alignment part of frame and style, so that a new alignment replaces
// the old one instead of mixing its bits with it.
constexpr uint16_t kVAlignMask = 0xE000;
constexpr uint16_t kHAlignMask = 0x0007;

// One source line taken apart into words and quoted texts.
struct CToken {
  // For a quoted text, the content without its outer quotes and with doubled quotes made single.
  std::string text;
  bool quoted = false;
};

// Outside quotes a # starts a comment. Within a text a quote is written twice, so "a""b" gives
// a"b. A text still open at the end of the line gives no result at all, which the caller tells
// apart from an empty line.
std::optional<std::vector<CToken>> Tokenize(std::string_view line) {
  std::vector<CToken> tokens;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      CToken token;
      token.quoted = true;
      for (++i;; ++i) {
        if (i >= line.size()) return std::nullopt;
        if (line[i] != '"') {
          token.text.push_back(line[i]);
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
          token.text.push_back('"');
          ++i;
        } else {
          ++i;
          break;
        }
      }
      tokens.push_back(token);
    } else {
      // A quote or # ends a word as a blank does: id 5"Name" gives the tokens id, 5 and Name.
      // Without a delimiter the word runs to the end of the line.
      const size_t end = line.find_first_of(" \t\r\"#", i);
      tokens.push_back({std::string(line.substr(i, end - i))});
      i = end == std::string_view::npos ? line.size() : end;
    }
  }
  return tokens;
}

// The whole word must be a decimal number within 32 bits: "12x" stops before the end and fails,
// and so does "+5", since from_chars takes no plus sign.
bool Number(const std::string& word, int32_t& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

// Answers null for an unknown word; the cast gives that null the same type as the entry pointer,
// as the deduced return type requires.
template <class Table>
const auto* Find(const Table& table, const std::string& word) {
  for (const auto& entry : table)
    if (word == entry.word) return &entry;
  return static_cast<decltype(&table[0])>(nullptr);
}

// An item being compiled, with its texts (code page 1252).
struct CSourceItem {
  // Its label and second offsets are set only at the end of Run, from the two texts below.
  BlkLayoutItem item;
  std::string label;
  std::string second;
};

// Holds the state of one compile, which builds up from line to line and is not reset; a new source
// needs a new instance.
class CCompiler {
 public:
  CLayoutCompileResult Run(std::string_view source);

 private:
  bool Statement(std::vector<CToken>& tokens);
  bool Layout(const std::vector<CToken>& tokens);
  bool ItemStatement(const std::vector<CToken>& tokens, size_t at, CSourceItem item);
  bool Attributes(const std::vector<CToken>& tokens, size_t at, CSourceItem& item);
  bool Place(const std::vector<CToken>& tokens);
  // Answers false so that a handler can record the message and leave in one expression.
  bool Fail(const std::string& message) {
    error_ = message;
    return false;
  }
  // Clears ok on failure and never sets it, so a caller can read several numbers and test once. A
  // missing, quoted or malformed token reads as 0.
  int32_t Int(const std::vector<CToken>& tokens, size_t at, bool& ok) {
    int32_t value = 0;
    const bool read = at < tokens.size() && !tokens[at].quoted && Number(tokens[at].text, value);
    ok = ok && read;
    return read ? value : 0;
  }

  int32_t id_ = 0;
  bool haveLayout_ = false;
  BlkLayoutHead head_;
  // The length the label buffer is padded to; 0 leaves it to the texts.
  int32_t labelsLength_ = 0;
  // The starting point for item statements; repeat, end and placed items do not use it.
  CSourceItem defaults_;
  std::vector<CSourceItem> items_;
  CLayoutPlacer placer_;
  std::string error_;
};

CLayoutCompileResult CCompiler::Run(std::string_view source) {
  CLayoutCompileResult result;
  int lineNumber = 0;
  while (!source.empty()) {
    ++lineNumber;
    const size_t end = source.find('\n');
    const std::string_view line = source.substr(0, end);
    source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
    auto tokens = Tokenize(line);
    // A blank or comment-only line has no tokens and is passed over. The general message is used
    // only where a handler failed without giving its own.
    if (!tokens) error_ = "unclosed text";
    else if (!tokens->empty() && !Statement(*tokens) && error_.empty()) error_ = "bad statement";
    if (!error_.empty()) {
      result.error = "line " + std::to_string(lineNumber) + ": " + error_;
      return result;
    }
  }
  if (!haveLayout_) {
    result.error = "no layout statement";
    return result;
  }
  // The items of a row block are appended at its endrows, so a block left open would lose what
  // EndRows hands over.
  if (placer_.InRows()) {
    result.error = "place rows without place endrows";
    return result;
  }
  BlkLayoutBuffer layout;
  layout.head = head_;
  for (CSourceItem& source : items_) {
    source.item.label = layout.AddText(source.label);
    source.item.second = layout.AddText(source.second);
    layout.items.push_back(source.item);
  }
  // With labels 40, a buffer of 45 bytes is refused and one of 30 is filled up with zero bytes to
  // 40.
  if (int32_t(layout.labels.size()) > labelsLength_ && labelsLength_ > 0) {
    result.error = "labels " + std::to_string(labelsLength_) + " is shorter than the texts";
    return result;
  }
  layout.labels.resize(size_t(std::max<int32_t>(labelsLength_, int32_t(layout.labels.size()))), '\0');
  // Tested after the padding, so the length from the labels statement counts towards the limit
  // too.
  if (layout.labels.size() > 0xFFFF || layout.items.size() > 0x7FFF) {
    result.error = "layout too large";
    return result;
  }
  result.id = id_;
  result.bytes = WriteLayoutResource(layout);
  return result;
}

// Until a layout statement has been accepted, the other statements are refused.
bool CCompiler::Statement(std::vector<CToken>& tokens) {
  const std::string& word = tokens[0].text;
  if (tokens[0].quoted) return Fail("a statement starts with a word");
  if (word == "layout") return Layout(tokens);
  if (!haveLayout_) return Fail("the first statement must be layout");
  bool ok = true;
  if (word == "labels") {
    labelsLength_ = Int(tokens, 1, ok);
    return ok || Fail("labels needs a length");
  }
  if (word == "defaults") {
    // A new defaults line starts from a blank item and so replaces the earlier one rather than
    // adding to it.
    defaults_ = {};
    return Attributes(tokens, 1, defaults_);
  }
  if (word == "place" || word == "flow") return Place(tokens);
  if (word == "repeat") {
    CSourceItem item;
    item.item.kind = kItemRepeatStart;
    item.item.style = LayoutStyle::kScreen | LayoutStyle::kPrinted;
    // The count is stored as the item's label text: repeat 5 gives the label "5", which the dump
    // writes back as the count.
    item.label = std::to_string(Int(tokens, 1, ok));
    if (!ok) return Fail("repeat needs a count");
    // The rectangle is read only when four more tokens follow the count.
    if (tokens.size() >= 6) {
      item.item.x1 = Int(tokens, 2, ok), item.item.y1 = Int(tokens, 3, ok);
      item.item.x2 = Int(tokens, 4, ok), item.item.y2 = Int(tokens, 5, ok);
    }
    items_.push_back(item);
    return ok || Fail("bad repeat rectangle");
  }
  if (word == "end") {
    CSourceItem item;
    item.item.kind = kItemRepeatEnd;
    item.item.style = LayoutStyle::kScreen | LayoutStyle::kPrinted;
    items_.push_back(item);
    return true;
  }
  // Works on a copy, so what the line itself states overrides the defaults without changing them
  // for later items.
  CSourceItem item = defaults_;
  size_t at = 1;
  // The general form, for kinds without a word of their own. Its two numbers push the positions to
  // token 3, where a named kind has them at token 1.
  if (word == "item") {
    item.item.kind = Int(tokens, 1, ok);
    item.item.subKind = Int(tokens, 2, ok);
    at = 3;
    if (!ok) return Fail("item needs a kind and a sub-kind");
  } else if (const CKindWord* kind = Find(kKinds, word)) {
    item.item.kind = kind->kind;
    item.item.subKind = kind->subKind;
  } else {
    return Fail("unknown statement " + word);
  }
  return ItemStatement(tokens, at, item);
}

bool CCompiler::Layout(const std::vector<CToken>& tokens) {
  if (haveLayout_) return Fail("a second layout statement");
  bool ok = true;
  id_ = Int(tokens, 1, ok);
  if (!ok) return Fail("layout needs an id");
  // The flags may come in either order after the id.
  for (size_t i = 2; i < tokens.size(); ++i) {
    if (tokens[i].text == "newsheet") head_.newSheet = 1;
    else if (tokens[i].text == "footer") head_.footer = 1;
    else return Fail("unknown layout flag " + tokens[i].text);
  }
  haveLayout_ = true;
  return true;
}

// Expects the four positions from token at onwards and the attributes after them; the item is
// added only when both were accepted.
bool CCompiler::ItemStatement(const std::vector<CToken>& tokens, size_t at, CSourceItem item) {
  bool ok = true;
  item.item.x1 = Int(tokens, at, ok);
  item.item.y1 = Int(tokens, at + 1, ok);
  item.item.x2 = Int(tokens, at + 2, ok);
  item.item.y2 = Int(tokens, at + 3, ok);
  if (!ok) return Fail("an item needs x1 y1 x2 y2");
  if (item.item.x1 < -32768 || item.item.x2 > 32767 || item.item.y1 < 0 || item.item.y2 > 65535)
    return Fail("a position outside 16 bits");
  if (!Attributes(tokens, at + 4, item)) return false;
  items_.push_back(item);
  return true;
}

// Applies the words on top of what the item already holds, for a defaults line as well as an item
// line. Values such as font are replaced, while line sides and flags add to those already set.
bool CCompiler::Attributes(const std::vector<CToken>& tokens, size_t at, CSourceItem& source) {
  BlkLayoutItem& item = source.item;
  bool ok = true;
  for (size_t i = at; i < tokens.size(); ++i) {
    const CToken& token = tokens[i];
    const std::string& word = token.text;
    const bool hasNext = i + 1 < tokens.size();
    if (token.quoted) {
      source.label = Utf8ToLayoutText(word);
    } else if (word == "second" && hasNext && tokens[i + 1].quoted) {
      source.second = Utf8ToLayoutText(tokens[++i].text);
    } else if (word == "id" || word == "band" || word == "font" || word == "fill") {
      // A missing number reads as 0, passes the range tests below and is caught by the test of ok
      // at the end of the loop.
      const int32_t value = Int(tokens, ++i, ok);
      if (word == "id") item.fieldId = value;
      else if (word == "band") item.band = uint8_t(value);
      else if (word == "font") item.font = value;
      else item.fill = value;
      if (word == "font" && (value < 0 || value > 26)) return Fail("font outside 0-26");
      if (word == "fill" && (value < 0 || value > 3)) return Fail("fill outside 0-3");
      // Tests the number as read, because in the 8-bit band 300 would have become 44.
      if (word == "band" && (value < 0 || value > 254)) return Fail("band outside 0-254");
    } else if (word == "lines" || word == "dots" || word == "rules") {
      if (!hasNext) return Fail(word + " needs sides");
      const int kind = word == "lines" ? 0 : word == "dots" ? 1 : 2;
      for (char side : tokens[++i].text) {
        // strchr also finds the string's closing zero byte, which would count as side 4; the next
        // test keeps it out.
        const char* found = std::strchr(kSides, side);
        if (!found || side == '\0') return Fail("sides are l, t, r and b");
        // "dots lr" sets sides 0 and 2 with kind 1.
        item.frame |= LayoutFrame::Side(int(found - kSides), kind);
      }
    } else if (word == "round") {
      item.frame |= LayoutFrame::kRounded;
    } else if (word == "valign" || word == "align") {
      const CNamedBits* bits = hasNext ? (word == "valign" ? Find(kVAligns, tokens[i + 1].text)
                                                          : Find(kHAligns, tokens[i + 1].text))
                                       : nullptr;
      if (!bits) return Fail("unknown " + word);
      ++i;
      if (word == "valign") item.frame = uint16_t((item.frame & ~kVAlignMask) | bits->bits);
      else item.style = uint16_t((item.style & ~kHAlignMask) | bits->bits);
    } else if (const CNamedBits* flag = Find(kFlags, word)) {
      item.style |= flag->bits;
    } else if (word == "on") {
      // Replaces the targets from the defaults: after a default of both, "on print" leaves print
      // alone, and a bare "on" leaves neither.
      item.style &= uint16_t(~(LayoutStyle::kScreen | LayoutStyle::kPrinted));
      // Stops at the first other word, which is then read as the next attribute.
      while (i + 1 < tokens.size() && (tokens[i + 1].text == "screen" || tokens[i + 1].text == "print"))
        item.style |= tokens[++i].text == "screen" ? LayoutStyle::kScreen : LayoutStyle::kPrinted;
    } else {
      return Fail("unknown attribute " + word);
    }
    if (!ok) return Fail(word + " needs a number");
  }
  return true;
}

// Handles both flow, which sets where placing starts, and place, whose items get their positions
// from the placer rather than from the source.
bool CCompiler::Place(const std::vector<CToken>& tokens) {
  bool ok = true;
  const std::string& word = tokens[0].text;
  if (word == "flow") {
    // The margins that apply when the line does not give them: "flow 1200 left 900" starts at y
    // 1200 between 900 and 11050.
    int32_t left = 850, right = 11050;
    for (size_t i = 2; i + 1 < tokens.size(); i += 2) {
      if (tokens[i].text == "left") left = Int(tokens, i + 1, ok);
      else if (tokens[i].text == "right") right = Int(tokens, i + 1, ok);
      else return Fail("flow takes left and right");
    }
    placer_.Flow(Int(tokens, 1, ok), left, right);
    return ok || Fail("flow needs a y");
  }
  const std::string what = tokens.size() > 1 ? tokens[1].text : "";
  if (what == "break") {
    placer_.Break();
    return true;
  }
  if (what == "rows") {
    int32_t height = CLayoutPlacer::kRowHeight;
    // In "place rows 3 height 400" the word is token 3 and its number token 4; without them the
    // placer's own row height is used.
    if (tokens.size() >= 5 && tokens[3].text == "height") height = Int(tokens, 4, ok);
    const int32_t count = Int(tokens, 2, ok);
    if (!ok) return Fail("place rows needs a count");
    placer_.BeginRows(count, height);
    return true;
  }
  if (what == "endrows") {
    // Only an open block can be closed.
    if (!placer_.InRows()) return Fail("place endrows without place rows");
    for (CPlacedItem& placed : placer_.EndRows()) items_.push_back({placed.item, placed.label, placed.second});
    return true;
  }
  // A check is an entry like field; the value kind set further down tells them apart.
  static const std::map<std::string, int32_t> kPlaceKinds = {
      {"field", kSubEntry}, {"field2", kSubEntryNotValuesOnly}, {"computed", kSubComputed}, {"check", kSubEntry}};
  const auto kind = kPlaceKinds.find(what);
  if (kind == kPlaceKinds.end()) return Fail("place takes field, field2, computed, check, break, rows, endrows");
  CPlaceSpec spec;
  spec.subKind = kind->second;
  spec.widthClass = Int(tokens, 2, ok);
  if (what == "check") spec.value = EPlaceValue::kCheck;
  for (size_t i = 3; i < tokens.size(); ++i) {
    const std::string& attribute = tokens[i].text;
    if (tokens[i].quoted) spec.caption = Utf8ToLayoutText(attribute);
    else if (attribute == "id") spec.fieldId = Int(tokens, ++i, ok);
    else if (attribute == "band") spec.band = uint8_t(Int(tokens, ++i, ok));
    else if (attribute == "amount") spec.value = EPlaceValue::kAmount;
    else if (attribute == "date") spec.value = EPlaceValue::kDate;
    else if (attribute == "text") spec.value = EPlaceValue::kText;
    else return Fail("unknown place attribute " + attribute);
  }
  if (!ok) return Fail("place needs a width class and numbers");
  // One placement may yield several items; they are appended in the placer's order.
  for (CPlacedItem& placed : placer_.Place(spec)) items_.push_back({placed.item, placed.label, placed.second});
  return true;
}

// The reverse of what the tokenizer does to a text: converts to UTF-8 and doubles the quotes
// inside it.
std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : LayoutTextToUtf8(text)) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Turns frame bits back into letters for one line kind: sides 0 and 2 give "lr". No sides gives an
// empty text, and the dump then leaves the word out.
std::string Sides(uint16_t frame, int kind) {
  std::string sides;
  for (int s = 0; s < 4; ++s)
    if (frame & LayoutFrame::Side(s, kind)) sides += kSides[s];
  return sides;
}

// Writes an item as one statement in the form the compiler reads, with its attributes ahead of the
// texts.
std::string DumpItem(const BlkLayoutBuffer& layout, const BlkLayoutItem& item) {
  std::ostringstream out;
  if (item.kind == kItemRepeatStart) {
    out << "repeat " << layout.TextAt(item.label);
    // A rectangle of zeros is left out, which the compiler accepts as a repeat with a count only.
    if (item.x1 || item.y1 || item.x2 || item.y2) out << ' ' << item.x1 << ' ' << item.y1 << ' ' << item.x2 << ' ' << item.y2;
    return out.str();
  }
  if (item.kind == kItemRepeatEnd) return "end";
  const char* kindWord = nullptr;
  for (const CKindWord& kind : kKinds)
    if (kind.kind == item.kind && kind.subKind == item.subKind) kindWord = kind.word;
  // A pair that is not in the table is written with its numbers, as "item 7 3".
  if (kindWord) out << kindWord;
  else out << "item " << item.kind << ' ' << item.subKind;
  out << ' ' << item.x1 << ' ' << item.y1 << ' ' << item.x2 << ' ' << item.y2;
  // Id, band and fill are left out when zero; the font is written even then.
  if (item.fieldId) out << " id " << item.fieldId;
  if (item.band) out << " band " << int(item.band);
  out << " font " << item.font;
  if (item.fill) out << " fill " << item.fill;
  for (int kind = 0; kind < 3; ++kind)
    if (const std::string sides = Sides(item.frame, kind); !sides.empty()) out << ' ' << kLineWords[kind] << ' ' << sides;
  if (item.frame & LayoutFrame::kRounded) out << " round";
  for (const CNamedBits& v : kVAligns)
    if (v.bits && (item.frame & kVAlignMask) == v.bits) out << " valign " << v.word;
  for (const CNamedBits& h : kHAligns)
    if (h.bits && (item.style & kHAlignMask) == h.bits) out << " align " << h.word;
  for (const CNamedBits& flag : kFlags)
    if (item.style & flag.bits) out << ' ' << flag.word;
  // Written even when no target follows, so an item shown on neither keeps that state when
  // compiled.
  out << " on";
  if (item.style & LayoutStyle::kScreen) out << " screen";
  if (item.style & LayoutStyle::kPrinted) out << " print";
  if (const std::string_view label = layout.TextAt(item.label); !label.empty()) out << ' ' << Quote(label);
  if (const std::string_view second = layout.TextAt(item.second); !second.empty()) out << " second " << Quote(second);
  return out.str();
}

}  // namespace

CLayoutCompileResult CompileLayoutSource(std::string_view source) { return CCompiler().Run(source); }

// Answers an empty string when the bytes cannot be parsed.
std::string DumpLayoutResource(int32_t id, std::string_view bytes) {
  const auto layout = ParseLayoutResource(bytes);
  if (!layout) return {};
  std::ostringstream out;
  out << "layout " << id;
  if (layout->head.newSheet) out << " newsheet";
  if (layout->head.footer) out << " footer";
  // The full length, padding included, so that compiling the dump pads the texts to the same size.
  out << "\nlabels " << layout->labels.size() << '\n';
  for (const BlkLayoutItem& item : layout->items) out << DumpItem(*layout, item) << '\n';
  return out.str();
}

// Characters that code page 1252 lacks become '?'.
std::string Utf8ToLayoutText(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = uint8_t(utf8[i]);
    // The lead byte tells the length of the sequence; a byte that cannot lead one is taken as a
    // character by itself.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // C3 A5 gives 3 << 6 | 0x25 = 0xE5. A sequence cut off by the end of the text uses the bytes
    // there are.
    char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + size_t(k) < utf8.size(); ++k) code = code << 6 | (uint8_t(utf8[i + size_t(k)]) & 0x3F);
    i += size_t(length);
    // In these ranges the code and the byte in code page 1252 are the same number; the rest must
    // be looked up.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
      out.push_back(char(code));
      continue;
    }
    // The position in the table gives the byte: 0x20AC stands first and becomes 0x80.
    char mapped = '?';
    for (size_t k = 0; k < kHighCodes.size(); ++k)
      if (kHighCodes[k] && kHighCodes[k] == code) mapped = char(0x80 + k);
    out.push_back(mapped);
  }
  return out;
}

std::string LayoutTextToUtf8(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto byte = uint8_t(c);
    char32_t code = byte;
    // Bytes without a character in the table, such as 0x81, come out as '?', so they do not
    // survive a dump and a new compile.
    if (byte >= 0x80 && byte < 0xA0) code = kHighCodes[byte - 0x80] ? kHighCodes[byte - 0x80] : U'?';
    if (code < 0x80) {
      out.push_back(char(code));
    } else if (code < 0x800) {
      out.push_back(char(0xC0 | code >> 6));
      out.push_back(char(0x80 | (code & 0x3F)));
    } else {
      // Three bytes are enough, as the highest code in the table is 0x2122. 0x20AC becomes E2 82
      // AC.
      out.push_back(char(0xE0 | code >> 12));
      out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(char(0x80 | (code & 0x3F)));
    }
  }
  return out;
}
