#pragma once
// CBrRrValDlg: the choice of the balance sheet, the income statement or both for the export and the import of
// statement templates (template 214). OK is open only while a box is ticked. The template exchange takes its
// dialogs from here: this choice and the file dialogs.

#include "framework/dialogs/pdialog2.h"

inline constexpr UINT IDD_BRRRVAL = 214;
// The program's name, and what is chosen.
inline constexpr char kBrRrValTitle[] = "Zelko Fjolmar - Balans-/Resultaträkningsmall";
inline constexpr int IDC_BRRRVAL_LABEL = 2913;
inline constexpr int IDC_BRRRVAL_BALANCE = 1752;
inline constexpr int IDC_BRRRVAL_INCOME = 1735;
inline constexpr int IDC_BRRRVAL_OK = 1000;
// The main window's "&Balans-/Resultaträkningsmall till fil...".
inline constexpr unsigned kCmdExportTemplates = 33092;

class CBrRrValDlg : public CPDialog2 {
  DECLARE_DYNAMIC(CBrRrValDlg)
 public:
  enum Mode : int { kImport = 0, kExport = 1 };
  CBrRrValDlg(CWnd* parent, int mode);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // Ticked before the dialog shows, and the choice after OK.
  bool balanceSheet = false;
  bool incomeStatement = false;

 private:
  void OnBoxClicked();

  int mode_;

  DECLARE_MESSAGE_MAP()
};

// Lends the template exchange this choice and the open and save file dialogs.
void InstallTemplateExchangeDialogs();
