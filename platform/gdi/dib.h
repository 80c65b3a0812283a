#pragma once
// Inside the drawing layer: device-independent bitmaps to and from pixels (0x00RRGGBB words, rows top down).

#include <optional>
#include <vector>

#include "platform/gdi/bitmap.h"

struct DibPixels {
  int width = 0;
  int height = 0;
  bool mono = false;  // 1 bit with a black and white colour table
  std::vector<uint32_t> pixels;
};

// The colour-table entries of a header: 2^bits for up to 8 bits unless biClrUsed says fewer; none above.
DWORD DibColorCount(const BITMAPINFOHEADER& header);
DWORD DibInfoSize(const BITMAPINFOHEADER& header);  // header and colour table
DWORD DibBitsSize(const BITMAPINFOHEADER& header);

// Null for a compressed or unknown layout, or a size that does not fit the bits given.
std::optional<DibPixels> ReadDib(const BITMAPINFO* info, const void* bits, size_t bitsSize);

struct EncodedDib {
  std::vector<uint8_t> info;  // header and colour table
  std::vector<uint8_t> bits;  // bottom-up rows
};
// 1 bit (black and white) or 24 bits.
EncodedDib EncodeDib(const uint32_t* pixels, int width, int height, int stride, int bitCount);
