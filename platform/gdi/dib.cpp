#include "platform/gdi/dib.h"

#include <cstring>

DWORD DibColorCount(const BITMAPINFOHEADER& header) {
  if (header.biBitCount > 8) return 0;
  const DWORD full = 1u << header.biBitCount;
  return header.biClrUsed && header.biClrUsed < full ? header.biClrUsed : full;
}

DWORD DibInfoSize(const BITMAPINFOHEADER& header) {
  return header.biSize + DibColorCount(header) * DWORD(sizeof(RGBQUAD));
}

DWORD DibBitsSize(const BITMAPINFOHEADER& header) {
  const LONG height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  return DibRowBytes(header.biWidth, header.biBitCount) * DWORD(height);
}

std::optional<DibPixels> ReadDib(const BITMAPINFO* info, const void* bits, size_t bitsSize) {
  if (!info || !bits) return std::nullopt;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  const WORD depth = header.biBitCount;
  if (header.biCompression != BI_RGB || header.biWidth <= 0 || header.biHeight == 0) return std::nullopt;
  if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32) return std::nullopt;
  if (bitsSize < DibBitsSize(header)) return std::nullopt;
  DibPixels dib;
  dib.width = header.biWidth;
  dib.height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  const bool topDown = header.biHeight < 0;
  const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(info) + header.biSize);
  const DWORD colors = DibColorCount(header);
  auto fromTable = [&](DWORD index) {
    if (index >= colors) return 0u;
    const RGBQUAD& q = table[index];
    return (uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
  };
  dib.mono = depth == 1 && colors == 2 && fromTable(0) == 0 && fromTable(1) == 0xFFFFFF;
  dib.pixels.resize(size_t(dib.width) * size_t(dib.height));
  const DWORD rowBytes = DibRowBytes(dib.width, depth);
  for (int y = 0; y < dib.height; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(bits) + size_t(topDown ? y : dib.height - 1 - y) * rowBytes;
    uint32_t* out = dib.pixels.data() + size_t(y) * size_t(dib.width);
    for (int x = 0; x < dib.width; ++x) {
      switch (depth) {
        case 1: out[x] = fromTable((row[x / 8] >> (7 - x % 8)) & 1); break;
        case 4: out[x] = fromTable((row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF); break;
        case 8: out[x] = fromTable(row[x]); break;
        default: {
          const uint8_t* p = row + size_t(x) * (depth / 8);
          out[x] = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        }
      }
    }
  }
  return dib;
}

EncodedDib EncodeDib(const uint32_t* pixels, int width, int height, int stride, int bitCount) {
  BITMAPINFOHEADER header;
  header.biWidth = width;
  header.biHeight = height;
  header.biBitCount = WORD(bitCount == 1 ? 1 : 24);
  header.biSizeImage = DibBitsSize(header);
  EncodedDib dib;
  dib.info.resize(DibInfoSize(header));
  std::memcpy(dib.info.data(), &header, sizeof(header));
  if (header.biBitCount == 1) {
    const RGBQUAD table[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    std::memcpy(dib.info.data() + sizeof(header), table, sizeof(table));
  }
  const DWORD rowBytes = DibRowBytes(width, header.biBitCount);
  dib.bits.assign(size_t(rowBytes) * size_t(height), 0);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = dib.bits.data() + size_t(height - 1 - y) * rowBytes;
    const uint32_t* in = pixels + size_t(y) * size_t(stride);
    for (int x = 0; x < width; ++x) {
      const uint32_t p = in[x] & 0xFFFFFF;
      if (header.biBitCount == 1) {
        if (p == 0xFFFFFF) row[x / 8] |= uint8_t(0x80 >> (x % 8));
      } else {
        row[x * 3] = uint8_t(p);
        row[x * 3 + 1] = uint8_t(p >> 8);
        row[x * 3 + 2] = uint8_t(p >> 16);
      }
    }
  }
  return dib;
}
