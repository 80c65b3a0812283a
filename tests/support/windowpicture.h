#pragma once
// A window's picture after a full repaint, written as a PNG snapshot into the working folder (the build folder
// when ctest runs the test) and read pixel by pixel in the client coordinates of any window of its tree.

#include <string>

#include "platform/gdi/draw.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/rect.h"
#include "platform/ui/window.h"

class CWindowPicture {
 public:
  CWindowPicture(HWND window, const std::string& pngName) : window_(window) {
    written_ = WriteWindowPng(window, pngName.c_str());  // repaints the whole tree first
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, GetWindowPicture(window));
  }
  ~CWindowPicture() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  CWindowPicture(const CWindowPicture&) = delete;
  CWindowPicture& operator=(const CWindowPicture&) = delete;

  bool Written() const { return written_; }
  // Whether a pixel of child's client area is dark, as text strokes and radio circles are.
  bool AnyDark(HWND child) const {
    RECT client{};
    GetClientRect(child, &client);
    for (int y = client.top; y < client.bottom; ++y)
      for (int x = client.left; x < client.right; ++x) {
        const COLORREF pixel = At(child, x, y);
        if (GetRValue(pixel) < 100 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100) return true;
      }
    return false;
  }
  // The pixel at (x, y) of the client area of child (the picture's window itself when null).
  COLORREF At(HWND child, int x, int y) const {
    POINT point{x, y};
    ClientToScreen(child ? child : window_, &point);
    RECT frame{};
    GetWindowRect(GetAncestor(window_, GA_ROOT), &frame);
    return GetPixel(dc_, point.x - frame.left, point.y - frame.top);
  }

 private:
  HWND window_;
  bool written_ = false;
  HDC dc_ = nullptr;
  HBITMAP old_ = nullptr;
};
