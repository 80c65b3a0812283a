#include "platform/gdi/bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/emfrecorder.h"
#include "platform/gdi/gdiobject.h"
#include "platform/gdi/gdiobjects.h"

namespace {

bool RopUsesSource(DWORD rop) { return (((rop >> 2) ^ rop) & 0x330000) != 0; }

// A ternary raster operation: bit i of the operation's index byte is the result for pattern, source and
// destination bits (i >> 2, i >> 1, i) & 1, applied to every bit of the pixels.
uint32_t ApplyRop(DWORD rop, uint32_t pattern, uint32_t source, uint32_t destination) {
  const unsigned table = (rop >> 16) & 0xFF;
  uint32_t result = 0;
  for (unsigned i = 0; i < 8; ++i) {
    if (!(table & (1u << i))) continue;
    result |= ((i & 4) ? pattern : ~pattern) & ((i & 2) ? source : ~source) & ((i & 1) ? destination : ~destination);
  }
  return result & 0xFFFFFF;
}

struct SourceView {
  const uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  bool mono = false;
  COLORREF bkColor = 0xFFFFFF;  // of the source context: the colour that becomes white in a monochrome copy
};

std::optional<SourceView> ViewOf(DcObj& dc) {
  std::optional<PixelTarget> target = BeginPixels(dc);
  if (!target || target->origin.x < 0 || target->origin.y < 0) return std::nullopt;
  // The view starts at the context's device origin and reaches no further than its pixels.
  const int width = std::min(target->width, target->limitWidth - target->origin.x);
  const int height = std::min(target->height, target->limitHeight - target->origin.y);
  const uint32_t* start = target->pixels + size_t(target->origin.y) * size_t(target->stride) + size_t(target->origin.x);
  return SourceView{start, std::max(width, 0), std::max(height, 0), target->stride, target->mono, dc.state.bkColor};
}

uint32_t BrushPixel(const DcObj& dc, const BrushObj& brush, int x, int y) {
  const int px = ((x - dc.state.brushOrg.x) % 8 + 8) % 8;
  const int py = ((y - dc.state.brushOrg.y) % 8 + 8) % 8;
  switch (brush.brush.lbStyle) {
    case BS_SOLID: return ColorToPixel(brush.brush.lbColor);
    case BS_PATTERN: return brush.pattern[size_t(py * 8 + px)] & 0xFFFFFF;
    case BS_HATCHED: {
      const int h = int(brush.brush.lbHatch);
      const bool on = (h == HS_HORIZONTAL && py == 7) || (h == HS_VERTICAL && px == 7) ||
                      (h == HS_FDIAGONAL && px == py) || (h == HS_BDIAGONAL && px + py == 7) ||
                      (h == HS_CROSS && (px == 7 || py == 7)) || (h == HS_DIAGCROSS && (px == py || px + py == 7));
      return on ? ColorToPixel(brush.brush.lbColor) : ColorToPixel(dc.state.bkColor);
    }
    default: return 0;
  }
}

// Colours between depths as the platform converts them: a monochrome source gives the destination's text
// colour for black and its background colour for white; a colour source gives white in a monochrome
// destination where it has the source context's background colour.
uint32_t ConvertSource(uint32_t pixel, const SourceView& source, const DcObj& destination, bool destinationMono) {
  pixel &= 0xFFFFFF;
  if (source.mono && !destinationMono)
    return pixel ? ColorToPixel(destination.state.bkColor) : ColorToPixel(destination.state.textColor);
  if (!source.mono && destinationMono) return pixel == ColorToPixel(source.bkColor) ? 0xFFFFFF : 0;
  return pixel;
}

RECT DeviceArea(const DcObj& dc, int x, int y, int width, int height) {
  return ToDevice(dc, RECT{x, y, x + width, y + height});
}

void Transfer(DcObj& destination, const RECT& to, const SourceView* source, const RECT& from, DWORD rop) {
  std::optional<PixelTarget> target = BeginPixels(destination);
  if (!target) return;
  const BrushObj& brush = CurrentBrush(destination);
  const int dw = to.right - to.left, dh = to.bottom - to.top;
  const int sw = from.right - from.left, sh = from.bottom - from.top;
  for (int j = 0; j < dh; ++j) {
    const int y = to.top + j;
    for (int i = 0; i < dw; ++i) {
      const int x = to.left + i;
      if (!target->Visible(x, y)) continue;
      uint32_t s = 0;
      if (source) {
        const int sx = from.left + int((int64_t(i) * 2 + 1) * sw / (int64_t(dw) * 2));
        const int sy = from.top + int((int64_t(j) * 2 + 1) * sh / (int64_t(dh) * 2));
        if (sx < 0 || sy < 0 || sx >= source->width || sy >= source->height) continue;
        s = ConvertSource(source->pixels[size_t(sy) * size_t(source->stride) + size_t(sx)], *source, destination,
                          target->mono);
      }
      const uint32_t p = BrushPixel(destination, brush, x, y);
      uint32_t& d = target->At(x, y);
      uint32_t result = ApplyRop(rop, p, s, d & 0xFFFFFF);
      if (target->mono) {
        const int sum = int((result >> 16) & 0xFF) + int((result >> 8) & 0xFF) + int(result & 0xFF);
        result = sum >= 3 * 128 ? 0xFFFFFF : 0;
      }
      d = result;
    }
  }
  EndPixels(destination);
}

template <class Record>
Record BltRecord(const DcObj& dc, DWORD type, int x, int y, int width, int height, DWORD rop) {
  Record record;
  record.emr.iType = type;
  record.rclBounds = DeviceArea(dc, x, y, width, height);
  record.xDest = x;
  record.yDest = y;
  record.cxDest = width;
  record.cyDest = height;
  record.dwRop = rop;
  return record;
}

// The source area as a bitmap in the record, so that the metafile stands on its own.
template <class Record>
std::vector<uint8_t> WithSourceBits(Record record, DcObj& source, const RECT& from) {
  std::optional<SourceView> view = ViewOf(source);
  const RECT area = view ? IntersectRectValue(from, RECT{0, 0, view->width, view->height}) : RECT{};
  if (!view || IsRectEmptyValue(area)) return RecordBytes(record);
  const EncodedDib dib = EncodeDib(view->pixels + size_t(area.top) * size_t(view->stride) + size_t(area.left),
                                   area.right - area.left, area.bottom - area.top, view->stride, view->mono ? 1 : 24);
  record.crBkColorSrc = source.state.bkColor;
  record.offBmiSrc = sizeof(Record);
  record.cbBmiSrc = DWORD(dib.info.size());
  record.offBitsSrc = DWORD(sizeof(Record) + dib.info.size());
  record.cbBitsSrc = DWORD(dib.bits.size());
  std::vector<uint8_t> bytes = RecordBytes(record, dib.info.size() + dib.bits.size());
  std::memcpy(bytes.data() + record.offBmiSrc, dib.info.data(), dib.info.size());
  std::memcpy(bytes.data() + record.offBitsSrc, dib.bits.data(), dib.bits.size());
  return bytes;
}

BOOL StretchCore(HDC destination, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                 int widthSource, int heightSource, DWORD rop, bool stretch) {
  DcObj* dc = FindDc(destination);
  if (!dc) return FALSE;
  const bool usesSource = RopUsesSource(rop);
  DcObj* src = usesSource ? FindDc(source) : nullptr;
  if (usesSource && (!src || src->recorder)) return FALSE;
  const RECT from = src ? DeviceArea(*src, xSource, ySource, widthSource, heightSource) : RECT{};
  if (dc->recorder) {
    std::vector<uint8_t> bytes;
    if (stretch) {
      auto record = BltRecord<EMRSTRETCHBLT>(*dc, EMR_STRETCHBLT, x, y, width, height, rop);
      record.cxSrc = from.right - from.left;
      record.cySrc = from.bottom - from.top;
      bytes = src ? WithSourceBits(record, *src, from) : RecordBytes(record);
    } else {
      auto record = BltRecord<EMRBITBLT>(*dc, EMR_BITBLT, x, y, width, height, rop);
      bytes = src ? WithSourceBits(record, *src, from) : RecordBytes(record);
    }
    dc->recorder->Append(std::move(bytes));
    dc->recorder->AddBounds(DeviceArea(*dc, x, y, width, height));
    return TRUE;
  }
  std::optional<SourceView> view = src ? ViewOf(*src) : std::nullopt;
  if (src && !view) return FALSE;
  Transfer(*dc, DeviceArea(*dc, x, y, width, height), view ? &*view : nullptr, from, rop);
  return TRUE;
}

}  // namespace

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop) {
  return StretchCore(destination, x, y, width, height, source, xSource, ySource, width, height, rop, false);
}

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                int widthSource, int heightSource, DWORD rop) {
  return StretchCore(destination, x, y, width, height, source, xSource, ySource, widthSource, heightSource, rop,
                     true);
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  if (RopUsesSource(rop)) return FALSE;
  return BitBlt(hdc, x, y, width, height, nullptr, 0, 0, rop);
}

