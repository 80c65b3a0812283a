#pragma once
// CPRichEditCtrl: a text pane of the annual-report editor. It keeps the framework's change protocol with its
// dialog: before a change it asks whether it may change (PWM_QUERY_CHANGE) and, refused or read-only, tells the
// dialog (PWM_CHANGE_REFUSED); a character it cannot take is offered to the dialog first (PWM_REQUEST); focus and
// changes become the framework's messages. Its right-button menu has the edit items and its parents' items.

#include "platform/richedit/richedit.h"

class CPRichEditCtrl : public CRichEditCtrl {
  DECLARE_DYNAMIC(CPRichEditCtrl)
 public:
  // Subclasses the dialog's child.
  BOOL Attach(CWnd* dialog, int controlId);

  int GetFlags() const { return flags_; }
  void SetFlags(int flags) { flags_ = flags; }
  // Writable unless the flags' mode is read-only.
  bool IsWritable() const { return (flags_ & 0xC00) != 0x800; }

 protected:
  LRESULT OnCharMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnKeyDownMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnChangingCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnRButtonDownMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnContextMenuMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetFocusMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnKillFocusMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnCtrlCommand(WPARAM wParam, LPARAM lParam);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  DECLARE_MESSAGE_MAP()

 private:
  // Read-only while the annual report is locked.
  void ApplyLockState();
  // Writable and allowed by the dialog.
  bool MayChange();
  void RefuseChange();
  void ShowMenu(int x, int y);

  int flags_ = 1025;
  // The answer given to the last key-down of a changing key: the character that the same key makes follows it
  // and takes that answer instead of asking again.
  enum class KeyAnswer { None, Allowed, Refused } keyAnswer_ = KeyAnswer::None;
};
