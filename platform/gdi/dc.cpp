#include "platform/gdi/dc.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/emfrecorder.h"
#include "platform/gdi/gdiobject.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/screen.h"

namespace {

HGDIOBJ AsObject(const void* handle) { return reinterpret_cast<HGDIOBJ>(const_cast<void*>(handle)); }

void SelectDefaults(DcState& state) {
  state.pen = reinterpret_cast<HPEN>(GetStockObject(BLACK_PEN));
  state.brush = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  state.font = reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  state.palette = reinterpret_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
}

HDC NewDc(std::unique_ptr<DcObj> dc) {
  SelectDefaults(dc->state);
  return reinterpret_cast<HDC>(AddGdiObject(std::move(dc)));
}

// Extents of the fixed mapping modes: logical units per inch against the device's pixels per inch.
void SetFixedExtents(DcObj& dc, int unitsPerInch, bool yUp) {
  dc.state.windowExt = SIZE{unitsPerInch, unitsPerInch};
  dc.state.viewportExt = SIZE{dc.dpiX, yUp ? -dc.dpiY : dc.dpiY};
}

// In MM_ISOTROPIC one logical unit has the same size on both axes: the larger viewport scale shrinks.
void AdjustIsotropic(DcState& state) {
  if (state.mapMode != MM_ISOTROPIC || !state.windowExt.cx || !state.windowExt.cy) return;
  const double xs = std::abs(double(state.viewportExt.cx) / state.windowExt.cx);
  const double ys = std::abs(double(state.viewportExt.cy) / state.windowExt.cy);
  if (xs < ys) {
    const LONG cy = LONG(std::lround(std::abs(state.windowExt.cy) * xs));
    state.viewportExt.cy = state.viewportExt.cy < 0 ? -cy : cy;
  } else if (ys < xs) {
    const LONG cx = LONG(std::lround(std::abs(state.windowExt.cx) * ys));
    state.viewportExt.cx = state.viewportExt.cx < 0 ? -cx : cx;
  }
}

template <class T, class F>
T WithDc(HDC hdc, T failure, F&& action) {
  DcObj* dc = FindDc(hdc);
  return dc ? action(*dc) : failure;
}

RECT SurfaceRect(const DcObj& dc) {
  if (dc.dcKind == DcKind::Memory) {
    const BitmapObj* bitmap = FindBitmap(dc.state.bitmap);
    return bitmap ? RECT{0, 0, bitmap->width, bitmap->height} : RECT{};
  }
  if (dc.dcKind == DcKind::Area) return RECT{0, 0, dc.areaSize.cx, dc.areaSize.cy};
  return RECT{0, 0, dc.horzRes, dc.vertRes};
}

// The display's information context and the contexts of windows answer for the screen.
bool IsScreenContext(const DcObj& dc) {
  return (dc.dcKind == DcKind::Info && !dc.printing) || dc.dcKind == DcKind::Area;
}

RECT Normalized(RECT r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

}  // namespace

DcObj::DcObj() : GdiObject(GdiKind::Dc) {}

DcObj::~DcObj() {
  if (defaultBitmap) DeleteObject(defaultBitmap);
}

Affine Affine::Then(const Affine& outer) const {
  return Affine{outer.sx * sx, outer.sy * sy, outer.sx * dx + outer.dx, outer.sy * dy + outer.dy};
}

Affine Affine::Inverse() const {
  const double ix = sx ? 1 / sx : 0;
  const double iy = sy ? 1 / sy : 0;
  return Affine{ix, iy, -dx * ix, -dy * iy};
}

Affine DcObj::Mapping() const {
  const DcState& s = state;
  Affine m;
  m.sx = s.windowExt.cx ? double(s.viewportExt.cx) / s.windowExt.cx : 1;
  m.sy = s.windowExt.cy ? double(s.viewportExt.cy) / s.windowExt.cy : 1;
  m.dx = s.viewportOrg.x - s.windowOrg.x * m.sx;
  m.dy = s.viewportOrg.y - s.windowOrg.y * m.sy;
  return m.Then(s.outer);
}

LONG RoundCoord(double v) { return LONG(std::floor(v + 0.5)); }

POINT ToDevice(const DcObj& dc, LONG x, LONG y) {
  const Affine m = dc.Mapping();
  return POINT{RoundCoord(m.X(x)), RoundCoord(m.Y(y))};
}

RECT ToDevice(const DcObj& dc, const RECT& rect) {
  const POINT a = ToDevice(dc, rect.left, rect.top);
  const POINT b = ToDevice(dc, rect.right, rect.bottom);
  return Normalized(RECT{a.x, a.y, b.x, b.y});
}

std::optional<Region> EffectiveClip(const DcObj& dc) {
  if (!dc.state.clip) return dc.metaClip;
  if (!dc.metaClip) return dc.state.clip;
  return Region::Combine(*dc.state.clip, *dc.metaClip, RGN_AND);
}

// ---- Creation ----

HDC CreateCompatibleDC(HDC hdc) {
  auto dc = std::make_unique<DcObj>();
  if (const DcObj* model = FindDc(hdc)) {
    dc->dpiX = model->dpiX;
    dc->dpiY = model->dpiY;
    dc->horzRes = model->horzRes;
    dc->vertRes = model->vertRes;
  }
  dc->defaultBitmap = CreateBitmap(1, 1, 1, 1, nullptr);
  dc->state.bitmap = dc->defaultBitmap;
  return NewDc(std::move(dc));
}

HDC CreateDCA(const char* driver, const char* device, const char*, const void*) {
  const char* name = driver ? driver : device;
  if (!name || strcasecmp(name, "DISPLAY") != 0) return nullptr;
  auto dc = std::make_unique<DcObj>();
  dc->dcKind = DcKind::Info;
  const POINT screen = ui::ScreenSize();
  dc->horzRes = screen.x;
  dc->vertRes = screen.y;
  return NewDc(std::move(dc));
}

HDC CreateICA(const char* driver, const char* device, const char* output, const void* initData) {
  return CreateDCA(driver, device, output, initData);
}

HDC CreateBitmapAreaDC(HBITMAP bitmap, int originX, int originY, int width, int height) {
  if (!FindBitmap(bitmap) || width < 0 || height < 0) return nullptr;
  auto dc = std::make_unique<DcObj>();
  dc->dcKind = DcKind::Area;
  dc->areaBitmap = bitmap;
  dc->areaOrigin = POINT{originX, originY};
  dc->areaSize = SIZE{width, height};
  return NewDc(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
  DcObj* dc = FindDc(hdc);
  if (!dc) return FALSE;
  return RemoveGdiObject(hdc) ? TRUE : FALSE;
}

// ---- Objects ----

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  DcObj* dc = FindDc(hdc);
  GdiObject* found = FindGdiObject(object);
  if (!dc || !found) return nullptr;
  HGDIOBJ old = nullptr;
  switch (found->kind) {
    case GdiKind::Pen:
      old = AsObject(dc->state.pen);
      dc->state.pen = reinterpret_cast<HPEN>(object);
      break;
    case GdiKind::Brush:
      old = AsObject(dc->state.brush);
      dc->state.brush = reinterpret_cast<HBRUSH>(object);
      break;
    case GdiKind::Font:
      old = AsObject(dc->state.font);
      dc->state.font = reinterpret_cast<HFONT>(object);
      break;
    case GdiKind::Bitmap:
      if (dc->dcKind != DcKind::Memory) return nullptr;
      old = AsObject(dc->state.bitmap);
      dc->state.bitmap = reinterpret_cast<HBITMAP>(object);
      return old;
    case GdiKind::Region:
      return reinterpret_cast<HGDIOBJ>(intptr_t(SelectClipRgn(hdc, reinterpret_cast<HRGN>(object))));
    default:
      return nullptr;
  }
  if (dc->recorder) dc->recorder->Select(object);
  return old;
}

HPEN SelectObject(HDC hdc, HPEN pen) { return reinterpret_cast<HPEN>(SelectObject(hdc, AsObject(pen))); }
HBRUSH SelectObject(HDC hdc, HBRUSH brush) { return reinterpret_cast<HBRUSH>(SelectObject(hdc, AsObject(brush))); }
HFONT SelectObject(HDC hdc, HFONT font) { return reinterpret_cast<HFONT>(SelectObject(hdc, AsObject(font))); }
HBITMAP SelectObject(HDC hdc, HBITMAP bitmap) {
  return reinterpret_cast<HBITMAP>(SelectObject(hdc, AsObject(bitmap)));
}
int SelectObject(HDC hdc, HRGN region) { return SelectClipRgn(hdc, region); }

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  const DcObj* dc = FindDc(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN: return AsObject(dc->state.pen);
    case OBJ_BRUSH: return AsObject(dc->state.brush);
    case OBJ_FONT: return AsObject(dc->state.font);
    case OBJ_BITMAP: return AsObject(dc->state.bitmap);
    case OBJ_PAL: return AsObject(dc->state.palette);
    default: return nullptr;
  }
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL) {
  DcObj* dc = FindDc(hdc);
  if (!dc || !FindGdi<PaletteObj>(palette, GdiKind::Palette)) return nullptr;
  HPALETTE old = dc->state.palette;
  dc->state.palette = palette;
  return old;
}

