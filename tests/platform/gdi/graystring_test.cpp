// Greyed text: the grey comes from the brush or the system, the text's place ignores the context's alignment, a
// count limits the text, a procedure draws at the given place and is clipped to the given box, and the context's
// own colour and origin survive.

#include "platform/gdi/graystring.h"

#include <gtest/gtest.h>

#include "platform/gdi/text.h"
#include "tests/platform/gdi/canvas.h"

namespace {

// The columns (or rows) of the canvas that hold any ink, as the first and one past the last; {0, 0} for none.
struct InkBox {
  int left = 0, top = 0, right = 0, bottom = 0;
};
InkBox GrayInkOf(const Canvas& canvas) {
  InkBox box{canvas.width(), canvas.height(), 0, 0};
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.At(x, y) != RGB(255, 255, 255)) {
        box.left = std::min(box.left, x), box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1), box.bottom = std::max(box.bottom, y + 1);
      }
  return box.right ? box : InkBox{};
}

bool HasPixelOf(const Canvas& canvas, COLORREF color) {
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.At(x, y) == color) return true;
  return false;
}

class GrayFont {
 public:
  explicit GrayFont(HDC hdc) : hdc_(hdc) {
    font_ = CreateFontA(40, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    old_ = SelectObject(hdc, font_);
  }
  ~GrayFont() {
    SelectObject(hdc_, old_);
    DeleteObject(font_);
  }
  GrayFont(const GrayFont&) = delete;
  GrayFont& operator=(const GrayFont&) = delete;

 private:
  HDC hdc_;
  HFONT font_ = nullptr;
  HFONT old_ = nullptr;
};

TEST(GrayString, TheTextIsDrawnInTheBrushsGreyOrTheSystemsAtItsTopLeft) {
  struct Case {
    const char* name;
    COLORREF brushColor;  // CLR_INVALID: no brush
    COLORREF expected;
  };
  const Case cases[] = {
      {"solid brush", RGB(0x60, 0x70, 0x80), RGB(0x60, 0x70, 0x80)},
      {"no brush", CLR_INVALID, GetSysColor(COLOR_GRAYTEXT)},
  };
  for (const Case& c : cases) {
    Canvas canvas(300, 100);
    GrayFont font(canvas.dc());
    SetTextColor(canvas.dc(), RGB(0, 0, 0));
    SetTextAlign(canvas.dc(), TA_RIGHT | TA_BOTTOM);  // must not move the greyed text
    HBRUSH brush = c.brushColor == CLR_INVALID ? nullptr : CreateSolidBrush(c.brushColor);
    EXPECT_TRUE(GrayStringA(canvas.dc(), brush, nullptr, LPARAM("MMM"), 0, 20, 30, 0, 0)) << c.name;
    if (brush) DeleteObject(brush);
    EXPECT_TRUE(HasPixelOf(canvas, c.expected)) << c.name << ": no pixel in the grey";
    EXPECT_FALSE(HasPixelOf(canvas, RGB(0, 0, 0))) << c.name << ": drawn in the text colour";
    const InkBox ink = GrayInkOf(canvas);
    EXPECT_NEAR(ink.left, 20, 4) << c.name;
    EXPECT_GE(ink.top, 30) << c.name;
    EXPECT_LT(ink.top, 45) << c.name;
    EXPECT_EQ(GetTextColor(canvas.dc()), RGB(0, 0, 0)) << c.name << ": the text colour was not restored";
    EXPECT_EQ(GetTextAlign(canvas.dc()), UINT(TA_RIGHT | TA_BOTTOM)) << c.name;
  }
}

TEST(GrayString, ACountDrawsThatManyCharacters) {
  Canvas whole(300, 100), first(300, 100);
  GrayFont wholeFont(whole.dc()), firstFont(first.dc());
  GrayStringA(whole.dc(), nullptr, nullptr, LPARAM("MMM"), 0, 10, 10, 0, 0);
  GrayStringA(first.dc(), nullptr, nullptr, LPARAM("MMM"), 1, 10, 10, 0, 0);
  SIZE one{};
  GetTextExtentPoint32A(first.dc(), "M", 1, &one);
  EXPECT_LE(GrayInkOf(first).right, 10 + one.cx + 2);
  EXPECT_GT(GrayInkOf(whole).right, 10 + 2 * one.cx);
  EXPECT_FALSE(GrayStringA(whole.dc(), nullptr, nullptr, 0, 0, 0, 0, 0, 0)) << "no text and no procedure";
}

// A procedure that fills 60 by 20 pixels from its origin in the context's text colour.
BOOL FillBlock(HDC hdc, LPARAM data, int) {
  *reinterpret_cast<int*>(data) += 1;
  HBRUSH brush = CreateSolidBrush(GetTextColor(hdc));
  const RECT block{0, 0, 60, 20};
  FillRect(hdc, &block, brush);
  DeleteObject(brush);
  return TRUE;
}

TEST(GrayString, AProcedureDrawsAtThePlaceInGreyClippedToTheBox) {
  Canvas canvas(200, 100);
  int calls = 0;
  HBRUSH brush = CreateSolidBrush(RGB(0x80, 0x80, 0x80));
  EXPECT_TRUE(GrayStringA(canvas.dc(), brush, FillBlock, LPARAM(&calls), 0, 30, 40, 25, 10));
  DeleteObject(brush);
  EXPECT_EQ(calls, 1);
  const InkBox ink = GrayInkOf(canvas);
  EXPECT_EQ(ink.left, 30);
  EXPECT_EQ(ink.top, 40);
  EXPECT_EQ(ink.right, 55) << "not clipped to the box's width";
  EXPECT_EQ(ink.bottom, 50) << "not clipped to the box's height";
  EXPECT_EQ(canvas.At(35, 45), RGB(0x80, 0x80, 0x80));
  POINT origin{-1, -1};
  GetWindowOrgEx(canvas.dc(), &origin);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 0);
  // Drawing after it is unclipped again.
  const RECT after{150, 80, 160, 90};
  FillRect(canvas.dc(), &after, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.At(155, 85), RGB(0, 0, 0));
}

}  // namespace
