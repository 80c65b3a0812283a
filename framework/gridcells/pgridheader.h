#pragma once
// CPGridHeader: the header cell of the program's grids. Its title is drawn in the style's font, colour and
// alignment; in the sort column with a direction a sort bitmap follows the title (900 ascending, 901
// descending), and the title is cut to leave room for it. The kit's header frame follows.

#include "framework/lists/gridpictures.h"
#include "platform/grid/gridcontrol.h"

constexpr UINT kSortAscendingBitmap = kGridSortAscendingBitmap;
constexpr UINT kSortDescendingBitmap = kGridSortDescendingBitmap;

class CPGridHeader : public CGridHeaderCell {
 public:
  using CGridHeaderCell::CGridHeaderCell;
  int sortColumn = -1;     // data column, -1 none
  int sortDirection = 0;   // 0 none; -1 shows bitmap 901, any other value bitmap 900
  uint8_t noEllipsis = 1;

  void Draw(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style) override;
  CSize CalcSize(CDC& dc, int row, int col, const CGridCellStyle& style, int width) override;
  bool IsSortHeader(int row, int col) const { return row == 0 && col - 1 == sortColumn && sortDirection != 0; }
};

// The width and height that a title needs in the current font of dc: lines measured one by one when it wraps.
CSize MeasureGridTitle(CDC& dc, const char* title, bool wrap);
// Half the window frame, at least 3 pixels: the margin either side of a title.
int GridTitleMargin();
