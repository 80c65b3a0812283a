#pragma once
// CPGridEdit2: the text cell of the second grid family. It asks the owner dialog (through the grid) before any
// change and drops a refused key, command or character; typed characters are checked against the cell's input
// flags after the grid has had the chance to take them for its list search. Ctrl+Shift+Left and Right select
// word-wise inside the cell instead of moving the grid's cursor; the wheel and a double click go on to the grid.
// It draws the grid's small bold heading along the cell's top and its blue corner marks, which annual-report
// tables use to label and flag cells.

#include "platform/grid/editcell.h"

class CBaseGrid3;

class CPGridEdit2 : public CGridEditCell {
 public:
  explicit CPGridEdit2(CBaseGrid3* grid);
  void Draw(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Asks the dialog whether the text may change; a refusal is reported (the dialog beeps).
  bool MayChange();
  LRESULT OnKeyDownMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnCharMessage(WPARAM wParam, LPARAM lParam);
  // The five edit commands; false for any other command.
  bool RunEditCommand(UINT id);

  CBaseGrid3* grid3_;
};
