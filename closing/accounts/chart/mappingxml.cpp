#include "closing/accounts/chart/mappingxml.h"

#include <limits>

#include "platform/base/codepage.h"
#include "platform/xml/xmldocument.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int HexValue(char c) { return IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

constexpr char32_t kLastCodePoint = 0x10FFFF;

// The character of a numeric reference starting at text[at] ("&#"), its length in count; false when the
// characters there are no complete reference.
bool ReadNumericReference(const CString& text, int at, char32_t& codePoint, int& count) {
  int cursor = at + 2;
  const bool hex = cursor < text.GetLength() && (text[cursor] == 'x' || text[cursor] == 'X');
  if (hex) ++cursor;
  const int digitsStart = cursor;
  uint32_t value = 0;
  while (cursor < text.GetLength() && (hex ? IsHexDigit(text[cursor]) : IsDigit(text[cursor]))) {
    value = value * (hex ? 16 : 10) + uint32_t(hex ? HexValue(text[cursor]) : text[cursor] - '0');
    if (value > kLastCodePoint) return false;
    ++cursor;
  }
  if (cursor == digitsStart || cursor >= text.GetLength() || text[cursor] != ';') return false;
  codePoint = value;
  count = cursor + 1 - at;
  return true;
}

struct NamedReference {
  const char* name;
  char character;
};
constexpr NamedReference kNamedReferences[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};

// The character of the reference at text[at], or -1 when there is none there.
int ReadReference(const CString& text, int at, int& count) {
  if (text.Mid(at, 2) == "&#") {
    char32_t codePoint = 0;
    if (!ReadNumericReference(text, at, codePoint, count)) return -1;
    const int character = UnicodeToCp1252(codePoint);
    return character < 0 ? '?' : character;
  }
  for (const NamedReference& named : kNamedReferences) {
    const int length = int(std::char_traits<char>::length(named.name));
    if (text.Mid(at, length) == named.name) {
      count = length;
      return static_cast<unsigned char>(named.character);
    }
  }
  return -1;
}

void AppendDecoded(CString& target, char c) {
  if (c == '\t') c = ' ';
  if ((static_cast<unsigned char>(c) < ' ' && c != '\n') || c == 0x7F) return;
  target += c;
}

}  // namespace

std::unique_ptr<CXmlDocument> LoadMappingDocument(const CString& text) {
  auto document = std::make_unique<CXmlDocument>();
  document->SetValidateOnParse(true);
  document->SetAsync(false);
  document->LoadXml(Cp1252ToUtf8(text.view()));
  return document;
}

CString FromDomText(const std::string& text) { return CString(Utf8ToCp1252(text)); }

bool NodeNameIs(const CXmlNode& node, const char* name) {
  return FromDomText(node.NodeName()).CompareNoCase(name) == 0;
}

int32_t ReadLeadingNumber(const CString& text) {
  int at = 0;
  while (at < text.GetLength() && IsBlank(text[at])) ++at;
  const bool negative = at < text.GetLength() && text[at] == '-';
  if (at < text.GetLength() && (text[at] == '-' || text[at] == '+')) ++at;
  const int64_t limit = negative ? -int64_t(std::numeric_limits<int32_t>::min()) : std::numeric_limits<int32_t>::max();
  int64_t value = 0;
  for (; at < text.GetLength() && IsDigit(text[at]); ++at) {
    value = std::min(value * 10 + (text[at] - '0'), limit);
  }
  return int32_t(negative ? -value : value);
}

CString DecodeNodeText(const CString& text) {
  CString decoded;
  for (int at = 0; at < text.GetLength();) {
    int count = 1;
    const int character = text[at] == '&' ? ReadReference(text, at, count) : -1;
    if (character < 0) count = 1;
    AppendDecoded(decoded, character < 0 ? text[at] : char(character));
    at += count;
  }
  return decoded;
}

CString XmlGetAttributeText(const CXmlNode& node, const char* name) {
  std::string value;
  if (node.IsNull() || !node.GetAttribute(name, value)) return CString();
  return DecodeNodeText(FromDomText(value));
}
