#include "windows/pages/navtreepictures.h"

#include <cstdint>
#include <vector>

#include "platform/base/resources.h"
#include "platform/ui/pictures.h"

namespace {

constexpr uint32_t kNavtreeMagenta = 0xFFFF00FFu;
constexpr uint32_t kNavtreeWhite = 0xFFFFFFFFu;
constexpr int kGlyphSide = 8;

using Glyph = const char* [kGlyphSide];

// Each image: a rounded tile in its group's colour with a white symbol, drawn at twice its size.
struct NavImage {
  uint32_t tile;
  Glyph glyph;
};

constexpr NavImage kNavImages[kNavTreeImageCount] = {
    // Min sida: a person
    {0xFF7A4FB0u, {"...kk...", "..kkkk..", "..kkkk..", "...kk...", ".kkkkkk.", "kkkkkkkk", "kkkkkkkk", "........"}},
    // Startsida: a house
    {0xFF2860B0u, {"...kk...", "..kkkk..", ".kkkkkk.", "kkkkkkkk", ".kk..kk.", ".kk..kk.", ".kkkkkk.", "........"}},
    // Start: a list
    {0xFF2878C8u, {"........", "k.kkkkkk", "........", "k.kkkkkk", "........", "k.kkkkkk", "........", "........"}},
    // Fjolmar: a ledger with a pen stroke
    {0xFF1E8C46u, {"kkkkkk..", "k....k..", "k.kk.k.k", "k....kk.", "k.kkkk..", "k....k..", "kkkkkk..", "........"}},
    // Årsredovisning: a bar chart
    {0xFFDC7820u, {"......kk", "......kk", "...kk.kk", "...kk.kk", "kk.kk.kk", "kk.kk.kk", "kkkkkkkk", "........"}},
    // Färdigställ: a tick
    {0xFF1E6EA0u, {".......k", "......kk", ".....kk.", "k...kk..", "kk.kk...", ".kkk....", "..k.....", "........"}},
    // Support: a question mark
    {0xFF149696u, {"..kkkk..", ".kk..kk.", ".....kk.", "....kk..", "...kk...", "........", "...kk...", "........"}},
    // News: an exclamation mark
    {0xFFC83228u, {"...kk...", "...kk...", "...kk...", "...kk...", "...kk...", "........", "...kk...", "........"}},
    // Utskrifter: a printer
    {0xFF646E78u, {"..kkkk..", "..k..k..", "kkkkkkkk", "k......k", "kkkkkkkk", "..k..k..", "..kkkk..", "........"}},
};

bool InRoundedTile(int x, int y) {
  constexpr int left = 3, top = 1, right = 23, bottom = 21;  // 20 by 20, corners cut by one pixel
  if (x < left || x >= right || y < top || y >= bottom) return false;
  const bool edgeX = x == left || x == right - 1, edgeY = y == top || y == bottom - 1;
  return !(edgeX && edgeY);
}

std::vector<uint32_t> NavStripPixels() {
  const int stripWidth = kNavTreeImageWidth * kNavTreeImageCount;
  std::vector<uint32_t> pixels(size_t(stripWidth * kNavTreeImageHeight), kNavtreeMagenta);
  for (int image = 0; image < kNavTreeImageCount; ++image) {
    const NavImage& source = kNavImages[image];
    for (int y = 0; y < kNavTreeImageHeight; ++y)
      for (int x = 0; x < kNavTreeImageWidth; ++x) {
        if (!InRoundedTile(x, y)) continue;
        const int gx = (x - 5) / 2, gy = (y - 3) / 2;  // the symbol's 16 by 16 square inside the tile
        const bool mark = x >= 5 && y >= 3 && gx < kGlyphSide && gy < kGlyphSide && source.glyph[gy][gx] == 'k';
        pixels[size_t(y * stripWidth + image * kNavTreeImageWidth + x)] = mark ? kNavtreeWhite : source.tile;
      }
  }
  return pixels;
}

}  // namespace

void EnsureNavTreePictures() {
  const HINSTANCE module = GetResourceModule();
  if (FindPictureResource(module, PictureKind::Bitmap, kNavTreeImageList)) return;
  // The module keeps pointers to the pixels and the entry: both live for the run.
  static const std::vector<uint32_t> pixels = NavStripPixels();
  static const PictureResource picture{PictureKind::Bitmap, 0, kNavTreeImageList,
                                       kNavTreeImageWidth * kNavTreeImageCount, kNavTreeImageHeight, pixels};
  AddPictureResources(module, std::span<const PictureResource>(&picture, 1));
}
