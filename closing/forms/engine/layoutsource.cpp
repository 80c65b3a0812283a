#include "closing/forms/engine/layoutsource.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "closing/forms/engine/layoutplacer.h"

namespace {

// Code page 1252 at 0x80-0x9F; 0 where it has no character.
constexpr std::array<char32_t, 32> kHighCodes = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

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
constexpr const char* kLineWords[] = {"lines", "dots", "rules"};
constexpr const char kSides[] = "ltrb";
constexpr uint16_t kVAlignMask = 0xE000;
constexpr uint16_t kHAlignMask = 0x0007;

// One source line taken apart into words and quoted texts.
struct CToken {
  std::string text;
  bool quoted = false;
};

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
      const size_t end = line.find_first_of(" \t\r\"#", i);
      tokens.push_back({std::string(line.substr(i, end - i))});
      i = end == std::string_view::npos ? line.size() : end;
    }
  }
  return tokens;
}

bool Number(const std::string& word, int32_t& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

template <class Table>
const auto* Find(const Table& table, const std::string& word) {
  for (const auto& entry : table)
    if (word == entry.word) return &entry;
  return static_cast<decltype(&table[0])>(nullptr);
}

// An item being compiled, with its texts (code page 1252).
struct CSourceItem {
  BlkLayoutItem item;
  std::string label;
  std::string second;
  int line = 0;  // the source line that made it
};

// The widths the resource stores its numbers in (blklayoutresource.cpp): every number is checked against its
// width before it is written, so that none comes back as another.
constexpr int32_t kSignedWordMin = INT16_MIN, kSignedWordMax = INT16_MAX, kWordMax = UINT16_MAX;
constexpr int32_t kMaxRepeatCount = INT16_MAX;

class CCompiler {
 public:
  CLayoutCompileResult Run(std::string_view source);

 private:
  bool Statement(std::vector<CToken>& tokens);
  bool Layout(const std::vector<CToken>& tokens);
  bool ItemStatement(const std::vector<CToken>& tokens, size_t at, CSourceItem item);
  bool Attributes(const std::vector<CToken>& tokens, size_t at, CSourceItem& item);
  bool Place(const std::vector<CToken>& tokens);
  bool Repeat(const std::vector<CToken>& tokens);
  bool End();
  // Adds an item of the current line once its numbers fit their widths in the resource.
  bool AddItem(CSourceItem item);
  bool Assemble(CLayoutCompileResult& result);
  bool Fail(const std::string& message) {
    error_ = message;
    return false;
  }
  bool InRange(int32_t value, int32_t low, int32_t high, const std::string& what) {
    return (value >= low && value <= high) ||
           Fail(what + " outside " + std::to_string(low) + "-" + std::to_string(high));
  }
  std::string FailAt(int line, const std::string& message) {
    return "line " + std::to_string(line) + ": " + message;
  }
  int32_t Int(const std::vector<CToken>& tokens, size_t at, bool& ok) {
    int32_t value = 0;
    const bool read = at < tokens.size() && !tokens[at].quoted && Number(tokens[at].text, value);
    ok = ok && read;
    return read ? value : 0;
  }

  int32_t id_ = 0;
  bool haveLayout_ = false;
  BlkLayoutHead head_;
  int32_t labelsLength_ = 0;
  int labelsLine_ = 0;
  int line_ = 0;
  int repeatLine_ = 0;  // the line of the open repeat, 0 outside one
  int placeRowsLine_ = 0;
  CSourceItem defaults_;
  std::vector<CSourceItem> items_;
  CLayoutPlacer placer_;
  std::string error_;
};

CLayoutCompileResult CCompiler::Run(std::string_view source) {
  CLayoutCompileResult result;
  while (!source.empty()) {
    ++line_;
    const size_t end = source.find('\n');
    const std::string_view line = source.substr(0, end);
    source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
    auto tokens = Tokenize(line);
    if (!tokens) error_ = "unclosed text";
    else if (!tokens->empty() && !Statement(*tokens) && error_.empty()) error_ = "bad statement";
    if (!error_.empty()) {
      result.error = FailAt(line_, error_);
      return result;
    }
  }
  if (!haveLayout_) result.error = FailAt(std::max(line_, 1), "no layout statement");
  else if (repeatLine_) result.error = FailAt(repeatLine_, "repeat without end");
  else if (placer_.InRows()) result.error = FailAt(placeRowsLine_, "place rows without place endrows");
  if (!result.Ok() || !Assemble(result)) result.bytes.clear();
  return result;
}

bool CCompiler::Assemble(CLayoutCompileResult& result) {
  BlkLayoutBuffer layout;
  layout.head = head_;
  for (CSourceItem& source : items_) {
    source.item.label = layout.AddText(source.label);
    source.item.second = layout.AddText(source.second);
    // The reader takes text offsets as signed words: a text past them would be lost on load.
    if (source.item.second > kSignedWordMax) {
      result.error = FailAt(source.line, "the texts run past " + std::to_string(kSignedWordMax) + " bytes");
      return false;
    }
    if (int32_t(layout.items.size()) == kSignedWordMax) {
      result.error = FailAt(source.line, "more than " + std::to_string(kSignedWordMax) + " items");
      return false;
    }
    layout.items.push_back(source.item);
  }
  if (labelsLength_ > 0 && int32_t(layout.labels.size()) > labelsLength_) {
    result.error = FailAt(labelsLine_, "labels " + std::to_string(labelsLength_) + " is shorter than the texts");
    return false;
  }
  layout.labels.resize(size_t(std::max<int32_t>(labelsLength_, int32_t(layout.labels.size()))), '\0');
  if (layout.labels.size() > size_t(kWordMax)) {
    result.error = FailAt(line_, "the texts run past " + std::to_string(kWordMax) + " bytes");
    return false;
  }
  result.id = id_;
  result.bytes = WriteLayoutResource(layout);
  return true;
}

bool CCompiler::AddItem(CSourceItem item) {
  const BlkLayoutItem& it = item.item;
  if (!InRange(it.x1, kSignedWordMin, kSignedWordMax, "x1") || !InRange(it.x2, kSignedWordMin, kSignedWordMax, "x2") ||
      !InRange(it.y1, 0, kWordMax, "y1") || !InRange(it.y2, 0, kWordMax, "y2") ||
      !InRange(it.fieldId, kSignedWordMin, kSignedWordMax, "id"))
    return false;
  item.line = line_;
  items_.push_back(std::move(item));
  return true;
}

bool CCompiler::Repeat(const std::vector<CToken>& tokens) {
  if (repeatLine_) return Fail("repeat inside the repeat of line " + std::to_string(repeatLine_));
  bool ok = true;
  CSourceItem item;
  item.item.kind = kItemRepeatStart;
  item.item.style = LayoutStyle::kScreen | LayoutStyle::kPrinted;
  const int32_t count = Int(tokens, 1, ok);
  if (!ok) return Fail("repeat needs a count");
  if (!InRange(count, 1, kMaxRepeatCount, "repeat count")) return false;
  item.label = std::to_string(count);
  if (tokens.size() >= 6) {
    item.item.x1 = Int(tokens, 2, ok), item.item.y1 = Int(tokens, 3, ok);
    item.item.x2 = Int(tokens, 4, ok), item.item.y2 = Int(tokens, 5, ok);
  }
  if (!ok) return Fail("bad repeat rectangle");
  repeatLine_ = line_;
  return AddItem(item);
}

bool CCompiler::End() {
  if (!repeatLine_) return Fail("end without repeat");
  repeatLine_ = 0;
  CSourceItem item;
  item.item.kind = kItemRepeatEnd;
  item.item.style = LayoutStyle::kScreen | LayoutStyle::kPrinted;
  return AddItem(item);
}

bool CCompiler::Statement(std::vector<CToken>& tokens) {
  const std::string& word = tokens[0].text;
  if (tokens[0].quoted) return Fail("a statement starts with a word");
  if (word == "layout") return Layout(tokens);
  if (!haveLayout_) return Fail("the first statement must be layout");
  bool ok = true;
  if (word == "labels") {
    labelsLength_ = Int(tokens, 1, ok);
    labelsLine_ = line_;
    if (!ok) return Fail("labels needs a length");
    return InRange(labelsLength_, 0, kWordMax, "labels");
  }
  if (word == "defaults") {
    defaults_ = {};
    return Attributes(tokens, 1, defaults_);
  }
  if (word == "place" || word == "flow") return Place(tokens);
  if (word == "repeat") return Repeat(tokens);
  if (word == "end") return End();
  CSourceItem item = defaults_;
  size_t at = 1;
  if (word == "item") {
    item.item.kind = Int(tokens, 1, ok);
    item.item.subKind = Int(tokens, 2, ok);
    at = 3;
    if (!ok) return Fail("item needs a kind and a sub-kind");
    if (!InRange(item.item.kind, 0, 15, "kind") || !InRange(item.item.subKind, 0, 15, "sub-kind")) return false;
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
  if (!InRange(id_, 1, kWordMax, "layout id")) return false;
  for (size_t i = 2; i < tokens.size(); ++i) {
    if (tokens[i].text == "newsheet") head_.newSheet = 1;
    else if (tokens[i].text == "footer") head_.footer = 1;
    else return Fail("unknown layout flag " + tokens[i].text);
  }
  haveLayout_ = true;
  return true;
}

bool CCompiler::ItemStatement(const std::vector<CToken>& tokens, size_t at, CSourceItem item) {
  bool ok = true;
  item.item.x1 = Int(tokens, at, ok);
  item.item.y1 = Int(tokens, at + 1, ok);
  item.item.x2 = Int(tokens, at + 2, ok);
  item.item.y2 = Int(tokens, at + 3, ok);
  if (!ok) return Fail("an item needs x1 y1 x2 y2");
  if (!Attributes(tokens, at + 4, item)) return false;
  return AddItem(item);
}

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
      const int32_t value = Int(tokens, ++i, ok);
      if (!ok) return Fail(word + " needs a number");
      if (word == "id") item.fieldId = value;
      else if (word == "band") item.band = uint8_t(value);
      else if (word == "font") item.font = value;
      else item.fill = value;
      if (word == "font" && !InRange(value, 0, 26, "font")) return false;
      if (word == "fill" && !InRange(value, 0, 3, "fill")) return false;
      if (word == "band" && !InRange(value, 0, 254, "band")) return false;
      if (word == "id" && !InRange(value, kSignedWordMin, kSignedWordMax, "id")) return false;
    } else if (word == "lines" || word == "dots" || word == "rules") {
      if (!hasNext) return Fail(word + " needs sides");
      const int kind = word == "lines" ? 0 : word == "dots" ? 1 : 2;
      for (char side : tokens[++i].text) {
        const char* found = std::strchr(kSides, side);
        if (!found || side == '\0') return Fail("sides are l, t, r and b");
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
      item.style &= uint16_t(~(LayoutStyle::kScreen | LayoutStyle::kPrinted));
      while (i + 1 < tokens.size() && (tokens[i + 1].text == "screen" || tokens[i + 1].text == "print"))
        item.style |= tokens[++i].text == "screen" ? LayoutStyle::kScreen : LayoutStyle::kPrinted;
    } else {
      return Fail("unknown attribute " + word);
    }
    if (!ok) return Fail(word + " needs a number");
  }
  return true;
}

