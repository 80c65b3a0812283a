#pragma once
// A list's texts in columns of their own. Every text of a print wraps inside its column the same way: at blanks,
// and a word wider than its column where it must, so that nothing is cut away and nothing runs over the next
// column; the text's own line ends stay line ends. An amount, right-aligned, is never broken.

#include <functional>
#include <vector>

#include "platform/base/cstring.h"

class CPrintData;

// The lines of the text as they fit between the two per-cent edges in the print's current font; at least one.
// Without breakWords a word wider than the column stands whole on a line of its own.
std::vector<CString> WrapToColumn(const CPrintData& print, const CString& text, int left, int right,
                                  bool breakWords = true);

// One row of a list whose columns wrap each inside its own edges, in the print's current font or a font of the
// column's own. Line n of every column stands on the row's line n, so that the columns stay side by side over a
// page break; a row of several lines that fits on a page starts on a page that holds it whole.
class CPrintColumnRow {
 public:
  // Selects a column's font on the print, for its measuring and for each of its lines. A row gives each of its
  // columns a font, or none: a column without one takes the font in force as it prints.
  using FontChoice = std::function<void()>;

  explicit CPrintColumnRow(CPrintData& print) : print_(print) {}
  // A text that starts at the left edge.
  CPrintColumnRow& Left(const CString& text, int left, int right, FontChoice font = nullptr);
  // A text that ends at the right edge, as amounts do; it wraps only at blanks.
  CPrintColumnRow& Right(const CString& text, int left, int right, FontChoice font = nullptr);
  // Prints the row and leaves the print position on its last line, for more beside it; the number of lines.
  int Print();

 private:
  struct Column {
    std::vector<CString> lines;
    int left = 0, right = 0;
    bool alignRight = false;
    FontChoice font;
  };
  CPrintColumnRow& Add(const CString& text, int left, int right, bool alignRight, FontChoice font);
  CPrintData& print_;
  std::vector<Column> columns_;
};
