// Feeds arbitrary bytes to the RTF reader as an RTF text and as a markup, and to the rich-edit control's RTF reader,
// checking what must hold for any input: the readers end, the text of a markup survives the way to RTF and back,
// the control reads back what it writes, its text survives the way through the markup, and scanning moves on.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "closing/report/print/textmarkup.h"
#include "platform/richedit/richtext.h"

namespace {

void Check(bool condition) {
  if (!condition) abort();
}

// The control writes a line break after each paragraph mark; the way through the panes depends on it.
std::string WithControlBreaks(std::string rtf) {
  for (size_t at; (at = rtf.find("\\r\\n\\par ")) != std::string::npos;) rtf.replace(at, 9, "\\par\r\n");
  return rtf;
}

// The markup's text as the pane shows it: the attribute codes left out, "@@" one "@".
std::string Visible(const char* markup) {
  std::string text;
  for (const char* p = markup; *p; ++p) {
    if (p[0] == '@' && p[1] && std::string("fkUun").find(p[1]) != std::string::npos) {
      ++p;
      continue;
    }
    if (p[0] == '@' && p[1] == '@') ++p;
    text += *p;
  }
  return text;
}

// The control's content read from the input: written and read again it is the same, and through the markup its
// text comes back with each tab as five blanks.
void CheckControlContent(const std::string& input) {
  const richtext::Content content = richtext::FromRtfOrText(input.c_str());
  Check(content.formats.size() == content.text.size());
  const std::string written = richtext::ToRtf(content, "Arial", 18);
  const richtext::Content again = richtext::FromRtf(written.c_str());
  Check(again.text == content.text && again.formats == content.formats);
  std::string expected;
  for (char c : content.text) expected += c == '\t' ? std::string(5, ' ') : std::string(1, c);
  const CString markup = RtfToMarkup(written.c_str());
  Check(richtext::FromRtf(MarkupToRtf(markup)).text == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  input.erase(std::remove(input.begin(), input.end(), '\0'), input.end());
  const CString markup = RtfToMarkup(input.c_str());
  // A markup read from RTF holds no tab code, so its text comes back whole.
  const std::string rtf = WithControlBreaks(static_cast<const char*>(MarkupToRtf(markup)));
  Check(Visible(RtfToMarkup(rtf.c_str())) == Visible(markup));
  // Any text as markup converts and reads back without a fault.
  const CString again = RtfToMarkup(MarkupToRtf(input.c_str()));
  Check(again.GetLength() >= 0);
  CheckControlContent(input);
  MarkupRun run;
  for (size_t pos = 0; pos < input.size();) {
    const size_t next = ScanMarkupRun(input.c_str(), pos, run);
    Check(next > pos && next <= input.size());
    pos = next;
  }
  return 0;
}
