#pragma once
// CImportTavixComDlg: "Välj företag i Zelko Tessmo", the register's companies that are the closing's own (by
// organisation number; without one, those that have none either), with the chosen company's id after OK.

#include <memory>
#include <vector>

#include "framework/dialogs/pdialog2.h"
#include "windows/exchange/assets/tessmofetch.h"

class CPList;

inline constexpr UINT IDD_TESSMO_COMPANY = 222;
inline constexpr int IDC_TESSMO_COMPANY_LIST = 9714;
inline constexpr int IDC_TESSMO_COMPANY_OK = 1000;
inline constexpr int IDC_TESSMO_COMPANY_NOTE = 1977;
inline constexpr int IDC_TESSMO_COMPANY_HELP = 57670;

class CImportTavixComDlg : public CPDialog2 {
  DECLARE_DYNAMIC(CImportTavixComDlg)
 public:
  CImportTavixComDlg(const std::vector<CForetagsInfo>& companies, CWnd* parent = nullptr);
  ~CImportTavixComDlg() override;

  BOOL OnInitDialog() override;
  void CloseOK() override;
  void OnOK() override { CloseOK(); }
  LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam) override;

  // The chosen company's id; -1 while none.
  int GetChosenId() const { return chosenId_; }

 private:
  void FillList();
  void OnSelChange();
  void OnHelpButton();

  const std::vector<CForetagsInfo>* companies_;
  std::unique_ptr<CPList> list_;
  int chosenId_ = -1;

  DECLARE_MESSAGE_MAP()
};
