/*
 * Measures and rasterises the first page of a PDF or PNG held in memory. Each public call that
 * needs the document parses the bytes anew: a PDF goes through the lazily loaded function table to
 * a page, a PNG through a stream callback to a cairo surface. Measuring turns the natural size
 * into 0.01 mm, while rendering scales the page to the pixels asked for and copies them out. The
 * unique_ptr aliases release the library objects on every early return.
 */
#include "windows/forms/ole/oledraw.h"

#include <cairo.h>
#include <poppler.h>

#include <cstring>
#include <memory>
#include <string_view>

#include "platform/base/lazylibrary.h"

namespace {

// The PDF library is loaded the first time a PDF appendix is measured or drawn: it and the object system under it
// bring colour management, image codecs and certificate stores that a start of the program does not need.
// The members stand in the order of the names that fill them below.
struct PopplerFunctions {
  decltype(&g_object_unref) objectUnref = nullptr;
  decltype(&g_bytes_new) bytesNew = nullptr;
  decltype(&g_bytes_unref) bytesUnref = nullptr;
  decltype(&g_error_free) errorFree = nullptr;
  decltype(&poppler_document_new_from_bytes) documentFromBytes = nullptr;
  decltype(&poppler_document_get_n_pages) pageCount = nullptr;
  decltype(&poppler_document_get_page) page = nullptr;
  decltype(&poppler_page_get_size) pageSize = nullptr;
  decltype(&poppler_page_render_for_printing) renderForPrinting = nullptr;
};

// Every function or none: without the library a PDF appendix is not drawn, as a damaged one is not.
const PopplerFunctions* Poppler() {
  // The static is built on the first call and kept, so all callers share one table.
  static const CLazyFunctions<PopplerFunctions> poppler(
      "libpoppler-glib.so.8", {"g_object_unref", "g_bytes_new", "g_bytes_unref", "g_error_free",
                               "poppler_document_new_from_bytes", "poppler_document_get_n_pages",
                               "poppler_document_get_page", "poppler_page_get_size",
                               "poppler_page_render_for_printing"});
  return poppler.Get();
}

constexpr double kPointsPerInch = 72.0;
constexpr double kImageDotsPerInch = 96.0;
constexpr double kOledrawHundredthsMmPerInch = 2540.0;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
struct ContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;
struct GObjectDeleter {
  // The table is not tested for null: an object to release exists only if the table was there to
  // create it, and unique_ptr does not call its deleter for null.
  void operator()(void* object) const { Poppler()->objectUnref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter>;

// The PDF library's document over a copy of the bytes, or null (also without the library).
GObjectPtr<PopplerDocument> OpenPdf(const std::string& bytes) {
  const PopplerFunctions* poppler = Poppler();
  if (!poppler) return nullptr;
  GBytes* data = poppler->bytesNew(bytes.data(), bytes.size());
  GError* error = nullptr;
  PopplerDocument* document = poppler->documentFromBytes(data, nullptr, &error);
  // The document keeps its own reference to the data, so the local one can go at once. A failed
  // parse gives a null document and an error that must be freed here.
  poppler->bytesUnref(data);
  if (error) poppler->errorFree(error);
  return GObjectPtr<PopplerDocument>(document);
}

// There is a document only where the library is.
GObjectPtr<PopplerPage> FirstPage(PopplerDocument* document) {
  // A document without pages ends as null, just like one that did not open. Pages count from 0.
  if (!document || Poppler()->pageCount(document) < 1) return nullptr;
  return GObjectPtr<PopplerPage>(Poppler()->page(document, 0));
}

struct CPngStream {
  std::string_view rest;
};

cairo_status_t ReadPngBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* stream = static_cast<CPngStream*>(closure);
  // A request beyond the remaining bytes is refused whole, so a truncated image ends as a cairo
  // error instead of a read past the end.
  if (stream->rest.size() < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, stream->rest.data(), length);
  stream->rest.remove_prefix(length);
  return CAIRO_STATUS_SUCCESS;
}

SurfacePtr ReadPng(const std::string& bytes) {
  CPngStream stream{bytes};
  SurfacePtr image(cairo_image_surface_create_from_png_stream(&ReadPngBytes, &stream));
  // On failure cairo hands back a surface in an error state, not null, so the status has to be
  // asked.
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return image;
}

// The added 0.5 rounds a positive length to the nearest whole number: 595 points give 595 * 2540 /
// 72 + 0.5 = 20990.8, cut to 20990, and 96 image pixels give 2540.
int32_t ToHundredthsMm(double length, double unitsPerInch) {
  return int32_t(length * kOledrawHundredthsMmPerInch / unitsPerInch + 0.5);
}

void CopyPixels(cairo_surface_t* surface, int width, int height, std::vector<uint32_t>& pixels) {
  // Pending drawing must reach the memory before the pixels are read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  pixels.resize(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    // Rows are found by the stride in bytes, since cairo may pad them; the output is packed with
    // exactly width pixels a row.
    const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    // The top byte of an RGB24 pixel is undefined in cairo, so it is masked off to keep the
    // 0x00RRGGBB form.
    for (int x = 0; x < width; ++x) pixels[size_t(y) * size_t(width) + size_t(x)] = row[x] & 0xFFFFFF;
  }
}

}  // namespace

