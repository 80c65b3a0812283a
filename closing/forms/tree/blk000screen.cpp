// The closing appendix on the screen. Its page layout packs one hundred rows onto an A4 sheet, rows of a few
// pixels in a small font that read well on paper but not in the form window: the screen layout gives each row the
// height and font of an ordinary form field and frames the page as the sheet it stands for.

#include <algorithm>
#include <cstdint>

#include "closing/forms/engine/blklayoutresource.h"
#include "closing/forms/tree/blk000.h"

namespace {

constexpr int kClosingPageLayout = 100;
constexpr int32_t kScreenRowHeight = 20;  // pixels: the height of a field in the other forms
constexpr int32_t kScreenRowFont = 18;    // the font of the other forms' fields
constexpr int32_t kFrameGap = 8;          // pixels between the page's contents and its frame

// The row (0-99) of an item of the row columns, -1 for any other item.
int RowOf(const BlkLayoutItem& item) {
  const int column = item.fieldId / 1000 * 1000;
  const int row = item.fieldId - column;
  const bool rowColumn = column == kBlk000Account || column == kBlk000Text || column == kBlk000Amount ||
                         column == kBlk000Balance || column == kBlk000Previous || column == kBlk000Caption;
  return rowColumn && row < kBlk000RowsPerPage ? row : -1;
}

void StretchRows(BlkLayoutBuffer& page) {
  int32_t firstTop = INT32_MAX, secondTop = INT32_MAX, lastBottom = 0;
  for (const BlkLayoutItem& item : page.items) {
    const int row = RowOf(item);
    if (row == 0) firstTop = std::min(firstTop, item.y1);
    if (row == 1) secondTop = std::min(secondTop, item.y1);
    if (row >= 0) lastBottom = std::max(lastBottom, item.y2);
  }
  const int32_t step = secondTop - firstTop;
  if (firstTop == INT32_MAX || secondTop == INT32_MAX || step <= 0 || step >= kScreenRowHeight) return;
  const int32_t growth = (kScreenRowHeight - step) * kBlk000RowsPerPage;
  for (BlkLayoutItem& item : page.items) {
    const int row = RowOf(item);
    if (row < 0) {
      // What stands below the rows (the footer) moves down with them.
      if (item.y1 >= lastBottom) item.y1 += growth, item.y2 += growth;
      continue;
    }
    const int32_t top = firstTop + row * kScreenRowHeight + (item.y1 - firstTop - row * step);
    item.y2 = top + kScreenRowHeight - (step - (item.y2 - item.y1));
    item.y1 = top;
    item.font = kScreenRowFont;
  }
}

void FramePage(BlkLayoutBuffer& page) {
  if (page.items.empty()) return;
  BlkLayoutItem frame;
  frame.x1 = frame.y1 = INT32_MAX;
  for (const BlkLayoutItem& item : page.items) {
    frame.x1 = std::min(frame.x1, item.x1);
    frame.y1 = std::min(frame.y1, item.y1);
    frame.x2 = std::max(frame.x2, item.x2);
    frame.y2 = std::max(frame.y2, item.y2);
  }
  frame.x1 = std::max(0, frame.x1 - kFrameGap);
  frame.y1 = std::max(0, frame.y1 - kFrameGap);
  frame.x2 += kFrameGap;
  frame.y2 += kFrameGap;
  frame.label = frame.second = page.AddText("");  // offset 0 is the first item's text
  frame.kind = kItemFrame;
  frame.frame = LayoutFrame::kLeft | LayoutFrame::kTop | LayoutFrame::kRight | LayoutFrame::kBottom;
  frame.style = LayoutStyle::kScreen;
  page.items.insert(page.items.begin(), frame);
}

}  // namespace

void CBlk000::OnLayoutPageLoaded(int printFlag, int layoutId, BlkLayoutBuffer& page) {
  if (printFlag || layoutId != kClosingPageLayout) return;
  StretchRows(page);
  FramePage(page);
}