// The display is a true-colour device: realising a palette maps nothing.
UINT RealizePalette(HDC hdc) { return FindDc(hdc) ? 0 : GDI_ERROR; }

// ---- Save and restore ----

int SaveDC(HDC hdc) {
  return WithDc(hdc, 0, [](DcObj& dc) {
    if (dc.recorder) dc.recorder->Bare(EMR_SAVEDC);
    dc.saved.push_back(dc.state);
    return int(dc.saved.size());
  });
}

BOOL RestoreDC(HDC hdc, int savedDC) {
  return WithDc(hdc, FALSE, [&](DcObj& dc) {
    const int depth = int(dc.saved.size());
    const int target = savedDC < 0 ? depth + savedDC + 1 : savedDC;
    if (target < 1 || target > depth) return FALSE;
    if (dc.recorder) dc.recorder->Value(EMR_RESTOREDC, DWORD(target - depth - 1));
    dc.state = dc.saved[size_t(target - 1)];
    dc.saved.resize(size_t(target - 1));
    return TRUE;
  });
}

int GetDeviceCaps(HDC hdc, int index) {
  const DcObj* dc = FindDc(hdc);
  if (!dc) return 0;
  switch (index) {
    case TECHNOLOGY:
      if (dc->dcKind == DcKind::Metafile) return DT_METAFILE;
      return dc->printing ? DT_RASPRINTER : DT_RASDISPLAY;
    case PHYSICALWIDTH: return dc->physicalSize.cx;
    case PHYSICALHEIGHT: return dc->physicalSize.cy;
    case PHYSICALOFFSETX: return dc->physicalOffset.x;
    case PHYSICALOFFSETY: return dc->physicalOffset.y;
    case HORZRES: return dc->horzRes;
    case VERTRES: return dc->vertRes;
    case HORZSIZE: return dc->horzRes * 254 / (dc->dpiX * 10);
    case VERTSIZE: return dc->vertRes * 254 / (dc->dpiY * 10);
    case LOGPIXELSX: return dc->dpiX;
    case LOGPIXELSY: return dc->dpiY;
    case BITSPIXEL: return IsScreenContext(*dc) ? ui::ScreenDepth() : 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return 0x0001 | 0x0008 | 0x0800;  // bit blocks, bitmaps over 64 KB, stretching
    case SIZEPALETTE: return 0;
    default: return 0;
  }
}

