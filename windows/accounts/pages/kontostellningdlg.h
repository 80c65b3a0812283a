#pragma once
// CKontostellningDlg: the modeless window "Visa resultat". It shows the year's result as the income-statement
// accounts give it, the result booked on the result accounts, the total of account class 9 and the previous
// year's booked result, follows every change of the chart (the chart refreshes it when its totals go out of
// date) and offers "Boka resultat", which proposes the closing transaction that books the result. There is at
// most one such window.

#include "framework/controls/pedit.h"
#include "framework/shell/basedialog2.h"

inline constexpr UINT IDD_KONTOSTELLNING = 135;

enum KontostellningControl : int {
  IDC_RESULT_UNBOOKED = 2056,
  IDC_RESULT_BOOKED = 2058,
  IDC_RESULT_CLASS_NINE = 2062,
  IDC_RESULT_PREVIOUS = 2064,
  IDC_RESULT_BOOK = 2738,
};

class CKontostellningDlg : public CBaseDialog2 {
  DECLARE_DYNAMIC(CKontostellningDlg)
 public:
  CKontostellningDlg();
  ~CKontostellningDlg() override;

  BOOL OnInitDialog() override;
  void OnCancel() override;
  void OnOK() override {}
  void OnBookResult();
  // Recomputes and shows the figures whose flags are set.
  void Refresh(bool unbooked, bool booked, bool classNine, bool previousYear);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnNcDestroy() override;

 private:
  CPEdit unbooked_, booked_, classNine_, previousYear_;
  bool created_ = false;
  bool ownsItself_ = false;
  friend void OpenResultWindow();
};

// Gives the window the focus, or creates it.
void OpenResultWindow();
void CloseResultWindow();
// Nothing when the window does not exist.
void RefreshResultWindow(bool unbooked, bool booked, bool classNine, bool previousYear);
// The one window, or null.
CKontostellningDlg* GetResultWindow();
