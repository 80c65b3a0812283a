#pragma once
// A region as the drawing layer keeps it: a set of disjoint rectangles in device units. Regions are small (a
// clip rectangle, an update area of a few windows), so the set operations work on the grid of all edges.

#include <vector>

#include "platform/base/wintypes.h"

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& rect);
  static Region Ellipse(const RECT& box);

  bool IsEmpty() const { return rects_.empty(); }
  const std::vector<RECT>& Rects() const { return rects_; }
  RECT Bounds() const;
  bool Contains(LONG x, LONG y) const;
  bool Intersects(const RECT& rect) const;
  int Complexity() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION
  void Offset(LONG dx, LONG dy);

  // Combines two regions with one of the RGN_ modes (RGN_COPY answers a).
  static Region Combine(const Region& a, const Region& b, int mode);
  friend bool operator==(const Region& a, const Region& b);

 private:
  void AddRect(const RECT& rect);
  void Normalize();
  std::vector<RECT> rects_;
};

bool IsRectEmptyValue(const RECT& rect);
RECT IntersectRectValue(const RECT& a, const RECT& b);
