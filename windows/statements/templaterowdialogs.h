#pragma once
// The template editor's small row dialogs: CKontoKopplaRadDlg chooses the row an account's base account belongs to;
// CPlaceraBasKontoDlg places a base account that no row holds under a heading; CAvrDiffMallDlg shows the rounding
// differences of both statements and chooses the rows that take them.

#include <functional>

#include "framework/dialogs/pdialog2.h"
#include "windows/forms/appendices/checklist.h"

class CBrRrMallNodeInfo;

inline constexpr UINT IDD_KONTOKOPPLARAD = 254, IDD_PLACERABASKONTO = 187, IDD_AVRDIFFMALL = 255;
inline constexpr int IDC_KOPPLARAD_LIST = 9714, IDC_ROWDIALOG_OK = 1000;
inline constexpr int IDC_PLACERA_TEXT = 1820, IDC_PLACERA_LABEL = 2862, IDC_PLACERA_HEADING = 8004;

class CKontoKopplaRadDlg : public CPDialog2 {
  DECLARE_DYNAMIC(CKontoKopplaRadDlg)
 public:
  explicit CKontoKopplaRadDlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;

  int baseAccount = -1;  // -1: none, and the dialog ends at once
  bool balanceSheet = true;
  int chosenRowId = -1;
  CAppendixCheckList& GetRowList() { return rows_; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void UpdateOk();
  void OnRowTicked();
  CAppendixCheckList rows_;
  DECLARE_MESSAGE_MAP()
};

class CPlaceraBasKontoDlg : public CPDialog2 {
  DECLARE_DYNAMIC(CPlaceraBasKontoDlg)
 public:
  // The statement is the balance sheet for a base account of class 1 or 2.
  explicit CPlaceraBasKontoDlg(const CString& baseAccountText, CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  bool IsBalanceSheet() const { return balanceSheet_; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CString text_;
  bool balanceSheet_;
  DECLARE_MESSAGE_MAP()
};
// Lends the account dialogs this dialog for a base account that no template row holds.
void InstallBaseAccountPlacement();
void RemoveBaseAccountPlacement();

// The rounding-differences dialog's controls: per line this year's difference and row, last year's.
enum AvrDiffControl : int {
  IDC_AVR_ASSETS_DIFF = 2852, IDC_AVR_ASSETS_ROW = 2502, IDC_AVR_ASSETS_PREV_DIFF = 2853,
  IDC_AVR_ASSETS_PREV_ROW = 2503, IDC_AVR_LIAB_DIFF = 8032, IDC_AVR_LIAB_ROW = 8033, IDC_AVR_LIAB_PREV_DIFF = 8034,
  IDC_AVR_LIAB_PREV_ROW = 8035, IDC_AVR_INCOME_DIFF = 8038, IDC_AVR_INCOME_ROW = 8039,
  IDC_AVR_INCOME_PREV_DIFF = 8040, IDC_AVR_INCOME_PREV_ROW = 8041,
};

class CAvrDiffMallDlg : public CPDialog2 {
  DECLARE_DYNAMIC(CAvrDiffMallDlg)
 public:
  explicit CAvrDiffMallDlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  // Stores the choices; a refused last-year question keeps the dialog open.
  void OnOK() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void FillDifferences();
  void FillCombos();
  DECLARE_MESSAGE_MAP()
};
