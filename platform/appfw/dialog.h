#pragma once
// CDialog: a dialog made from a template of the resource module, modal (DoModal) or modeless (Create). The
// framework fills the controls before OnInitDialog returns (UpdateData(FALSE)); IDOK runs OnOK, which reads and
// checks them (UpdateData(TRUE)) and ends the dialog; IDCANCEL runs OnCancel. Keys go through the dialog manager.

#include "platform/appfw/wnd.h"
#include "platform/ui/dialog.h"

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  // A template of the resource module found by its name; the template id stays 0.
  CDialog(const char* templateName, CWnd* parent);

  // Runs the dialog with its owner disabled; answers the EndDialog result, -1 when the dialog could not be made
  // (no template, a control that failed) or its loop stopped because no input could come.
  virtual INT_PTR DoModal();
  BOOL Create(UINT templateId, CWnd* parent = nullptr);
  BOOL CreateIndirect(const DialogTemplate* dialogTemplate, CWnd* parent = nullptr);
  // Runs a template given directly instead of by id.
  void InitModalIndirect(const DialogTemplate* dialogTemplate, CWnd* parent = nullptr);
  void EndDialog(int result);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* control);
  void SetDefID(UINT id);
  DWORD GetDefID() const;
  void MapDialogRect(RECT* rect) const;
  BOOL PreTranslateMessage(MSG* msg) override;

  UINT m_nIDHelp = 0;

 protected:
  LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
  void OnOkCommand() { OnOK(); }
  void OnCancelCommand() { OnCancel(); }

  UINT m_nIDTemplate = 0;
  CString m_lpszTemplateName;  // empty: the template is the one of m_nIDTemplate
  const DialogTemplate* m_lpDialogTemplate = nullptr;
  CWnd* m_pParentWnd = nullptr;
  HINSTANCE m_hResourceModule = nullptr;  // the resource module when the dialog was made
  INT_PTR m_nModalResult = -1;

  DECLARE_MESSAGE_MAP()

 private:
  const DialogTemplate* FindTemplate() const;
  BOOL CreateFromTemplate(const DialogTemplate* dialogTemplate, HWND parent, bool visible);
};
