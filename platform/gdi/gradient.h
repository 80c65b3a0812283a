#pragma once
// Gradient fills of rectangles, as the system's image library ("msimg32", which the platform provides as a system
// library with its export "GradientFill") draws them: each rectangle runs from the colour of its upper-left vertex
// to that of its lower-right vertex, across (GRADIENT_FILL_RECT_H) or down (GRADIENT_FILL_RECT_V).

#include "platform/gdi/gdidefs.h"

using COLOR16 = unsigned short;

struct TRIVERTEX {
  LONG x;
  LONG y;
  COLOR16 Red;  // 16-bit channels: the 8-bit value in the high byte
  COLOR16 Green;
  COLOR16 Blue;
  COLOR16 Alpha;
};

struct GRADIENT_RECT {
  ULONG UpperLeft;
  ULONG LowerRight;
};

constexpr ULONG GRADIENT_FILL_RECT_H = 0x00;
constexpr ULONG GRADIENT_FILL_RECT_V = 0x01;
constexpr ULONG GRADIENT_FILL_TRIANGLE = 0x02;

// Fills each mesh rectangle (vertex indexes into vertices); FALSE for triangles, an index outside the vertices or
// no context. The strips of one colour are filled as solid rectangles, so a recording context records them.
BOOL GradientFill(HDC hdc, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh, ULONG meshCount, ULONG mode);