bool CCompiler::Place(const std::vector<CToken>& tokens) {
  bool ok = true;
  const std::string& word = tokens[0].text;
  if (word == "flow") {
    int32_t left = 850, right = 11050;
    for (size_t i = 2; i + 1 < tokens.size(); i += 2) {
      if (tokens[i].text == "left") left = Int(tokens, i + 1, ok);
      else if (tokens[i].text == "right") right = Int(tokens, i + 1, ok);
      else return Fail("flow takes left and right");
    }
    const int32_t y = Int(tokens, 1, ok);
    if (!ok) return Fail("flow needs a y");
    if (!InRange(y, 0, kWordMax, "y") || !InRange(left, 0, kSignedWordMax, "left") ||
        !InRange(right, left, kSignedWordMax, "right"))
      return false;
    placer_.Flow(y, left, right);
    return true;
  }
  const std::string what = tokens.size() > 1 ? tokens[1].text : "";
  if (what == "break") {
    placer_.Break();
    return true;
  }
  if (what == "rows") {
    if (placer_.InRows()) return Fail("place rows inside the place rows of line " + std::to_string(placeRowsLine_));
    int32_t height = CLayoutPlacer::kRowHeight;
    if (tokens.size() >= 5 && tokens[3].text == "height") height = Int(tokens, 4, ok);
    const int32_t count = Int(tokens, 2, ok);
    if (!ok) return Fail("place rows needs a count");
    if (!InRange(count, 1, kMaxRepeatCount, "rows") || !InRange(height, 1, kSignedWordMax, "height")) return false;
    placer_.BeginRows(count, height);
    placeRowsLine_ = line_;
    return true;
  }
  if (what == "endrows") {
    if (!placer_.InRows()) return Fail("place endrows without place rows");
    for (CPlacedItem& placed : placer_.EndRows())
      if (!AddItem({placed.item, placed.label, placed.second})) return false;
    return true;
  }
  static const std::map<std::string, int32_t> kPlaceKinds = {
      {"field", kSubEntry}, {"field2", kSubEntryNotValuesOnly}, {"computed", kSubComputed}, {"check", kSubEntry}};
  const auto kind = kPlaceKinds.find(what);
  if (kind == kPlaceKinds.end()) return Fail("place takes field, field2, computed, check, break, rows, endrows");
  CPlaceSpec spec;
  spec.subKind = kind->second;
  spec.widthClass = Int(tokens, 2, ok);
  if (what == "check") spec.value = EPlaceValue::kCheck;
  int32_t band = 0;
  for (size_t i = 3; i < tokens.size(); ++i) {
    const std::string& attribute = tokens[i].text;
    if (tokens[i].quoted) spec.caption = Utf8ToLayoutText(attribute);
    else if (attribute == "id") spec.fieldId = Int(tokens, ++i, ok);
    else if (attribute == "band") band = Int(tokens, ++i, ok);
    else if (attribute == "amount") spec.value = EPlaceValue::kAmount;
    else if (attribute == "date") spec.value = EPlaceValue::kDate;
    else if (attribute == "text") spec.value = EPlaceValue::kText;
    else return Fail("unknown place attribute " + attribute);
  }
  if (!ok) return Fail("place needs a width class and numbers");
  if (!InRange(spec.widthClass, 1, 4, "width class") || !InRange(band, 0, 254, "band") ||
      !InRange(spec.fieldId, kSignedWordMin, kSignedWordMax, "id"))
    return false;
  spec.band = uint8_t(band);
  for (CPlacedItem& placed : placer_.Place(spec))
    if (!AddItem({placed.item, placed.label, placed.second})) return false;
  return true;
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : LayoutTextToUtf8(text)) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string Sides(uint16_t frame, int kind) {
  std::string sides;
  for (int s = 0; s < 4; ++s)
    if (frame & LayoutFrame::Side(s, kind)) sides += kSides[s];
  return sides;
}