// ---- Colours and modes ----

namespace {

template <class T>
T SetAttribute(HDC hdc, T failure, T DcState::*field, T value, DWORD recordType) {
  return WithDc(hdc, failure, [&](DcObj& dc) {
    const T old = dc.state.*field;
    dc.state.*field = value;
    if (dc.recorder) dc.recorder->Value(recordType, DWORD(value));
    return old;
  });
}

template <class T>
T GetAttribute(HDC hdc, T failure, T DcState::*field) {
  const DcObj* dc = FindDc(hdc);
  return dc ? dc->state.*field : failure;
}

}  // namespace

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  return SetAttribute(hdc, CLR_INVALID, &DcState::textColor, color & 0xFFFFFF, EMR_SETTEXTCOLOR);
}
COLORREF GetTextColor(HDC hdc) { return GetAttribute(hdc, CLR_INVALID, &DcState::textColor); }
COLORREF SetBkColor(HDC hdc, COLORREF color) {
  return SetAttribute(hdc, CLR_INVALID, &DcState::bkColor, color & 0xFFFFFF, EMR_SETBKCOLOR);
}
COLORREF GetBkColor(HDC hdc) { return GetAttribute(hdc, CLR_INVALID, &DcState::bkColor); }
int SetBkMode(HDC hdc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return SetAttribute(hdc, 0, &DcState::bkMode, mode, EMR_SETBKMODE);
}
int GetBkMode(HDC hdc) { return GetAttribute(hdc, 0, &DcState::bkMode); }
UINT SetTextAlign(HDC hdc, UINT align) { return SetAttribute(hdc, GDI_ERROR, &DcState::textAlign, align, EMR_SETTEXTALIGN); }
UINT GetTextAlign(HDC hdc) { return GetAttribute(hdc, GDI_ERROR, &DcState::textAlign); }
int SetROP2(HDC hdc, int mode) {
  if (mode < R2_BLACK || mode > R2_WHITE) return 0;
  return SetAttribute(hdc, 0, &DcState::rop2, mode, EMR_SETROP2);
}
int GetROP2(HDC hdc) { return GetAttribute(hdc, 0, &DcState::rop2); }
int SetPolyFillMode(HDC hdc, int mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  return SetAttribute(hdc, 0, &DcState::polyFillMode, mode, EMR_SETPOLYFILLMODE);
}
int SetStretchBltMode(HDC hdc, int mode) {
  if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return SetAttribute(hdc, 0, &DcState::stretchMode, mode, EMR_SETSTRETCHBLTMODE);
}
int GetStretchBltMode(HDC hdc) { return GetAttribute(hdc, 0, &DcState::stretchMode); }
int SetArcDirection(HDC hdc, int direction) {
  if (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE) return 0;
  return SetAttribute(hdc, 0, &DcState::arcDirection, direction, EMR_SETARCDIRECTION);
}
int GetArcDirection(HDC hdc) { return GetAttribute(hdc, 0, &DcState::arcDirection); }

BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* old) {
  return WithDc(hdc, FALSE, [&](DcObj& dc) {
    if (old) *old = dc.state.brushOrg;
    dc.state.brushOrg = POINT{x, y};
    if (dc.recorder) dc.recorder->Point(EMR_SETBRUSHORGEX, x, y);
    return TRUE;
  });
}

COLORREF GetNearestColor(HDC hdc, COLORREF color) { return FindDc(hdc) ? color & 0xFFFFFF : CLR_INVALID; }

// ---- Mapping ----

int SetMapMode(HDC hdc, int mode) {
  return WithDc(hdc, 0, [&](DcObj& dc) {
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    const int old = dc.state.mapMode;
    dc.state.mapMode = mode;
    switch (mode) {
      case MM_TEXT: dc.state.windowExt = dc.state.viewportExt = SIZE{1, 1}; break;
      case MM_LOMETRIC: SetFixedExtents(dc, 254, true); break;
      case MM_HIMETRIC: SetFixedExtents(dc, 2540, true); break;
      case MM_LOENGLISH: SetFixedExtents(dc, 100, true); break;
      case MM_HIENGLISH: SetFixedExtents(dc, 1000, true); break;
      case MM_TWIPS: SetFixedExtents(dc, 1440, true); break;
      case MM_ISOTROPIC: SetFixedExtents(dc, 254, true); break;
      default: break;  // MM_ANISOTROPIC keeps the extents in force
    }
    if (dc.recorder) dc.recorder->Value(EMR_SETMAPMODE, DWORD(mode));
    return old;
  });
}

int GetMapMode(HDC hdc) { return GetAttribute(hdc, 0, &DcState::mapMode); }

namespace {

BOOL SetOrigin(HDC hdc, POINT DcState::*field, int x, int y, POINT* old, DWORD recordType) {
  return WithDc(hdc, FALSE, [&](DcObj& dc) {
    if (old) *old = dc.state.*field;
    dc.state.*field = POINT{x, y};
    if (dc.recorder) dc.recorder->Point(recordType, x, y);
    return TRUE;
  });
}

BOOL SetExtent(HDC hdc, SIZE DcState::*field, int cx, int cy, SIZE* old, DWORD recordType) {
  return WithDc(hdc, FALSE, [&](DcObj& dc) {
    if (old) *old = dc.state.*field;
    if (dc.state.mapMode != MM_ISOTROPIC && dc.state.mapMode != MM_ANISOTROPIC) return TRUE;
    if (cx == 0 || cy == 0) return FALSE;
    dc.state.*field = SIZE{cx, cy};
    AdjustIsotropic(dc.state);
    if (dc.recorder) dc.recorder->Point(recordType, cx, cy);
    return TRUE;
  });
}

}  // namespace

BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* old) {
  return SetOrigin(hdc, &DcState::windowOrg, x, y, old, EMR_SETWINDOWORGEX);
}
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old) {
  return SetOrigin(hdc, &DcState::viewportOrg, x, y, old, EMR_SETVIEWPORTORGEX);
}
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, POINT* old) {
  const DcObj* dc = FindDc(hdc);
  return dc ? SetWindowOrgEx(hdc, dc->state.windowOrg.x + dx, dc->state.windowOrg.y + dy, old) : FALSE;
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* old) {
  const DcObj* dc = FindDc(hdc);
  return dc ? SetViewportOrgEx(hdc, dc->state.viewportOrg.x + dx, dc->state.viewportOrg.y + dy, old) : FALSE;
}
BOOL SetWindowExtEx(HDC hdc, int cx, int cy, SIZE* old) {
  return SetExtent(hdc, &DcState::windowExt, cx, cy, old, EMR_SETWINDOWEXTEX);
}
BOOL SetViewportExtEx(HDC hdc, int cx, int cy, SIZE* old) {
  return SetExtent(hdc, &DcState::viewportExt, cx, cy, old, EMR_SETVIEWPORTEXTEX);
}

namespace {

template <class T>
BOOL GetStateField(HDC hdc, T* out, T DcState::*field) {
  const DcObj* dc = FindDc(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->state.*field;
  return TRUE;
}

}  // namespace

BOOL GetWindowOrgEx(HDC hdc, POINT* point) { return GetStateField(hdc, point, &DcState::windowOrg); }
BOOL GetViewportOrgEx(HDC hdc, POINT* point) { return GetStateField(hdc, point, &DcState::viewportOrg); }
BOOL GetWindowExtEx(HDC hdc, SIZE* size) { return GetStateField(hdc, size, &DcState::windowExt); }
BOOL GetViewportExtEx(HDC hdc, SIZE* size) { return GetStateField(hdc, size, &DcState::viewportExt); }
BOOL GetCurrentPositionEx(HDC hdc, POINT* point) { return GetStateField(hdc, point, &DcState::currentPos); }

BOOL LPtoDP(HDC hdc, POINT* points, int count) {
  const DcObj* dc = FindDc(hdc);
  if (!dc || (!points && count > 0)) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = ToDevice(*dc, points[i].x, points[i].y);
  return TRUE;
}

BOOL DPtoLP(HDC hdc, POINT* points, int count) {
  const DcObj* dc = FindDc(hdc);
  if (!dc || (!points && count > 0)) return FALSE;
  const Affine inverse = dc->Mapping().Inverse();
  for (int i = 0; i < count; ++i)
    points[i] = POINT{RoundCoord(inverse.X(points[i].x)), RoundCoord(inverse.Y(points[i].y))};
  return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* old) {
  return WithDc(hdc, FALSE, [&](DcObj& dc) {
    if (old) *old = dc.state.currentPos;
    dc.state.currentPos = POINT{x, y};
    if (dc.recorder) dc.recorder->Point(EMR_MOVETOEX, x, y);
    return TRUE;
  });
}

// ---- Clipping ----

namespace {

// A region handed over in device units lands where the context's outer placement (a metafile being played)
// puts device units.
Region PlaceRegion(const DcObj& dc, const Region& region) {
  const Affine& outer = dc.state.outer;
  if (outer.sx == 1 && outer.sy == 1 && outer.dx == 0 && outer.dy == 0) return region;
  Region placed;
  for (const RECT& r : region.Rects()) {
    RECT moved{RoundCoord(outer.X(r.left)), RoundCoord(outer.Y(r.top)), RoundCoord(outer.X(r.right)),
               RoundCoord(outer.Y(r.bottom))};
    placed = Region::Combine(placed, Region(Normalized(moved)), RGN_OR);
  }
  return placed;
}

void RecordClipRegion(DcObj& dc, const Region* region, int mode) {
  const std::vector<RECT> rects = region ? region->Rects() : std::vector<RECT>{};
  const DWORD dataSize = region ? DWORD(32 + rects.size() * sizeof(RECT)) : 0;
  EMREXTSELECTCLIPRGN record;
  record.emr.iType = EMR_EXTSELECTCLIPRGN;
  record.cbRgnData = dataSize;
  record.iMode = DWORD(mode);
  std::vector<uint8_t> bytes = RecordBytes(record);
  bytes.resize(offsetof(EMREXTSELECTCLIPRGN, RgnData) + dataSize);
  if (region) {
    const RECT bounds = region->Bounds();
    const DWORD header[8] = {32, 1, DWORD(rects.size()), DWORD(rects.size() * sizeof(RECT)),
                             DWORD(bounds.left), DWORD(bounds.top), DWORD(bounds.right), DWORD(bounds.bottom)};
    uint8_t* data = bytes.data() + offsetof(EMREXTSELECTCLIPRGN, RgnData);
    std::memcpy(data, header, sizeof(header));
    if (!rects.empty()) std::memcpy(data + 32, rects.data(), rects.size() * sizeof(RECT));
  }
  dc.recorder->Append(std::move(bytes));
}

int ClipComplexity(const DcObj& dc) {
  const std::optional<Region> clip = EffectiveClip(dc);
  return clip ? clip->Complexity() : SIMPLEREGION;
}

}  // namespace

int ExtSelectClipRgn(HDC hdc, HRGN region, int mode) {
  DcObj* dc = FindDc(hdc);
  if (!dc) return ERROR;
  const RegionObj* object = FindRegion(region);
  if (!object && mode != RGN_COPY) return ERROR;
  if (dc->recorder) RecordClipRegion(*dc, object ? &object->region : nullptr, mode);
  if (!object) {
    dc->state.clip.reset();
    return ClipComplexity(*dc);
  }
  const Region placed = PlaceRegion(*dc, object->region);
  if (mode == RGN_COPY) {
    dc->state.clip = placed;
  } else {
    const Region base = dc->state.clip ? *dc->state.clip : Region(SurfaceRect(*dc));
    dc->state.clip = Region::Combine(base, placed, mode);
  }
  return ClipComplexity(*dc);
}

int SelectClipRgn(HDC hdc, HRGN region) { return ExtSelectClipRgn(hdc, region, RGN_COPY); }

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return WithDc(hdc, ERROR, [&](DcObj& dc) {
    if (dc.recorder) dc.recorder->Rect(EMR_INTERSECTCLIPRECT, RECT{left, top, right, bottom});
    const Region rect(ToDevice(dc, RECT{left, top, right, bottom}));
    dc.state.clip = dc.state.clip ? Region::Combine(*dc.state.clip, rect, RGN_AND) : rect;
    return ClipComplexity(dc);
  });
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return WithDc(hdc, ERROR, [&](DcObj& dc) {
    if (dc.recorder) dc.recorder->Rect(EMR_EXCLUDECLIPRECT, RECT{left, top, right, bottom});
    const Region rect(ToDevice(dc, RECT{left, top, right, bottom}));
    const Region base = dc.state.clip ? *dc.state.clip : Region(SurfaceRect(dc));
    dc.state.clip = Region::Combine(base, rect, RGN_DIFF);
    return ClipComplexity(dc);
  });
}

