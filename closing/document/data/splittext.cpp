#include "closing/document/data/splittext.h"

std::vector<CString> SplitAtSeparator(const CString& text, char separator) {
  std::vector<CString> parts;
  int start = 0;
  for (int at; (at = text.Find(separator, start)) >= 0; start = at + 1) parts.push_back(text.Mid(start, at - start));
  parts.push_back(text.Mid(start));
  return parts;
}

std::vector<CString> SplitTextLines(const CString& text) {
  std::vector<CString> lines = SplitAtSeparator(text, '\r');
  for (CString& line : lines)
    if (!line.IsEmpty() && line[0] == '\n') line = line.Mid(1);
  return lines;
}
