// The rich-edit content and its RTF. The reader takes what the program's own writers and common RTF writers put
// into the body of a text: groups scope the character formats, destinations (font and colour tables, pictures,
// "\*" groups) are skipped whole, and an unknown word is dropped, so that damaged or foreign RTF still loads its
// text.

#include "platform/richedit/richtext.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace richtext {

void Content::Replace(size_t start, size_t end, const std::string& inserted, uint8_t format) {
  Content piece;
  piece.text = inserted;
  piece.formats.assign(inserted.size(), format);
  Replace(start, end, piece);
}

void Content::Replace(size_t start, size_t end, const Content& inserted) {
  end = std::min(end, text.size());
  start = std::min(start, end);
  text.replace(start, end - start, inserted.text);
  formats.erase(formats.begin() + std::ptrdiff_t(start), formats.begin() + std::ptrdiff_t(end));
  formats.insert(formats.begin() + std::ptrdiff_t(start), inserted.formats.begin(), inserted.formats.end());
}

Content Content::Slice(size_t start, size_t end) const {
  end = std::min(end, text.size());
  start = std::min(start, end);
  Content piece;
  piece.text = text.substr(start, end - start);
  piece.formats.assign(formats.begin() + std::ptrdiff_t(start), formats.begin() + std::ptrdiff_t(end));
  return piece;
}

std::string Content::TextWithLineBreaks(size_t start, size_t end) const {
  std::string out;
  for (size_t i = start; i < std::min(end, text.size()); ++i) {
    if (text[i] == '\r') out += "\r\n";
    else out += text[i];
  }
  return out;
}

