#pragma once
// CKopplaNot2BrRr: "Koppla notreferens", where the user marks the heading being created or changed as a numbered
// note and ticks the balance-sheet and income-statement rows that refer to it. It changes only the heading
// manager's working heading; the change-document dialog stores or drops it. AddStatementRowsToList fills a check
// list with the offered rows of a statement template, also for other dialogs that pick statement rows.

#include "framework/controls/pcheckbutton.h"
#include "framework/controls/pradio.h"
#include "framework/shell/basedialog.h"
#include "platform/ui/messages.h"
#include "windows/forms/appendices/checklist.h"

class CArRubMan;
class CBrRrTreeNodePtrList;

inline constexpr UINT IDD_AR_LINK_NOTE = 297;
inline constexpr int IDC_KNB_NUMBERED = 9713;
inline constexpr int IDC_KNB_ROWS = 9714;
inline constexpr int IDC_KNB_ALL = 2002;
inline constexpr int IDC_KNB_USED = 2003;
inline constexpr int IDC_KNB_OK = 1000;
inline constexpr int IDC_KNB_HELP = 57670;

// The rows of a template in tree order up to its end row: headings, and sums with a text, as far as the row's own
// test shows them with the closing's show-all setting set to showAll (restored afterwards). Each row on one line
// with its row id; with headingsCheckable cleared, top-level headings cannot be ticked.
void AddStatementRowsToList(CAppendixCheckList& list, const CBrRrTreeNodePtrList& rows, bool showAll,
                            bool headingsCheckable);

class CKopplaNot2BrRr : public CBaseDialog {
  DECLARE_DYNAMIC(CKopplaNot2BrRr)
 public:
  static constexpr const char* kFunctionDividedLine = "FUNKTIONSINDELAD RESULTATRAPPORT";
  static constexpr const char* kNoRowQuestion =
      "\"Numrerad not\" är ikryssad men ingen rad i listan är vald.\r\n\r\n Fortsätt ändå?";

  CKopplaNot2BrRr(CArRubMan& manager, bool tickNote, CWnd* parent = nullptr);
  ~CKopplaNot2BrRr() override;

  BOOL OnInitDialog() override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  void CloseOK() override;
  void OnOK() override { CloseOK(); }

  CPCheckButton numberedCheck;
  CAppendixCheckList rowList;
  CPRadio choiceRadio;

 private:
  void FillList();
  void MarkNoteRows();
  void EnableList();
  // The help of the dialog's context, as F1 asks for it.
  void OnHelp() { SendMessage(WM_COMMANDHELP, 0, 0); }

  CArRubMan& manager_;
  bool tickNote_;
  bool listUsable_ = false;

  DECLARE_MESSAGE_MAP()
};

// The note-link entry of the change-document dialog: the closing is asked first whether the annual report may
// change; true when the user left the dialog with OK. The first flag has no effect; the second ticks "Numrerad not".
bool LinkNoteToStatementRows(CWnd* parent, CArRubMan& manager, bool unused, bool tickNote);
