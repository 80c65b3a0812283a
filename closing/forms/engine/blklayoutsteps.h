#pragma once
// The steps that turn a layout resource's items into the items of one device, before they are normalised into a
// page: scaling to the device, collapsing the bands that a form hides, and expanding the repeat groups. They work on
// the plain item list alone, so that they are tested with small item tables and fuzzed with the resource reader.

#include <cstdint>
#include <span>
#include <vector>

#include "closing/forms/engine/blklayoutresource.h"

inline constexpr int32_t kNoBandTop = 32767;
// An expanded page holds at most as many items as a 16-bit count can.
inline constexpr size_t kMaxExpandedItems = 32767;

struct CLayoutScale {
  bool printer = false;
  bool showEditFrames = false;  // the form keeps items of fill code 2 on paper
  int32_t xOffset = 0, yOffset = 0;  // twips
  int32_t zoomX = 100, zoomY = 100;
  int32_t dpiX = 1440, dpiY = 1440;  // the screen's pixels per inch; a printer stays in twips
};

// a x b / c, rounded half away from zero.
int32_t MulDivRound(int32_t a, int32_t b, int32_t c);

// Removes the items the device does not show and moves, zooms and converts the rest (every y of a screen layout on a
// whole pixel row). Positions are held in 16 bits: x signed, y unsigned.
void ScaleItems(std::vector<BlkLayoutItem>& items, const CLayoutScale& scale);

// Removes the items of each band code (the list ends with 255 or with the span) and, for codes below 100, moves up
// what follows them; answers the height removed. A code without items removes nothing and moves nothing.
int32_t CollapseBands(std::vector<BlkLayoutItem>& items, std::span<const int32_t> bands);

// Replaces every repeat group by its rows repeated; false, and nothing changed, when the page would hold more than
// kMaxExpandedItems items.
bool ExpandRepeats(BlkLayoutBuffer& layout);
// The repeat count of a group's label: 0 or no number count as 1.
int32_t RepeatCount(std::string_view label);
