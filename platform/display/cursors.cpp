#include "platform/display/cursors.h"

#include <X11/cursorfont.h>

#include <algorithm>
#include <iterator>

#include "platform/ui/cursor.h"

namespace {

struct SystemCursorShape {
  UINT systemId;
  unsigned shape;
};

constexpr SystemCursorShape kCursorShapes[] = {
    {IDC_ARROW, XC_left_ptr},
    {IDC_IBEAM, XC_xterm},
    {IDC_WAIT, XC_watch},
    {IDC_CROSS, XC_crosshair},
    {IDC_SIZENWSE, XC_bottom_right_corner},
    {IDC_SIZENESW, XC_bottom_left_corner},
    {IDC_SIZEWE, XC_sb_h_double_arrow},
    {IDC_SIZENS, XC_sb_v_double_arrow},
    {IDC_NO, XC_X_cursor},
    {IDC_HAND, XC_hand2},
};

}  // namespace

CScreenCursors::~CScreenCursors() {
  for (const auto& [shape, cursor] : shapes_) XFreeCursor(display_, cursor);
  if (blank_) XFreeCursor(display_, blank_);
}

Cursor CScreenCursors::CursorOf(HCURSOR cursor) {
  if (!cursor) return Blank();
  const UINT id = GetSystemCursorId(cursor);
  const auto it = std::find_if(std::begin(kCursorShapes), std::end(kCursorShapes),
                               [&](const SystemCursorShape& entry) { return entry.systemId == id; });
  return Shape(it == std::end(kCursorShapes) ? XC_left_ptr : it->shape);
}

Cursor CScreenCursors::Shape(unsigned shape) {
  Cursor& cursor = shapes_[shape];
  if (!cursor) cursor = XCreateFontCursor(display_, shape);
  return cursor;
}

// A cursor of one transparent pixel.
Cursor CScreenCursors::Blank() {
  if (blank_) return blank_;
  const char empty = 0;
  const Pixmap pixmap = XCreateBitmapFromData(display_, DefaultRootWindow(display_), &empty, 1, 1);
  XColor black{};
  blank_ = XCreatePixmapCursor(display_, pixmap, pixmap, &black, &black, 0, 0);
  XFreePixmap(display_, pixmap);
  return blank_;
}
