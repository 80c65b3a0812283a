#pragma once
// CMLDC: a device context that draws and measures long multi-line texts with the "@" markup, in which a tag is
// "@" and a letter, some followed by fixed-width decimal digits, and "@@" is a literal "@". Printing callers lay
// a long text out one rectangle (page) at a time and go on from where the last call stopped.
//
//   @A red text (not in print mode)     @F nnn size in percent         @H header box (screen drawing only)
//   @R line break                       @S the symbol face             @U underline
//   @d subscript   @u superscript       @f bold   @k italic            @n back to normal
//   @h text@nn    text right-aligned at nn percent
//   @j nn text@mm text from nn percent (also of later lines), unwrapped, cut at mm percent
//   @v nn         text from nn percent (also of later lines)
//   @l nnn c mmm  a horizontal line from nnn to mmm percent (drawing only)
//   @p            page end in print mode     @r nn  line break advancing nn percent of a line
//
// Digits that the text does not hold (it ends too early) count as 0.

#include <string_view>

#include "platform/appfw/dc.h"
#include "platform/ui/paint.h"

constexpr int kMarkupScreen = 1;
constexpr int kMarkupPrint = 2;

class CMLDC : public CDC {
  DECLARE_DYNAMIC(CMLDC)
 public:
  // A context of its own: the window's paint context (fromPaint) or a display context for measuring. Throws
  // CResourceException when none can be had.
  CMLDC(HWND window, BOOL fromPaint);
  // No context: the caller lends one (LendContext) and takes it back (ReturnContext) before the object dies.
  CMLDC();
  ~CMLDC() override;

  void LendContext(HDC output, HDC attribute);
  void ReturnContext();
  void SetBaseFont(const char* faceName, int height, bool bold, bool italic, bool underline);

  // Lays text (length characters, -1: all) out in rect moved by (dx, dy); draw 0 only measures. Answers the
  // height used; 0 for a call made while another runs.
  int DrawMarkup(int mode, const char* text, int length, const RECT* rect, int dx, int dy, UINT format, BOOL draw);
  int GetStopPosition() const { return m_stopPosition; }
  // Selects the font of the style (the symbol face, a percent of the base height) and answers the font that was
  // selected before; the DC keeps its font when none can be made.
  CFont* CreateMarkupFont(bool symbol, int percent, bool bold, bool italic, bool underline);
  int GetLineHeight() const;

  char m_faceName[32] = "Arial";
  int m_baseHeight = 0;  // logical height of the base font (negative: a character height)
  int m_bold = 0, m_italic = 0, m_underline = 0;

 private:
  friend class CMarkupLayout;
  void SetResolution();
  int m_fromPaint = 0;
  int m_ownership = 2;  // 1: the object obtained its context itself; 2: lent
  HWND m_window = nullptr;
  PAINTSTRUCT m_paint;
  int m_stopPosition = 0;
};
