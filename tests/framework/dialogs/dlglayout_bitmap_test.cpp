#include <gtest/gtest.h>

#include "framework/controls/screenunits.h"
#include "platform/ui/pictures.h"
#include "tests/platform/gdi/canvas.h"

namespace {

constexpr UINT kArrowId = 7650;
constexpr uint32_t R = 0x00FF0000, G = 0x0000FF00, M = 0x00FF00FF;  // M: the transparent magenta
// 4 x 3: a red top row, a green middle row with magenta ends, a red bottom row.
const uint32_t kArrowPixels[] = {R, R, R, R, M, G, G, M, R, R, R, R};
const PictureResource kPictures[] = {{PictureKind::Bitmap, kArrowId, "IDB_LAYOUT_ARROW", 4, 3, kArrowPixels}};

class BitmapTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { AddPictureResources(GetResourceModule(), kPictures); }
};

TEST_F(BitmapTest, LoadsAPictureByNameOrIdWithoutAPaletteForTrueColour) {
  HPALETTE palette = reinterpret_cast<HPALETTE>(1);
  const HBITMAP bitmap = LoadBitmapWithPalette(GetResourceModule(), "idb_layout_arrow", &palette);
  ASSERT_NE(nullptr, bitmap);
  EXPECT_EQ(nullptr, palette);
  Canvas canvas(4, 3);
  const HDC memory = CreateCompatibleDC(canvas.dc());
  const HBITMAP old = SelectObject(memory, bitmap);
  BitBlt(canvas.dc(), 0, 0, 4, 3, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
  EXPECT_EQ(RGB(255, 0, 0), canvas.At(0, 0));
  EXPECT_EQ(RGB(0, 255, 0), canvas.At(1, 1));
  EXPECT_EQ(RGB(255, 0, 255), canvas.At(3, 1));
  EXPECT_EQ(RGB(255, 0, 0), canvas.At(3, 2));

  const HBITMAP byId = LoadBitmapWithPalette(GetResourceModule(), kArrowId, nullptr);
  EXPECT_NE(nullptr, byId);
  DeleteObject(byId);
  EXPECT_EQ(nullptr, LoadBitmapWithPalette(GetResourceModule(), "IDB_MISSING", &palette));
  EXPECT_EQ(nullptr, LoadBitmapWithPalette(GetResourceModule(), 9999u, nullptr));
}

TEST_F(BitmapTest, AlignedBitmapIsPlacedByItsAlignmentBitsOnTheButtonFace) {
  struct Case {
    UINT alignment;
    int x, y;  // where the bitmap's top-left lands in a 20 x 10 rectangle at (0, 0)
  };
  const Case cases[] = {{0, 0, 0},
                        {kAlignHCenter | kAlignVCenter, 8, 3},
                        {kAlignRight | kAlignBottom, 16, 7},
                        {kAlignRight, 16, 0},
                        {kAlignBottom, 0, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    Canvas canvas(20, 10);
    EXPECT_EQ(4, DrawAlignedBitmap(canvas.dc(), RECT{0, 0, 20, 10}, kArrowId, c.alignment, RGB(255, 0, 255)));
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(c.x, c.y));
    EXPECT_EQ(RGB(0, 255, 0), canvas.At(c.x + 1, c.y + 1));
    // The transparent magenta leaves the button face.
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), canvas.At(c.x, c.y + 1));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), canvas.At(c.x == 0 ? 19 : 0, c.y == 0 ? 9 : 0));
  }
  Canvas opaque(20, 10);
  DrawAlignedBitmap(opaque.dc(), RECT{0, 0, 20, 10}, kArrowId, 0, 0);  // colour 0: copied as it is
  EXPECT_EQ(RGB(255, 0, 255), opaque.At(0, 1));
  Canvas missing(20, 10);
  EXPECT_EQ(0, DrawAlignedBitmap(missing.dc(), RECT{0, 0, 20, 10}, 9999, 0, 0));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), missing.At(5, 5));
}

}  // namespace
