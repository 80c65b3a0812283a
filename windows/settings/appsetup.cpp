#include "windows/settings/appsetup.h"

#include "closing/document/file/bokfdata.h"
#include "closing/settings/startstate.h"
#include "closing/settings/websettings.h"
#include "framework/controls/editinput.h"
#include "framework/controls/spin.h"
#include "framework/markup/markuptextbutton.h"
#include "framework/services/shellhelpers.h"
#include "platform/base/hook.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/settings/procdlg.h"
#include "windows/settings/reportsetup.h"

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kCheck = kTab | BS_AUTOCHECKBOX;
constexpr DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kEdit = kTab | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kButton = kTab | BS_PUSHBUTTON;
constexpr int kMarginFlags = 1026;  // an editable whole number
constexpr int kTextFlags = 1025;    // an editable text
constexpr int kEmailLimit = 100;

const DialogItemTemplate kItems[] = {
    {WC_BUTTON, "Programfönster", -1, 7, 4, 140, 30, kGroup},
    {WC_BUTTON, "Visa &statusrad", IDC_APPSETUP_STATUSBAR, 14, 17, 120, 10, kCheck},
    {WC_BUTTON, "Visa &knapprad", IDC_APPSETUP_TOOLBAR, 14, 17, 120, 10, BS_AUTOCHECKBOX},
    {WC_BUTTON, "Automatisk fjolmarskontroll", -1, 7, 38, 140, 40, kGroup},
    {WC_BUTTON, "I &utskriftscentralen", IDC_APPSETUP_CHECK_PRINT, 14, 50, 120, 10, kCheck},
    {WC_BUTTON, "Före &låsning/export", IDC_APPSETUP_CHECK_LOCK, 14, 63, 120, 10, kCheck},
    // The margins stand right below the check's group; the question's long text has a row of its own below them,
    // where no group box stands beside it.
    {WC_BUTTON, "Marginaler (enhet: mm)", -1, 7, 84, 140, 76, kGroup},
    {WC_STATIC, "V&änster:", -1, 14, 98, 32, 8, kLabel},
    {WC_EDIT, "", IDC_APPSETUP_MARGIN_LEFT, 46, 96, 24, 12, kEdit},
    {WC_STATIC, "H&öger:", -1, 82, 98, 26, 8, kLabel},
    {WC_EDIT, "", IDC_APPSETUP_MARGIN_RIGHT, 108, 96, 24, 12, kEdit},
    {WC_STATIC, "Upp&e:", -1, 14, 116, 32, 8, kLabel},
    {WC_EDIT, "", IDC_APPSETUP_MARGIN_TOP, 46, 114, 24, 12, kEdit},
    {WC_STATIC, "&Nere:", -1, 82, 116, 26, 8, kLabel},
    {WC_EDIT, "", IDC_APPSETUP_MARGIN_BOTTOM, 108, 114, 24, 12, kEdit},
    {WC_STATIC, "&Vid nollsaldo skriv ut:", -1, 14, 134, 70, 8, kLabel},
    {WC_BUTTON, "0 (nolla)", IDC_APPSETUP_ZERO_DIGIT, 88, 133, 52, 10, kTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "- (streck)", IDC_APPSETUP_ZERO_DASH, 88, 145, 52, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_STATIC, "Sp&ara automatiskt:", -1, 155, 6, 90, 8, kLabel},
    {WC_COMBOBOX, "", IDC_APPSETUP_AUTOSAVE, 155, 16, 90, 80, kTab | WS_GROUP | CBS_DROPDOWNLIST | WS_VSCROLL},
    {WC_BUTTON, "#GRP{b:Inloggning till Min sida}", -1, 155, 38, 140, 74, kGroup},
    {WC_STATIC, "Ange e-postadressen som du loggar in med på Min sida.", -1, 162, 50, 126, 16, kLabel},
    {WC_STATIC, "E-postadress:", -1, 162, 70, 60, 8, kLabel},
    {WC_EDIT, "", IDC_APPSETUP_EMAIL, 162, 80, 126, 12, kEdit},
    {WC_STATIC, "{PB:Registrera dig som användare}", IDC_APPSETUP_SIGNUP, 162, 97, 126, 10, WS_VISIBLE},
    {WC_STATIC, "", 7903, 162, 97, 10, 8, SS_LEFT},
    {WC_BUTTON, "?", 8045, 280, 40, 12, 10, BS_PUSHBUTTON},
    {WC_BUTTON, "&Årsredovisning ...", IDC_APPSETUP_ANNUAL_REPORT, 155, 118, 100, 14, kButton},
    {WC_BUTTON, "&Rapportinställningar ...", IDC_APPSETUP_REPORT_FONT, 155, 136, 100, 14, kButton},
    {WC_BUTTON, "&Procentsatser ...", IDC_APPSETUP_RATES, 155, 154, 100, 14, kButton},
    {WC_BUTTON, "&Fråga innan ändring av fjolmarstransaktion påbörjas", IDC_APPSETUP_ASK_CHANGE, 7, 171, 220, 10,
     kCheck},
    {WC_BUTTON, "&Dölj navigeringsfönstret då årsredovisning visas", IDC_APPSETUP_HIDE_NAVIGATION, 7, 183, 220, 10,
     kCheck},
    {WC_BUTTON, "&OK", IDC_APPSETUP_OK, 133, 198, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 189, 198, 50, 14, kButton},
    {WC_BUTTON, "&Hjälp", IDC_APPSETUP_HELP, 245, 198, 50, 14, kButton},
};
const DialogTemplate kTemplate{int(IDD_APPSETUP), kDialogStyle, 0, 0, 0, 302, 219, "Programinställningar",
                               "MS Sans Serif", 8, kItems, nullptr};
