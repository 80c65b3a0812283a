#pragma once
// Small pictures for the picture-button tests: a blue square on magenta ("TEST_SPARA") and a grey square
// ("TEST_SPARA_GRA"), both 16 x 12, added to the program module once.

#include <array>
#include <cstdint>

#include "platform/base/resources.h"
#include "platform/ui/pictures.h"

namespace pbuttontest {

constexpr int kPictureWidth = 16;
constexpr int kPictureHeight = 12;
constexpr uint32_t kMagentaPixel = 0xFFFF00FF;
constexpr uint32_t kBluePixel = 0xFF0000FF;
constexpr uint32_t kGreyPixel = 0xFF606060;

// The square covers columns 4-11 and rows 2-9; the rest is magenta.
inline bool InSquare(int x, int y) { return x >= 4 && x < 12 && y >= 2 && y < 10; }

template <uint32_t Square>
const std::array<uint32_t, kPictureWidth * kPictureHeight>& SquarePixels() {
  static const auto pixels = [] {
    std::array<uint32_t, kPictureWidth * kPictureHeight> table{};
    for (int y = 0; y < kPictureHeight; ++y)
      for (int x = 0; x < kPictureWidth; ++x) table[size_t(y * kPictureWidth + x)] = InSquare(x, y) ? Square : kMagentaPixel;
    return table;
  }();
  return pixels;
}

inline void AddTestPictures() {
  static const PictureResource pictures[] = {
      {PictureKind::Bitmap, 0, "TEST_SPARA", kPictureWidth, kPictureHeight, SquarePixels<kBluePixel>()},
      {PictureKind::Bitmap, 0, "TEST_SPARA_GRA", kPictureWidth, kPictureHeight, SquarePixels<kGreyPixel>()}};
  AddPictureResources(GetProgramModule(), pictures);
}

}  // namespace pbuttontest
