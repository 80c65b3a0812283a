#pragma once
// CAppSetup: "Programinställningar", the program-wide settings in one dialog: the status bar, the automatic
// closing checks, the question before a closing transaction changes, the print margins and the zero-balance sign,
// the autosave interval, the e-mail address of the customer web account and the navigation pane beside the annual
// report. It holds no settings of its own: the command puts the values into it, and stores what it reads back
// after OK. Three buttons open the annual report's global properties, the report font and the rate table.

#include "framework/controls/pcheckbutton.h"
#include "framework/controls/pcombo.h"
#include "framework/controls/pedit.h"
#include "framework/controls/pradio.h"
#include "framework/shell/basedialog.h"

inline constexpr UINT IDD_APPSETUP = 101;
inline constexpr int IDC_APPSETUP_STATUSBAR = 2504;
inline constexpr int IDC_APPSETUP_TOOLBAR = 2503;  // hidden
inline constexpr int IDC_APPSETUP_CHECK_PRINT = 2773;
inline constexpr int IDC_APPSETUP_CHECK_LOCK = 2775;
inline constexpr int IDC_APPSETUP_ASK_CHANGE = 2865;
inline constexpr int IDC_APPSETUP_MARGIN_LEFT = 1758;
inline constexpr int IDC_APPSETUP_MARGIN_TOP = 1770;
inline constexpr int IDC_APPSETUP_MARGIN_RIGHT = 1775;
inline constexpr int IDC_APPSETUP_MARGIN_BOTTOM = 1780;
inline constexpr int IDC_APPSETUP_ZERO_DIGIT = 2803;
inline constexpr int IDC_APPSETUP_ZERO_DASH = 2832;
inline constexpr int IDC_APPSETUP_AUTOSAVE = 2038;
inline constexpr int IDC_APPSETUP_EMAIL = 1634;
inline constexpr int IDC_APPSETUP_SIGNUP = 9583;
inline constexpr int IDC_APPSETUP_HIDE_NAVIGATION = 1415;
inline constexpr int IDC_APPSETUP_ANNUAL_REPORT = 1784;
inline constexpr int IDC_APPSETUP_REPORT_FONT = 1854;
inline constexpr int IDC_APPSETUP_RATES = 8003;
inline constexpr int IDC_APPSETUP_OK = 1000;
inline constexpr int IDC_APPSETUP_HELP = 57670;

// The settings the dialog shows and gives back.
struct CAppSetupValues {
  bool showStatusBar = true;
  bool checkInPrintCentre = true;
  bool checkBeforeLockExport = true;
  bool askBeforeChange = true;
  int margins[4] = {};  // left, top, right, bottom, in millimetres
  bool zeroAsDigit = false;  // "0 (nolla)"; otherwise "- (streck)"
  CString accountEmail;
  bool hideNavigationForReport = true;
};

class CAppSetup : public CBaseDialog {
  DECLARE_DYNAMIC(CAppSetup)
 public:
  // A margin above this many millimetres is cut to it when the field is left.
  static constexpr int kMaxMargin = 80;
  static constexpr int kAutosaveWhenNoneChosen = 10;

  CAppSetup();
  ~CAppSetup() override;

  void SetAutosaveMinutes(int minutes) { autosaveMinutes = minutes; }
  int GetAutosaveMinutes() const { return autosaveMinutes; }

  BOOL OnInitDialog() override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  // Reads the controls back into values and the autosave interval.
  void CloseOK() override;
  void OnOK() override { CloseOK(); }

  CAppSetupValues values;

 private:
  void FillAutosaveCombo();
  void OnAnnualReport();
  void OnUpdateAnnualReport(CCmdUI* ui);
  void OnReportFont();
  void OnRates();
  void OnHelp() { SendMessage(WM_COMMANDHELP, 0, 0); }
  LRESULT OnLinkCommand(WPARAM wParam, LPARAM lParam);

  CPCheckButton showStatusBar;
  CPCheckButton checkInPrintCentre;
  CPCheckButton checkBeforeLockExport;
  CPCheckButton askBeforeChange;
  CPEdit marginEdits[4];
  CPRadio zeroBalanceSign;
  CPCombo autosave;
  CPEdit accountEmail;
  CPCheckButton hideNavigationForReport;
  int autosaveMinutes = 10;

  DECLARE_MESSAGE_MAP()
};

// The annual report's global properties dialog, which the report editor installs (null removes it); answers the
// previous one. Without one the button does nothing.
using AnnualReportPropertiesCommand = void (*)(CWnd* parent);
AnnualReportPropertiesCommand SetAnnualReportPropertiesCommand(AnnualReportPropertiesCommand command);

// The main window's command "&Programinställningar...": fills the dialog from the settings in force and the main
// window's autosave interval and, after OK, stores them, the interval included (the main window restarts its
// timer when the answer is true). The status bar follows its setting either way.
bool ShowOptionsDialog(CWnd* parent, int& autosaveMinutes);
