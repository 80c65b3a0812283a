#pragma once
// CPGridBtnStatic: a static text cell with a small button at its right edge (variant 0, with a bitmap), or the
// same cell without a button (variant 1). A press in the cell or a typed character presses the button, which
// the grid hears as OnCellButton.

#include "framework/lists/gridbitmap.h"
#include "platform/grid/gridcontrol.h"

class CPGridBase;

// Raised while a cell button reports its press.
bool IsGridButtonPressed();

class CPGridBtnStatic : public CGridStatic {
 public:
  CPGridBtnStatic(CPGridBase* grid, int variant, const char* bitmapName);

  // Makes the button static of a control id (745, 749, 878, 879) with its bitmap and registers it with the grid.
  static CPGridBtnStatic* RegisterButtonStatic(CPGridBase* grid, int id);

  virtual void PressButton() { PressButtonWithChar(-1); }
  virtual void PressButtonWithChar(int ch);

  void Draw(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style) override;
  BOOL OnCellLButtonDown(int row, int col, UINT flags, CPoint point) override;
  BOOL OnCellChar(UINT ch, UINT repeat, UINT flags) override;

  bool ShowsButton() const;
  int GetButtonWidth() const { return bitmap_.Width(); }

 private:
  CPGridBase* pgrid_;
  int variant_;
  CString bitmapName_;
  CGridBitmap bitmap_;
};
