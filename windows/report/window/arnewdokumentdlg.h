#pragma once
// CARNewDokumentDlg: "Skapa nytt dokument", the choice between more standard documents, an own note and an own
// document. An electronically filed K2 report offers only the standard documents.

#include "framework/controls/pradio.h"
#include "windows/dialogs/fjolmarbasedialog.h"

inline constexpr UINT IDD_AR_NEW_DOCUMENT = 804;
inline constexpr int IDC_ARNEW_STANDARD = 9518;
inline constexpr int IDC_ARNEW_NOTE = 1007;
inline constexpr int IDC_ARNEW_OWN = 9519;

class CARNewDokumentDlg : public CFjolmarBaseDialog {
  DECLARE_DYNAMIC(CARNewDokumentDlg)
 public:
  CARNewDokumentDlg(bool electronicK2, CWnd* parent);
  ~CARNewDokumentDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  // The radio button chosen on OK.
  int GetChoice() const { return choice_; }

  CPRadio choice;

 private:
  bool electronicK2_;
  int choice_ = IDC_ARNEW_STANDARD;
};
