// Push-button frames, bitmaps drawn normally and embossed, and bitmaps of a module by name.

#include "platform/gdi/framecontrol.h"

#include <gtest/gtest.h>

#include "platform/gdi/gdiobjects.h"
#include "platform/ui/pictures.h"
#include "tests/platform/gdi/canvas.h"

namespace {

// A 3 x 2 picture: black, white, black over white, black, white.
constexpr uint32_t kPixels[] = {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF};
const PictureResource kPictures[] = {{PictureKind::Bitmap, 0, "FRAMECONTROL_TEST", 3, 2, kPixels}};

TEST(FrameControl, PushButtonIsRaisedOrSunken) {
  Canvas raised(20, 10), pushed(20, 10);
  RECT rect{0, 0, 20, 10};
  EXPECT_TRUE(DrawFrameControl(raised.dc(), &rect, DFC_BUTTON, DFCS_BUTTONPUSH));
  EXPECT_TRUE(DrawFrameControl(pushed.dc(), &rect, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED));
  EXPECT_EQ(raised.At(5, 0), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(pushed.At(5, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(raised.At(10, 5), GetSysColor(COLOR_BTNFACE));
  EXPECT_FALSE(DrawFrameControl(raised.dc(), &rect, 1, DFCS_BUTTONPUSH));
}

TEST(FrameControl, BitmapsByNameDrawnPlainOrEmbossed) {
  AddPictureResources(GetProgramModule(), kPictures);
  EXPECT_EQ(LoadBitmapA(GetProgramModule(), "SAKNAS"), nullptr);
  const HBITMAP bitmap = LoadBitmapA(GetProgramModule(), "framecontrol_test");
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  GetObjectA(reinterpret_cast<HGDIOBJ>(bitmap), sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 3);
  EXPECT_EQ(info.bmHeight, 2);

  Canvas plain(10, 10, RGB(0, 128, 0)), embossed(10, 10, RGB(0, 128, 0));
  const LPARAM data = LPARAM(reinterpret_cast<intptr_t>(bitmap));
  EXPECT_TRUE(DrawStateA(plain.dc(), nullptr, nullptr, data, 0, 2, 2, 0, 0, DST_BITMAP));
  EXPECT_TRUE(DrawStateA(embossed.dc(), nullptr, nullptr, data, 0, 2, 2, 0, 0, DST_BITMAP | DSS_DISABLED));
  EXPECT_EQ(plain.At(2, 2), RGB(0, 0, 0));
  EXPECT_EQ(plain.At(3, 2), RGB(255, 255, 255));
  EXPECT_EQ(embossed.At(2, 2), GetSysColor(COLOR_BTNSHADOW));     // dark pixels in the shadow colour
  EXPECT_EQ(embossed.At(3, 3), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(embossed.At(4, 4), GetSysColor(COLOR_BTNHIGHLIGHT));  // and in the highlight one further on
  EXPECT_EQ(embossed.At(3, 2), RGB(0, 128, 0));                   // light pixels leave the background
  EXPECT_FALSE(DrawStateA(plain.dc(), nullptr, nullptr, data, 0, 0, 0, 0, 0, 1));
  DeleteObject(bitmap);
}

}  // namespace