std::string DumpItem(const BlkLayoutBuffer& layout, const BlkLayoutItem& item) {
  std::ostringstream out;
  if (item.kind == kItemRepeatStart) {
    out << "repeat " << layout.TextAt(item.label);
    if (item.x1 || item.y1 || item.x2 || item.y2) out << ' ' << item.x1 << ' ' << item.y1 << ' ' << item.x2 << ' ' << item.y2;
    return out.str();
  }
  if (item.kind == kItemRepeatEnd) return "end";
  const char* kindWord = nullptr;
  for (const CKindWord& kind : kKinds)
    if (kind.kind == item.kind && kind.subKind == item.subKind) kindWord = kind.word;
  if (kindWord) out << kindWord;
  else out << "item " << item.kind << ' ' << item.subKind;
  out << ' ' << item.x1 << ' ' << item.y1 << ' ' << item.x2 << ' ' << item.y2;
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
  out << " on";
  if (item.style & LayoutStyle::kScreen) out << " screen";
  if (item.style & LayoutStyle::kPrinted) out << " print";
  if (const std::string_view label = layout.TextAt(item.label); !label.empty()) out << ' ' << Quote(label);
  if (const std::string_view second = layout.TextAt(item.second); !second.empty()) out << " second " << Quote(second);
  return out.str();
}

}  // namespace

