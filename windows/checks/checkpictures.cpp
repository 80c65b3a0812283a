/*
 * Turns two character drawings into 32-bit pixel arrays and registers them as bitmap resources in
 * the resource module. Each character becomes one pixel through a colour table, and the whole step
 * is skipped when the pictures are already registered.
 */
#include "windows/checks/checkpictures.h"

#include <cstdint>
#include <vector>

#include "platform/base/resources.h"
#include "platform/ui/pictures.h"

namespace {

constexpr int kCheckPictureSize = 16;
constexpr uint32_t kCheckPictureMagenta = 0xFFFF00FFu;

// A character without a case of its own, such as the dot, becomes the transparent magenta.
uint32_t CheckPictureColour(char c) {
  switch (c) {
    case 'r': return 0xFFD02020u;  // the error's disc
    case 'w': return 0xFFFFFFFFu;
    case 'y': return 0xFFF0C020u;  // the warning's triangle
    case 'k': return 0xFF000000u;
    default: return kCheckPictureMagenta;
  }
}

using CheckDrawing = const char* [kCheckPictureSize];

constexpr CheckDrawing kErrorDrawing = {
    "................", ".....rrrrrr.....", "...rrrrrrrrrr...", "..rrrrrrrrrrrr..", "..rrwwrrrrwwrr..",
    ".rrrrwwrrwwrrrr.", ".rrrrrwwwwrrrrr.", ".rrrrrrwwrrrrrr.", ".rrrrrwwwwrrrrr.", ".rrrrwwrrwwrrrr.",
    "..rrwwrrrrwwrr..", "..rrrrrrrrrrrr..", "...rrrrrrrrrr...", ".....rrrrrr.....", "................",
    "................"};
constexpr CheckDrawing kWarningDrawing = {
    "................", ".......kk.......", "......kyyk......", "......kyyk......", ".....kyyyyk.....",
    ".....kykkyk.....", "....kyykkyyk....", "....kyykkyyk....", "...kyyykkyyyk...", "...kyyykkyyyk...",
    "..kyyyyyyyyyyk..", "..kyyyykkyyyyk..", ".kyyyyykkyyyyyk.", ".kyyyyyyyyyyyyk.", ".kkkkkkkkkkkkkk.",
    "................"};

// Rows are stored one after another, so the 'k' at x 7 in row 1 of the warning lands at 1 * 16 + 7
// = 23. A row shorter than 16 stops at its terminating null and keeps the magenta fill, but all 16
// rows must be given, since a missing one would be a null pointer.
std::vector<uint32_t> CheckPicturePixels(const CheckDrawing& rows) {
  std::vector<uint32_t> pixels(size_t(kCheckPictureSize * kCheckPictureSize), kCheckPictureMagenta);
  for (int y = 0; y < kCheckPictureSize; ++y)
    for (int x = 0; x < kCheckPictureSize && rows[y][x]; ++x)
      pixels[size_t(y * kCheckPictureSize + x)] = CheckPictureColour(rows[y][x]);
  return pixels;
}

}  // namespace

void EnsureCheckPictures() {
  const HINSTANCE module = GetResourceModule();
  // The error's name stands for both pictures, because they are added in one call.
  if (FindPictureResource(module, PictureKind::Bitmap, kErrorBitmapName)) return;
  // The pixels live for the run: the module keeps pointers to them.
  static const std::vector<uint32_t> error = CheckPicturePixels(kErrorDrawing);
  static const std::vector<uint32_t> warning = CheckPicturePixels(kWarningDrawing);
  static const PictureResource pictures[] = {
      {PictureKind::Bitmap, 0, kErrorBitmapName, kCheckPictureSize, kCheckPictureSize, error},
      {PictureKind::Bitmap, 0, kWarningBitmapName, kCheckPictureSize, kCheckPictureSize, warning},
  };
  AddPictureResources(module, pictures);
}
