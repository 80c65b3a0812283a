#pragma once
// CAbortDlg: the small modeless dialog that long operations on the main thread show, with a message and a Cancel
// button. The owner is disabled while it is shown. SetMessage and CheckCancel let the waiting window messages
// through, so the program stays responsive and Cancel works without a second thread. The dialog grows to fit a
// long message and never shrinks. It is also the progress of the file routines' long copies.

#include "framework/filesystem/fileservices.h"
#include "framework/dialogs/pdialog2.h"

// The program's standard template: "Vänta ..." in static 1487 over the Cancel button.
inline constexpr UINT IDD_ABORT = 107;
inline constexpr int IDC_ABORT_MESSAGE = 1487;

class CAbortDlg : public CPDialog2, public CPFileProgress {
  DECLARE_DYNAMIC(CAbortDlg)
 public:
  CAbortDlg();
  ~CAbortDlg() override;

  // Clears the cancelled flag and shows the dialog modeless over owner (the active window when null), with the
  // owner disabled. Nothing in silent mode.
  void Open(UINT templateId = IDD_ABORT, CWnd* owner = nullptr);
  // Enables the owner again when asked, forgets it and destroys the window; the result of the destruction.
  BOOL Close(bool enableOwner = true);
  // Shows text in control id, growing the dialog when the text needs more lines than the control has.
  void SetMessage(int controlId, const char* text) override;
  // Hides the Cancel button and drops its room at the bottom of the dialog.
  void HideCancel();
  // True when the user cancelled, after the waiting messages were let through.
  bool CheckCancel() override;

  BOOL DestroyWindow() override;
  void OnCancel() override;

  // Lets the waiting messages through the current progress dialog while it is not cancelled; true while it is
  // not cancelled (and at once when no abort dialog is current).
  static bool PumpMessages();

  bool IsCancelled() const { return cancelled_ != 0; }

  // Set by the caller before Open: the string id of a question asked before cancelling (0 = cancel at once), and
  // the vertical placement divisor over the main window (0 = 3; -1 = below the screen, out of sight).
  int m_confirmationId = 0;
  int m_placement = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnDestroy() override;

  DECLARE_MESSAGE_MAP()

 private:
  void GrowForMessage(CWnd* control, const RECT& wanted, int heightGain);

  int cancelled_ = 0;
  HWND window_ = nullptr;
  CWnd* owner_ = nullptr;
  CWnd* previous_ = nullptr;
};

// The progress dialog's template and text control, stored once by the application at start-up (107 and 1487);
// 0 until then.
void SetProgressDlgIds(int templateId, int textControlId);
int GetProgressDlgId();
int GetProgressTextCtrlId();

// The progress dialog now shown (an abort dialog or the print progress dialog), or null.
void SetActiveProgressDialog(CWnd* dialog);
CWnd* GetActiveProgressDialog();
// The current progress dialog when it is an abort dialog.
CAbortDlg* GetActiveAbortDialog();
bool IsProgressDialogIdle();
// The window object of the active window, or null.
CWnd* GetActiveWindowObject();

