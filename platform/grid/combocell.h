#pragma once
// The grid's combo: a real combo-box window inside the grid, hidden until the control becomes active over the
// current cell. Its list is filled from the cell's choice list when asked to; the cell's value is either the
// item's text (index offset -1) or a number, the item's index plus the offset. A selection or an edit by the user
// counts as the cell's change; the value is stored when the grid asks the control to store.

#include "platform/appfw/controls.h"
#include "platform/grid/gridcontrol.h"

class CGridComboCell : public CComboBox, public CGridStatic {
 public:
  explicit CGridComboCell(CGridWnd* grid) : CGridStatic(grid) {}
  ~CGridComboCell() override;

  // Makes the hidden combo window inside the grid under the control id.
  BOOL CreateCell(int id, bool dropDownList);

  bool fillFromChoiceList = false;
  bool wantsArrowKeys = false;  // Up and Down stay in the combo instead of moving the current cell
  int indexOffset = -1;

  void Init(int row, int col, bool byProgram) override;
  void SetActive(BOOL active) override;
  BOOL Store() override;
  void Reset() override;
  void Refresh() override;
  void Hide() override;
  HWND GetWindowHandle() const override { return m_hWnd; }
  // A combo's window is its field with its dropped list: the field over the cell, the list's room below it.
  CRect GetActiveWindowRect(const CRect& cell) const override;
  void OnWindowNotify(WORD code) override;

  // The cell value the combo holds now.
  CString GetValueText() const;
  bool HasEditField() const;

 protected:
  // Fills the list (with the fill setting) and selects the style's value; a value found nowhere is shown as text.
  virtual void TakeValue(const CGridCellStyle& style);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int settingValue_ = 0;
};
