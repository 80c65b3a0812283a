#pragma once
// CImportTavixComVilkenDlg: the question how an import is to be made. Template 296 asks the balance update: from an
// SIE file (1) or straight from the closing's accounting program (2738, open only when the closing has one);
// template 223 the fixed-asset import: from an exported file (1) or straight from the register (2738, closed when
// the caller says the register is not reachable). "Avbryt" ends with 2.

#include "framework/dialogs/pdialog2.h"

inline constexpr UINT IDD_IMPORT_CHOICE_BALANCES = 296;
inline constexpr UINT IDD_IMPORT_CHOICE_FIXED_ASSETS = 223;
inline constexpr int IDC_IMPORT_CHOICE_FIRST = 1000;
inline constexpr int IDC_IMPORT_CHOICE_SECOND = 2738;
inline constexpr int IDC_IMPORT_CHOICE_ICON = 9001;
inline constexpr int IDC_IMPORT_CHOICE_TEXT = 2096;
inline constexpr int IDC_IMPORT_CHOICE_HELP = 57670;
// What the dialog ends with besides the second button's id.
inline constexpr int kImportChoiceFirst = 1;
inline constexpr int kImportChoiceCancel = 2;

class CImportTavixComVilkenDlg : public CPDialog2 {
  DECLARE_DYNAMIC(CImportTavixComVilkenDlg)
 public:
  CImportTavixComVilkenDlg(UINT templateId, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnCancel() override { EndDialog(kImportChoiceCancel); }

  // Set before the dialog shows: the second way is not available (template 223 only).
  bool secondChoiceUnavailable = false;

 private:
  void OnFirst() { EndDialog(kImportChoiceFirst); }
  void OnSecond() { EndDialog(IDC_IMPORT_CHOICE_SECOND); }
  void OnHelpButton();
  void OnDrawItem(int id, DRAWITEMSTRUCT* item);

  bool balances_;

  DECLARE_MESSAGE_MAP()
};

// The balance update's question on the accounts page: 1 for an SIE file, 2738 for the program, else cancelled.
int AskBalanceUpdateSource(CWnd* parent);
