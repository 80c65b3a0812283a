#pragma once
// CModalContainerDlg: runs a page dialog, normally shown inside a dialog view, as a modal popup. The container is
// an empty dialog that creates the page as its child, takes its size and its caption (control 1411) from it, and
// passes keys, the Enter action, commands' idle updates and Cancel to it. The page ends the container with its own
// result (CloseDialog), with Cancel when it is cancelled, or a subclass ends the container directly.

#include "framework/shell/basedialog.h"

class CBaseDialog2;

// The container's own template: an empty popup whose caption the page replaces.
constexpr int IDD_MODAL_CONTAINER = 1403;

class CModalContainerDlg : public CBaseDialog {
  DECLARE_DYNAMIC(CModalContainerDlg)
 public:
  // The hosted dialog is not owned; it is marked as contained.
  CModalContainerDlg(CBaseDialog2* hosted, CWnd* parent);
  ~CModalContainerDlg() override;

  // Ends the container with Cancel.
  virtual void EndContainer();

  CBaseDialog2* GetHosted() const { return m_pHosted; }

  int OnCreate(CREATESTRUCT* cs) override;
  BOOL OnInitDialog() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnCancel() override;
  void OnEnterKey() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

  CBaseDialog2* m_pHosted;

  DECLARE_MESSAGE_MAP()
};
