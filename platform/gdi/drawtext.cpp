// DrawText: lines, word breaks, prefixes, tabs, ellipses and alignment in a rectangle.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/ui/rect.h"

namespace {

struct Line {
  std::string text;
  int underline = -1;  // index of the character a prefix marks, or -1
};

// Removes the prefix characters: "&x" marks x, "&&" is a literal ampersand.
Line StripPrefixes(std::string_view text, bool keepPrefixes) {
  Line line;
  if (keepPrefixes) {
    line.text = text;
    return line;
  }
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != '&') line.underline = int(line.text.size());
    } else if (text[i] == '&') {
      continue;
    }
    line.text += text[i];
  }
  return line;
}

class Measurer {
 public:
  Measurer(HDC hdc, UINT format) : hdc_(hdc) {
    TEXTMETRICA tm;
    GetTextMetricsA(hdc, &tm);
    metrics_ = tm;
    expandTabs_ = (format & DT_EXPANDTABS) != 0;
    const int tabChars = (format & DT_TABSTOP) ? int((format >> 8) & 0xFF) : 8;
    tabWidth_ = std::max(1, tabChars * tm.tmAveCharWidth);
  }

  int Width(std::string_view text) const {
    int x = 0;
    ForEachPiece(text, [&](std::string_view piece, int pieceX) { x = pieceX + Plain(piece); });
    return x;
  }

  // Calls action for every run without tabs with its x offset from the line's start.
  template <class F>
  void ForEachPiece(std::string_view text, F&& action) const {
    int x = 0;
    size_t start = 0;
    while (true) {
      const size_t tab = expandTabs_ ? text.find('\t', start) : std::string_view::npos;
      const std::string_view piece = text.substr(start, tab == std::string_view::npos ? tab : tab - start);
      action(piece, x);
      if (tab == std::string_view::npos) return;
      x += Plain(piece);
      x = (x / tabWidth_ + 1) * tabWidth_;
      start = tab + 1;
    }
  }

  int Plain(std::string_view text) const {
    SIZE size;
    GetTextExtentPoint32A(hdc_, text.data(), int(text.size()), &size);
    return size.cx;
  }

  const TEXTMETRICA& Metrics() const { return metrics_; }

 private:
  HDC hdc_;
  TEXTMETRICA metrics_;
  bool expandTabs_ = false;
  int tabWidth_ = 64;
};

std::vector<std::string_view> SplitParagraphs(std::string_view text) {
  std::vector<std::string_view> paragraphs;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    paragraphs.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  paragraphs.push_back(text.substr(start));
  return paragraphs;
}

// Greedy breaking after blanks; a word wider than the line stays whole on a line of its own, and the blanks at
// a break are dropped.
void BreakParagraph(const Line& paragraph, int width, const Measurer& measure, std::vector<Line>& lines) {
  const std::string& text = paragraph.text;
  size_t lineStart = 0;
  while (true) {
    size_t end = lineStart;
    size_t lastFit = std::string::npos;
    while (end < text.size()) {
      size_t wordEnd = end;
      while (wordEnd < text.size() && text[wordEnd] == ' ') ++wordEnd;
      while (wordEnd < text.size() && text[wordEnd] != ' ') ++wordEnd;
      if (measure.Width(std::string_view(text).substr(lineStart, wordEnd - lineStart)) > width &&
          lastFit != std::string::npos)
        break;
      lastFit = wordEnd;
      end = wordEnd;
    }
    Line line{text.substr(lineStart, end - lineStart), -1};
    if (paragraph.underline >= int(lineStart) && paragraph.underline < int(end))
      line.underline = paragraph.underline - int(lineStart);
    lines.push_back(std::move(line));
    while (end < text.size() && text[end] == ' ') ++end;
    if (end >= text.size()) return;
    lineStart = end;
  }
}

// Shortens a line that is too wide and ends it with "...". A path (Windows or host) keeps its last part and loses
// the middle.
void AddEllipsis(Line& line, int width, UINT format, const Measurer& measure) {
  if (measure.Width(line.text) <= width) return;
  const std::string dots = "...";
  std::string head = line.text;
  std::string tail;
  if (format & DT_PATH_ELLIPSIS) {
    const size_t slash = line.text.find_last_of("\\/");  // a Windows path or the host's
    if (slash != std::string::npos) {
      head = line.text.substr(0, slash);
      tail = line.text.substr(slash);
    }
  }
  while (!head.empty() && measure.Width(head + dots + tail) > width) {
    head.pop_back();
    if (format & DT_WORD_ELLIPSIS) {
      while (!head.empty() && head.back() != ' ') head.pop_back();
    }
  }
  line.text = head + dots + tail;
  if (line.underline >= int(head.size())) line.underline = -1;
}

// How far the ink of the lines reaches outside their measured boxes: left of the first character's origin, right
// of the widest advance, above the first line's cell and below the last one's. The text is moved in by the
// overhang and the measured box grows by it, so that text drawn into its own measured box loses no ink.
struct InkOverhang {
  int left = 0, right = 0, top = 0, bottom = 0;
};

