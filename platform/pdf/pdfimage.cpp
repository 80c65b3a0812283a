#include <png.h>
#include <tiffio.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/drives.h"
#include "platform/base/lazylibrary.h"
#include "platform/pdf/pdfstate.h"

namespace {

// Top-down RGB rows, 8 bits a component.
struct RgbPixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

cairo_surface_t* SurfaceOf(const RgbPixels& pixels) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels.width, pixels.height);
  cairo_surface_flush(surface);
  uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < pixels.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
    const uint8_t* in = pixels.rgb.data() + size_t(y) * size_t(pixels.width) * 3;
    for (int x = 0; x < pixels.width; ++x, in += 3) row[x] = (uint32_t(in[0]) << 16) | (uint32_t(in[1]) << 8) | in[2];
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

int AddImage(PDF* p, const RgbPixels& pixels) {
  p->images.push_back(PdfImage{SurfaceOf(pixels), pixels.width, pixels.height});
  return int(p->images.size() - 1);
}

bool ReadPng(const std::string& host, RgbPixels& out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, host.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  out.width = int(image.width);
  out.height = int(image.height);
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  png_color white{255, 255, 255};  // what transparent pixels are put on
  const bool read = png_image_finish_read(&image, &white, out.rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return read && out.width > 0 && out.height > 0;
}

// The TIFF library is loaded when a TIFF picture is first read, not at start: it brings a handful of codecs with
// it. The members stand in the order of the names that fill them below.
struct TiffFunctions {
  decltype(&TIFFSetWarningHandler) setWarningHandler = nullptr;
  decltype(&TIFFSetErrorHandler) setErrorHandler = nullptr;
  decltype(&TIFFOpen) open = nullptr;
  decltype(&TIFFClose) close = nullptr;
  decltype(&TIFFGetField) getField = nullptr;
  decltype(&TIFFReadRGBAImageOriented) readRgbaImageOriented = nullptr;
};

// Every function or none: without the library a TIFF picture cannot be read.
const TiffFunctions* Tiff() {
  static const CLazyFunctions<TiffFunctions> tiff(
      "libtiff.so.6", {"TIFFSetWarningHandler", "TIFFSetErrorHandler", "TIFFOpen", "TIFFClose", "TIFFGetField",
                       "TIFFReadRGBAImageOriented"});
  return tiff.Get();
}

struct TiffCloser {
  void operator()(TIFF* tiff) const { Tiff()->close(tiff); }
};

bool ReadTiff(const std::string& host, RgbPixels& out) {
  const TiffFunctions* library = Tiff();
  if (!library) return false;
  library->setWarningHandler(nullptr);
  library->setErrorHandler(nullptr);
  std::unique_ptr<TIFF, TiffCloser> tiff(library->open(host.c_str(), "r"));
  if (!tiff) return false;
  uint32_t width = 0, height = 0;
  library->getField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
  library->getField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
  if (width == 0 || height == 0 || uint64_t(width) * height > (uint64_t(1) << 28)) return false;
  std::vector<uint32_t> abgr(size_t(width) * height);
  if (!library->readRgbaImageOriented(tiff.get(), width, height, abgr.data(), ORIENTATION_TOPLEFT, 0)) return false;
  out.width = int(width);
  out.height = int(height);
  out.rgb.resize(abgr.size() * 3);
  for (size_t i = 0; i < abgr.size(); ++i) {
    out.rgb[i * 3] = uint8_t(TIFFGetR(abgr[i]));
    out.rgb[i * 3 + 1] = uint8_t(TIFFGetG(abgr[i]));
    out.rgb[i * 3 + 2] = uint8_t(TIFFGetB(abgr[i]));
  }
  return true;
}

}  // namespace

void ReleaseImages(PDF* p) {
  for (PdfImage& image : p->images)
    if (image.surface) cairo_surface_destroy(image.surface);
  p->images.clear();
}

int PDF_open_image(PDF* p, const char* type, const char* source, const char* data, long length, int width,
                   int height, int components, int bitsPerComponent, const char*) {
  if (!p || p->failed) return -1;
  if (!type || !source || std::strcmp(type, "raw") != 0 || std::strcmp(source, "memory") != 0)
    return Fail(p, PDF_ValueError, "only raw images from memory"), -1;
  if (!data || width <= 0 || height <= 0 || bitsPerComponent != 8 || (components != 1 && components != 3))
    return Fail(p, PDF_ValueError, "raw image must be 8-bit grey or RGB"), -1;
  const long needed = long(width) * height * components;
  if (length < needed) return Fail(p, PDF_ValueError, "raw image data too short"), -1;
  RgbPixels pixels{width, height, {}};
  pixels.rgb.resize(size_t(width) * size_t(height) * 3);
  for (size_t i = 0; i < size_t(width) * size_t(height); ++i)
    for (size_t c = 0; c < 3; ++c)
      pixels.rgb[i * 3 + c] = uint8_t(data[components == 3 ? i * 3 + c : i]);
  return AddImage(p, pixels);
}

int PDF_open_image_file(PDF* p, const char* type, const char* fileName, const char*, int) {
  if (!p || p->failed) return -1;
  std::string host;
  if (!type || !fileName || WindowsPathToHost(fileName, host) != 0) return -1;
  RgbPixels pixels;
  bool read = false;
  if (std::strcmp(type, "png") == 0) read = ReadPng(host, pixels);
  else if (std::strcmp(type, "tiff") == 0) read = ReadTiff(host, pixels);
  else return Fail(p, PDF_ValueError, std::string("image type ") + type), -1;
  if (!read) return Fail(p, PDF_NonfatalError, std::string("cannot read image ") + fileName), -1;
  return AddImage(p, pixels);
}

void PDF_place_image(PDF* p, int image, double x, double y, double scale) {
  cairo_t* cr = PageContext(p, "PDF_place_image");
  if (!cr) return;
  if (image < 0 || size_t(image) >= p->images.size() || !p->images[size_t(image)].surface)
    return (void)Fail(p, PDF_IndexError, "no such image");
  if (scale == 0) return (void)Fail(p, PDF_ValueError, "image scale 0");
  const PdfImage& placed = p->images[size_t(image)];
  cairo_save(cr);
  // The image's top row lies at the top of its box: its own space has y downward.
  cairo_translate(cr, x, y + placed.height * scale);
  cairo_scale(cr, scale, -scale);
  cairo_set_source_surface(cr, placed.surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, placed.width, placed.height);
  cairo_fill(cr);
  cairo_restore(cr);
}

void PDF_close_image(PDF* p, int image) {
  if (!p || p->failed) return;
  if (image < 0 || size_t(image) >= p->images.size() || !p->images[size_t(image)].surface)
    return (void)Fail(p, PDF_IndexError, "no such image");
  cairo_surface_destroy(p->images[size_t(image)].surface);
  p->images[size_t(image)].surface = nullptr;
}