bool CanDrawOleKind(const std::string& kind) { return kind == "pdf" || kind == "png"; }

bool GetOleDocumentExtent(const std::string& kind, const std::string& bytes, int32_t& width, int32_t& height) {
  if (kind == "pdf") {
    GObjectPtr<PopplerDocument> document = OpenPdf(bytes);
    GObjectPtr<PopplerPage> page = FirstPage(document.get());
    if (!page) return false;
    double points[2] = {0, 0};
    Poppler()->pageSize(page.get(), &points[0], &points[1]);
    width = ToHundredthsMm(points[0], kPointsPerInch);
    height = ToHundredthsMm(points[1], kPointsPerInch);
    return width > 0 && height > 0;
  }
  if (kind == "png") {
    SurfacePtr image = ReadPng(bytes);
    if (!image) return false;
    width = ToHundredthsMm(cairo_image_surface_get_width(image.get()), kImageDotsPerInch);
    height = ToHundredthsMm(cairo_image_surface_get_height(image.get()), kImageDotsPerInch);
    return width > 0 && height > 0;
  }
  return false;
}

// The caller's pixels are touched only in the last step, so every false leaves them as they were.
bool RenderOleDocument(const std::string& kind, const std::string& bytes, int width, int height,
                       std::vector<uint32_t>& pixels) {
  if (width <= 0 || height <= 0 || !CanDrawOleKind(kind)) return false;
  SurfacePtr target(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  ContextPtr context(cairo_create(target.get()));
  // White goes down first, because a PDF page may paint no background and a PNG may have
  // transparent parts.
  cairo_set_source_rgb(context.get(), 1, 1, 1);
  cairo_paint(context.get());
  if (kind == "pdf") {
    GObjectPtr<PopplerDocument> document = OpenPdf(bytes);
    GObjectPtr<PopplerPage> page = FirstPage(document.get());
    if (!page) return false;
    double points[2] = {0, 0};
    Poppler()->pageSize(page.get(), &points[0], &points[1]);
    if (points[0] <= 0 || points[1] <= 0) return false;
    // Each axis has its own factor, so the page fills the target whatever its proportions: 595
    // points on 1190 pixels scale by 2.
    cairo_scale(context.get(), width / points[0], height / points[1]);
    Poppler()->renderForPrinting(page.get(), context.get());
  } else {
    SurfacePtr image = ReadPng(bytes);
    if (!image) return false;
    cairo_scale(context.get(), double(width) / cairo_image_surface_get_width(image.get()),
                double(height) / cairo_image_surface_get_height(image.get()));
    // The source is set after the scaling, so the image is stretched with it.
    cairo_set_source_surface(context.get(), image.get(), 0, 0);
    cairo_paint(context.get());
  }
  context.reset();
  CopyPixels(target.get(), width, height, pixels);
  return true;
}