CLayoutCompileResult CompileLayoutSource(std::string_view source) { return CCompiler().Run(source); }

std::string DumpLayoutResource(int32_t id, std::string_view bytes) {
  const auto layout = ParseLayoutResource(bytes);
  if (!layout) return {};
  std::ostringstream out;
  out << "layout " << id;
  if (layout->head.newSheet) out << " newsheet";
  if (layout->head.footer) out << " footer";
  out << "\nlabels " << layout->labels.size() << '\n';
  for (const BlkLayoutItem& item : layout->items) out << DumpItem(*layout, item) << '\n';
  return out.str();
}

std::string Utf8ToLayoutText(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = uint8_t(utf8[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
    char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + size_t(k) < utf8.size(); ++k) code = code << 6 | (uint8_t(utf8[i + size_t(k)]) & 0x3F);
    i += size_t(length);
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
      out.push_back(char(code));
      continue;
    }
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
    if (byte >= 0x80 && byte < 0xA0) code = kHighCodes[byte - 0x80] ? kHighCodes[byte - 0x80] : U'?';
    if (code < 0x80) {
      out.push_back(char(code));
    } else if (code < 0x800) {
      out.push_back(char(0xC0 | code >> 6));
      out.push_back(char(0x80 | (code & 0x3F)));
    } else {
      out.push_back(char(0xE0 | code >> 12));
      out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(char(0x80 | (code & 0x3F)));
    }
  }
  return out;
}
