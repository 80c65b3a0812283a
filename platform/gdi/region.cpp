#include "platform/gdi/region.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/gdidefs.h"

bool IsRectEmptyValue(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

RECT IntersectRectValue(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return IsRectEmptyValue(r) ? RECT{} : r;
}

Region::Region(const RECT& rect) { AddRect(rect); }

void Region::AddRect(const RECT& rect) {
  RECT r{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
         std::max(rect.top, rect.bottom)};
  if (!IsRectEmptyValue(r)) rects_.push_back(r);
}

// An ellipse inscribed in the box, as one rectangle per row of pixels, merged where rows are equal.
Region Region::Ellipse(const RECT& box) {
  Region region;
  const double a = (box.right - box.left) / 2.0;
  const double b = (box.bottom - box.top) / 2.0;
  if (a <= 0 || b <= 0) return region;
  const double cx = box.left + a;
  const double cy = box.top + b;
  for (LONG y = box.top; y < box.bottom; ++y) {
    const double dy = (y + 0.5 - cy) / b;
    if (dy * dy > 1) continue;
    const double half = a * std::sqrt(1 - dy * dy);
    region.AddRect(RECT{LONG(std::lround(cx - half)), y, LONG(std::lround(cx + half)), y + 1});
  }
  region.Normalize();
  return region;
}

RECT Region::Bounds() const {
  if (rects_.empty()) return RECT{};
  RECT b = rects_.front();
  for (const RECT& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

bool Region::Contains(LONG x, LONG y) const {
  return std::any_of(rects_.begin(), rects_.end(),
                     [&](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

bool Region::Intersects(const RECT& rect) const {
  return std::any_of(rects_.begin(), rects_.end(),
                     [&](const RECT& r) { return !IsRectEmptyValue(IntersectRectValue(r, rect)); });
}

int Region::Complexity() const {
  if (rects_.empty()) return NULLREGION;
  return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void Region::Offset(LONG dx, LONG dy) {
  for (RECT& r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

namespace {

bool Covers(const std::vector<RECT>& rects, LONG x, LONG y) {
  return std::any_of(rects.begin(), rects.end(),
                     [&](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

bool Keep(bool inA, bool inB, int mode) {
  switch (mode) {
    case RGN_AND: return inA && inB;
    case RGN_OR: return inA || inB;
    case RGN_XOR: return inA != inB;
    case RGN_DIFF: return inA && !inB;
    default: return inA;
  }
}

std::vector<LONG> Edges(const std::vector<RECT>& a, const std::vector<RECT>& b, bool horizontal) {
  std::vector<LONG> edges;
  for (const auto* set : {&a, &b}) {
    for (const RECT& r : *set) {
      edges.push_back(horizontal ? r.left : r.top);
      edges.push_back(horizontal ? r.right : r.bottom);
    }
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  return edges;
}

}  // namespace

// Each cell of the edge grid is in or out as a whole; cells in the result are merged along rows, then rows of
// equal spans are merged downwards.
Region Region::Combine(const Region& a, const Region& b, int mode) {
  Region result;
  const std::vector<LONG> xs = Edges(a.rects_, b.rects_, true);
  const std::vector<LONG> ys = Edges(a.rects_, b.rects_, false);
  for (size_t row = 0; row + 1 < ys.size(); ++row) {
    LONG spanStart = 0;
    bool open = false;
    for (size_t col = 0; col + 1 < xs.size(); ++col) {
      const bool in = Keep(Covers(a.rects_, xs[col], ys[row]), Covers(b.rects_, xs[col], ys[row]), mode);
      if (in && !open) spanStart = xs[col];
      if (!in && open) result.rects_.push_back(RECT{spanStart, ys[row], xs[col], ys[row + 1]});
      open = in;
    }
    if (open) result.rects_.push_back(RECT{spanStart, ys[row], xs.back(), ys[row + 1]});
  }
  result.Normalize();
  return result;
}

void Region::Normalize() {
  std::sort(rects_.begin(), rects_.end(), [](const RECT& p, const RECT& q) {
    return p.left != q.left ? p.left < q.left : p.right != q.right ? p.right < q.right : p.top < q.top;
  });
  std::vector<RECT> merged;
  for (const RECT& r : rects_) {
    if (!merged.empty() && merged.back().left == r.left && merged.back().right == r.right &&
        merged.back().bottom == r.top) {
      merged.back().bottom = r.bottom;
    } else {
      merged.push_back(r);
    }
  }
  std::sort(merged.begin(), merged.end(), [](const RECT& p, const RECT& q) {
    return p.top != q.top ? p.top < q.top : p.left < q.left;
  });
  rects_ = std::move(merged);
}

bool operator==(const Region& a, const Region& b) {
  return Region::Combine(a, b, RGN_XOR).IsEmpty();
}
