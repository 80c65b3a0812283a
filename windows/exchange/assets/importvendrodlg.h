#pragma once
// CImportVendroDlg: "Import från Zelko Vendra/Mivox", which of the two invoice appendices the ledger import is to
// create. Both are ticked at first; a tick changes the choice at once, and OK or a double click ends the dialog.

#include "windows/dialogs/fjolmarbasedialog.h"
#include "windows/forms/appendices/checklist.h"

inline constexpr UINT IDD_IMPORT_VENDRO = 299;
inline constexpr int IDC_IMPORT_VENDRO_LIST = 9714;
inline constexpr int IDC_IMPORT_VENDRO_OK = 1000;
inline constexpr int IDC_IMPORT_VENDRO_HELP = 57670;

class CImportVendroDlg : public CFjolmarBaseDialog {
  DECLARE_DYNAMIC(CImportVendroDlg)
 public:
  explicit CImportVendroDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void CloseOK() override { EndDialog(IDOK); }
  void OnOK() override { CloseOK(); }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  CAppendixCheckList& GetList() { return list_; }

  bool customers = true;
  bool suppliers = true;

 private:
  void OnHelpButton();

  CAppendixCheckList list_;
  int customerItem_ = -1;
  int supplierItem_ = -1;

  DECLARE_MESSAGE_MAP()
};
