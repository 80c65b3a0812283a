#pragma once
// CSelectAccountingPrgDlg: "Välj ekonomiprogram", which of the accounting programs the open closing takes its
// balances from. A program that is not installed cannot be chosen; OK writes the choice into the closing at once,
// whatever the operation that asked then does.

#include "framework/shell/basedialog.h"
#include "framework/values/boundnumber.h"

inline constexpr UINT IDD_SELECT_ACCOUNTING_PROGRAM = 328;
inline constexpr int IDC_PRG_VENDRA = 8031;
inline constexpr int IDC_PRG_MIVOX = 8032;
inline constexpr int IDC_PRG_NONE = 8033;
inline constexpr int IDC_PRG_PELLOR = 8144;
inline constexpr int IDC_PRG_OK = 1000;
inline constexpr int IDC_PRG_HELP = 57670;

class CSelectAccountingPrgDlg : public CBaseDialog {
  DECLARE_DYNAMIC(CSelectAccountingPrgDlg)
 public:
  explicit CSelectAccountingPrgDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void CloseOK() override;
  void OnOK() override { CloseOK(); }

  // A program must be chosen: "no program" is hidden, and a closing without one starts on Vendra.
  void RequireProgram() { requireProgram_ = true; }

 private:
  CDInt kind_;
  bool requireProgram_ = false;

  DECLARE_MESSAGE_MAP()
};
