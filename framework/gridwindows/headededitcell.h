#pragma once
// The second grid family's text cell: drawn as the kit's edit cell draws it, and then with the grid's small bold
// heading along the cell's top and its blue corner marks, which annual-report tables use to label and flag cells.

#include "platform/grid/editcell.h"

class CBaseGrid3;

class CHeadedEditCell : public CGridEditCell {
 public:
  explicit CHeadedEditCell(CBaseGrid3* grid);
  void Draw(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style) override;

 private:
  CBaseGrid3* grid3_;
};
