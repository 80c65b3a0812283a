#include "windows/forms/ole/olecommand.h"

#include <algorithm>

#include "closing/forms/tree/bilagetree.h"
#include "framework/print/printdata.h"
#include "framework/values/format.h"
#include "platform/gdi/units.h"
#include "windows/forms/ole/oleexcntritem.h"
#include "windows/forms/ole/olehandler.h"

namespace {

// Single line, no clipping, no prefix characters.
constexpr UINT kFallbackFormat = 0x920;
constexpr RECT kFallbackRect{1440, 1440, 20000, 25000};
constexpr int kTwipsPerInch = 1440;
constexpr int kHundredthsMmPerInch = 2540;
constexpr int kFallbackPoints = 10;

CString FallbackText(const CBilageNodeInfo* node) {
  if (!node || node->text.IsEmpty()) return "OLE-bilagan kunde inte förhandsgranskas.";
  return Format("OLE-bilagan '%s' kunde inte förhandsgranskas.", node->text);
}

}  // namespace

COLECommand::COLECommand(CBilageNodeInfo* forNode)
    : fallback("", kFallbackRect, kFallbackFormat, -1), node(forNode) {
  object = GetOleHandler().FindItem(node);
  fallback.text = FallbackText(node);
}

COLECommand::~COLECommand() = default;

void COLECommand::Play(CDC* dc, int replayMode) {
  if (!object) return;
  CSize extent;
  bool drawn = false;
  if (object->GetExtent(extent)) {
    // Each direction is cut to the page on its own: a larger document is squeezed, not scaled.
    const int width = std::min(MulDiv(extent.cx, kTwipsPerInch, kHundredthsMmPerInch), rect.Width());
    const int height = std::min(MulDiv(extent.cy, kTwipsPerInch, kHundredthsMmPerInch), rect.Height());
    drawn = object->Draw(dc, CRect(rect.left, rect.top, rect.left + width, rect.top + height));
  }
  if (!drawn) PlayFallback(dc, replayMode);
}

// The page holds nothing else, so no font was chosen for it: the line gets the print's body font, which the
// context's own default is far too small to be.
void COLECommand::PlayFallback(CDC* dc, int replayMode) {
  CPCFont font(dc, CPrintData::defaultFace, CPrintData::defaultPitchAndFamily, kFallbackPoints, false, false, false);
  font.Apply(dc);
  fallback.Play(dc, replayMode);
}
