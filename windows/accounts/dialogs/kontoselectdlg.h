#pragma once
// CKontoSelectDlg: picks one account of the chart (or of a caller's own list) by the beginning of its number or
// by any part of its "number name" line, and on template 159 creates a missing account on the way. After IDOK the
// account edit holds the chosen number.

#include <cstdint>
#include <vector>

#include "framework/controls/pedit.h"
#include "framework/shell/basedialog.h"

inline constexpr UINT IDD_KONTO_SELECT = 159;       // from a form: "&Överför" and "&Skapa ..."
inline constexpr UINT IDD_KONTO_SELECT_LIST = 225;  // from the mapping table: "&OK", no create button

enum KontoSelectControl : int {
  IDC_KS_ACCOUNT = 1820,
  IDC_KS_NAME = 1821,
  IDC_KS_LIST = 9714,
  IDC_KS_TRANSFER = 1000,
  IDC_KS_CREATE = 9710,
  IDC_KS_HELP = 57670,
};

// One account of a caller's list.
struct CKontoListEntry {
  int32_t number = 0;
  CString name;
};

class CKontoSelectDlg : public CBaseDialog {
  DECLARE_DYNAMIC(CKontoSelectDlg)
 public:
  // Without a list (null) the chart of accounts is listed; the list is borrowed.
  CKontoSelectDlg(UINT templateId, CWnd* parent, const std::vector<CKontoListEntry>* accounts = nullptr);
  ~CKontoSelectDlg() override;

  BOOL OnInitDialog() override;
  LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlCommitted(WPARAM, LPARAM) override { return 0; }
  void CloseOK() override;
  void OnOK() override { CloseOK(); }

  // Preset before DoModal; the chosen number after IDOK.
  CPEdit accountEdit;
  CPEdit nameEdit;

 private:
  void FillList();
  // Selects the line for the edit that changed (0: the account edit) and fills the other edit.
  void Synchronise(int changedId);
  void SyncFromAccount();
  void SyncFromName();
  void EnableTransfer(bool enable);
  void SelectLine(int index);
  CString LineText(int index) const;
  int SelectedLine() const;
  void OnListSelChange();
  void OnListDblClk() { CloseOK(); }
  void OnCreateAccount();
  void OnHelp() { SendMessage(WM_COMMANDHELP, 0, 0); }

  const std::vector<CKontoListEntry>* accounts_ = nullptr;
  bool readOnly_ = false;

  DECLARE_MESSAGE_MAP()
};
