/*
 * Shows a company's number and name, takes one of four legal forms from radio buttons and writes
 * the form as a number into the company's file. The caller sets orgNumber and companyName before
 * the dialog opens and can read companyType after it ends. The template is laid out for the guide;
 * OnInitDialog changes texts and button places when the dialog is a question of its own.
 */
#include "windows/opening/selectcompanytypedlg.h"

#include "closing/document/folders/companyfolder.h"
#include "closing/settings/companyfiles.h"
#include "closing/settings/startstate.h"
#include "framework/filesystem/paths.h"
#include "framework/values/format.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/window.h"

namespace {

constexpr DWORD kTypeTab = WS_VISIBLE | WS_TABSTOP;
// Only the first radio button has WS_GROUP, so the four form one group in which choosing one
// clears the others.
const DialogItemTemplate kTypeItems[] = {
    {WC_STATIC, "{b:Välj företagsform för:}", -1, 7, 7, 200, 9, WS_VISIBLE},
    {WC_STATIC, "Orgnr:", -1, 7, 20, 30, 8, WS_VISIBLE | SS_LEFT},
    {WC_STATIC, "%s", IDC_TYPE_ORGNR, 40, 20, 167, 8, WS_VISIBLE | SS_LEFT | SS_NOPREFIX},
    {WC_STATIC, "Namn:", -1, 7, 30, 30, 8, WS_VISIBLE | SS_LEFT},
    {WC_STATIC, "%s", IDC_TYPE_NAME, 40, 30, 167, 8, WS_VISIBLE | SS_LEFT | SS_NOPREFIX},
    {WC_BUTTON, "Aktiebolag, ekonomisk förening", IDC_TYPE_LIMITED, 14, 46, 190, 10,
     kTypeTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "Ideell förening, stiftelse", IDC_TYPE_ASSOCIATION, 14, 59, 190, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "Handels-/kommanditbolag", IDC_TYPE_PARTNERSHIP, 14, 72, 190, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "Enskild firma", IDC_TYPE_SOLE_TRADER, 14, 85, 190, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_STATIC, "#INFO[SelectCompanyType]", IDC_TYPE_INFO, 7, 100, 200, 24, WS_VISIBLE},
    {WC_BUTTON, "&Nästa >>", IDC_TYPE_NEXT, 45, 130, 50, 14, kTypeTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 101, 130, 50, 14, kTypeTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_TYPE_HELP, 157, 130, 50, 14, kTypeTab | BS_PUSHBUTTON},
};
const DialogTemplate kTypeTemplate{int(IDD_SELECT_COMPANY_TYPE), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                   0, 0, 0, 214, 151, "Nytt Fjolmar - Välj företagsform", "MS Sans Serif", 8,
                                   kTypeItems, nullptr};
const CDialogTemplateRegistration kTypeRegistration("Fjolmar2012", kTypeTemplate);

// Pairs a radio button with the value it stands for in companyType. The -1 row ends the table, so
// a new form goes before it.
constexpr int kTypePairs[][2] = {{IDC_TYPE_LIMITED, 1},
                                 {IDC_TYPE_ASSOCIATION, 2},
                                 {IDC_TYPE_PARTNERSHIP, 3},
                                 {IDC_TYPE_SOLE_TRADER, 4},
                                 {-1, -1}};

// Exchanges the places of two controls, as the question shows OK where the guide shows help.
void SwapPlaces(HWND dialog, int first, int second) {
  // Both rectangles are read before either control moves. They arrive in screen coordinates and
  // are mapped to the dialog's, which MoveWindow expects for a child. Each control keeps its own
  // size: the button at 45 in the template goes to 157, and help goes from 157 to 45.
  RECT a{}, b{};
  const HWND one = ::GetDlgItem(dialog, first);
  const HWND two = ::GetDlgItem(dialog, second);
  ::GetWindowRect(one, &a);
  ::GetWindowRect(two, &b);
  ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&a), 2);
  ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&b), 2);
  ::MoveWindow(one, b.left, b.top, a.right - a.left, a.bottom - a.top, TRUE);
  ::MoveWindow(two, a.left, a.top, b.right - b.left, b.bottom - b.top, TRUE);
}

}  // namespace

IMPLEMENT_DYNAMIC(CSelectCompanyTypeDlg, CBaseDialog)

BEGIN_MESSAGE_MAP(CSelectCompanyTypeDlg, CBaseDialog)
  ON_COMMAND(IDC_TYPE_NEXT, CloseOK)
END_MESSAGE_MAP()

CSelectCompanyTypeDlg::CSelectCompanyTypeDlg(bool guideMode, CWnd* parent)
    : CBaseDialog(IDD_SELECT_COMPANY_TYPE, parent), guideMode_(guideMode) {
  // Preselects "Aktiebolag, ekonomisk förening" unless the caller sets another type before the
  // dialog opens.
  companyType = CInt(1);
}

BOOL CSelectCompanyTypeDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  if (!guideMode_) {
    SetDlgItemText(IDC_TYPE_NEXT, "&OK");
    SwapPlaces(m_hWnd, IDC_TYPE_NEXT, IDC_TYPE_HELP);
    SetWindowText("Välj företagsform");
  }
  ConnectRadioGroup(&companyType, kTypePairs);
  SetDlgItemText(IDC_TYPE_ORGNR, orgNumber);
  SetDlgItemText(IDC_TYPE_NAME, companyName);
  CInfoTextSupport::Attach(this, 0);
  return TRUE;
}

// UpdateData comes first, since companyType would otherwise still hold the value from before the
// user's choice.
void CSelectCompanyTypeDlg::CloseOK() {
  UpdateData(TRUE);
  // Company folders lie in the data folder of the start, whichever closing folder is current.
  const CString folder = GetStartParameterData().dataFolder.GetString();
  // The number doubles as the folder's name, so one that cannot be a company folder writes
  // nothing. The type is stored as decimal text: "Handels-/kommanditbolag" gives "3".
  if (IsValidCompanyFolderName(orgNumber))
    WriteCompanyFile(CombinePath(CombineFolderPath(folder, orgNumber), kCompanyFileName), companyName,
                     Format("%d", int(companyType)));
  EndDialogChecked(IDOK);
}
