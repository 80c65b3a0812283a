#pragma once
// CAreaLayoutHost: what an expandable area asks of the dialog base it lives in, which implements it. Any other
// window works without it: nothing is corrected and the focus moves with WM_NEXTDLGCTL.

#include <span>

class CAreaLayoutHost {
 public:
  // The recorded resize layout follows an area that moved what lies below it by shift: the controls above keep
  // their distance to the content's bottom, the records below move with their controls and the area's own
  // record changes its height.
  virtual void ShiftResizeRecords(std::span<const int> above, std::span<const int> below, int areaId,
                                  int shift) = 0;
  // The dialog's own focus move to a control of an area.
  virtual void FocusAreaControl(int id) = 0;

 protected:
  ~CAreaLayoutHost() = default;
};
