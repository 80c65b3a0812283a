/*
 * Sends row 0 past CPGridEdit's drawing straight to CGridEditCell; other rows are drawn by
 * CPGridEdit.
 */
#include "windows/report/editor/argridedit2.h"

#include "platform/grid/editcell.h"

void CPArGridGXEditControl2::Draw(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style) {
  if (row == 0) {
    CGridEditCell::Draw(dc, rect, row, col, style);
    return;
  }
  CPGridEdit::Draw(dc, rect, row, col, style);
}
