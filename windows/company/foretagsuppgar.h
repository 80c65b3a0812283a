#pragma once
// CForetagsUppgAR: the page "Grunduppgifter årsredovisning" (page 11003 of the basic-data view). It edits the
// company data the annual report prints (bound to the current company record), the kind and size of report, the
// amount units and the K2 choices (bound to the closing), and the free company fields; leaving the page hands every
// company field to the report by name, and a changed field sets back the finished headings that use it.

#include "framework/controls/pcombo.h"
#include "framework/controls/pradio.h"
#include "framework/gridwindows/pgrid.h"
#include "framework/shell/basedialog2.h"
#include "framework/values/boundvalue.h"
#include "windows/company/ftguppgargriddata.h"
#include "windows/company/styrelsekontaktgriddata.h"

class CBokfData;
class CNVAppData;

inline constexpr UINT IDD_FORETAGSUPPGAR = 253;

enum ForetagsUppgARControl : int {
  IDC_FA_ADDRESS = 2852,
  IDC_FA_POSTAL_CODE = 8058,
  IDC_FA_CITY = 8059,
  IDC_FA_VISITING_ADDRESS = 2853,
  IDC_FA_PHONE = 2854,
  IDC_FA_FAX = 8060,
  IDC_FA_EMAIL = 2855,
  IDC_FA_SHARES_A = 8062,
  IDC_FA_SHARES_B = 8063,
  IDC_FA_VOTES_A = 8064,
  IDC_FA_VOTES_B = 8065,
  IDC_FA_WOMEN_NOW = 8066,
  IDC_FA_MEN_NOW = 8067,
  IDC_FA_WOMEN_PREV = 8068,
  IDC_FA_MEN_PREV = 8069,
  IDC_FA_EMPLOYEES_SUM = 8070,
  IDC_FA_EMPLOYEES_SUM_PREV = 8071,
  IDC_FA_BOARD_SEAT = 2863,
  IDC_FA_CONTACT = 2865,
  IDC_FA_FREE_FIELDS = 8072,
  IDC_FA_BOARD = 8073,
  IDC_FA_BOARD_NEW = 1618,
  IDC_FA_BOARD_CHANGE = 1666,
  IDC_FA_BOARD_DELETE = 1667,
  IDC_FA_ANNUAL_REPORT = 9511,
  IDC_FA_ANNUAL_ACCOUNTS = 9512,
  IDC_FA_INTERIM_REPORT = 9513,
  IDC_FA_LARGER = 9606,
  IDC_FA_SMALLER = 9607,
  IDC_FA_PARENT = 9608,
  IDC_FA_SUBSIDIARY = 9609,
  IDC_FA_REPORT_UNIT = 2070,
  IDC_FA_DISPOSITION_UNIT = 2071,
  IDC_FA_K2 = 8121,
  IDC_FA_ELECTRONIC_FILING = 8114,
  IDC_FA_TRANSFER = 2738,
};

inline constexpr char kLeaveElectronicFiling[] =
    "Om du väljer att ta bort markeringen ur 'Elektronisk inlämning K2' kommer du inte längre kunna skicka in din "
    "årsredovisning elektroniskt.";
inline constexpr char kLeaveK2[] =
    "Om du väljer att ta bort markeringen ur Mindre aktiebolag K2 kontrollerar Zelko Fjolmar inte längre fjolmaret "
    "mot K2-reglerna.";
inline constexpr char kOtherWindowsClose[] = "Alla andra fönster kommer att stängas.";
inline constexpr char kMarkContactFirst[] = "Markera först en styrelsekontakt i fältet nedanför.";
inline constexpr char kCannotChangeContact[] = "Fel: Det går inte att ändra denna styrelsekontakten.";
inline constexpr char kCannotRemoveContact[] = "Fel: Det går inte att ta bort denna styrelsekontakten.";
inline constexpr char kAskRemoveContact[] = "Vill du ta bort kontakten '%s %s'?";

class CForetagsUppgAR : public CBaseDialog2 {
  DECLARE_DYNAMIC(CForetagsUppgAR)
 public:
  explicit CForetagsUppgAR(CWnd* parent = nullptr);
  ~CForetagsUppgAR() override;

  int RunModal(bool modal);

  BOOL OnInitDialog() override;
  BOOL IsRepaintOnEnable(int id) override;
  LRESULT OnCtrlQueryChange(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  void CloseOK() override { CloseDialog(IDOK); }
  void CommitPage(int) override;
  // Leaving the page hands the company fields to the report; nothing refuses.
  int ValidatePage() override;

  CFtgUppgARGridData& GetFreeFieldData() { return freeFieldData; }
  CStyrelseKontaktGridData& GetContactData() { return contactData; }

 protected:
  void OnCloseOK() { CloseOK(); }
  void OnTransfer();
  // The board list's buttons: a new contact, the contact of the current row edited or removed.
  void OnContactNew();
  void OnContactChange();
  void OnContactDelete();
  DECLARE_MESSAGE_MAP()

 private:
  void BindCompanyFields(CNVAppData& company);
  void BindReportChoices(CBokfData& closing);
  void FillReportUnits(CBokfData& closing);
  bool AskToLeaveFiling(int id, CBokfData& closing);
  void ReadUnits(CBokfData& closing);
  int ReactToCommit(int id, CBokfData& closing, CNVAppData& company);
  int ReportType() const;
  bool LeftFilingChoice(CDInt& chosen, int id);
  // The row of the contact grid's current cell, or -1 (after telling the user to mark one first).
  int CurrentContactRow();
  void ContactsChanged();

  CPCombo reportUnitCombo;
  CPCombo dispositionUnitCombo;
  CPRadio reportTypeRadio;
  int reportDocumentCount = 0;
  CDString employeesSum;
  CDString employeesSumPrev;
  // The grid outlives its data: the data detach themselves from it when they go.
  CPGrid freeFieldGrid;
  CFtgUppgARGridData freeFieldData;
  CPGrid contactGrid;
  CStyrelseKontaktGridData contactData;
};
