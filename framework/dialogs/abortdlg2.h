#pragma once
// CAbortDlg2: the modeless progress dialog with a progress bar. A long operation opens it over the main window,
// shows a message in it, moves the bar as it works and destroys it at the end; the window below stays disabled
// meanwhile. It is the active progress dialog while it is open, as the abort dialog is. Range, step and position
// may be set before the window exists: the dialog hands them to the bar when it starts.

#include <cstdint>

#include "framework/dialogs/pdialog2.h"
#include "platform/appfw/controls.h"

// The program's template: the message 1487 "Vänta ...", the bar 8044 with the label 9033 beside it, "Avbryt".
inline constexpr UINT IDD_PROGRESS = 256;
inline constexpr int IDC_PROGRESS_BAR = 8044;
inline constexpr int IDC_PROGRESS_PERCENT = 9033;

class CAbortDlg2 : public CPDialog2 {
  DECLARE_DYNAMIC(CAbortDlg2)
 public:
  CAbortDlg2();
  ~CAbortDlg2() override;

  // Creates the dialog over owner (the active window when null) and disables the owner; false when the window
  // could not be made. Without the percent flag the label beside the bar goes and the bar takes its room.
  bool Open(CWnd* owner, UINT templateId, int progressId, bool percent);
  // Disables and hides the Cancel button, drops its room at the bottom and lets the waiting messages through.
  void HideCancel();
  // The bar's range; the position is brought inside it.
  void SetRange(int lower, int upper, int step);
  int SetStep(int step);  // the previous step
  void SetPos(int position);
  int GetPos() const { return position_; }
  int GetLower() const { return lower_; }
  int GetUpper() const { return upper_; }
  // Enables the owner again when asked, forgets it and destroys the window.
  BOOL Close(bool enableOwner = true);

  BOOL DestroyWindow() override;
  void OnCancel() override;

 protected:
  BOOL OnInitDialog() override;
  void OnDestroy() override;

 private:
  void FitBarToLabel();
  void ProcessWaitingMessages();

  int32_t position_ = 0;
  int32_t step_ = 1;
  int32_t upper_ = 100;
  int32_t lower_ = 0;
  CWnd* previous_ = nullptr;
  CWnd* owner_ = nullptr;
  CProgressCtrl bar_;
  int32_t templateId_ = 0;
  int32_t progressId_ = -1;
};

// The active progress dialog when it is a progress dialog with a bar.
CAbortDlg2* GetActiveAbortDlg2();
