#include "framework/trees/treeimages.h"

#include "platform/base/resources.h"
#include "platform/gdi/bitmapdraw.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/framecontrol.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/pictures.h"

CTreeImageList::~CTreeImageList() {
  if (bitmap_) DeleteObject(bitmap_);
}

bool CTreeImageList::Load(const char* name, int cx, COLORREF mask) {
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = nullptr;
  cx_ = width_ = height_ = 0;
  const PictureResource* picture = FindPictureResource(GetResourceModule(), PictureKind::Bitmap, name);
  if (!picture || cx <= 0 || picture->width < cx) return false;
  bitmap_ = LoadBitmapA(GetResourceModule(), name);
  if (!bitmap_) return false;
  cx_ = cx;
  width_ = picture->width;
  height_ = picture->height;
  mask_ = mask;
  return true;
}

bool CTreeImageList::Draw(HDC dc, int index, int x, int y) const {
  if (!dc || !bitmap_ || index < 0 || index >= GetCount()) return false;
  const HDC source = CreateCompatibleDC(dc);
  if (!source) return false;
  const HBITMAP old = SelectObject(source, bitmap_);
  StretchTransparentBitmap(dc, x, y, cx_, height_, source, index * cx_, 0, cx_, height_, mask_);
  SelectObject(source, old);
  DeleteDC(source);
  return true;
}
