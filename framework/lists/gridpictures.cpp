#include "framework/lists/gridpictures.h"

#include <array>

#include "platform/base/resources.h"
#include "platform/ui/pictures.h"

namespace {

constexpr uint32_t kMagenta = 0xFFFF00FFu;
constexpr uint32_t kMarkInk = 0xFF404040u;
constexpr uint32_t kFace = 0xFFC0C0C0u;
constexpr uint32_t kHighlight = 0xFFFFFFFFu;
constexpr uint32_t kShadow = 0xFF808080u;
constexpr uint32_t kInk = 0xFF000000u;

constexpr int kMarkWidth = 8;
constexpr int kMarkHeight = 7;
constexpr int kButtonSize = 15;

using MarkPixels = std::array<uint32_t, kMarkWidth * kMarkHeight>;
using ButtonPixels = std::array<uint32_t, kButtonSize * kButtonSize>;

// A triangle on magenta, its tip at the top (ascending) or at the bottom; row 0 is the top.
constexpr MarkPixels SortMark(bool up) {
  MarkPixels pixels{};
  for (int row = 0; row < kMarkHeight; ++row) {
    const int fromTip = up ? row : kMarkHeight - 1 - row;
    const int half = 1 + fromTip / 2;
    for (int x = 0; x < kMarkWidth; ++x)
      pixels[size_t(row * kMarkWidth + x)] = x >= 4 - half && x < 4 + half ? kMarkInk : kMagenta;
  }
  return pixels;
}

enum class Glyph { Dots, Arrow };

// A raised button face (light top and left edges, dark bottom and right) with its glyph in the middle.
constexpr ButtonPixels CellButton(Glyph glyph) {
  ButtonPixels pixels{};
  constexpr int last = kButtonSize - 1, middle = kButtonSize / 2;
  for (int y = 0; y < kButtonSize; ++y)
    for (int x = 0; x < kButtonSize; ++x) {
      uint32_t color = kFace;
      if (x == 0 || y == 0) color = kHighlight;
      if (x == last || y == last) color = kShadow;
      if (glyph == Glyph::Dots && y == middle + 2 && (x == middle - 4 || x == middle || x == middle + 4)) color = kInk;
      if (glyph == Glyph::Dots && y == middle + 2 && (x == middle - 3 || x == middle + 1 || x == middle + 5)) color = kInk;
      const int row = y - (middle - 1), reach = 3 - row;  // a triangle of four rows pointing down
      if (glyph == Glyph::Arrow && row >= 0 && row <= 3 && x >= middle - reach && x <= middle + reach) color = kInk;
      pixels[size_t(y * kButtonSize + x)] = color;
    }
  return pixels;
}

constexpr ButtonPixels Empty() {
  ButtonPixels pixels{};
  for (uint32_t& pixel : pixels) pixel = kMagenta;
  return pixels;
}

constexpr MarkPixels kUp = SortMark(true);
constexpr MarkPixels kDown = SortMark(false);
constexpr ButtonPixels kDots = CellButton(Glyph::Dots);
constexpr ButtonPixels kArrow = CellButton(Glyph::Arrow);
constexpr ButtonPixels kHidden = Empty();

const PictureResource kGridPictures[] = {
    {PictureKind::Bitmap, kGridSortAscendingBitmap, nullptr, kMarkWidth, kMarkHeight, kUp},
    {PictureKind::Bitmap, kGridSortDescendingBitmap, nullptr, kMarkWidth, kMarkHeight, kDown},
    {PictureKind::Bitmap, 0, "IDB_GRIDBTNSTATIC", kButtonSize, kButtonSize, kDots},
    {PictureKind::Bitmap, 0, "IDB_GRIDBTNSTATIC2", kButtonSize, kButtonSize, kArrow},
    {PictureKind::Bitmap, 0, "IDB_GRIDBTNSTATIC2HIDE", kButtonSize, kButtonSize, kHidden},
};

bool Holds(HINSTANCE module, const PictureResource& picture) {
  return picture.name ? FindPictureResource(module, PictureKind::Bitmap, picture.name) != nullptr
                      : FindPictureResource(module, PictureKind::Bitmap, picture.id) != nullptr;
}

}  // namespace

void EnsureGridPictures() {
  const HINSTANCE module = GetResourceModule();
  for (const PictureResource& picture : kGridPictures)
    if (!Holds(module, picture)) AddPictureResources(module, std::span<const PictureResource>(&picture, 1));
}
