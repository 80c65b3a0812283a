#pragma once
// The first page of an attached document as a picture: what the print draws of an OLE appendix. A PDF document
// is laid out by the PDF library, a PNG image is read by the drawing library; other kinds are not drawn.

#include <cstdint>
#include <string>
#include <vector>

// Whether documents of the kind (an extension in lower case) can be drawn at all.
bool CanDrawOleKind(const std::string& kind);
// The first page's size in 0.01 mm: a PDF page at its size, an image at 96 pixels an inch. False when the
// document cannot be read.
bool GetOleDocumentExtent(const std::string& kind, const std::string& bytes, int32_t& width, int32_t& height);
// The first page stretched over width x height pixels on white, rows top down, each pixel 0x00RRGGBB. False when
// the document cannot be read.
bool RenderOleDocument(const std::string& kind, const std::string& bytes, int width, int height,
                       std::vector<uint32_t>& pixels);
