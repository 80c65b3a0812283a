#pragma once
// The preview dialogs: CPreviewDlgBase is the logic both preview dialogs share (the preview control over the
// job's pages, the page field and zoom box, printing with its report, the selection dialog); CPreviewDlgButton
// makes a dialog button scroll the preview with the arrow and page keys; CModalPreviewDlg is the modal preview.

#include <map>
#include <memory>
#include <optional>

#include "framework/controls/pcombo.h"
#include "framework/controls/pedit.h"
#include "framework/dialogs/pdialog2.h"
#include "framework/print/previewctrl.h"
#include "platform/appfw/controls.h"

class CPreviewSelBaseDlg;
class CPrintHandler;
struct CPageSelection;

inline constexpr UINT IDD_MODAL_PREVIEW = 703;
inline constexpr int IDC_PREVIEW_PAGES = 7008;
inline constexpr int IDC_PREVIEW_PAGE_LABEL = 7009;
inline constexpr int IDC_PREVIEW_PAGE_COUNT = 7010;
inline constexpr int IDC_PREVIEW_PAGE = 7011;
inline constexpr int IDC_PREVIEW_ZOOM = 7012;
inline constexpr int IDC_PREVIEW_SELECTION = 7013;
inline constexpr int IDC_PREVIEW_PRINT = 1004;

// A push button that hands the navigation keys to a target control: Tab and Shift+Tab move on, Esc closes the
// dialog, the page, Home, End and arrow keys scroll the target.
class CPreviewDlgButton : public CButton {
  DECLARE_DYNAMIC(CPreviewDlgButton)
 public:
  ~CPreviewDlgButton() override;
  bool Attach(HWND button);
  void SetTarget(int controlId) { target_ = controlId; }

 private:
  static LRESULT SharedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  bool OnKey(UINT key);
  void Release();

  int target_ = -1;
  WNDPROC previous_ = nullptr;
  HWND button_ = nullptr;
};

class CPreviewDlgBase {
 public:
  CPreviewDlgBase(std::unique_ptr<CPrintHandler> job, int firstPage, int lastPage, int copies);
  virtual ~CPreviewDlgBase();
  CPreviewDlgBase(const CPreviewDlgBase&) = delete;
  CPreviewDlgBase& operator=(const CPreviewDlgBase&) = delete;

  virtual void AddContextMenuItems(CWnd* dialog, UINT commandId);
  virtual void SaveZoom(const char*) {}
  virtual CString GetInitialZoom() { return "100%"; }

  void InitPreview(CPDialog2* dialog, int pageEditId, int zoomBoxId, int previewId, int pageCountId, int printId,
                   int selectionId, int pdfId, int mailId);
  void OnCtrlCommitted(int controlId, int flag);
  // True when the dialog is to close.
  bool PrintFromPreview(const CPageSelection* selection);
  bool RunSelection(CPreviewSelBaseDlg& dialog);
  bool PrintToPdf(bool forMail);
  // The work of the preview's own buttons (print, selection, PDF, mail) in the dialog that shows it: whether the
  // dialog is to close, or nothing for another control.
  std::optional<bool> RunButton(CWnd* dialog, int id);
  void OnDialogSize(UINT type);
  // The page area takes the dialog's whole client area below the row of buttons (buttonRow dialog units high),
  // with the row's left margin round it.
  static void FitPagesToDialog(CWnd* dialog, int pagesId, int buttonRow);

  CPreviewCtrlMeta& GetPreview() { return preview_; }
  CPrintHandler& GetJob() { return *job_; }

 private:
  CPreviewCtrlMeta preview_;
  std::unique_ptr<CPrintHandler> job_;
  CPEdit pageEdit_;
  CPCombo zoomBox_;
  int copies_ = 1;
  int lastPage_ = 10000;
  int firstPage_ = 0;
  CPreviewDlgButton buttons_[5];  // print, selection, close, PDF, mail
};

class CModalPreviewDlg : public CPDialog2 {
  DECLARE_DYNAMIC(CModalPreviewDlg)
 public:
  explicit CModalPreviewDlg(std::unique_ptr<CPrintHandler> job, CWnd* parent = nullptr);
  ~CModalPreviewDlg() override;

  CPreviewDlgBase& GetBase() { return base_; }
  // The width the dialog opens with on a screen that wide; it opens 1500 high; both within the work area.
  static int InitialWidth(int screenWidth);
  static constexpr int kInitialHeight = 1500;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;
  void AddContextMenuItems() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CPreviewDlgBase base_;
};
