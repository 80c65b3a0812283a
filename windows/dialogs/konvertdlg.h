#pragma once
// CKonvertDlg: a list of text lines in a list box that the dialog can print: the conversion report of an older
// closing file (template 186), which asks once before it closes unprinted, and the messages of a voucher export
// (template 711), which never asks.

#include <vector>

#include "framework/dialogs/pdialog2.h"
#include "framework/print/printdata.h"

inline constexpr UINT IDD_KONVERT = 186;
inline constexpr UINT IDD_EXPORT_MESSAGES = 711;
inline constexpr int IDC_KONVERT_LIST = 9714;
inline constexpr int IDC_KONVERT_CLOSE = 1000;
inline constexpr int IDC_KONVERT_PRINT = 1004;
inline constexpr int IDC_KONVERT_HELP = 57670;

class CKonvertDlg : public CPDialog2, public CPrintData {
  DECLARE_DYNAMIC(CKonvertDlg)
 public:
  explicit CKonvertDlg(UINT templateId);
  ~CKonvertDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override { CloseOK(); }
  // The report closes at once once printed; otherwise the user may go back to it.
  void CloseOK() override;
  int Print(uint32_t option) override;
  int OnNewPageEx(uint32_t option, int pageIndex) override;

  // The caller's lines, kept alive by the caller while the dialog runs.
  const std::vector<CString>* lines = nullptr;
  bool printed = false;

 private:
  void OnPrint();
  void OnHelp() { SendMessage(WM_COMMANDHELP, 0, 0); }

  DECLARE_MESSAGE_MAP()
};

// Shows the conversion report of the lines modally.
void RunConversionReport(const std::vector<CString>& lines);
