#pragma once
// CImportTavixDlg: "Import från Zelko Tessmo", the appendices the import is to create. One item per form group
// (ticked when chosen and its account is in the chart), then one per tax-depreciation summary; the summary "Total"
// and the two partial summaries exclude each other. OK, or a double click, hands the ticks back to the groups
// and summaries.

#include "windows/dialogs/fjolmarbasedialog.h"
#include "windows/forms/appendices/checklist.h"

class CImportTavix;

inline constexpr UINT IDD_IMPORT_TAVIX = 189;
inline constexpr int IDC_IMPORT_TAVIX_LIST = 9714;
inline constexpr int IDC_IMPORT_TAVIX_OK = 1000;
inline constexpr int IDC_IMPORT_TAVIX_HELP = 57670;

class CImportTavixDlg : public CFjolmarBaseDialog {
  DECLARE_DYNAMIC(CImportTavixDlg)
 public:
  CImportTavixDlg(CImportTavix* importer, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void CloseOK() override;
  void OnOK() override { CloseOK(); }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  CAppendixCheckList& GetList() { return list_; }

 private:
  void OnItemTicked(int item);
  void OnHelpButton();

  CImportTavix* importer_;
  CAppendixCheckList list_;
  // The items of the summaries Maskiner/Inventarier, Patent mm and Total; -1 while not listed.
  int summaryItems_[3] = {-1, -1, -1};

  DECLARE_MESSAGE_MAP()
};
