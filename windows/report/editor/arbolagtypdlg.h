#pragma once
// CARBolagTypDlg: the company-type question asked before a closing gets its annual report: what to make (annual
// report, annual accounts, interim report, or a report from an own template file), the company size, and the
// units of the amounts and of the appropriation of the year's result. It only shows and checks the choices; the
// closing stores the answer. Template 709 serves the K2 closings, 201 the others.

#include "closing/document/file/bokfdata.h"
#include "framework/controls/pcombo.h"
#include "framework/controls/pedit.h"
#include "framework/controls/pradio.h"
#include "framework/shell/basedialog.h"
#include "platform/ui/messages.h"

inline constexpr int IDC_ARBT_ANNUAL_REPORT = 9511;
inline constexpr int IDC_ARBT_ANNUAL_ACCOUNTS = 9512;
inline constexpr int IDC_ARBT_INTERIM_REPORT = 9513;
inline constexpr int IDC_ARBT_OWN_TEMPLATE = 8081;
inline constexpr int IDC_ARBT_LARGER = 9606;
inline constexpr int IDC_ARBT_SMALLER = 9607;
inline constexpr int IDC_ARBT_PATH = 2852;
inline constexpr int IDC_ARBT_BROWSE = 1843;
inline constexpr int IDC_ARBT_AMOUNT_UNIT = 2070;
inline constexpr int IDC_ARBT_APPROPRIATION_UNIT = 2071;
inline constexpr int IDC_ARBT_OK = 1000;
inline constexpr int IDC_ARBT_HELP = 57670;

// What the dialog opens with: the closing's regime and its stored choices.
struct CArBolagTypSetup {
  bool electronicK2 = false;
  bool k2WithoutElectronicFiling = false;
  int reportKind = kReportTypeNotChosen;
  int amountUnit = kAmountUnitKronor;
  int appropriationUnit = kAmountUnitKronor;
  bool sizeChosen = false;
  bool larger = false;
  // The closing keeps no fixed size of its own: the caller says whether the size may change.
  bool sizeFixed = false;

  bool IsK2() const { return electronicK2 || k2WithoutElectronicFiling; }
  // After the closing's report kind is made sure of.
  static CArBolagTypSetup FromClosing(CBokfData& closing);
};

class CARBolagTypDlg : public CBaseDialog {
  DECLARE_DYNAMIC(CARBolagTypDlg)
 public:
  static constexpr const char* kKsekNotice =
      "Programmet stödjer inte Elektronisk inlämning till Bolagsverket om du väljer Visa belopp i årsredovisning i "
      "KSEK.";

  CARBolagTypDlg(CWnd* owner, UINT templateId, const CArBolagTypSetup& setup);
  ~CARBolagTypDlg() override;

  BOOL OnInitDialog() override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  void CloseOK() override { EndDialog(IDOK); }
  void OnOK() override { CloseOK(); }

  // The choices as the closing reads them after OK.
  CReportTypeAnswer GetAnswer();
  // The report-kind button the dialog opens with.
  static int InitialKindButton(const CArBolagTypSetup& setup);

  CPRadio kindRadio;
  CPRadio sizeRadio;
  CPCombo amountCombo;
  CPCombo appropriationCombo;
  CPEdit pathEdit;

 private:
  void ReactToCommit(int id);
  void SetEnabled(int id, bool enabled);
  void OnBrowse();
  // The help of the dialog's context, as F1 asks for it.
  void OnHelp() { SendMessage(WM_COMMANDHELP, 0, 0); }

  CArBolagTypSetup setup_;
  bool noticeShown_ = false;

  DECLARE_MESSAGE_MAP()
};

// The closing's company-type question asks through this dialog from now on.
void InstallReportTypeQuestion();
