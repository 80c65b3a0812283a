#pragma once
// CFjolmarBaseDialog: the base of the program's dialogs that edit data of the open closing. A framework control
// asks its dialog before it changes its value; this base answers through the closing's edit permission, so that
// nothing of a locked closing, or of a locked annual report, changes unless the user unlocks it first, and nothing
// at all changes in read-only mode.

#include "framework/dialogs/pdialog2.h"

class CFjolmarBaseDialog : public CPDialog2 {
  DECLARE_DYNAMIC(CFjolmarBaseDialog)
 public:
  CFjolmarBaseDialog(UINT templateId, CWnd* parent);
  ~CFjolmarBaseDialog() override;

  // The part this dialog edits is locked, or the program runs read-only: subclasses grey out their changes.
  BOOL IsLocked() const;
  // May the control change? The closing's BeginEdit for the dialog's part (the unlock question when locked).
  LRESULT OnCtrlQueryChange(WPARAM wParam, LPARAM lParam) override;

  // The part of the closing the dialog edits: 0 the closing, 1 the annual report.
  int m_nLockPart = 0;
};