// ---- Device-independent bitmaps ----

namespace {

// A temporary memory context holding the pixels, for the transfers above.
struct PixelsDc {
  explicit PixelsDc(const DibPixels& dib) {
    hdc = CreateCompatibleDC(nullptr);
    bitmap = CreateBitmap(dib.width, dib.height, 1, dib.mono ? 1 : 32, nullptr);
    if (BitmapObj* object = FindBitmap(bitmap)) object->pixels = dib.pixels;
    old = SelectObject(hdc, bitmap);
  }
  ~PixelsDc() {
    SelectObject(hdc, old);
    DeleteObject(bitmap);
    DeleteDC(hdc);
  }
  PixelsDc(const PixelsDc&) = delete;
  PixelsDc& operator=(const PixelsDc&) = delete;
  HDC hdc = nullptr;
  HBITMAP bitmap = nullptr;
  HBITMAP old = nullptr;
};

}  // namespace

int StretchDIBits(HDC hdc, int xDest, int yDest, int widthDest, int heightDest, int xSource, int ySource,
                  int widthSource, int heightSource, const void* bits, const BITMAPINFO* info, UINT usage,
                  DWORD rop) {
  DcObj* dc = FindDc(hdc);
  if (!dc || !info || !bits || usage != DIB_RGB_COLORS) return 0;
  const DWORD bitsSize = DibBitsSize(info->bmiHeader);
  if (dc->recorder) {
    EMRSTRETCHDIBITS record;
    record.emr.iType = EMR_STRETCHDIBITS;
    record.rclBounds = DeviceArea(*dc, xDest, yDest, widthDest, heightDest);
    record.xDest = xDest;
    record.yDest = yDest;
    record.xSrc = xSource;
    record.ySrc = ySource;
    record.cxSrc = widthSource;
    record.cySrc = heightSource;
    record.offBmiSrc = sizeof(record);
    record.cbBmiSrc = DibInfoSize(info->bmiHeader);
    record.offBitsSrc = record.offBmiSrc + record.cbBmiSrc;
    record.cbBitsSrc = bitsSize;
    record.iUsageSrc = usage;
    record.dwRop = rop;
    record.cxDest = widthDest;
    record.cyDest = heightDest;
    std::vector<uint8_t> bytes = RecordBytes(record, record.cbBmiSrc + bitsSize);
    std::memcpy(bytes.data() + record.offBmiSrc, info, record.cbBmiSrc);
    std::memcpy(bytes.data() + record.offBitsSrc, bits, bitsSize);
    dc->recorder->Append(std::move(bytes));
    dc->recorder->AddBounds(record.rclBounds);
    return heightSource;
  }
  const std::optional<DibPixels> dib = ReadDib(info, bits, bitsSize);
  if (!dib) return 0;
  // For a bottom-up bitmap the source origin is its lower-left corner.
  const int top = info->bmiHeader.biHeight > 0 ? dib->height - ySource - heightSource : ySource;
  PixelsDc source(*dib);
  StretchBlt(hdc, xDest, yDest, widthDest, heightDest, source.hdc, xSource, top, widthSource, heightSource, rop);
  return heightSource;
}

int SetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  BitmapObj* object = FindBitmap(bitmap);
  if (!object || !info || !bits || usage != DIB_RGB_COLORS) return 0;
  BITMAPINFOHEADER header = info->bmiHeader;
  const std::optional<DibPixels> dib = ReadDib(info, bits, DibBitsSize(header));
  if (!dib) return 0;
  // Lines count from the bottom of a bottom-up bitmap.
  const bool topDown = header.biHeight < 0;
  int written = 0;
  for (UINT line = start; line < start + lines && line < UINT(dib->height); ++line) {
    const int sourceRow = topDown ? int(line) : dib->height - 1 - int(line);
    if (sourceRow >= object->height) continue;
    for (int x = 0; x < std::min(dib->width, object->width); ++x) {
      uint32_t p = dib->pixels[size_t(sourceRow) * size_t(dib->width) + size_t(x)];
      if (object->bitsPixel == 1) p = (int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF)) >= 384 ? 0xFFFFFF : 0;
      object->Row(sourceRow)[x] = p;
    }
    ++written;
  }
  if (cairo_surface_t* surface = object->Surface()) cairo_surface_mark_dirty(surface);
  return written;
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
  if (!header || header->biWidth <= 0 || header->biHeight == 0) return nullptr;
  const int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  HBITMAP bitmap = CreateBitmap(header->biWidth, height, 1, header->biBitCount == 1 ? 1 : 32, nullptr);
  if (bitmap && (init & CBM_INIT) && SetDIBits(hdc, bitmap, 0, UINT(height), bits, info, usage) == 0) {
    DeleteObject(bitmap);
    return nullptr;
  }
  return bitmap;
}

int GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage) {
  BitmapObj* object = FindBitmap(bitmap);
  if (!object || !info || usage != DIB_RGB_COLORS) return 0;
  BITMAPINFOHEADER& header = info->bmiHeader;
  if (!bits) {
    header.biWidth = object->width;
    header.biHeight = object->height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = DibBitsSize(header);
    return 1;
  }
  if (header.biBitCount != 1 && header.biBitCount != 24 && header.biBitCount != 32) return 0;
  cairo_surface_flush(object->Surface());
  const bool topDown = header.biHeight < 0;
  const DWORD rowBytes = DibRowBytes(object->width, header.biBitCount);
  if (header.biBitCount == 1) {
    auto* table = reinterpret_cast<RGBQUAD*>(reinterpret_cast<uint8_t*>(info) + header.biSize);
    table[0] = RGBQUAD{0, 0, 0, 0};
    table[1] = RGBQUAD{255, 255, 255, 0};
  }
  int written = 0;
  for (UINT line = start; line < start + lines && line < UINT(object->height); ++line) {
    const int row = topDown ? int(line) : object->height - 1 - int(line);
    auto* out = static_cast<uint8_t*>(bits) + size_t(line - start) * rowBytes;
    std::memset(out, 0, rowBytes);
    for (int x = 0; x < object->width; ++x) {
      const uint32_t p = object->Row(row)[x] & 0xFFFFFF;
      if (header.biBitCount == 1) {
        if (p == 0xFFFFFF) out[x / 8] |= uint8_t(0x80 >> (x % 8));
      } else {
        uint8_t* q = out + size_t(x) * (header.biBitCount / 8);
        q[0] = uint8_t(p);
        q[1] = uint8_t(p >> 8);
        q[2] = uint8_t(p >> 16);
      }
    }
    ++written;
  }
  return written;
}
