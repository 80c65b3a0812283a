/*
 * Owns one bitmap handle, built from a registered picture or loaded by name, and paints it with
 * magenta left transparent. Both constructors call EnsureGridPictures before the lookup and read
 * the size last; if no bitmap results, the handle stays null and drawing and destruction skip it.
 */
#include "framework/lists/gridbitmap.h"

#include <utility>

#include "framework/lists/gridpictures.h"
#include "platform/base/resources.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/bitmapdraw.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/framecontrol.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/pictures.h"

CGridBitmap::CGridBitmap(UINT id) {
  EnsureGridPictures();
  const PictureResource* picture = FindPictureResource(GetResourceModule(), PictureKind::Bitmap, id);
  // A 16 by 16 picture needs at least 256 pixel entries; with fewer, CreateBitmap would read past
  // the end.
  if (picture && picture->pixels.size() >= size_t(picture->width) * size_t(picture->height))
    bitmap_ = CreateBitmap(picture->width, picture->height, 1, 32, picture->pixels.data());
  TakeSize();
}

CGridBitmap::CGridBitmap(const char* name) {
  EnsureGridPictures();
  bitmap_ = LoadBitmapA(GetResourceModule(), name);
  TakeSize();
}

CGridBitmap::~CGridBitmap() {
  if (bitmap_) DeleteObject(bitmap_);
}

CGridBitmap::CGridBitmap(CGridBitmap&& other) noexcept
    : bitmap_(std::exchange(other.bitmap_, nullptr)), width_(other.width_), height_(other.height_) {}

CGridBitmap& CGridBitmap::operator=(CGridBitmap&& other) noexcept {
  // Swapping leaves the old bitmap to other, whose destructor deletes it.
  std::swap(bitmap_, other.bitmap_);
  std::swap(width_, other.width_);
  std::swap(height_, other.height_);
  return *this;
}

void CGridBitmap::TakeSize() {
  BITMAP info{};
  if (bitmap_ && GetObjectA(reinterpret_cast<HGDIOBJ>(bitmap_), sizeof info, &info)) width_ = int(info.bmWidth), height_ = int(info.bmHeight);
}

void CGridBitmap::DrawTransparent(HDC dc, int x, int y) const {
  if (!bitmap_) return;
  const HDC source = CreateCompatibleDC(dc);
  const HBITMAP previous = SelectObject(source, bitmap_);
  DrawTransparentBitmap(dc, x, y, width_, height_, source, RGB(255, 0, 255));
  // The bitmap is deselected first because a bitmap can be selected into only one DC at a time.
  SelectObject(source, previous);
  DeleteDC(source);
}
