#pragma once
// A dialog that lives in a child window of the main frame instead of being modal: CBaseMDI is the child frame that
// hosts exactly one CMDIDialog and keeps it filling its client area; the dialog knows its frame and asks it to
// close. Closing by any path (the frame's close box, CanClose, CloseHosted) destroys the dialog, then the frame.

#include <memory>

#include "framework/shell/basedialog2.h"
#include "platform/appfw/mdiframe.h"

class CMDIDialog;

class CBaseMDI : public CMDIChildWnd {
  DECLARE_DYNCREATE(CBaseMDI)
 public:
  CBaseMDI();
  ~CBaseMDI() override;

  // Creates the frame as an MDI child of the main window, titled by the string of titleId, maximised when asked.
  BOOL Create(UINT resourceId, UINT titleId, bool maximized);
  // The frame owns the dialog from here on and makes its window inside itself from the dialog's template.
  BOOL Host(std::unique_ptr<CMDIDialog> dialog);
  CMDIDialog* GetHosted() const { return hosted_.get(); }

  void RequestClose() { CloseHosted(1, 0); }
  // Destroys the hosted dialog, then the frame.
  virtual void CloseHosted(int, int);

  // Commands reach the hosted dialog first, then the frame.
  BOOL OnCmdMsg(UINT id, int code, void* extra) override;
  BOOL HasCommandHandler(UINT id) override;

 protected:
  void OnClose();
  void OnSize(UINT type, int cx, int cy);
  void OnSetFocus(CWnd* oldWnd);
  void FitHosted();
  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<CMDIDialog> hosted_;
  bool firstFocus_ = true;
  bool closing_ = false;
};

class CMDIDialog : public CBaseDialog2 {
  DECLARE_DYNAMIC(CMDIDialog)
 public:
  CMDIDialog(UINT templateId, CBaseMDI* frame, int option = 0);

  virtual BOOL CreateInParent(UINT templateId);
  virtual int GetOption() { return 0; }
  virtual int GetKind() { return 7; }
  virtual int GetCurrentKind() { return GetKind(); }
  // Asks the frame to close once the current message is done; the dialog goes with it.
  virtual void CanClose();
  virtual void RestoreFocus();

  CBaseMDI* GetFrame() const { return frame_; }
  // Cancel does nothing in a hosted dialog: only its frame or CanClose close it.
  void OnCancel() override {}
  void PostNcDestroy() override {}

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CBaseMDI* frame_;
  int option_ = 0;
};

// The command that asks a hosted dialog's frame to close.
inline constexpr UINT ID_MDIDIALOG_CLOSE = 1602;
