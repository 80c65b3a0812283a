#pragma once
// CTransListDlg: the list of the closing transactions, the transaction view's page in list mode. One line a
// transaction in display order: number, date, text, signature, save date and the export column ("Intern" for a
// transaction that is never exported, else its export date). Choosing a line makes it the view's current item;
// Enter or a double click opens it.

#include <cstdint>
#include <memory>

#include "framework/lists/plist.h"
#include "framework/shell/basedialog2.h"

class ITransPageHost;
struct CTrans;

inline constexpr UINT IDD_TRANS_LIST = 109;
inline constexpr int IDC_TRANS_LIST = 9714;
// The view's switch between list and transaction.
inline constexpr UINT ID_TRANS_TOGGLE_LIST = 40827;

// The list line of a transaction, its number formatted by the store.
CString TransListLine(const CTrans& transaction);

class CTransListDlg : public CBaseDialog2 {
  DECLARE_DYNAMIC(CTransListDlg)
 public:
  // The host is the view (null: none).
  explicit CTransListDlg(ITransPageHost* host, CWnd* parent = nullptr);
  ~CTransListDlg() override;

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT OnCtrlQueryChange(WPARAM wParam, LPARAM lParam) override;
  // Refills the list, selects the view's current item and sets the view browsing.
  void Reload();
  bool SelectLine(int index);
  // Selects the transaction with the Id, makes it current and opens it.
  void GoToId(int32_t id);
  CPList& GetList() { return *list_; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Fill();
  void OpenSelected();

  ITransPageHost* host_;
  std::unique_ptr<CPList> list_;
};
