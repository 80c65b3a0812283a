#pragma once
// Inside the display backend: the X cursors that show the window layer's cursors. The system shapes have X shapes
// of their own; a module's cursor pictures carry no hot spot, so they show as the arrow; no cursor hides it.

#include <X11/Xlib.h>

#include <map>

#include "platform/ui/handles.h"

class CScreenCursors {
 public:
  explicit CScreenCursors(Display* display) : display_(display) {}
  ~CScreenCursors();
  CScreenCursors(const CScreenCursors&) = delete;
  CScreenCursors& operator=(const CScreenCursors&) = delete;

  Cursor CursorOf(HCURSOR cursor);

 private:
  Cursor Shape(unsigned shape);
  Cursor Blank();

  Display* display_;
  std::map<unsigned, Cursor> shapes_;  // by X cursor-font shape
  Cursor blank_ = 0;
};
