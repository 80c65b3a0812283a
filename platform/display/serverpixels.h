#pragma once
// Inside the display backend: pictures' pixels (0x00RRGGBB words) as images in the pixel format of the server's
// default visual, which the server takes as they are. Visuals whose pixels hold the colour (true colour, of any
// depth) are served; those of colour maps are not.

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>

class CServerPixelFormat {
 public:
  explicit CServerPixelFormat(Display* display);
  static bool Serves(Display* display);

  // Gives an image back; one that shows the pictures' pixels where they are leaves them alone.
  struct ImageRelease {
    bool borrowed = false;
    void operator()(XImage* image) const;
  };
  using ServerImage = std::unique_ptr<XImage, ImageRelease>;

  // An image of width by rows pixels, read from rows of stride pixels each. Where the server takes the pictures'
  // own format, the image shows the pixels where they are, which must stay until it has been sent; otherwise it
  // holds them converted. Null when no image could be made.
  ServerImage Image(const uint32_t* pixels, int stride, int width, int rows) const;
  // The server's pixel value of one colour.
  unsigned long PixelOf(uint32_t rgb) const;

 private:
  Display* display_;
  Visual* visual_;
  int depth_;
  bool sameAsPictures_ = false;  // 32 bits in the pictures' own order: rows are copied as they are
};
