/*
 * Converts print markup to HTML and, separately, decodes character entities in a text.
 * MarkupToHtml walks the text with a pointer shared by its nested calls, one call per open span,
 * and appends to the caller's writer; WriteMarkupCDataText wraps that output in an XML element.
 * DecodeEntities works the other way on a string in place and shares no state with the conversion.
 */
#include "framework/print/markuphtml.h"

#include <strings.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/values/format.h"
#include "framework/values/xmlwriter.h"
#include "platform/base/cstring.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Span {
  char tag;
  const char* open;
  const char* close;
};

constexpr Span kSpans[] = {
    {'A', "<FONT COLOR=\"#FF0000\">", "<FONT COLOR=\"#000000\">"},
    {'f', "<B>", "</B>"},
    {'k', "<I>", "</I>"},
};

const Span* SpanOf(char tag) {
  for (const Span& span : kSpans)
    if (span.tag == tag) return &span;
  return nullptr;
}

// "@L target@l text@n" or "@L target@n": false (nothing written) without an "@n" after the "@l".
bool WriteLink(const char*& p, CPXMLWriter& writer) {
  const char* start = p + 2;
  const char* label = std::strstr(start, "@l");
  const char* end = std::strstr(start, "@n");
  // The pointer moves only on success, so the caller can still skip the two characters of the tag.
  // Without a label the target serves as the link's text too.
  if (!end || (label && end < label)) return false;
  const std::string target(start, size_t((label ? label : end) - start));
  const std::string text = label ? std::string(label + 2, size_t(end - label - 2)) : target;
  writer.Append("<A HREF=\"");
  writer.Append(target.c_str());
  writer.Append("\" target=\"_blank\">");
  writer.Append(text.c_str());
  writer.Append("</A>");
  p = end + 2;
  return true;
}

// False means that nothing was written and the caller has to append the character itself.
bool WriteEscaped(char c, CPXMLWriter& writer) {
  switch (c) {
    case '&': writer.Append("&amp;"); return true;
    case '\'': writer.Append("&#x27;"); return true;
    case '<': writer.Append("&lt;"); return true;
    case '>': writer.Append("&gt;"); return true;
    default: return false;
  }
}

}  // namespace

// Returns true when an "@n" ended a nested call, false at the end of the text. Callers start with
// depth 0, where a stray "@n" is dropped and reading goes on.
bool MarkupToHtml(const char*& p, CPXMLWriter& writer, int depth) {
  while (*p) {
    const char c = *p;
    if (c == '\r' || c == '\n') {
      writer.Append("<BR>");
      // A carriage return with its line feed counts as one break, either of them alone as one as
      // well.
      p += c == '\r' && p[1] == '\n' ? 2 : 1;
      continue;
    }
    if (c != '@') {
      if (!WriteEscaped(c, writer)) writer.AppendChar(c);
      ++p;
      continue;
    }
    const char tag = p[1];
    // The tests run left to right and stop at the terminator, so a text ending in "@" or "@1" is
    // not read past its end.
    if (IsDigit(tag) && IsDigit(p[2])) {
      p += 3;
    } else if (tag == '@') {
      writer.AppendChar('@');
      p += 2;
    } else if (tag == 'R') {
      writer.Append("<BR>");
      p += 2;
    } else if (const Span* span = SpanOf(tag)) {
      writer.Append(span->open);
      p += 2;
      // The nested call leaves the pointer behind what it consumed. "@f@kx@ny" gives
      // "<B><I>x</I></B>y": the "@n" ends the inner call, and its true result makes the outer span
      // close as well. At the end of the text the spans close in the same order.
      const bool ended = MarkupToHtml(p, writer, depth + 1);
      writer.Append(span->close);
      if (ended && depth > 0) return true;  // one "@n" closes every open span
    } else if (tag == 'L') {
      if (!WriteLink(p, writer)) p += 2;  // without its end the tag is dropped and the rest read as text
    } else if (tag == 'h') {
      writer.AppendChar(' ');
      p += 2;
    } else if (tag == 'v' && IsDigit(p[2]) && IsDigit(p[3])) {
      writer.AppendChar(' ');
      p += 4;
    } else if (tag == 'n') {
      p += 2;
      if (depth > 0) return true;
    } else {
      writer.AppendChar('@');  // the next character is read as ordinary text
      ++p;
    }
  }
  return false;
}

namespace {

struct NamedEntity {
  const char* name;  // after the "&"
  char character;
};
constexpr NamedEntity kEntities[] = {{"amp;", '&'}, {"gt;", '>'}, {"lt;", '<'}};

// Reads a character reference after "&#"; false when its ";" is missing.
bool ReadReference(std::string_view text, size_t& at, char& out) {
  const bool hex = at < text.size() && (text[at] == 'x' || text[at] == 'X');
  if (hex) ++at;
  uint32_t value = 0;
  for (; at < text.size() && text[at] != ';'; ++at) {
    const char c = char(std::toupper(static_cast<unsigned char>(text[at])));
    // "&#x41;" gives 4 * 16 + 1 = 65, an "A". The mask keeps the value within 24 bits however many
    // digits follow; characters that are not digits are passed over.
    if (c >= '0' && c <= '9') value = (value * (hex ? 16 : 10) + uint32_t(c - '0')) & 0xFFFFFF;
    else if (hex && c >= 'A' && c <= 'F') value = (value * 16 + uint32_t(c - 'A' + 10)) & 0xFFFFFF;
  }
  if (at >= text.size()) return false;
  ++at;  // the ";"
  out = char(value & 0xFF);
  return true;
}

}  // namespace

void DecodeEntities(CString& text, bool lineFeeds, bool clean) {
  const std::string source(text.view());
  std::string decoded;
  decoded.reserve(source.size());
  for (size_t at = 0; at < source.size();) {
    char c = source[at];
    if (c == '&' && at + 1 < source.size() && source[at + 1] == '#') {
      at += 2;
      // An unfinished reference or one to character 0 ends the decoding, and the text before it is
      // the result: "a&#65" becomes "a".
      if (!ReadReference(source, at, c) || c == '\0') break;
    } else {
      ++at;
      if (c == '&')
        for (const NamedEntity& entity : kEntities) {
          const size_t length = std::strlen(entity.name);
          // The names include the ";" and match in either case. Reading resumes behind the match,
          // so nothing is decoded twice: "&amp;lt;" becomes "&lt;". An "&" that fits no name
          // stays.
          if (strncasecmp(source.c_str() + at, entity.name, length) != 0) continue;
          c = entity.character;
          at += length;
          break;
        }
    }
    if (lineFeeds && c == '\n') {
      decoded += "\r\n";
      continue;
    }
    // Decoded characters pass through here like plain ones. Cleaning applies only without
    // lineFeeds: a tab becomes a space, a line feed stays and other control characters are
    // dropped. The unsigned cast keeps characters from 128 up from counting as below 32.
    if (!lineFeeds && clean && c != '\n' && (static_cast<unsigned char>(c) < 32 || c == 127)) {
      if (c == '\t') decoded += ' ';
      continue;
    }
    decoded += c;
  }
  text = CString(decoded.data(), int(decoded.size()));
}

// The CDATA section lets the HTML tags and entities reach the XML reader as plain text. A null
// text gives an empty section.
void WriteMarkupCDataText(CPXMLWriter& writer, const char* element, const char* text) {
  writer.Append(Format("<%s><![CDATA[", element));
  const char* position = text ? text : "";
  MarkupToHtml(position, writer);
  writer.Append(Format("]]></%s>", element));
}
