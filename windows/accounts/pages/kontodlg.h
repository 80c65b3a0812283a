#pragma once
// CKontoDlg: the chart of accounts with its balances. As page 11004 of the basic-data view ("Kontoplan och
// saldon") the user types amounts into the grid and creates, changes and deletes accounts through the account
// dialog; as a step of the new-closing guide ("Nytt Fjolmar - Kontoplan") every cell is editable and a last row
// creates accounts. Both show the column totals and check that the balance-sheet classes and the
// income-statement classes balance. The dialog keeps a copy of the chart as it was, which "Nej" to the
// save question on cancel puts back.

#include <cstdint>
#include <vector>

#include "closing/accounts/chart/konto.h"
#include "framework/controls/pcheckbutton.h"
#include "framework/controls/pedit.h"
#include "framework/controls/pradio.h"
#include "framework/gridwindows/pgrid.h"
#include "framework/shell/basedialog2.h"
#include "windows/pages/accountchoice.h"
#include "windows/accounts/pages/kontogriddata.h"

class CPComboDialogList;

inline constexpr UINT IDD_KONTO_PAGE = 133;
inline constexpr UINT IDD_KONTO_GUIDE = 161;
inline constexpr int kKontoPageId = 11004;

enum KontoDlgControl : int {
  IDC_KONTO_GRID = 1164,
  IDC_KONTO_SUM_BOOKED = 1831,
  IDC_KONTO_SUM_BUDGET = 1303,
  IDC_KONTO_SUM_PREVIOUS = 1776,
  IDC_KONTO_DIFF = 2051,
  IDC_KONTO_CREDIT_NOTE = 1487,
  IDC_KONTO_SKIP_GROUP = 2703,
  IDC_KONTO_SKIP_NAME = 1951,
  IDC_KONTO_SKIP_BUDGET = 1733,
  IDC_KONTO_SKIP_PREVIOUS = 1741,
  IDC_KONTO_PROPOSE_NAMES = 1756,
  IDC_KONTO_SELECTION = 2030,
  IDC_KONTO_ALL = 2002,
  IDC_KONTO_USED = 1689,
  IDC_KONTO_NEW = 1618,
  IDC_KONTO_CHANGE = 1666,
  IDC_KONTO_DELETE = 1667,
  IDC_KONTO_NEXT = 1000,
  IDC_KONTO_HELP = 57670,
  IDC_KONTO_MAPPING_PICTURE = 8040,
  IDC_KONTO_BALANCE_PICTURE = 8046,
  IDC_KONTO_MAPPING_LINK = 8038,
  IDC_KONTO_BALANCE_LINK = 8039,
};

// Commands of the page and the guide step.
inline constexpr UINT ID_ACCOUNT_NEW = 40800;
inline constexpr UINT ID_ACCOUNT_CHANGE = 40801;
inline constexpr UINT ID_ACCOUNT_DELETE = 40803;
inline constexpr UINT ID_ACCOUNT_FIRST = 40806;
inline constexpr UINT ID_ACCOUNT_PREVIOUS = 40807;
inline constexpr UINT ID_ACCOUNT_NEXT = 40808;
inline constexpr UINT ID_ACCOUNT_LAST = 40809;
inline constexpr UINT ID_ACCOUNT_MAPPING = 2738;

class CKontoDlg : public CBaseDialog2, public IAccountChoicePage {
  DECLARE_DYNAMIC(CKontoDlg)
 public:
  // Copies the chart as it is now.
  CKontoDlg(UINT templateId, CWnd* parent, bool guide);
  ~CKontoDlg() override;

  // The guide's second caller preselects "Endast använda".
  void PreselectUsed(bool on) { preselectUsed_ = on; }
  bool IsGuide() const { return guide_; }
  // The guide's Enter-skip check boxes and the name proposal.
  bool SkipsColumn(int col);
  bool ProposesNames();

  BOOL OnInitDialog() override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlQueryChange(WPARAM wParam, LPARAM lParam) override;
  void CloseOK() override;
  void OnOK() override { CloseOK(); }
  void OnCancel() override;
  void OnSize(UINT type, int cx, int cy) override;
  void FillComboDialogList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) override;

  // Asked by the page view before the page is left; never refuses.
  int ApplyPageChanges();
  void CommitPage(int flag) override;
  int ValidatePage() override { return ApplyPageChanges(); }
  void GoToAccount(int32_t number) override;
  bool UpdateFirstPrevious();
  bool UpdateNextLast();

  void OnNewAccount();
  void OnChangeAccount();
  void OnDeleteAccount();
  CString AmountsLostWithRow(int row);

  CPGrid& GetGrid() { return grid_; }
  CKontoGridData& GetGridData() { return data_; }
  bool ShowsAll() const;
  // The class sums of the booked balances: 1000-2999 and 3000-8999.
  static void GetClassSums(CNum2& balanceSheet, CNum2& incomeStatement);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnClosingChanged();
  void UpdateSumFields();
  // The class-sum text, or empty when the classes balance.
  static CString ClassSumProblem(const char* separator);
  void CheckClassSumsOnPage();
  void RebuildIndex();
  void OnGridColumnsChanged();
  void OnLinkClicked(int id);
  void MoveToRow(UINT command);
  bool BeginModify() { return OnCtrlQueryChange(0, 0) != 0; }
  void SetAnchors(int width, int height);

  CPEdit sumBooked_, sumBudget_, sumPrevious_;
  CPCheckButton skipName_, skipBudget_, skipPrevious_, proposeNames_;
  CPGrid grid_;
  CKontoGridData data_;
  CPRadio selection_;
  std::vector<CKonto> chartCopy_;
  UINT templateId_;
  bool guide_;
  bool preselectUsed_ = false;
  bool initialised_ = false;
  bool summing_ = false;
  CSize sizeBeforeInit_;
};

// The chart of accounts as a step of the new-closing guide: IDOK for "Nästa", IDCANCEL for a step back.
INT_PTR RunChartOfAccountsGuideStep(CWnd* parent, bool preselectUsed);
