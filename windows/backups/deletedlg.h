#pragma once
// CDeleteDlg: the choice of a closing of a company, or of a whole company, to delete. It lists what it finds on
// disk, hands the chosen folder to the deletion (which asks first) and stays open with the list refreshed.

#include <memory>

#include "framework/shell/basedialog.h"

class CPList;

inline constexpr UINT IDD_DELETE = 194;
inline constexpr int IDC_DELETE_LABEL = 2651;
inline constexpr int IDC_DELETE_HEADER = 2096;
inline constexpr int IDC_DELETE_LIST = 9714;
inline constexpr int IDC_DELETE_DELETE = 1000;
inline constexpr int IDC_DELETE_CLOSE = IDCANCEL;
inline constexpr int IDC_DELETE_HELP = 57670;

class CDeleteDlg : public CBaseDialog {
  DECLARE_DYNAMIC(CDeleteDlg)
 public:
  static constexpr int kModeCompany = 0;
  static constexpr int kModeClosing = 1;

  CDeleteDlg();
  ~CDeleteDlg() override;

  BOOL OnInitDialog() override;
  void CloseOK() override;
  void OnOK() override { CloseOK(); }

  // Closing mode: the company folder whose closings are listed; company mode: the data folder.
  CString folder;
  CString companyName;
  int mode = kModeClosing;

 private:
  void FillList();
  bool MayDelete();
  void OnSelChange();
  void OnHelp() { SendMessage(WM_COMMANDHELP, 0, 0); }

  std::unique_ptr<CPList> list_;

  DECLARE_MESSAGE_MAP()
};