namespace {

// The content holds no control character but the tab and the paragraph mark.
bool IsContentCharacter(char c) { return static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\r'; }

}  // namespace

Content FromPlainText(const char* text, uint8_t format) {
  Content content;
  // CR LF, a lone CR and a lone LF each end a paragraph.
  for (const char* p = text ? text : ""; *p; ++p) {
    if (p[0] == '\r' && p[1] == '\n') ++p;
    const char c = (*p == '\n') ? '\r' : *p;
    if (IsContentCharacter(c)) content.text += c;
  }
  content.formats.assign(content.text.size(), format);
  return content;
}

namespace {

// Destinations whose text is not the document's.
const char* const kRtfDestinations[] = {
    "fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf",
    "footer", "footerl", "footerr", "footerf", "listtable", "listoverridetable", "rsidtbl", "generator",
    "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore", "fldinst", "filetbl",
    "revtbl", "footnote", "nonshppict", "shp",
};

bool IsDestination(const std::string& word) {
  return std::any_of(std::begin(kRtfDestinations), std::end(kRtfDestinations),
                     [&](const char* name) { return word == name; });
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class CRtfContentReader {
 public:
  explicit CRtfContentReader(const char* rtf) : p_(rtf) {}

  Content Read() {
    while (*p_) {
      const char c = *p_++;
      if (c == '{') OpenGroup();
      else if (c == '}') CloseGroup();
      else if (c == '\\') ReadEscape();
      else if (c != '\r' && c != '\n') Append(c);  // line ends of the RTF text itself mean nothing
    }
    return std::move(out_);
  }

 private:
  void Append(char c) {
    if (skipFallback_ > 0) {
      --skipFallback_;
      return;
    }
    if (c == '\n') c = '\r';
    if (!IsContentCharacter(c)) return;
    out_.text += c;
    out_.formats.push_back(c == '\r' ? uint8_t(0) : format_);
  }

  void OpenGroup() {
    if (IsSkippedGroup()) {
      SkipGroup();
      return;
    }
    saved_.push_back(format_);
  }

  void CloseGroup() {
    if (saved_.empty()) return;
    format_ = saved_.back();
    saved_.pop_back();
  }

  // A group that starts "\*" or with a destination word.
  bool IsSkippedGroup() const {
    const char* q = p_;
    while (*q == '\r' || *q == '\n' || *q == ' ') ++q;
    if (q[0] != '\\') return false;
    if (q[1] == '*') return true;
    std::string word;
    for (q += 1; std::isalpha(static_cast<unsigned char>(*q)); ++q) word += *q;
    return IsDestination(word);
  }

  // Past the closing brace of the group whose opening brace was just read, nested groups counted.
  void SkipGroup() {
    for (int depth = 1; *p_ && depth > 0; ++p_) {
      if (*p_ == '\\' && p_[1]) ++p_;
      else if (*p_ == '{') ++depth;
      else if (*p_ == '}') --depth;
    }
  }

  void ReadEscape() {
    const char c = *p_;
    if (!c) return;
    if (std::isalpha(static_cast<unsigned char>(c))) {
      ReadWord();
      return;
    }
    ++p_;
    switch (c) {
      case '\'': {
        const int high = HexValue(p_[0]);
        const int low = high < 0 ? -1 : HexValue(p_[1]);
        if (low < 0) return;
        p_ += 2;
        Append(char(high * 16 + low));
        return;
      }
      case '\\': case '{': case '}':
        Append(c);
        return;
      case '~':
        Append(char(0xA0));
        return;
      case '_':
        Append('-');
        return;
      case '\r': case '\n':
        Append('\r');
        return;
      default:
        return;  // "\-", "\*" and other symbols: nothing shown
    }
  }

  void ReadWord() {
    std::string word;
    while (std::isalpha(static_cast<unsigned char>(*p_))) word += *p_++;
    bool hasParameter = false;
    long parameter = 0;
    const char* digits = p_;
    if (*p_ == '-' && std::isdigit(static_cast<unsigned char>(p_[1]))) ++p_;
    while (std::isdigit(static_cast<unsigned char>(*p_))) {
      ++p_;
      hasParameter = true;
    }
    if (hasParameter) parameter = std::strtol(std::string(digits, p_).substr(0, 11).c_str(), nullptr, 10);
    if (*p_ == ' ') ++p_;
    ApplyWord(word, hasParameter, parameter);
  }

  void Switch(uint8_t bit, bool on) { format_ = on ? uint8_t(format_ | bit) : uint8_t(format_ & ~bit); }

  void ApplyWord(const std::string& word, bool hasParameter, long parameter) {
    const bool on = !hasParameter || parameter != 0;
    if (word == "b") Switch(kBold, on);
    else if (word == "i") Switch(kItalic, on);
    else if (word == "ul") Switch(kUnderline, on);
    else if (word == "ulnone") Switch(kUnderline, false);
    else if (word == "super") Switch(kSuperscript, true);
    else if (word == "nosupersub" || word == "sub") Switch(kSuperscript, false);
    else if (word == "plain") format_ = 0;
    else if (word == "tab") Append('\t');
    else if (word == "par" || word == "line") Append('\r');
    else if (word == "uc") fallbackLength_ = int(std::clamp(parameter, 0L, 8L));
    else if (word == "u") ReadUnicode(parameter);
  }

  // A character beyond the code page shows as "?", and the fallback characters that follow are skipped.
  void ReadUnicode(long code) {
    if (code < 0) code += 65536;
    Append(code >= 0 && code < 256 ? char(code) : '?');
    skipFallback_ = fallbackLength_;
  }

  const char* p_;
  Content out_;
  std::vector<uint8_t> saved_;
  uint8_t format_ = 0;
  int fallbackLength_ = 1;
  int skipFallback_ = 0;
};

const struct {
  uint8_t bit;
  const char* on;
  const char* off;
} kRtfFormatWords[] = {
    {kBold, "\\b ", "\\b0 "},
    {kItalic, "\\i ", "\\i0 "},
    {kUnderline, "\\ul ", "\\ulnone "},
    {kSuperscript, "\\super ", "\\nosupersub "},
};

void AppendFormatChange(std::string& out, uint8_t from, uint8_t to) {
  for (const auto& word : kRtfFormatWords)
    if ((from & word.bit) && !(to & word.bit)) out += word.off;
  for (const auto& word : kRtfFormatWords)
    if (!(from & word.bit) && (to & word.bit)) out += word.on;
}

void AppendCharacter(std::string& out, char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (c == '\r') out += "\\par\r\n";
  else if (c == '\t') out += "\\tab ";
  else if (c == '\\' || c == '{' || c == '}') (out += '\\') += c;
  else if (byte < 0x20 || byte >= 0x80) {
    static const char kHex[] = "0123456789abcdef";
    out += "\\'";
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  } else out += c;
}

}  // namespace

Content FromRtf(const char* rtf) { return CRtfContentReader(rtf ? rtf : "").Read(); }

Content FromRtfOrText(const char* text) {
  if (text && std::strncmp(text, "{\\rtf", 5) == 0) return FromRtf(text);
  return FromPlainText(text, 0);
}

std::string ToRtf(const Content& content, const std::string& face, int sizeHalfPoints) {
  std::string out = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil " + face + ";}}\r\n\\fs" +
                    std::to_string(sizeHalfPoints) + " ";
  uint8_t format = 0;
  for (size_t i = 0; i < content.text.size(); ++i) {
    const char c = content.text[i];
    const uint8_t next = c == '\r' ? format : content.formats[i];
    AppendFormatChange(out, format, next);
    format = next;
    AppendCharacter(out, c);
  }
  return out + "}";
}

}  // namespace richtext
