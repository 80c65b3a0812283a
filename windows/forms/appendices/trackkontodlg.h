#pragma once
// CTrackKontoDlg: "Visa konto" (dialog 156), the one small modeless window that follows the user's account: the
// account with its closing and opening balance, the closing transactions booked on it and the appendices that
// show it, with a way to either. Form fields that show an account feed it through ShowAccountInTracker; while the
// window is closed the last such account is remembered and shown when it opens.

#include <cstdint>
#include <memory>

#include "framework/dialogs/pdialog2.h"

class CPCombo;
class CPList;

inline constexpr UINT IDD_ACCOUNT_TRACKER = 156;
inline constexpr int IDC_TRACK_ACCOUNT = 1691, IDC_TRACK_CLOSING = 1831, IDC_TRACK_OPENING = 1302,
                     IDC_TRACK_TRANSACTIONS = 8095, IDC_TRACK_APPENDICES = 8093,
                     IDC_TRACK_TRANSACTION_HEADER = 2096, IDC_TRACK_APPENDIX_HEADER = 2097, IDC_TRACK_GOTO = 1844,
                     IDC_TRACK_CLOSE = 1000;

class CTrackKontoDlg : public CPDialog2 {
  DECLARE_DYNAMIC(CTrackKontoDlg)
 public:
  CTrackKontoDlg();
  ~CTrackKontoDlg() override;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  void OnCancel() override { DestroyWindow(); }

  // Shows the account (see the rules in the source); answers the account shown before.
  int32_t SelectAccount(int32_t account);
  void Refresh();
  void Clear();
  // The lists again, for the account shown.
  void RefillLists();
  void GoToSelected();
  int32_t GetCurrentAccount() const { return current_; }
  CPList& GetTransactionList() { return *transactions_; }
  CPList& GetAppendixList() { return *appendices_; }
  // A list reported a selection, as its control-committed notification does.
  void OnListCommitted(int listId);

 protected:
  void PostNcDestroy() override;

 private:
  void FillAccountChoice();
  void FillAppendixList();
  void FillTransactionList();
  void UpdateGoTo();

  std::unique_ptr<CPCombo> account_;
  std::unique_ptr<CPList> transactions_;
  std::unique_ptr<CPList> appendices_;
  int32_t current_ = 0;
  int32_t lastList_ = -1;
};

// The window: created when missing (and showing the remembered account), or brought forward.
CTrackKontoDlg* OpenAccountTracker(bool bringToFront);
// Shows the account; without the window and without open the account is only remembered (false).
bool ShowAccountInTracker(int32_t account, bool open);
// Refills the lists when both are 0 or either is the account shown.
void UpdateAccountTracker(int32_t account, int32_t otherAccount);
void CloseAccountTracker();
CTrackKontoDlg* GetAccountTracker();
int32_t GetRememberedTrackerAccount();
