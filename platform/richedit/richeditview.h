#pragma once
// Inside the rich-edit control: its fonts (one a combination of effects, all of the default face and size), the
// lines its paragraphs wrap into, and its painting. The keys and clicks and the painting measure alike through it.

#include <array>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/gdi/gdidefs.h"
#include "platform/richedit/richtext.h"
#include "platform/ui/handles.h"

namespace richedit {

// The text's distance from the client area's left and top edges.
constexpr int kInsetX = 2;
constexpr int kInsetY = 1;

// The fonts of the control's face and size, made when first asked; a superscript is two thirds high.
class CRichFonts {
 public:
  CRichFonts() = default;
  ~CRichFonts() { Reset(); }
  CRichFonts(const CRichFonts&) = delete;
  CRichFonts& operator=(const CRichFonts&) = delete;

  void SetFace(const std::string& face, LONG twips);
  const std::string& Face() const { return face_; }
  LONG Twips() const { return twips_; }
  HFONT Font(HDC dc, uint8_t format);
  // The advance of each byte in the format's font.
  const std::array<int, 256>& Widths(HDC dc, uint8_t format);
  int LineHeight(HDC dc);

 private:
  void Reset();

  std::string face_ = "Arial";
  LONG twips_ = 200;
  std::array<HFONT, 16> fonts_{};
  std::array<std::array<int, 256>, 16> widths_{};
  std::array<bool, 16> measured_{};
  int lineHeight_ = 0;
};

// A shown line: text positions [start, end), without its paragraph mark; x of each position from start to end.
struct RichLine {
  int start = 0;
  int end = 0;
  std::vector<int> x;  // end - start + 1 entries, the first 0
};

// Breaks the content into lines: at every paragraph mark and, when width > 0, after the last blank that keeps a
// line within width (a word longer than the line is cut). A tab advances to the next half inch.
std::vector<RichLine> LayOutLines(HDC dc, CRichFonts& fonts, const richtext::Content& content, int width);
int LineOf(const std::vector<RichLine>& lines, int position);
// The position nearest to x on the line.
int PositionAt(const RichLine& line, int x);

struct RichPaint {
  const richtext::Content* content = nullptr;
  const std::vector<RichLine>* lines = nullptr;
  int firstLine = 0;
  int selStart = 0;
  int selEnd = 0;
  int caret = -1;  // -1: not shown
};
void PaintRichText(HDC dc, CRichFonts& fonts, const RECT& client, const RichPaint& view);

}  // namespace richedit
