#pragma once
// CForkortadRRDlg: the abbreviated income statement's gross-result line (dialog 192): the base-account interval it
// gathers and its heading for a profit and for a loss, with the income-statement rows the interval takes in. Under
// K2 the heading is the fixed "Bruttoresultat", shown read-only, and the stored headings stay as they are.

#include "framework/dialogs/pdialog2.h"

inline constexpr UINT IDD_FORKORTADRR = 192;
enum ForkortadRRControl : int {
  IDC_FORKRR_PROFIT_LABEL = 1958,
  IDC_FORKRR_PROFIT = 2869,
  IDC_FORKRR_LOSS = 1488,
  IDC_FORKRR_INTERVALS = 2867,
  IDC_FORKRR_PRINT_PROPERTIES = 2859,
  IDC_FORKRR_ROWS = 9714,
  IDC_FORKRR_SHOW_ACCOUNTS = 2868,
  IDC_FORKRR_OK = 1000,
};

class CForkortadRRDlg : public CPDialog2 {
  DECLARE_DYNAMIC(CForkortadRRDlg)
 public:
  explicit CForkortadRRDlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  // The interval, and unless the closing is K2 the two headings, become the closing's.
  void OnOK() override;
  void FillList();
  // The gross-result row's print properties, in the annual report's row dialog.
  void OnPrintProperties();

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CString ItemText(int id) const;
  bool k2_ = false;
  DECLARE_MESSAGE_MAP()
};
