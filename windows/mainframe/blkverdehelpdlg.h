#pragma once
// CBlkVerdeHelpDlg: "Bilagevärdeshjälp", an aid for checking forms. The user types the id of a field of the form
// in the active form window, sees the field's current text and can jump there ("&Hoppa"): an id of 0 or more edits
// that field, a negative id -n the first enterable field after field n.

#include "framework/controls/pedit.h"
#include "framework/shell/basedialog.h"

inline constexpr UINT IDD_VALUE_HELP = 180;
inline constexpr int IDC_VALUE_HELP_ID = 8001;
inline constexpr int IDC_VALUE_HELP_VALUE = 8002;
inline constexpr int IDC_VALUE_HELP_JUMP = 1000;

class CBlkVerdeHelpDlg : public CBaseDialog {
  DECLARE_DYNAMIC(CBlkVerdeHelpDlg)
 public:
  explicit CBlkVerdeHelpDlg(CWnd* parent = nullptr);
  ~CBlkVerdeHelpDlg() override;

  BOOL OnInitDialog() override;
  LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  // "&Hoppa": ends the dialog with the field to move to.
  void CloseOK() override;
  int GetJumpTarget() const { return jumpTo_; }

  // The id typed, 0 for a text that is no number.
  int GetFieldId();

 private:
  void EnableJump();
  void ShowFieldValue();

  CPEdit idEdit_;
  CPEdit valueEdit_;
  int jumpTo_ = 0;

  DECLARE_MESSAGE_MAP()
};

// The text of the field in the active form window; false when no form window is active or the form does not
// know the field.
bool ActiveFormFieldText(int fieldId, CString& text);
// The main window's command 33064: the dialog, then the jump to the field it ended with.
void RunValueHelp(CWnd* parent);
// Begins editing the field of the active form window (a negative id -n: the first enterable field after n).
bool GotoActiveFormField(int fieldId);
