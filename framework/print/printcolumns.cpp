/*
 * Wraps texts to per-cent columns and prints them side by side as one row. Left and Right pass
 * through Add, which wraps each text at once in the font it will print in and stores the lines;
 * Print then writes line n of every column before it feeds to line n + 1. Wrapping depends on the
 * print's current font, so the font must be in force before a column is added.
 */
#include "framework/print/printcolumns.h"

#include <algorithm>
#include <utility>

#include "framework/print/printdata.h"

namespace {

// The text's lines at its line ends (LF, or CR LF).
std::vector<CString> OwnLines(const CString& text) {
  // A line end at the very end of the text yields a last empty line, and an empty text yields one
  // empty line, so the result is never empty.
  std::vector<CString> lines;
  int start = 0;
  for (int end; (end = text.Find('\n', start)) >= 0; start = end + 1) {
    CString line = text.Mid(start, end - start);
    if (!line.IsEmpty() && line[line.GetLength() - 1] == '\r') line = line.Left(line.GetLength() - 1);
    lines.push_back(line);
  }
  CString last = text.Mid(start);
  if (!last.IsEmpty() && last[last.GetLength() - 1] == '\r') last = last.Left(last.GetLength() - 1);
  lines.push_back(last);
  return lines;
}

// The longest beginning of a word that fits, one character at least so that the wrap always goes on.
int FittingPrefix(const CPrintData& print, const CString& word, int left, int right) {
  // Binary search on the length. The middle is rounded up so that low = middle always advances;
  // with ten characters of which six fit, it tries 6, 8 and 7 and returns 6. A length of 1 is
  // returned without being measured.
  int low = 1, high = word.GetLength();
  while (low < high) {
    const int middle = (low + high + 1) / 2;
    if (print.TextFits(word.Left(middle), left, right))
      low = middle;
    else
      high = middle - 1;
  }
  return low;
}

void WrapLine(const CPrintData& print, const CString& line, int left, int right, bool breakWords,
              std::vector<CString>& out) {
  // A line that fits keeps its blanks as they are; once a line is wrapped, runs of blanks shrink
  // to one.
  if (print.TextFits(line, left, right)) {
    out.push_back(line);
    return;
  }
  const size_t before = out.size();
  CString current;
  const auto flush = [&] {
    if (!current.IsEmpty()) out.push_back(current);
    current.Empty();
  };
  // Running up to and including the length lets a trailing blank end in an empty word, which is
  // skipped.
  for (int start = 0; start <= line.GetLength();) {
    int blank = line.Find(' ', start);
    if (blank < 0) blank = line.GetLength();
    CString word = line.Mid(start, blank - start);
    start = blank + 1;
    if (word.IsEmpty()) continue;
    const CString joined = current.IsEmpty() ? word : current + " " + word;
    if (print.TextFits(joined, left, right)) {
      current = joined;
      continue;
    }
    flush();
    // The fitting pieces go out as lines of their own, and the remainder becomes the start of the
    // next line, where later words can join it.
    while (breakWords && !print.TextFits(word, left, right)) {
      const int taken = FittingPrefix(print, word, left, right);
      out.push_back(word.Left(taken));
      word = word.Mid(taken);
    }
    current = word;
  }
  flush();
  if (out.size() == before) out.push_back(CString());  // a line of blanks alone
}

}  // namespace

std::vector<CString> WrapToColumn(const CPrintData& print, const CString& text, int left, int right, bool breakWords) {
  std::vector<CString> lines;
  for (const CString& line : OwnLines(text)) WrapLine(print, line, left, right, breakWords, lines);
  return lines;
}

CPrintColumnRow& CPrintColumnRow::Add(const CString& text, int left, int right, bool alignRight, FontChoice font) {
  // The font is selected before WrapToColumn measures; a column without one is measured in
  // whatever font the previous call left.
  if (font) font();
  // An amount is one word, which is never broken: it reaches left of its column rather than be split.
  columns_.push_back({WrapToColumn(print_, text, left, right, !alignRight), left, right, alignRight, std::move(font)});
  return *this;
}

CPrintColumnRow& CPrintColumnRow::Left(const CString& text, int left, int right, FontChoice font) {
  return Add(text, left, right, false, std::move(font));
}

CPrintColumnRow& CPrintColumnRow::Right(const CString& text, int left, int right, FontChoice font) {
  return Add(text, left, right, true, std::move(font));
}

int CPrintColumnRow::Print() {
  // Columns of 1 and 3 lines make a row of 3 with two line feeds. The page check comes before
  // anything is printed, so the row can move as a whole; a single line does not ask for it.
  size_t lines = 1;
  for (const Column& column : columns_) lines = std::max(lines, column.lines.size());
  if (lines > 1) print_.NeedsNewPage(int(lines));
  for (size_t n = 0; n < lines; ++n) {
    if (n > 0) print_.LineFeed(100);
    for (const Column& column : columns_) {
      if (n >= column.lines.size() || column.lines[n].IsEmpty()) continue;
      // Selected again for every line, because the neighbouring column may have changed the font
      // in between.
      if (column.font) column.font();
      if (column.alignRight)
        print_.PrintRight(column.right, column.lines[n], 0);
      else
        print_.PrintValue(column.left, column.lines[n], 0);
    }
  }
  return int(lines);
}
