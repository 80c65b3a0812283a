#include "framework/text/xmlescape.h"

#include <cstdio>
#include <cstring>

#include "platform/base/codepage.h"

namespace {

void AppendCharReference(CString& out, const char* format, unsigned value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, format, value);
  out += buffer;
}

void AppendEscaped(CString& out, unsigned char c, bool asciiOnly) {
  switch (c) {
    case '&': out += "&amp;"; return;
    case '\'': out += "&#x27;"; return;
    case '<': out += "&lt;"; return;
    case '>': out += "&gt;"; return;
    case '\t': out += "&#x9;"; return;
    case '\n': out += "&#xA;"; return;
    case '\r': out += "&#xD;"; return;
    default: break;
  }
  if (c < 32) return;
  if (c < 128 || !asciiOnly) {
    out += char(c);
  } else if (c == 0xA0) {
    out += ' ';
  } else if (c < 0xA0) {
    // The 0x80 row holds typographic characters whose code points differ from the byte: a UTF-8 document needs
    // the code point, never the raw byte. The five bytes the code page leaves undefined stand for no character
    // and are dropped rather than written as control characters.
    const char32_t codePoint = Cp1252ToUnicode(c);
    if (codePoint != c) AppendCharReference(out, "&#x%X;", unsigned(codePoint));
  } else {
    AppendCharReference(out, "&#%u;", c);
  }
}

}  // namespace

CString EscapeXmlText(const char* text, int length, bool escapeAll, bool asciiOnly) {
  if (!text) return CString();
  if (length < 0) length = int(std::strlen(text));
  const bool wrap = !escapeAll && length >= 2 && text[0] == '\'' && text[length - 1] == '\'';
  const int first = wrap ? 1 : 0;
  const int end = wrap ? length - 1 : length;
  CString out;
  for (int i = first; i < end && text[i] != '\0'; ++i) AppendEscaped(out, static_cast<unsigned char>(text[i]), asciiOnly);
  return wrap ? '\'' + out + '\'' : out;
}
