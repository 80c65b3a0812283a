// The rich-edit control's fonts, lines and painting.

#include "platform/richedit/richeditview.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/gdi/units.h"

namespace richedit {

namespace {

constexpr int kTabTwips = 720;  // the default tab stops, half an inch apart

int PixelsOfTwips(HDC dc, int twips) { return MulDiv(twips, GetDeviceCaps(dc, LOGPIXELSY), 1440); }

int TabStopAfter(HDC dc, int x) {
  const int step = std::max(1, PixelsOfTwips(dc, kTabTwips));
  return (x / step + 1) * step;
}

}  // namespace

void CRichFonts::SetFace(const std::string& face, LONG twips) {
  Reset();
  face_ = face;
  twips_ = std::clamp<LONG>(twips, 20, 1440 * 4);
}

void CRichFonts::Reset() {
  for (HFONT& font : fonts_) {
    if (font) DeleteObject(font);
    font = nullptr;
  }
  measured_.fill(false);
  lineHeight_ = 0;
}

HFONT CRichFonts::Font(HDC dc, uint8_t format) {
  format &= 15;
  if (fonts_[format]) return fonts_[format];
  int height = PixelsOfTwips(dc, int(twips_));
  if (format & richtext::kSuperscript) height = height * 2 / 3;
  fonts_[format] = CreateFontA(-std::max(1, height), 0, 0, 0, (format & richtext::kBold) ? FW_BOLD : FW_NORMAL,
                               (format & richtext::kItalic) ? 1 : 0, (format & richtext::kUnderline) ? 1 : 0, 0,
                               ANSI_CHARSET, 0, 0, 0, 0, face_.c_str());
  return fonts_[format];
}

const std::array<int, 256>& CRichFonts::Widths(HDC dc, uint8_t format) {
  format &= 15;
  if (!measured_[format]) {
    const HGDIOBJ old = SelectObject(dc, HGDIOBJ(Font(dc, format)));
    GetCharWidth32A(dc, 0, 255, widths_[format].data());
    SelectObject(dc, old);
    measured_[format] = true;
  }
  return widths_[format];
}

int CRichFonts::LineHeight(HDC dc) {
  if (lineHeight_ == 0) {
    const HGDIOBJ old = SelectObject(dc, HGDIOBJ(Font(dc, 0)));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    lineHeight_ = std::max(1, int(metrics.tmHeight + metrics.tmExternalLeading));
  }
  return lineHeight_;
}

namespace {

// The x after the character at position i that starts at x.
int AdvanceOf(HDC dc, CRichFonts& fonts, const richtext::Content& content, int i, int x) {
  const char c = content.text[size_t(i)];
  if (c == '\t') return TabStopAfter(dc, x);
  return x + fonts.Widths(dc, content.formats[size_t(i)])[static_cast<unsigned char>(c)];
}

// Where a line that starts at start and runs past width breaks: after the last blank before the overflow, else
// before the overflowing character (at least one character a line).
int WrapPoint(const richtext::Content& content, int start, int overflow) {
  for (int i = overflow; i > start; --i)
    if (content.text[size_t(i - 1)] == ' ') return i;
  return std::max(overflow, start + 1);
}

// The line from start: up to the paragraph's end or, when width > 0, to where it wraps. A blank may hang past the
// edge; anything else wraps. Measures only as far as the line reaches, so a long paragraph lays out in one pass.
RichLine LayOutLine(HDC dc, CRichFonts& fonts, const richtext::Content& content, int start, int paragraphEnd,
                    int width) {
  RichLine line{start, paragraphEnd, {0}};
  for (int i = start; i < paragraphEnd; ++i) {
    const int next = AdvanceOf(dc, fonts, content, i, line.x.back());
    if (width > 0 && next > width && content.text[size_t(i)] != ' ') {
      line.end = WrapPoint(content, start, i);
      if (line.end > i) line.x.push_back(next);  // a first character wider than the line stays on it
      line.x.resize(size_t(line.end - start + 1));
      return line;
    }
    line.x.push_back(next);
  }
  return line;
}

}  // namespace

std::vector<RichLine> LayOutLines(HDC dc, CRichFonts& fonts, const richtext::Content& content, int width) {
  std::vector<RichLine> lines;
  const int size = int(content.Size());
  int start = 0;
  while (true) {
    int paragraphEnd = start;
    while (paragraphEnd < size && content.text[size_t(paragraphEnd)] != '\r') ++paragraphEnd;
    for (int lineStart = start;;) {
      lines.push_back(LayOutLine(dc, fonts, content, lineStart, paragraphEnd, width));
      if (lines.back().end >= paragraphEnd) break;
      lineStart = lines.back().end;
    }
    if (paragraphEnd >= size) break;
    start = paragraphEnd + 1;
  }
  return lines;
}

int LineOf(const std::vector<RichLine>& lines, int position) {
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (position < lines[i + 1].start) return int(i);
  return int(lines.size()) - 1;
}

int PositionAt(const RichLine& line, int x) {
  for (size_t i = 0; i + 1 < line.x.size(); ++i)
    if (x < (line.x[i] + line.x[i + 1]) / 2) return line.start + int(i);
  return line.end;
}

namespace {

// Draws the stretch [from, to) of a line, all of one format and one selection state and without a tab, at x.
void DrawStretch(HDC dc, CRichFonts& fonts, const richtext::Content& content, int from, int to, int x, int y,
                 bool selected) {
  const HGDIOBJ old = SelectObject(dc, HGDIOBJ(fonts.Font(dc, content.formats[size_t(from)])));
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  TextOutA(dc, x, y, content.text.c_str() + from, to - from);
  SelectObject(dc, old);
}

}  // namespace

void PaintRichText(HDC dc, CRichFonts& fonts, const RECT& client, const RichPaint& view) {
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  const int lineHeight = fonts.LineHeight(dc);
  const auto& content = *view.content;
  const auto& lines = *view.lines;
  int y = kInsetY;
  for (size_t n = size_t(std::max(0, view.firstLine)); n < lines.size() && y < client.bottom; ++n, y += lineHeight) {
    const RichLine& line = lines[n];
    // The selection's background, then the text in stretches of one format, selection state and no tab.
    const int selFrom = std::clamp(view.selStart, line.start, line.end);
    const int selTo = std::clamp(view.selEnd, line.start, line.end);
    if (selTo > selFrom) {
      const RECT band{kInsetX + line.x[size_t(selFrom - line.start)], y,
                      kInsetX + line.x[size_t(selTo - line.start)], y + lineHeight};
      FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    for (int from = line.start; from < line.end;) {
      const bool selected = from >= view.selStart && from < view.selEnd;
      int to = from + 1;
      while (to < line.end && content.formats[size_t(to)] == content.formats[size_t(from)] &&
             (to >= view.selStart && to < view.selEnd) == selected && content.text[size_t(to)] != '\t' &&
             content.text[size_t(from)] != '\t')
        ++to;
      if (content.text[size_t(from)] != '\t')
        DrawStretch(dc, fonts, content, from, to, kInsetX + line.x[size_t(from - line.start)], y, selected);
      from = to;
    }
    if (view.caret >= line.start && view.caret <= line.end && int(n) == LineOf(lines, view.caret)) {
      const RECT caret{kInsetX + line.x[size_t(view.caret - line.start)], y,
                       kInsetX + line.x[size_t(view.caret - line.start)] + 1, y + lineHeight};
      FillRect(dc, &caret, GetSysColorBrush(COLOR_WINDOWTEXT));
    }
  }
}

}  // namespace richedit
