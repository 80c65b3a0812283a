#pragma once
// CPArGridGXEditControl2: the edit cell of the editor's table grid. The framework grid edit already asks the dialog
// before every change, filters characters by the cell's flags, runs the edit commands and draws the grid's corner
// marks; the table grid registers this kind so that its cells are told apart from the dialogs' grid edits.

#include "framework/gridcells/pgridedit.h"

class CPArGridGXEditControl2 : public CPGridEdit {
 public:
  using CPGridEdit::CPGridEdit;

  // The header row never carries marks.
  void Draw(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style) override;
};
