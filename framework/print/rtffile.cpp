#include "framework/print/rtffile.h"

#include <strings.h>

#include <cstring>
#include <string>

namespace {

constexpr const char* kRtfCrLf = "\r\n";
constexpr size_t kRtfBufferLimit = 185;
constexpr const char* kRtfHeaderLayout = "\\ql\\ri0\\tqc\\tx4536\\tqr\\tx9072\\adjustright\\rin0";

bool RtfLiteral(unsigned char c) { return (c >= ' ' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

const char* RtfFamilyFormat(const char* name, int family) {
  if (strcasecmp(name, "Arial") == 0) return "\\fswiss %s;";
  if (strcasecmp(name, "Times New Roman") == 0) return "\\froman %s;";
  switch (family) {
    case 0x10: return "\\froman %s;";
    case 0x20: return "\\fswiss %s;";
    case 0x30: return "\\fmodern %s;";
    case 0x40: return "\\fscript %s;";
    case 0x50: return "\\fdecor %s;";
    default: return "\\fnil %s;";
  }
}

void RtfAppendEscaped(std::string& out, unsigned char c) {
  static const char kRtfHex[] = "0123456789abcdef";
  out += "\\'";
  out += kRtfHex[c >> 4];
  out += kRtfHex[c & 15];
}

// A text placed inside a control group: escaped as body text so a company name with Swedish letters or braces
// can neither be lost by a reader nor break the group. A name of several lines keeps them as line breaks of the
// paragraph; escaped, its CR LF would reach the reader as two control characters.
std::string RtfEscapedLine(const char* text) {
  std::string out;
  for (const char* p = text ? text : ""; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '\r' && p[1] == '\n') {
      ++p;
      if (p[1]) out += "\\line ";
    } else if (RtfLiteral(c)) {
      out += char(c);
    } else {
      RtfAppendEscaped(out, c);
    }
  }
  return out;
}

}  // namespace

CPRTFFile::~CPRTFFile() = default;

template <class Body>
int CPRTFFile::Guarded(Body body) {
  try {
    body();
    return 1;
  } catch (const CFileException&) {
    writeFailed_ = true;
    return 0;
  }
}

void CPRTFFile::Put(const char* text) { Write(text, UINT(strlen(text))); }

int CPRTFFile::WriteRaw(const char* text) {
  return Guarded([&] { Put(text); });
}

int CPRTFFile::StartDocument() {
  fontCount = 0;
  fontGroupOpen_ = tabGroupOpen_ = headerWritten_ = pageHasText_ = writeFailed_ = false;
  fontTableOpen_ = true;
  return Guarded([&] { Put("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl"); });
}

int CPRTFFile::AddFont(const char* name, int family) {
  CString entry;
  entry.Format("{\\f%d", fontCount++);
  CString face;
  face.Format(RtfFamilyFormat(name ? name : "", family), name ? name : "");
  entry += face;
  entry += "}";
  entry += kRtfCrLf;
  return Guarded([&] { Put(entry); });
}

int CPRTFFile::WritePageSetup(int paperWidth, int paperHeight, const RECT& margins) {
  CString setup;
  CloseFontTable();
  setup.Format("\\paperw%d\\paperh%d\\margl%d\\margr%d\\margt%d\\margb%d%s\\sectd \\plain ", paperWidth,
               paperHeight, int(margins.left), int(margins.right), int(margins.top), int(margins.bottom),
               kRtfCrLf);
  return Guarded([&] { Put(setup); });
}

// A header group must not land inside the font table, which a reader would take for a damaged font entry.
int CPRTFFile::CloseFontTable() {
  if (!fontTableOpen_) return 1;
  fontTableOpen_ = false;
  return Guarded([&] { Put("}"); });
}

int CPRTFFile::WriteHeader(const char* first, const char* second) {
  CloseFontTable();
  const bool section = first && *first;
  CString pageField;
  if (section) pageField = "{\\field{\\*\\fldinst PAGE}}";
  CString group;
  // The two header lines are two paragraphs; between them only the file breaks its line, as a reader skips it.
  group.Format("{\\header\\pard\\fs22 %s \\b %s \\b0 \\tab\\tab %s\\par %s%s\\par}", kRtfHeaderLayout,
               RtfEscapedLine(first).c_str(), static_cast<const char*>(pageField), kRtfCrLf,
               RtfEscapedLine(second).c_str());
  return Guarded([&] {
    if (section) Put("\\sect\\sectd \\pgnrestart\\pgnstarts1");
    Put(group);
    Put(kRtfCrLf);
  });
}

int CPRTFFile::NewPage() {
  if (!headerWritten_) {
    headerWritten_ = true;
    pageHasText_ = false;
    return WriteHeader(headerName, headerOrgNo);
  }
  // A break on a page that has nothing yet would leave it empty.
  if (!pageHasText_) return 1;
  pageHasText_ = false;
  return Guarded([&] {
    Put(kRtfCrLf);
    Put("\\page ");
    Put(kRtfCrLf);
  });
}

int CPRTFFile::WriteFont(int index, int points, bool bold, bool italic, bool underline, bool strike) {
  bold_ = bold;
  italic_ = italic;
  underline_ = underline;
  strike_ = strike;
  if (index == -1) return 1;
  CString font;
  font.Format("%s{\\f%d\\fs%d ", fontGroupOpen_ ? "}" : "", index, points * 2);
  fontGroupOpen_ = true;
  return Guarded([&] { Put(font); });
}

int CPRTFFile::WriteTabStop(int twips, int align, bool last) {
  CString stop;
  stop.Format("%s%s%d%s", tabGroupOpen_ ? "" : "{", align == 2 ? "\\tqr\\tx" : align == 1 ? "\\tqc\\tx" : "\\tx",
              twips, last ? " " : "");
  tabGroupOpen_ = true;
  return Guarded([&] { Put(stop); });
}

int CPRTFFile::WriteTab() {
  return Guarded([&] { Put("\\tab "); });
}

int CPRTFFile::EndParagraph() {
  pageHasText_ = true;
  CString end = "\\par ";
  if (tabGroupOpen_) end += "}";
  if (fontGroupOpen_) end += "}";
  end += kRtfCrLf;
  tabGroupOpen_ = fontGroupOpen_ = false;
  return Guarded([&] { Put(end); });
}

int CPRTFFile::CloseFontGroup() {
  if (!fontGroupOpen_) return 1;
  fontGroupOpen_ = false;
  return Guarded([&] { Put("}"); });
}

int CPRTFFile::EndDocument() {
  return Guarded([&] { Put("}"); });
}

// Escapes the text in pieces of a bounded buffer; a line break inside the text becomes a paragraph end, one
// that ends the text is dropped.
void CPRTFFile::PutEscaped(const char* text) {
  std::string buffer;
  const auto flush = [&] {
    if (!buffer.empty()) Write(buffer.data(), UINT(buffer.size()));
    buffer.clear();
  };
  for (const char* p = text; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (buffer.size() > kRtfBufferLimit) flush();
    if (rawText || RtfLiteral(c)) {
      buffer += char(c);
    } else if (c == '\r' && p[1] == '\n') {
      ++p;
      if (p[1] == '\0') break;
      flush();
      Put("\\par ");
      Put(kRtfCrLf);
    } else {
      RtfAppendEscaped(buffer, c);
    }
  }
  flush();
}

int CPRTFFile::WriteText(const char* text) {
  pageHasText_ = true;
  CString prefix;
  if (bold_) prefix += "\\b";
  if (italic_) prefix += "\\i";
  if (underline_) prefix += "\\ul";
  if (strike_) prefix += "\\strike";
  return Guarded([&] {
    if (!prefix.IsEmpty()) {
      Put("{");
      Put(prefix);
      Put(" ");
    }
    PutEscaped(text ? text : "");
    if (!prefix.IsEmpty()) Put("}");
  });
}
