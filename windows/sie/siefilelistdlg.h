#pragma once
// CSieImportFileListDlg: the SIE files of a folder, one line each with the company, organisation number, fiscal
// years, file name, file date, chart type and SIE type read from the file, so that the user recognises the right
// file without opening it. Template 220 is the balance update's list; 125 is the start guide's step with
// "<< &Föregående" and "&Nästa >>". With the fiscal-year filter only the files of that year are listed and the
// user cannot browse elsewhere. Ends with IDOK (chosenPath set), IDCANCEL or IDC_SIELIST_BACK.

#include <memory>

#include "framework/shell/basedialog.h"
#include "framework/values/date.h"

class CPList;

inline constexpr UINT IDD_SIE_FILE_LIST = 220;
inline constexpr UINT IDD_NEW_CLOSING_SIE_STEP = 125;
inline constexpr int IDC_SIELIST_LIST = 9714;
inline constexpr int IDC_SIELIST_HEADER = 2096;
inline constexpr int IDC_SIELIST_FOLDER = 2097;
inline constexpr int IDC_SIELIST_OK = 1000;
inline constexpr int IDC_SIELIST_BROWSE = 1843;
inline constexpr int IDC_SIELIST_BACK = 1413;
inline constexpr int IDC_SIELIST_HELP = 57670;

class CSieImportFileListDlg : public CBaseDialog {
  DECLARE_DYNAMIC(CSieImportFileListDlg)
 public:
  CSieImportFileListDlg(UINT templateId, CWnd* parent = nullptr);
  ~CSieImportFileListDlg() override;

  BOOL OnInitDialog() override;
  void CloseOK() override;
  void OnOK() override { CloseOK(); }
  // Any change, the list's selection among them, decides whether OK can be pressed.
  LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam) override;

  // In: the folder to read, with a trailing backslash; browsing changes it.
  CString folder;
  bool yearFilter = false;
  CPDate yearStart;
  CPDate yearEnd;
  // Out after IDOK: the folder and the chosen line's file name.
  CString chosenPath;

  // The lines read, each followed by a carriage return; the fields tab-separated.
  const CString& GetLineText() const { return lineText_; }

 protected:
  void LoadFileList();
  void FillList();
  void UpdateOk();
  void OnBrowse();
  void OnBack() { EndDialog(IDC_SIELIST_BACK); }
  void OnSelChange() { UpdateOk(); }

 private:
  UINT templateId_;
  CString lineText_;
  CString preselectName_;
  std::unique_ptr<CPList> list_;

  DECLARE_MESSAGE_MAP()
};
