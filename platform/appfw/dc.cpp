#include "platform/appfw/dc.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/appfw/gdiobj.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/framecontrol.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/graystring.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/text.h"

IMPLEMENT_DYNCREATE(CDC, CObject)

namespace {

struct DcHandleMaps {
  std::unordered_map<HDC, CDC*> permanent;
  std::unordered_map<HDC, std::unique_ptr<CDC>> temporary;
};

DcHandleMaps& Maps() {
  static DcHandleMaps maps;
  return maps;
}

template <class Handle>
HGDIOBJ Generic(Handle handle) {
  return reinterpret_cast<HGDIOBJ>(handle);
}

HGDIOBJ HandleOf(const CGdiObject* object) { return object ? object->m_hObject : nullptr; }

int Length(const char* text, int count) { return text && count < 0 ? int(std::strlen(text)) : count; }

}  // namespace

template <class Result, class Apply>
Result CDC::ToBoth(Apply apply) {
  Result result{};
  if (m_hDC && m_hDC != m_hAttribDC) result = apply(m_hDC);
  if (m_hAttribDC) result = apply(m_hAttribDC);
  return result;
}

CDC::~CDC() {
  if (m_hDC) ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC hdc) {
  if (!hdc) return nullptr;
  DcHandleMaps& maps = Maps();
  if (auto it = maps.permanent.find(hdc); it != maps.permanent.end()) return it->second;
  std::unique_ptr<CDC>& slot = maps.temporary[hdc];
  if (!slot) {
    slot = std::make_unique<CDC>();
    slot->m_hDC = slot->m_hAttribDC = hdc;
  }
  return slot.get();
}

void CDC::DeleteTempMap() {
  for (auto& [hdc, dc] : Maps().temporary) dc->m_hDC = dc->m_hAttribDC = nullptr;
  Maps().temporary.clear();
}

BOOL CDC::Attach(HDC hdc) {
  if (!hdc || m_hDC) return FALSE;
  m_hDC = m_hAttribDC = hdc;
  Maps().permanent[hdc] = this;
  return TRUE;
}

HDC CDC::Detach() {
  const HDC hdc = m_hDC;
  if (hdc) {
    auto it = Maps().permanent.find(hdc);
    if (it != Maps().permanent.end() && it->second == this) Maps().permanent.erase(it);
  }
  m_hDC = m_hAttribDC = nullptr;
  return hdc;
}

void CDC::SetAttribDC(HDC hdc) { m_hAttribDC = hdc; }

void CDC::SetOutputDC(HDC hdc) {
  ReleaseOutputDC();
  m_hDC = hdc;
  if (hdc) Maps().permanent.try_emplace(hdc, this);  // an object that owns the context keeps it
}

void CDC::ReleaseAttribDC() { m_hAttribDC = nullptr; }

void CDC::ReleaseOutputDC() {
  if (!m_hDC) return;
  auto it = Maps().permanent.find(m_hDC);
  if (it != Maps().permanent.end() && it->second == this) Maps().permanent.erase(it);
  m_hDC = nullptr;
}

BOOL CDC::CreateDC(const char* driver, const char* device, const char* output, const void* initData) {
  return Attach(::CreateDCA(driver, device, output, initData));
}

BOOL CDC::CreateIC(const char* driver, const char* device, const char* output, const void* initData) {
  return Attach(::CreateICA(driver, device, output, initData));
}

BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  return ::DeleteDC(Detach());
}

// ---- State ----

int CDC::SaveDC() {
  return ToBoth<int>([](HDC hdc) { return ::SaveDC(hdc); });
}

BOOL CDC::RestoreDC(int savedDC) {
  BOOL ok = TRUE;
  if (m_hDC && m_hDC != m_hAttribDC) ok = ::RestoreDC(m_hDC, savedDC);
  if (m_hAttribDC) ok = ::RestoreDC(m_hAttribDC, savedDC) && ok;
  return ok;
}

int CDC::GetDeviceCaps(int index) const { return ::GetDeviceCaps(Asked(), index); }

// ---- Selection ----

HGDIOBJ CDC::SelectObject(HGDIOBJ object) {
  if (!object) return nullptr;
  return ToBoth<HGDIOBJ>([object](HDC hdc) { return ::SelectObject(hdc, object); });
}

CPen* CDC::SelectObject(CPen* pen) {
  return CPen::FromHandle(reinterpret_cast<HPEN>(SelectObject(HandleOf(pen))));
}

CBrush* CDC::SelectObject(CBrush* brush) {
  return CBrush::FromHandle(reinterpret_cast<HBRUSH>(SelectObject(HandleOf(brush))));
}

