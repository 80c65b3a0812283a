/*
 * Converts between the two forms with a MarkupRun as the step between: a scanner cuts the source
 * into stretches of text and single codes, and a loop writes each out in the other form. Both
 * loops track the attributes that are on, because "@n" ends all of them while RTF ends each with
 * its own word. Escaping differs by direction: the markup scanner hands out text already escaped
 * for RTF, while the RTF reader hands out plain text whose "@" the loop must double.
 */
#include "closing/report/print/textmarkup.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int kMarkupTabBlanks = 5;

// The codes of the markup after "@", as the run each sets.
bool MarkupCodeRun(char code, MarkupRun& run) {
  switch (code) {
    case 'f': run.bold = true; return true;
    case 'k': run.italic = true; return true;
    case 'U': run.underline = true; return true;
    case 'u': run.superscript = true; return true;
    case 'n': run.normal = true; return true;
    case 'v': run.tab = true; return true;
    default: return false;
  }
}

// The test of at[1] is needed because strchr also finds the NUL that ends its list; a "@" at the
// very end is therefore text.
bool IsMarkupCode(const char* at) { return at[0] == '@' && at[1] && std::strchr("fkUunv", at[1]) != nullptr; }

// A word that turns an attribute off sets normal as well, because IsCode looks at normal and not
// at the off flags.
struct RtfWord {
  const char* word;
  void (*apply)(MarkupRun&);
};

// The control words the markup knows.
const RtfWord kRtfWords[] = {
    {"b", [](MarkupRun& r) { r.bold = true; }},
    {"i", [](MarkupRun& r) { r.italic = true; }},
    {"ul", [](MarkupRun& r) { r.underline = true; }},
    {"b0", [](MarkupRun& r) { r.boldOff = r.normal = true; }},
    {"i0", [](MarkupRun& r) { r.italicOff = r.normal = true; }},
    {"ul0", [](MarkupRun& r) { r.underlineOff = r.normal = true; }},
    {"ulnone", [](MarkupRun& r) { r.underlineOff = r.normal = true; }},
    {"tab", [](MarkupRun& r) { r.tab = true; }},
    {"super", [](MarkupRun& r) { r.superscript = true; }},
    {"nosupersub", [](MarkupRun& r) { r.superscriptOff = r.normal = true; }},
};

// Digits and the minus belong to the word, so that "b0" is compared whole and not taken as "b"
// followed by a text "0".
bool IsRtfWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The attributes that are on while converting, in the order their codes are written again.
struct MarkupState {
  bool bold = false, italic = false, underline = false, superscript = false;
};

}  // namespace

// The run's text comes back with backslashes and braces escaped, so a caller must not escape it
// again. Before the end of the text each call moves forward by at least one character, which the
// loop in MarkupToRtfBody relies on to finish.
size_t ScanMarkupRun(const char* markup, size_t start, MarkupRun& run) {
  run = MarkupRun{};
  const char* text = markup ? markup : "";
  size_t pos = start;
  if (IsMarkupCode(text + pos)) {
    MarkupCodeRun(text[pos + 1], run);
    pos += 2;
    // A tab carries two characters of its own, which are not text.
    for (int skipped = 0; run.tab && skipped < 2 && text[pos]; ++skipped) ++pos;
    return pos;
  }
  std::string out;
  while (text[pos] && !IsMarkupCode(text + pos)) {
    const char c = text[pos];
    // The pair is consumed together, so in "@@f" the "f" is text and not the code for bold.
    if (c == '@' && text[pos + 1] == '@') {
      out += '@';
      pos += 2;
      continue;
    }
    if (c == '\\' || c == '{' || c == '}') out += '\\';
    out += c;
    ++pos;
  }
  run.text = out.c_str();
  return pos;
}

CString MarkupToRtf(const char* markup) { return "{\\rtf1 " + MarkupToRtfBody(markup) + "}"; }

CString MarkupToRtfBody(const char* markup) {
  const char* text = markup ? markup : "";
  const size_t length = std::strlen(text);
  std::string body;
  MarkupState on;
  MarkupRun run;
  for (size_t pos = 0; pos < length;) {
    pos = ScanMarkupRun(text, pos, run);
    if (!run.IsCode()) {
      body += static_cast<const char*>(run.text);
    } else if (run.bold) {
      body += "\\b ", on.bold = true;
    } else if (run.italic) {
      body += "\\i ", on.italic = true;
    } else if (run.underline) {
      body += "\\ul ", on.underline = true;
    } else if (run.superscript) {
      body += "\\super ", on.superscript = true;
    } else if (run.tab) {
      body += "\\tab ";
    } else if (run.normal) {
      // Only attributes that are on get an ending word: after "@f@k" a "@n" gives "\b0 \i0 ", and
      // with nothing on it gives nothing.
      if (on.bold) body += "\\b0 ";
      if (on.italic) body += "\\i0 ";
      if (on.underline) body += "\\ul0 ";
      if (on.superscript) body += "\\nosupersub ";
      on = MarkupState{};
    }
  }
  // Line breaks are replaced after the runs are joined and escaped, so that the backslashes
  // written here are not doubled. A CR or LF on its own is copied as it is.
  std::string result;
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n') {
      result += "\\r\\n\\par ";
      ++i;
    } else {
      result += body[i];
    }
  }
  return result.c_str();
}

