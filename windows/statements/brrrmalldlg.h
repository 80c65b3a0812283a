#pragma once
// CBrRrMallDlg: the page on which the user edits one statement template of the open closing, the balance sheet on
// page 11005 and the income statement on page 11006 of the template view. It edits the closing's list in place:
// new, change, delete and move rows, last year's and this year's rounding rows, the abbreviated income statement's
// settings, previews and prints, export and import; every change pushes a copy of the list on the undo stack, whose
// bottom is the list the page opened with. A changed template is checked when the page is left: with findings the
// check dialog shows them and the user may stay; without, it is saved.

#include <memory>

#include "closing/statements/templateedits.h"
#include "framework/controls/pradio.h"
#include "framework/shell/basedialog2.h"

class CBrRrMallNodeInfo;
class CBrRrTreeList;
class CBrRrTreeNodePtrList;

inline constexpr UINT IDD_BRRRMALL = 141;
inline constexpr int kPageBalanceTemplateId = 11005, kPageIncomeTemplateId = 11006;

enum BrRrMallControl : int {
  IDC_BRRRMALL_TREE = 9714,
  IDC_BRRRMALL_DOWN = 9831,
  IDC_BRRRMALL_UP = 9832,
  IDC_BRRRMALL_SELECTION = 2699,
  IDC_BRRRMALL_ALL = 2002,
  IDC_BRRRMALL_USED = 2003,
  IDC_BRRRMALL_ABBREVIATED = 2739,
  IDC_BRRRMALL_PREVIEW = 2870,
  IDC_BRRRMALL_EXPAND_ALL = 1946,
  IDC_BRRRMALL_HEADINGS_ONLY = 1953,
  IDC_BRRRMALL_UNDO = 40805,
  IDC_BRRRMALL_EXPORT = 1005,
  IDC_BRRRMALL_IMPORT = 1954,
};

// The page's commands.
enum BrRrMallCommand : UINT {
  ID_BRRRMALL_NEW = 40800,
  ID_BRRRMALL_CHANGE = 40801,
  ID_BRRRMALL_DELETE = 40803,
  ID_BRRRMALL_SAVE = 40804,
  ID_BRRRMALL_FIRST = 64129,
  ID_BRRRMALL_PREVIOUS = 64130,
  ID_BRRRMALL_NEXT = 64131,
  ID_BRRRMALL_LAST = 64132,
  ID_BRRRMALL_PRINT = 64134,
  ID_BRRRMALL_TOGGLE = 1940,
  ID_BRRRMALL_ROUNDING_DIALOG = 32815,
  ID_BRRRMALL_EXPORT_VIEW = 32828,
  ID_BRRRMALL_IMPORT_VIEW = 32814,
};
// Places the accounts again and recalculates.
inline constexpr UINT PWM_TEMPLATE_REPLACE = 0x948;

class CBrRrMallDlg : public CBaseDialog2 {
  DECLARE_DYNAMIC(CBrRrMallDlg)
 public:
  explicit CBrRrMallDlg(bool balanceSheet, CWnd* parent = nullptr);
  ~CBrRrMallDlg() override;

  BOOL OnInitDialog() override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  // Leaving the page: a changed template goes through the template check; findings keep the page unless the user
  // closes the check dialog with OK, and a template that passes is saved.
  int ValidatePage() override;

  bool IsBalanceSheet() const { return balanceSheet_; }
  bool IsChanged() const { return changed_; }
  CBrRrTreeList& GetTree() { return *tree_; }
  CBrRrTreeNodePtrList* GetList() const;
  int GetUndoDepth() const { return undo_.GetDepth(); }

  // The command handlers, each asking the closing's edit permission before it changes anything.
  void OnNewRow();
  void OnChangeRow();
  void OnDeleteRow();
  void OnSave();
  void OnUndo();
  void OnMoveRow(bool down);
  void OnLastYearRounding();
  void OnRemoveRounding();
  void OnRoundingDialog();
  void OnConnectRow();
  void OnAbbreviatedSettings();
  void OnPreview();
  void OnPrintList();
  void OnRowDropped();
  // The template check in the check dialog (with the all-clear message when asked).
  bool CheckTemplate(bool showAllClear);
  // Recalculates and draws the list again, the selection kept.
  void Reload();
  // Selects the row (an account row by its account number when the row object is gone).
  bool SelectRow(const CBrRrMallNodeInfo* row);
  bool SelectAccount(int number);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool BeginModify();
  void MarkChanged();
  void PlaceAndRecalc();
  void RedrawKeepSelection();
  void UpdateControls();
  bool ShowsAll() const;

  bool balanceSheet_;
  std::unique_ptr<CBrRrTreeList> tree_;
  CPRadio selection_;
  CTemplateUndoStack undo_;
  bool changed_ = false;
  int rowCount_ = 0;
};

// The template pages in the template view, in front of the page maker installed so far.
void InstallTemplatePages();
