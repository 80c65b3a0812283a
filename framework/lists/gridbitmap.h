#pragma once
// Bitmaps of the grid cells (sort marks, cell buttons) from the resource module, by id or by name, drawn with
// magenta as the transparent colour. The framework's own pictures are there unless the module holds its own.

#include "platform/base/wintypes.h"
#include "platform/gdi/gdidefs.h"

class CGridBitmap {
 public:
  CGridBitmap() = default;
  explicit CGridBitmap(UINT id);
  explicit CGridBitmap(const char* name);
  ~CGridBitmap();
  CGridBitmap(CGridBitmap&& other) noexcept;
  CGridBitmap& operator=(CGridBitmap&& other) noexcept;
  CGridBitmap(const CGridBitmap&) = delete;
  CGridBitmap& operator=(const CGridBitmap&) = delete;

  bool IsLoaded() const { return bitmap_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Draws the bitmap at (x, y), leaving its magenta pixels unpainted.
  void DrawTransparent(HDC dc, int x, int y) const;

 private:
  void TakeSize();
  HBITMAP bitmap_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};
