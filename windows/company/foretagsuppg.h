#pragma once
// CForetagsUppg: the page "Grunduppgifter" (page 11002 of the basic-data view). Its controls are bound directly to
// the open closing and the current company record, so every committed edit changes the closing at once; the page
// adds what some fields need: a new organisation number or closing name renames its folder, a new fiscal-year start
// fills the other dates, the statement types rebuild the navigation tree, and leaving the page computes the report
// period ends, rewrites the company file "BOLAG.BIN" and re-links the appendices.

#include "framework/controls/pedit.h"
#include "framework/gridwindows/datecombo.h"
#include "framework/shell/basedialog2.h"
#include "framework/values/boundnumber.h"
#include "framework/values/boundvalue.h"

class CBokfData;
class CNVAppData;

inline constexpr UINT IDD_FORETAGSUPPG = 116;

// Controls of the page.
enum ForetagsUppgControl : int {
  IDC_FU_CUSTOMER_NUMBER = 1692,
  IDC_FU_ORG_NUMBER = 1264,
  IDC_FU_COMPANY_NAME = 2654,
  IDC_FU_REPORT_NAME = 2843,
  IDC_FU_COMPANY_FORM = 8116,
  IDC_FU_CLOSING_NAME = 1697,
  IDC_FU_YEAR_START = 1959,
  IDC_FU_YEAR_END = 1968,
  IDC_FU_PREV_START = 1972,
  IDC_FU_PREV_END = 1304,
  IDC_FU_COST_BY_NATURE = 8029,
  IDC_FU_FUNCTION_DIVIDED = 8030,
  IDC_FU_ABBREVIATED = 8028,
  IDC_FU_BALANCE_LABEL = 8147,
  IDC_FU_BALANCE_K2 = 8034,
  IDC_FU_BALANCE_ABBREVIATED = 8035,
  IDC_FU_EXTRA_TEXT1 = 2852,
  IDC_FU_EXTRA_TEXT2 = 2910,
  IDC_FU_KIND = 2600,
  IDC_FU_PREV_MONTHS_UNIT = 2601,
  IDC_FU_MONTHS_LABEL = 2926,
  IDC_FU_PREV_MONTHS_LABEL = 2927,
  IDC_FU_MONTHS_UNIT = 2928,
  IDC_FU_MONTHS = 2752,
  IDC_FU_PREV_MONTHS = 2753,
  IDC_FU_CHART_BASIS = 2053,
  IDC_FU_IMPORT_SOURCE = 1954,
  IDC_FU_PROGRAM_VENDRA = 8031,
  IDC_FU_PROGRAM_MIVOX = 8032,
  IDC_FU_PROGRAM_PELLOR = 8144,
  IDC_FU_PROGRAM_SIE = 8033,
  IDC_FU_VOUCHER_PREFIX = 1786,
  IDC_FU_FIRST_VOUCHER = 2670,
  IDC_FU_SEPARATE_SERIES = 2929,
  IDC_FU_CLOSING_PREFIX = 1787,
  IDC_FU_FIRST_CLOSING_VOUCHER = 2671,
  IDC_FU_RESULT_UNITS = 1726,
  IDC_FU_PROJECTS = 1730,
  IDC_FU_EMPLOYEES = 1731,
  IDC_FU_SUBACCOUNTS = 1739,
  IDC_FU_APPENDIX_NUMBERING = 1755,
  IDC_FU_RESERVED_2603 = 2603,
  IDC_FU_RESERVED_2605 = 2605,
};

inline constexpr char kInterimMonthsMissing[] = "Du måste ange hur många månader delårsrapporten ska omfatta.";
inline constexpr char kPrevMonthsMissing[] =
    "Du måste ange hur många månader uppgifterna från föregående år omfattar.";
inline constexpr char kFirstVoucherMissing[] = "Startnr på fjolmarstransaktionerna måste anges.";
inline constexpr char kTransactionBeingEdited[] =
    "Denna ändring kan ej genomföras eftersom en fjolmarstransaktion är i ändra eller ny läge. Gå till "
    "fjolmarstransaktionerna, välj visa lista och prova igen.";

class CForetagsUppg : public CBaseDialog2 {
  DECLARE_DYNAMIC(CForetagsUppg)
 public:
  explicit CForetagsUppg(CWnd* parent = nullptr);
  ~CForetagsUppg() override;

  // Without modal the page is shown by its view: 1 at once. Modal: inside the modal container, its result.
  int RunModal(bool modal);
  // The path as the import field shows it: shortened to the control's width.
  static CString ShortenPath(const CString& path, CWnd* control);

  BOOL OnInitDialog() override;
  LRESULT OnCtrlQueryChange(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  void CloseOK() override;
  // Leaving the page: the findings go to the page's collector (1 when there are any) and the closing is brought up
  // to date.
  int ValidatePage() override;
  // The view commits the field being typed in before it asks the page.
  void CommitPage(int) override { CommitFocusedControl(); }

  const CDInt& GetPeriodMonths() const { return periodMonths; }

 protected:
  void OnCloseOK() { CloseOK(); }
  DECLARE_MESSAGE_MAP()

 private:
  void BindCompanyAndDates(CBokfData& closing, CNVAppData& company);
  void BindStatementTypes(CBokfData& closing);
  void ArrangeClosingKind(CBokfData& closing);
  bool MayChange(int id);
  void ReactToCommit(int id, CBokfData& closing, CNVAppData& company);
  void InvalidateFieldsOf(int id);
  void RewriteCompanyFile(CNVAppData& company);

  CDString savedClosingName;
  CDString savedCompanyName;
  CDOrgNo savedOrgNo;
  int savedAppendixNumbering = 0;
  CDInt periodMonths;
  CDInt prevPeriodMonths;
  CPEdit periodMonthsEdit;
  CPEdit prevPeriodMonthsEdit;
  // The fiscal-year start and end, then the previous year's, each with its drop-down calendar.
  CPDateCombo dateFields[4];
};
