#pragma once
// CFjolmarMDIChildWnd: the frame of a form (appendix) window. Form windows belong to the appendix list of the
// closing group: when one becomes active the tree highlight moves to "Bilagor" without opening the list, and the
// list is told to sync itself to the active form when it is asked for again.

#include "framework/shell/mdichild.h"

// Whether a control id is a drop-down combo of the window (asked by the framework's combos).
constexpr UINT PWM_IS_DROPDOWN_COMBO = 0x91F;

class CFjolmarMDIChildWnd : public CMDI {
  DECLARE_DYNCREATE(CFjolmarMDIChildWnd)

 protected:
  LRESULT OnMDIActivateFrame(WPARAM wParam, LPARAM lParam);
  LRESULT OnIsDropDownCombo(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
