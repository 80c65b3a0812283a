#pragma once
// CUpdateChangedKontoDlg: "Saldo/kontoförändringar", the accounts an import adds or changes, with their old and
// new booked balances and what changed in red. "&Kontrollera" takes the new accounts one by one through the
// create dialog, "&Godkänn alla" takes everything as imported. The chart changes only when the user confirms; an
// interrupted check puts it back as it was.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/shell/basedialog.h"
#include "windows/accounts/dialogs/importedaccounts.h"

class CAbortDlg;
struct CKonto;
class CUpdateChangedListBox;

inline constexpr UINT IDD_UPDATE_CHANGED = 78;

enum UpdateChangedControl : int {
  IDC_UC_NUMBER_HEADING = 1691,
  IDC_UC_NAME_HEADING = 1821,
  IDC_UC_OLD_HEADING = 2727,
  IDC_UC_NEW_HEADING = 2728,
  IDC_UC_LIST = 1669,
  IDC_UC_CHECK = 1000,
  IDC_UC_PRINT = 1004,
  IDC_UC_HELP = 57670,
  IDC_UC_APPROVE_ALL = 2738,
};

// After the chart took an import, the closing transactions are calculated again; the transaction room installs
// it (empty restores the default, which does nothing). Answers the previous one.
std::function<void()> SetTransactionRecalculation(std::function<void()> recalculate);

class CUpdateChangedKontoDlg : public CBaseDialog {
  DECLARE_DYNAMIC(CUpdateChangedKontoDlg)
 public:
  // The import, the row indexes into its records and one change-flag word per row are borrowed.
  CUpdateChangedKontoDlg(IImportedAccounts& import, const std::vector<int32_t>& rowIndexes,
                         const std::vector<uint32_t>& changeFlags, bool updatePreviousYear);
  ~CUpdateChangedKontoDlg() override;

  BOOL OnInitDialog() override;
  void CloseOK() override;
  void OnOK() override { CloseOK(); }
  void OnSize(UINT type, int cx, int cy) override;

  // The four tab-separated columns of a row and its change flags; empty for a row out of range or without record.
  CString GetRowText(int row, uint32_t* flags);
  bool IsApproveAll() const { return approveAll_; }

 protected:
  // Shows a text in the progress window (and lets waiting messages through).
  virtual void ShowProgress(const CString& text);

 private:
  bool UpdateAccount(const CImportedAccount* record);
  void AddImportedAccount(const CImportedAccount& record);
  void TakeImportedValues(CKonto& account, const CImportedAccount& record, bool added);
  void OpenProgress();
  void CloseProgress();
  void FinishUpdate();
  void OnApproveAll();
  void OnHelp() { SendMessage(WM_COMMANDHELP, 0, 0); }
  void OnDrawItem(int id, DRAWITEMSTRUCT* item);
  void OnMeasureItem(int id, MEASUREITEMSTRUCT* item);

  IImportedAccounts& import_;
  const std::vector<int32_t>& rowIndexes_;
  const std::vector<uint32_t>& changeFlags_;
  const int32_t rowCount_;
  const bool updatePreviousYear_;
  bool approveAll_ = false;
  std::unique_ptr<CUpdateChangedListBox> list_;
  std::unique_ptr<CAbortDlg> progress_;

  DECLARE_MESSAGE_MAP()
};