CFont* CDC::SelectObject(CFont* font) {
  return CFont::FromHandle(reinterpret_cast<HFONT>(SelectObject(HandleOf(font))));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  return CBitmap::FromHandle(reinterpret_cast<HBITMAP>(SelectObject(HandleOf(bitmap))));
}

int CDC::SelectObject(CRgn* region) { return SelectClipRgn(region); }

CGdiObject* CDC::SelectObject(CGdiObject* object) { return CGdiObject::FromHandle(SelectObject(HandleOf(object))); }

CGdiObject* CDC::SelectStockObject(int index) {
  return CGdiObject::FromHandle(SelectObject(GetStockObject(index)));
}

CPen* CDC::GetCurrentPen() const {
  return CPen::FromHandle(reinterpret_cast<HPEN>(GetCurrentObject(Asked(), OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const {
  return CBrush::FromHandle(reinterpret_cast<HBRUSH>(GetCurrentObject(Asked(), OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const {
  return CFont::FromHandle(reinterpret_cast<HFONT>(GetCurrentObject(Asked(), OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const {
  return CBitmap::FromHandle(reinterpret_cast<HBITMAP>(GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

// ---- Colours and modes ----

COLORREF CDC::SetTextColor(COLORREF color) {
  return ToBoth<COLORREF>([color](HDC hdc) { return ::SetTextColor(hdc, color); });
}
COLORREF CDC::GetTextColor() const { return ::GetTextColor(Asked()); }
COLORREF CDC::SetBkColor(COLORREF color) {
  return ToBoth<COLORREF>([color](HDC hdc) { return ::SetBkColor(hdc, color); });
}
COLORREF CDC::GetBkColor() const { return ::GetBkColor(Asked()); }
int CDC::SetBkMode(int mode) {
  return ToBoth<int>([mode](HDC hdc) { return ::SetBkMode(hdc, mode); });
}
int CDC::GetBkMode() const { return ::GetBkMode(Asked()); }
UINT CDC::SetTextAlign(UINT align) {
  return ToBoth<UINT>([align](HDC hdc) { return ::SetTextAlign(hdc, align); });
}
UINT CDC::GetTextAlign() const { return ::GetTextAlign(Asked()); }
int CDC::SetROP2(int mode) {
  return ToBoth<int>([mode](HDC hdc) { return ::SetROP2(hdc, mode); });
}
int CDC::GetROP2() const { return ::GetROP2(Asked()); }
int CDC::SetPolyFillMode(int mode) {
  return ToBoth<int>([mode](HDC hdc) { return ::SetPolyFillMode(hdc, mode); });
}
int CDC::SetStretchBltMode(int mode) {
  return ToBoth<int>([mode](HDC hdc) { return ::SetStretchBltMode(hdc, mode); });
}
CPoint CDC::SetBrushOrg(int x, int y) {
  POINT old{};
  ::SetBrushOrgEx(m_hDC, x, y, &old);
  return old;
}

// ---- Mapping ----

int CDC::SetMapMode(int mode) {
  return ToBoth<int>([mode](HDC hdc) { return ::SetMapMode(hdc, mode); });
}
int CDC::GetMapMode() const { return ::GetMapMode(Asked()); }

CPoint CDC::SetViewportOrg(int x, int y) {
  return ToBoth<CPoint>([x, y](HDC hdc) {
    POINT old{};
    ::SetViewportOrgEx(hdc, x, y, &old);
    return CPoint(old);
  });
}
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  return ToBoth<CPoint>([dx, dy](HDC hdc) {
    POINT old{};
    ::OffsetViewportOrgEx(hdc, dx, dy, &old);
    return CPoint(old);
  });
}
CSize CDC::SetViewportExt(int cx, int cy) {
  return ToBoth<CSize>([cx, cy](HDC hdc) {
    SIZE old{};
    ::SetViewportExtEx(hdc, cx, cy, &old);
    return CSize(old);
  });
}
CPoint CDC::SetWindowOrg(int x, int y) {
  return ToBoth<CPoint>([x, y](HDC hdc) {
    POINT old{};
    ::SetWindowOrgEx(hdc, x, y, &old);
    return CPoint(old);
  });
}
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
  return ToBoth<CPoint>([dx, dy](HDC hdc) {
    POINT old{};
    ::OffsetWindowOrgEx(hdc, dx, dy, &old);
    return CPoint(old);
  });
}
CSize CDC::SetWindowExt(int cx, int cy) {
  return ToBoth<CSize>([cx, cy](HDC hdc) {
    SIZE old{};
    ::SetWindowExtEx(hdc, cx, cy, &old);
    return CSize(old);
  });
}
CPoint CDC::GetViewportOrg() const {
  POINT point{};
  ::GetViewportOrgEx(Asked(), &point);
  return point;
}
CSize CDC::GetViewportExt() const {
  SIZE size{};
  ::GetViewportExtEx(Asked(), &size);
  return size;
}
CPoint CDC::GetWindowOrg() const {
  POINT point{};
  ::GetWindowOrgEx(Asked(), &point);
  return point;
}
CSize CDC::GetWindowExt() const {
  SIZE size{};
  ::GetWindowExtEx(Asked(), &size);
  return size;
}

void CDC::LPtoDP(POINT* points, int count) const { ::LPtoDP(Asked(), points, count); }
void CDC::LPtoDP(RECT* rect) const { ::LPtoDP(Asked(), reinterpret_cast<POINT*>(rect), 2); }
void CDC::DPtoLP(POINT* points, int count) const { ::DPtoLP(Asked(), points, count); }
void CDC::DPtoLP(RECT* rect) const { ::DPtoLP(Asked(), reinterpret_cast<POINT*>(rect), 2); }

// A size converts as the difference of two points, so that it keeps its sign under a flipped axis only as far
// as the mapping scales it: the class library answers sizes as magnitudes.
void CDC::LPtoDP(SIZE* size) const {
  POINT points[2] = {{0, 0}, {size->cx, size->cy}};
  LPtoDP(points, 2);
  size->cx = std::abs(points[1].x - points[0].x);
  size->cy = std::abs(points[1].y - points[0].y);
}
void CDC::DPtoLP(SIZE* size) const {
  POINT points[2] = {{0, 0}, {size->cx, size->cy}};
  DPtoLP(points, 2);
  size->cx = std::abs(points[1].x - points[0].x);
  size->cy = std::abs(points[1].y - points[0].y);
}

// ---- Clipping ----

int CDC::SelectClipRgn(CRgn* region) {
  const HRGN handle = region ? HRGN(*region) : nullptr;
  return ToBoth<int>([handle](HDC hdc) { return ::SelectClipRgn(hdc, handle); });
}
int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
  return ToBoth<int>([=](HDC hdc) { return ::IntersectClipRect(hdc, left, top, right, bottom); });
}
int CDC::IntersectClipRect(const RECT* rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
int CDC::ExcludeClipRect(int left, int top, int right, int bottom) {
  return ToBoth<int>([=](HDC hdc) { return ::ExcludeClipRect(hdc, left, top, right, bottom); });
}
int CDC::ExcludeClipRect(const RECT* rect) { return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom); }
int CDC::GetClipBox(RECT* rect) const { return ::GetClipBox(m_hDC, rect); }
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(const RECT* rect) const { return ::RectVisible(m_hDC, rect); }

// ---- Lines and shapes ----

CPoint CDC::MoveTo(int x, int y) {
  // The attribute context follows so that its current position answers GetCurrentPosition.
  POINT old{};
  if (m_hDC && m_hDC != m_hAttribDC) ::MoveToEx(m_hDC, x, y, &old);
  if (m_hAttribDC) ::MoveToEx(m_hAttribDC, x, y, &old);
  return old;
}
BOOL CDC::LineTo(int x, int y) {
  if (m_hAttribDC && m_hAttribDC != m_hDC) ::MoveToEx(m_hAttribDC, x, y, nullptr);
  return ::LineTo(m_hDC, x, y);
}
CPoint CDC::GetCurrentPosition() const {
  POINT point{};
  ::GetCurrentPositionEx(Asked(), &point);
  return point;
}
BOOL CDC::Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
BOOL CDC::Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
BOOL CDC::Rectangle(int left, int top, int right, int bottom) { return ::Rectangle(m_hDC, left, top, right, bottom); }
BOOL CDC::Rectangle(const RECT* rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
BOOL CDC::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  return ::RoundRect(m_hDC, left, top, right, bottom, cornerWidth, cornerHeight);
}
BOOL CDC::Ellipse(int left, int top, int right, int bottom) { return ::Ellipse(m_hDC, left, top, right, bottom); }
BOOL CDC::Ellipse(const RECT* rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
BOOL CDC::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  return ::Arc(m_hDC, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}
BOOL CDC::Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  return ::Pie(m_hDC, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}
BOOL CDC::Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  return ::Chord(m_hDC, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}
void CDC::FillRect(const RECT* rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush ? HBRUSH(*brush) : nullptr); }
void CDC::FrameRect(const RECT* rect, CBrush* brush) { ::FrameRect(m_hDC, rect, brush ? HBRUSH(*brush) : nullptr); }
void CDC::InvertRect(const RECT* rect) { ::InvertRect(m_hDC, rect); }
void CDC::DrawFocusRect(const RECT* rect) { ::DrawFocusRect(m_hDC, rect); }
BOOL CDC::FillRgn(CRgn* region, CBrush* brush) {
  return region && brush && ::FillRgn(m_hDC, *region, *brush);
}
BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height) {
  return region && brush && ::FrameRgn(m_hDC, *region, *brush, width, height);
}
BOOL CDC::PaintRgn(CRgn* region) { return region && ::PaintRgn(m_hDC, *region); }
void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
  if (m_hAttribDC && m_hAttribDC != m_hDC) ::SetBkColor(m_hAttribDC, color);
  ::FillSolidRect(m_hDC, rect, color);
}
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  const RECT rect{x, y, x + cx, y + cy};
  FillSolidRect(&rect, color);
}
void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight) {
  Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  if (m_hAttribDC && m_hAttribDC != m_hDC) ::SetBkColor(m_hAttribDC, bottomRight);
  ::Draw3dRect(m_hDC, x, y, cx, cy, topLeft, bottomRight);
}
BOOL CDC::DrawEdge(RECT* rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
BOOL CDC::DrawFrameControl(RECT* rect, UINT type, UINT state) {
  return ::DrawFrameControl(m_hDC, rect, type, state);
}
COLORREF CDC::SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
BOOL CDC::SetPixelV(int x, int y, COLORREF color) { return ::SetPixelV(m_hDC, x, y, color); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

// ---- Bitmaps ----

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop) {
  return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSource, ySource, rop);
}
BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int widthSource,
                     int heightSource, DWORD rop) {
  return ::StretchBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSource, ySource, widthSource,
                      heightSource, rop);
}
BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) { return ::PatBlt(m_hDC, x, y, width, height, rop); }

// ---- Text ----

BOOL CDC::TextOut(int x, int y, const char* text, int count) {
  const int length = Length(text, count);
  if (m_hAttribDC && m_hAttribDC != m_hDC && (GetTextAlign() & TA_UPDATECP)) {
    // The attribute context keeps the current position that an updating alignment moves.
    ::TextOutA(m_hAttribDC, x, y, text, length);
  }
  return ::TextOutA(m_hDC, x, y, text, length);
}
BOOL CDC::TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, const char* text, UINT count, const int* dx) {
  return ::ExtTextOutA(m_hDC, x, y, options, rect, text, count, dx);
}
BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, const CString& text, const int* dx) {
  return ExtTextOut(x, y, options, rect, text, UINT(text.GetLength()), dx);
}
int CDC::DrawText(const char* text, int count, RECT* rect, UINT format) {
  return ::DrawTextA(m_hDC, text, count, rect, format);
}
int CDC::DrawText(const CString& text, RECT* rect, UINT format) {
  return DrawText(text, text.GetLength(), rect, format);
}
BOOL CDC::GrayString(CBrush* brush, BOOL (*output)(HDC, LPARAM, int), LPARAM data, int count, int x, int y,
                     int width, int height) {
  return ::GrayStringA(m_hDC, brush ? HBRUSH(*brush) : nullptr, output, data, count, x, y, width,
                       height);
}
CSize CDC::GetTextExtent(const char* text, int count) const {
  SIZE size{};
  ::GetTextExtentPoint32A(Asked(), text, Length(text, count), &size);
  return size;
}
CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
CSize CDC::GetOutputTextExtent(const char* text, int count) const {
  SIZE size{};
  ::GetTextExtentPoint32A(m_hDC, text, Length(text, count), &size);
  return size;
}
CSize CDC::GetOutputTextExtent(const CString& text) const { return GetOutputTextExtent(text, text.GetLength()); }
BOOL CDC::GetTextExtentExPoint(const char* text, int count, int maxExtent, int* fit, int* extents,
                               SIZE* size) const {
  return ::GetTextExtentExPointA(Asked(), text, Length(text, count), maxExtent, fit, extents, size);
}
BOOL CDC::GetTextMetrics(TEXTMETRICA* metrics) const { return ::GetTextMetricsA(Asked(), metrics); }
BOOL CDC::GetOutputTextMetrics(TEXTMETRICA* metrics) const { return ::GetTextMetricsA(m_hDC, metrics); }
int CDC::GetTextFace(CString& faceName) const {
  char buffer[LF_FACESIZE] = {};
  const int copied = ::GetTextFaceA(Asked(), LF_FACESIZE, buffer);
  faceName = buffer;
  return copied;
}
BOOL CDC::GetCharWidth(UINT first, UINT last, int* widths) const {
  return ::GetCharWidth32A(Asked(), first, last, widths);
}

BOOL CDC::PlayMetaFile(HENHMETAFILE metafile, const RECT* bounds) {
  return ::PlayEnhMetaFile(m_hDC, metafile, bounds);
}
