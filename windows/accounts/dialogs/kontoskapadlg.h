#pragma once
// CKontoSkapaDlg: creates an account in the chart, or changes the name and mapping of one: its base account, its
// two field codes and, for an account whose place depends on the sign of its balance, a credit base account with
// two more field codes. A new number gets a proposal from the mapping service; the base accounts show where the
// statement templates place them; OK checks the whole and stores it. In list mode the dialog checks against the
// mapping table's own list and stores nothing: the caller takes the entered row.

#include <cstdint>
#include <vector>

#include "closing/accounts/chart/kopplingsrecords.h"
#include "framework/controls/pcheckbutton.h"
#include "framework/controls/pcombo.h"
#include "framework/controls/pedit.h"
#include "framework/gridwindows/dialogcombo.h"
#include "windows/dialogs/fjolmarbasedialog.h"

class CKopplingsTabell;

inline constexpr UINT IDD_KONTO_SKAPA = 160;

enum KontoSkapaControl : int {
  IDC_KSK_NUMBER = 1820,
  IDC_KSK_NAME = 1821,
  IDC_KSK_GROUP = 8118,
  IDC_KSK_CREDIT_MAPPING = 2083,
  IDC_KSK_DEBIT_LABEL = 2856,
  IDC_KSK_BASE_LABEL = 2855,
  IDC_KSK_CODE_HEADING = 8117,
  IDC_KSK_CODE1_HEADING = 8119,
  IDC_KSK_CODE2_HEADING = 8120,
  IDC_KSK_BASE = 1961,
  IDC_KSK_CODE1 = 1766,
  IDC_KSK_CODE2 = 1772,
  IDC_KSK_CREDIT_LABEL = 2857,
  IDC_KSK_CREDIT_BASE = 2039,
  IDC_KSK_CREDIT_CODE1 = 1767,
  IDC_KSK_CREDIT_CODE2 = 1773,
  IDC_KSK_PLACE_DEBIT_LABEL = 2079,
  IDC_KSK_PLACE_LABEL = 2076,
  IDC_KSK_PLACE = 2082,
  IDC_KSK_PLACE_CREDIT_LABEL = 2080,
  IDC_KSK_CREDIT_PLACE = 2081,
  IDC_KSK_PLACE_INTERVAL = 2842,
  IDC_KSK_CREDIT_PLACE_INTERVAL = 2853,
  IDC_KSK_OK = 1000,
  IDC_KSK_APPROVE_ALL = 2738,
  IDC_KSK_HELP = 57670,
};

class CKontoSkapaDlg : public CFjolmarBaseDialog {
  DECLARE_DYNAMIC(CKontoSkapaDlg)
 public:
  // Create mode.
  explicit CKontoSkapaDlg(CWnd* parent = nullptr);
  // Create mode against a caller's list (borrowed), for list mode.
  CKontoSkapaDlg(const std::vector<CKontoplanKontoInfo>* list, CWnd* parent);
  // Change mode from a snapshot of the account; with a caller's list (borrowed) for list mode.
  CKontoSkapaDlg(const CKontoplanKontoInfo& snapshot, const std::vector<CKontoplanKontoInfo>* list, CWnd* parent);
  ~CKontoSkapaDlg() override;

  BOOL OnInitDialog() override;
  LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  void CloseOK() override;
  void OnOK() override { CloseOK(); }
  BOOL IsControlEnabled(int) override { return TRUE; }
  void FillComboDialogList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) override;
  void GetComboDialogHeader(CString& header, int id) override;
  const ColumnDef* GetComboDialogColumns(int id) override;

  // What the caller may set before DoModal, and read after it.
  CPEdit numberEdit;
  CPEdit nameEdit;
  CString presetBaseAccount;
  CString presetCreditBaseAccount;
  int32_t presetCodes[4] = {0, 0, 0, 0};  // field code 1 and 2, credit field code 1 and 2
  bool numberLocked = false;
  bool changed = false;
  bool showApproveAll = false;
  bool listMode = false;
  bool noPlacement = false;
  bool presetCreditMapping = false;

  // The row entered, filled when OK passed its checks (in every mode).
  CKontoplanKontoInfo entered;

 private:
  // Keeps the dialog's own changes of its controls from counting as the user's.
  struct CQuietScope {
    explicit CQuietScope(int& count) : count_(count) { ++count_; }
    ~CQuietScope() { --count_; }
    CQuietScope(const CQuietScope&) = delete;
    CQuietScope& operator=(const CQuietScope&) = delete;
    int& count_;
  };

  void AttachControls();
  void FillBaseAccountBoxes();
  void ApplyPresets();
  // The base account of a side: the leading digits of its box when they are 4 or more and name a base account.
  int32_t ValidBaseAccount(bool credit);
  CPDialogCombo& CodeBox(int id);
  int32_t FieldCodeValue(int id);
  void SetFieldCode(int id, int32_t code);
  void ProposeFieldCodes(bool credit);
  void RefreshPlacement();
  void OnNumberCommitted();
  void OnCreditMappingCommitted();
  void ProposeMapping();
  void SelectBaseAccount(CPCombo& box, int32_t number);
  void SelectBaseAccountText(CPCombo& box, const CString& text);
  void SelectNoBaseAccount(CPCombo& box);
  bool WarnIfNumberTaken();
  bool NumberInCallerList(int32_t number) const;
  bool IsCreditChecked();
  // The checks of OK; false after the one that stopped the save (its message shown, the focus moved).
  bool CheckBeforeStore(int32_t number);
  bool PlaceBaseAccounts();
  bool AskShortNumber();
  void FillEnteredRow(int32_t number);
  void StoreInChart(int32_t number);
  void RefreshAfterOK(int32_t number);
  // A refused check: the message shown, the focus on the control; then the refresh.
  void Refuse(int focusId, int32_t number);
  CKopplingsTabell* MappingTable() const;
  void OnApproveAll() { EndDialog(kApproveAllResult); }
  void OnHelp() { SendMessage(WM_COMMANDHELP, 0, 0); }

  static constexpr int kApproveAllResult = IDC_KSK_APPROVE_ALL;

  CPCombo baseBox_;
  CPCombo creditBaseBox_;
  CPDialogCombo codeBoxes_[4];
  CPCheckButton creditCheck_;
  CPEdit placeEdits_[4];
  bool createMode_ = true;
  const std::vector<CKontoplanKontoInfo>* callerList_ = nullptr;
  CString lastWarnedNumber_;
  int quiet_ = 0;

  DECLARE_MESSAGE_MAP()
};

// The field-code table of a company type for a field-code box; null when the type has none.
struct CFieldCodeRow;
const CFieldCodeRow* FieldCodeTableFor(int32_t companyType, int boxId);