// Starts on the group's opening brace and stops behind the matching one, or at the end of the text
// if none matches.
void RtfReader::SkipGroup() {
  int depth = 0;
  for (; rtf_[pos_]; ++pos_) {
    const char c = rtf_[pos_];
    if (c == '\\') {
      // An escaped brace is stepped over and does not count towards the depth.
      if (rtf_[pos_ + 1]) ++pos_;
      continue;
    }
    if (c == '{') ++depth;
    if (c == '}' && --depth == 0) {
      ++pos_;
      break;
    }
  }
  // A line break behind a skipped group would otherwise be read as text and open the result with
  // an empty line.
  if (rtf_[pos_] == '\r' && rtf_[pos_ + 1] == '\n') pos_ += 2;
}

bool RtfReader::ReadControlWord(MarkupRun& run) {
  const size_t start = ++pos_;
  while (IsRtfWordChar(rtf_[pos_])) ++pos_;
  const std::string word(rtf_ + start, pos_ - start);
  // One blank ends the word and belongs to it; a second one is text.
  if (rtf_[pos_] == ' ') ++pos_;
  for (const RtfWord& known : kRtfWords) {
    if (word != known.word) continue;
    known.apply(run);
    return true;
  }
  return false;
}

bool RtfReader::NextRun(MarkupRun& run) {
  run = MarkupRun{};
  std::string text;
  while (rtf_[pos_]) {
    const char c = rtf_[pos_];
    if (c == '{') {
      if (!outerOpened_) {
        outerOpened_ = true;
        ++pos_;
        continue;
      }
      // Text collected so far is returned first, with the position left on the brace; the next
      // call then skips the group.
      if (!text.empty()) break;
      SkipGroup();
      continue;
    }
    if (c == '}') {
      ++pos_;
      if (!text.empty()) break;
      continue;
    }
    if (c != '\\') {
      text += c;
      ++pos_;
      continue;
    }
    const char next = rtf_[pos_ + 1];
    if (next >= 'a' && next <= 'z') {
      // The word stays unread while text is waiting, so "a\b c" gives three runs: "a", bold and
      // "c".
      if (!text.empty()) break;
      if (ReadControlWord(run)) return true;
      continue;
    }
    if (next == '\'' && HexValue(rtf_[pos_ + 2]) >= 0 && HexValue(rtf_[pos_ + 3]) >= 0) {
      // Two hex digits make one byte: "\'e5" gives 14 * 16 + 5 = 229.
      const char code = char(HexValue(rtf_[pos_ + 2]) * 16 + HexValue(rtf_[pos_ + 3]));
      if (code) text += code;  // a text holds no NUL
      pos_ += 4;
      continue;
    }
    // An escaped character is the character itself; a backslash with nothing after it is dropped.
    if (next) text += next;
    pos_ += next ? 2 : 1;
  }
  if (text.empty()) return false;
  run.text = text.c_str();
  return true;
}

CString RtfToMarkup(const char* rtf) {
  RtfReader reader(rtf);
  std::string markup;
  MarkupState on;
  MarkupRun run;
  // Where the last reset began while no text has followed it: the control ends a run of several attributes with
  // one word each, and one reset stands for all of them, so that a text comes back as it was written.
  size_t reset = std::string::npos;
  while (reader.NextRun(run)) {
    if (!run.IsCode()) {
      for (const char* p = run.text; *p; ++p) markup += *p == '@' ? "@@" : std::string(1, *p);
      reset = std::string::npos;
    } else if (run.tab) {
      markup.append(kMarkupTabBlanks, ' ');
      reset = std::string::npos;
    } else if (run.normal) {
      // With bold and italic on, "\b0\i0" first writes "@n@k"; the second word cuts that back to
      // where the reset began and writes "@n" alone. Codes cut away are not lost, since those
      // still on are written again from the state.
      if (reset != std::string::npos) markup.resize(reset);
      reset = markup.size();
      if (run.boldOff) on.bold = false;
      if (run.italicOff) on.italic = false;
      if (run.underlineOff) on.underline = false;
      if (run.superscriptOff) on.superscript = false;
      markup += "@n";
      if (on.bold) markup += "@f";
      if (on.italic) markup += "@k";
      if (on.underline) markup += "@U";
      if (on.superscript) markup += "@u";
    } else if (run.bold) {
      markup += "@f", on.bold = true;
    } else if (run.italic) {
      markup += "@k", on.italic = true;
    } else if (run.underline) {
      markup += "@U", on.underline = true;
    } else if (run.superscript) {
      markup += "@u", on.superscript = true;
    }
  }
  return markup.c_str();
}
