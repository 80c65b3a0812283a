#pragma once
// CKopplingDlg: the mapping-table dialog "Kopplingstabell". The user maps the accounts to base accounts and field
// codes in a grid, adds, changes, deletes and finds accounts, takes proposals of the mapping service, moves to the
// next unmapped account, compares the field codes with the base chart and the table with the common file of the
// company and fiscal year. "Spara" writes the table into the chart and stores the common file; nothing reaches
// the chart before. Mode 0 serves the open closing, mode 1 a new closing's start guide, whose company and fiscal
// year the caller sets before DoModal.

#include <vector>

#include "closing/accounts/chart/konto.h"
#include "framework/gridwindows/pgrid.h"
#include "framework/values/boundnumber.h"
#include "windows/accounts/mappingtable/kopplingsgriddata.h"
#include "windows/dialogs/fjolmarbasedialog.h"

class CPGridCombo;
class CCmdUI;

inline constexpr UINT IDD_KOPPLING = 134;
inline constexpr int IDC_KOPPLING_UNMAPPED_TEXT = 1487;
inline constexpr int IDC_KOPPLING_UNMAPPED_AREA = 8019;
inline constexpr int IDC_KOPPLING_ALL_MAPPED_AREA = 8020;
inline constexpr int IDC_KOPPLING_INFO_BOX = 8021;
inline constexpr int IDC_KOPPLING_GRID = 1164;
inline constexpr int IDC_KOPPLING_NEW = 1618;
inline constexpr int IDC_KOPPLING_CHANGE = 1666;
inline constexpr int IDC_KOPPLING_DELETE = 1667;
inline constexpr int IDC_KOPPLING_SHOW_ALL = 2002;
inline constexpr int IDC_KOPPLING_SHOW_USED = 2003;
inline constexpr int IDC_KOPPLING_SAVE = 1000;
inline constexpr int IDC_KOPPLING_NEXT_UNMAPPED = 1842;
inline constexpr int IDC_KOPPLING_FIELD_CODES = 1936;
inline constexpr int IDC_KOPPLING_INFO = 2738;
inline constexpr int IDC_KOPPLING_HELP = 57670;
inline constexpr UINT ID_KOPPLING_NEW = 64126;
inline constexpr UINT ID_KOPPLING_CHANGE = 64127;
inline constexpr UINT ID_KOPPLING_FIRST = 64129;
inline constexpr UINT ID_KOPPLING_LAST = 64132;
inline constexpr UINT ID_KOPPLING_FIND = 64133;
inline constexpr UINT ID_KOPPLING_PRINT = 64134;

class CKopplingDlg : public CFjolmarBaseDialog, public IMappingTableOwner {
  DECLARE_DYNAMIC(CKopplingDlg)
 public:
  // Takes the copy of the chart that "Avbryt" in the cancel question restores.
  CKopplingDlg(CWnd* parent, int mode, int32_t accountToShow);
  ~CKopplingDlg() override;

  // Mode 1: the new closing's company, fiscal year and closing name.
  void SetCompany(const CMappingCompany& company) { company_ = company; }

  CKopplingsGridData& GetGridData() { return data_; }
  CPGrid& GetGrid() { return grid_; }
  bool IsTableModified() const { return modified_[0]; }

  // IMappingTableOwner: the grid's modify query is answered without a question.
  bool MayModifyTable() override { return !IsLocked(); }
  void OnTableModified() override;
  bool ShowsAllAccounts() override { return int(showAll_) == 1; }

  BOOL OnInitDialog() override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlQueryChange(WPARAM wParam, LPARAM lParam) override;
  void CloseOK() override;
  void OnOK() override { CloseOK(); }
  void OnCancel() override;
  void OnSize(UINT type, int cx, int cy) override;

  // Drop-down lists of the field-code cells.
  void FillComboDialogList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) override;
  void GetComboDialogHeader(CString& header, int id) override;
  const ColumnDef* GetComboDialogColumns(int id) override;
  void FormatComboDialogText(CString& text, int id, const char* rowText) override;

  void OnNewAccount();
  void OnChangeAccount();
  void OnDeleteAccount();
  void OnFindAccount();
  void OnGotoNextUnmapped();
  void OnFieldCodes();
  void OnMappingInfo();
  void OnPrint();

 private:
  struct CUnmapped {
    CString used;
    CString unused;
    bool any = false;
  };

  void OnShowWindow(BOOL show, UINT status);
  LRESULT OnProposeMappings(WPARAM, LPARAM);
  LRESULT OnFrameworkQuery(WPARAM, LPARAM) { return 0; }
  void OnFocusGrid() { grid_.SetFocus(); }
  void OnHelp() { SendMessage(WM_COMMANDHELP, 0, 0); }
  void OnUpdateNew(CCmdUI* command);
  void OnUpdateChange(CCmdUI* command);
  void OnUpdateFind(CCmdUI* command);

  // The closing's edit permission before a command changes the table (the unlock question when locked).
  bool BeginTableChange();
  void MarkTableChanged();
  CMappingCompany DialogCompany() const;
  int CurrentRowIndex();
  void MoveToRow(int rowIndex, int col);
  void RefreshRows();
  void SetCaption();
  void CreateBaseAccountList();

  // Unmapped accounts: lists of at most `most` numbers each, optionally moving to the next one.
  CUnmapped FindUnmappedAccounts(int most, bool goToNext);
  bool IsUnmapped(const CKontoplanKontoInfo& row) const;
  void UpdateUnmappedInfo();
  // The text of the unmapped accounts' information, a markup text once the controls are converted.
  void SetMarkupText(const CString& text);
  bool GetUnmappedMessage(CString& message);

  void UpdateFieldCodesFromBaseChart();
  bool LoadCommonTable();

  int mode_;
  int32_t accountToShow_;
  CMappingCompany company_;
  CPGrid grid_;
  CKopplingsGridData data_;
  CDInt showAll_;
  std::vector<CKonto> chartCopy_;
  bool modified_[2] = {false, false};
  bool proposalsFetched_ = false;
  CString commonPath_;
  CString commonDocument_;
  CPGridCombo* baseAccountList_ = nullptr;
  bool layoutDone_ = false;

  DECLARE_MESSAGE_MAP()
};
