#include "platform/display/serverpixels.h"

#include <X11/Xutil.h>

#include <cstdlib>

namespace {

// A colour channel (8 bits) placed in the bits of a mask, scaled to the mask's width.
unsigned long Channel(uint32_t value, unsigned long mask) {
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  int bits = 0;
  while ((mask >> (shift + bits)) & 1) ++bits;
  const unsigned long scaled = bits >= 8 ? (value << (bits - 8)) : (value >> (8 - bits));
  return (scaled << shift) & mask;
}

bool IsLittleEndianHost() {
  const uint16_t probe = 1;
  return *reinterpret_cast<const uint8_t*>(&probe) == 1;
}

}  // namespace

CServerPixelFormat::CServerPixelFormat(Display* display)
    : display_(display),
      visual_(DefaultVisual(display, DefaultScreen(display))),
      depth_(DefaultDepth(display, DefaultScreen(display))) {
  XImage* probe = XCreateImage(display_, visual_, unsigned(depth_), ZPixmap, 0, nullptr, 1, 1, 32, 0);
  if (!probe) return;
  const bool hostOrder = (probe->byte_order == LSBFirst) == IsLittleEndianHost();
  sameAsPictures_ = probe->bits_per_pixel == 32 && hostOrder && visual_->red_mask == 0xFF0000 &&
                    visual_->green_mask == 0xFF00 && visual_->blue_mask == 0xFF;
  XDestroyImage(probe);
}

bool CServerPixelFormat::Serves(Display* display) {
  const Visual* visual = DefaultVisual(display, DefaultScreen(display));
  return visual->c_class == TrueColor && visual->red_mask && visual->green_mask && visual->blue_mask;
}

unsigned long CServerPixelFormat::PixelOf(uint32_t rgb) const {
  return Channel((rgb >> 16) & 0xFF, visual_->red_mask) | Channel((rgb >> 8) & 0xFF, visual_->green_mask) |
         Channel(rgb & 0xFF, visual_->blue_mask);
}

void CServerPixelFormat::ImageRelease::operator()(XImage* image) const {
  if (borrowed) image->data = nullptr;  // the picture's own memory
  XDestroyImage(image);
}

CServerPixelFormat::ServerImage CServerPixelFormat::Image(const uint32_t* pixels, int stride, int width,
                                                          int rows) const {
  if (sameAsPictures_) {
    // The rows go to the server as they stand in the picture: nothing is copied on this side.
    char* shown = const_cast<char*>(reinterpret_cast<const char*>(pixels));
    XImage* image = XCreateImage(display_, visual_, unsigned(depth_), ZPixmap, 0, shown, unsigned(width),
                                 unsigned(rows), 32, stride * 4);
    return ServerImage(image, ImageRelease{true});
  }
  XImage* image = XCreateImage(display_, visual_, unsigned(depth_), ZPixmap, 0, nullptr, unsigned(width),
                               unsigned(rows), 32, 0);
  if (!image) return nullptr;
  image->data = static_cast<char*>(std::malloc(size_t(image->bytes_per_line) * size_t(rows)));
  if (!image->data) {
    XDestroyImage(image);
    return nullptr;
  }
  for (int y = 0; y < rows; ++y) {
    const uint32_t* row = pixels + size_t(y) * size_t(stride);
    for (int x = 0; x < width; ++x) XPutPixel(image, x, y, PixelOf(row[x]));
  }
  return ServerImage(image, ImageRelease{false});
}
