#pragma once
// The text markup of the annual report's texts and its conversion to and from RTF. The markup is plain text with
// line breaks and two-character codes: "@f" bold, "@k" italic, "@U" underline, "@u" superscript (each on until
// "@n", which turns every one off), "@v" and two more characters a tab, "@@" the character "@"; any other "@"
// is text. The text panes show it as RTF and give RTF back; the report printing writes the RTF body.

#include <cstddef>

#include "platform/base/cstring.h"

// One piece of a text while converting: a stretch of text, or one code.
struct MarkupRun {
  CString text;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool superscript = false;
  // Only from RTF, always with normal set.
  bool boldOff = false;
  bool italicOff = false;
  bool underlineOff = false;
  bool superscriptOff = false;
  bool normal = false;
  bool tab = false;

  bool IsCode() const {
    return bold || italic || underline || superscript || normal || tab;
  }
};

// The run of the markup that starts at position start, with the position after it; the end of the text gives an
// empty text run at the same position.
size_t ScanMarkupRun(const char* markup, size_t start, MarkupRun& run);

// "{\rtf1 " + the body + "}".
CString MarkupToRtf(const char* markup);
// The RTF of the markup's runs; every CR LF becomes "\r\n\par " (two words readers ignore, then the paragraph).
CString MarkupToRtfBody(const char* markup);
// The markup of an RTF text: the outermost group's text and the control words of the markup, every other group
// (font table, colours) and word dropped; a tab becomes five blanks.
CString RtfToMarkup(const char* rtf);

// Reads an RTF text token by token: a stretch of text or a control word that the markup knows.
class RtfReader {
 public:
  explicit RtfReader(const char* rtf) : rtf_(rtf ? rtf : "") {}
  // The next run; false at the end of the text.
  bool NextRun(MarkupRun& run);

 private:
  void SkipGroup();
  // The control word at the backslash; true when it is one the markup knows, set on the run.
  bool ReadControlWord(MarkupRun& run);

  const char* rtf_;
  size_t pos_ = 0;
  bool outerOpened_ = false;
};