InkOverhang MeasureOverhang(HDC hdc, const std::vector<Line>& lines, const Measurer& measure) {
  InkOverhang over;
  const int cellHeight = measure.Metrics().tmHeight;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& text = lines[i].text;
    if (text.find('\t') != std::string::npos) continue;  // tabbed lines keep their stops
    RECT ink;
    if (!GetTextInkBox(hdc, text.c_str(), int(text.size()), &ink) || IsRectEmpty(&ink)) continue;
    over.left = std::max(over.left, int(-ink.left));
    over.right = std::max(over.right, int(ink.right - measure.Width(text)));
    if (i == 0) over.top = std::max(0, int(-ink.top));
    if (i + 1 == lines.size()) over.bottom = std::max(0, int(ink.bottom - cellHeight));
  }
  return over;
}

void DrawUnderline(HDC hdc, int x, int y, int width) {
  SIZE unit{1, 1};
  POINT pts[2] = {{0, 0}, {1, 1}};
  DPtoLP(hdc, pts, 2);
  unit.cy = std::max(1, std::abs(pts[1].y - pts[0].y));
  const RECT bar{x, y, x + width, y + unit.cy};
  HBRUSH brush = CreateSolidBrush(GetTextColor(hdc));
  FillRect(hdc, &bar, brush);
  DeleteObject(brush);
}

}  // namespace

int DrawTextA(HDC hdc, const char* text, int count, RECT* rect, UINT format) {
  if (!rect || GetMapMode(hdc) == 0) return 0;
  const std::string_view all(text ? text : "", !text ? 0 : count < 0 ? std::strlen(text) : size_t(count));
  const Measurer measure(hdc, format);
  const TEXTMETRICA& tm = measure.Metrics();
  // In a mapping whose y axis runs up (MM_TWIPS and kin) the lines go towards smaller y.
  POINT axis[2] = {{0, 0}, {0, 1}};
  LPtoDP(hdc, axis, 2);
  const int down = axis[1].y < axis[0].y ? -1 : 1;
  const int lineHeight = down * (tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0));
  const int width = rect->right - rect->left;
  const bool single = (format & DT_SINGLELINE) != 0;
  const bool noPrefix = (format & DT_NOPREFIX) != 0;

  std::vector<Line> lines;
  for (std::string_view paragraph : single ? std::vector<std::string_view>{all} : SplitParagraphs(all)) {
    const Line stripped = StripPrefixes(paragraph, noPrefix);
    if ((format & DT_WORDBREAK) && !single) BreakParagraph(stripped, width, measure, lines);
    else lines.push_back(stripped);
  }
  if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
    for (Line& line : lines) AddEllipsis(line, width, format, measure);

  const InkOverhang over = MeasureOverhang(hdc, lines, measure);
  int widest = 0;
  for (const Line& line : lines) widest = std::max(widest, measure.Width(line.text));
  widest += over.left + over.right;
  const int textHeight = lineHeight * int(lines.size()) + down * (over.top + over.bottom);
  int top = rect->top;
  if (single && (format & DT_VCENTER)) top = rect->top + (rect->bottom - rect->top - textHeight) / 2;
  else if (single && (format & DT_BOTTOM)) top = rect->bottom - textHeight;
  const int answer = std::abs(single && (format & (DT_VCENTER | DT_BOTTOM)) ? top - rect->top + textHeight : textHeight);

  if (format & DT_CALCRECT) {
    rect->right = rect->left + widest;
    rect->bottom = rect->top + textHeight;
    return answer;
  }

  const UINT oldAlign = SetTextAlign(hdc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  const UINT clipOption = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
  const bool showUnderline = !(format & DT_HIDEPREFIX);
  const bool onlyPrefix = (format & DT_PREFIXONLY) != 0;
  int y = top + down * over.top;
  for (const Line& line : lines) {
    const int lineWidth = measure.Width(line.text);
    int x = rect->left + over.left;
    if (format & DT_CENTER) x = rect->left + (width - lineWidth) / 2 + (over.left - over.right) / 2;
    else if (format & DT_RIGHT) x = rect->right - lineWidth - over.right;
    if (!onlyPrefix) {
      measure.ForEachPiece(line.text, [&](std::string_view piece, int pieceX) {
        ExtTextOutA(hdc, x + pieceX, y, clipOption, rect, piece.data(), UINT(piece.size()), nullptr);
      });
    }
    if (showUnderline && line.underline >= 0) {
      const int before = measure.Width(std::string_view(line.text).substr(0, size_t(line.underline)));
      const int charWidth = measure.Plain(std::string_view(line.text).substr(size_t(line.underline), 1));
      DrawUnderline(hdc, x + before, y + down * (tm.tmAscent + 1), charWidth);
    }
    y += lineHeight;
  }
  SetTextAlign(hdc, oldAlign);
  return answer;
}
