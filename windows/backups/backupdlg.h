#pragma once
// CBackupDlg: the choice of the companies that an interactive backup of the own data folder takes. It lists the
// companies of the data folder, marks the company opened last, and answers nothing (all companies) or the
// tab-separated folder names of the marked companies.

#include <vector>

#include "framework/shell/basedialog.h"

class CPList;

inline constexpr UINT IDD_BACKUP_COMPANIES = 205;
inline constexpr int IDC_BACKUP_TEXT = 2706;
inline constexpr int IDC_BACKUP_GROUP = 8006;
inline constexpr int IDC_BACKUP_COMPANY_LIST = 2900;
inline constexpr int IDC_BACKUP_MARK_ALL = 9528;
inline constexpr int IDC_BACKUP_UNMARK_ALL = 9529;
inline constexpr int IDC_BACKUP_CURRENT = 2897;
inline constexpr int IDC_BACKUP_OK = 1000;
inline constexpr int IDC_BACKUP_HELP = 57670;

class CBackupDlg : public CBaseDialog {
  DECLARE_DYNAMIC(CBackupDlg)
 public:
  explicit CBackupDlg(CWnd* parent = nullptr);
  ~CBackupDlg() override;

  BOOL OnInitDialog() override;
  LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam) override;
  void CloseOK() override;
  void OnOK() override { CloseOK(); }

  bool backupMode = false;
  CString result;  // after OK: empty for all companies, else the marked companies' folder names
  CString folderNames;
  CString companyNames;

 private:
  void OnMarkAll() { MarkAll(true); }
  void OnUnmarkAll() { MarkAll(false); }
  void OnCurrentCompany();
  void OnSelChange() { UpdateOkButton(); }
  void OnHelp() { SendMessage(WM_COMMANDHELP, 0, 0); }
  void MarkAll(bool mark);
  void UpdateOkButton();
  int FolderIndexOfItem(int item);

  std::unique_ptr<CPList> companyList_;

  DECLARE_MESSAGE_MAP()
};

// The folder names of the company and closing opened last: read once from the settings in a standalone start,
// else what the main window has put there.
void GetLastOpened(CString& company, CString& closing);
void SetLastOpened(const char* company, const char* closing);
