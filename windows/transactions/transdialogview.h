#pragma once
// CTransDialogView: the page view of the closing transactions (page 12003). In list mode its page is the list of
// transactions; in transaction mode the embedded editor showing the current one. It keeps the current item (a
// display position) and the record state the editor works in, creates, saves, discards and deletes
// transactions, and books the year's result.

#include <cstdint>

#include "windows/pages/pageviews.h"
#include "windows/transactions/transdlg.h"

inline constexpr int kTransPageId = 12003;
// Commands of the view: a new transaction, and the year's result.
inline constexpr UINT ID_TRANS_NEW = 40800;
inline constexpr UINT ID_TRANS_BOOK_RESULT = 33140;

class CTransDialogView : public CPageViewOf<CDataDialogView>, public ITransPageHost {
  DECLARE_DYNCREATE(CTransDialogView)
 public:
  CTransDialogView();

  BOOL CreatePage(const CTreeNodePath& path) override;
  BOOL OnCurrentChanged(int oldIndex, int newIndex) override;
  BOOL ApplyListMode() override;
  BOOL SaveChanges() override;
  BOOL DiscardChanges(BOOL fromCommand) override;
  BOOL DeleteRecord() override;
  int GetRecordCount() override;
  void UpdateSave(CCmdUI* ui) override;
  void UpdateDelete(CCmdUI* ui) override { ui->Enable(GetRecordCount() > 0); }
  void GetSaveNewQuestion(CString& text) override { text = "Ska den nya transaktionen sparas?"; }
  void GetSaveChangedQuestion(CString& text) override { text = "Ska transaktionen sparas?"; }
  void GetSaveButtons(CString& text) override { text = "&Ja;&Nej;&Avbryt"; }

  // ITransPageHost.
  int GetTransState() override { return GetRecordState(); }
  void SetTransState(int state) override { SetRecordState(state); }
  int GetCurrentItem() override { return m_nCurrent; }
  void SetCurrentItem(int position) override { m_nCurrent = position; }
  int AskLeaveRecord() override { return AskSaveChanges(); }
  void PressSave() override;

  // Shows the transaction with the Id (a finding of the closing check leads here); warns and stays while another
  // transaction is being changed.
  void GoToItem(int32_t id);
  // Creates a transaction and shows it as new.
  void CreateTransaction();
  CTransDlg* GetTransPage();
  // The menu's and the keys' commands (Ctrl+N, Ctrl+S) reach the view here, its buttons through OnCommand.
  BOOL OnCmdMsg(UINT id, int code, void* extra) override;

 protected:
  bool OnViewCommand(UINT id) override;
  void ArrangeControls(int pageId, bool pageShown) override;

 private:
  bool PageMatchesMode();
  void RebuildPage();
  void LowerCurrentToStore();
};

// The transaction view replaces the built-in one, the function-divided statement becomes page 11007 and the
// appendices' proposals reach the standalone editor; before the page-view templates are added.
void InstallTransactionPages();
CTransDialogView* FindTransDialogView();
