#pragma once
// CPrintMargins: "Justering av utskrift", a sideways and a vertical adjustment in millimetres of the printing on
// the current printer. Each printer keeps its own adjustment in the application's profile, under its device name,
// and the dialog shows it again when it opens. No print path reads it back yet; it is kept for the printers that
// need it and for the stored profiles that already hold it.

#include "framework/shell/basedialog.h"

inline constexpr UINT IDD_PRINT_MARGINS = 818;
inline constexpr int IDC_PM_SIDEWAYS = 9721;
inline constexpr int IDC_PM_VERTICAL = 9722;
inline constexpr int IDC_PM_TESTPAGE = 9723;
inline constexpr int IDC_PM_OK = 1000;

// The adjustment stored for the current printer: x and y in millimetres (0 when absent); the result is its flag.
bool GetPrintAdjustment(int& x, int& y);

class CPrintMargins : public CBaseDialog {
  DECLARE_DYNAMIC(CPrintMargins)
 public:
  explicit CPrintMargins(UINT templateId = IDD_PRINT_MARGINS, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Writes the two texts and the kept flag under the current printer, then closes.
  void OnOK() override;

 private:
  CString ItemText(int id) const;
  void UpdateOkButton();

  bool flag_ = false;
};
