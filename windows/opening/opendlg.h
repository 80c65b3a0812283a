#pragma once
// The two dialogs through which the open command lets the user choose a closing. COpenDlg, in a start by the
// client-handler product, lists the closings of the one company it was started for. CFOpenDlg, in a standalone
// start, asks for the user's signature, offers every company of the data folder and its closings, and may browse
// to another data folder. Both end with IDOK (a closing chosen), IDC_OPEN_NEW (a new closing) or IDCANCEL.

#include <vector>

#include "framework/shell/basedialog.h"
#include "framework/values/boundvalue.h"

inline constexpr UINT IDD_OPEN = 117;
inline constexpr UINT IDD_FOPEN = 202;
inline constexpr int IDC_OPEN_SIGNATURE_LABEL = 2893;
inline constexpr int IDC_OPEN_SIGNATURE = 2844;
inline constexpr int IDC_OPEN_COMPANY_LABEL = 2894;
inline constexpr int IDC_OPEN_COMPANY = 2654;
inline constexpr int IDC_OPEN_LIST_LABEL = 2651;
inline constexpr int IDC_OPEN_LIST = 9714;
inline constexpr int IDC_OPEN_OPEN = 1000;
inline constexpr int IDC_OPEN_NEW = 1618;
inline constexpr int IDC_OPEN_BROWSE = 2741;
inline constexpr int IDC_OPEN_WORKFLOW = 8012;
inline constexpr int IDC_OPEN_HELP = 57670;
// The help topic "Arbetsgången i Zelko Fjolmar".
inline constexpr UINT kWorkflowHelpCommand = 33055;

class COpenDlg : public CBaseDialog {
  DECLARE_DYNAMIC(COpenDlg)
 public:
  COpenDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void CloseOK() override;
  void OnOK() override { CloseOK(); }

  // In: the company's folder; out: the chosen closing's folder.
  CString companyFolder;
  CString companyName;

 protected:
  void OnSelChange();
  void OnNew() { EndDialog(IDC_OPEN_NEW); }
  void OnWorkflow();

  DECLARE_MESSAGE_MAP()
};

class CFOpenDlg : public CBaseDialog {
  DECLARE_DYNAMIC(CFOpenDlg)
 public:
  CFOpenDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void CloseOK() override;
  void OnOK() override { CloseOK(); }

  // In: the data folder; out: the chosen closing's folder.
  CString dataFolder;
  // Out: the chosen company's folder and its folder name.
  CString companyFolder;
  CString companyFolderName;
  // In: the user's signature; out: the signature typed, trimmed.
  CDString signature;
  // Out after IDC_OPEN_NEW: the company shown in the combo, for the new closing.
  CString shownCompanyName;

 protected:
  void OnCompanyChange();
  void OnSelChange();
  void OnNew();
  void OnBrowse();
  void OnWorkflow();
  bool CheckSignature();
  void SelectLastOpened();
  int SelectedCompany() const;
  void UpdateOpen();
  CString GetShownCompanyName() const;

  DECLARE_MESSAGE_MAP()

 private:
  std::vector<CString> folders_;
  std::vector<CString> names_;
  int rememberedSelection_ = -1;
};
