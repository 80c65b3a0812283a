#pragma once
// CBaseGrid2: the grid window of the second grid family. It sits in a framework dialog in the place of a
// placeholder control whose id it keeps, uses the framework's standard grid font, moves the current cell like a
// text cursor (wrapping at row ends, handing the focus to the dialog's previous or next control when a move runs
// off the first or last cell), closes the dialog on Escape and puts the current cell into editing on F4.

#include "platform/grid/gridwnd.h"

// grid -> owner dialog (posted): a left click on a cell that no control took; wParam the control id.
constexpr UINT PWM_GRID2_CLICKED = 0x914;

class CBaseGrid2 : public CGridWnd {
 public:
  CBaseGrid2() = default;
  ~CBaseGrid2() override = default;

  void AttachToDialog(CWnd* dialog, int controlId);
  CWnd* GetOwnerDialog() const { return owner_; }
  int GetControlId() const { return controlId_; }

  // The standard font: "MS Sans Serif" 8, swiss, after AdjustFont.
  virtual void SetupFonts();
  virtual void AdjustFont(CGridFontInfo& /*font*/) {}

  BOOL ProcessKeys(CWnd* sender, UINT message, UINT key, UINT repeat, UINT flags) override;
  BOOL MoveCurrentCell(int direction, int count = 1) override;
  BOOL OnLButtonClickedRowCol(int row, int col, UINT flags, CPoint point) override;
  BOOL OnLButtonDblClkRowCol(int row, int col, UINT flags, CPoint point) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Moves to the top-left cell and gives the focus to the owner's previous or next control.
  void LeaveGrid(bool backwards);

 private:
  CWnd* owner_ = nullptr;
  int controlId_ = -1;
};
