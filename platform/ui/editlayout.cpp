/*
 * Turns edit text into shown lines and supplies the widths, line height and indents used to place
 * them. BreakEditLines measures the whole text once, cuts it at each CR LF and passes every piece
 * to WrapLine when a wrap width is given. Measuring goes through one shared set of replaceable
 * functions, with fixed cell sizes where none is set.
 */
#include "platform/ui/editlayout.h"

#include <algorithm>

#include "platform/ui/controlimpl.h"

namespace {

constexpr UINT kCaretBlinkTime = 530;

ui::TextMeasure& Measure() {
  static ui::TextMeasure measure;
  return measure;
}

// Appends the lines of text[start, end), wrapped before the word that would pass the width.
void WrapLine(const std::string& text, int start, int end, const std::vector<int>& extents, int width,
              std::vector<ui::EditLine>& lines) {
  // extents[i] is the extent after text[i] from the start of the text; a line's width is measured from its start.
  auto widthOf = [&](int from, int to) { return to <= from ? 0 : extents[size_t(to - 1)] - (from > 0 ? extents[size_t(from - 1)] : 0); };
  int from = start;
  while (true) {
    if (width <= 0 || widthOf(from, end) <= width) {
      lines.push_back({from, end, false});
      return;
    }
    int fits = from + 1;  // at least one character a line
    while (fits < end && widthOf(from, fits + 1) <= width) ++fits;
    // Reached only when a single character is left and it alone is wider than the width.
    if (fits >= end) {
      lines.push_back({from, end, false});
      return;
    }
    // With room for two characters, "ab cd" gives fits = 2, the space itself: the line is [0, 3)
    // and its space hangs past the width.
    int space = fits;  // a space inside the fitting part, or the one right after it, ends the line
    while (space > from && text[size_t(space)] != ' ') --space;
    if (space > from || text[size_t(from)] == ' ') {
      lines.push_back({from, space + 1, true});
      from = space + 1;
    } else {
      // A word longer than the width is cut; no space ends the line, so softBreak stays false.
      lines.push_back({from, fits, false});
      from = fits;
    }
    // A space that ends the piece adds no empty line after it.
    if (from >= end) return;
  }
}

}  // namespace

namespace ui {

void SetTextMeasure(const TextMeasure& measure) { Measure() = measure; }

std::vector<int> MeasureExtents(HWND control, const std::string& text) {
  std::vector<int> extents(text.size());
  if (text.empty()) return extents;
  if (Measure().extents) {
    Measure().extents(control, text.data(), int(text.size()), extents.data());
    return extents;
  }
  for (size_t i = 0; i < text.size(); ++i) extents[i] = int(i + 1) * kCharWidth;
  return extents;
}

int MeasureLineHeight(HWND control) {
  const int height = Measure().lineHeight ? Measure().lineHeight(control) : kLineHeight;
  // Callers divide by this height, so it must not be zero.
  return std::max(1, height);
}

std::vector<EditLine> BreakEditLines(HWND control, const std::string& text, int width) {
  std::vector<EditLine> lines;
  const std::vector<int> extents = width > 0 ? MeasureExtents(control, text) : std::vector<int>();
  size_t start = 0;
  while (true) {
    const size_t found = text.find("\r\n", start);
    const size_t end = found == std::string::npos ? text.size() : found;
    if (width > 0)
      WrapLine(text, int(start), int(end), extents, width, lines);
    else
      lines.push_back({int(start), int(end), false});
    // Text that is empty or ends in CR LF still gets a final empty line, so the result always has
    // a line to index.
    if (found == std::string::npos) return lines;
    start = found + 2;
  }
}

int EditLineIndent(DWORD style, int lineWidth, int areaWidth) {
  const int room = std::max(0, areaWidth - lineWidth);
  if (style & ES_RIGHT) return room;
  if (style & ES_CENTER) return room / 2;
  return 0;
}

int EditLineShownWidth(const EditLine& line, const std::vector<int>& extentsOfLine) {
  const int shown = std::min(int(extentsOfLine.size()), line.end - line.start - (line.softBreak ? 1 : 0));
  return shown > 0 ? extentsOfLine[size_t(shown - 1)] : 0;
}

// A position where a wrapped line starts belongs to that line, not to the end of the one before.
int EditLineOf(const std::vector<EditLine>& lines, int position) {
  int line = 0;
  for (int i = 0; i < int(lines.size()); ++i)
    if (lines[size_t(i)].start <= position) line = i;
  return line;
}

}  // namespace ui

UINT GetCaretBlinkTime() { return kCaretBlinkTime; }
