#pragma once
// CKopplingPrintDlg: "Skriv ut" of the mapping table: the user ticks which of the four mapping lists to print or
// preview. PrintMappingLists puts the chosen lists into a print job; the print centre uses it to add them to its
// own job.

#include "framework/controls/pcheckbutton.h"
#include "framework/shell/basedialog.h"

class CPrintHandler;

inline constexpr UINT IDD_KOPPLING_PRINT = 88;
inline constexpr int IDC_PRINT_BY_ACCOUNT = 2612;
inline constexpr int IDC_PRINT_BY_BASE_ACCOUNT = 2613;
inline constexpr int IDC_PRINT_FIELD_CODE_1 = 2746;
inline constexpr int IDC_PRINT_FIELD_CODE_2 = 2745;
inline constexpr int IDC_PRINT_PRINT = 1000;
inline constexpr int IDC_PRINT_PREVIEW = 9840;
inline constexpr int IDC_PRINT_HELP = 57670;
inline constexpr int IDC_PRINT_SETUP = 1024;

// Adds the chosen lists to the job in the order: by account, by base account, field code 1, field code 2. Without
// a job one is made; unless collectOnly that job is printed, or previewed. False, after "Det fanns inget att skriva
// ut", when no list is chosen, and after "Utskriften misslyckades" when the printer did not take the pages.
bool PrintMappingLists(CPrintHandler* job, bool collectOnly, bool preview, bool byAccount, bool fieldCode1,
                       bool fieldCode2, bool byBaseAccount);

class CKopplingPrintDlg : public CBaseDialog {
  DECLARE_DYNAMIC(CKopplingPrintDlg)
 public:
  explicit CKopplingPrintDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  void CloseOK() override { PrintChosen(false); }
  void OnOK() override { CloseOK(); }

 private:
  void PrintChosen(bool preview);
  void OnPreview() { PrintChosen(true); }
  void OnHelp() { SendMessage(WM_COMMANDHELP, 0, 0); }

  CPCheckButton byAccount_;
  CPCheckButton byBaseAccount_;
  CPCheckButton fieldCode1_;
  CPCheckButton fieldCode2_;

  DECLARE_MESSAGE_MAP()
};
