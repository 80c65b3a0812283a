#include "framework/controls/screenunits.h"

#include "platform/base/resources.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/pictures.h"

namespace {

// The program's pictures are 32-bit pixel tables without a colour table, rows from the top.
HBITMAP BitmapOfPicture(const PictureResource* picture, HPALETTE* palette) {
  if (palette) *palette = nullptr;
  if (!picture || picture->width <= 0 || picture->height <= 0 ||
      picture->pixels.size() < size_t(picture->width) * size_t(picture->height))
    return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biWidth = picture->width;
  info.bmiHeader.biHeight = -picture->height;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  int colorCount = 0;
  const HPALETTE dibPalette = CreateDibPalette(&info, &colorCount);
  const HDC screen = GetDC(nullptr);
  const HPALETTE oldPalette = dibPalette ? SelectPalette(screen, dibPalette, FALSE) : nullptr;
  if (dibPalette) RealizePalette(screen);
  const HBITMAP bitmap =
      CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, picture->pixels.data(), &info, DIB_RGB_COLORS);
  if (dibPalette) SelectPalette(screen, oldPalette, FALSE);
  ReleaseDC(nullptr, screen);
  if (palette)
    *palette = dibPalette;
  else if (dibPalette)
    DeleteObject(dibPalette);
  return bitmap;
}

}  // namespace

HBITMAP LoadBitmapWithPalette(HINSTANCE module, const char* name, HPALETTE* palette) {
  return BitmapOfPicture(name ? FindPictureResource(module, PictureKind::Bitmap, name) : nullptr, palette);
}

HBITMAP LoadBitmapWithPalette(HINSTANCE module, UINT id, HPALETTE* palette) {
  return BitmapOfPicture(FindPictureResource(module, PictureKind::Bitmap, id), palette);
}

int DrawAlignedBitmap(HDC dc, const RECT& rect, UINT bitmapId, UINT alignment, COLORREF transparent) {
  FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
  const HBITMAP bitmap = LoadBitmapWithPalette(GetResourceModule(), bitmapId, nullptr);
  if (!bitmap) return 0;
  BITMAP size{};
  GetObjectA(reinterpret_cast<HGDIOBJ>(bitmap), sizeof size, &size);
  int x = rect.left, y = rect.top;
  if ((alignment & 0x3) == kAlignHCenter) x += (rect.right - rect.left - size.bmWidth) / 2;
  if ((alignment & 0x3) == kAlignRight) x = rect.right - size.bmWidth;
  if ((alignment & 0xC) == kAlignVCenter) y += (rect.bottom - rect.top - size.bmHeight) / 2;
  if ((alignment & 0xC) == kAlignBottom) y = rect.bottom - size.bmHeight;
  const HDC memory = CreateCompatibleDC(dc);
  const HBITMAP old = SelectObject(memory, bitmap);
  DrawTransparentBitmap(dc, x, y, size.bmWidth, size.bmHeight, memory, transparent);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
  return size.bmWidth;
}
