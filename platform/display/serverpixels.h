#pragma once
// Inside the display backend: pictures' pixels (0x00RRGGBB words) as images in the pixel format of the server's
// default visual, which the server takes as they are. Visuals whose pixels hold the colour (true colour, of any
// depth) are served; those of colour maps are not.

#include <X11/Xlib.h>

#include <cstdint>

class CServerPixelFormat {
 public:
  explicit CServerPixelFormat(Display* display);
  static bool Serves(Display* display);

  // An image of width by rows pixels, read from rows of stride pixels each; free it with XDestroyImage.
  XImage* Image(const uint32_t* pixels, int stride, int width, int rows) const;
  // The server's pixel value of one colour.
  unsigned long PixelOf(uint32_t rgb) const;

 private:
  Display* display_;
  Visual* visual_;
  int depth_;
  bool sameAsPictures_ = false;  // 32 bits in the pictures' own order: rows are copied as they are
};
