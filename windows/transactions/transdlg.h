#pragma once
// CTransDlg: the editor of one closing transaction. Embedded (dialog 112) it is the page of the transaction view
// and shows the stored transaction at the view's current item; standalone (dialog 115) it runs modally to let the
// user check and save a proposal: the year's result or the rows an appendix proposes. It always edits a working
// copy of its own, which replaces the stored transaction only when the user saves.

#include <cstdint>
#include <vector>

#include "closing/forms/kit/kontobelopp.h"
#include "closing/transactions/trans.h"
#include "framework/controls/pedit.h"
#include "framework/controls/pradio.h"
#include "framework/gridwindows/pgrid.h"
#include "framework/shell/basedialog2.h"
#include "windows/transactions/transgriddata.h"

class CTransHanterare;

inline constexpr UINT IDD_TRANS_PAGE = 112;
inline constexpr UINT IDD_TRANS_PROPOSAL = 115;

enum TransDlgControl : int {
  IDC_TRANS_NUMBER = 2066,
  IDC_TRANS_NUMBER_LABEL = 2065,
  IDC_TRANS_DATE = 2048,
  IDC_TRANS_DATE_LABEL = 2047,
  IDC_TRANS_TEXT = 1487,
  IDC_TRANS_TEXT_LABEL = 1486,
  IDC_TRANS_GRID = 1164,
  IDC_TRANS_SUM_LABEL = 1975,
  IDC_TRANS_DEBIT_SUM = 1787,
  IDC_TRANS_CREDIT_SUM = 1791,
  IDC_TRANS_DIFF_LABEL = 2051,
  IDC_TRANS_DIFF = 1794,
  IDC_TRANS_COMMENT_LABEL = 1815,
  IDC_TRANS_COMMENT = 1665,
  IDC_TRANS_STATUS_GROUP = 2736,
  IDC_TRANS_NOT_EXPORTED = 2734,
  IDC_TRANS_NOT_BOOKED = 2737,
  IDC_TRANS_EXPORTED = 2735,
  IDC_TRANS_EXPORT_DATE = 2732,
  IDC_TRANS_SAVE = 1618,
  IDC_TRANS_ADD = 1415,
  IDC_TRANS_CLEAR = 1402,
  IDC_TRANS_HELP = 57670,
};
// The page view's save and discard, which it sends on to the embedded editor.
inline constexpr UINT ID_TRANS_PAGE_SAVE = 40804;
inline constexpr UINT ID_TRANS_PAGE_DISCARD = 40805;

// Record states of the transaction view: browsing, a new record, editing, changed.
inline constexpr int kTransBrowsing = 1, kTransNew = 2, kTransEditing = 4, kTransChangedNew = 26,
                     kTransChangedOld = 20, kTransChangedBit = 16;

// What the embedded editor asks of the view that hosts it.
class ITransPageHost {
 public:
  virtual ~ITransPageHost() = default;
  virtual int GetTransState() = 0;
  virtual void SetTransState(int state) = 0;
  // The display position of the transaction shown; -1 for none.
  virtual int GetCurrentItem() = 0;
  virtual void SetCurrentItem(int position) = 0;
  // The leave-record prompt when the record changed: 6 go on (saved), 7 discarded, 2 stay.
  virtual int AskLeaveRecord() = 0;
  // Alt+S in the page: the view's "Spara" takes the focus and its command.
  virtual void PressSave() {}
};

class CTransDlg : public CBaseDialog2 {
  DECLARE_DYNAMIC(CTransDlg)
 public:
  // Dialog 112 with its host, or 115 (standalone) without one. The working copy reserves the next Id and number.
  CTransDlg(CWnd* parent, UINT templateId, ITransPageHost* host = nullptr);
  ~CTransDlg() override;

  bool IsStandalone() const { return templateId_ == IDD_TRANS_PROPOSAL; }
  CTrans& GetCopy() { return copy_; }
  CTransGridData& GetGridData() { return data_; }
  CPGrid& GetGrid() { return grid_; }
  // Standalone: the dialog's own state word (2 once changed). Embedded: the host's.
  int GetState();

  // Embedded: loads the stored transaction at the host's current item into the working copy.
  void LoadTransaction();
  // Leaves the shown transaction (which may ask) and shows the one at the display position; false when the user
  // stays in the changed one.
  bool SelectTransaction(int position);
  // The check before the first change of a control (0: the grid's row deletion).
  bool OnBeginModify(int controlId);
  // Refreshes what follows from the copy after a change of the control (0: a refresh only).
  void OnControlNotify(int controlId);
  // Takes the grid's open cell and the fields into the working copy and refreshes the sums.
  void CommitEdits();
  // Makes the copy a proposal of the rows and runs the dialog modally; answers the modal result.
  INT_PTR ProposeClosingTransaction(const std::vector<CKontoBelopp>& rows);

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT OnCtrlQueryChange(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  void FillComboDialogList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) override;
  void FormatComboDialogText(CString& text, int id, const char* rowText) override;
  void OnSize(UINT type, int cx, int cy) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool IsNew();
  bool IsEditing();
  void MarkChanged();
  void SetViewState();
  void ShowCopy();
  void ReadControls();
  int32_t ChosenStatus(int controlId) const;
  bool ConfirmBalance();
  void OnSaveProposal();
  void OnAddProposal();
  void OnClearProposal();
  void OnSaveInPage();
  void OnDiscardInPage();
  void OnDeleteGridRow();

  UINT templateId_;
  ITransPageHost* host_;
  CTransHanterare& store_;
  CTrans copy_;
  CTransGridData data_;
  CPGrid grid_;
  CPEdit number_, date_, text_, comment_, exportDate_, debitSum_, creditSum_, difference_;
  CPRadio status_;
  int ownState_ = 0;
  bool userChanged_ = false;
  bool showing_ = false;  // the controls are being filled from the copy, which is no change of the user
};

// Proposes the rows in a standalone editor with the text; afterwards the chart's totals are dropped and the page
// views refreshed, since a saved proposal changes the balances. Answers the editor's result.
INT_PTR ProposeTransactionWithText(const CString& text, const std::vector<CKontoBelopp>& rows);
// Proposes the booking of the year's result in a standalone editor with the text "Årets resultat"; afterwards
// the chart's totals are dropped and the page views refreshed.
void BookYearResult();
