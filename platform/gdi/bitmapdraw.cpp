#include "platform/gdi/bitmapdraw.h"

#include <cmath>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"

namespace {

// A memory context with a bitmap of its own, both deleted with it.
class WorkDc {
 public:
  WorkDc(HDC model, int width, int height, bool mono) {
    hdc_ = CreateCompatibleDC(model);
    bitmap_ = mono ? CreateBitmap(width, height, 1, 1, nullptr) : CreateBitmap(width, height, 1, 32, nullptr);
    if (hdc_ && bitmap_) old_ = SelectObject(hdc_, bitmap_);
  }
  ~WorkDc() {
    if (hdc_ && old_) SelectObject(hdc_, old_);
    if (bitmap_) DeleteObject(bitmap_);
    if (hdc_) DeleteDC(hdc_);
  }
  WorkDc(const WorkDc&) = delete;
  WorkDc& operator=(const WorkDc&) = delete;
  bool Ok() const { return hdc_ && bitmap_; }
  HDC Get() const { return hdc_; }

 private:
  HDC hdc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HBITMAP old_ = nullptr;
};

// Masks the picture in work against the destination at (x, y): the destination stays where the picture has the
// transparent colour, the picture shows everywhere else.
void CombineTransparent(HDC destination, int x, int y, int width, int height, HDC work, COLORREF transparent) {
  WorkDc mask(destination, width, height, true);
  WorkDc inverse(destination, width, height, true);
  WorkDc background(destination, width, height, false);
  if (!mask.Ok() || !inverse.Ok() || !background.Ok()) return;
  const COLORREF oldBk = SetBkColor(work, transparent);
  BitBlt(mask.Get(), 0, 0, width, height, work, 0, 0, SRCCOPY);  // transparent pixels white, others black
  SetBkColor(work, oldBk);
  BitBlt(inverse.Get(), 0, 0, width, height, mask.Get(), 0, 0, NOTSRCCOPY);
  BitBlt(background.Get(), 0, 0, width, height, destination, x, y, SRCCOPY);
  BitBlt(background.Get(), 0, 0, width, height, mask.Get(), 0, 0, SRCAND);
  BitBlt(work, 0, 0, width, height, inverse.Get(), 0, 0, SRCAND);
  BitBlt(background.Get(), 0, 0, width, height, work, 0, 0, SRCPAINT);
  BitBlt(destination, x, y, width, height, background.Get(), 0, 0, SRCCOPY);
}

}  // namespace

void DrawTransparentBitmap(HDC destination, int x, int y, int width, int height, HDC source, COLORREF transparent) {
  // A size, not a place: the source's origins must not move it, so it is the distance between two points.
  POINT corners[2] = {{0, 0}, {width, height}};
  DPtoLP(source, corners, 2);
  const POINT size{corners[1].x - corners[0].x, corners[1].y - corners[0].y};
  if (transparent == 0) {
    BitBlt(destination, x, y, size.x, size.y, source, 0, 0, SRCCOPY);
    return;
  }
  WorkDc work(destination, size.x, size.y, false);
  if (!work.Ok()) return;
  BitBlt(work.Get(), 0, 0, size.x, size.y, source, 0, 0, SRCCOPY);
  SetMapMode(work.Get(), GetMapMode(destination));
  CombineTransparent(destination, x, y, size.x, size.y, work.Get(), transparent);
}

void StretchTransparentBitmap(HDC destination, int x, int y, int width, int height, HDC source, int xSource,
                              int ySource, int widthSource, int heightSource, COLORREF transparent) {
  WorkDc work(destination, width, height, false);
  if (!work.Ok()) return;
  SetStretchBltMode(work.Get(), COLORONCOLOR);
  StretchBlt(work.Get(), 0, 0, width, height, source, xSource, ySource, widthSource, heightSource, SRCCOPY);
  CombineTransparent(destination, x, y, width, height, work.Get(), transparent);
}

void DrawTransparentBitmapStretched(HDC destination, int x, int y, int width, int height, HDC source,
                                    int widthSource, int heightSource, COLORREF transparent) {
  if (transparent == 0) {
    StretchBlt(destination, x, y, width, height, source, 0, 0, widthSource, heightSource, SRCCOPY);
    return;
  }
  StretchTransparentBitmap(destination, x, y, width, height, source, 0, 0, widthSource, heightSource, transparent);
}

void DrawFractionPie(HDC hdc, RECT rect, double fraction, COLORREF color) {
  // A square with an odd side, so that the disc has a centre pixel.
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width % 2 == 0) {
    rect.right -= 1;
    rect.bottom = rect.top + (rect.right - rect.left);
  } else if (height % 2 == 0) {
    rect.bottom -= 1;
    rect.right = rect.left + (rect.bottom - rect.top);
  }
  const int r = (rect.right - rect.left) / 2;
  const int dpiX = GetDeviceCaps(hdc, LOGPIXELSX);
  const double aspect = dpiX ? double(GetDeviceCaps(hdc, LOGPIXELSY)) / dpiX : 1.0;
  rect.bottom = rect.top + int((rect.bottom - rect.top) * aspect);
  Ellipse(hdc, rect.left, rect.top, rect.right, rect.bottom);

  const double angle = 2 * 3.141592654 * fraction;
  const POINT end{rect.left + int(r + std::sin(angle) * r + 0.5), rect.top + int((r - std::cos(angle) * r + 0.5) * aspect)};
  const POINT start{rect.left + r, rect.top};
  HBRUSH brush = CreateSolidBrush(color);
  HBRUSH old = SelectObject(hdc, brush);
  POINT device[2] = {end, start};
  LPtoDP(hdc, device, 2);
  const bool differ = device[0].x != device[1].x || device[0].y != device[1].y;
  // Counter-clockwise from the end point back to twelve o'clock is the slice clockwise from twelve.
  if (differ || fraction > 0.5) Pie(hdc, rect.left, rect.top, rect.right, rect.bottom, end.x, end.y, start.x, start.y);
  SelectObject(hdc, old);
  DeleteObject(brush);
}

HPALETTE CreateDibPalette(const BITMAPINFO* info, int* colorCount) {
  if (colorCount) *colorCount = 0;
  if (!info) return nullptr;
  const WORD bits = info->bmiHeader.biBitCount;
  if (bits != 1 && bits != 4 && bits != 8) return nullptr;
  const int count = 1 << bits;
  if (colorCount) *colorCount = count;
  std::vector<uint8_t> storage(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * size_t(count));
  auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = WORD(count);
  const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(info) + info->bmiHeader.biSize);
  for (int i = 0; i < count; ++i)
    palette->palPalEntry[i] = PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
  return CreatePalette(palette);
}
