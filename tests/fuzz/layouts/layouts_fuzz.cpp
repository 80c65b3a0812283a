// Feeds arbitrary bytes to the page-layout resource reader and the loading steps: a layout that reads must read
// back the same after being written, scale, collapse and expand without running past its items, and dump to a
// text that the compiler takes.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "closing/forms/engine/blklayoutresource.h"
#include "closing/forms/engine/blklayoutsteps.h"
#include "closing/forms/engine/layoutsource.h"

namespace {

void Check(bool condition) {
  if (!condition) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto layout = ParseLayoutResource(bytes);
  if (!layout) return 0;
  // Written again, it reads back the same (the unused top bit of the type word is not kept).
  const auto again = ParseLayoutResource(WriteLayoutResource(*layout));
  Check(again && again->labels == layout->labels && again->items == layout->items);

  const std::string text = DumpLayoutResource(150, bytes);
  Check(!text.empty());
  CompileLayoutSource(text);

  const int32_t bands[] = {int32_t(size % 256), 91, 120, 255};
  for (const bool printer : {false, true}) {
    BlkLayoutBuffer copy = *layout;
    ScaleItems(copy.items, CLayoutScale{.printer = printer, .xOffset = 57, .yOffset = -30, .zoomX = 90,
                                        .dpiX = 96, .dpiY = 120});
    CollapseBands(copy.items, bands);
    const size_t before = copy.items.size();
    if (ExpandRepeats(copy)) Check(copy.items.size() <= kMaxExpandedItems || copy.items.size() == before);
    else Check(copy.items.size() == before);
  }
  return 0;
}
