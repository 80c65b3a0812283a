#include "closing/forms/engine/blklayoutsteps.h"

#include <algorithm>
#include <cstdlib>

namespace {

int32_t Hold16(int32_t value) { return int16_t(uint16_t(uint32_t(value))); }
int32_t HoldU16(int32_t value) { return uint16_t(uint32_t(value)); }

bool ShownOn(const BlkLayoutItem& item, const CLayoutScale& scale) {
  if (!scale.printer) return item.style & LayoutStyle::kScreen;
  if (!(item.style & LayoutStyle::kPrinted)) return false;
  return item.fill != 2 || scale.showEditFrames;
}

// A y on a whole pixel row: the twips are first cut to a multiple of one pixel's twips.
int32_t ScreenY(int32_t y, int32_t dpiY) {
  const int32_t step = std::max(1440 / dpiY, 1);
  return MulDivRound(step * (y / step), dpiY, 1440);
}

struct CExpandedGroup {
  int32_t top = 0;    // the first row item's y1 as the resource has it
  int32_t extra = 0;  // (count - 1) row heights
};

// Index after a group's rows: the closing kind-8 item or the end.
size_t GroupEnd(const std::vector<BlkLayoutItem>& items, size_t first) {
  size_t i = first;
  while (i < items.size() && items[i].kind != kItemRepeatEnd && items[i].kind != kItemRepeatStart) ++i;
  return i;
}

bool IsGroupStart(const BlkLayoutItem& item) { return item.kind == kItemRepeatStart && !item.Removed(); }

void SolidRowEdges(BlkLayoutItem& item) {
  constexpr uint16_t kRuleTop = LayoutFrame::Side(1, 2), kRuleBottom = LayoutFrame::Side(3, 2);
  if (item.frame & kRuleTop) item.frame = uint16_t((item.frame & ~kRuleTop) | LayoutFrame::kTop);
  if (item.frame & kRuleBottom) item.frame = uint16_t((item.frame & ~kRuleBottom) | LayoutFrame::kBottom);
}

}  // namespace

int32_t MulDivRound(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  const int64_t product = int64_t(a) * b;
  const int64_t half = std::llabs(c) / 2;
  const bool negative = (product < 0) != (c < 0);
  const int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
  return int32_t(negative ? -magnitude : magnitude);
}

void ScaleItems(std::vector<BlkLayoutItem>& items, const CLayoutScale& scale) {
  for (BlkLayoutItem& item : items) {
    if (!ShownOn(item, scale)) {
      item.band = kBandRemoved;
      continue;
    }
    item.x1 = Hold16(item.x1 + scale.xOffset), item.x2 = Hold16(item.x2 + scale.xOffset);
    item.y1 = HoldU16(item.y1 + scale.yOffset), item.y2 = HoldU16(item.y2 + scale.yOffset);
    if (scale.zoomX != 100) {
      item.x1 = Hold16(MulDivRound(item.x1, scale.zoomX, 100));
      item.x2 = Hold16(MulDivRound(item.x2, scale.zoomX, 100));
    }
    if (scale.zoomY != 100) {
      item.y1 = HoldU16(MulDivRound(item.y1, scale.zoomY, 100));
      item.y2 = HoldU16(MulDivRound(item.y2, scale.zoomY, 100));
    }
    if (scale.printer || scale.dpiX <= 0 || scale.dpiY <= 0) continue;
    item.x1 = Hold16(MulDivRound(item.x1, scale.dpiX, 1440));
    item.x2 = Hold16(MulDivRound(item.x2, scale.dpiX, 1440));
    item.y1 = HoldU16(ScreenY(item.y1, scale.dpiY));
    item.y2 = HoldU16(ScreenY(item.y2, scale.dpiY));
  }
}

int32_t CollapseBands(std::vector<BlkLayoutItem>& items, std::span<const int32_t> bands) {
  int32_t removed = 0;
  for (const int32_t code : bands) {
    if (code == kBandRemoved) break;
    int32_t a = kNoBandTop, b = kNoBandTop;
    bool met = false, nextFound = false;
    for (BlkLayoutItem& item : items) {
      if (item.band == code && !item.Removed()) {
        a = std::min(a, item.y1);
        item.band = kBandRemoved;
        met = true;
        continue;
      }
      if (code < 90) {
        if (item.band == code + 1) b = std::min(b, item.y1);
      } else if (code < 100 && met && !nextFound && !(item.band >= 90 && item.band <= 100) && item.y1 > a) {
        b = item.y1;
        nextFound = true;
      }
    }
    if (code >= 100 || a == kNoBandTop) continue;
    if (b == kNoBandTop) b = a;
    const int32_t shift = b - a;
    for (BlkLayoutItem& item : items) {
      if (item.Removed() || item.y1 < b) continue;
      item.y1 -= shift;
      item.y2 -= shift;
    }
    removed += shift;
  }
  return removed;
}

int32_t RepeatCount(std::string_view label) {
  int32_t count = 0;
  for (char c : label) {
    if (c < '0' || c > '9') break;
    count = std::min(count * 10 + (c - '0'), 1000000);
  }
  return count > 0 ? count : 1;
}

bool ExpandRepeats(BlkLayoutBuffer& layout) {
  const std::vector<BlkLayoutItem>& items = layout.items;
  if (std::none_of(items.begin(), items.end(), IsGroupStart)) return true;
  size_t total = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!IsGroupStart(items[i])) {
      ++total;
      continue;
    }
    const size_t end = GroupEnd(items, i + 1);
    total += (end - i - 1) * size_t(RepeatCount(layout.TextAt(items[i].label)));
    if (total > kMaxExpandedItems) return false;
    i = end < items.size() && items[end].kind == kItemRepeatEnd ? end : end - 1;
  }
  if (total > kMaxExpandedItems) return false;

  std::vector<BlkLayoutItem> expanded;
  expanded.reserve(total);
  std::vector<CExpandedGroup> groups;
  int32_t shiftSoFar = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!IsGroupStart(items[i])) {
      BlkLayoutItem item = items[i];
      for (const CExpandedGroup& group : groups) {
        item.y2 += group.extra;
        if (items[i].y1 > group.top) item.y1 += group.extra;
      }
      expanded.push_back(item);
      continue;
    }
    const size_t first = i + 1, end = GroupEnd(items, first);
    const int32_t count = RepeatCount(layout.TextAt(items[i].label));
    const int32_t rowHeight = first < end ? items[first].y2 - items[first].y1 : 0;
    for (int32_t j = 0; j < count; ++j) {
      for (size_t k = first; k < end; ++k) {
        BlkLayoutItem row = items[k];
        row.y1 += j * rowHeight + shiftSoFar;
        row.y2 += j * rowHeight + shiftSoFar;
        if (row.fieldId != 0) row.fieldId += j;
        if (k == first) SolidRowEdges(row);
        expanded.push_back(row);
      }
    }
    if (first < end) groups.push_back({items[first].y1, (count - 1) * rowHeight});
    if (first < end) shiftSoFar += (count - 1) * rowHeight;
    i = end < items.size() && items[end].kind == kItemRepeatEnd ? end : end - 1;
  }
  layout.items = std::move(expanded);
  return true;
}
