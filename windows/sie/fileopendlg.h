#pragma once
// CBaseFileOpenDlg: the files of one folder that match a pattern, by name, for the user to pick one; "&Bläddra"
// moves the list to another folder through the file-open dialog. COpenImportTavixDlg is the fixed-asset register's
// export file ("*.ALE") picked for the fixed-asset import. Ends with IDOK (folder then holds the chosen file's
// path), IDCANCEL, or IDC_FILEOPEN_BACK from a template with a back button.

#include "framework/shell/basedialog.h"

inline constexpr UINT IDD_OPEN_IMPORT_TAVIX = 190;
inline constexpr int IDC_FILEOPEN_HEADING = 2651;
inline constexpr int IDC_FILEOPEN_LIST = 9714;
inline constexpr int IDC_FILEOPEN_OK = 1000;
inline constexpr int IDC_FILEOPEN_BROWSE = 1843;
inline constexpr int IDC_FILEOPEN_BACK = 1413;
inline constexpr int IDC_FILEOPEN_HELP = 57670;

class CBaseFileOpenDlg : public CBaseDialog {
  DECLARE_DYNAMIC(CBaseFileOpenDlg)
 public:
  explicit CBaseFileOpenDlg(UINT templateId, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void CloseOK() override;
  void OnOK() override { CloseOK(); }
  LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam) override;

  // In: the folder to search. After the start: the folder used, with a trailing backslash. Out (IDOK): that folder
  // and the chosen file's name.
  CString folder;
  // In: shown in the heading.
  CString companyName;

 protected:
  virtual CString GetFilePattern() const = 0;
  virtual CString GetFileFilter() const = 0;

  void FillFileList(const CString& preselect);
  void UpdateOk();
  void OnBrowse();
  void OnBack() { EndDialog(IDC_FILEOPEN_BACK); }

 private:
  // The folder the list starts in, asked of the user when neither the company's nor the fallback exists.
  void ChooseStartFolder();

  DECLARE_MESSAGE_MAP()
};

class COpenImportTavixDlg : public CBaseFileOpenDlg {
  DECLARE_DYNAMIC(COpenImportTavixDlg)
 public:
  explicit COpenImportTavixDlg(UINT templateId = IDD_OPEN_IMPORT_TAVIX, CWnd* parent = nullptr)
      : CBaseFileOpenDlg(templateId, parent) {}

 protected:
  CString GetFilePattern() const override { return "*.ALE"; }
  CString GetFileFilter() const override { return "Alla filer (*.*)|*.*|ALE-filer (*.ALE)|*.ALE||"; }
};
