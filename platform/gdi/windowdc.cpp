#include "platform/gdi/windowdc.h"

#include <map>
#include <string>
#include <utility>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/png.h"
#include "platform/gdi/text.h"
#include "platform/gdi/units.h"
#include "platform/ui/dialog.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"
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

int Width(const RECT& r) { return r.right - r.left; }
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
  if (!GetWindowRect(top, &rect) || Width(rect) <= 0 || Height(rect) <= 0) return nullptr;
  Picture& picture = Pictures()[top];
  if (picture.bitmap && picture.width == Width(rect) && picture.height == Height(rect)) return &picture;
  if (picture.bitmap) DeleteObject(picture.bitmap);
  picture = Picture{CreateBitmap(Width(rect), Height(rect), 1, 32, nullptr), Width(rect), Height(rect)};
  return picture.bitmap ? &picture : nullptr;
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
  return CreateBitmapAreaDC(picture->bitmap, area.left - topRect.left, area.top - topRect.top, Width(area),
                            Height(area));
}

HDC AcquireForPaint(HWND hwnd, bool paint) {
  HDC dc = AreaContext(hwnd, false);
  RECT update;
  if (dc && paint && GetUpdateRect(hwnd, &update, FALSE))
    IntersectClipRect(dc, update.left, update.top, update.right, update.bottom);
  return dc;
}

void ReleaseAfterPaint(HWND, HDC dc) { DeleteDC(dc); }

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
struct Registration {
  Registration() {
    SetWindowDcProvider(WindowDcProvider{AcquireForPaint, ReleaseAfterPaint});
    SetDialogFontProvider(DialogFont);
  }
} registration;

void InvalidateTree(HWND hwnd) {
  if (!IsWindowVisible(hwnd)) return;
  InvalidateRect(hwnd, nullptr, TRUE);
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) InvalidateTree(child);
}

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

int ReleaseDC(HWND, HDC hdc) { return hdc && DeleteDC(hdc) ? 1 : 0; }

HBITMAP GetWindowPicture(HWND hwnd) {
  const HWND top = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
  if (!top) return nullptr;
  ForgetDeadPictures();
  const auto it = Pictures().find(top);
  return it == Pictures().end() ? nullptr : it->second.bitmap;
}

BOOL WriteWindowPng(HWND hwnd, const char* hostPath) {
  const HWND top = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
  if (!top || !PictureOf(top)) return FALSE;
  InvalidateTree(top);
  UpdateTree(top);
  return WriteBitmapPng(GetWindowPicture(top), hostPath);
}
