// Device-independent bitmaps of a page's image records as top-down 8-bit RGB rows.

#include <cstdint>
#include <cstring>

#include "framework/print/emfpdfstate.h"

namespace {

struct Rgb {
  unsigned char r = 0, g = 0, b = 0;
};

std::vector<Rgb> ColourTable(const BITMAPINFO& info, size_t infoSize) {
  const BITMAPINFOHEADER& header = info.bmiHeader;
  std::vector<Rgb> table;
  if (header.biBitCount > 8) return table;
  const size_t count = header.biClrUsed ? header.biClrUsed : size_t(1) << header.biBitCount;
  const size_t at = header.biSize;
  for (size_t i = 0; i < count && at + (i + 1) * sizeof(RGBQUAD) <= infoSize; ++i) {
    RGBQUAD quad;
    std::memcpy(&quad, reinterpret_cast<const unsigned char*>(&info) + at + i * sizeof(RGBQUAD), sizeof quad);
    table.push_back(Rgb{quad.rgbRed, quad.rgbGreen, quad.rgbBlue});
  }
  return table;
}

// The pixel at x of a row: an index into the table (most significant bits first) or the colour itself.
Rgb PixelOf(const unsigned char* row, int x, int bits, const std::vector<Rgb>& table) {
  if (bits <= 8) {
    const int perByte = 8 / bits;
    const int shift = (perByte - 1 - x % perByte) * bits;
    const size_t index = (row[x / perByte] >> shift) & ((1 << bits) - 1);
    return index < table.size() ? table[index] : Rgb{};
  }
  if (bits == 16) {
    uint16_t v;
    std::memcpy(&v, row + x * 2, 2);
    const auto five = [](int c) { return static_cast<unsigned char>((c << 3) | (c >> 2)); };
    return Rgb{five((v >> 10) & 31), five((v >> 5) & 31), five(v & 31)};
  }
  const unsigned char* p = row + x * (bits / 8);
  return Rgb{p[2], p[1], p[0]};
}

}  // namespace

std::vector<unsigned char> DibToRgb(const BITMAPINFO& info, size_t infoSize, const unsigned char* bits,
                                    size_t bitsSize, int* width, int* height) {
  std::vector<unsigned char> rgb;
  const BITMAPINFOHEADER& header = info.bmiHeader;
  const int bitCount = header.biBitCount;
  const bool known = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
                     bitCount == 32;
  if (!known || header.biCompression != BI_RGB || header.biWidth <= 0 || header.biHeight == 0) return rgb;
  const int w = header.biWidth, h = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  const size_t stride = (size_t(w) * size_t(bitCount) + 31) / 32 * 4;
  if (stride * size_t(h) > bitsSize) return rgb;
  const std::vector<Rgb> table = ColourTable(info, infoSize);
  if (bitCount <= 8 && table.empty()) return rgb;
  rgb.resize(size_t(w) * size_t(h) * 3);
  for (int y = 0; y < h; ++y) {
    // Rows are stored from the bottom up unless the height is negative.
    const int stored = header.biHeight > 0 ? h - 1 - y : y;
    const unsigned char* row = bits + size_t(stored) * stride;
    for (int x = 0; x < w; ++x) {
      const Rgb pixel = PixelOf(row, x, bitCount, table);
      unsigned char* out = rgb.data() + (size_t(y) * size_t(w) + size_t(x)) * 3;
      out[0] = pixel.r, out[1] = pixel.g, out[2] = pixel.b;
    }
  }
  *width = w;
  *height = h;
  return rgb;
}
