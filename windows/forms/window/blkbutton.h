#pragma once
// CBlkButton: a push button or check box of a form layout, a child of the form view, with the layout item's field
// id as its identifier. A check box asks the form before it changes and tells it after; keys go to the view
// first, so that Tab, Enter and the navigation keys move the editing from a button as from a field.

#include "platform/appfw/controls.h"

class CBlkButton : public CButton {
  DECLARE_DYNAMIC(CBlkButton)

 public:
  bool IsCheckBox() const;
  // Asks the view (the form) whether the box may change; refused: the view hears of it and nothing changes.
  void ToggleCheck();

 protected:
  LRESULT OnCtrlCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetFocusMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnCharMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnKeyDownMessage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  LRESULT OfferToView(UINT message, UINT key);
};