const CDialogTemplateRegistration kRegistration("Fjolmar2012", kTemplate);

constexpr int kMarginIds[4] = {IDC_APPSETUP_MARGIN_LEFT, IDC_APPSETUP_MARGIN_TOP, IDC_APPSETUP_MARGIN_RIGHT,
                               IDC_APPSETUP_MARGIN_BOTTOM};
constexpr int kAutosaveChoices[] = {5, 10, 15};

using InstalledPropertiesCommand = CHook<AnnualReportPropertiesCommand, struct InstalledPropertiesCommandTag>;

CString MinutesText(int minutes) {
  CString text;
  text.Format("var %d:e minut", minutes);
  return text;
}

}  // namespace

AnnualReportPropertiesCommand SetAnnualReportPropertiesCommand(AnnualReportPropertiesCommand command) {
  return InstalledPropertiesCommand::Set(command);
}

IMPLEMENT_DYNAMIC(CAppSetup, CBaseDialog)

BEGIN_MESSAGE_MAP(CAppSetup, CBaseDialog)
  ON_COMMAND(IDC_APPSETUP_OK, CloseOK)
  ON_COMMAND(IDC_APPSETUP_ANNUAL_REPORT, OnAnnualReport)
  ON_UPDATE_COMMAND_UI(IDC_APPSETUP_ANNUAL_REPORT, OnUpdateAnnualReport)
  ON_COMMAND(IDC_APPSETUP_REPORT_FONT, OnReportFont)
  ON_COMMAND(IDC_APPSETUP_RATES, OnRates)
  ON_COMMAND(IDC_APPSETUP_HELP, OnHelp)
  ON_MESSAGE(PWM_TEXT_BUTTON_COMMAND, OnLinkCommand)
END_MESSAGE_MAP()

CAppSetup::CAppSetup() : CBaseDialog(IDD_APPSETUP, nullptr) {}

CAppSetup::~CAppSetup() = default;

