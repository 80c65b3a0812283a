#pragma once
// The preview window: a child window of the main frame (CPreviewMDI) that hosts the preview dialog (CPreviewDlg)
// over a finished print job, beside the program's other windows, where the modal preview would stop everything.
// The window owns the job until it closes. Printing, the selection, PDF and mail are the preview body's; each
// closes the window when it succeeded. The main window's record commands page through the preview.

#include <memory>

#include "framework/print/previewdlg.h"
#include "windows/dialogs/basemdi.h"

class CPrintHandler;

inline constexpr UINT IDR_PREVIEW_WINDOW = 700;  // the frame, and its title "Förhandsgranskning"
inline constexpr UINT IDD_PREVIEW_WINDOW = 702;
inline constexpr int IDC_PREVIEW_SAVE_EMF = 7007;  // kept hidden and disabled

class CPreviewDlg : public CMDIDialog {
  DECLARE_DYNAMIC(CPreviewDlg)
 public:
  CPreviewDlg(std::unique_ptr<CPrintHandler> job, CBaseMDI* frame);
  ~CPreviewDlg() override;

  CPreviewDlgBase& GetBase() { return base_; }

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;
  void AddContextMenuItems() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnFirstPage();
  void OnPreviousPage();
  void OnNextPage();
  void OnLastPage();
  void OnUpdateBack(CCmdUI* ui);
  void OnUpdateForward(CCmdUI* ui);
  DECLARE_MESSAGE_MAP()

 private:
  // The preview fills the dialog below its row of buttons.
  void LayOutPreview();

  CPreviewDlgBase base_;
};

class CPreviewMDI : public CBaseMDI {
  DECLARE_DYNCREATE(CPreviewMDI)
 public:
  // Opens a preview window over the job in the main window, maximised when asked; null when it could not.
  static CPreviewMDI* Open(std::unique_ptr<CPrintHandler> job, bool maximized);
  CPreviewDlg* GetPreviewDialog() const;
};

// A print job in a preview window, for a command of the main window: the job's pages are laid out first when it
// has none (a job its caller laid out holds its pages and no documents any more), and a job without documents or
// pages shows nothing. The window opens maximised when the main window's active child window is maximised or when
// there is none, and owns the job until it closes. Without a main window that holds child windows the modal preview
// shows the job instead. True when a preview was shown.
bool ShowPreviewWindow(std::unique_ptr<CPrintHandler> job);
