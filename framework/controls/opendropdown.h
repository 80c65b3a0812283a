#pragma once
// The one open drop-down of the program's dialog combos. At most one drop-down is open at a time; dialogs, grids
// and views close it when they are clicked, and an oversized dialog passes its wheel and scroll messages to it.
// The drop-down registers itself here, so that every window above the controls can reach it without knowing
// the combo code.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

class COpenDropDown {
 public:
  virtual ~COpenDropDown() = default;
  // A click elsewhere in the program: close without taking a row.
  virtual void CloseFromOutside() = 0;
  virtual HWND GetDropDownWindow() const = 0;
};

void SetOpenDropDown(COpenDropDown* dropDown);
COpenDropDown* GetOpenDropDown();
// Closes the open drop-down without a choice; nothing when none is open.
void CloseOpenDialogCombo();
// Sends the message on to the open drop-down: the wheel with its own parameters, scroll messages with the scroll
// code alone. False when no drop-down is open.
bool ForwardWheelToDropDown(WPARAM wParam, LPARAM lParam);
bool ForwardScrollToDropDown(UINT message, UINT code);