BOOL CAppSetup::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  const std::pair<CPCheckButton*, bool> checks[] = {
      {&showStatusBar, values.showStatusBar},
      {&checkInPrintCentre, values.checkInPrintCentre},
      {&checkBeforeLockExport, values.checkBeforeLockExport},
      {&askBeforeChange, values.askBeforeChange},
  };
  const int checkIds[] = {IDC_APPSETUP_STATUSBAR, IDC_APPSETUP_CHECK_PRINT, IDC_APPSETUP_CHECK_LOCK,
                          IDC_APPSETUP_ASK_CHANGE};
  for (size_t i = 0; i < std::size(checks); ++i) {
    checks[i].first->Attach(this, checkIds[i]);
    checks[i].first->SetCheck(checks[i].second ? 1 : 0);
  }
  zeroBalanceSign.AttachGroup(this, IDC_APPSETUP_ZERO_DIGIT, IDC_APPSETUP_ZERO_DASH);
  zeroBalanceSign.SetValue(values.zeroAsDigit ? IDC_APPSETUP_ZERO_DIGIT : IDC_APPSETUP_ZERO_DASH);
  const bool electronicK2 = IsElectronicK2Filing();
  if (electronicK2) {
    EnableControl(IDC_APPSETUP_ZERO_DIGIT, FALSE);
    EnableControl(IDC_APPSETUP_ZERO_DASH, FALSE);
  }
  EnableControl(IDC_APPSETUP_ANNUAL_REPORT, !electronicK2);
  for (int i = 0; i < 4; ++i) {
    marginEdits[i].Attach(this, kMarginIds[i], kMarginFlags);
    CString text;
    text.Format("%d", values.margins[i]);
    marginEdits[i].SetText(text);
    CPMScroll::AttachTo(&marginEdits[i], false);
  }
  FillAutosaveCombo();
  accountEmail.Attach(this, IDC_APPSETUP_EMAIL, kTextFlags);
  accountEmail.SendMessage(EM_LIMITTEXT, kEmailLimit, 0);
  accountEmail.SetText(values.accountEmail);
  if (!IsStandaloneStart()) {
    EnableControl(IDC_APPSETUP_EMAIL, FALSE);
    EnableControl(IDC_APPSETUP_SIGNUP, FALSE);
  }
  hideNavigationForReport.Attach(this, IDC_APPSETUP_HIDE_NAVIGATION);
  hideNavigationForReport.SetCheck(values.hideNavigationForReport ? 1 : 0);
  return TRUE;
}

// "Stäng av", 5, 10 and 15 minutes, and the interval in force when it is another; each item's code its minutes.
void CAppSetup::FillAutosaveCombo() {
  autosave.Attach(this, IDC_APPSETUP_AUTOSAVE, kTextFlags);
  if (autosaveMinutes < 0) autosaveMinutes = 0;
  autosave.AddItemWithCode("Stäng av", 0);
  bool listed = autosaveMinutes == 0;
  for (const int minutes : kAutosaveChoices) {
    autosave.AddItemWithCode(MinutesText(minutes), minutes);
    listed = listed || minutes == autosaveMinutes;
  }
  if (!listed) autosave.AddItemWithCode(MinutesText(autosaveMinutes), autosaveMinutes);
  autosave.SelectByCode(autosaveMinutes);
}

LRESULT CAppSetup::OnCtrlCommitted(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(DWORD(wParam));
  for (int i = 0; i < 4; ++i)
    if (id == kMarginIds[i] && marginEdits[i].GetInt() > kMaxMargin) marginEdits[i].SetText("80");
  return CBaseDialog::OnCtrlCommitted(wParam, lParam);
}

void CAppSetup::CloseOK() {
  CommitFocusedControl();
  values.showStatusBar = showStatusBar.IsChecked();
  values.checkInPrintCentre = checkInPrintCentre.IsChecked();
  values.checkBeforeLockExport = checkBeforeLockExport.IsChecked();
  values.askBeforeChange = askBeforeChange.IsChecked();
  for (int i = 0; i < 4; ++i) values.margins[i] = int(marginEdits[i].GetInt());
  values.zeroAsDigit = zeroBalanceSign.GetGroupValue() == IDC_APPSETUP_ZERO_DIGIT;
  values.accountEmail = accountEmail.GetText();
  values.hideNavigationForReport = hideNavigationForReport.IsChecked();
  int minutes = 0;
  autosaveMinutes = autosave.GetSelectedCode(minutes) >= 0 ? minutes : kAutosaveWhenNoneChosen;
  EndDialog(IDOK);
}

void CAppSetup::OnAnnualReport() {
  if (IsElectronicK2Filing()) return;
  if (const AnnualReportPropertiesCommand command = InstalledPropertiesCommand::Get()) command(this);
}

void CAppSetup::OnUpdateAnnualReport(CCmdUI* ui) { ui->Enable(!IsElectronicK2Filing()); }

void CAppSetup::OnReportFont() { ShowReportSetupDialog(this); }

void CAppSetup::OnRates() { ShowRateTableDialog(this); }

LRESULT CAppSetup::OnLinkCommand(WPARAM wParam, LPARAM) {
  if (int(wParam) == IDC_APPSETUP_SIGNUP) OpenUrl(g_strWebBaseUrl + "User/Signup");
  return 0;
}
