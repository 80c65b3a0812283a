#pragma once
// The formatting-properties dialogs of the annual report: "Generella inställningar årsredovisning" over the
// program-wide settings, "Egenskaper rad" over a table row or the column-heading row, "Egenskaper cell" /
// "Egenskaper text" / "Egenskaper rubrik" over a cell, column heading, text item or heading, and the row of a
// balance-sheet or income-statement template. The element dialogs show every value the element does not set with
// the layer it comes from, and write back only what the user set on the element itself.

#include <vector>

#include "closing/report/model/arformat.h"
#include "framework/shell/basedialog.h"

class CBrRrMallNodeInfo;
struct CRepTextFormat;
class CRepTabell;
class CRepText;
class CReportRub;

inline constexpr UINT IDD_AR_FORMAT_ROW = 810;
inline constexpr UINT IDD_AR_FORMAT_CELL = 811;
inline constexpr UINT IDD_AR_FORMAT_GLOBAL = 812;
inline constexpr UINT IDD_AR_FORMAT_TEXT = 813;
inline constexpr UINT IDD_AR_FORMAT_TEMPLATE_ROW = 815;

inline constexpr int IDC_ARFMT_FONT = 9561;
inline constexpr int IDC_ARFMT_SIZE = 9562;
inline constexpr int IDC_ARFMT_BOLD = 9564;
inline constexpr int IDC_ARFMT_ITALIC = 9566;
inline constexpr int IDC_ARFMT_UNDERLINE = 9567;
inline constexpr int IDC_ARFMT_ALIGN = 9568;
inline constexpr int IDC_ARFMT_SPACING = 9569;
inline constexpr int IDC_ARFMT_NEWSUM = 9599;
inline constexpr int IDC_ARFMT_NOTINSUM = 9570;
inline constexpr int IDC_ARFMT_PRINTEMPTY = 9571;
inline constexpr int IDC_ARFMT_ROUNDING = 9944;
inline constexpr int IDC_ARFMT_KIND = 9945;
inline constexpr int IDC_ARFMT_AREA = 9946;
inline constexpr int IDC_ARFMT_RECONCILE = 9577;
inline constexpr int IDC_ARFMT_RECONCILE_PREV = 9576;
inline constexpr int IDC_ARFMT_ROW_HEIGHT = 9947;
inline constexpr int IDC_ARFMT_HEADING_ROW = 1002;
inline constexpr int IDC_ARFMT_HIDE_ZERO = 1001;
inline constexpr int IDC_ARFMT_BOLD_AMOUNT = 9535;

// What an element dialog edits; the editor window fills it. Row -1 is the column-heading row, -2 no row.
struct CArFormatTarget {
  CRepTabell* table = nullptr;
  int row = -2;
  int column = -1;
  CRepText* text = nullptr;
  CReportRub* heading = nullptr;
};

// The combo and check-box work the dialogs share.
class CArFormatDialogBase : public CBaseDialog {
 public:
  CArFormatDialogBase(UINT templateId, CWnd* parent) : CBaseDialog(templateId, parent) {}

 protected:
  void FillCombo(int id, const std::vector<const char*>& items);
  void FillFontCombo(int id);
  // Selects the text, adding it to the list when missing.
  void ShowComboText(int id, const CString& text);
  CString ComboText(int id);
  bool IsChecked(int id) { return IsDlgButtonChecked(id) == BST_CHECKED; }
  void SetChecked(int id, bool on) { CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED); }
  // The size combo read back: empty is 0, an inherited entry -1. False, with the warning and the focus on the
  // size, for a missing size.
  bool ReadSize(int id, int& size);
};

// Shared by the row and the element dialog: the format shown, and where it is written.
class CArFormatElementDlg : public CArFormatDialogBase {
 public:
  CArFormatElementDlg(UINT templateId, CWnd* parent) : CArFormatDialogBase(templateId, parent) {}

  // Resolved by the caller with labels on before the dialog opens.
  CArTextFormat format;
  CArFormatTarget target;

  void OnOK() override;

 protected:
  // Writes the dialog's values to the target; false when the target is gone.
  virtual bool Write(int size) = 0;
  void ShowLooks(const char* ownLayer, bool underline);
  void ReadLooks(CRepTextFormat& looks, int size, bool underline);
};

class CEgenskaperRadDlg : public CArFormatElementDlg {
  DECLARE_DYNAMIC(CEgenskaperRadDlg)
 public:
  explicit CEgenskaperRadDlg(CWnd* parent = nullptr) : CArFormatElementDlg(IDD_AR_FORMAT_ROW, parent) {}

  BOOL OnInitDialog() override;

 private:
  bool Write(int size) override;
  DECLARE_MESSAGE_MAP()
};

class CEgenskaperCellDlg : public CArFormatElementDlg {
  DECLARE_DYNAMIC(CEgenskaperCellDlg)
 public:
  // templateId 811 "Egenskaper cell" in a table, 813 "Egenskaper text"; not editable disables the looks.
  CEgenskaperCellDlg(UINT templateId, bool tableContext, bool editable, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  DWORD GetHelpContextId() override;

  // The help context's base: 811 (mode 1), 813 (mode 2), 822 (mode 0).
  int mode = 1;

 private:
  bool Write(int size) override;
  bool tableContext_;
  bool editable_;
  DECLARE_MESSAGE_MAP()
};

// Edits the settings in place; the caller writes them to the ini file after OK.
class CEgenskaperGlobalDlg : public CArFormatDialogBase {
  DECLARE_DYNAMIC(CEgenskaperGlobalDlg)
 public:
  explicit CEgenskaperGlobalDlg(CArEgenskaper& settings, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CArEgenskaper& settings_;
  DECLARE_MESSAGE_MAP()
};

// A row of the balance sheet (statement not 0) or of the income statement; locked in a K2 report filed
// electronically.
class CEgenskapBrRrRad : public CArFormatDialogBase {
  DECLARE_DYNAMIC(CEgenskapBrRrRad)
 public:
  CEgenskapBrRrRad(CBrRrMallNodeInfo& row, int statement, bool locked, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CBrRrMallNodeInfo& row_;
  int statement_;
  bool locked_;
  DECLARE_MESSAGE_MAP()
};

// "Minnesbrist!" with the single button "OK".
void ShowOutOfMemory();
