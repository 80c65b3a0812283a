#include "platform/gdi/windowdc.h"

#include <map>
#include <string>
#include <utility>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobject.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/png.h"
#include "platform/gdi/text.h"
#include "platform/gdi/units.h"
#include "platform/ui/dialog.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"
#include "platform/ui/screen.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

struct Picture {
  HBITMAP bitmap = nullptr;
  int width = 0;
  int height = 0;
};

std::map<HWND, Picture>& Pictures() {
  static std::map<HWND, Picture> pictures;
  return pictures;
}

int WindowdcWidth(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Drops the pictures of windows that are gone, so that a handle used again starts clean.
void ForgetDeadPictures() {
  for (auto it = Pictures().begin(); it != Pictures().end();) {
    if (IsWindow(it->first)) {
      ++it;
    } else {
      DeleteObject(it->second.bitmap);
      it = Pictures().erase(it);
    }
  }
}

// The picture of the top-level window, made or remade to the window's present size.
Picture* PictureOf(HWND top) {
  ForgetDeadPictures();
  RECT rect;
  if (!GetWindowRect(top, &rect) || WindowdcWidth(rect) <= 0 || Height(rect) <= 0) return nullptr;
  Picture& picture = Pictures()[top];
  if (picture.bitmap && picture.width == WindowdcWidth(rect) && picture.height == Height(rect)) return &picture;
  if (picture.bitmap) DeleteObject(picture.bitmap);
  picture = Picture{CreateBitmap(WindowdcWidth(rect), Height(rect), 1, 32, nullptr), WindowdcWidth(rect), Height(rect)};
  return picture.bitmap ? &picture : nullptr;
}

// Where each window context draws, so that giving it back tells the screen which part of the picture changed.
struct DrawnArea {
  HWND top = nullptr;
  RECT rect;  // in the top-level window's coordinates
};

std::map<HDC, DrawnArea>& DrawnAreas() {
  static std::map<HDC, DrawnArea> areas;
  return areas;
}

void ReportDamage(HDC dc) {
  const auto it = DrawnAreas().find(dc);
  if (it == DrawnAreas().end()) return;
  const DrawnArea area = it->second;
  DrawnAreas().erase(it);
  if (IsWindow(area.top)) ui::NotifyDamage(area.top, area.rect);
}

// A window with WS_CLIPCHILDREN does not draw over its visible children.
void ExcludeChildren(HWND hwnd, HDC dc) {
  if (!(DWORD(GetWindowLong(hwnd, GWL_STYLE)) & WS_CLIPCHILDREN)) return;
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!(DWORD(GetWindowLong(child, GWL_STYLE)) & WS_VISIBLE)) continue;
    RECT rect;
    GetWindowRect(child, &rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ScreenToClient(hwnd, &corners[0]);
    ScreenToClient(hwnd, &corners[1]);
    ExcludeClipRect(dc, corners[0].x, corners[0].y, corners[1].x, corners[1].y);
  }
}

// A child shows only inside its parent's client area, and that only inside its own parent's: a maximised child
// frame's caption lies above the client area and stays hidden. area is the context's rectangle in the
// top-level window's coordinates.
void ClipToAncestors(HWND hwnd, HDC dc, const RECT& area, const RECT& topRect) {
  RECT visible = area;
  for (HWND window = hwnd; DWORD(GetWindowLong(window, GWL_STYLE)) & WS_CHILD;) {
    window = GetParent(window);
    if (!window) break;
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&client, origin.x - topRect.left, origin.y - topRect.top);
    if (!IntersectRect(&visible, &visible, &client)) SetRectEmpty(&visible);
  }
  if (EqualRect(&visible, &area)) return;
  IntersectClipRect(dc, visible.left - area.left, visible.top - area.top, visible.right - area.left,
                    visible.bottom - area.top);
}

