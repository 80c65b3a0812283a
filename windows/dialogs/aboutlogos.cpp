#include "windows/dialogs/aboutlogos.h"

#include <cstdint>
#include <vector>

#include "platform/base/resources.h"
#include "platform/ui/pictures.h"
#include "windows/dialogs/aboutdlg.h"

namespace {

constexpr int kTopWidth = 498, kTopHeight = 85;
constexpr int kBottomWidth = 99, kBottomHeight = 20;
constexpr uint32_t kMagenta = 0xFFFF00FFu;

uint32_t Rgb(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

// A blue band darkening downwards with a light stripe and a row of squares at its left: the program's mark.
std::vector<uint32_t> TopLogo() {
  std::vector<uint32_t> pixels(size_t(kTopWidth * kTopHeight));
  for (int y = 0; y < kTopHeight; ++y)
    for (int x = 0; x < kTopWidth; ++x) {
      uint32_t pixel = Rgb(40 + y / 3, 80 + y / 2, 170 - y / 2);
      if (y >= 58 && y < 62) pixel = Rgb(230, 236, 246);
      const int square = (x - 24) / 22, inSquareX = (x - 24) % 22;
      if (x >= 24 && square < 4 && inSquareX < 16 && y >= 20 && y < 36) pixel = Rgb(250, 200 - square * 30, 40);
      pixels[size_t(y * kTopWidth + x)] = pixel;
    }
  return pixels;
}

// Three blocks on the magenta background.
std::vector<uint32_t> BottomLogo() {
  std::vector<uint32_t> pixels(size_t(kBottomWidth * kBottomHeight), kMagenta);
  for (int y = 4; y < 16; ++y)
    for (int x = 6; x < 93; ++x)
      if ((x - 6) % 30 < 24) pixels[size_t(y * kBottomWidth + x)] = Rgb(30 + (x - 6) / 30 * 60, 80, 160);
  return pixels;
}

}  // namespace

void EnsureAboutLogos() {
  const HINSTANCE module = GetResourceModule();
  if (FindPictureResource(module, PictureKind::Bitmap, IDB_ABOUT_TOP_LOGO)) return;
  static const std::vector<uint32_t> top = TopLogo();
  static const std::vector<uint32_t> bottom = BottomLogo();
  static const PictureResource pictures[] = {
      {PictureKind::Bitmap, IDB_ABOUT_TOP_LOGO, nullptr, kTopWidth, kTopHeight, top},
      {PictureKind::Bitmap, IDB_ABOUT_BOTTOM_LOGO, nullptr, kBottomWidth, kBottomHeight, bottom},
  };
  AddPictureResources(module, pictures);
}
