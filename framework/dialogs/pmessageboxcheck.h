#pragma once
// The message box with a check box that lets the user ask not to see the message again (template 914, or 934
// with the caller's own check-box text). Keeping the answer between runs is the caller's business.

#include "framework/controls/pcheckbutton.h"
#include "framework/dialogs/pmessagebox.h"

class CPCheckMessageBox : public CPMessageBox {
  DECLARE_DYNAMIC(CPCheckMessageBox)
 public:
  explicit CPCheckMessageBox(UINT templateId = kCheckMessageBoxTemplateId, CWnd* parent = nullptr);
  ~CPCheckMessageBox() override;

  BOOL OnInitDialog() override;
  void OnLayoutDone(const CRect& window, int widthChange, int heightChange) override;
  void OnDestroy() override;

  // The check box: its state set before the run and read after it.
  CPCheckButton m_check;

  DECLARE_MESSAGE_MAP()

 private:
  int CheckCaptionWidth() const;
  void ShiftButtons(int distance);
};

// The don't-show flag: when given and 1 the box starts checked; when given it receives 1 when the box was checked
// and 0 when not. The exclamation icon for one label, the question icon for more.
int PCheckMessageBox(BYTE* dontShow, const char* message, const char* labels, int defaultButton = 1,
                     int escapeAnswer = -1, UINT helpId = 0);
int PCheckMessageBoxId(BYTE* dontShow, UINT messageId, UINT labelsId, int defaultButton = 1, int escapeAnswer = -1,
                       UINT helpId = 0);
// On template 934 with checkText as the check box's caption.
int PCheckMessageBoxEx(BYTE* dontShow, const char* message, const char* checkText, const char* labels,
                       int defaultButton = 1, int escapeAnswer = -1, UINT helpId = 0);
// The common run of the three, with flags read as PMessageBox reads them.
int RunCheckMessageBox(BYTE* dontShow, UINT templateId, const char* message, const char* checkText,
                       const char* labels, UINT flags, int defaultButton, int escapeAnswer, UINT helpId);