// A window with WS_CLIPSIBLINGS does not draw over the siblings above it, and what holds for an ancestor holds for
// its children: a page view that lies under another draws nothing where the other covers it, whichever paints
// last. area is the context's rectangle in the top-level window's coordinates.
void ExcludeSiblingsAbove(HWND hwnd, HDC dc, const RECT& area, const RECT& topRect) {
  for (HWND window = hwnd; DWORD(GetWindowLong(window, GWL_STYLE)) & WS_CHILD; window = GetParent(window)) {
    if (!(DWORD(GetWindowLong(window, GWL_STYLE)) & WS_CLIPSIBLINGS)) continue;
    for (HWND above = GetWindow(window, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
      if (!(DWORD(GetWindowLong(above, GWL_STYLE)) & WS_VISIBLE)) continue;
      RECT rect;
      GetWindowRect(above, &rect);
      OffsetRect(&rect, -topRect.left - area.left, -topRect.top - area.top);
      ExcludeClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    }
  }
}

// A context on the window's area of its top-level picture: the client area, or the whole window.
HDC AreaContext(HWND hwnd, bool wholeWindow) {
  const HWND top = GetAncestor(hwnd, GA_ROOT);
  Picture* picture = top ? PictureOf(top) : nullptr;
  if (!picture) return nullptr;
  RECT topRect, area;
  GetWindowRect(top, &topRect);
  if (wholeWindow) {
    GetWindowRect(hwnd, &area);
  } else {
    GetClientRect(hwnd, &area);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    OffsetRect(&area, origin.x, origin.y);
  }
  OffsetRect(&area, -topRect.left, -topRect.top);
  HDC dc = CreateBitmapAreaDC(picture->bitmap, area.left, area.top, WindowdcWidth(area), Height(area));
  if (!dc) return nullptr;
  DrawnAreas()[dc] = DrawnArea{top, area};
  ClipToAncestors(hwnd, dc, area, topRect);
  ExcludeSiblingsAbove(hwnd, dc, area, topRect);
  if (!wholeWindow) ExcludeChildren(hwnd, dc);
  return dc;
}

HDC AcquireForPaint(HWND hwnd, bool paint) {
  HDC dc = AreaContext(hwnd, false);
  RECT update;
  if (!dc || !paint || !GetUpdateRect(hwnd, &update, FALSE)) return dc;
  IntersectClipRect(dc, update.left, update.top, update.right, update.bottom);
  // A paint changes its update rectangle alone: the screen is sent that part, not the whole window.
  RECT& drawn = DrawnAreas()[dc].rect;
  OffsetRect(&update, drawn.left, drawn.top);
  if (!IntersectRect(&drawn, &drawn, &update)) SetRectEmpty(&drawn);
  return dc;
}

void ReleaseAfterPaint(HWND, HDC dc) {
  ReportDamage(dc);
  DeleteDC(dc);
}

// Dialog fonts are shared by every dialog made from a template with the same face and size.
HFONT DialogFont(const char* fontName, int pointSize) {
  static std::map<std::pair<std::string, int>, HFONT> fonts;
  const std::string name = fontName ? fontName : "";
  if (name.empty() || pointSize <= 0) return nullptr;
  HFONT& font = fonts[{name, pointSize}];
  if (!font) {
    HDC screen = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    const int height = -MulDiv(pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
    DeleteDC(screen);
    font = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, name.c_str());
  }
  return font;
}

// Platform parts are linked whole, so this registers the window contexts as soon as the library is loaded.
struct WindowdcRegistration {
  WindowdcRegistration() {
    SetWindowDcProvider(WindowDcProvider{AcquireForPaint, ReleaseAfterPaint});
    SetDialogFontProvider(DialogFont);
  }
} windowdcRegistration;

// Parents first, children over them; among siblings the bottom of the z-order first.
void UpdateTree(HWND hwnd) {
  if (!IsWindowVisible(hwnd)) return;
  UpdateWindow(hwnd);
  HWND last = nullptr;
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) last = child;
  for (HWND child = last; child; child = GetWindow(child, GW_HWNDPREV)) UpdateTree(child);
}

}  // namespace

HDC GetDC(HWND hwnd) {
  if (!hwnd) return CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  return IsWindow(hwnd) ? AreaContext(hwnd, false) : nullptr;
}

HDC GetWindowDC(HWND hwnd) {
  if (!hwnd) return GetDC(nullptr);
  return IsWindow(hwnd) ? AreaContext(hwnd, true) : nullptr;
}

int ReleaseDC(HWND, HDC hdc) {
  ReportDamage(hdc);
  return hdc && DeleteDC(hdc) ? 1 : 0;
}

HBITMAP GetWindowPicture(HWND hwnd) {
  const HWND top = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
  if (!top) return nullptr;
  ForgetDeadPictures();
  const auto it = Pictures().find(top);
  return it == Pictures().end() ? nullptr : it->second.bitmap;
}

const uint32_t* GetWindowPictureBits(HWND hwnd, int& width, int& height) {
  BitmapObj* picture = FindBitmap(GetWindowPicture(hwnd));
  if (!picture || picture->bitsPixel != 32) return nullptr;
  cairo_surface_flush(picture->Surface());  // what cairo still holds is written to the pixels
  width = picture->width;
  height = picture->height;
  return picture->pixels.data();
}

BOOL WriteWindowPng(HWND hwnd, const char* hostPath) {
  const HWND top = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
  if (!top || !PictureOf(top)) return FALSE;
  if (IsWindowVisible(top)) RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  UpdateTree(top);
  return WriteBitmapPng(GetWindowPicture(top), hostPath);
}
