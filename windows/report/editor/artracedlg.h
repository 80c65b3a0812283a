#pragma once
// CARSparaKontoDlg, "Spåra konto": for the calculation line of a report cell, which accounts lie behind each of its
// balance expressions, with their balances, base accounts and the line's total; the line can be built from
// account intervals and switches instead of typed. The explanation prints as "Spåra konton". The editor window
// sets the cell's text, runs the dialog and, on OK, stores GetResultLine() into the same cell.

#include <memory>
#include <vector>

#include "closing/report/editordata/artraceline.h"
#include "closing/statements/kontobuf.h"
#include "framework/dialogs/longtextdlg.h"
#include "framework/values/num.h"
#include "platform/ui/messages.h"

class CPDialogCombo;
class CPEdit;

inline constexpr int IDD_AR_TRACE = 221;
inline constexpr int IDC_ART_FIRST = 2502;
inline constexpr int IDC_ART_LAST = 2503;
inline constexpr int IDC_ART_ADD = 1415;
inline constexpr int IDC_ART_LIST = 9714;
inline constexpr int IDC_ART_REMOVE = 1667;
inline constexpr int IDC_ART_BASE = 8051;
inline constexpr int IDC_ART_OWN = 8052;
inline constexpr int IDC_ART_CURRENT = 8053;
inline constexpr int IDC_ART_PREVIOUS = 8054;
inline constexpr int IDC_ART_REVERSED = 8055;
inline constexpr int IDC_ART_KEEPSIGN = 8056;
inline constexpr int IDC_ART_LINE = 2852;
inline constexpr int IDC_ART_ONLYUSED = 2930;
inline constexpr int IDC_ART_OK = 1000;
inline constexpr int IDC_ART_CANCEL = 2;
inline constexpr int IDC_ART_HELP = 57670;
inline constexpr int IDC_ART_PRINT = 1004;

class CARSparaKontoDlg : public CMLTextDlg {
  DECLARE_DYNAMIC(CARSparaKontoDlg)
 public:
  explicit CARSparaKontoDlg(const CString& cellText);
  ~CARSparaKontoDlg() override;

  // Valid after DoModal answered IDOK.
  const CString& GetResultLine() const { return resultLine_; }
  const CString& GetExplanation() const { return explanation_; }
  const CNum2& GetTotal() const { return total_; }
  // The names shown for the accounts; the open closing's by default.
  void SetNames(ITraceNames& names) { names_ = &names; }

  BOOL OnInitDialog() override;
  void OnCancel() override;
  void CloseOK() override;
  void OnOK() override { CloseOK(); }
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  BOOL IsControlEnabled(int id) override { return id == IDC_ART_LINE; }
  void FillComboDialogList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) override;
  void GetComboDialogHeader(CString& header, int id) override;
  void FormatComboDialogText(CString& text, int id, const char* rowText) override;
  const ColumnDef* GetComboDialogColumns(int id) override;

 private:
  CString Line();
  void ShowLine(const CString& line);
  bool Evaluate();
  void Explain();
  void FillIntervalList();
  void OnIntervalSelected();
  CString SelectedInterval();
  void SetAccount(int id, int number);
  int AccountOf(int id);
  CString AccountName(int number);
  void ShowSwitches();
  void OnSwitch(ETraceSwitch which, int value);

  void OnAddInterval();
  void OnRemoveInterval();
  void OnBaseAccounts() { OnSwitch(ETraceSwitch::kBaseAccounts, 1); }
  void OnOwnAccounts() { OnSwitch(ETraceSwitch::kBaseAccounts, 0); }
  void OnCurrentYear() { OnSwitch(ETraceSwitch::kCurrentYear, 1); }
  void OnPreviousYear() { OnSwitch(ETraceSwitch::kCurrentYear, 0); }
  void OnReversed();
  void OnKeepSign();
  void OnOnlyUsed();
  void OnListChange();
  void OnOkCommand() { CloseOK(); }
  void OnCancelCommand() { OnCancel(); }
  void OnPrintCommand() { OnPrint(); }
  // The help of the dialog's context, as F1 asks for it.
  void OnHelpCommand() { SendMessage(WM_COMMANDHELP, 0, 0); }

  CString cellText_;
  CString resultLine_;
  CString explanation_;
  CNum2 total_;
  CTraceSwitches switches_;
  std::vector<CARSparaInfo> records_;
  CKontoBuf accounts_;
  ITraceNames* names_;
  std::unique_ptr<CPDialogCombo> firstBox_;
  std::unique_ptr<CPDialogCombo> lastBox_;
  std::unique_ptr<CPEdit> lineEdit_;

  DECLARE_MESSAGE_MAP()
};
