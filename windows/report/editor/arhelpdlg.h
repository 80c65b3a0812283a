#pragma once
// The description window: a small modeless window at the top-right corner of the screen that shows the help texts
// of the heading and alternative being edited, black on light yellow. There is one at most; a text that arrives
// while it is closed is kept and shown when it opens.

#include "framework/controls/pedit.h"
#include "framework/dialogs/pdialog2.h"
#include "platform/appfw/gdiobj.h"

constexpr UINT IDD_AR_HELP = 801;
constexpr int IDC_AR_HELP_TEXT = 9719;

// The edit of the description window: it repaints whole when it scrolls, as its text background is transparent.
class CPARHelpEdit : public CPEdit {
  DECLARE_DYNAMIC(CPARHelpEdit)
 protected:
  LRESULT OnScrollMessage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

class CARHelpDlg : public CPDialog2 {
  DECLARE_DYNAMIC(CARHelpDlg)
 public:
  CARHelpDlg();
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void ShowText(const char* text);

 protected:
  LRESULT OnCtlColorHelp(WPARAM wParam, LPARAM lParam);
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

 private:
  CPARHelpEdit helpEdit_;
  CBrush background_;
};

// Opens the window when there is none (with the kept text); gives it the focus when it exists and focus is set.
void OpenDescriptionWindow(bool focus);
// Shows the text; without a window it is kept and the answer is false, unless create opens one first.
bool SetDescriptionText(bool create, const char* text);
// The open window, null when there is none.
CARHelpDlg* GetDescriptionWindow();