int OffsetClipRgn(HDC hdc, int dx, int dy) {
  return WithDc(hdc, ERROR, [&](DcObj& dc) {
    if (dc.recorder) dc.recorder->Point(EMR_OFFSETCLIPRGN, dx, dy);
    if (dc.state.clip) {
      const Affine m = dc.Mapping();
      dc.state.clip->Offset(RoundCoord(dx * m.sx), RoundCoord(dy * m.sy));
    }
    return ClipComplexity(dc);
  });
}

int GetClipBox(HDC hdc, RECT* rect) {
  const DcObj* dc = FindDc(hdc);
  if (!dc || !rect) return ERROR;
  const std::optional<Region> clip = EffectiveClip(*dc);
  const RECT device = clip ? clip->Bounds() : SurfaceRect(*dc);
  const Affine inverse = dc->Mapping().Inverse();
  *rect = Normalized(RECT{RoundCoord(inverse.X(device.left)), RoundCoord(inverse.Y(device.top)),
                          RoundCoord(inverse.X(device.right)), RoundCoord(inverse.Y(device.bottom))});
  return clip ? clip->Complexity() : SIMPLEREGION;
}

int GetClipRgn(HDC hdc, HRGN region) {
  const DcObj* dc = FindDc(hdc);
  RegionObj* target = FindRegion(region);
  if (!dc || !target) return -1;
  if (!dc->state.clip) return 0;
  target->region = *dc->state.clip;
  return 1;
}

BOOL PtVisible(HDC hdc, int x, int y) {
  const DcObj* dc = FindDc(hdc);
  if (!dc) return FALSE;
  const POINT p = ToDevice(*dc, x, y);
  const std::optional<Region> clip = EffectiveClip(*dc);
  return clip ? clip->Contains(p.x, p.y) : Region(SurfaceRect(*dc)).Contains(p.x, p.y);
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
  const DcObj* dc = FindDc(hdc);
  if (!dc || !rect) return FALSE;
  const RECT device = ToDevice(*dc, *rect);
  const std::optional<Region> clip = EffectiveClip(*dc);
  return (clip ? clip->Intersects(device) : Region(SurfaceRect(*dc)).Intersects(device)) ? TRUE : FALSE;
}
