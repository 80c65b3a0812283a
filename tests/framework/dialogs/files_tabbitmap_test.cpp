#include "framework/dialogs/tabbitmap.h"

#include <gtest/gtest.h>

#include "platform/base/resources.h"
#include "platform/ui/pictures.h"
#include "tests/platform/gdi/canvas.h"

namespace {

// A 4 x 2 red picture.
constexpr uint32_t kRed[] = {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000,
                             0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000};
const PictureResource kPictures[] = {{PictureKind::Bitmap, 0, "TABBITMAP_TEST", 4, 2, kRed}};

TEST(TabBitmap, DrawnInsideTheTabsLeftOrRightEdgeAndCentred) {
  AddPictureResources(GetProgramModule(), kPictures);
  const RECT tab{10, 10, 40, 21};  // centre row: (10 + 21 - 2) / 2 = 14
  Canvas left(50, 30), right(50, 30), none(50, 30);
  DrawTabBitmap("TABBITMAP_TEST", left.dc(), tab, true);
  DrawTabBitmap("TABBITMAP_TEST", right.dc(), tab, false);
  DrawTabBitmap("SAKNAS", none.dc(), tab, true);
  EXPECT_EQ(RGB(255, 0, 0), left.At(15, 14));
  EXPECT_EQ(RGB(255, 0, 0), left.At(18, 15));
  EXPECT_EQ(RGB(255, 255, 255), left.At(19, 14));
  EXPECT_EQ(RGB(255, 255, 255), left.At(15, 13));
  EXPECT_EQ(RGB(255, 0, 0), right.At(31, 14));  // 40 - 4 - 5
  EXPECT_EQ(RGB(255, 255, 255), right.At(35, 14));
  EXPECT_EQ(RGB(255, 255, 255), none.At(15, 14));
}

}  // namespace
