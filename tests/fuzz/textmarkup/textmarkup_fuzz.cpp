// Feeds arbitrary bytes to the RTF reader as an RTF text and as a markup, checking what must hold for any input:
// the reader ends, the text of its markup survives the way to RTF and back, and scanning always moves on.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "reporteditor/textmarkup.h"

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
  MarkupRun run;
  for (size_t pos = 0; pos < input.size();) {
    const size_t next = ScanMarkupRun(input.c_str(), pos, run);
    Check(next > pos && next <= input.size());
    pos = next;
  }
  return 0;
}
