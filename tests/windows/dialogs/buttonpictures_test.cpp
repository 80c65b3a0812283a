// The program's button pictures: every picture the buttons' captions name is there, at its size, and the
// disabled faces are grey.

#include "windows/dialogs/buttonpictures.h"

#include <gtest/gtest.h>

#include "platform/base/resources.h"
#include "platform/ui/pictures.h"

namespace {

bool IsGrey(uint32_t pixel) {
  const int r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
  return r == g && g == b;
}

}  // namespace

TEST(ButtonPicturesTest, EveryNamedPictureIsThereAndDisabledFacesAreGrey) {
  EnsureButtonPictures();
  EnsureButtonPictures();  // a second call adds nothing
  struct Case {
    const char* name;
    int width, height;
    bool disabled;
  };
  const Case cases[] = {
      {"BTNNEWFJOLMAR", 16, 16, false}, {"BTNCHANGE", 16, 16, false},         {"KLARUTANTEXT", 16, 16, false},
      {"KLARUTANTEXTDISABLED", 16, 16, true}, {"ATGARDER", 16, 16, false},   {"BTNLIST", 16, 16, false},
      {"BTNLISTDISABLED", 16, 16, true}, {"SENASTEBILAGAN", 16, 16, false},  {"TRANSAKTION", 16, 16, false},
      {"BOLD_TEXT_BTN_DIS", 16, 16, true}, {"ITALIC_TEXT_BTN", 16, 16, false}, {"UNDERLINE_TEXT_BTN_DIS", 16, 16, true},
      {"START", 40, 40, false},          {"GRUND_LITEN", 24, 24, false},     {"KAXOLOGO", 120, 22, false},
      {"BTNOPEN", 16, 16, false},        {"KOPPLINGSTABELL", 16, 16, false}, {"UPPSALDO", 16, 16, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PictureResource* picture = FindPictureResource(GetResourceModule(), PictureKind::Bitmap, c.name);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, c.width);
    EXPECT_EQ(picture->height, c.height);
    ASSERT_EQ(picture->pixels.size(), size_t(c.width * c.height));
    bool coloured = false, drawn = false;
    for (uint32_t pixel : picture->pixels) {
      if (pixel == 0xFFFF00FFu) continue;  // transparent
      drawn = true;
      coloured = coloured || !IsGrey(pixel);
    }
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(!c.disabled || !coloured);
  }
}
