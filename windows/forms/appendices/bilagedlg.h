#pragma once
// CFjolMarBilDlg: the appendix page (dialog 139) of the appendix page view. It shows the closing's appendix tree
// under the selection "Alla" or "Endast använda", moves an appendix among its siblings, expands the tree or shows
// the main appendices only, opens, creates, changes and deletes appendices, steps from row to row, and fills the
// appendix picker of the page's row. While it exists it is the tree the appendix deletion works on.

#include <memory>

#include "framework/shell/basedialog2.h"
#include "windows/forms/appendices/bilagetreelist.h"

class CBilageNodeInfo;
class CPComboDialogList;
class CPRadio;

inline constexpr UINT IDD_APPENDIX_TREE = 139;
// Controls of the page.
inline constexpr int IDC_APPENDIX_TREE = 1669, IDC_APPENDIX_TITLE_CAPTION = 1911, IDC_APPENDIX_BALANCE_CAPTION = 1831,
                     IDC_APPENDIX_ACTIONS_CAPTION = 8073, IDC_APPENDIX_NUMBER_CAPTION = 2677,
                     IDC_APPENDIX_DOWN = 9831, IDC_APPENDIX_UP = 9832, IDC_APPENDIX_FILTER_LABEL = 2699,
                     IDC_APPENDIX_ALL = 2002, IDC_APPENDIX_USED = 2003, IDC_APPENDIX_BR = 2938,
                     IDC_APPENDIX_RR = 2937, IDC_APPENDIX_EXPAND = 1946, IDC_APPENDIX_MAIN_ONLY = 1953;
inline constexpr int kAppendixPickerId = 8031;
// The main window's command behind "Åtgärder".
inline constexpr UINT ID_MAIN_ACTIONS = 33053;

class CFjolMarBilDlg : public CBaseDialog2 {
  DECLARE_DYNAMIC(CFjolMarBilDlg)
 public:
  explicit CFjolMarBilDlg(CWnd* parent = nullptr);
  ~CFjolMarBilDlg() override;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;
  LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam) override;
  // Enter on the tree opens an appendix's row and folds or unfolds any other; elsewhere it moves on.
  void OnEnterKey() override;

  // Fills the tree from the closing's appendix tree, re-creating missing form blocks: the number of rows, -1
  // without a closing or without rows.
  int LoadTree();
  CBilageNodeInfo* GetNodeAt(int row) const;
  int OpenNodeAt(int row);
  // Moves the selection (0 first, 1 next, 2 previous, 3 last) and with open opens the new row.
  int SelectRowAndOpen(int direction, bool open);
  int FindRowByUid(int formUid) const;
  // Selects the row of the appendix with that number, expanding its parents, and with open opens it (a heading
  // is only selected); false when no appendix has the number.
  bool GoToAppendixNumber(int number, bool open);
  bool SelectNodeByUid(int formUid);
  void FillComboDialogList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) override;
  // Runs the create/change dialog; true when it ended with OK.
  bool EditAppendix(bool create, bool open);
  // The selection changed: the tree is filled and numbered again, keeping the selected node.
  void RefreshTree();
  void SetFilter(int radioId);
  bool MoveSelected(bool down);
  // "Föreslå transaktion" for the selected appendix; true when a proposal was taken.
  bool ProposeSelectedTransaction();

  // The command states the appendix page view asks for.
  bool CanShowSelected() const;
  bool CanStepBack() const;
  bool CanStepForward() const;
  bool CanDeleteSelected() const;

  CFjolMarsBilTreeList& GetTree() { return tree_; }
  int GetAppendixRowCount() const { return appendixRows_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  class CTreeForDeletion;
  void ExpandAll();
  void ShowMainOnly();
  void CloseAppendixWindows();

  std::unique_ptr<CPRadio> filter_;
  CFjolMarsBilTreeList tree_;
  int appendixRows_ = 0;
  std::unique_ptr<CTreeForDeletion> deletionTree_;
};

// The appendix page's dialog for the page maker: view 8, page 12002. Chains to the maker installed before.
void InstallAppendixPage();
