// The pixels a context draws on: its selected bitmap or the surface the window layer gave it, with the clip.
#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/gdi/gdiobject.h"
#include "platform/gdi/gdiobjects.h"

uint32_t ColorToPixel(COLORREF color) {
  return (uint32_t(GetRValue(color)) << 16) | (uint32_t(GetGValue(color)) << 8) | uint32_t(GetBValue(color));
}

COLORREF PixelToColor(uint32_t pixel) { return RGB(BYTE(pixel >> 16), BYTE(pixel >> 8), BYTE(pixel)); }

void SetCairoColor(cairo_t* cr, COLORREF color) {
  cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

namespace {

BitmapObj* TargetBitmap(const DcObj& dc) {
  if (dc.dcKind == DcKind::Area) return FindBitmap(dc.areaBitmap);
  return dc.dcKind == DcKind::Memory ? FindBitmap(dc.state.bitmap) : nullptr;
}

}  // namespace

cairo_surface_t* TargetSurface(DcObj& dc) {
  BitmapObj* bitmap = TargetBitmap(dc);
  return bitmap ? bitmap->Surface() : nullptr;
}

bool PixelTarget::Visible(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  if (x + origin.x < 0 || y + origin.y < 0 || x + origin.x >= limitWidth || y + origin.y >= limitHeight) return false;
  return !clip || clip->Contains(x, y);
}

namespace {

// Four pixels a store where the processor has the instructions for it: a page of a grid fills every cell's
// background.
void FillRow(uint32_t* row, size_t count, uint32_t pixel) {
  size_t x = 0;
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(int(pixel));
  for (; x + 4 <= count; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four);
#endif
  for (; x < count; ++x) row[x] = pixel;
}

}  // namespace

void PixelTarget::Fill(const RECT& area, uint32_t pixel) {
  const RECT inside{std::max(0, -int(origin.x)), std::max(0, -int(origin.y)),
                    std::min(width, limitWidth - int(origin.x)), std::min(height, limitHeight - int(origin.y))};
  const RECT shown = IntersectRectValue(area, inside);
  if (IsRectEmptyValue(shown)) return;
  const auto fillRows = [&](const RECT& part) {
    for (LONG y = part.top; y < part.bottom; ++y)
      FillRow(&At(int(part.left), int(y)), size_t(part.right - part.left), pixel);
  };
  if (!clip) {
    fillRows(shown);
    return;
  }
  for (const RECT& piece : clip->Rects()) {
    const RECT part = IntersectRectValue(shown, piece);
    if (!IsRectEmptyValue(part)) fillRows(part);
  }
}

std::optional<PixelTarget> BeginPixels(DcObj& dc) {
  cairo_surface_t* surface = TargetSurface(dc);
  if (!surface) return std::nullopt;
  cairo_surface_flush(surface);
  PixelTarget target;
  target.pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
  target.limitWidth = cairo_image_surface_get_width(surface);
  target.limitHeight = cairo_image_surface_get_height(surface);
  target.width = dc.dcKind == DcKind::Area ? dc.areaSize.cx : target.limitWidth;
  target.height = dc.dcKind == DcKind::Area ? dc.areaSize.cy : target.limitHeight;
  target.origin = dc.dcKind == DcKind::Area ? dc.areaOrigin : POINT{};
  target.stride = cairo_image_surface_get_stride(surface) / 4;
  const BitmapObj* bitmap = TargetBitmap(dc);
  target.mono = bitmap && bitmap->bitsPixel == 1;
  target.clip = EffectiveClip(dc);
  return target;
}

void EndPixels(DcObj& dc) {
  if (cairo_surface_t* surface = TargetSurface(dc)) cairo_surface_mark_dirty(surface);
}

// Without a cairo context of its own: a grid's page fills a background for every cell.
void FillDeviceSolid(DcObj& dc, const RECT& device, COLORREF color) {
  std::optional<PixelTarget> target = BeginPixels(dc);
  if (!target) return;
  if (target->mono) {
    // Cairo's fill, after which the whole bitmap goes back to black and white.
    cairo_t* cr = BeginCairo(dc);
    SetCairoColor(cr, color);
    cairo_rectangle(cr, device.left, device.top, device.right - device.left, device.bottom - device.top);
    cairo_fill(cr);
    EndCairo(dc, cr);
    return;
  }
  target->Fill(device, 0xFF000000u | ColorToPixel(color));  // as cairo writes an opaque colour
  EndPixels(dc);
}

cairo_t* BeginCairo(DcObj& dc) {
  cairo_surface_t* surface = TargetSurface(dc);
  if (!surface) return nullptr;
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  if (dc.dcKind == DcKind::Area) {
    cairo_translate(cr, dc.areaOrigin.x, dc.areaOrigin.y);
    cairo_rectangle(cr, 0, 0, dc.areaSize.cx, dc.areaSize.cy);
    cairo_clip(cr);
  }
  if (std::optional<Region> clip = EffectiveClip(dc)) {
    for (const RECT& r : clip->Rects()) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr);
  }
  return cr;
}

