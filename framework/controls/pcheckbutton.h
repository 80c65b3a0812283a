#pragma once
// CPCheckButton: a two- or three-state check box of a framework dialog. The box changes its own state, so that
// each click is first offered to the dialog (PWM_QUERY_CHANGE), which may refuse it, and is ignored in read-only
// mode; a change is stored through the bound value's connector and reported (PWM_CHANGED, PWM_COMMITTED). The
// state is kept in the object while the window does not exist.

#include "framework/controls/pctrl.h"
#include "platform/appfw/controls.h"

class CPCheckButton : public CButton, public CPCtrl {
  DECLARE_DYNAMIC(CPCheckButton)
 public:
  static constexpr WORD kModeEditable = 0x400;
  static constexpr WORD kModeReadOnly = 0x800;

  CPCheckButton() = default;

  // Subclasses the dialog's child, shows the stored state and makes the automatic style a plain one.
  BOOL Attach(CWnd* dialog, int controlId);

  virtual void GetValueText(CString& text) const;
  void LoadFromConnector() override;
  void SaveToConnector() override;

  // 0 unchecked, 1 checked, 2 indeterminate; clears the changed-since-set flag.
  void SetCheck(int state);
  void CopyCheck(CPCheckButton& other) { SetCheck(other.UpdateFromWindow()); }
  // The window's state (when it exists) stored and answered.
  int UpdateFromWindow();
  bool IsChecked() { return UpdateFromWindow() != 0; }

  void SetModeWord(WORD mode) { modeWord_ = mode; }
  WORD GetModeWord() const { return modeWord_; }
  // Change flags: bit value 2 changed since last set, 4 changed; a user change sets 7.
  bool SetChangedFlag(bool on);
  bool TestChangeFlags(DWORD mask) const { return (changeFlags_ & mask) != 0; }

 protected:
  LRESULT OnCtrlCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnValidate(WPARAM, LPARAM) { return 2; }
  LRESULT OnSetFocusMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnKillFocusMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnDestroyMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcDestroyMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  int NextState() const;

  int checkState_ = 0;
  WORD modeWord_ = kModeEditable;
  DWORD changeFlags_ = 0;
};
