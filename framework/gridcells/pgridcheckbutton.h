#pragma once
// CPGridCheckButton: the check box of grid cells. It is drawn into the grid: a white box with a grey frame and a
// check mark of three strokes when the value is the checked text. A click released in its hot area, a double
// click there or a typed space toggles it: after the dialog's permission the new value is stored at once and the
// grid is told that the cell changed. Tri-state cells go checked, unchecked, empty, checked.

#include "platform/grid/gridcontrol.h"

class CPGridCheckButton : public CGridControl {
 public:
  using CGridControl::CGridControl;

  virtual COLORREF GetCheckColor(int row, int col);
  virtual bool UseBlackCheck();

  void Init(int row, int col, bool byProgram) override;
  void Draw(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style) override;
  CSize CalcSize(CDC& dc, int row, int col, const CGridCellStyle& style, int width) override;
  BOOL OnCellLButtonDown(int row, int col, UINT flags, CPoint point) override;
  BOOL OnCellMouseMove(int row, int col, UINT flags, CPoint point) override;
  BOOL OnCellLButtonUp(int row, int col, UINT flags, CPoint point) override;
  BOOL OnCellLButtonDblClk(int row, int col, UINT flags, CPoint point) override;
  BOOL OnCellChar(UINT ch, UINT repeat, UINT flags) override;

  // Toggles the current cell's value; false when nothing changed (refused, read-only or not editable).
  bool Toggle();
  // The value after a toggle of value: checked -> unchecked -> (tri-state: empty ->) checked.
  static CString NextValue(const CString& value, const CString& checked, const CString& unchecked, bool triState);
  // The shared checked and unchecked texts; filled from the style once while one is empty.
  static const CString& CheckedText();
  static const CString& UncheckedText();
  static void ResetValueTexts();

  bool IsPressed() const { return pressed_ != 0; }

 private:
  static void TakeValueTexts(const CGridCellStyle& style);
  CRect HotArea(int row, int col);
  int32_t pressed_ = 0;
  CRect hotArea_;
};