// A monochrome bitmap stays black and white after drawing: every pixel goes to the nearer of the two.
void EndCairo(DcObj& dc, cairo_t* cr) {
  if (!cr) return;
  cairo_destroy(cr);
  BitmapObj* bitmap = TargetBitmap(dc);
  if (!bitmap || bitmap->bitsPixel != 1) return;
  cairo_surface_flush(bitmap->Surface());
  for (uint32_t& p : bitmap->pixels) {
    const int sum = int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
    p = sum >= 3 * 128 ? 0xFFFFFFu : 0u;
  }
  cairo_surface_mark_dirty(bitmap->Surface());
}

namespace {

cairo_pattern_t* MakeRepeatPattern(cairo_surface_t* tile, const DcObj& dc) {
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_matrix_t matrix;
  const POINT origin = dc.state.brushOrg;
  cairo_matrix_init_translate(&matrix, -origin.x, -origin.y);
  cairo_pattern_set_matrix(pattern, &matrix);
  return pattern;
}

bool HatchCovers(int hatch, int x, int y) {
  switch (hatch) {
    case HS_HORIZONTAL: return y == 7;
    case HS_VERTICAL: return x == 7;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return x == 7 || y == 7;
    case HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
  }
}

}  // namespace

bool SetBrushSource(const DcObj& dc, cairo_t* cr, const BrushObj& brush) {
  if (brush.brush.lbStyle == BS_SOLID) {
    SetCairoColor(cr, brush.brush.lbColor);
    return true;
  }
  if (brush.brush.lbStyle != BS_HATCHED && brush.brush.lbStyle != BS_PATTERN) return false;
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_surface_flush(tile);
  auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(tile));
  const int stride = cairo_image_surface_get_stride(tile) / 4;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      uint32_t& p = pixels[y * stride + x];
      if (brush.brush.lbStyle == BS_PATTERN) {
        p = 0xFF000000u | (brush.pattern[size_t(y * 8 + x)] & 0xFFFFFF);
      } else if (HatchCovers(int(brush.brush.lbHatch), x, y)) {
        p = 0xFF000000u | ColorToPixel(brush.brush.lbColor);
      } else {
        p = dc.state.bkMode == OPAQUE ? 0xFF000000u | ColorToPixel(dc.state.bkColor) : 0u;
      }
    }
  }
  cairo_surface_mark_dirty(tile);
  cairo_pattern_t* pattern = MakeRepeatPattern(tile, dc);
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(tile);
  return true;
}

const BrushObj* ResolveBrush(HBRUSH brush) {
  if (const BrushObj* found = FindBrush(brush)) return found;
  const uintptr_t value = reinterpret_cast<uintptr_t>(brush);
  if (value >= 1 && value <= 31) return FindBrush(GetSysColorBrush(int(value) - 1));
  return nullptr;
}
