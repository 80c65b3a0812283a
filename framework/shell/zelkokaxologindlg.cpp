/*
 * Asks for a password and hands it back through members that outlive the window. The caller sets
 * the user before showing the dialog, because the name is copied into its control only during
 * initialisation. Typing decides whether OK is enabled, and CloseOK stores the entries and ends
 * the dialog; after a cancel the stored password and remember choice are unchanged.
 */
#include "framework/shell/zelkokaxologindlg.h"

#include "framework/controls/appsupport.h"
#include "framework/markup/dialogmarkup.h"
#include "framework/markup/markuptextbutton.h"
#include "framework/shell/webdomain.h"
#include "framework/services/shellhelpers.h"
#include "platform/appfw/cmdtarget.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"

namespace {

constexpr DWORD kZelkokaxologindlgTab = WS_VISIBLE | WS_TABSTOP;
// The "#AREA" item spans 71 to 85 and so encloses the check box at 73 to 83; keep that when moving
// items, since OnInitDialog collapses or shows the option through this area. SS_NOPREFIX lets an
// "&" in the user name show as itself.
const DialogItemTemplate kZelkokaxologindlgItems[] = {
    {WC_STATIC, "Inloggningsuppgifter till Min sida och Zelkos internettjänster.", IDC_LOGIN_INTRO, 7, 7, 206, 18,
     WS_VISIBLE | SS_LEFT},
    {WC_STATIC, "E-postadress:", -1, 7, 30, 60, 8, WS_VISIBLE | SS_LEFT},
    {WC_STATIC, "", IDC_LOGIN_USER, 70, 30, 143, 8, WS_VISIBLE | SS_LEFT | SS_NOPREFIX},
    {WC_STATIC, "Lösenord:", -1, 7, 46, 60, 8, WS_VISIBLE | SS_LEFT},
    {WC_EDIT, "", IDC_LOGIN_PASSWORD, 70, 44, 143, 12, kZelkokaxologindlgTab | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD},
    {WC_STATIC, "{PB:Glömt lösenord?}", IDC_LOGIN_RECOVER, 70, 59, 100, 9, WS_VISIBLE},
    {WC_STATIC, "#AREA", IDC_LOGIN_AREA, 7, 71, 206, 14, WS_VISIBLE},
    {WC_BUTTON, "&Spara lösenordet", IDC_LOGIN_REMEMBER, 70, 73, 140, 10, kZelkokaxologindlgTab | BS_AUTOCHECKBOX},
    {WC_BUTTON, "&OK", IDC_LOGIN_OK, 107, 90, 50, 14, kZelkokaxologindlgTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 163, 90, 50, 14, kZelkokaxologindlgTab | BS_PUSHBUTTON},
};
const DialogTemplate kZelkokaxologindlgTemplate{int(IDD_WEB_LOGIN), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 220,
                               111, "Inloggning till ", "MS Sans Serif", 8, kZelkokaxologindlgItems, nullptr};
const CDialogTemplateRegistration kZelkokaxologindlgRegistration("Fjolmar2012", kZelkokaxologindlgTemplate);

}  // namespace

IMPLEMENT_DYNAMIC(CZelkoKaxoLoginDlg, CPDialog2)

BEGIN_MESSAGE_MAP(CZelkoKaxoLoginDlg, CPDialog2)
  ON_COMMAND(IDC_LOGIN_OK, CloseOK)
  ON_EN_CHANGE(IDC_LOGIN_PASSWORD, UpdateOk)
  ON_MESSAGE(PWM_TEXT_BUTTON_COMMAND, OnLinkCommand)
END_MESSAGE_MAP()

CZelkoKaxoLoginDlg::CZelkoKaxoLoginDlg(const char* baseUrl, CWnd* parent, UINT templateId)
    : CPDialog2(templateId, parent), m_strBaseUrl(baseUrl) {}

CZelkoKaxoLoginDlg::~CZelkoKaxoLoginDlg() = default;

BOOL CZelkoKaxoLoginDlg::OnInitDialog() {
  CPDialog2::OnInitDialog();
  // The template's title ends after "till ", so the domain is added here and stays defined in one
  // place.
  SetWindowText(CString("Inloggning till ") + kWebDomain);
  ConnectControl(&m_editPassword, IDC_LOGIN_PASSWORD, 0x401, kPasswordLimit);
  m_editPassword = "";
  // The field was just emptied, so OK starts disabled until UpdateOk sees a first character.
  EnableControl(IDC_LOGIN_OK, FALSE);
  SetDlgItemText(IDC_LOGIN_USER, m_strUser);
  CPDialogMarkup::ConvertMarkupControls(*this);
  CAppSupport* support = GetAppSupport();
  CPDialogMarkup::RecalcArea(*this, IDC_LOGIN_AREA, support && support->ShowsLoginOption() ? 1 : 0);
  // Without a support object the option area gets 0 and the box starts unchecked. CloseOK reads
  // the box without asking whether the area shows, so this default also counts when the user
  // cannot see it.
  m_checkRemember = support && support->GetLoginCheckDefault() ? 1 : 0;
  ConnectControl(&m_checkRemember, IDC_LOGIN_REMEMBER);
  return TRUE;
}

void CZelkoKaxoLoginDlg::UpdateOk() {
  CString typed;
  GetDlgItemText(IDC_LOGIN_PASSWORD, typed);
  EnableControl(IDC_LOGIN_OK, !typed.IsEmpty());
}

// The base class handles the change first; the button state is then worked out from the control's
// own text, so repeated calls do no harm.
LRESULT CZelkoKaxoLoginDlg::OnCtrlChanged(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CPDialog2::OnCtrlChanged(wParam, lParam);
  UpdateOk();
  return result;
}

LRESULT CZelkoKaxoLoginDlg::OnLinkCommand(WPARAM wParam, LPARAM) {
  // The path is appended without a separator, so the base address must end in "/".
  if (int(wParam) == IDC_LOGIN_RECOVER) OpenUrl(m_strBaseUrl + "User/RecoverPassword");
  return 0;
}

void CZelkoKaxoLoginDlg::CloseOK() {
  GetDlgItemText(IDC_LOGIN_PASSWORD, password_);
  // The text is not trimmed, so a password of blanks is accepted, here as in UpdateOk.
  if (password_.IsEmpty()) return;  // Enter while OK is disabled
  remember_ = IsDlgButtonChecked(IDC_LOGIN_REMEMBER) == BST_CHECKED;
  EndDialog(kWebDialogOk);
}
