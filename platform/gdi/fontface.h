#pragma once
// Inside the drawing layer: fonts realised for a device size. The faces the program names are mapped to
// metric-compatible free fonts found through the layer's own font configuration (only the fonts the program
// installs, no hinting), and the metrics are computed from the font tables the way the platform computes them:
// ascent and descent from the Windows ascent and descent, whole-pixel advances, so that every machine measures
// the same.

#include <cairo.h>

#include <array>
#include <memory>
#include <string>

#include "platform/gdi/gdidefs.h"

struct FontFile;

struct RealizedFont {
  cairo_font_face_t* face = nullptr;  // owned by the font file
  double pixelSize = 0;               // em size in device pixels (whole)
  double xScale = 1;                  // horizontal stretch of the glyphs
  TEXTMETRICA metrics;                // device units
  int underlinePosition = 0;          // below the baseline, device units
  int underlineThickness = 1;
  int strikeoutPosition = 0;  // above the baseline
  std::array<uint32_t, 256> glyphs{};
  std::array<int, 256> advances{};  // whole device pixels
  bool synthesizeBold = false;
};

// The font for a logical font at the given device scale (device pixels per logical unit on each axis).
const RealizedFont& RealizeFont(const LOGFONTA& font, double scaleX, double scaleY);

// The font options every text is drawn with: grey antialiasing, no hinting of outlines or metrics.
void ApplyTextOptions(cairo_t* cr);

// Whether the face is one the program names and the layer maps to an installed font (any case).
bool IsMappedFace(const char* faceName);
